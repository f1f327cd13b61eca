#include "registries/vendas/tfrmconsultacomandas.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dados/sessao.h"
#include "core/dados/vendas.h"
#include "core/mensagem.h"
#include "core/ui/dicasimples.h"
#include "core/ui/gradelista.h"
#include "core/ui/modelolinhas.h"
#include "core/ui/textoaceito.h"

namespace {

const char* const kTag = "tag";
const QString kPrefixoBox = QStringLiteral("gbRackG");

int LarguraDaTela() {
  const QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 1024;
}

QWidget* Detalhe(QWidget* pai, QList<QLabel*> rotulos) {
  auto* w = new QWidget(pai);
  auto* l = new QHBoxLayout(w);
  for (QLabel* r : rotulos) l->addWidget(r);
  return w;
}

// One order tab's box and its button, at the given place.
QGroupBox* CriaBox(TfrmConsultaComandas& f, const Row& c, QPoint lugar) {
  const int id = c.toInt(QStringLiteral("ID"));
  const QString numero = c.str(QStringLiteral("CODIGO"));
  auto* gb = new QGroupBox(QStringLiteral("Comanda: ") + numero, f.pnComandas);
  gb->setObjectName(kPrefixoBox + QString::number(id));
  gb->setGeometry(lugar.x(), lugar.y(), 100, 130);
  QFont fonte = gb->font();
  fonte.setPointSize(9);
  gb->setFont(fonte);
  // Yellow while the tab is being served, white otherwise.
  gb->setAttribute(Qt::WA_StyledBackground);
  gb->setStyleSheet(QStringLiteral("QGroupBox { background-color: %1; color: #101c20; } QGroupBox::title { color: #1d6675; }")
                        .arg(c.toInt(QStringLiteral("STATUS")) == 1 ? QStringLiteral("#ffff00") : QStringLiteral("#ffffff")));
  gb->setFocusPolicy(Qt::StrongFocus);
  gb->setProperty(kTag, id);
  gb->setToolTip(DicaSimples(QStringLiteral("Código: ") + numero));
  gb->installEventFilter(&f);

  auto* btn = new QToolButton(gb);
  btn->setObjectName(QStringLiteral("btn") + QString::number(id));
  btn->setIcon(f.btnModelo->icon());
  btn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  btn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  btn->setProperty(kTag, id);
  btn->setText(QStringLiteral("Nº: ") + numero + QLatin1Char('\n') + c.str(QStringLiteral("OBS")).left(12));
  auto* l = new QVBoxLayout(gb);
  l->setContentsMargins(2, 2, 2, 2);
  l->addWidget(btn);
  ConectaGuardado(btn, &QToolButton::clicked, &f, [&f, btn] { ComandaClick(f, btn); });
  gb->show();
  return gb;
}

}  // namespace

TfrmConsultaComandas::TfrmConsultaComandas(QWidget* pai)
    : JanelaBase(pai, QStringLiteral("frmConsultaComandas"), QStringLiteral("Consulta de Comandas")),
      LarguraTela(LarguraDaTela()) {
  resize(1000, 600);
  auto* principal = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  edPesquisa = new QLineEdit(this);
  edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
  topo->addWidget(edPesquisa, 1);
  for (const QString& t : {QStringLiteral("Abrir Comanda"), QStringLiteral("Fechar Comanda")}) {
    auto* b = new QPushButton(t, this);
    b->hide();
    ControlesUnidade << b;
    topo->addWidget(b);
  }
  principal->addLayout(topo);

  btnModelo = new QToolButton(this);
  btnModelo->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  btnModelo->hide();
  sbComandas = new QScrollArea(this);
  pnComandas = new QWidget;
  pnComandas->setMinimumSize(400, 300);
  pnComandas->setAttribute(Qt::WA_StyledBackground);
  pnComandas->setProperty("painel", true);
  sbComandas->setWidget(pnComandas);
  sbComandas->setWidgetResizable(true);
  principal->addWidget(sbComandas, 2);

  lbComanda = new QLabel(this);
  lbCliente = new QLabel(this);
  lbRegistros = new QLabel(this);
  lbTaxas = new QLabel(this);
  lbValorTotal = new QLabel(this);
  for (QLabel* l : {lbComanda, lbCliente, lbRegistros, lbTaxas, lbValorTotal}) l->setTextFormat(Qt::PlainText);
  fdqItens = new ModeloLinhas({{QStringLiteral("IDPRODUTO"), QStringLiteral("CÓDIGO"), ColunaLista::Tipo::Inteiro},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO")},
                               {QStringLiteral("QUANTIDADE"), QString(), ColunaLista::Tipo::Decimal},
                               {QStringLiteral("VALOR"), QString(), ColunaLista::Tipo::Decimal}},
                              this);
  dbgItens = new QTableView(this);
  dbgItens->setObjectName(QStringLiteral("dbgItens"));
  auto* lista = new ListaOrdenada(this);
  lista->setSourceModel(fdqItens);
  dbgItens->setModel(lista);
  PreparaGradeLista(dbgItens);
  dbgItens->verticalHeader()->hide();
  Detalhes = {Detalhe(this, {lbComanda, lbCliente}), dbgItens, Detalhe(this, {lbRegistros, lbTaxas, lbValorTotal})};
  for (QWidget* w : Detalhes) {
    principal->addWidget(w, w == dbgItens ? 1 : 0);
    w->hide();
  }
  ConectaGuardado(edPesquisa, &QLineEdit::returnPressed, this, [this] { MontaComandas(*this); });
  DefineTecla(Qt::Key_Escape, [this] { close(); });
}

