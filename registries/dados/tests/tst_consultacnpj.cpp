// The CNPJ lookup against a stand-in service on 127.0.0.1: the session that
// ties a captcha to its query, a company found and one not found, a wrong
// captcha, a slow, broken, malformed, endless, oversized or redirected answer,
// and what the people record takes over.
#include <QtTest>

#include "core/dados/utils/apppaths.h"
#include "core/dados/utils/inifile.h"
#include "registries/dados/consultacnpj.h"
#include "testsupport/servidorcnpj.h"
#include "testsupport/testdb.h"

namespace {
// Body the server returns for the registered CNPJ; the doubled spaces in two names feed
// removeEspacosDuplos.
const QByteArray kEmpresa = R"({
  "cnpj": "11.222.333/0001-81", "tipo": "MATRIZ", "razao_social": "AGRO  PECUÁRIA “BOA ESPERANÇA” LTDA",
  "porte": "DEMAIS", "abertura": "15/03/2001", "fantasia": "BOA  ESPERANÇA", "logradouro": "Rodovia BR-262 – Km 12",
  "numero": "S/N", "complemento": "", "bairro": "Zona Rural", "municipio": "AQUIDAUANA", "uf": "MS",
  "cep": "79.200-000", "situacao": "ATIVA", "cnae_principal": "01.51-2-01 - Criação de bovinos para corte",
  "cnaes_secundarios": ["01.11-3-02 - Cultivo de milho", "01.15-6-00 - Cultivo de soja"],
  "email": "contato@boaesperanca.com.br", "telefone": "(67) 3241-2000"})";

// Takes the address from the server; the timeout is given in milliseconds, so the default of 5
// gives 5000.
ConfigConsultaCnpj Config(const ServidorCnpjTeste& s, int segundos = 5) {
  ConfigConsultaCnpj c;
  c.endereco = s.url();
  c.tempoLimiteMs = segundos * 1000;
  return c;
}
}  // namespace

class TstConsultaCnpj : public QObject {
  Q_OBJECT

 private slots:
  // A captcha, then the query with it, found: every field read.
  void encontrada() {
    ServidorCnpjTeste s;
    s.empresas.insert("11222333000181", kEmpresa);
    ServicoConsultaCnpj servico(Config(s));
    // The captcha comes back as the image bytes, beginning with the PNG signature.
    QVERIFY(servico.Captcha().startsWith("\x89PNG"));
    const auto e = servico.Consulta("11.222.333/0001-81", "AB12C", false);
    QVERIFY(e.has_value());
    // The CNPJ typed with dots, slash and dash reaches the server as digits only.
    QCOMPARE(s.ultimoCnpj, QStringLiteral("11222333000181"));
    // The query carried the session opened by the Captcha call.
    QVERIFY(s.ultimaComSessao);
    QCOMPARE(e->razaoSocial, QStringLiteral("AGRO  PECUÁRIA “BOA ESPERANÇA” LTDA"));
    QCOMPARE(e->abertura, QDate(2001, 3, 15));
    QCOMPARE(e->cidade, QStringLiteral("AQUIDAUANA"));
    QCOMPARE(e->cnae2.size(), 2);
    QCOMPARE(e->telefone, QStringLiteral("(67) 3241-2000"));
  }

  void removeEspacosDuplos() {
    ServidorCnpjTeste s;
    s.empresas.insert("11222333000181", kEmpresa);
    ServicoConsultaCnpj servico(Config(s));
    servico.Captcha();
    // The last argument true asks for doubled spaces to be collapsed.
    const auto e = servico.Consulta("11222333000181", "AB12C", true);
    QCOMPARE(e->razaoSocial, QStringLiteral("AGRO PECUÁRIA “BOA ESPERANÇA” LTDA"));
    QCOMPARE(e->fantasia, QStringLiteral("BOA ESPERANÇA"));
  }

  void naoEncontrada() {
    ServidorCnpjTeste s;
    ServicoConsultaCnpj servico(Config(s));
    servico.Captcha();
    // An unknown CNPJ gives an empty result, not an exception.
    QVERIFY(!servico.Consulta("11222333000181", "AB12C", false).has_value());
  }

