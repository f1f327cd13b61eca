#include "core/configuracao/tfrmconfigpaf.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/configuracao/comum.h"
#include "core/dados/configbanco.h"
#include "core/ui/botoes.h"

TfrmConfigPAF* frmConfigPAF = nullptr;

TfrmConfigPAF::TfrmConfigPAF(QWidget* parent)
    : JanelaBase(parent, QStringLiteral("frmConfigPAF"), QStringLiteral("Configuração PAF")),
      configini(ArquivoConfiguracao()) {
  frmConfigPAF = this;
  auto* raiz = new QVBoxLayout(this);
  auto* Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("pnPanel1"));
  raiz->addWidget(Panel1);
  auto* l = new QGridLayout(Panel1);
  rgTipoPAF = new QGroupBox(QStringLiteral("Tipo PAF"), Panel1);
  rgTipoPAF->setObjectName(QStringLiteral("rgTipoPAF"));
  auto* lt = new QVBoxLayout(rgTipoPAF);
  rbEcf = new QRadioButton(QStringLiteral("PAF-ECF (CAIXA)"), rgTipoPAF);
  rbDav = new QRadioButton(QStringLiteral("PAF-DAV (RETAGUARDA)"), rgTipoPAF);
  lt->addWidget(rbEcf);
  lt->addWidget(rbDav);
  rbEcf->setChecked(true);
  l->addWidget(rgTipoPAF, 0, 0, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Código Nacional de Identificação de ECF"), Panel1), 1, 0, 1, 2);
  Edit1 = new QLineEdit(Panel1);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  l->addWidget(Edit1, 2, 0, 1, 2);
  l->addWidget(new QLabel(QStringLiteral("Série Base para Arquivo"), Panel1), 3, 0, 1, 2);
  edSerie = new QLineEdit(Panel1);
  edSerie->setObjectName(QStringLiteral("edSerie"));
  l->addWidget(edSerie, 4, 0, 1, 2);
  imConfirma = CriaBotaoFigura(Panel1, QStringLiteral("imConfirma"), QStringLiteral("&Confirmar"), QStyle::SP_DialogApplyButton);
  imCancel = CriaBotaoFigura(Panel1, QStringLiteral("imCancel"), QStringLiteral("C&ancelar"), QStyle::SP_DialogCancelButton);
  l->addWidget(imConfirma, 5, 0, Qt::AlignRight);
  l->addWidget(imCancel, 5, 1, Qt::AlignLeft);

  ConectaGuardado(imConfirma, &QToolButton::clicked, this, [this] { imConfirmaClick(); });
  ConectaGuardado(imCancel, &QToolButton::clicked, this, [this] { reject(); });
}

TfrmConfigPAF::~TfrmConfigPAF() {
  if (frmConfigPAF == this) frmConfigPAF = nullptr;
}

void TfrmConfigPAF::Executa(QWidget* parent) {
  TfrmConfigPAF f(parent);
  f.exec();
}

void TfrmConfigPAF::FormShow() {
  if (!GravaConfiguracao([this] { MarcaModeloConfiguracao(configini); }) || !configini.existe()) return;
  const ConfigPaf paf = LeConfigPaf(configini);
  (paf.ecf ? rbEcf : rbDav)->setChecked(true);
  Edit1->setText(paf.cni);
  edSerie->setText(paf.serie);
}

void TfrmConfigPAF::imConfirmaClick() {
  if (!configini.existe()) return;
  if (GravaConfiguracao([this] { GravaConfigPaf(configini, {rbEcf->isChecked(), Edit1->text(), edSerie->text()}); })) accept();
}
