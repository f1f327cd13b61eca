// The checks of the source tree on planted sources: statements split across
// literals, in lower case, joined or built up in pieces, and includes against
// the order of the layers (by their path from the root or from the including
// file), each found at its line; what is not a statement or an include out
// of order passes.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "tools/camadas/camadas.h"

namespace {
void Grava(const QDir& raiz, const QString& arquivo, const QByteArray& texto) {
  QVERIFY(raiz.mkpath(QFileInfo(arquivo).path()));
  QFile f(raiz.filePath(arquivo));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(texto);
}

const QList<camadas::Camada> kCamadas = {{"dados", {"core/dados", "registries/dados"}},
                                         {"core", {"core"}},
                                         {"registries", {"registries"}}};
}  // namespace

class TstCamadas : public QObject {
  Q_OBJECT

 private slots:
  void sql_data() {
    QTest::addColumn<QByteArray>("fonte");
    QTest::addColumn<bool>("sql");
    QTest::newRow("split across two literals") << QByteArray("q.prepare(\"SELECT ID, DESCRICAO\\n\"\n  \"FROM BOI_PASTO\");") << true;
    QTest::newRow("lower case") << QByteArray("run(\"select id from boi\");") << true;
    QTest::newRow("joined with +") << QByteArray("QString s = QStringLiteral(\"DELETE \") + \"FROM BOI\";") << true;
    QTest::newRow("raw literal") << QByteArray("auto s = R\"(UPDATE BOI\n SET D = 1)\";") << true;
    QTest::newRow("insert across lines") << QByteArray("f(QLatin1String(\"INSERT\")\n + QLatin1String(\" into X\"));") << true;
    QTest::newRow("procedure") << QByteArray("f(\"execute procedure P\");") << true;
    QTest::newRow("built with +=") << QByteArray("QString s = QStringLiteral(\"SELECT A \");\nif (x) s += y;\n"
                                                 "s += QStringLiteral(\"FROM B\");") << true;
    QTest::newRow("member built with +=") << QByteArray("c.sql = \"DELETE \";\nc.sql += \"FROM B\";") << true;
    QTest::newRow("joined with %") << QByteArray("QString s = QStringLiteral(\"SELECT A \") % \"FROM B\";") << true;
    QTest::newRow("list joined") << QByteArray("f(QStringList{\"SELECT A\",\n \"FROM B\"}.join(QLatin1Char(' ')));") << true;
    QTest::newRow("list given and joined") << QByteArray("f(QStringList({\"insert\", \"into B\"}).join(\" \"));") << true;
    QTest::newRow("update with an alias") << QByteArray("f(\"update boi_raca r set descricao = :d\");") << true;
    QTest::newRow("update with AS") << QByteArray("f(\"UPDATE BOI_RACA AS R SET R.D = 1\");") << true;
    QTest::newRow("update or insert") << QByteArray("f(\"update or insert into X (A) values (1)\");") << true;
    QTest::newRow("execute block") << QByteArray("f(\"EXECUTE BLOCK AS DECLARE N INT; BEGIN N = 1; END\");") << true;
    QTest::newRow("table made") << QByteArray("f(\"recreate table X (A INT)\");") << true;
    QTest::newRow("another variable") << QByteArray("QString a = \"SELECT A \";\nb += \"FROM B\";") << false;
    QTest::newRow("list not joined") << QByteArray("QStringList l{\"SELECT\", \"FROM\"};") << false;
    QTest::newRow("compared") << QByteArray("if (s == \"SELECT \") t += \"FROM X\";") << false;
    QTest::newRow("update in words") << QByteArray("f(\"Atualize o cadastro e depois grave\");") << false;
    QTest::newRow("in a comment") << QByteArray("// \"SELECT A FROM B\"\n/* \"DELETE FROM X\" */ f(\"x\");") << false;
    QTest::newRow("Portuguese words") << QByteArray("f(\"Selecione de onde\", \"Atualize o captcha\");") << false;
    QTest::newRow("separate arguments") << QByteArray("f(\"SELECT\", \"FROM\");") << false;
    QTest::newRow("quote in a character") << QByteArray("if (c == '\"') f(\"SELECT \"); g(); h(\"FROM X\");") << false;
  }
  void sql() {
    QFETCH(QByteArray, fonte);
    QFETCH(bool, sql);
    bool achou = false;
    for (const camadas::Literal& l : camadas::Literais(QString::fromUtf8(fonte))) achou = achou || camadas::PareceSql(l.texto);
    QCOMPARE(achou, sql);
  }