  // Every failure of the service reaches the caller as a message of its own.
  void falhas_data() {
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("captcha");
    QTest::addColumn<bool>("pedeCaptcha");
    QTest::addColumn<QString>("mensagem");
    using M = ServidorCnpjTeste::Modo;
    QTest::newRow("wrong captcha") << int(M::Normal) << "XXXXX" << true << "Captcha inválido. Digite os caracteres da imagem.";
    // Without a Captcha call there is no session for the query to carry.
    QTest::newRow("no session: captcha never fetched") << int(M::Normal) << "AB12C" << false
                                                      << "Sessão expirada. Atualize o captcha.";
    QTest::newRow("slow answer") << int(M::Lento) << "AB12C" << true
                                 << "O serviço de consulta de CNPJ não respondeu em 1 segundos.";
    QTest::newRow("malformed answer") << int(M::Malformado) << "AB12C" << true
                                      << "A resposta do serviço de consulta de CNPJ não pôde ser lida.";
    QTest::newRow("server error page") << int(M::ErroInterno) << "AB12C" << true
                                       << "O serviço de consulta de CNPJ recusou o pedido (HTTP 500).";
    // Hostile or broken answers: refused with what happened, nothing kept.
    QTest::newRow("answer that never ends") << int(M::Interminavel) << "AB12C" << true
                                            << "A resposta do serviço de consulta de CNPJ passou de 1 MB e não foi lida.";
    QTest::newRow("well-formed answer of 3 MB") << int(M::Enorme) << "AB12C" << true
                                                << "A resposta do serviço de consulta de CNPJ passou de 1 MB e não foi lida.";
    QTest::newRow("captcha of 5 MB") << int(M::CaptchaEnorme) << "AB12C" << true
                                     << "A imagem do captcha do serviço de consulta de CNPJ passou de 4 MB e não foi lida.";
    QTest::newRow("redirect to another host")
        << int(M::Redireciona) << "AB12C" << true
        << "O serviço de consulta de CNPJ redirecionou o pedido para outro endereço, que não é seguido. "
           "Verifique o endereço configurado.";
    QTest::newRow("redirect loop") << int(M::RedirecionaLaco) << "AB12C" << true
                                   << "O serviço de consulta de CNPJ redirecionou o pedido mais de 5 vezes sem "
                                      "responder. Verifique o endereço configurado.";
    QTest::newRow("redirect without a Location")
        << int(M::RedirecionaSemDestino) << "AB12C" << true
        << "O serviço de consulta de CNPJ redirecionou o pedido sem dizer para onde (a resposta não traz o cabeçalho "
           "Location). Verifique o endereço configurado.";
    QTest::newRow("answer cut after its headers")
        << int(M::Cortada) << "AB12C" << true
        << "A resposta do serviço de consulta de CNPJ chegou incompleta: a conexão foi encerrada antes do fim.";
    QTest::newRow("number beyond 64 bits") << int(M::NumeroEnorme) << "AB12C" << true
                                           << "A resposta do serviço de consulta de CNPJ não pôde ser lida: o campo "
                                              "\"cnpj\" traz um número que não é um valor inteiro válido.";
  }
  void falhas() {
    QFETCH(int, modo);
    QFETCH(QString, captcha);
    QFETCH(bool, pedeCaptcha);
    QFETCH(QString, mensagem);
    // The second server is the redirect target; it holds the same company, so any request reaching
    // it would be answered and counted.
    ServidorCnpjTeste s, outro;
    s.empresas.insert("11222333000181", kEmpresa);
    outro.empresas = s.empresas;
    s.modo = ServidorCnpjTeste::Modo(modo);
    // The server waits 3000 ms in the slow mode; the timeout is 1 s only in that mode and 20 s
    // elsewhere.
    s.atrasoMs = 3000;
    s.redirecionaPara = QUrl(outro.url().toString() + "/consulta");
    ServicoConsultaCnpj servico(Config(s, modo == int(ServidorCnpjTeste::Modo::Lento) ? 1 : 20));
    QString texto;
    try {
      if (pedeCaptcha) servico.Captcha();
      servico.Consulta("11222333000181", captcha, false);
    } catch (const ErroConsultaCnpj& e) {
      texto = QString::fromStdString(e.what());
    }
    QCOMPARE(texto, mensagem);
    // No failure leaves the service marked busy.
    QVERIFY(!servico.ocupado());
    QCOMPARE(outro.consultas, 0);  // the CNPJ and captcha went nowhere else
    // A loop is followed within the host the allowed number of times, then given up.
    if (modo == int(ServidorCnpjTeste::Modo::RedirecionaLaco))
      QCOMPARE(s.redirecionamentos, ServicoConsultaCnpj::kMaximoRedirecionamentos + 1);
  }

