#pragma once

#include "core/ui/janelabase.h"
#include "cattle/comum/combosboi.h"
#include "cattle/dados/lotelancamento.h"

class ComboLookup;
class QComboBox;
class CampoData;
class QLineEdit;
class QPushButton;
class ModeloLinhas;
class QTableView;

// Movement entry: a header (retiro, date, invernada, user, category), a line
// panel, the batch of lines kept in memory and "&Gravar", which stores the
// whole batch at once, prints it and clears the form.
class TfrmBoiLancamento : public JanelaBase {
  Q_OBJECT
 public:
  explicit TfrmBoiLancamento(QWidget* parent = nullptr);
  ~TfrmBoiLancamento() override;

  void Novo();
  bool Valida();
  void Grava();
  void Imprime();  // the lines of the form
  void Imprime(const QList<LinhaLancamento>& linhas);

  const QList<LinhaLancamento>& cdsLancamento() const { return linhas_; }

  // Header
  ComboLookup* dblcRetiro;
  CampoData* dtDataI;
  ComboLookup* dblcInvernada;
  ComboLookup* dblcUsuario;
  ComboLookup* dblcCategoria;
  QPushButton* BitBtn3;  // "Limpar &Tela"
  // Line panel
  QComboBox* cbTipo;
  ComboLookup* dblcRaca;
  ComboLookup* dblcStatus;
  QLineEdit* edQuantidade;
  QLineEdit* edObservacao;
  QPushButton* BitBtn2;  // "&Apagar"
  QPushButton* BitBtn1;  // "&Lançar"
  QTableView* DBGrid1;
  ModeloLinhas* cdsModelo;  // the batch as the grid shows it
  QPushButton* BitBtn4;  // "&Gravar"

 protected:
  void aoMostrar() override;

 private:
  void liga();
  void lanca();
  void apaga();
  CombosBoi combos() const;
  void abreInvernadas();
  void mostraLinhas();
  void limpaLinha();
  // The handler's error; a failure whose cause is known gives its headline.
  void erro(const QString& detalhe, const QString& manchete = QString());
  QList<LinhaLancamento> linhas_;
  bool gravando_ = false;
};

extern TfrmBoiLancamento* frmBoiLancamento;
