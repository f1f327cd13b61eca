#include "core/relatorios/tfrmemail.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TfrmEmail* frmEmail = nullptr;

TfrmEmail::TfrmEmail(QWidget* parent) : JanelaBase(parent, QStringLiteral("frmEmail"), QStringLiteral("Enviar E-mail")) {
  MantemAparenciaPropria();
  resize(560, 320);
  auto* layout = new QVBoxLayout(this);
  auto* campos = new QFormLayout;
  edEmail = new QLineEdit(this);
  addEmail = new QLineEdit(this);
  campos->addRow(QStringLiteral("E-mail:"), edEmail);
  campos->addRow(QStringLiteral("Adicionar e-mail:"), addEmail);
  layout->addLayout(campos);
  cdsAnexo = new QStandardItemModel(0, 2, this);
  cdsAnexo->setHorizontalHeaderLabels({QStringLiteral("IDEMAIL"), QStringLiteral("ANEXO")});
  dbgAnexo_ = new QTableView(this);
  dbgAnexo_->setModel(cdsAnexo);
  dbgAnexo_->setColumnHidden(0, true);
  dbgAnexo_->horizontalHeader()->setStretchLastSection(true);
  dbgAnexo_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(dbgAnexo_, 1);
  auto* botoes = new QDialogButtonBox(this);
  QPushButton* btnFechar = botoes->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
  ConectaGuardado(botoes, &QDialogButtonBox::rejected, this, [this] { reject(); });
  DefineTeclaBotao(Qt::Key_Escape, btnFechar);
  layout->addWidget(botoes);
}

void TfrmEmail::LimpaAnexos() { cdsAnexo->removeRows(0, cdsAnexo->rowCount()); }

void TfrmEmail::AdicionaAnexo(const QString& anexo, int idEmail) {
  cdsAnexo->appendRow({new QStandardItem(QString::number(idEmail)), new QStandardItem(anexo)});
}

QStringList TfrmEmail::Anexos() const {
  QStringList r;
  for (int i = 0; i < cdsAnexo->rowCount(); ++i) r << cdsAnexo->item(i, 1)->text();
  return r;
}