  // The answer's texts are taken without control characters, and a negative
  // number, as a number or as a street number's text, makes it unreadable.
  void textosDaResposta_data() {
    QTest::addColumn<QByteArray>("empresa");
    QTest::addColumn<QString>("razao");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("complemento");
    QTest::addColumn<QString>("erro");
    const QString negativo = "A resposta do serviço de consulta de CNPJ não pôde ser lida: o campo \"%1\" traz um número negativo.";
    QTest::newRow("control characters")
        << QByteArray("{\"razao_social\": \"AGRO\\u0000 BOA\\u001b[2J ESPERAN\\u0007CA\", \"numero\": \"12\\r\\n\", "
                      "\"complemento\": \"\\tSALA\\u007f 2\\u009b\", \"cnaes_secundarios\": [\"01\\u0000 - MILHO\"]}")
        << "AGRO BOA[2J ESPERANCA" << "12" << "SALA 2" << "";
    QTest::newRow("markup is a text like any other") << QByteArray("{\"razao_social\": \"<IMG WIDTH=16000 SRC=X>\"}")
                                                     << "<IMG WIDTH=16000 SRC=X>" << "" << "" << "";
    QTest::newRow("negative street number") << QByteArray("{\"razao_social\": \"A\", \"numero\": -12}") << "" << ""
                                            << "" << negativo.arg("numero");
    QTest::newRow("negative street number as text") << QByteArray("{\"razao_social\": \"A\", \"numero\": \" - 12\"}")
                                                    << "" << "" << "" << negativo.arg("numero");
    QTest::newRow("negative CNPJ") << QByteArray("{\"razao_social\": \"A\", \"cnpj\": -11222333000181}") << "" << ""
                                   << "" << negativo.arg("cnpj");
    // Only a leading minus makes a number negative; a hyphen inside the text is kept.
    QTest::newRow("a hyphen in a street number is kept") << QByteArray("{\"razao_social\": \"A\", \"numero\": \"12-A\"}")
                                                         << "A" << "12-A" << "" << "";
  }
  void textosDaResposta() {
    QFETCH(QByteArray, empresa);
    QFETCH(QString, razao);
    QFETCH(QString, numero);
    QFETCH(QString, complemento);
    QFETCH(QString, erro);
    // Wraps each company in a found envelope and reads it directly with HTTP status 200, with no
    // server involved.
    const QByteArray corpo = "{\"situacao\": \"ENCONTRADA\", \"empresa\": " + empresa + "}";
    std::optional<EmpresaReceita> e;
    QString recebido;
    try {
      e = InterpretaCnpjJson(200, corpo);
    } catch (const ErroConsultaCnpj& x) {
      recebido = QString::fromStdString(x.what());
    }
    QCOMPARE(recebido, erro);
    // Rows that expect a message stop once it has been checked.
    if (!erro.isEmpty()) return;
    QCOMPARE(e->razaoSocial, razao);
    QCOMPARE(e->numero, numero);
    QCOMPARE(e->complemento, complemento);
    for (const QString& c : e->cnae2) QVERIFY(!c.contains(QChar(0)));
    // What the person takes: no control character, never a negative number.
    const TCadPessoasReceitaFederal p = ParaCadastroPessoa(*e, "11222333000181");
    for (const QString& t : {p.RazaoSocial, p.Numero, p.Complemento})
      for (const QChar c : t) QVERIFY(c.category() != QChar::Other_Control);
  }

