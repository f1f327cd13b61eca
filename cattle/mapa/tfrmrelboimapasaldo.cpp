#include "cattle/mapa/tfrmrelboimapasaldo.h"

#include "core/ui/campodata.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "cattle/dados/listas.h"
#include "core/dados/sessao.h"
#include "core/reports/relatorio.h"
#include "core/ui/combolookup.h"

TfrmRelBoiMapaSaldo* frmRelBoiMapaSaldo = nullptr;

TfrmRelBoiMapaSaldo::TfrmRelBoiMapaSaldo(QWidget* parent) : JanelaBase(parent, QStringLiteral("frmRelBoiMapaSaldo"), QStringLiteral("Relatório de Saldo")) {
  resize(467, 407);
  dblcRetiro = new ComboLookup(this);
  dblcInvernada = new ComboLookup(this);
  dblcCategoria = new ComboLookup(this);
  dblcStatus = new ComboLookup(this);
  dblcRaca = new ComboLookup(this);
  dtDataI = new CampoData(this);
  dtDataI->setDate(QDate(1899, 1, 1));
  dtDataI->hide();
  dtDataF = new CampoData(this);
  btnLimpar = new QPushButton(this);
  btnLimpar->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
  btnLimpar->setToolTip(QStringLiteral("Limpar filtros"));
  btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
  btnPesquisar->setMinimumHeight(60);

  auto* g = new QGridLayout(this);
  int r = 0;
  const std::pair<const char*, QWidget*> campos[] = {{"Retiro", dblcRetiro},     {"Invernada", dblcInvernada},
                                                     {"Categoria", dblcCategoria}, {"Status", dblcStatus},
                                                     {"Raça", dblcRaca}};
  for (const auto& [rotulo, w] : campos) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo)), r, 0);
    g->addWidget(w, r++, 1, 1, 2);
  }
  g->addWidget(new QLabel(QStringLiteral("Saldo Até")), r, 0);
  g->addWidget(dtDataF, r, 1);
  g->addWidget(btnLimpar, r++, 2);
  g->addWidget(btnPesquisar, r, 0, 1, 3);
  g->setRowStretch(r, 1);

  ConectaGuardado(dblcRetiro, &QComboBox::activated, this, [this] {
    dblcInvernada->carrega(InvernadasDoRetiro(SessaoAtual().db(), dblcRetiro->chave()));
    dblcInvernada->defineChave(-1);
  });
  ConectaGuardado(btnLimpar, &QPushButton::clicked, this, [this] { AbreTela(); });
  ConectaGuardado(btnPesquisar, &QPushButton::clicked, this, [this] { Pesquisar(); });
}

TfrmRelBoiMapaSaldo::~TfrmRelBoiMapaSaldo() {
  if (frmRelBoiMapaSaldo == this) frmRelBoiMapaSaldo = nullptr;
}

void TfrmRelBoiMapaSaldo::aoMostrar() { Guarda([this] { AbreTela(); }); }

void TfrmRelBoiMapaSaldo::AbreTela() {
  Database& db = SessaoAtual().db();
  dblcRetiro->carrega(ListaReferencia(db, ListaBoi::Retiro));
  dblcCategoria->carrega(ListaReferencia(db, ListaBoi::Categoria));
  dblcStatus->carrega(ListaReferencia(db, ListaBoi::Status));
  dblcRaca->carrega(ListaReferencia(db, ListaBoi::Raca));
  for (ComboLookup* c : {dblcRetiro, dblcInvernada, dblcCategoria, dblcStatus, dblcRaca}) c->defineChave(-1);
  dtDataF->setDate(QDate::currentDate());
}

FiltroMapaSaldo TfrmRelBoiMapaSaldo::filtro() const {
  FiltroMapaSaldo f;
  f.retiro = dblcRetiro->chave();
  f.invernada = dblcInvernada->chave();
  f.categoria = dblcCategoria->chave();
  f.status = dblcStatus->chave();
  f.raca = dblcRaca->chave();
  f.dataI = dtDataI->date();
  f.dataF = dtDataF->date();
  return f;
}

void TfrmRelBoiMapaSaldo::Pesquisar() {
  if (!dtDataF->dataValida()) {  // the field has said why
    dtDataF->setFocus();
    return;
  }
  Guarda([this] { MostraRelatorio(PedidoMapaSaldo(SessaoAtual().db(), filtro())); }, TextoErro::Relatorio());
}
