#include <QLineEdit>
#include <QToolButton>

#include "core/mensagem.h"
#include "core/ui/guarda.h"
#include "registries/cheque/tfrmcheque.h"

// The cheque of a sales document's instalment: the window opens on that new
// cheque instead of the list, and leaves when it is saved or cancelled.

void TfrmCheque::aoMostrar() {
  TfrmCadastroBase::aoMostrar();
  if (ModoParcela()) AbreParcela();
}

void TfrmCheque::AbreParcela() {
  LigaBotoesParcela();
  Avanca();
  Novo();
  const bool novo = editor().estado() == RegistroEditor::Estado::Inserindo;
  if (!novo && !Permite(direitos(), Direito::Incluir))
    Mensagem(ERR_OTHER, QStringLiteral("Esse usuário não tem permissão para incluir cheques!"));
  // Without the instalment's new cheque (no right to include one, or a
  // failure already shown) the window has nothing else to offer the calling
  // one: it closes once its loop runs.
  if (!novo || !Guarda([this] { PreencheParcela(); }, ErroJanela()))
    QMetaObject::invokeMethod(this, &TfrmCheque::reject, Qt::QueuedConnection);
}

// The document, value and dates are the instalment's and stay as given; the
// person's name and city are looked up and may still be changed.
void TfrmCheque::PreencheParcela() {
  for (const char* coluna : {"DOCUMENTO", "VALOR", "DATAEMISSAO", "DATAVENCIMENTO"})
    campo(QLatin1String(coluna))->controle()->setEnabled(false);
  campo(QStringLiteral("DOCUMENTO"))->Mostra(IDDocumento);
  campo(QStringLiteral("VALOR"))->Mostra(QVariant::fromValue(ValorParcela));
  // A date the caller left unset keeps today's.
  if (DataEmissao.isValid()) campo(QStringLiteral("DATAEMISSAO"))->Mostra(DataEmissao);
  if (DataVencimento.isValid()) campo(QStringLiteral("DATAVENCIMENTO"))->Mostra(DataVencimento);
  if (IDPessoa > 0) edCodPessoa->setText(QString::number(IDPessoa));
  if (const auto cidade = CidadeDaPessoa(db(), IDPessoa)) {
    edCidade->setText(cidade->str(QStringLiteral("CIDADE")));
    if (!cidade->isNull(QStringLiteral("CODIGO"))) edCodCidade->setText(cidade->str(QStringLiteral("CODIGO")));
  }
}

// Saving and cancelling close the window here instead of going back to the
// list; only a cheque actually written closes it as accepted.
void TfrmCheque::LigaBotoesParcela() {
  QObject::disconnect(imGravar, &QToolButton::clicked, this, nullptr);
  QObject::disconnect(imCancela, &QToolButton::clicked, this, nullptr);
  ConectaGuardado(imGravar, &QToolButton::clicked, this, [this] {
    gravado_ = false;
    Grava();
    if (gravado_) accept();
  }, ErroJanela());
  ConectaGuardado(imCancela, &QToolButton::clicked, this, [this] { reject(); }, ErroJanela());
}
