// The checks of the source tree on planted sources: statements split across
// literals, in lower case or joined with "+", and includes against the order
// of the layers, each found; what is not a statement or an include out of
// order passes.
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

  // A statement is found in a window's source, never in the data folders or the tests.
  void sqlForaDosDados() {
    QTemporaryDir d;
    const QDir raiz(d.path());
    Grava(raiz, "core/janela.cpp", "void f() {\n  g(\"select a, b \"\n    \"from t\");\n}\n");
    Grava(raiz, "core/dados/consultas.cpp", "auto s = \"SELECT A FROM B\";");
    Grava(raiz, "core/tests/tst_x.cpp", "auto s = \"SELECT A FROM B\";");
    const QList<camadas::Violacao> v = camadas::SqlForaDosDados(d.path(), {"core"}, {"core/dados"});
    QCOMPARE(v.size(), 1);
    QCOMPARE(v[0].arquivo, QStringLiteral("core/janela.cpp"));
    QCOMPARE(v[0].linha, 2);
  }

  // A lower library including a higher one's header, the data layer including
  // a widget header, and a library including what belongs to none: each found.
  void includes() {
    QTemporaryDir d;
    const QDir raiz(d.path());
    Grava(raiz, "registries/pattern/tfrmcadastrobase.h", "#pragma once\n");
    Grava(raiz, "core/ui/janela.h", "#pragma once\n");
    Grava(raiz, "testsupport/testdb.h", "#pragma once\n");
    Grava(raiz, "core/principal.cpp", "#include <QWidget>\n#include \"core/ui/janela.h\"\n#include \"x.moc\"\n"
                                      "#include \"registries/pattern/tfrmcadastrobase.h\"\n");
    Grava(raiz, "core/dados/consulta.cpp", "#include <QString>\n#include <QtWidgets/QLabel>\n#include \"core/ui/janela.h\"\n");
    Grava(raiz, "registries/dados/pessoas.cpp", "#include \"testsupport/testdb.h\"\n");
    Grava(raiz, "registries/pessoas.cpp", "#include \"core/ui/janela.h\"\n#include \"registries/pattern/tfrmcadastrobase.h\"\n");
    QStringList achadas;
    for (const camadas::Violacao& v : camadas::IncludesForaDaOrdem(d.path(), kCamadas))
      achadas << QStringLiteral("%1:%2").arg(v.arquivo).arg(v.linha);
    achadas.sort();
    QCOMPARE(achadas, QStringList({"core/dados/consulta.cpp:2", "core/dados/consulta.cpp:3", "core/principal.cpp:4",
                                   "registries/dados/pessoas.cpp:1"}));
  }
};

QTEST_GUILESS_MAIN(TstCamadas)
#include "tst_camadas.moc"
