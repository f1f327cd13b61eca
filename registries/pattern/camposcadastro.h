#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "core/db/database.h"

#include <functional>

class ComboLookup;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QWidget;

// One data column of a registry's edit page and the control that shows it.
// The pattern loads the control from the record, reads it back before a save
// and checks it in Valida; a registry lists its fields in the order of its
// validation.
class CampoCadastro {
 public:
  CampoCadastro(QString coluna, QString rotulo, QString nomeObrigatorio);
  virtual ~CampoCadastro() = default;

  const QString& coluna() const { return coluna_; }
  const QString& rotulo() const { return rotulo_; }
  // The upper-case name in "O campo <nome> é brigatório!"; empty when the field is optional.
  const QString& nomeObrigatorio() const { return nomeObrigatorio_; }
  bool obrigatorio() const { return !nomeObrigatorio_.isEmpty(); }

  // The control, created on the first call with the given parent.
  virtual QWidget* CriaControle(QWidget* pai) = 0;
  virtual QWidget* controle() const = 0;
  // The control shows nothing (an empty text, no choice).
  virtual bool Vazio() const = 0;
  // Why the value shown cannot be stored; empty when it can.
  virtual QString Invalido() const { return QString(); }
  virtual void Mostra(const QVariant& valor) = 0;
  virtual void Limpa() { Mostra(QVariant()); }
  // The value to store; null for an empty control.
  virtual QVariant Valor() const = 0;
  // Reloads what the control offers (lookup lists); called each time the edit page comes to the front.
  virtual void Recarrega(Database&) {}
  // The control shows its own caption (a titled group), so the page gives it no label.
  virtual bool RotuloProprio() const { return false; }

 private:
  QString coluna_, rotulo_, nomeObrigatorio_;
};

// A column typed into a line edit that turns what is typed to upper case.
class CampoEdicao : public CampoCadastro {
 public:
  CampoEdicao(QString nomeControle, QString coluna, QString rotulo, QString nomeObrigatorio, int tamanho, int largura);
  QWidget* CriaControle(QWidget* pai) override;
  QWidget* controle() const override;
  QLineEdit* edit() const { return edit_; }
  bool Vazio() const override;

 protected:
  // The name of the field in messages.
  QString NomeMensagem() const { return obrigatorio() ? nomeObrigatorio() : coluna(); }
  QLineEdit* edit_ = nullptr;

 private:
  QString nomeControle_;
  int tamanho_, largura_;
};

// Text column.
class CampoTexto : public CampoEdicao {
 public:
  CampoTexto(QString nomeControle, QString coluna, QString rotulo, QString nomeObrigatorio, int tamanho = 255);
  QString Invalido() const override;
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;
};

// Decimal column with a fixed number of places, typed the Brazilian way ("12,5").
class CampoDecimal : public CampoEdicao {
 public:
  CampoDecimal(QString nomeControle, QString coluna, QString rotulo, QString nomeObrigatorio, int casas = 2);
  QWidget* CriaControle(QWidget* pai) override;
  QString Invalido() const override;
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;  // Money rounded to the places, or null

 private:
  int casas_;
};

// Column holding one of a few codes, chosen in a group of radio buttons.
class CampoOpcoes : public CampoCadastro {
 public:
  // opcoes: caption of each button and the value it stores ("Macho" -> "M").
  CampoOpcoes(QString nomeControle, QString coluna, QString titulo, QString nomeObrigatorio,
              QList<QPair<QString, QString>> opcoes);
  QWidget* CriaControle(QWidget* pai) override;
  QWidget* controle() const override;
  QGroupBox* grupo() const { return grupo_; }
  bool RotuloProprio() const override { return true; }
  bool Vazio() const override;
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;
  // Checks the button of a value (an unknown value checks none).
  void Escolhe(const QString& valor) { Mostra(valor); }

 private:
  QString nomeControle_;
  QList<QPair<QString, QString>> opcoes_;
  QGroupBox* grupo_ = nullptr;
  QButtonGroup* botoes_ = nullptr;
};

// Column holding the key of a row of another table, chosen by its description
// from a list read again each time the edit page opens (rows with ID and
// DESCRICAO, from the registry's data layer). A key that has no row in the
// list shows no choice.
class CampoLista : public CampoCadastro {
 public:
  using FonteLista = std::function<QList<Row>(Database&)>;
  CampoLista(QString nomeControle, QString coluna, QString rotulo, QString nomeObrigatorio, FonteLista fonte);
  QWidget* CriaControle(QWidget* pai) override;
  QWidget* controle() const override;
  ComboLookup* combo() const { return combo_; }
  bool Vazio() const override;
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;  // the key as an integer, or null
  void Recarrega(Database& db) override;

 private:
  QString nomeControle_;
  FonteLista fonte_;
  ComboLookup* combo_ = nullptr;
};
