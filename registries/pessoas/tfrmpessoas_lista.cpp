// The list side of the people registry: search kinds and filters, the
// remembered order, the detail box and the reports.
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/dados/sessao.h"
#include "core/dados/utils/apppaths.h"
#include "core/dados/utils/inifile.h"
#include "core/look/imagemclicavel.h"
#include "core/mensagem.h"
#include "core/relatorios/relatorio.h"
#include "core/ui/combolookup.h"
#include "registries/pessoas/tfrmpessoas.h"

namespace {
// Opened anew on each call. AplicaColunas reads the remembered ORDEM from its PESSOAS section, and
// AoOrdenar writes it back there.
IniFile Configuracao() { return IniFile(CaminhoPrograma(QStringLiteral("trelixconfig.ini"))); }
}  // namespace

// Adds the registry's own pieces to the search panel of the base window: a help icon and a hint at
// the top, the search-kind and role option filters, the classification and seller combos, and a
// detail box under the grid that a click on a row fills.
void TfrmPessoas::MontaLista() {
  auto* superior = pnConsulta->findChild<QWidget*>(QStringLiteral("pnSuperio"));
  auto* ajuda = new ImagemClicavel(superior);
  ajuda->setObjectName(QStringLiteral("Image18"));
  ajuda->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(20, 20));
  // Goes in at position 2 of the top strip's horizontal layout. The strip is found by its object
  // name, so that name and this one must stay the same.
  static_cast<QHBoxLayout*>(superior->layout())->insertWidget(2, ajuda);
  ConectaGuardado(ajuda, &ImagemClicavel::clicked, this, [] {
    Mensagem(INF_OTHER, QStringLiteral("PESSOAS"), QStringLiteral("AJUDA AO USUÁRIO"),
             QStringLiteral("*TUDO: Nome, Apelido, Código e CPF ou CNPJ \n*CONTENDO: para pesquisar algo que CONTENHA o "
                            "texto digitado, coloque-o entre percentuais: %JOAO%"));
  }, ErroJanela());
  // Index 1 puts the hint just under the first item of the panel's vertical layout.
  Label59 = new QLabel(QStringLiteral("*TUDO: Nome, Apelido, Código e CPF ou CNPJ"), pnConsulta);
  Label59->setObjectName(QStringLiteral("Label59"));
  static_cast<QVBoxLayout*>(pnConsulta->layout())->insertWidget(1, Label59);

  // MontaPesquisa casts the checked id of this group to TipoPesquisaPessoa, so the id each option
  // gets must follow that enum.
  rgTipo = AdicionaFiltroOpcoes(QStringLiteral("rgTipo"), QStringLiteral(" Tipos de Pesquisa "),
                                {QStringLiteral("Tudo*"), QStringLiteral("Nome"), QStringLiteral("Código"),
                                 QStringLiteral("CPF/CNPJ"), QStringLiteral("RG/IE"), QStringLiteral("Cidade"),
                                 QStringLiteral("Vendedor")});
  // Likewise cast to FiltroPapel in MontaPesquisa, and checked by a FiltroPapel value in
  // AoAbrirTela.
  rgPessoas = AdicionaFiltroOpcoes(QStringLiteral("rgPessoas"), QStringLiteral(" Tipos de Pessoas "),
                                   {QStringLiteral("Todos"), QStringLiteral("Clientes"), QStringLiteral("Fornecedores"),
                                    QStringLiteral("Funcionários"), QStringLiteral("Transportador"),
                                    QStringLiteral("Vendedor")});
  dblcClassificacaoFrente =
      AdicionaFiltroCombo(QStringLiteral("dblcClassificacaoFrente"), QStringLiteral("Classificação:"), ListaClassificacoes);
  dblcVendedorFrente = AdicionaFiltroCombo(QStringLiteral("dblcVendedorFrente"), QStringLiteral("Vendedor:"),
                                           ListaVendedores, QStringLiteral("CODIGO"), QStringLiteral("NOME"));

  auto* detalhe = new QGroupBox(QStringLiteral("Detalhe do Cliente"), pnConsulta);
  detalhe->setObjectName(QStringLiteral("gbDetalhe"));
  auto* ld = new QVBoxLayout(detalhe);
  ListBox1 = new QListWidget(detalhe);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setMaximumHeight(96);
  ld->addWidget(ListBox1);
  auto* lista = static_cast<QVBoxLayout*>(pnConsulta->layout());
  // Placed right after the grid in the panel's layout. If the grid were not in that layout,
  // indexOf would give -1 and the box would go at index 0, the top.
  lista->insertWidget(lista->indexOf(dbgConsulta) + 1, detalhe);
  // QTableView::clicked fires on a mouse click only, so moving the selection by keyboard leaves
  // the box showing the last clicked person.
  ConectaGuardado(dbgConsulta, &QTableView::clicked, this, [this] { MostraDetalhe(); }, ErroJanela());
}

