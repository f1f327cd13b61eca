#include "registries/dados/pessoas.h"

#include "core/dados/utils/formatos.h"

namespace {

QString Contem(const QString& texto) { return QLatin1Char('%') + texto + QLatin1Char('%'); }

// The text condition of a search kind; empty when the text is empty and the
// kind then lists every row of the view. Names are compared in the PT_BR
// collation, which ignores case and accents: "JOAO" finds "JOÃO".
QString CondicaoTexto(const FiltroPessoas& f, Params& p) {
  const QString texto = f.texto;
  const bool vazio = texto.isEmpty();
  const auto comParam = [&](const QString& valor, const QString& condicao) {
    p.insert(QStringLiteral("PARAM"), valor);
    return condicao;
  };
  switch (f.tipo) {
    case TipoPesquisaPessoa::Tudo:
      if (vazio) return {};
      // A long text is a name: codes and documents are never that long.
      if (texto.size() > 15)
        return comParam(Contem(texto), QStringLiteral("((P.NOME COLLATE PT_BR LIKE :PARAM) OR (P.APELIDO COLLATE PT_BR LIKE :PARAM))"));
      return comParam(Contem(texto),
                      QStringLiteral("((CAST(P.CODIGO AS VARCHAR(255)) LIKE :PARAM) OR (P.NOME COLLATE PT_BR LIKE :PARAM) OR "
                                     "(P.APELIDO COLLATE PT_BR LIKE :PARAM) OR (P.CPFCNPJ LIKE :PARAM))"));
    case TipoPesquisaPessoa::Nome:
      return vazio ? QString() : comParam(Contem(texto), QStringLiteral("P.NOME COLLATE PT_BR LIKE :PARAM"));
    case TipoPesquisaPessoa::Codigo: {
      if (vazio) return {};
      bool numero = false;
      const qlonglong codigo = texto.trimmed().toLongLong(&numero);
      if (numero && codigo >= 0 && codigo <= std::numeric_limits<int>::max()) {
        p.insert(QStringLiteral("CODIGO"), int(codigo));
        return QStringLiteral("P.CODIGO = :CODIGO");
      }
      return comParam(Contem(texto), QStringLiteral("CAST(P.CODIGO AS VARCHAR(255)) LIKE :PARAM"));
    }
    case TipoPesquisaPessoa::CpfCnpj: {
      // Documents are stored as digits: the punctuation typed is left out.
      QString digitos = texto;
      digitos.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
      return digitos.isEmpty() ? QString() : comParam(Contem(digitos), QStringLiteral("P.CPFCNPJ LIKE :PARAM"));
    }
    case TipoPesquisaPessoa::RgIe:
      return vazio ? QString() : comParam(Contem(texto), QStringLiteral("P.RGIE LIKE :PARAM"));
    case TipoPesquisaPessoa::Cidade: {
      if (vazio) return {};
      if (!f.cidades) return comParam(Contem(texto), QStringLiteral("C.CIDADE COLLATE PT_BR LIKE :PARAM"));
      if (f.cidades->isEmpty()) return QStringLiteral("1 = 0");
      // "+ 0": the codes are tested row by row as the list is read in its
      // order, never through the index of the city column.
      QStringList codigos;
      for (int i = 0; i < f.cidades->size(); ++i) {
        codigos << QStringLiteral(":CIDADE%1").arg(i);
        p.insert(QStringLiteral("CIDADE%1").arg(i), f.cidades->at(i));
      }
      return QStringLiteral("P.CIDADE + 0 IN (%1)").arg(codigos.join(QStringLiteral(", ")));
    }
    case TipoPesquisaPessoa::Vendedor:
      // People without a seller never match.
      if (vazio) return QStringLiteral("PP.CODIGO IS NOT NULL");
      return comParam(Contem(texto), QStringLiteral("((PP.NOME COLLATE PT_BR LIKE :PARAM) OR (PP.APELIDO COLLATE PT_BR LIKE :PARAM))"));
  }
  return {};
}

QString CondicaoPapel(FiltroPapel papel) {
  switch (papel) {
    case FiltroPapel::Todos: return {};
    case FiltroPapel::Clientes: return QStringLiteral("P.CLIENTE = 1");
    case FiltroPapel::Fornecedores: return QStringLiteral("P.FORNECEDOR = 1");
    case FiltroPapel::Funcionarios: return QStringLiteral("P.FUNCIONARIO = 1");
    case FiltroPapel::Transportador: return QStringLiteral("P.TRANSPORTADOR = 1");
    case FiltroPapel::Vendedor: return QStringLiteral("P.VENDEDOR = 1");
  }
  return {};
}

// The expression of a list column in the statement.
QString Expressao(const QString& campo) {
  if (campo == QLatin1String("CIDADE_1")) return QStringLiteral("C.CIDADE");
  if (campo == QLatin1String("ESTADO")) return QStringLiteral("C.ESTADO");
  return QStringLiteral("P.") + campo;
}

QList<Row> Lista(Database& db, const char* sql) { return db.select(QString::fromLatin1(sql)); }

}  // namespace