  // Nothing listens: said in words, not left hanging.
  void servicoForaDoAr() {
    QTcpServer fechado;
    // Port 0 asks for a free port; closing the server leaves nothing listening there, so Captcha
    // must throw rather than wait.
    fechado.listen(QHostAddress::LocalHost, 0);
    ConfigConsultaCnpj c;
    c.endereco = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(fechado.serverPort()));
    fechado.close();
    ServicoConsultaCnpj servico(c);
    QVERIFY_THROWS_EXCEPTION(ErroConsultaCnpj, servico.Captcha());
  }

  // The address comes from the configuration file; without it the lookup says so.
  void configuracao() {
    // Points the program folder at a temporary directory and removes any old file, so the test
    // starts with no address configured.
    DefinePastaPrograma(TestDb::pastaTemporaria());
    const QString ini = CaminhoPrograma("trelixconfig.ini");
    QFile::remove(ini);
    QVERIFY(LeConfigConsultaCnpj().endereco.isEmpty());
    ServicoConsultaCnpj semEndereco(LeConfigConsultaCnpj());
    QVERIFY_THROWS_EXCEPTION(ErroConsultaCnpj, semEndereco.Captcha());
    IniFile f(ini);
    f.WriteString("CONSULTACNPJ", "URL", "https://consulta.exemplo.com.br/cnpj");
    // TEMPOLIMITE is read in seconds, so 12 gives 12000 ms.
    f.WriteString("CONSULTACNPJ", "TEMPOLIMITE", "12");
    const ConfigConsultaCnpj c = LeConfigConsultaCnpj();
    QCOMPARE(c.endereco.toString(), QStringLiteral("https://consulta.exemplo.com.br/cnpj"));
    QCOMPARE(c.tempoLimiteMs, 12000);
    // Removed again so no later test reads this configuration.
    QFile::remove(ini);
  }

  // What the record takes: the service's own CNPJ, Latin-1 texts in upper
  // case, each cut to its column's width, digits of CEP and phone.
  void paraCadastro() {
    EmpresaReceita e;
    e.cnpj = "11.222.333/0001-81";
    // 23 characters followed by 60 X's, so the text must be cut to 60.
    e.razaoSocial = QString("Agro “Boa Esperança” – ") + QString(60, 'X');
    e.fantasia = "Boa Esperança";
    e.endereco = "Rodovia BR-262";
    e.numero = "123456789";
    e.bairro = "Zona Rural ŷ";
    e.cep = "79.200-000";
    e.email = "contato@boaesperanca.com.br";
    e.telefone = "(67) 3241-2000";
    // The typed CNPJ passed here is used only when the service's own is empty, as the last check
    // shows.
    const TCadPessoasReceitaFederal p = ParaCadastroPessoa(e, "99999999999999");
    QCOMPARE(p.CPFCNPJ, QStringLiteral("11222333000181"));
    // Typographic quotes and dash become their plain forms, in upper case.
    QVERIFY(p.RazaoSocial.startsWith(QStringLiteral("AGRO \"BOA ESPERANÇA\" - XXX")));
    QCOMPARE(p.RazaoSocial.size(), 60);
    // Nine digits are cut to eight.
    QCOMPARE(p.Numero, QStringLiteral("12345678"));
    // A character outside Latin-1 becomes its plain letter.
    QCOMPARE(p.Bairro, QStringLiteral("ZONA RURAL Y"));
    QCOMPARE(p.Cep, QStringLiteral("79200000"));
    // The e-mail keeps its lower case, unlike the other texts.
    QCOMPARE(p.Email, QStringLiteral("contato@boaesperanca.com.br"));
    QCOMPARE(p.Telefone, QStringLiteral("6732412000"));
    e.cnpj.clear();
    QCOMPARE(ParaCadastroPessoa(e, "11.222.333/0001-81").CPFCNPJ, QStringLiteral("11222333000181"));
  }
};

QTEST_GUILESS_MAIN(TstConsultaCnpj)
#include "tst_consultacnpj.moc"