// Builds the Relatórios menu. Four entries print a person report by model name against db(); the
// fifth asks for the service measurements of the session's company. All of them act on the row
// selected in the list.
void TfrmPessoas::MontaRelatorios() {
  pmRelatorios = new QMenu(this);
  pmRelatorios->setObjectName(QStringLiteral("pmRelatorios"));
  // Each pair is the menu text, with & marking its accelerator letter, and the report model name,
  // which also becomes the action's object name.
  const QList<QPair<const char*, const char*>> itens = {
      {"&A - Duplicatas em Aberto", "listadebitos"},
      {"&B - Duplicatas Aberto/Quitado", "listadebitosquitados"},
      {"&C - Duplicatas / Vendas", "extratodetalhadocliente"},
      {"&D - Razão de Vendas", "vendas_pessoas"}};
  for (const auto& [texto, modelo] : itens) {
    QAction* a = pmRelatorios->addAction(QString::fromUtf8(texto));
    a->setObjectName(QLatin1String(modelo));
    // The model is copied into the lambda as a QString, so each action prints with its own model.
    ConectaGuardado(a, &QAction::triggered, this, [this, m = QString::fromLatin1(modelo)] { RelatorioPessoa(m); },
                    TextoErro::Relatorio());
  }
  QAction* medicoes = pmRelatorios->addAction(QStringLiteral("&E - Medições de Serviço"));
  medicoes->setObjectName(QStringLiteral("medicoes_servico"));
  ConectaGuardado(medicoes, &QAction::triggered, this, [this] {
    const QVariant id = IdSelecionado();
    // A null id means no row is selected, and nothing is shown.
    if (!id.isNull()) MostraRelatorio(PedidoMedicoesServico(SessaoAtual().empresa, id.toInt()));
  }, TextoErro::Relatorio());
  // The menu pops up just below the button's bottom-left corner, and F9 is bound to the same
  // button.
  btnOutros = AdicionaBotaoLista(QStringLiteral("btnOutros"), QStringLiteral("&Relatórios [F9]"), Direito::Outros,
                                 [this] { pmRelatorios->popup(btnOutros->mapToGlobal(QPoint(0, btnOutros->height()))); });
  DefineTeclaBotao(Qt::Key_F9, btnOutros);
}

void TfrmPessoas::RelatorioPessoa(const QString& modelo) {
  const QVariant id = IdSelecionado();
  if (id.isNull()) return;  // nothing selected: nothing to print
  MostraRelatorio(PedidoRelatorioPessoa(db(), modelo, id.toInt()));
}

void TfrmPessoas::ImprimeDetalhes(const QVariant& chave) {
  // The model comes from the registry's description, not from the menu. The key is whatever the
  // base passes in.
  MostraRelatorio(PedidoRelatorioPessoa(db(), descricao().modeloDetalhe, chave.toInt()));
}

// ---- Opening and searching

void TfrmPessoas::AoAbrirTela() {
  // Read again on each opening. MOSTRADADOSFINANCEIRO counts only when a user row exists, has that
  // column and holds a nonzero value; otherwise it is false.
  config_ = LeConfigPessoas(db(), SessaoAtual().empresa);
  const auto& usuario = SessaoAtual().linhaUsuario;
  mostraFinanceiro_ = usuario && usuario->has(QStringLiteral("MOSTRADADOSFINANCEIRO")) &&
                      usuario->toInt(QStringLiteral("MOSTRADADOSFINANCEIRO")) != 0;
  DefineAtrasoPesquisa(config_.delayBusca);
  AplicaColunas();
  // The role filter starts at "Todos", or at the employees in the employee registry.
  rgPessoas->button(int(modoFuncionario_ ? FiltroPapel::Funcionarios : FiltroPapel::Todos))->setChecked(true);
  // Cleared so that details from an earlier opening do not linger.
  ListBox1->clear();
}

