// The database entries of the configuration file: entries in use and their
// numbers, where an entry is written and how its path reads, the second
// database and the point-of-sale type, every other line kept.
#include <QFile>
#include <QtTest>

#include "core/dados/configbanco.h"
#include "testsupport/arquivos.h"

namespace {

const QByteArray kArquivo =
    "; configuracao da fazenda\r\n"
    "[BANCO_DADOS]\r\n"
    "EMPRESA=FAZENDA SEDE\r\n"
    "IP=192.168.0.10\r\n"
    "CAMINHO=C:\\DADOS\\SEDE.FDB\r\n"
    "USERBD=SYSDBA\r\n"
    "PASSBD=segredo\r\n"
    "PATH=192.168.0.10:C:\\DADOS\\SEDE.FDB\r\n"
    "\r\n"
    "[BANCO_DADOS2]\r\n"
    "EMPRESA=2\r\n"
    "IP=127.0.0.1\r\n"
    "CAMINHO=/srv/retiro.fdb\r\n"
    "PATH=/srv/retiro.fdb\r\n"
    "\r\n"
    "[BANCO_DADOS3]\r\n"
    "EMPRESA=APAGADA\r\n"
    "IP=\r\n"
    "PATH=:/srv/velha.fdb\r\n"
    "\r\n"
    "[BANCO_DADOS5]\r\n"
    "IP=10.0.0.7\r\n"
    "PATH=10.0.0.7:/srv/cinco.fdb\r\n"
    "\r\n"
    "[CONFIG]\r\n"
    "EMPRESALOGADA=1\r\n"
    "USER=ADMIN\r\n";

}  // namespace

class TstConfigBanco : public QObject {
  Q_OBJECT

  ArquivosTeste arquivos_;
  QString escreve(const QByteArray& bytes) { return arquivos_.escreve(bytes); }
  static QByteArray le(const QString& caminho) { return LeArquivo(caminho); }

 private slots:
  // Entries in use are those with an address; numbers go with them, gaps and all.
  void entradasComLacuna() {
    IniFile ini(escreve(kArquivo));
    const QList<EntradaBanco> lista = ListaEntradasBanco(ini);
    QCOMPARE(lista.size(), 3);
    QCOMPARE(lista[0].numero, 0);
    QCOMPARE(lista[0].empresa, QStringLiteral("FAZENDA SEDE"));
    QCOMPARE(lista[1].numero, 2);
    QCOMPARE(lista[2].numero, 5);
    QCOMPARE(lista[2].empresa, QStringLiteral("EMPRESA PRINCIPAL"));
    QCOMPARE(PrimeiraEntradaLivre(ini), 1);
    QVERIFY(ListaEntradasBanco(IniFile(arquivos_.caminho(QStringLiteral("nenhum.ini")))).isEmpty());
  }

  void todasEmUso() {
    QByteArray bytes;
    for (int n = 0; n <= kUltimaEntradaBanco; ++n)
      bytes += "[" + SecaoEntradaBanco(n).toLatin1() + "]\r\nIP=127.0.0.1\r\nPATH=/srv/e.fdb\r\n";
    IniFile ini(escreve(bytes));
    QCOMPARE(PrimeiraEntradaLivre(ini), -1);
    QCOMPARE(ListaEntradasBanco(ini).size(), kUltimaEntradaBanco + 1);
  }

