#include "cattle/cadastros/tfrmrelfiltrobovra.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "core/mensagem.h"
#include "registries/pattern/visualcadastro.h"

namespace {
void Preenche(QComboBox* combo, const QList<Row>& linhas) {
  combo->clear();
  for (const Row& r : linhas) combo->addItem(r.str(QStringLiteral("DESCRICAO")), r.toInt(QStringLiteral("ID")));
  combo->setCurrentIndex(-1);
}

QDateEdit* EditData(QWidget* pai, const QString& nome) {
  auto* e = new QDateEdit(pai);
  e->setObjectName(nome);
  e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  e->setCalendarPopup(true);
  return e;
}

int Chave(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }

// Runs a reading of the lists; a failure is shown and leaves the dialog usable.
template <class F>
void ComAviso(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Mensagem(ERR_OTHER, QStringLiteral("Não foi possível enviar a solicitação!"), QString(), QString::fromUtf8(e.what()));
  }
}
}  // namespace

TfrmRelFiltroBovra::TfrmRelFiltroBovra(QWidget* parent, Database& db) : QDialog(parent), db_(db) {
  setObjectName(QStringLiteral("frmRelFiltroBovra"));
  setWindowTitle(QStringLiteral("Selecione os Filtros"));
  auto* l = new QGridLayout(this);
  dblcRetiro = new QComboBox(this);
  dblcRetiro->setObjectName(QStringLiteral("dblcRetiro"));
  dblcInvernada = new QComboBox(this);
  dblcInvernada->setObjectName(QStringLiteral("dblcInvernada"));
  dtDataI = EditData(this, QStringLiteral("dtDataI"));
  dtDataF = EditData(this, QStringLiteral("dtDataF"));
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
  ComAviso([this] { CarregaRetiros(); });
  dtDataI->setDate(hoje.addDays(-30));
  dtDataF->setDate(hoje);
  AplicaVisualCadastro(this);

  connect(dblcRetiro, &QComboBox::activated, this, &TfrmRelFiltroBovra::RetiroEscolhido);
  connect(btnLimpar, &QPushButton::clicked, this, &TfrmRelFiltroBovra::Limpar);
  connect(btnImprimir, &QPushButton::clicked, this, &TfrmRelFiltroBovra::Imprimir);
}

void TfrmRelFiltroBovra::CarregaRetiros() {
  Preenche(dblcRetiro, db_.select(QStringLiteral("SELECT S.ID, S.DESCRICAO FROM BOI_RETIRO S")));
}

void TfrmRelFiltroBovra::RetiroEscolhido() {
  ComAviso([this] {
    Preenche(dblcInvernada,
             db_.select(QStringLiteral("SELECT B.ID, B.DESCRICAO FROM BOI_INVERNADA B WHERE B.IDRETIRO = :PARAM"),
                        {{QStringLiteral("PARAM"), Chave(dblcRetiro)}}));
  });
}

void TfrmRelFiltroBovra::Limpar() {
  ComAviso([this] { CarregaRetiros(); });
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