// Column i of the description is column i of the grid, and each one is hidden unless the config
// lists its field. The ini order goes through OrdemValida; with no file or key it starts as
// CODIGO.
void TfrmPessoas::AplicaColunas() {
  const auto& colunas = descricao().colunas;
  for (int i = 0; i < colunas.size(); ++i)
    dbgConsulta->setColumnHidden(i, !config_.colunasVisiveis.contains(colunas[i].campo));
  // The order the user chose last, when it names a column of the list.
  ordem_ = OrdemValida(Configuracao().ReadString(QStringLiteral("PESSOAS"), QStringLiteral("ORDEM"), QStringLiteral("CODIGO")));
  // Sorts by the column whose field equals ordem_. If none matches, no sort is asked for, but
  // ordem_ still goes into the search.
  for (int i = 0; i < colunas.size(); ++i)
    if (colunas[i].campo == ordem_) lista()->Ordena(i);
}

void TfrmPessoas::AoOrdenar(int coluna) {
  // QList::value gives an empty field name for an index outside the description, and that empty
  // name is then stored.
  ordem_ = descricao().colunas.value(coluna).campo;
  IniFile ini = Configuracao();
  // Written only when the ini file already exists; this call never creates it.
  if (ini.existe()) ini.WriteString(QStringLiteral("PESSOAS"), QStringLiteral("ORDEM"), ordem_);
  // With a row limit the first rows of the new order are others: search again.
  if (config_.quantidadePesquisa > 0) Pesquisa();
}

ConsultaSql TfrmPessoas::MontaPesquisa(const QString& texto) const {
  FiltroPessoas f;
  // checkedId() is -1 when no button is checked, and qMax turns that into id 0.
  f.tipo = TipoPesquisaPessoa(qMax(0, rgTipo->checkedId()));
  f.papel = FiltroPapel(qMax(0, rgPessoas->checkedId()));
  f.texto = texto;
  f.ativo = Ativo;
  f.classificacao = dblcClassificacaoFrente->chave();
  f.vendedor = dblcVendedorFrente->chave();
  f.limite = config_.quantidadePesquisa;
  f.ordem = ordem_;
  return MontaPesquisaPessoas(PreparaPesquisaPessoas(db(), f));
}

TextoErro TfrmPessoas::ErroPesquisa() const { return TextoErro{}; }

// After each search, makes current the row whose CODIGO equals IDPessoa. Each view row is mapped
// to its source row, so a sorted view still matches. Example: saving person 42 sets IDPessoa to 42
// in ComplementoGravacao, and the next search selects that row.
void TfrmPessoas::AposPesquisa() {
  // Zero or below means there is no one to re-select. Otherwise the reset below happens whether or
  // not the row is found, so only one search re-selects.
  if (IDPessoa <= 0) return;
  for (int i = 0; i < lista()->rowCount(); ++i)
    if (modelo()->linha(lista()->linhaFonte(i)).toInt(QStringLiteral("CODIGO")) == IDPessoa) {
      dbgConsulta->setCurrentIndex(lista()->index(i, 0));
      break;
    }
  IDPessoa = 0;
}

// With no selection the box is left as it was. A lookup that finds nothing leaves the box empty.
void TfrmPessoas::MostraDetalhe() {
  const QVariant id = IdSelecionado();
  if (id.isNull()) return;
  ListBox1->clear();
  const auto r = DetalheListaPessoa(db(), id.toInt());
  if (!r) return;
  const QDateTime ultima = r->value(QStringLiteral("ULTIMACOMPRA")).toDateTime();
  // Five lines, the second one blank. An invalid last-purchase date or a null amount shows the
  // label with nothing after it.
  const QStringList linhas = {
      QStringLiteral("Observação: ") + r->str(QStringLiteral("RESTRICAOMOTIVO")), QString(),
      QStringLiteral("Ultima Compra......: ") + (ultima.isValid() ? ultima.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString()),
      QStringLiteral("Documento..........: ") + r->str(QStringLiteral("DOCUMENTO")),
      QStringLiteral("Valor Ultima Compra: ") +
          (r->isNull(QStringLiteral("VALORULTIMACOMPRA")) ? QString() : r->money(QStringLiteral("VALORULTIMACOMPRA")).toBr(2))};
  ListBox1->addItems(linhas);
  // With five lines the current row is 4, the amount line, so the box shows its end.
  ListBox1->setCurrentRow(ListBox1->count() - 1);
}
