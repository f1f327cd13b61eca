#pragma once
#include <QList>
#include <QString>
#include <functional>

#include "registries/pattern/camposcadastro.h"

class ComboLookup;
class QButtonGroup;
class QCheckBox;
class QGroupBox;

// One choice of a group of radio buttons: its caption and the value it stores.
struct OpcaoCampo {
  QString texto;
  QString valor;
};

// Column holding one of a few codes, chosen in a titled group of radio buttons.
class CampoOpcoes : public CampoCadastro {
 public:
  // colunas: buttons per row (0: all in one row).
  CampoOpcoes(DefCampo def, QList<OpcaoCampo> opcoes, int colunas = 0);
  QWidget* CriaControle(QWidget* pai) override;
  QWidget* controle() const override;
  QGroupBox* grupo() const { return grupo_; }
  QButtonGroup* botoes() const { return botoes_; }
  bool RotuloProprio() const override { return true; }
  bool Vazio() const override;
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;
  // Checks the button of a value (an unknown value checks none).
  void Escolhe(const QString& valor) { Mostra(valor); }
  QString escolhido() const;

 private:
  QList<OpcaoCampo> opcoes_;
  int colunas_;
  QGroupBox* grupo_ = nullptr;
  QButtonGroup* botoes_ = nullptr;
};

// Column holding the key of a row of another table, chosen by its description
// from a list read again each time the edit page opens (rows with the key and
// text columns, from the registry's data layer). A key that has no row in the
// list shows no choice.
class CampoLista : public CampoCadastro {
 public:
  using FonteLista = std::function<QList<Row>(Database&)>;
  CampoLista(DefCampo def, FonteLista fonte, QString colunaChave = QStringLiteral("ID"),
             QString colunaTexto = QStringLiteral("DESCRICAO"));
  QWidget* CriaControle(QWidget* pai) override;
  QWidget* controle() const override;
  ComboLookup* combo() const { return combo_; }
  bool Vazio() const override;
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;  // the key as an integer, or null
  void Recarrega(Database& db) override;

 private:
  FonteLista fonte_;
  QString colunaChave_, colunaTexto_;
  ComboLookup* combo_ = nullptr;
};

// A flag column in a check box that shows its own caption: ticked stores
// "ligado" (1), cleared "desligado" (0). A null column shows it cleared.
class CampoMarca : public CampoCadastro {
 public:
  explicit CampoMarca(DefCampo def, QVariant ligado = 1, QVariant desligado = 0);
  QWidget* CriaControle(QWidget* pai) override;
  QWidget* controle() const override;
  QCheckBox* caixa() const { return caixa_; }
  bool RotuloProprio() const override { return true; }
  bool Vazio() const override { return false; }
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;
  bool marcado() const;
  void Marca(bool sim);

 private:
  QVariant ligado_, desligado_;
  QCheckBox* caixa_ = nullptr;
};