const QList<ColunaPessoa>& ColunasListaPessoas() {
  static const QList<ColunaPessoa> c = {
      {QStringLiteral("CODIGO"), QStringLiteral("CÓDIGO"), QString()},
      {QStringLiteral("NOME"), QString(), QString()},
      {QStringLiteral("APELIDO"), QString(), QStringLiteral("CLI_MOSTRAAPELIDO")},
      {QStringLiteral("ENDERECO"), QStringLiteral("ENDEREÇO"), QStringLiteral("CLI_MOSTRAENDERECO")},
      {QStringLiteral("NUMERORUA"), QStringLiteral("NUMERO"), QStringLiteral("CLI_MOSTRANUMERO")},
      {QStringLiteral("BAIRRO"), QString(), QStringLiteral("CLI_MOSTRABAIRRO")},
      {QStringLiteral("FONE01"), QStringLiteral("FONE 01"), QStringLiteral("CLI_MOSTRAFONE01")},
      {QStringLiteral("CIDADE_1"), QStringLiteral("CIDADE"), QStringLiteral("CLI_MOSTRACIDADE")},
      {QStringLiteral("ESTADO"), QString(), QStringLiteral("CLI_MOSTRAUF")},
      {QStringLiteral("CXPOSTAL"), QStringLiteral("CX. POSTAL"), QStringLiteral("CLI_MOSTRACX")},
      {QStringLiteral("COMPLEMENTO"), QString(), QStringLiteral("CLI_MOSTRACOMPLE")},
      {QStringLiteral("CEP"), QString(), QStringLiteral("CLI_MOSTRACEP")},
      {QStringLiteral("FONE02"), QStringLiteral("FONE 02"), QStringLiteral("CLI_MOSTRAFONE02")},
      {QStringLiteral("FONE03"), QStringLiteral("FONE 03"), QStringLiteral("CLI_MOSTRAFONE03")},
      {QStringLiteral("FONE04"), QStringLiteral("FONE 04"), QStringLiteral("CLI_MOSTRAFONE04")},
      {QStringLiteral("CELULAR"), QString(), QStringLiteral("CLI_MOSTRACELULAR")},
      {QStringLiteral("CONTATO"), QString(), QStringLiteral("CLI_MOSTRACONTATO")},
  };
  return c;
}

QString OrdemValida(const QString& campo) {
  const QString c = campo.trimmed().toUpper();
  for (const ColunaPessoa& col : ColunasListaPessoas())
    if (col.campo == c) return c;
  return QStringLiteral("CODIGO");
}

