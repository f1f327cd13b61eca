#include "cattle/cadastros/tfrmrelfiltrobovra.h"

#include <algorithm>

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "cattle/comum/formboi.h"
#include "core/look/ajustaformulario.h"

namespace {
// The key shown, or 0 when the combo shows none.
int Chave(const ComboLookup* c) { return std::max(c->chave(), 0); }
}  // namespace

TfrmRelFiltroBovra::TfrmRelFiltroBovra(QWidget* parent, Database& db) : QDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRelFiltroBovra"));
  setWindowTitle(QStringLiteral("Selecione os Filtros"));
  auto* l = new QGridLayout(this);
  dblcRetiro = new ComboLookup(this);
  dblcRetiro->setObjectName(QStringLiteral("dblcRetiro"));
  dblcInvernada = new ComboLookup(this);
  dblcInvernada->setObjectName(QStringLiteral("dblcInvernada"));
  dtDataI = NovaData(this);
  dtDataI->setObjectName(QStringLiteral("dtDataI"));
  dtDataF = NovaData(this);
  dtDataF->setObjectName(QStringLiteral("dtDataF"));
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
  Protegido([this] { CarregaRetiros(); });
  dtDataI->setDate(hoje.addDays(-30));
  dtDataF->setDate(hoje);
  AjustaFormulario(this);

  connect(dblcRetiro, &QComboBox::activated, this, &TfrmRelFiltroBovra::RetiroEscolhido);
  connect(btnLimpar, &QPushButton::clicked, this, &TfrmRelFiltroBovra::Limpar);
  connect(btnImprimir, &QPushButton::clicked, this, &TfrmRelFiltroBovra::Imprimir);
}

void TfrmRelFiltroBovra::CarregaRetiros() {
  CarregaLista(dblcRetiro, "BOI_RETIRO", db_);
  dblcRetiro->defineChave(-1);
}

void TfrmRelFiltroBovra::RetiroEscolhido() {
  Protegido([this] {
    CarregaInvernadas(dblcInvernada, Chave(dblcRetiro), db_);
    dblcInvernada->defineChave(-1);
  });
}

void TfrmRelFiltroBovra::Limpar() {
  Protegido([this] { CarregaRetiros(); });
  const QDate hoje = QDate::currentDate();
  dtDataI->setDate(hoje.addDays(-30));
  dtDataF->setDate(hoje);
}

void TfrmRelFiltroBovra::Imprimir() {
  valores_ = {Chave(dblcRetiro), Chave(dblcInvernada), dtDataI->date(), dtDataF->date()};
  accept();
}

TValoresBoi TfrmRelFiltroBovra::Executa(QWidget* parent, Database& db) {
  TfrmRelFiltroBovra d(parent, db);
  d.exec();
  return d.Valores();
}
