#include "cattle/mapa/tfrmrelboimapasaldo.h"

#include "core/ui/campodata.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "cattle/comum/combosboi.h"
#include "core/dados/sessao.h"
#include "core/relatorios/relatorio.h"
#include "core/ui/combolookup.h"

TfrmRelBoiMapaSaldo* frmRelBoiMapaSaldo = nullptr;

TfrmRelBoiMapaSaldo::TfrmRelBoiMapaSaldo(QWidget* parent) : JanelaBase(parent, QStringLiteral("frmRelBoiMapaSaldo"), QStringLiteral("Relatório de Saldo")) {
  resize(467, 407);
  dblcRetiro = new ComboLookup(this, QStringLiteral("dblcRetiro"));
  dblcInvernada = new ComboLookup(this, QStringLiteral("dblcInvernada"));
  dblcCategoria = new ComboLookup(this, QStringLiteral("dblcCategoria"));
  dblcStatus = new ComboLookup(this, QStringLiteral("dblcStatus"));
  dblcRaca = new ComboLookup(this, QStringLiteral("dblcRaca"));
  dtDataI = new CampoData(this, QStringLiteral("dtDataI"));
  dtDataI->setDate(QDate(1899, 1, 1));
  dtDataI->hide();
  dtDataF = new CampoData(this, QStringLiteral("dtDataF"));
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

  combos().LigaRetiro(this);
  ConectaGuardado(btnLimpar, &QPushButton::clicked, this, [this] { AbreTela(); });
  ConectaGuardado(btnPesquisar, &QPushButton::clicked, this, [this] { Pesquisar(); });
}

TfrmRelBoiMapaSaldo::~TfrmRelBoiMapaSaldo() {
  if (frmRelBoiMapaSaldo == this) frmRelBoiMapaSaldo = nullptr;
}

void TfrmRelBoiMapaSaldo::aoMostrar() { Guarda([this] { AbreTela(); }); }

CombosBoi TfrmRelBoiMapaSaldo::combos() const { return {dblcRetiro, dblcInvernada, dblcCategoria, dblcStatus, dblcRaca}; }

void TfrmRelBoiMapaSaldo::AbreTela() {
  combos().Carrega(SessaoAtual().db());
  combos().Limpa();
  dtDataF->setDate(QDate::currentDate());
}

FiltroMapaSaldo TfrmRelBoiMapaSaldo::filtro() const {
  FiltroMapaSaldo f;
  combos().Chaves(f);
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
