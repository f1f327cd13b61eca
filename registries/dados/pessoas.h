#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/dados/db/database.h"
#include "core/dados/pedidorelatorio.h"
#include "registries/dados/consultasql.h"
#include "registries/dados/filhos.h"

// The people registry's statements: its list with every search kind and
// filter, the lookups of its edit pages, its child tables and its reports.

// Search kinds of the list, in the order of their radio items.
enum class TipoPesquisaPessoa { Tudo, Nome, Codigo, CpfCnpj, RgIe, Cidade, Vendedor };
// Role filters, in the order of their radio items.
enum class FiltroPapel { Todos, Clientes, Fornecedores, Funcionarios, Transportador, Vendedor };

struct FiltroPessoas {
  TipoPesquisaPessoa tipo = TipoPesquisaPessoa::Tudo;
  FiltroPapel papel = FiltroPapel::Todos;
  QString texto;              // as typed
  int ativo = 1;              // 1 active people, 0 inactive ones
  int classificacao = -1;     // -1: any
  int vendedor = -1;          // -1: any
  int limite = 0;             // most rows (PESSOA_QUANTIDADE_PESQUISA); 0 or less: all
  QString ordem = QStringLiteral("CODIGO");  // a column of the list; anything else orders by CODIGO
  // The city kind: the codes of the cities whose name holds the text, when
  // they are few (read by PreparaPesquisaPessoas); unset: the city's name is
  // compared row by row.
  std::optional<QList<int>> cidades;
};

// The columns of the list, in the grid's order, and the configuration flag
// that shows each (empty: always shown).
struct ColunaPessoa {
  QString campo, titulo, flag;
};
const QList<ColunaPessoa>& ColunasListaPessoas();
// The sort column as given when it names a column of the list; else CODIGO.
QString OrdemValida(const QString& campo);

// The list statement: every column of the person and of its city (the
// city's name as CIDADE_1, its code and CEP as CODIGO_1 and CEP_1), the
// filters as bound values, the rows ordered in the statement so that a row
// limit takes the first rows of that order.
ConsultaSql MontaPesquisaPessoas(const FiltroPessoas& f);

// The filter as the list runs it: for the city kind, the few cities whose
// name holds the text are read first, so that each person is tested by its
// city's code instead of a look at its city.
FiltroPessoas PreparaPesquisaPessoas(Database& db, FiltroPessoas f);

// What the list's detail box shows of one person.
std::optional<Row> DetalheListaPessoa(Database& db, int codigo);

// The configuration of the registry for a company (CONFIG): column flags,
// search delay, row limit, defaults of new people. Missing row: defaults.
struct ConfigPessoas {
  int delayBusca = 500;
  int quantidadePesquisa = 0;
  bool preCadastro = false;
  QStringList colunasVisiveis;  // list columns whose flag is 1
  QVariantMap padroesFinanceiros;  // PESSOAS column -> value of its FIN_ default
};
ConfigPessoas LeConfigPessoas(Database& db, int empresa);

// The address a new person starts with when pre-filling is on: the logged
// company's city and CEP (the first company when it has none).
struct EnderecoEmpresa {
  int cidade = 0;
  QString nomeCidade, cep;
};
std::optional<EnderecoEmpresa> EnderecoPreCadastro(Database& db, int empresa);

// Lookups of the edit pages (each row with the key and text columns the
// combo shows).
QList<Row> ListaClassificacoes(Database& db);       // ID, DESCRICAO
QList<Row> ListaVendedores(Database& db);           // CODIGO, NOME
QList<Row> ListaPlanosVenda(Database& db);          // ID, DESCRICAO
QList<Row> ListaListasPreco(Database& db);          // ID, DESCRICAO
QList<Row> ListaOperacoesPessoa(Database& db);      // CODIGO, DESCRICAO: 0 "NENHUMA" and the sales operations
QList<Row> ListaAgentesNocivos(Database& db);       // CODIGO, DESCRICAO

// The city of a code: CIDADE (name) and ESTADO.
std::optional<Row> CidadePessoa(Database& db, const QVariant& codigo);
QString NomeCidade(Database& db, const QVariant& codigo);
QString NomeCategoriaTrabalhador(Database& db, const QVariant& codigo);
// "CST - DESCRICAO" of a tax code; empty for 0 or an unknown code.
QString DescricaoTributacao(Database& db, const QVariant& codigo);
// Tax codes whose description contains the text: CODIGO, CST, DESCRICAO.
QList<Row> PesquisaTributacao(Database& db, const QString& texto);
// The stored CPF/CNPJ equal to the digits, when some person has it.
std::optional<QString> DocumentoCadastrado(Database& db, const QString& digitos);

// The child tables saved with the person.
DescricaoFilhos FilhosPlanoVenda();  // PESSOAPLANOVENDA: IDPLANO, DESCRICAO
DescricaoFilhos FilhosBonus();       // PESSOAMETA: VALORINICIAL, VALORFINAL, PERCENTUAL

// One-row reports of a person under the alias "PESSOAS" (details, bills,
// sales: the person's columns, the city's name NOMECIDADE and state UF, the
// credit limit as LIMITE, 0 when none), whose templates read the rest
// through IDPESSOAS.
PedidoRelatorio PedidoRelatorioPessoa(Database& db, const QString& modelo, int codigo);
// Service measurements: the template reads everything through its variables.
PedidoRelatorio PedidoMedicoesServico(int empresa, int codigo);
