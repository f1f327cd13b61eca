#include "cattle/cadastros/tfrmrelfiltrobovra.h"

#include <algorithm>

#include "core/ui/campodata.h"
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "cattle/comum/combosboi.h"
#include "cattle/dados/listas.h"

namespace {
// The key shown, or 0 when the combo shows none.
int Chave(const ComboLookup* c) { return std::max(c->chave(), 0); }
}  // namespace

TfrmRelFiltroBovra::TfrmRelFiltroBovra(QWidget* parent, Database& db)
    : JanelaBase(parent, QStringLiteral("frmRelFiltroBovra"), QStringLiteral("Selecione os Filtros")), db_(db) {
  auto* l = new QGridLayout(this);
  dblcRetiro = new ComboLookup(this, QStringLiteral("dblcRetiro"));
  dblcInvernada = new ComboLookup(this, QStringLiteral("dblcInvernada"));
  dtDataI = new CampoData(this, QStringLiteral("dtDataI"));
  dtDataF = new CampoData(this, QStringLiteral("dtDataF"));
  btnLimpar = new QPushButton(style()->standardIcon(QStyle::SP_DialogResetButton), QString(), this);
  btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
  btnImprimir = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Imprimir"), this);
  btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
  btnImprimir->setAutoDefault(false);
  btnLimpar->setAutoDefault(false);

  l->addWidget(new QLabel(QStringLiteral("Retiro"), this), 0, 0, 1, 3);
  l->addWidget(dblcRetiro, 1, 0, 1, 3);
  l->addWidget(new QLabel(QStringLiteral("Invernada"), this), 2, 0, 1, 3);
  l->addWidget(dblcInvernada, 3, 0, 1, 3);
  l->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 4, 0);
  l->addWidget(new QLabel(QStringLiteral("Data Final"), this), 4, 1);
  l->addWidget(dtDataI, 5, 0);
  l->addWidget(dtDataF, 5, 1);
  l->addWidget(btnLimpar, 5, 2);
  l->addWidget(btnImprimir, 6, 0, 1, 3);

  const QDate hoje = QDate::currentDate();
  valores_ = {-1, -1, hoje, hoje};
  Guarda([this] { CarregaRetiros(); });
  dtDataI->setDate(hoje.addDays(-30));
  dtDataF->setDate(hoje);

  ConectaGuardado(dblcRetiro, &QComboBox::activated, this, [this] { RetiroEscolhido(); });
  ConectaGuardado(btnLimpar, &QPushButton::clicked, this, [this] { Limpar(); });
  ConectaGuardado(btnImprimir, &QPushButton::clicked, this, [this] { Imprimir(); });
}

void TfrmRelFiltroBovra::CarregaRetiros() {
  dblcRetiro->carrega(ListaReferencia(db_, ListaBoi::Retiro));
  dblcRetiro->defineChave(-1);
}

void TfrmRelFiltroBovra::RetiroEscolhido() {
  Guarda([this] { CombosBoi{dblcRetiro, dblcInvernada}.ListaInvernadas(db_, true); });
}

void TfrmRelFiltroBovra::Limpar() {
  Guarda([this] { CarregaRetiros(); });
  const QDate hoje = QDate::currentDate();
  dtDataI->setDate(hoje.addDays(-30));
  dtDataF->setDate(hoje);
}

void TfrmRelFiltroBovra::Imprimir() {
  if (!dtDataI->dataValida() || !dtDataF->dataValida()) return;  // the field has said why
  valores_ = {Chave(dblcRetiro), Chave(dblcInvernada), dtDataI->date(), dtDataF->date()};
  accept();
}

TValoresBoi TfrmRelFiltroBovra::Executa(QWidget* parent, Database& db) {
  TfrmRelFiltroBovra d(parent, db);
  d.exec();
  return d.Valores();
}
