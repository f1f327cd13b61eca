// The fuzzing targets' seed inputs, the reproducers of past faults among them,
// replayed through the same harnesses: each is handled without breaking a rule.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "fuzz/alvos.h"

class TstSementesFuzz : public QObject {
  Q_OBJECT

 private slots:
  void sementes_data() {
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("arquivo");
    const QDir fonte(qEnvironmentVariable("TRELIX_SOURCE_DIR"));
    for (const fuzz::Alvo& a : fuzz::Alvos()) {
      QStringList pastas = {QStringLiteral("fuzz/sementes/") + QLatin1String(a.nome)};
      // The templates of the program and of the tests seed the template target too.
      if (qstrcmp(a.nome, "modelo") == 0) pastas << QStringLiteral("relatorios") << QStringLiteral("core/tests/relatorios");
      for (const QString& p : pastas) {
        const QDir pasta(fonte.filePath(p));
        const QStringList arquivos = pasta.entryList(QDir::Files, QDir::Name);
        QVERIFY2(!arquivos.isEmpty(), qPrintable(pasta.path()));
        for (const QString& f : arquivos)
          if (f.endsWith(QLatin1String(".fr3")) || p.startsWith(QLatin1String("fuzz/")))
            QTest::addRow("%s/%s", qPrintable(p), qPrintable(f)) << QString::fromLatin1(a.nome) << pasta.filePath(f);
      }
    }
  }
  void sementes() {
    QFETCH(QString, alvo);
    QFETCH(QString, arquivo);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray dados = f.readAll();
    for (const fuzz::Alvo& a : fuzz::Alvos())
      if (alvo == QLatin1String(a.nome)) {
        const QString erro = a.executa(dados);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
      }
  }
};

QTEST_MAIN(TstSementesFuzz)
#include "tst_sementesfuzz.moc"
