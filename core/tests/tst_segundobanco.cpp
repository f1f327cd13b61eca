// The database configuration's two late steps: the copy between the second
// database and the chosen entry's when its host answers, and the fiscal
// register file of a program named "Velmora". Neither keeps the rest of the
// configuration from running.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/dados/utils/apppaths.h"
#include "core/dmconnection.h"
#include "core/mensagem.h"
#include "testsupport/arquivos.h"
#include "testsupport/bancoproprio.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/testdb.h"

namespace {

// Builds one entry section pointing at db on the loopback host, with CR LF line ends; the EMPRESA
// text is what dmConnection->Empresa later reads as a number, so "5" gives 5.
QByteArray Entrada(const QByteArray& secao, const QByteArray& empresa, const TestDb& db) {
  return "[" + secao + "]\r\nEMPRESA=" + empresa + "\r\nIP=127.0.0.1\r\nPATH=" + db.nomeBanco().toUtf8() +
         "\r\nUSERBD=" + db.usuario().toUtf8() + "\r\nPASSBD=" + db.senha().toUtf8() + "\r\n";
}

// Builds the BANCO_PDV section naming the second database; ip decides whether the copy runs, since
// the copy tests use the loopback address for a host that answers and another address for one that
// does not.
QByteArray SegundoBanco(const QString& banco, const QString& usuario, const QString& senha, const QByteArray& ip) {
  return "[BANCO_PDV]\r\nIP=" + ip + "\r\nPATH=" + banco.toUtf8() + "\r\nUSERBD=" + usuario.toUtf8() +
         "\r\nPASSBD=" + senha.toUtf8() + "\r\n";
}
QByteArray SegundoBanco(const TestDb& db, const QByteArray& ip) {
  return SegundoBanco(db.nomeBanco(), db.usuario(), db.senha(), ip);
}

// Inserts one NF row with numero as DOCUMENTO and one NF_PRODUTOS line tied to it by the CODIGO
// the first insert returns; the copy tests follow this document to see whether it reached the
// second database.
void InsereDocumento(Database& db, int numero) {
  const qint64 nf = db.insertReturning(
                          QStringLiteral("INSERT INTO NF (TIPO, DOCUMENTO, MODELO, SERIE) VALUES ('SP', :N, '55', 1) RETURNING CODIGO"),
                          {{QStringLiteral("N"), numero}})
                        .toLongLong();
  db.execute(QStringLiteral("INSERT INTO NF_PRODUTOS (IDNF, DESCRICAO, QUANTIDADE) VALUES (:NF, 'SAL MINERAL', 2)"),
             {{QStringLiteral("NF"), nf}});
}

// Counting NF rows tells the copy's outcome: in the working database 0 means nothing arrived, 1
// means the document inserted in init did.
int Documentos(Database& db) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM NF")).toInt(); }

}  // namespace

// Each test writes a configuration file into a fresh program folder, constructs TdmConnection,
// which reads that file at once, and then checks the databases, the messages caught by
// MensagensRoteiro and the fields of dmConnection.
class TstSegundoBanco : public QObject {
  Q_OBJECT

  QString pasta_;
  // empresa_ is the database the chosen entry names; trabalho_ is the second database the copy
  // writes into.
  std::unique_ptr<TestDb> empresa_, trabalho_;
  std::unique_ptr<Database> leitura_;  // the working database as a test reads it

