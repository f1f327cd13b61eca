// Text from data is shown as it is, never as rich text: a name that looks
// like HTML ("<IMG WIDTH=16000 HEIGHT=16000 SRC=X>") in the grid's tool tip,
// a lookup combo's tip, an elided label's tip and the login's company box
// shows its characters, and asks for no picture.
#include <QComboBox>
#include <QTableView>
#include <QtTest>

#include "core/dados/configbanco.h"
#include "core/dados/utils/inifile.h"
#include "core/login/tfrmlogin.h"
#include "core/ui/combolookup.h"
#include "core/ui/dicasimples.h"
#include "core/ui/modelolinhas.h"
#include "core/ui/rotuloelidido.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/sessaoteste.h"
#include "testsupport/testdb.h"
#include "testsupport/textovisto.h"

class TstTextoDeDados : public QObject {
  Q_OBJECT

 private slots:
  void textos_data() {
    QTest::addColumn<QString>("texto");
    QTest::newRow("a picture") << "<IMG WIDTH=16000 HEIGHT=16000 SRC=X>";
    QTest::newRow("markup around a name") << "<b>JOSE</b> & <i>MARIA</i> LTDA";
    QTest::newRow("a table") << "<table><tr><td>A</td></tr></table> AGROPECUARIA";
    QTest::newRow("an entity") << "CARLOS &amp; FILHOS";
    QTest::newRow("plain") << "AGROPECUÁRIA BOA ESPERANÇA";
  }

  // The helper every tip goes through: a plain text as it is, anything else
  // as HTML that reads the same characters.
  void textos() {
    QFETCH(QString, texto);
    QCOMPARE(TextoVisto(DicaSimples(texto)), texto);
    if (!Qt::mightBeRichText(texto)) QCOMPARE(DicaSimples(texto), texto);
  }

  void gradeDaLista_data() { textos_data(); }
  void gradeDaLista() {
    QFETCH(QString, texto);
    ModeloLinhas m({{QStringLiteral("CODIGO"), QString(), ColunaLista::Tipo::Inteiro}, {QStringLiteral("NOME")}});
    m.DefineLinhas({LinhaDe({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {1, texto})});
    QCOMPARE(m.index(0, 1).data(Qt::DisplayRole).toString(), texto);
    QCOMPARE(TextoVisto(m.index(0, 1).data(Qt::ToolTipRole).toString()), texto);
  }

  void comboDeLista_data() { textos_data(); }
  void comboDeLista() {
    QFETCH(QString, texto);
    ComboLookup c;
    c.carrega({LinhaDe({QStringLiteral("ID"), QStringLiteral("DESCRICAO")}, {1, texto}),
               LinhaDe({QStringLiteral("ID"), QStringLiteral("DESCRICAO")}, {2, QStringLiteral("OUTRO")})});
    c.defineChave(1);
    QCOMPARE(TextoVisto(c.toolTip()), texto);
    c.defineChave(2);
    c.defineChave(1);  // chosen again: the tip follows
    QCOMPARE(TextoVisto(c.toolTip()), texto);
  }

  void rotuloElidido_data() { textos_data(); }
  void rotuloElidido() {
    QFETCH(QString, texto);
    RotuloElidido r(nullptr, QStringLiteral("lbNome"));
    r.setText(texto + QStringLiteral(" ") + QString(60, QLatin1Char('X')));
    r.resize(80, 20);
    r.show();
    QTRY_VERIFY(!r.toolTip().isEmpty());  // cut: read whole in the tip
    QCOMPARE(TextoVisto(r.toolTip()), r.text());
  }

  // The company chosen at the login, longer than its box, is whole in the tip.
  void caixaDaEmpresaNoLogin_data() { textos_data(); }
  void caixaDaEmpresaNoLogin() {
    QFETCH(QString, texto);
    TestDb db;
    SessaoTeste sessao(db, {0, 1});
    MensagensRoteiro mensagens;
    const QString nome = texto + QStringLiteral(" AGROPECUÁRIA BOA ESPERANÇA DO SUL LTDA");
    IniFile(ArquivoConfiguracao()).WriteString(SecaoEntradaBanco(1), QStringLiteral("EMPRESA"), nome);
    frmLogin->CarregaBanco();
    frmLogin->cbEmpresas->setCurrentIndex(1);
    QCOMPARE(frmLogin->cbEmpresas->currentText(), QStringLiteral("Empresa: ") + nome);
    QCOMPARE(TextoVisto(frmLogin->cbEmpresas->toolTip()), frmLogin->cbEmpresas->currentText());
  }
};

QTEST_MAIN(TstTextoDeDados)
#include "tst_textodedados.moc"
