#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/dados/pedidorelatorio.h"
#include "core/db/database.h"
#include "registries/pattern/camposcadastro.h"
#include "core/ui/janelabase.h"
#include "core/ui/modelolinhas.h"
#include "registries/dados/direitos.h"
#include "registries/dados/registroeditor.h"

class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class QWidget;

// What a registry is: its table, its list, its rights and its reports. The
// fields of the edit page are added by the registry's constructor.
struct DescricaoCadastro {
  QString nomeFormulario;  // object name of the window ("frmBoiPasto"); grid layouts are kept under it
  QString titulo;          // caption ("Cadastro de Pasto")
  QString tabela;          // edited table ("BOI_PASTO")
  QString chave = QStringLiteral("ID");
  // List statement; :PARAM receives the search text followed by "%" (see MontaPesquisa).
  QString sqlLista;
  QList<ColunaLista> colunas;  // the first one holding the key is read by its name (chave)
  // Registry number of the rights (USUARIOS_CADASTRO); none: no rights check, every button shown.
  std::optional<int> numeroCadastro;
  // Milliseconds between the last keystroke and the search; 0 searches at every keystroke.
  int atrasoPesquisa = 0;
  // Reports: the dataset's alias, the list template and the details template
  // with its one-row statement (:ID receives the selected key).
  QString aliasRelatorio, modeloLista, modeloDetalhe, sqlDetalhe;
  // Data columns the record carries without a control of the edit page.
  QStringList colunasExtras;
  // The error text of the window's handlers.
  QString textoErro = QStringLiteral("Não foi possível enviar a solicitação!");
};

// A list statement with its bound values.
struct ConsultaSql {
  QString sql;
  Params params;
};

// The registry window: a list page (search as you type, a grid sorted by a
// title click, the standard buttons governed by the user's rights) and an edit
// page whose fields work on a RegistroEditor. A registry derives from it,
// passes its description and adds its fields, pages, buttons and reports;
// its departures override the hooks below.
class TfrmCadastroBase : public JanelaBase {
  Q_OBJECT
 public:
  TfrmCadastroBase(DescricaoCadastro descricao, QWidget* parent = nullptr);
  ~TfrmCadastroBase() override;

  const DescricaoCadastro& descricao() const { return d_; }

  // ---- Operations.
  void AbreTela();   // list page to the front, search emptied and reloaded, rights read again
  void Pesquisa();   // reloads the list from the search text
  void Avanca();     // edit page to the front, lookup lists reloaded, focus on the first field
  void Volta();      // list page to the front, pending edit dropped
  void Novo();       // starts a new record
  void Altera();     // loads the selected row
  bool Valida();     // required and well-formed fields, in order; sets ValidaCampos
  void Grava();      // validates and writes; sets ValidaCampos and GravacaoRecusada
  void Deleta();     // deletes the selected row after a question
  void Relatorio();  // list report over the rows as shown
  void Detalhes();   // details report of the selected row
  void ConfigUser(); // reads the rights and shows the buttons they allow

  bool ValidaCampos = true;
  // The last save that passed validation was refused (the edit page stays).
  bool GravacaoRecusada = false;

  // ---- State, for the registries and for tests.
  const DireitosCadastro& direitos() const { return direitos_; }
  RegistroEditor& editor();
  // The key of the selected row; null when the list has no selected row.
  QVariant IdSelecionado() const;
  std::optional<Row> LinhaSelecionada() const;
  // The rows in the order the grid shows them.
  QList<Row> LinhasEmOrdem() const;
  bool EmCadastro() const;  // the edit page is in front
  const std::vector<std::unique_ptr<CampoCadastro>>& campos() const { return campos_; }
  CampoCadastro* campo(const QString& coluna) const;

  QWidget* pnConsulta;
  QLineEdit* edPesquisa;
  QTableView* dbgConsulta;
  QToolButton *btnIncluir, *btnAlterar, *btnImprimir, *btnDelete, *btnInformacao;
  QWidget* pnCadastro;
  QTabWidget* pcCadastro;
  QWidget* tsBasicos;
  QToolButton *imGravar, *imCancela;
  QMenu* pmRel;  // the report menu of btnImprimir, when the registry has several list reports
  ModeloLinhas* modelo() const { return modelo_; }
  ListaOrdenada* lista() const { return lista_; }

 protected:
  // ---- Building a registry.
  // Adds a field to a page of the edit panel (0: tsBasicos), in validation order.
  CampoCadastro* AdicionaCampo(std::unique_ptr<CampoCadastro> campo, int pagina = 0);
  // Adds a page to the edit panel; returns its index.
  int AdicionaPagina(const QString& nomeControle, const QString& titulo);
  QWidget* pagina(int indice) const;
  // Adds a button to the bottom strip of the list page, shown by a right (Nenhum: always).
  QToolButton* AdicionaBotaoLista(const QString& nomeControle, const QString& texto, Direito direito,
                                  std::function<void()> acao);
  // Adds an item to the report menu of btnImprimir; with one item or none the
  // button runs Relatorio itself. Items need the right RELATORIO.
  void AdicionaRelatorio(const QString& nomeControle, const QString& titulo, std::function<void()> acao);
  // Prints the list as shown under the registry's alias with the given template.
  void ImprimeLista(const QString& modelo);
  // The details report of a row: its one-row statement under the alias.
  PedidoRelatorio PedidoDetalhe(const QVariant& chave) const;
  Database& db() const;

  // ---- Hooks for departures.
  virtual ConsultaSql MontaPesquisa(const QString& texto) const;
  // Further tests after the fields; show their own message and focus.
  virtual bool ValidaExtra() { return true; }
  // Values written into the record before a save, beyond the fields.
  virtual void AntesDeGravar(RegistroEditor&) {}
  // Work in the save's transaction (child rows), with the record's key.
  virtual void ComplementoGravacao(Database&, const QVariant& /*chave*/) {}
  // Work in the delete's transaction before the row goes (child rows).
  virtual void ComplementoExclusao(Database&, const QVariant& /*chave*/) {}
  // After Altera loaded the record and showed its fields.
  virtual void AposCarregar() {}
  // The details report of a row (default: its one-row statement under the alias).
  virtual void ImprimeDetalhes(const QVariant& chave);

  // How the window's handlers show a failure: its error text, no title.
  TextoErro ErroJanela() const;

  void aoMostrar() override;

 public:
  void done(int r) override;

 private:
  void MontaPaginaLista();
  void LigaPaginaLista();
  void MontaPaginaCadastro();
  QToolButton* CriaBotao(QWidget* pai, const QString& nome, const QString& texto, int icone);
  void AtualizaBotoes();
  void FalhaFoco(CampoCadastro* c, int pagina, const QString& texto);
  int PaginaDe(const CampoCadastro* c) const;
  void ImprimirClick();
  void GravarClick();

  DescricaoCadastro d_;
  DireitosCadastro direitos_;
  std::unique_ptr<RegistroEditor> editor_;
  std::vector<std::unique_ptr<CampoCadastro>> campos_;
  std::vector<int> paginaCampo_;
  QList<QPair<QToolButton*, Direito>> botoesDireito_;
  QList<QWidget*> paginas_;
  QWidget* pnInferior_ = nullptr;
  QStackedWidget* pilha_ = nullptr;
  QTimer* tmPesquisa_ = nullptr;
  ModeloLinhas* modelo_ = nullptr;
  ListaOrdenada* lista_ = nullptr;
  int relatoriosMenu_ = 0;
};
