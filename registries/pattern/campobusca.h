#pragma once
#include <QStringList>
#include <functional>
#include <optional>

#include "core/dados/busca/pedidobusca.h"
#include "core/dados/busca/tipobusca.h"
#include "registries/pattern/camposcadastro.h"

class QLineEdit;
class QToolButton;

// How a lookup field reaches its rows.
struct DefBusca {
  TTipoBusca tipo = TTipoBusca::tPessoas;
  TTipoRetorno retorno = TTipoRetorno::trCliForn;
  QString controleCodigo = QString();  // the code's edit ("dbedCidadeID")
  QString botao = QString();           // the picker button ("btnPesquisaCIDADE")
  bool codigoInteiro = true;
  int tecla = Qt::Key_F3;  // the key that opens the dialog from the name edit
  // A picker of the window's own in place of the search dialog; the window
  // writes the choice with Define.
  std::function<void()> abre = {};
  bool nomeEditavel = false;  // the name may be typed (upper case), for the picker to start from
};

// A column holding the code of a row of another table, chosen through the
// search dialog: the code in a disabled edit, the name in a read-only edit
// (the key, a double click or the button open the dialog) and the button.
// The dialog hands the chosen row to the field (the code first, then the
// name: DescreveRetorno). A stored code shows its name as the data layer
// reads it.
class CampoBusca : public CampoCadastro, public ReceptorBusca {
 public:
  using NomeDe = std::function<QString(Database& db, const QVariant& codigo)>;
  CampoBusca(DefCampo def, DefBusca busca, NomeDe nome);
  QWidget* CriaControle(QWidget* pai) override;
  QWidget* controle() const override;
  QWidget* foco() const override;
  QLineEdit* editCodigo() const { return codigo_; }
  QLineEdit* editNome() const { return nome_; }
  QToolButton* botao() const { return botao_; }
  bool Vazio() const override;
  void Mostra(const QVariant& valor) override;
  QVariant Valor() const override;
  // Opens the dialog and takes the chosen row; true when a row was chosen.
  bool Pesquisa();
  // Writes a code and its name, as a choice does.
  void Define(const QString& codigo, const QString& nome);
  void RecebeBusca(const EscolhaFeita& escolha) override;
  // Runs after every choice.
  void AoEscolher(std::function<void()> fn) { aoEscolher_ = std::move(fn); }
  // Whether the record is being edited: a choice made otherwise is refused.
  void EmEdicao(std::function<bool()> fn) { emEdicao_ = std::move(fn); }

 private:
  DefBusca busca_;
  NomeDe nomeDe_;
  std::function<void()> aoEscolher_;
  std::function<bool()> emEdicao_;
  QWidget* painel_ = nullptr;
  QLineEdit *codigo_ = nullptr, *nome_ = nullptr;
  QToolButton* botao_ = nullptr;
};