  // How an entry is written, how the form reads it back, and that nothing
  // else in the file changes.
  void gravaEntrada_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QByteArray>("gravado");  // the entry's lines as written
    QTest::addColumn<QString>("ipLido");      // the address the form shows
    QTest::newRow("new entry, file on this computer")
        << 1 << "" << "/srv/fazenda/nova.fdb"
        << QByteArray("[BANCO_DADOS1]\r\nEMPRESA=NOVA\r\nIP=127.0.0.1\r\nCAMINHO=/srv/fazenda/nova.fdb\r\nUSERBD=SYSDBA\r\n"
                      "PASSBD=masterkey\r\nPATH=/srv/fazenda/nova.fdb\r\n")
        << "";
    QTest::newRow("new entry on a server")
        << 1 << " 192.168.0.20 " << "/srv/fazenda/nova.fdb"
        << QByteArray("[BANCO_DADOS1]\r\nEMPRESA=NOVA\r\nIP=192.168.0.20\r\nCAMINHO=/srv/fazenda/nova.fdb\r\nUSERBD=SYSDBA\r\n"
                      "PASSBD=masterkey\r\nPATH=192.168.0.20:/srv/fazenda/nova.fdb\r\n")
        << "192.168.0.20";
    QTest::newRow("server with its port")
        << 1 << "127.0.0.1/3051" << "/srv/nova.fdb"
        << QByteArray("PATH=127.0.0.1/3051:/srv/nova.fdb\r\n") << "127.0.0.1/3051";
    QTest::newRow("changed entry keeps its place")
        << 2 << "SERVIDOR" << "D:\\DADOS\\RETIRO.FDB"
        << QByteArray("[BANCO_DADOS2]\r\nEMPRESA=NOVA\r\nIP=SERVIDOR\r\nCAMINHO=D:\\DADOS\\RETIRO.FDB\r\nPATH=SERVIDOR:D:\\DADOS\\RETIRO.FDB\r\n"
                      "USERBD=SYSDBA\r\nPASSBD=masterkey\r\n")
        << "SERVIDOR";
  }
  void gravaEntrada() {
    QFETCH(int, numero);
    QFETCH(QString, ip);
    QFETCH(QString, caminho);
    QFETCH(QByteArray, gravado);
    QFETCH(QString, ipLido);
    const QString arquivo = escreve(kArquivo);
    const QFileDevice::Permissions permissoes = QFile::permissions(arquivo);
    IniFile ini(arquivo);
    GravaEntradaBanco(ini, numero, {QStringLiteral("NOVA"), ip, caminho, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
    const QByteArray depois = le(arquivo);
    QVERIFY2(depois.contains(gravado), depois.constData());
    for (const QByteArray& linha : kArquivo.split('\n'))  // every other line is still there
      if (!linha.startsWith("EMPRESA=2") && !linha.startsWith("IP=127") && !linha.contains("retiro"))
        QVERIFY2(depois.contains(linha), linha.constData());
    const DadosEntradaBanco lido = LeEntradaBanco(ini, numero);
    QCOMPARE(lido.ip, ipLido);
    QCOMPARE(lido.caminho, caminho);
    QCOMPARE(lido.empresa, QStringLiteral("NOVA"));
    QCOMPARE(lido.senha, QStringLiteral("masterkey"));
    QCOMPARE(QFile::permissions(arquivo), permissoes);  // whoever read it before still does
  }

  // A server entry written by hand shows its address; a plain path none.
  void leEntrada() {
    IniFile ini(escreve(kArquivo));
    QCOMPARE(LeEntradaBanco(ini, 0).ip, QStringLiteral("192.168.0.10"));
    QCOMPARE(LeEntradaBanco(ini, 0).caminho, QStringLiteral("C:\\DADOS\\SEDE.FDB"));
    QCOMPARE(LeEntradaBanco(ini, 2).ip, QString());
    QCOMPARE(LeEntradaBanco(ini, 5).ip, QStringLiteral("10.0.0.7"));
    QCOMPARE(LeEntradaBanco(ini, 5).caminho, QStringLiteral("/srv/cinco.fdb"));  // no CAMINHO: from PATH
    QCOMPARE(LeEntradaBanco(ini, 7).caminho, QString());
  }

  // Entries whose "PATH" names the server otherwise than "IP": the form shows
  // the server as "PATH" has it, saving them unchanged leaves the file as it
  // was, and a change of the name alone keeps where the entry connects.
  void servidorDoPath_data() {
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<QString>("servidor");
    QTest::addColumn<QString>("caminho");
    QTest::newRow("port in PATH")
        << QByteArray("IP=192.168.0.10\r\nCAMINHO=/srv/x.fdb\r\nPATH=192.168.0.10/3051:/srv/x.fdb\r\n")
        << "192.168.0.10/3051" << "/srv/x.fdb";
    QTest::newRow("host name in PATH, address in IP")
        << QByteArray("IP=192.168.0.10\r\nCAMINHO=/srv/x.fdb\r\nPATH=servidor-fazenda:/srv/x.fdb\r\n")
        << "servidor-fazenda" << "/srv/x.fdb";
    QTest::newRow("no CAMINHO, Windows path on the server")
        << QByteArray("IP=SERVIDOR\r\nPATH=servidor/gds_db:C:\\DADOS\\X.FDB\r\n") << "servidor/gds_db" << "C:\\DADOS\\X.FDB";
    QTest::newRow("IPv6 with port")
        << QByteArray("IP=::1\r\nCAMINHO=/srv/x.fdb\r\nPATH=[::1]/3051:/srv/x.fdb\r\n") << "[::1]/3051" << "/srv/x.fdb";
    QTest::newRow("file on this computer")
        << QByteArray("IP=127.0.0.1\r\nCAMINHO=/srv/x.fdb\r\nPATH=/srv/x.fdb\r\n") << "" << "/srv/x.fdb";
    QTest::newRow("Windows file on this computer")
        << QByteArray("IP=127.0.0.1\r\nCAMINHO=C:\\X.FDB\r\nPATH=C:\\X.FDB\r\n") << "" << "C:\\X.FDB";
  }
  void servidorDoPath() {
    QFETCH(QByteArray, entrada);
    QFETCH(QString, servidor);
    QFETCH(QString, caminho);
    const QByteArray bytes = kArquivo + "\r\n[BANCO_DADOS4]\r\nEMPRESA= FILIAL \r\n" + entrada +
                             "USERBD=SYSDBA\r\nPASSBD= \"segredo\" \r\n";
    const QString arquivo = escreve(bytes);
    IniFile ini(arquivo);
    DadosEntradaBanco d = LeEntradaBanco(ini, 4);
    QCOMPARE(d.ip, servidor);
    QCOMPARE(d.caminho, caminho);
    QCOMPARE(d.senha, QStringLiteral("segredo"));
    GravaEntradaBanco(ini, 4, d);
    QCOMPARE(le(arquivo), bytes);

    d.empresa = QStringLiteral("FILIAL NORTE");
    d.senha = QStringLiteral("\"segredo\"");  // quotes belong to this password
    GravaEntradaBanco(ini, 4, d);
    QByteArray esperado = bytes;
    esperado.replace("EMPRESA= FILIAL ", "EMPRESA=FILIAL NORTE").replace("PASSBD= \"segredo\" ", "PASSBD=\"\"segredo\"\"");
    QCOMPARE(le(arquivo), esperado);
    QCOMPARE(LeEntradaBanco(ini, 4).senha, QStringLiteral("\"segredo\""));

    // A new server goes to "IP" and "PATH" as typed.
    d.ip = QStringLiteral("10.0.0.2/3052");
    GravaEntradaBanco(ini, 4, d);
    QCOMPARE(ini.ReadString(QStringLiteral("BANCO_DADOS4"), QStringLiteral("PATH"), QString()), "10.0.0.2/3052:" + caminho);
    QCOMPARE(ini.ReadString(QStringLiteral("BANCO_DADOS4"), QStringLiteral("IP"), QString()), QStringLiteral("10.0.0.2/3052"));
    QCOMPARE(LeEntradaBanco(ini, 4).ip, d.ip);
  }

  // What the file cannot hold is refused, and the file stays as it was.
  void recusas_data() {
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("no path") << "  " << "x" << "Informe o caminho do banco de dados!";
    QTest::newRow("outside Latin-1") << "/srv/a.fdb" << "p€ss" << "O texto \"p€ss\" tem caracteres que o arquivo de configuração não aceita.";
  }
  void recusas() {
    QFETCH(QString, caminho);
    QFETCH(QString, senha);
    QFETCH(QString, mensagem);
    const QString arquivo = escreve(kArquivo);
    IniFile ini(arquivo);
    try {
      GravaEntradaBanco(ini, 1, {QStringLiteral("NOVA"), QString(), caminho, QStringLiteral("SYSDBA"), senha});
      QFAIL("written");
    } catch (const ErroConfiguracao& e) {
      QCOMPARE(QString::fromUtf8(e.what()), mensagem);
    }
    QCOMPARE(le(arquivo), kArquivo);
  }

  // The station's second database: on, entry 0 names it through the local
  // server and "PDV" is "1"; off, the second database is emptied.
  void segundoBanco() {
    const QString arquivo = escreve(kArquivo + "[BANCO_PDV]\r\nPDV=0\r\nPATH=10.0.0.9:/srv/pdv.fdb\r\nIP=10.0.0.9\r\n");
    IniFile ini(arquivo);
    QVERIFY(!LePdv(ini).ligado);
    QVERIFY(SegundoBancoConfigurado(ini));
    const DadosPdv pdv{true, QStringLiteral("/srv/loja.fdb"), QStringLiteral("SYSDBA"), QStringLiteral("chave")};
    QVERIFY(PdvSubstituiEntradaPrincipal(ini, pdv));
    GravaPdv(ini, pdv);
    QCOMPARE(ini.ReadString(QStringLiteral("BANCO_PDV"), QStringLiteral("PDV"), QString()), QStringLiteral("1"));
    QCOMPARE(ini.ReadString(QStringLiteral("BANCO_DADOS"), QStringLiteral("PATH"), QString()), QStringLiteral("127.0.0.1:/srv/loja.fdb"));
    QCOMPARE(ini.ReadString(QStringLiteral("BANCO_DADOS"), QStringLiteral("IP"), QString()), QStringLiteral("127.0.0.1"));
    const DadosPdv lido = LePdv(ini);
    QVERIFY(lido.ligado);
    QCOMPARE(lido.caminho, pdv.caminho);
    QCOMPARE(lido.senha, pdv.senha);
    QVERIFY(!PdvSubstituiEntradaPrincipal(ini, pdv));  // already what it would write

    GravaPdv(ini, DadosPdv{});
    QVERIFY(!LePdv(ini).ligado);
    QVERIFY(!SegundoBancoConfigurado(ini));
    QCOMPARE(ini.ReadString(QStringLiteral("BANCO_PDV"), QStringLiteral("PDV"), QString()), QStringLiteral("0"));
    QCOMPARE(ini.ReadString(QStringLiteral("BANCO_PDV"), QStringLiteral("IP"), QString()), QStringLiteral("10.0.0.9"));
    QCOMPARE(ini.ReadString(QStringLiteral("BANCO_DADOS"), QStringLiteral("PATH"), QString()), QStringLiteral("127.0.0.1:/srv/loja.fdb"));
    QVERIFY(le(arquivo).startsWith("; configuracao da fazenda\r\n[BANCO_DADOS]\r\nEMPRESA=FAZENDA SEDE\r\n"));
  }

  void tipoPaf_data() {
    QTest::addColumn<QByteArray>("secao");
    QTest::addColumn<bool>("ecf");
    QTest::newRow("ECF") << QByteArray("[CONFIG_PAF]\r\nTIPOPAF=ECF\r\nCNI=123\r\nSERIE=A1\r\n") << true;
    QTest::newRow("DAV") << QByteArray("[CONFIG_PAF]\r\nTIPOPAF=DAV\r\nCNI=123\r\nSERIE=A1\r\n") << false;
    QTest::newRow("empty is DAV") << QByteArray("[CONFIG_PAF]\r\nCNI=123\r\nSERIE=A1\r\n") << false;
  }
  void tipoPaf() {
    QFETCH(QByteArray, secao);
    QFETCH(bool, ecf);
    IniFile ini(escreve(kArquivo + secao));
    ConfigPaf paf = LeConfigPaf(ini);
    QCOMPARE(paf.ecf, ecf);
    QCOMPARE(paf.cni, QStringLiteral("123"));
    QCOMPARE(paf.serie, QStringLiteral("A1"));
    paf.ecf = !ecf;
    GravaConfigPaf(ini, paf);
    QCOMPARE(ini.ReadString(QStringLiteral("CONFIG_PAF"), QStringLiteral("TIPOPAF"), QString()),
             ecf ? QStringLiteral("DAV") : QStringLiteral("ECF"));
  }

  // Opening a configuration form makes the file when it is missing.
  void modelo() {
    IniFile ini(arquivos_.caminho(QStringLiteral("novo.ini")));
    MarcaModeloConfiguracao(ini);
    QCOMPARE(le(ini.caminho()), QByteArray("[CONFIGURACOES]\r\nMODELO=ALHEIO\r\n"));
    QCOMPARE(QFile::permissions(ini.caminho()) & 0x0077, QFileDevice::Permissions());
  }
};

QTEST_GUILESS_MAIN(TstConfigBanco)
#include "tst_configbanco.moc"