  // A statement is found in a window's source, never in the data folders or
  // the tests, and reported at the line where it (its first piece) starts.
  void sqlForaDosDados() {
    QTemporaryDir d;
    const QDir raiz(d.path());
    Grava(raiz, "core/janela.cpp", "void f() {\n  g(\"select a, b \"\n    \"from t\");\n}\n");
    Grava(raiz, "core/outra.cpp",
          "void f() {\n  QString s = QStringLiteral(\"update boi_raca r \");\n  g();\n  s += \"set r.descricao = :d\";\n}\n");
    Grava(raiz, "core/dados/consultas.cpp", "auto s = \"SELECT A FROM B\";");
    Grava(raiz, "core/tests/tst_x.cpp", "auto s = \"SELECT A FROM B\";");
    QStringList achadas;
    for (const camadas::Violacao& v : camadas::SqlForaDosDados(d.path(), {"core"}, {"core/dados"}))
      achadas << QStringLiteral("%1:%2: %3").arg(v.arquivo).arg(v.linha).arg(v.texto);
    QCOMPARE(achadas, QStringList({"core/janela.cpp:2: select a, b from t",
                                   "core/outra.cpp:2: update boi_raca r set r.descricao = :d"}));
  }

  // A lower library including a higher one's header, the data layer including
  // a widget header, and a library including what belongs to none: each found
  // at the line it is on, after comments and blank lines. A quoted name is
  // where the compiler finds it: "../../core/permissoes.h" from a data folder
  // is the core's header, and one beside the file is of the file's library.
  void includes() {
    QTemporaryDir d;
    const QDir raiz(d.path());
    for (const char* h : {"registries/pattern/tfrmcadastrobase.h", "core/ui/janela.h", "testsupport/testdb.h",
                          "core/permissoes.h", "core/dados/sessao.h", "registries/dados/direitos.h"})
      Grava(raiz, h, "#pragma once\n");
    Grava(raiz, "core/principal.cpp", "#include <QWidget>\n#include \"core/ui/janela.h\"\n#include \"x.moc\"\n"
                                      "#include \"registries/pattern/tfrmcadastrobase.h\"\n");
    Grava(raiz, "core/dados/consulta.cpp", "#include <QString>\n#include <QtWidgets/QLabel>\n#include \"core/ui/janela.h\"\n");
    Grava(raiz, "core/dados/x.cpp", "\n\n#include \"../permissoes.h\"\n#include \"sessao.h\"\n");
    Grava(raiz, "registries/dados/pessoas.cpp", "#include \"testsupport/testdb.h\"\n");
    Grava(raiz, "registries/dados/direitos.cpp",
          "// Rights.\n\n#include \"direitos.h\"\n#include \"../../core/dados/sessao.h\"\n\n"
          "/* a comment\n   over lines */\n  #  include \"../../core/permissoes.h\"\n");
    Grava(raiz, "registries/pessoas.cpp", "#include \"core/ui/janela.h\"\n#include \"registries/pattern/tfrmcadastrobase.h\"\n");
    QStringList achadas;
    for (const camadas::Violacao& v : camadas::IncludesForaDaOrdem(d.path(), kCamadas))
      achadas << QStringLiteral("%1:%2: %3").arg(v.arquivo).arg(v.linha).arg(v.texto);
    achadas.sort();
    QCOMPARE(achadas, QStringList({"core/dados/consulta.cpp:2: QtWidgets/QLabel (a camada dados não usa janelas)",
                                   "core/dados/consulta.cpp:3: core/ui/janela.h (dados inclui core)",
                                   "core/dados/x.cpp:3: ../permissoes.h (dados inclui core)",
                                   "core/principal.cpp:4: registries/pattern/tfrmcadastrobase.h (core inclui registries)",
                                   "registries/dados/direitos.cpp:8: ../../core/permissoes.h (dados inclui core)",
                                   "registries/dados/pessoas.cpp:1: testsupport/testdb.h (dados inclui fora das bibliotecas)"}));
  }