ConsultaSql MontaPesquisaPessoas(const FiltroPessoas& f) {
  ConsultaSql c;
  // The person drives the join, so that the order of its index serves a row limit.
  QString busca = QStringLiteral("PESSOAS P LEFT JOIN CIDADE C ON P.CIDADE = C.CODIGO");
  if (f.tipo == TipoPesquisaPessoa::Vendedor)
    busca += QStringLiteral("\nLEFT JOIN PESSOAS PP ON P.IDVENDEDOR = PP.CODIGO");
  QStringList condicoes{QStringLiteral("P.ATIVO = :PARAM_ATIVO")};
  c.params.insert(QStringLiteral("PARAM_ATIVO"), f.ativo);
  if (const QString t = CondicaoTexto(f, c.params); !t.isEmpty()) condicoes << t;
  if (const QString papel = CondicaoPapel(f.papel); !papel.isEmpty()) condicoes << papel;
  if (f.classificacao >= 0) {
    condicoes << QStringLiteral("P.CLASSIFICACAO = :CLASSIFICACAO");
    c.params.insert(QStringLiteral("CLASSIFICACAO"), f.classificacao);
  }
  if (f.vendedor >= 0) {
    condicoes << QStringLiteral("P.IDVENDEDOR = :VENDEDOR");
    c.params.insert(QStringLiteral("VENDEDOR"), f.vendedor);
  }
  busca += QStringLiteral("\nWHERE ") + condicoes.join(QStringLiteral("\nAND "));
  const QString ordem = QStringLiteral("\nORDER BY ") + Expressao(OrdemValida(f.ordem));
  // Every column of the person and of its city (CODIGO_1, CIDADE_1, CEP_1),
  // for the grid and for the list's report.
  const QString colunas = QStringLiteral("SELECT P.*, C.*\nFROM ");
  if (f.limite <= 0) {
    c.sql = colunas + busca + ordem;
    return c;
  }
  // With a row limit only the codes are sorted, so that an order that no
  // index serves sorts narrow rows; the wide rows are read for the page alone.
  c.params.insert(QStringLiteral("LIMITE"), f.limite);
  c.sql = colunas + QStringLiteral("(SELECT FIRST :LIMITE P.CODIGO FROM ") + busca + ordem +
          QStringLiteral(") K\nINNER JOIN PESSOAS P ON P.CODIGO = K.CODIGO LEFT JOIN CIDADE C ON P.CIDADE = C.CODIGO") +
          ordem;
  return c;
}

FiltroPessoas PreparaPesquisaPessoas(Database& db, FiltroPessoas f) {
  f.cidades.reset();
  if (f.tipo != TipoPesquisaPessoa::Cidade || f.texto.isEmpty()) return f;
  constexpr int kMaximo = 100;  // more cities than this: compared by name
  const QList<Row> r =
      db.pesquisa(QStringLiteral("SELECT FIRST :MAXIMO C.CODIGO FROM CIDADE C WHERE C.CIDADE COLLATE PT_BR LIKE :PARAM"),
                  {{QStringLiteral("MAXIMO"), kMaximo + 1}, {QStringLiteral("PARAM"), Contem(f.texto)}});
  if (r.size() > kMaximo) return f;
  QList<int> codigos;
  for (const Row& c : r) codigos << c.toInt(QStringLiteral("CODIGO"));
  f.cidades = codigos;
  return f;
}

std::optional<Row> DetalheListaPessoa(Database& db, int codigo) {
  return db.selectOne(QStringLiteral("SELECT P.RESTRICAOMOTIVO, P.ULTIMACOMPRA, P.DOCUMENTO, P.VALORULTIMACOMPRA "
                                     "FROM PESSOAS P WHERE P.CODIGO = :CODIGO"),
                      {{QStringLiteral("CODIGO"), codigo}});
}

