// The fiscal register N file: its fixed-width lines, its EAD signature
// checked with the program's public key, its replacement at every run, and
// a folder that cannot be written.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/dados/paf/chaves.h"
#include "core/dados/paf/criamd5app.h"
#include "core/dados/paf/ead.h"
#include "testsupport/testdb.h"

namespace {

QByteArray Le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray ChavePublica() {
  QString chave;
  EADGetChavePublica(chave);
  return chave.toLatin1();
}

}  // namespace

class TstRegistroN : public QObject {
  Q_OBJECT

 private slots:
  void linhas() {
    ArquivoRegistroN a;
    PreencherHeader(a.N1, std::nullopt);
    QCOMPARE(a.N1.CNPJ, QString());
    a.N1 = {QStringLiteral("MS"), QStringLiteral("12345678000195"), QStringLiteral("283456789"), QString(),
            QStringLiteral("DESENVOLVIMENTO DE SISTEMAS AGROPECUÁRIOS DO CENTRO-OESTE LIMITADA")};
    a.N2 = {QStringLiteral("ABC1234567890"), QStringLiteral("Velmora"), QStringLiteral("6.1.013")};
    a.N3 = {{QStringLiteral("Velmora.exe"), QStringLiteral("998713439E395EC13B4DD126AF5DABE8")},
            {QStringLiteral("zlib1.dll"), QStringLiteral("5006EAAB6F921A1C44AAB7C93AD0BD95")}};
    const QList<QByteArray> l = TextoRegistroN(a).split('\n');
    QCOMPARE(l.size(), 6);  // five lines, each ended by CR LF
    QCOMPARE(l[0], QByteArray("N1" "12345678000195" "283456789     " "              "
                              "DESENVOLVIMENTO DE SISTEMAS AGROPECU\xC1RIOS DO CENTR\r"));
    QCOMPARE(l[1], QByteArray("N2" "ABC1234567" "Velmora" + QByteArray(43, ' ') + "6.1.013   \r"));
    QCOMPARE(l[2], QByteArray("N3" "Velmora.exe" + QByteArray(39, ' ') + "998713439E395EC13B4DD126AF5DABE8\r"));
    QCOMPARE(l[4], QByteArray("N9" "12345678000195" "283456789     " "000002\r"));
    QCOMPARE(l[5], QByteArray());
  }

  void arquivoAssinado() {
    TestDb banco;
    auto db = banco.conecta(QStringLiteral("paf"));
    db->execute(QStringLiteral("INSERT INTO DESENVOLVEDORA (ESTADO, CNPJ, IE, IM, RAZAO, LAUDOPAF, VERSAOPAF) "
                               "VALUES ('MS', '12.345.678/0001-95', '28.345.678-9', '', 'AGRO SISTEMAS LTDA', 'LAU0012024', '6.1')"));
    const QString pasta = TestDb::pastaTemporaria();
    const RegistroPAF r = CriaMD5app(*db, pasta, QStringLiteral("Velmora"));
    QCOMPARE(r.caminho, pasta + QStringLiteral("/PAF_ECF/PAF_N.txt"));
    const QByteArray arquivo = Le(r.caminho);
    QByteArray conteudo;
    QString assinatura;
    QVERIFY(SeparaEAD(arquivo, conteudo, assinatura));
    QCOMPARE(assinatura.size(), 256);
    QVERIFY(VerificaEAD(conteudo, assinatura, ChavePublica()));
    QVERIFY(!VerificaEAD(QByteArray(conteudo).replace("AGRO", "AGRA"), assinatura, ChavePublica()));
    QCOMPARE(r.md5, QString::fromLatin1(QCryptographicHash::hash(arquivo, QCryptographicHash::Md5).toHex().toUpper()));

    const QList<QByteArray> linhas = conteudo.split('\n');
    QVERIFY(linhas[0].startsWith("N112345678000195283456789     "));
    QVERIFY(linhas[1].startsWith("N2LAU0012024Velmora"));
    QVERIFY(linhas[2].startsWith("N3Velmora "));
    QCOMPARE(linhas.count(), 1 + 1 + 20 + 1 + 1);
    QVERIFY(linhas[21].startsWith("N3zlib1.dll"));
    QCOMPARE(linhas[22], QByteArray("N912345678000195283456789     000020\r"));

    // The next run replaces the file whole.
    QFile f(r.caminho);
    QVERIFY(f.open(QIODevice::Append));
    f.write("LIXO\r\n");
    f.close();
    const RegistroPAF outra = CriaMD5app(*db, pasta, QStringLiteral("Velmora"));
    QCOMPARE(Le(outra.caminho), arquivo);
    QCOMPARE(QDir(pasta + QStringLiteral("/PAF_ECF")).entryList(QDir::Files), QStringList{QStringLiteral("PAF_N.txt")});
  }

  // A folder that cannot be made and a database without the developer's
  // table are errors; nothing is written.
  void falhas() {
    TestDb banco;
    auto db = banco.conecta(QStringLiteral("paf"));
    const QString pasta = TestDb::pastaTemporaria();
    QFile ocupa(pasta + QStringLiteral("/PAF_ECF"));
    QVERIFY(ocupa.open(QIODevice::WriteOnly));
    ocupa.close();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, CriaMD5app(*db, pasta, QStringLiteral("Velmora")));

    db->executeDdl(QStringLiteral("DROP TABLE DESENVOLVEDORA"));
    const QString outra = TestDb::pastaTemporaria();
    QVERIFY_THROWS_EXCEPTION(DbError, CriaMD5app(*db, outra, QStringLiteral("Velmora")));
    QVERIFY(!QFile::exists(outra + QStringLiteral("/PAF_ECF")));
  }
};

QTEST_GUILESS_MAIN(TstRegistroN)
#include "tst_registron.moc"
