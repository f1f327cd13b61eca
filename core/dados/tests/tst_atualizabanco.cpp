// db/atualiza.sql, run as the README says (isql-fb in the database's
// character set), brings a database of the program's first version to the
// schema a new database has, keeping its rows, and leaves an up-to-date
// database as it was.
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/dados/criabanco.h"
#include "core/dados/db/database.h"
#include "testsupport/requisitos.h"

namespace {

QString Fonte(const QString& caminho) { return qEnvironmentVariable("TRELIX_SOURCE_DIR") + QLatin1Char('/') + caminho; }

// Runs isql-fb on the database file; its output (messages and errors).
QString Isql(const QStringList& argumentos) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("isql-fb"), QStringList{QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("ISO8859_1"),
                                                 QStringLiteral("-user"), QStringLiteral("SYSDBA")} +
                                         argumentos);
  if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
    throw std::runtime_error("isql-fb did not finish");
  const QString saida = QString::fromLatin1(p.readAll());
  if (p.exitCode() != 0) throw std::runtime_error(("isql-fb failed: " + saida).toStdString());
  return saida;
}

// Runs the update script; it must say nothing (isql-fb prints every error).
void Atualiza(const QString& banco) {
  const QString saida = Isql({QStringLiteral("-i"), Fonte(QStringLiteral("db/atualiza.sql")), banco});
  QVERIFY2(saida.trimmed().isEmpty(), qPrintable(saida));
}

// The database's metadata as isql-fb extracts it (tables, columns, keys,
// indexes, sequences, exceptions, triggers and procedures with their bodies),
// without the line that names the file.
QString Catalogo(const QString& banco) {
  QStringList linhas = Isql({QStringLiteral("-x"), banco}).split(QLatin1Char('\n'));
  linhas.removeIf([](const QString& l) { return l.startsWith(QLatin1String("/* CREATE DATABASE")); });
  return linhas.join(QLatin1Char('\n'));
}

// Rows and sequence values the update must keep; with the companies'
// settings, whose columns it adds to.
QString Dados(const QString& banco, bool comConfig = true) {
  Database db(QStringLiteral("dados"));
  db.configura(banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
  QStringList consultas = {QStringLiteral("SELECT * FROM EMPRESA ORDER BY CODIGO"),
                           QStringLiteral("SELECT * FROM BOI_RETIRO ORDER BY ID"), QStringLiteral("SELECT * FROM SISTEMA"),
                           QStringLiteral("SELECT GEN_ID(GEN_BOI_RETIRO_ID, 0) AS G FROM RDB$DATABASE")};
  if (comConfig) consultas << QStringLiteral("SELECT * FROM CONFIG ORDER BY IDEMPRESA");
  QStringList t;
  for (const QString& sql : consultas)
    for (const Row& r : db.select(sql)) {
      QStringList valores;
      for (const QVariant& v : r.valores()) valores << (v.isNull() ? QStringLiteral("<null>") : v.toString());
      t << valores.join(QLatin1Char('|'));
    }
  return t.join(QLatin1Char('\n'));
}

// Compares two long texts by their first differing line.
void ComparaTextos(const QString& a, const QString& b) {
  const QStringList la = a.split(QLatin1Char('\n')), lb = b.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < std::max(la.size(), lb.size()); ++i)
    if (la.value(i) != lb.value(i))
      QFAIL(qPrintable(QStringLiteral("line %1: \"%2\" against \"%3\"").arg(i + 1).arg(la.value(i), lb.value(i))));
}

}  // namespace

class TstAtualizaBanco : public QObject {
  Q_OBJECT

  QTemporaryDir pasta_;
  QString atual_;  // a database made from db/schema.sql
  QString demo_;   // and one with the demo farm