  // Replaces any earlier configuration file; a failed open is recorded by QVERIFY, which returns
  // only from this helper, so the caller goes on.
  void escreveConfig(const QByteArray& conteudo) {
    QFile f(QDir(pasta_).filePath(QStringLiteral("trelixconfig.ini")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
  }

 private slots:
  // The company database holds exactly one document before any configuration runs, and leitura_ is
  // opened on the working database beforehand so each test can read what the copy left there.
  void init() {
    pasta_ = TestDb::pastaTemporaria();
    DefinePastaPrograma(pasta_);
    empresa_ = std::make_unique<TestDb>();
    trabalho_ = std::make_unique<TestDb>();
    InsereDocumento(*empresa_->conecta(QStringLiteral("prepara")), 1);
    leitura_ = trabalho_->conecta(QStringLiteral("leitura"));
  }
  // Deletes the connection, then resets the program file name set by the register tests and
  // empties the main database settings, so nothing one test set up carries into the next.
  void cleanup() {
    delete dmConnection;
    dmConnection = nullptr;
    DefineArquivoPrograma(QString());
    leitura_.reset();
    Database::main().configura(QString(), QString(), QString());
  }

  // A second database whose host does not answer is left alone: nothing is
  // copied and nothing is shown.
  void hostSemResposta() {
    escreveConfig(Entrada("BANCO_DADOS", "5", *empresa_) + SegundoBanco(*trabalho_, "198.51.100.1"));
    MensagensRoteiro msgs;
    dmConnection = new TdmConnection();
    // Zero documents: the one inserted in init never reached the working database.
    QCOMPARE(Documentos(*leitura_), 0);
    QVERIFY(msgs.exibidas.isEmpty());
    QCOMPARE(dmConnection->Empresa, 5);
    QCOMPARE(Database::main().banco(), trabalho_->nomeBanco());
  }

  // The host answers, so the company's single document is copied and the wait message is the only
  // one shown.
  void copiaComAviso() {
    escreveConfig(Entrada("BANCO_DADOS", "5", *empresa_) + SegundoBanco(*trabalho_, "127.0.0.1"));
    MensagensRoteiro msgs;
    dmConnection = new TdmConnection();
    QCOMPARE(Documentos(*leitura_), 1);
    QCOMPARE(msgs.exibidas.size(), 1);
    QCOMPARE(msgs.exibidas[0].tipo, MSG_WAIT);
    QCOMPARE(msgs.exibidas[0].texto, QStringLiteral("Sincronizando tabelas, aguarde..."));
    QCOMPARE(msgs.exibidas[0].titulo, QStringLiteral("MULTI BASE"));
    QCOMPARE(dmConnection->Empresa, 5);
  }

  // A copy that fails is shown and the configuration goes on: the company
  // number is the chosen entry's.
  void falhaNaCopia() {
    // An exception raised by a trigger on every NF insert makes the copy fail at its first
    // document.
    leitura_->executeDdl(QStringLiteral("CREATE EXCEPTION E_COPIA_TESTE 'documento recusado'"));
    leitura_->executeDdl(QStringLiteral("CREATE TRIGGER NF_RECUSA FOR NF ACTIVE BEFORE INSERT POSITION 5 AS "
                                        "BEGIN EXCEPTION E_COPIA_TESTE; END"));
    // Construction takes the first entry (company 1); ConfiguraBanco(2) then selects BANCO_DADOS2,
    // whose EMPRESA is 7, and clearing the messages first leaves only those of that second run.
    escreveConfig(Entrada("BANCO_DADOS", "1", *empresa_) + Entrada("BANCO_DADOS2", "7", *empresa_) +
                  SegundoBanco(*trabalho_, "127.0.0.1"));
    MensagensRoteiro msgs;
    dmConnection = new TdmConnection();
    QCOMPARE(dmConnection->Empresa, 1);
    msgs.exibidas.clear();
    dmConnection->ConfiguraBanco(2);
    QCOMPARE(dmConnection->Empresa, 7);
    QCOMPARE(Documentos(*leitura_), 0);
    // The error is the second message, and its detail carries the trigger's exception text.
    QCOMPARE(msgs.exibidas.size(), 2);
    QCOMPARE(msgs.exibidas[1].tipo, ERR_OTHER);
    QCOMPARE(msgs.exibidas[1].texto, QStringLiteral("Não foi possível enviar a solicitação!"));
    QCOMPARE(msgs.exibidas[1].titulo, QStringLiteral("OPS, ALGO DEU ERRADO!"));
    QVERIFY2(msgs.exibidas[1].detalhe.contains(QStringLiteral("documento recusado")), qPrintable(msgs.exibidas[1].detalhe));
  }

  // A working database the site made, without INTEGRIDADE_ENVIO: the copy
  // runs at start-up and at the login with nothing but its wait message, the
  // station's registry rows reach the company's database, and the daily log
  // says once that edits made there are not protected.
  void trabalhoSemRegistroDeEnvio() {
    // The site's working database gets a PESSOAS row with code 7 before the configuration runs, so
    // its arrival in the company database proves the copy went that way too.
    const BancoProprio site(QString::fromLatin1(kTrabalhoDoSite));
    site.conecta(QStringLiteral("prepara"))
        ->execute(QStringLiteral("INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO) VALUES (7, 'JOÃO', 'JOÃO', 'RUA A')"));
    escreveConfig(Entrada("BANCO_DADOS", "5", *empresa_) +
                  SegundoBanco(site.arquivo(), site.usuario(), site.senha(), "127.0.0.1"));
    MensagensRoteiro msgs;
    dmConnection = new TdmConnection();
    // Construction and this call each run the copy, which is why exactly two wait messages are
    // expected.
    dmConnection->ConfiguraBanco(0);
    QCOMPARE(msgs.exibidas.size(), 2);
    for (const MensagemExibida& m : msgs.exibidas) QCOMPARE(m.texto, QStringLiteral("Sincronizando tabelas, aguarde..."));
    QCOMPARE(empresa_->conecta(QStringLiteral("confere"))->scalar(QStringLiteral("SELECT NOME FROM PESSOAS WHERE CODIGO = 7")).toString(),
             QStringLiteral("JOÃO"));
    QCOMPARE(site.conecta(QStringLiteral("documentos"))->scalar(QStringLiteral("SELECT COUNT(*) FROM NF")).toInt(), 1);
    const QByteArray log = LeArquivo(ArquivoLogDoDia(QDate::currentDate()));
    // The phrase is counted as Latin-1 bytes, so the match needs the log to hold it in that
    // encoding.
    QCOMPARE(log.count(QStringLiteral("alterações feitas no banco da empresa não ficam protegidas").toLatin1()), 1);
  }

  // Only a program named "Velmora" (any case, with or without ".exe")
  // writes the register file; any other never reads DESENVOLVEDORA.
  void registroFiscal_data() {
    QTest::addColumn<QString>("programa");
    QTest::addColumn<bool>("grava");
    QTest::newRow("this program") << "RumaqAuxiliar" << false;
    // A name that merely begins with the required one does not write: the whole name is compared.
    QTest::newRow("a name that only begins so") << "VelmoraPDV" << false;
    QTest::newRow("Velmora") << "Velmora" << true;
    QTest::newRow("VELMORA.EXE") << "VELMORA.EXE" << true;
  }
  void registroFiscal() {
    QFETCH(QString, programa);
    QFETCH(bool, grava);
    // Where nothing should be written the table is dropped, so the check that nothing is shown
    // also covers the rule that the table is never read.
    if (!grava) leitura_->executeDdl(QStringLiteral("DROP TABLE DESENVOLVEDORA"));
    DefineArquivoPrograma(programa);
    escreveConfig(Entrada("BANCO_DADOS", "3", *trabalho_));
    MensagensRoteiro msgs;
    dmConnection = new TdmConnection();
    const QString arquivo = pasta_ + QStringLiteral("/PAF_ECF/PAF_N.txt");
    // The PAF_ECF folder exists only when the file is written.
    QCOMPARE(QFile::exists(pasta_ + QStringLiteral("/PAF_ECF")), grava);
    QCOMPARE(dmConnection->Empresa, 3);
    if (!grava) {
      QVERIFY(msgs.exibidas.isEmpty());
      return;
    }
    QCOMPARE(msgs.exibidas.size(), 1);
    QCOMPARE(msgs.exibidas[0].tipo, INF_OK);
    QCOMPARE(msgs.exibidas[0].texto, QStringLiteral("Gerando MD5! Requisito XI [PAF-ECF]"));
    QCOMPARE(msgs.exibidas[0].titulo, QStringLiteral("PAF-ECF"));
    QCOMPARE(msgs.exibidas[0].detalhe, arquivo);
    QCOMPARE(dmConnection->CaminhoArqPAF, pasta_ + QStringLiteral("/PAF_ECF/"));
    // 32 characters is the length of an MD5 digest written as hex text.
    QCOMPARE(dmConnection->PARAM_MD5.size(), 32);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The name goes into the file as given: for "VELMORA.EXE" the file must hold "N3VELMORA.EXE"
    // followed by two spaces.
    QVERIFY(f.readAll().contains(("N3" + programa.toLatin1() + "  ")));
  }

  // A plain file at the folder's path keeps the folder from being made, so writing fails; a single
  // error is shown and the company number is still set.
  void registroFiscalSemPermissao() {
    DefineArquivoPrograma(QStringLiteral("Velmora"));
    QFile ocupa(pasta_ + QStringLiteral("/PAF_ECF"));
    QVERIFY(ocupa.open(QIODevice::WriteOnly));
    ocupa.close();
    escreveConfig(Entrada("BANCO_DADOS", "3", *trabalho_));
    MensagensRoteiro msgs;
    dmConnection = new TdmConnection();
    QCOMPARE(msgs.exibidas.size(), 1);
    QCOMPARE(msgs.exibidas[0].tipo, ERR_OTHER);
    QCOMPARE(msgs.exibidas[0].texto, QStringLiteral("MD5 NÃO GERADO! VERIFIQUE AS PERMISSÕES DE ESCRITA DO APLICATIVO"));
    QCOMPARE(msgs.exibidas[0].titulo, QStringLiteral("PAF-ECF"));
    QVERIFY(!msgs.exibidas[0].detalhe.isEmpty());
    QCOMPARE(dmConnection->Empresa, 3);
  }
};

QTEST_MAIN(TstSegundoBanco)
#include "tst_segundobanco.moc"
