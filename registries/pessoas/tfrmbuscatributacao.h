#pragma once
#include <QStringList>
#include <optional>

#include "core/ui/janelabase.h"

class ModeloLinhas;
class QLineEdit;
class QTableView;
class QToolButton;

// The tax-code picker of the people registry: the codes whose description
// contains the text typed; a double click, Enter on the list or "Confirmar"
// takes the selected one.
class TfrmBuscaTributacao : public JanelaBase {
  Q_OBJECT
 public:
  explicit TfrmBuscaTributacao(QWidget* parent, const QString& texto = QString());

  // The code and "CST - DESCRICAO" of the code chosen; nothing when cancelled.
  static std::optional<QStringList> Escolhe(QWidget* pai, const QString& texto);
  std::optional<QStringList> escolha() const { return escolha_; }

  QLineEdit* edBuscaTributacao;
  QTableView* dbgBuscaTributacao;
  QToolButton *SpeedButton1, *SpeedButton2;
  void Pesquisa();
  void Confirma();

 protected:
  void aoMostrar() override;

 private:
  ModeloLinhas* modelo_;
  std::optional<QStringList> escolha_;
};
