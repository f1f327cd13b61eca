#include "cattle/mapa/tfrmrelboimapasaldo.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "cattle/comum/combolookup.h"
#include "cattle/comum/formboi.h"

TfrmRelBoiMapaSaldo* frmRelBoiMapaSaldo = nullptr;

TfrmRelBoiMapaSaldo::TfrmRelBoiMapaSaldo(QWidget* parent) : JanelaBoi(parent, QStringLiteral("frmRelBoiMapaSaldo"), QStringLiteral("Relatório de Saldo")) {
  resize(467, 407);
  dblcRetiro = new ComboLookup(this);
  dblcInvernada = new ComboLookup(this);
  dblcCategoria = new ComboLookup(this);
  dblcStatus = new ComboLookup(this);
  dblcRaca = new ComboLookup(this);
  dtDataI = NovaData(this);
  dtDataI->setDate(QDate(1899, 1, 1));
  dtDataI->setMinimumDate(QDate(1899, 1, 1));
  dtDataI->hide();
  dtDataF = NovaData(this);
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

  connect(dblcRetiro, &QComboBox::activated, this, [this] {
    Protegido([this] {
      CarregaInvernadas(dblcInvernada, dblcRetiro->chave());
      dblcInvernada->defineChave(-1);
    });
  });
  connect(btnLimpar, &QPushButton::clicked, this, [this] { Protegido([this] { AbreTela(); }); });
  connect(btnPesquisar, &QPushButton::clicked, this, [this] { Pesquisar(); });
}

TfrmRelBoiMapaSaldo::~TfrmRelBoiMapaSaldo() {
  if (frmRelBoiMapaSaldo == this) frmRelBoiMapaSaldo = nullptr;
}

void TfrmRelBoiMapaSaldo::aoMostrar() { Protegido([this] { AbreTela(); }); }

void TfrmRelBoiMapaSaldo::AbreTela() {
  CarregaLista(dblcRetiro, "BOI_RETIRO");
  CarregaLista(dblcCategoria, "BOI_CATEGORIA");
  CarregaLista(dblcStatus, "BOI_STATUS");
  CarregaLista(dblcRaca, "BOI_RACA");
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
  ProtegidoRelatorio([this] { ImprimeMapaSaldo(Database::main(), filtro()); });
}
