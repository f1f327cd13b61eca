// Text from data through the windows the user works in: a person whose name
// looks like HTML in the users list's tool tip; a company fetched by CNPJ
// whose answer carries control characters, a negative street number or a
// redirect that does not say where.
#include <QtTest>

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "core/dados/usuarios.h"
#include "core/inifile.h"
#include "registries/pessoas/tfrmconsultacnpj.h"
#include "registries/pessoas/tfrmpessoas.h"
#include "registries/usuarios/tfrmusuarios.h"
#include "testsupport/ambientejanelas.h"
#include "testsupport/pessoasteste.h"
#include "testsupport/servidorcnpj.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/textovisto.h"

namespace {

const QString kImagem = QStringLiteral("<IMG WIDTH=16000 HEIGHT=16000 SRC=X>");

// A company's answer, its texts written as JSON escapes.
QByteArray Empresa(const QByteArray& razao, const QByteArray& numero, const QByteArray& complemento) {
  return "{\"cnpj\": \"11222333000181\", \"razao_social\": \"" + razao + "\", \"fantasia\": \"BOA\\u0000 ESPERANCA\", "
         "\"logradouro\": \"RODOVIA\\u001b[2J BR-262\", \"numero\": " + numero + ", \"complemento\": \"" + complemento +
         "\", \"bairro\": \"ZONA\\tRURAL\", \"cep\": \"79200000\", \"email\": \"a@b.com\", \"telefone\": \"6732412000\"}";
}

// Drives the lookup window: waits for the captcha, queries the CNPJ and, when
// a company comes back, confirms it.
struct Consulta {
  bool confirmou = false;
  void operator()(TfrmConsultaCNPJ& d) {
    d.show();
    QTRY_VERIFY(!d.Image1->pixmap().isNull());
    d.EditCNPJ->setText("11222333000181");
    d.EditCaptcha->setText("AB12C");
    d.ButBuscar->click();
    confirmou = !d.btnConfirmar->isHidden();
    if (confirmou) d.btnConfirmar->click();
  }
};

}  // namespace

class TstTextoDeDadosJanelas : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PreparaAmbienteJanelas(1); }
  void cleanup() { TfrmConsultaCNPJ::DefineExibicaoTeste({}); }

  // The users list: the person's name, cut by its column, is whole in the
  // tip as typed, and asks for no picture.
  void dicaDaListaDeUsuarios() {
    TestDb t;
    t.defineComoPrincipal();
    DefineUsuarioSessao(1, UsuarioPorCodigo(Database::main(), 1));
    MensagensRoteiro r;
    const int pessoa = CriaPessoa(Database::main(), kImagem);
    CriaUsuario(Database::main(), "JOSE", "X", {{"IDPESSOA", pessoa}});
    TfrmUsuarios f;
    f.show();
    QAbstractItemModel* m = f.dbgConsulta->model();
    int linha = -1;
    for (int i = 0; i < m->rowCount(); ++i)
      if (m->index(i, 1).data().toString() == QStringLiteral("JOSE")) linha = i;
    QVERIFY(linha >= 0);
    const QModelIndex nome = m->index(linha, 2);
    QCOMPARE(nome.data().toString(), kImagem);
    QCOMPARE(TextoVisto(nome.data(Qt::ToolTipRole).toString()), kImagem);
  }

  // What the person takes from the lookup has no control character, and a
  // negative street number is refused with nothing taken.
  void consultaCnpj_data() {
    QTest::addColumn<QByteArray>("numero");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("control characters dropped") << QByteArray("\"12\\r\\n\"") << "";
    QTest::newRow("negative street number") << QByteArray("-12")
                                            << "A resposta do serviço de consulta de CNPJ não pôde ser lida: o campo "
                                               "\"numero\" traz um número negativo.";
  }
  void consultaCnpj() {
    QFETCH(QByteArray, numero);
    QFETCH(QString, mensagem);
    TestDb t;
    t.defineComoPrincipal();
    Database::main().execute("UPDATE CONFIG SET CLI_DELAYBUSCA = 0");
    DefineUsuarioSessao(1, UsuarioPorCodigo(Database::main(), 1));
    ServidorCnpjTeste s;
    s.empresas.insert("11222333000181", Empresa("AGRO\\u0000PECUARIA \\u001b<b>X</b>", numero, "\\tSALA\\u007f 2"));
    IniFile(CaminhoPrograma("trelixconfig.ini")).WriteString("CONSULTACNPJ", "URL", s.url().toString());
    MensagensRoteiro r;
    TfrmPessoas f;
    f.show();
    f.btnIncluir->click();
    f.dbrgFisica->botoes()->button(1)->click();
    Consulta consulta;
    TfrmConsultaCNPJ::DefineExibicaoTeste(std::ref(consulta));
    f.AbreCadastroCNPJ();
    QCOMPARE(consulta.confirmou, mensagem.isEmpty());
    QCOMPARE(r.ultimoTexto(), mensagem);
    const QStringList textos{f.dbedNome->edit()->text(), f.dbedApelido->edit()->text(), f.dbedEndereco->edit()->text(),
                             f.dbedNumero->edit()->text(), f.dbedBairro->edit()->text(),
                             f.campo("COMPLEMENTO")->Valor().toString()};
    for (const QString& texto : textos)
      for (const QChar c : texto) QVERIFY2(c.category() != QChar::Other_Control, qPrintable(textos.join('|')));
    if (!mensagem.isEmpty()) {
      QVERIFY(f.dbedNome->edit()->text().isEmpty());
      return;
    }
    QCOMPARE(f.dbedNome->edit()->text(), QStringLiteral("AGROPECUARIA <B>X</B>"));
    QCOMPARE(f.dbedNumero->edit()->text(), QStringLiteral("12"));
    QCOMPARE(f.campo("COMPLEMENTO")->Valor().toString(), QStringLiteral("SALA 2"));
    QCOMPARE(f.dbedBairro->edit()->text(), QStringLiteral("ZONARURAL"));
  }

  // A redirect without a Location says so, and the window stays for another try.
  void redirecionamentoSemDestino() {
    TestDb t;
    t.defineComoPrincipal();
    ServidorCnpjTeste s;
    s.modo = ServidorCnpjTeste::Modo::RedirecionaSemDestino;
    MensagensRoteiro r;
    ConfigConsultaCnpj c;
    c.endereco = s.url();
    TfrmConsultaCNPJ d(nullptr, c);
    d.show();
    QTRY_VERIFY(!d.Image1->pixmap().isNull());
    d.EditCNPJ->setText("11222333000181");
    d.EditCaptcha->setText("AB12C");
    d.ButBuscar->click();
    QCOMPARE(r.ultimoTexto(), QStringLiteral("O serviço de consulta de CNPJ redirecionou o pedido sem dizer para onde (a "
                                             "resposta não traz o cabeçalho Location). Verifique o endereço configurado."));
    QCOMPARE(s.redirecionamentos, 1);
    QVERIFY(d.btnConfirmar->isHidden());
    QVERIFY(d.isVisible());
  }
};

QTEST_MAIN(TstTextoDeDadosJanelas)
#include "tst_textodedadosjanelas.moc"
