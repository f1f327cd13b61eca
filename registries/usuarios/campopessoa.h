#pragma once
#include <functional>

#include "registries/pattern/camposcadastro.h"

class QLineEdit;
class QToolButton;

// The person behind a user: the code in a disabled edit (dbedPessoa), the
// name in an upper-case edit (edPessoa) whose F2 opens the employee picker,
// and the picker's button (btnPesquisaPessoa). A stored code shows the
// person's name.
class CampoPessoa : public CampoCadastro {
 public:
  explicit CampoPessoa(std::function<void()> abrePicker);
  QWidget* CriaControle(QWidget* pai) override;
  QWidget* controle() const override { return painel_; }
  QWidget* foco() const override;
  QLineEdit* editCodigo() const { return codigo_; }
  QLineEdit* editNome() const { return nome_; }
  QToolButton* botao() const { return botao_; }
  bool Vazio() const override;
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;  // the code, or null
  // Writes a chosen person (an empty code clears the choice).
  void Define(const QString& codigo, const QString& nome);

 private:
  std::function<void()> abre_;
  QWidget* painel_ = nullptr;
  QLineEdit *codigo_ = nullptr, *nome_ = nullptr;
  QToolButton* botao_ = nullptr;
};