ConfigPessoas LeConfigPessoas(Database& db, int empresa) {
  ConfigPessoas c;
  const auto r = db.selectOne(QStringLiteral("SELECT * FROM CONFIG WHERE IDEMPRESA = :EMPRESA"),
                              {{QStringLiteral("EMPRESA"), empresa}});
  if (!r) return c;
  const auto inteiro = [&](const QString& coluna, int padrao) { return r->isNull(coluna) ? padrao : r->toInt(coluna); };
  c.delayBusca = inteiro(QStringLiteral("CLI_DELAYBUSCA"), 500);
  c.quantidadePesquisa = inteiro(QStringLiteral("PESSOA_QUANTIDADE_PESQUISA"), 0);
  c.preCadastro = inteiro(QStringLiteral("CLI_PRECADASTRO"), 0) == 1;
  for (const ColunaPessoa& col : ColunasListaPessoas())
    if (col.flag.isEmpty() || inteiro(col.flag, 0) == 1) c.colunasVisiveis << col.campo;
  const QList<QPair<const char*, const char*>> padroes = {
      {"BLOQUEIALIMITE", "FIN_PADRABLOQUEIALIMITE"}, {"BLOQUEIALIMITESENHA", "FIN_PADRAOLIMITESENHA"},
      {"MSGLIMITE", "FIN_PADRAOMSGLIMITE"},          {"BLOQUEIADEBITO", "FIN_PADRAOBLOQUEIODEBITO"},
      {"BLOQUEIADEBITOSENHA", "FIN_PADRADEBITOSENHA"}, {"MSGDEBITO", "FIN_PADRAMSGDEBITO"},
      {"DIASAPOSVENCIDO", "FIN_DIASBLOQUEIO"}};
  for (const auto& [pessoa, config] : padroes)
    c.padroesFinanceiros.insert(QLatin1String(pessoa), inteiro(QLatin1String(config), 0));
  return c;
}

std::optional<EnderecoEmpresa> EnderecoPreCadastro(Database& db, int empresa) {
  const auto r = db.selectOne(QStringLiteral("SELECT FIRST 1 E.CIDADE, E.CEP, C.CIDADE AS NOMECIDADE FROM EMPRESA E "
                                             "INNER JOIN CIDADE C ON E.CIDADE = C.CODIGO "
                                             "ORDER BY IIF(E.CODIGO = :EMPRESA, 0, 1), E.CODIGO"),
                              {{QStringLiteral("EMPRESA"), empresa}});
  if (!r) return std::nullopt;
  return EnderecoEmpresa{r->toInt(QStringLiteral("CIDADE")), r->str(QStringLiteral("NOMECIDADE")),
                         r->str(QStringLiteral("CEP"))};
}

QList<Row> ListaClassificacoes(Database& db) {
  return Lista(db, "SELECT C.ID, C.DESCRICAO FROM CLASSIFICACAO C ORDER BY C.DESCRICAO");
}

QList<Row> ListaVendedores(Database& db) {
  return Lista(db, "SELECT P.CODIGO, P.NOME FROM PESSOAS P WHERE P.VENDEDOR = 1 ORDER BY P.NOME");
}

QList<Row> ListaPlanosVenda(Database& db) {
  return Lista(db, "SELECT P.ID, P.DESCRICAO FROM PLANOVENDA P WHERE NOT P.ID = 1 AND P.ATIVO = 1 ORDER BY P.ID");
}

QList<Row> ListaListasPreco(Database& db) { return Lista(db, "SELECT L.ID, L.DESCRICAO FROM LISTAPRECO L ORDER BY L.ID"); }

// "NENHUMA" is always offered, even before any sales operation exists.
QList<Row> ListaOperacoesPessoa(Database& db) {
  return Lista(db,
               "SELECT 0 AS CODIGO, CAST('NENHUMA' AS VARCHAR(100)) AS DESCRICAO, 0 AS TIPO FROM RDB$DATABASE\n"
               "UNION ALL\n"
               "SELECT O.CODIGO, O.DESCRICAO, O.TIPO FROM OPERACOES O WHERE O.TIPO IN (2, 3, 12, 14, 15, 16)\n"
               "ORDER BY 3, 1");
}

QList<Row> ListaAgentesNocivos(Database& db) {
  return Lista(db, "SELECT A.CODIGO, A.DESCRICAO FROM ES_AGENTENOCIVOS A ORDER BY A.CODIGO");
}

std::optional<Row> CidadePessoa(Database& db, const QVariant& codigo) {
  bool ok = false;
  const int c = codigo.toString().trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return db.selectOne(QStringLiteral("SELECT C.CODIGO, C.CIDADE, C.ESTADO FROM CIDADE C WHERE C.CODIGO = :CODIGO"),
                      {{QStringLiteral("CODIGO"), c}});
}

