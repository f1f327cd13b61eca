#include "core/login/tfrmlogin.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/datamodules.h"
#include "core/dmconnection.h"

TfrmLogin* frmLogin = nullptr;

TfrmLogin::TfrmLogin(QWidget* parent) : QWidget(parent) {
  if (QApplication::applicationName() == QLatin1String("Riruviza ro Derororud")) {
    Modulo = QStringLiteral("RumaqAux");
    setWindowTitle(QApplication::applicationName());
  }
  auto* l = new QVBoxLayout(this);
  cbEmpresa_ = new QComboBox(this);
  lbStatus_ = new QLabel(this);
  l->addWidget(cbEmpresa_);
  l->addWidget(lbStatus_);
  PreencheEmpresas();
  if (dmDataSets && dmDataSets->fdqConfig())
    lbStatus_->setText(QStringLiteral("Empresa: %1").arg(dmDataSets->fdqConfig()->str(QStringLiteral("DESCRICAO"))));
}

void TfrmLogin::PreencheEmpresas() {
  cbEmpresa_->clear();
  for (const EntradaBanco& e : dmConnection->ListaEntradas())
    cbEmpresa_->addItem(QStringLiteral("Empresa: ") + e.empresa, e.numero);
  const int pos = dmConnection->configini.ReadInteger(QStringLiteral("CONFIG"), QStringLiteral("EMPRESALOGADA"), 0);
  if (pos >= 0 && pos < cbEmpresa_->count()) cbEmpresa_->setCurrentIndex(pos);
}
