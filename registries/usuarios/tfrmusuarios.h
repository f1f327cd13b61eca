#pragma once
#include "registries/pattern/tfrmcadastrobase.h"

class BuscaPessoa;
class ComboLookup;
class GradeDireitos;
class QComboBox;
class QListWidget;
class QPushButton;

// The users registry "Cadastro de Usuários do Sistema" (registry number 4):
// logins with their person, administrator flag, password digest and
// behaviour flags, and on further pages the user's rights in each registry,
// special permissions, document models and shortcuts, all saved with the
// user in one transaction. "&Clonar [F11]" copies the selected user.
//
// Only an administrator gives administration, the flags that let a user
// skip a check, rights and special permissions, and never to himself; for
// anyone else those controls are shown read-only and the save leaves them as
// stored. Only an administrator sets the login, the password or VENDAEMCAIXA
// of a user with more than the logged one (RecusaTrocaDeAcesso); "Ativar"
// and "Desativar" take the ALTERAR right. The save checks all of it where it
// writes (GravaUsuario).
class TfrmUsuarios : public TfrmCadastroBase {
  Q_OBJECT
 public:
  explicit TfrmUsuarios(QWidget* parent = nullptr);
  ~TfrmUsuarios() override;

  // Copies the selected user (switched off until saved with a login of his own).
  void Clonar();
  // The rights grid of the record being inserted or changed.
  void CriaCadastros();
  // The employee picker in front of the edit page, searching the typed name.
  void AbreBuscaPessoa();
  // Closes the picker; confirmed, the selected person becomes the user's.
  void FechaBuscaPessoa(bool confirmado);
  // The logged user may give administration, rights and permissions here.
  bool podeConceder() const { return podeConceder_; }

  CampoBusca* campoPessoa = nullptr;  // the person: code, name (F2 opens the picker), button
  BuscaPessoa* pnBuscaPessoa = nullptr;
  QToolButton* btnClonar = nullptr;
  // "Personalização do Menu"
  QListWidget* clbItens = nullptr;
  QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr;
  // " Cadastros "
  GradeDireitos* gradeDireitos = nullptr;
  // " Permissões Especiais "
  QComboBox* cbPermissao = nullptr;
  ListaFilha* listaEspeciais = nullptr;  // DBGrid2
  QPushButton *BitBtn5 = nullptr, *BitBtn6 = nullptr;
  // " Modelos Específicos "
  ComboLookup* dblbOperacoes = nullptr;
  ListaFilha* listaModelos = nullptr;  // DBGrid3
  QPushButton *btnAddProduto = nullptr, *btnDelProduto = nullptr;
  // "Atalhos"
  QComboBox* cbItens = nullptr;
  ListaFilha* listaAtalhos = nullptr;  // DBGrid4
  QPushButton *BitBtn3 = nullptr, *BitBtn4 = nullptr;

 protected:
  ConsultaSql MontaPesquisa(const QString& texto) const override;
  bool ValidaExtra() override;
  bool PodeAlterar(const QVariant& chave) override;
  bool GravaAtivacao(int codigo, int ativo) override;
  void AposNovo() override;
  void AposCarregar() override;
  void AntesDeGravar(RegistroEditor& ed) override;
  void GravaRegistro(RegistroEditor& ed, const RegistroEditor::Complemento& complemento) override;
  void ComplementoExclusao(Database& db, const QVariant& chave) override;

 private:
  static DescricaoCadastro Descricao();
  void AdicionaCampos();
  void MontaPaginaMenu();
  void MontaPaginaDireitos();
  void MontaPaginaEspeciais();
  void MontaPaginaModelos();
  void MontaPaginaAtalhos();
  // Reads who may give rights, and opens or closes those controls to him.
  void DefineConcessao(int usuario);
  void RecarregaModelos();

  bool podeConceder_ = false;
};