  // Folders that include each other, straight or through a third, at any
  // depth: each include on the circle found at its line. Files of one folder
  // that include each other, a folder that only includes downwards and the
  // tests are no circle.
  void pastasEmCiclo() {
    QTemporaryDir d;
    const QDir raiz(d.path());
    Grava(raiz, "core/a/x.h", "#pragma once\n#include \"core/b/y.h\"\n");
    Grava(raiz, "core/b/y.h", "#pragma once\n");
    Grava(raiz, "core/b/y.cpp", "#include \"core/b/y.h\"\n\n#include \"core/c/z.h\"\n");
    Grava(raiz, "core/c/z.h", "#pragma once\n");
    Grava(raiz, "core/c/z.cpp", "#include \"z.h\"\n#include \"../a/x.h\"\n#include \"y.moc\"\n");
    Grava(raiz, "core/d/p.h", "#pragma once\n#include \"q.h\"\n#include \"core/a/x.h\"\n");
    Grava(raiz, "core/d/q.h", "#pragma once\n#include \"p.h\"\n");
    Grava(raiz, "core/b/tests/tst_y.cpp", "#include \"core/d/p.h\"\n");
    Grava(raiz, "core/dados/s.h", "#pragma once\n");
    Grava(raiz, "core/janela.cpp", "#include \"registries/r.h\"\n#include \"core/dados/s.h\"\n");
    Grava(raiz, "registries/r.h", "#pragma once\n#include \"core/dados/s.h\"\n");
    QStringList achadas;
    for (const camadas::Violacao& v : camadas::PastasEmCiclo(d.path(), {"core", "registries"}))
      achadas << QStringLiteral("%1:%2: %3").arg(v.arquivo).arg(v.linha).arg(v.texto);
    QCOMPARE(achadas, QStringList({"core/a/x.h:2: core/b/y.h (core/a/ inclui core/b/, que inclui core/a/)",
                                   "core/b/y.cpp:3: core/c/z.h (core/b/ inclui core/c/, que inclui core/b/)",
                                   "core/c/z.cpp:2: ../a/x.h (core/c/ inclui core/a/, que inclui core/c/)",
                                   "core/janela.cpp:1: registries/r.h (core/ inclui registries/, que inclui core/)",
                                   "registries/r.h:2: core/dados/s.h (registries/ inclui core/, que inclui registries/)"}));
  }

  // A data file built into its subsystem's library as well, a source of a
  // dados/ folder that the data layer does not build, a data layer's source
  // outside a dados/ folder, a source that no library builds and a test
  // program that nothing runs: each found.
  void fontesETestes() {
    QTemporaryDir d;
    const QDir raiz(d.path());
    for (const char* f : {"cattle/dados/vacinas/doses.cpp", "cattle/dados/vacinas/doses.h", "cattle/dados/listas.cpp",
                          "cattle/vacinas/dados/lotes.cpp", "cattle/vacinas/regras.cpp", "cattle/vacinas/tfrmvacina.cpp",
                          "cattle/solto.cpp", "cattle/dados/vacinas/tests/tst_doses.cpp", "cattle/tests/tst_vacina.cpp",
                          "cattle/tests/ambiente.h", "cattle/tests/xcb_vacina.cpp"})
      Grava(raiz, f, "\n");
    const QString doses = raiz.filePath("cattle/dados/vacinas/doses.cpp");
    const QList<camadas::Camada> bibliotecas = {
        {"dados",
         {doses, raiz.filePath("cattle/dados/vacinas/doses.h"), raiz.filePath("cattle/dados/listas.cpp"),
          raiz.filePath("cattle/vacinas/regras.cpp")}},
        {"cattle", {doses, raiz.filePath("cattle/vacinas/dados/lotes.cpp"), raiz.filePath("cattle/vacinas/tfrmvacina.cpp")}}};
    QStringList achadas;
    for (const camadas::Violacao& v : camadas::FontesForaDasBibliotecas(d.path(), {"cattle"}, bibliotecas))
      achadas << v.arquivo + ": " + v.texto;
    for (const camadas::Violacao& v : camadas::TestesNaoRegistrados(d.path(), {"cattle"}, {"tst_vacina", "xcb_vacina"}))
      achadas << v.arquivo + ": " + v.texto;
    achadas.sort();
    QCOMPARE(achadas, QStringList({"cattle/dados/vacinas/doses.cpp: em mais de uma biblioteca: dados, cattle",
                                   "cattle/dados/vacinas/tests/tst_doses.cpp: teste não registrado",
                                   "cattle/solto.cpp: em nenhuma biblioteca",
                                   "cattle/vacinas/dados/lotes.cpp: numa pasta dados/ fora da camada de dados",
                                   "cattle/vacinas/regras.cpp: na camada de dados fora de uma pasta dados/"}));
  }
};

QTEST_GUILESS_MAIN(TstCamadas)
#include "tst_camadas.moc"