 private slots:
  void initTestCase() {
    TRELIX_REQUER(!QStandardPaths::findExecutable(QStringLiteral("isql-fb")).isEmpty(), "isql-fb missing");
    QVERIFY(pasta_.isValid());
    atual_ = pasta_.filePath(QStringLiteral("atual.fdb"));
    CriaBancoEmpresa(atual_, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), Fonte(QStringLiteral("db/schema.sql")));
    demo_ = pasta_.filePath(QStringLiteral("demo.fdb"));
    CriaBancoEmpresa(demo_, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), Fonte(QStringLiteral("db/schema.sql")),
                     Fonte(QStringLiteral("db/demo.sql")));
  }

  // The first version's database, with a second company's settings and a retiro of
  // its own, comes out as a new one is, its rows kept and the new
  // columns filled as a new database fills them; a second run changes nothing.
  void primeiraVersaoAtualizada() {
    const QString banco = pasta_.filePath(QStringLiteral("primeira.fdb"));
    CriaBancoEmpresa(banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"),
                     Fonte(QStringLiteral("core/dados/tests/schema_primeira.sql")));
    {
      Database db(QStringLiteral("primeira"));
      db.configura(banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
      db.execute(QStringLiteral("INSERT INTO CONFIG (IDEMPRESA, G_DELAYBUSCAS) VALUES (1, 300)"));
      db.execute(QStringLiteral("INSERT INTO BOI_RETIRO (DESCRICAO) VALUES ('RETIRO DO CÓRREGO')"));
    }
    const QString antes = Dados(banco, false);
    Atualiza(banco);
    ComparaTextos(Catalogo(banco), Catalogo(atual_));
    ComparaTextos(Dados(banco, false), antes);

    Database db(QStringLiteral("atualizada"));
    db.configura(banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    const QList<Row> config = db.select(
        QStringLiteral("SELECT IDEMPRESA, ID, G_DELAYBUSCAS, DEV_DENOPERIODO, DEV_DSNOPERIODO, OS_MECANICA, OS_TRANSPORTE "
                       "FROM CONFIG ORDER BY IDEMPRESA"));
    QCOMPARE(config.size(), 2);
    QCOMPARE(config[0].toInt("ID"), 1);
    QCOMPARE(config[1].toInt("ID"), 2);
    QCOMPARE(config[1].toInt("G_DELAYBUSCAS"), 300);
    for (const Row& r : config)
      for (const char* c : {"DEV_DENOPERIODO", "DEV_DSNOPERIODO", "OS_MECANICA", "OS_TRANSPORTE"}) {
        QVERIFY(!r.isNull(QString::fromLatin1(c)));
        QCOMPARE(r.toInt(QString::fromLatin1(c)), 0);
      }
    QCOMPARE(db.scalar(QStringLiteral("SELECT DESCRICAO FROM BOI_RETIRO")).toString(), QStringLiteral("RETIRO DO CÓRREGO"));
    // The new tables take keys from their own sequences, and the next company's settings get the next ID.
    QCOMPARE(db.insertReturning(QStringLiteral("INSERT INTO UNIDADES (UNIDADE) VALUES ('UN') RETURNING CODIGO")).toInt(), 1);
    QCOMPARE(db.insertReturning(QStringLiteral("INSERT INTO CONFIG (IDEMPRESA) VALUES (2) RETURNING ID")).toInt(), 3);
    db.execute(QStringLiteral("DELETE FROM CONFIG WHERE IDEMPRESA = 2"));
    db.execute(QStringLiteral("DELETE FROM UNIDADES"));
    db.fecha();

    const QString catalogo = Catalogo(banco), dados = Dados(banco);
    Atualiza(banco);
    ComparaTextos(Catalogo(banco), catalogo);
    ComparaTextos(Dados(banco), dados);
  }

  // A database made from db/schema.sql stays as it is.
  void bancoAtualNaoMuda_data() {
    QTest::addColumn<bool>("demo");
    QTest::newRow("new company") << false;
    QTest::newRow("demo farm") << true;
  }
  void bancoAtualNaoMuda() {
    QFETCH(bool, demo);
    const QString banco = demo ? demo_ : atual_;
    const QString catalogo = Catalogo(banco), dados = Dados(banco);
    Atualiza(banco);
    ComparaTextos(Catalogo(banco), catalogo);
    ComparaTextos(Dados(banco), dados);
  }
};

QTEST_GUILESS_MAIN(TstAtualizaBanco)
#include "tst_atualizabanco.moc"