bool TfrmConsultaComandas::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease && o->objectName().startsWith(kPrefixoBox)) {
    Guarda([&] { ComandaClick(*this, o); });
    return true;
  }
  return JanelaBase::eventFilter(o, e);
}

void TfrmConsultaComandas::TransfereItens(int idDestino) {
  Mensagem(MSG_WAIT, QStringLiteral("Aguarde a transferência dos itens da comanda"));
  struct Fecha {
    ~Fecha() { FechaMensagem(); }
  } fecha;
  TransfereComanda(SessaoAtual().db(), IDComanda, idDestino);
  MontaComandas(*this);
}

void TfrmConsultaComandas::RecebeBusca(const EscolhaFeita& escolha) {
  if (escolha.tipo != TTipoBusca::tComandas || escolha.retorno != TTipoRetorno::trConsultaComandas ||
      escolha.textos.isEmpty())
    return;
  TransfereItens(escolha.textos.first().toInt());
}

void MontaComandas(TfrmConsultaComandas& f) {
  if (!TextoAceito(QStringLiteral("PESQUISA"), f.edPesquisa->text())) return;
  const Sessao& s = SessaoAtual();
  f.ConfigPdv = ConfigPdv(s.db(), s.empresa);
  const bool mostraValor = s.linhaUsuario && s.linhaUsuario->has(QStringLiteral("PERMITEVALORCOMANDA")) &&
                           s.linhaUsuario->toInt(QStringLiteral("PERMITEVALORCOMANDA")) != 0;
  f.lbValorTotal->setVisible(mostraValor);
  f.edPesquisa->setFocus();
  if (f.FlagUnidade != 0)
    for (QWidget* w : f.ControlesUnidade) w->show();

  // The old boxes go once the handler that may be running on one of them has returned.
  for (QWidget* w : f.pnComandas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->objectName().contains(kPrefixoBox)) {
      w->setObjectName(QString());
      w->hide();
      w->deleteLater();
    }

  int esquerda = 5, topo = 10, larguraLinha = 0;
  QWidget* anterior = f.edPesquisa;
  for (const Row& c : ListaComandas(s.db(), f.edPesquisa->text())) {
    QGroupBox* gb = CriaBox(f, c, QPoint(esquerda, topo));
    QWidget::setTabOrder(anterior, gb);
    anterior = gb;
    if (f.LarguraTela - 550 < larguraLinha) {
      topo += 140;
      larguraLinha = 0;
      esquerda = -100;
    } else {
      larguraLinha += 100;
    }
    esquerda += 105;
    f.pnComandas->setMinimumSize(qMax(f.pnComandas->minimumWidth(), gb->geometry().right() + 5),
                                 qMax(f.pnComandas->minimumHeight(), gb->geometry().bottom() + 5));
  }
  for (QWidget* w : f.Detalhes) w->hide();
}

void ComandaClick(TfrmConsultaComandas& f, QObject* sender) {
  for (QWidget* w : f.Detalhes) w->show();
  if (const int tag = sender ? sender->property(kTag).toInt() : 0; tag > 0) f.IDComanda = tag;
  const QList<Row> itens = ItensComanda(SessaoAtual().db(), f.IDComanda);
  f.fdqItens->DefineLinhas(itens);
  AjustaLargurasAoConteudo(f.dbgItens, f.fdqItens->colunas());
  Money soma;
  for (const Row& i : itens) soma += i.money(QStringLiteral("VALOR"));
  const Money taxa = TaxaServico(f.ConfigPdv, soma);
  const Row primeira = itens.isEmpty() ? Row() : itens.first();
  auto campo = [&](const char* c) { return itens.isEmpty() ? QString() : primeira.str(QString::fromLatin1(c)); };
  f.lbComanda->setText(QStringLiteral("Comanda Nº: ") + campo("CODIGO"));
  f.lbCliente->setText(QStringLiteral("Cliente: ") + campo("NOME"));
  f.lbRegistros->setText(QStringLiteral("Total Registros: ") + QString::number(itens.size()));
  f.lbTaxas->setText(QStringLiteral("Total Taxas R$ ") + taxa.toBr(2));
  f.lbValorTotal->setText(QStringLiteral("Valor Total R$ ") + (soma + taxa).toBr(2));
}