QString NomeCidade(Database& db, const QVariant& codigo) {
  const auto r = CidadePessoa(db, codigo);
  return r ? r->str(QStringLiteral("CIDADE")) : QString();
}

QString NomeCategoriaTrabalhador(Database& db, const QVariant& codigo) {
  const auto r = db.selectOne(QStringLiteral("SELECT B.DESCRICAO FROM ES_CATEGORIATRABALHADOR B WHERE B.CODIGO = :PARAM"),
                              {{QStringLiteral("PARAM"), codigo.toString().trimmed()}});
  return r ? r->str(QStringLiteral("DESCRICAO")) : QString();
}

QString DescricaoTributacao(Database& db, const QVariant& codigo) {
  if (codigo.isNull() || codigo.toInt() == 0) return {};
  const auto r = db.selectOne(QStringLiteral("SELECT T.CST, T.DESCRICAO FROM TRIBUTACAO T WHERE T.CODIGO = :CODIGO"),
                              {{QStringLiteral("CODIGO"), codigo.toInt()}});
  return r ? r->str(QStringLiteral("CST")) + QStringLiteral(" - ") + r->str(QStringLiteral("DESCRICAO")) : QString();
}

QList<Row> PesquisaTributacao(Database& db, const QString& texto) {
  return db.pesquisa(QStringLiteral("SELECT T.CODIGO, T.CST, T.DESCRICAO FROM TRIBUTACAO T "
                                    "WHERE T.DESCRICAO COLLATE PT_BR LIKE :PARAM ORDER BY T.DESCRICAO"),
                     {{QStringLiteral("PARAM"), Contem(texto)}});
}

std::optional<QString> DocumentoCadastrado(Database& db, const QString& digitos) {
  const auto r = db.selectOne(QStringLiteral("SELECT FIRST 1 P.CPFCNPJ FROM PESSOAS P WHERE P.CPFCNPJ = :CPFCNPJ"),
                              {{QStringLiteral("CPFCNPJ"), digitos}});
  if (!r) return std::nullopt;
  return r->str(QStringLiteral("CPFCNPJ"));
}

DescricaoFilhos FilhosPlanoVenda() {
  return {QStringLiteral("PESSOAPLANOVENDA"), QStringLiteral("IDPESSOA"),
          {QStringLiteral("IDPLANO"), QStringLiteral("DESCRICAO")}, QStringLiteral("DESCRICAO")};
}

DescricaoFilhos FilhosBonus() {
  return {QStringLiteral("PESSOAMETA"), QStringLiteral("IDPESSOA"),
          {QStringLiteral("VALORINICIAL"), QStringLiteral("VALORFINAL"), QStringLiteral("PERCENTUAL")},
          QStringLiteral("VALORINICIAL")};
}

PedidoRelatorio PedidoRelatorioPessoa(Database& db, const QString& modelo, int codigo) {
  PedidoRelatorio p(modelo, QStringLiteral("PESSOAS"),
                    db.select(QStringLiteral("SELECT C.*, CI.CIDADE AS NOMECIDADE, CI.ESTADO AS UF, "
                                             "COALESCE(C.LIMITECREDITO, 0) AS LIMITE FROM PESSOAS C "
                                             "LEFT JOIN CIDADE CI ON C.CIDADE = CI.CODIGO WHERE C.CODIGO = :ID"),
                              {{QStringLiteral("ID"), codigo}}));
  p.variavel(QStringLiteral("IDPESSOAS"), QStringLiteral("Integer"), codigo);
  return p;
}

PedidoRelatorio PedidoMedicoesServico(int empresa, int codigo) {
  PedidoRelatorio p(QStringLiteral("medicoes_servico"));
  p.variavel(QStringLiteral("IDEMPRESA"), QStringLiteral("Integer"), empresa)
      .variavel(QStringLiteral("IDPESSOAS"), QStringLiteral("Integer"), codigo);
  return p;
}
