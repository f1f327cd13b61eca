#pragma once
#include <optional>

#include "core/ui/janelabase.h"
#include "cattle/dados/transferencia.h"

class CampoData;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// What the two transfer forms share: the origin box "Dados de Origem" with
// the group's balance, the date, quantity and note, the button that makes the
// transfer, Enter as a move to the next control, and the transfer itself
// (validation, the write, the message and the voucher). Each form adds its
// destination controls.
class TfrmTransferencia : public JanelaBase {
  Q_OBJECT
 public:
  // The origin group, filled by the picker before the form is shown.
  Transferencia::TValoresBoi ValoresBoi;

  // The first refusal of what is typed, after putting the focus on its control.
  std::optional<RecusaTransferencia> Valida();
  // Validates, writes the transfer, shows the message, prints the voucher and
  // closes the form. A refusal or an error leaves the form open and writes nothing.
  void LancaTransferencia();
  // Whether this form has written its transfer (it never writes a second one).
  bool Transferido() const { return transferido_; }

  CampoData* dtDataI;
  QLineEdit* edQuantidade;
  QLineEdit* edObservacao;
  QPushButton* btnImprimir;
  QLabel *lb1, *lb2, *lb3, *lb4, *lb5;
  QLabel* pnQuantidade;

 protected:
  TfrmTransferencia(QWidget* pai, TipoTransferencia tipo, const QString& nome, const QString& titulo);
  // Lays out the controls below the origin box, labelled and in this order,
  // which is also the order of Tab and Enter; the button comes last.
  void montaCampos(const QList<std::pair<QString, QWidget*>>& campos);
  // Fills the lookups and sets the destination controls when the form is shown.
  virtual void preparaDestino() = 0;
  // The destination as chosen.
  virtual void leDestino(DadosTransferencia& d) const = 0;
  virtual QWidget* controle(CampoTransferencia campo) const;

  void aoMostrar() override;

 private:
  DadosTransferencia dados() const;
  TipoTransferencia tipo_;
  QFormLayout* campos_;
  bool gravando_ = false;
  bool transferido_ = false;
};
