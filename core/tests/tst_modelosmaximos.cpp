// Every shipped template prints its texts whole at their longest: a farm whose
// every text column holds as many characters as db/schema.sql allows is
// printed through each template, and every text value the template shows is
// found whole in the PDF's text (pdftotext), however it wrapped or shrank.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "core/dados/utils/apppaths.h"
#include "core/dados/utils/documentos.h"
#include "core/dados/utils/formatos.h"
#include "core/dmconnection.h"
#include "core/relatorios/dados.h"
#include "core/relatorios/modelo.h"
#include "core/relatorios/relatorio.h"
#include "testsupport/fazenda.h"
#include "testsupport/maximos.h"
#include "testsupport/mensagensroteiro.h"
#include "testsupport/modelosrelatorio.h"
#include "testsupport/requisitos.h"
#include "testsupport/testdb.h"
#include "testsupport/textopdf.h"

namespace {

// Templates are listed from the source tree named by TRELIX_SOURCE_DIR, while each one is printed
// from the copy installed under pasta_.
QString Fonte(const QString& relativo) { return qEnvironmentVariable("TRELIX_SOURCE_DIR") + QLatin1Char('/') + relativo; }

// Removing every whitespace character makes a match independent of line breaks and spacing: "ABC
// DE\nF" becomes "ABCDEF". The regular expression is built once, as a static.
QString SemBrancos(QString s) {
  static const QRegularExpression brancos(QStringLiteral("\\s+"));
  return s.remove(brancos);
}

// Every band of a template.
void ParaCadaBanda(const rel::Modelo& m, const std::function<void(const rel::Banda&)>& f) {
  // The page bands are visited first (title, page header, page footer, summary, each only when
  // present), then each data section's data band, its footer, and its group headers and footers.
  for (const rel::Pagina& p : m.paginas) {
    for (const auto* b : {&p.titulo, &p.cabecalho, &p.rodapePagina, &p.sumario})
      if (*b) f(**b);
    for (const rel::SecaoDados& s : p.secoes) {
      f(s.dados);
      if (s.rodape) f(*s.rodape);
      for (const rel::Banda& b : s.cabecalhosGrupo + s.rodapesGrupo) f(b);
    }
  }
}

// The fields a template reads, by alias (upper case): those its texts print,
// or every one, sums and group conditions included.
QMultiHash<QString, QString> Campos(const rel::Modelo& m, bool soImpressos) {
  // Pairs are stored upper-cased and only once each. The contains check is needed because
  // QMultiHash::insert keeps duplicate pairs.
  QMultiHash<QString, QString> r;
  auto visita = [&](const rel::No& no) {
    rel::VisitaCampos(no, [&](const QString& alias, const QString& campo) {
      if (!r.contains(alias.toUpper(), campo.toUpper())) r.insert(alias.toUpper(), campo.toUpper());
    });
  };
  // Aggregate expressions count only when every field read is wanted, as do band conditions and
  // picture fields.
  if (!soImpressos)
    for (const rel::DefAgregado& a : m.agregados)
      if (a.expr) visita(*a.expr);
  ParaCadaBanda(m, [&](const rel::Banda& b) {
    if (!soImpressos && b.condicao) visita(*b.condicao);
    for (const rel::Objeto& o : b.objetos) {
      for (const rel::Trecho& t : o.texto)
        if (t.expr) visita(*t.expr);
      // A picture read from a blob field.
      if (!soImpressos && !o.aliasImagem.isEmpty() && !r.contains(o.aliasImagem.toUpper(), o.campoImagem.toUpper()))
        r.insert(o.aliasImagem.toUpper(), o.campoImagem.toUpper());
    }
  });
  return r;
}

// The fixed texts of the bands that print on every report's first page.
QStringList Literais(const rel::Modelo& m) {
  QStringList r;
  ParaCadaBanda(m, [&](const rel::Banda& b) {
    // A page header not marked primeiraPagina is skipped, so only texts the first page carries are
    // expected in the PDF.
    if (b.tipo == rel::Banda::Tipo::CabecalhoPagina && !b.primeiraPagina) return;
    for (const rel::Objeto& o : b.objetos)
      for (const rel::Trecho& t : o.texto)
        if (!t.expr && !t.literal.trimmed().isEmpty()) r << t.literal.trimmed();
  });
  return r;
}

}  // namespace

class TstModelosMaximos : public QObject {
  Q_OBJECT

  std::unique_ptr<TestDb> db_;
  // The temporary program folder, which holds the config file, the installed templates and the
  // PDFs produced.
  QString pasta_;
  QHash<QString, QString> texto_;  // the longest values, by kind
  // The report variables given to each template; each template query's parameters are drawn from
  // them by name.
  rel::Variaveis variaveis_;
  Row pessoa_;  // the person of the people reports, every text at its longest

  // A field of the person the people reports receive: every text at the
  // width of its column (the city's name as CIDADE's).
  std::optional<QVariant> ValorPessoa(const QString& campo) const {
    // The person's text columns are already at full width from initTestCase, so they are returned
    // as stored.
    if (pessoa_.has(campo) && pessoa_.value(campo).typeId() == QMetaType::QString && !pessoa_.decimal(campo))
      return pessoa_.value(campo);
    // The person row holds only a city code, so the city's name is made at the width of
    // CIDADE.CIDADE.
    if (campo == QLatin1String("CIDADE_1") || campo == QLatin1String("NOMECIDADE"))
      return Maximo(QStringLiteral("CID"), LarguraColuna(QStringLiteral("CIDADE"), QStringLiteral("CIDADE")));
    if (campo == QLatin1String("ESTADO") || campo == QLatin1String("UF")) return QStringLiteral("MS");
    // Decimal columns are handed over as doubles.
    if (pessoa_.decimal(campo)) return pessoa_.money(campo).toDouble();
    if (pessoa_.has(campo)) return pessoa_.value(campo);
    // No value: modelo fails with the alias and field named.
    return std::nullopt;
  }

  // A value for a field of the registries' rows (company, cheque, contact),
  // by the column's declared type: each text at its full width, beginning
  // with the column's name. Document numbers and phones, which the templates
  // format, are digits.
  std::optional<QVariant> ValorDeCadastro(const QString& alias, const QString& campo) const {
    static const QHash<QString, QString> tabelas = {
        {"EMPRESA", "EMPRESA"}, {"CHEQUE", "CHEQUE"}, {"AGENDA", "AGENDANOMES"}, {"DETALHES", "AGENDANOMES"}};
    // Other aliases return nullopt, so that ValorDoPrograma tries its other rules.
    if (!tabelas.contains(alias)) return std::nullopt;
    // Document numbers are 14 digits, so the templates' masks apply to them.
    if (QStringList{"CNPJ", "CPFCNPJ"}.contains(campo)) return Q_INT64_C(11222333000181);
    if (alias == QLatin1String("EMPRESA") && QStringList{"FONE", "FAX"}.contains(campo)) return Q_INT64_C(6733210000);
    if (campo == QLatin1String("NOMECIDADE")) return Maximo(campo, LarguraColuna(QStringLiteral("CIDADE"), QStringLiteral("CIDADE")));
    if (campo == QLatin1String("UF")) return QStringLiteral("MS");
    if (campo == QLatin1String("REGIMEFEDERAL")) return QStringLiteral("Simples Nacional");
    if (campo == QLatin1String("ENQUADRAMENTOICMS")) return QStringLiteral("Simples");
    return ValorDaColuna(tabelas.value(alias), campo);
  }

  // A value by the column's declared type: a text at its full width,
  // beginning with the column's name.
  static std::optional<QVariant> ValorDaColuna(const QString& tabela, const QString& campo) {
    // For example, a VARCHAR column of width 40 named DESCRICAO yields Maximo("DESCRICAO", 40). A
    // type not listed here gives nullopt.
    const QString tipo = TipoColuna(tabela, campo);
    if (tipo == QLatin1String("VARCHAR") || tipo == QLatin1String("CHAR")) return Maximo(campo, LarguraColuna(tabela, campo));
    if (tipo == QLatin1String("NUMERIC")) return QVariant::fromValue(Money::parse(QStringLiteral("1234567.89")));
    if (tipo == QLatin1String("INTEGER") || tipo == QLatin1String("SMALLINT")) return 1234567;
    if (tipo == QLatin1String("DATE")) return QDate(2026, 12, 31);
    if (tipo == QLatin1String("BLOB")) return QByteArray();  // no picture stored
    return std::nullopt;
  }

  // A value for a field of the rows the program hands over.
  std::optional<QVariant> ValorDoPrograma(const QString& alias, const QString& campo) const {
    // The order of these checks matters: registries first, then herd descriptions, people, users,
    // the texts by name, fixed values, and finally the alias taken as a table name.
    if (const auto v = ValorDeCadastro(alias, campo)) return v;
    static const QHash<QString, QString> descricoes = {
        {"BOI_RETIRO", "RETIRO"}, {"BOI_PASTO", "PASTO"},         {"BOI_RACA", "RACA"},
        {"BOI_STATUS", "STATUS"}, {"BOI_CATEGORIA", "CATEGORIA"}, {"BOI_INVERNADA", "INVERNADA"}};
    // Only the first value of each herd pair is kept in texto_, so that is the one printed.
    if (campo == QLatin1String("DESCRICAO") && descricoes.contains(alias)) return texto_.value(descricoes[alias]);
    if (alias == QLatin1String("PESSOAS")) return ValorPessoa(campo);
    if (alias == QLatin1String("USUARIOS")) {
      // The users list and a user's row: login, person and flags.
      if (campo == QLatin1String("LOGIN") || campo == QLatin1String("USUARIO")) return texto_.value(QStringLiteral("USUARIO"));
      if (campo == QLatin1String("PESSOAS") || campo == QLatin1String("APELIDO")) return texto_.value(QStringLiteral("PESSOA"));
      if (campo == QLatin1String("ADMIN") || campo == QLatin1String("ADMINISTRADOR")) return QStringLiteral("Sim");
      // Every user field except SENHA gets 1. SENHA falls through to the checks below.
      if (campo != QLatin1String("SENHA")) return 1;  // the code, ATIVO and the behaviour flags
    }
    if (texto_.contains(campo)) return texto_.value(campo);
    if (campo == QLatin1String("OBS")) return texto_.value(QStringLiteral("OBSERVACAO"));
    if (campo == QLatin1String("STRTIPO")) return QStringLiteral("TRANS. DE ENTRADA");  // the longest movement name
    if (campo == QLatin1String("SEXO")) return QStringLiteral("F");
    if (campo == QLatin1String("TIPO") || campo == QLatin1String("TIPOMOVIMENTO")) return QStringLiteral("TE");
    if (campo == QLatin1String("DATA")) return QDate(2026, 12, 31);
    if (campo == QLatin1String("HORA")) return QStringLiteral("23:59");
    // These are strings. modelo marks the three names as decimal, so the printed-text check skips
    // them.
    if (QStringList{"AREA", "PESOM", "UA"}.contains(campo)) return QStringLiteral("123456.78");
    // Fields beginning with ID, and the counts, get 1234567.
    if (campo.startsWith(QLatin1String("ID")) || QStringList{"ENTRADAS", "SAIDAS", "SALDO", "QUANTIDADE"}.contains(campo))
      return 1234567;
    // Any other registry whose rows carry its table's name (a new registry's
    // templates need nothing here).
    return ValorDaColuna(alias, campo);
  }

 private slots:
  void initTestCase() {
    TRELIX_REQUER_PDFTOTEXT();
    pasta_ = TestDb::pastaTemporaria();
    DefinePastaPrograma(pasta_);
    QFile ini(pasta_ + QStringLiteral("/trelixconfig.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // A minimal config file is written before anything reads the program folder.
    ini.write("[CONFIG]\r\nLetraMapea=\r\n");
    ini.close();
    // A QVERIFY failure in initTestCase aborts every test of the class.
    QVERIFY(InstalaModelosRelatorio(pasta_));
    // The global connection is deleted in cleanupTestCase.
    dmConnection = new TdmConnection();
    db_ = std::make_unique<TestDb>();
    // Database::main() returns this test database from here on.
    db_->defineComoPrincipal();
    Database& db = Database::main();

    // Two of each herd register, every description at its full width.
    const int descricao = LarguraColuna(QStringLiteral("BOI_RETIRO"), QStringLiteral("DESCRICAO"));
    QVERIFY(descricao > 0);
    FazendaTeste f(db);
    // Two rows are made, whose values begin with tipo plus "O" and tipo plus "D". For example,
    // "RETIRO" gives prefixes "RETIROO" and "RETIROD". Index 0 is the origin side and index 1 the
    // destination.
    auto dois = [&](const QString& tipo, const QString& tabela, const std::function<int(const QString&)>& insere) {
      QList<int> ids;
      for (const char* lado : {"O", "D"}) {
        const QString v = Maximo(tipo + QLatin1String(lado), LarguraColuna(tabela, QStringLiteral("DESCRICAO")));
        // Only the first side's value is recorded, which is the one ValorDoPrograma hands out.
        if (ids.isEmpty()) texto_.insert(tipo, v);
        ids << insere(v);
      }
      return ids;
    };
    const auto retiros = dois(QStringLiteral("RETIRO"), QStringLiteral("BOI_RETIRO"), [&](const QString& v) { return f.retiro(v); });
    const auto pastos = dois(QStringLiteral("PASTO"), QStringLiteral("BOI_PASTO"), [&](const QString& v) { return f.pasto(v); });
    const auto racas = dois(QStringLiteral("RACA"), QStringLiteral("BOI_RACA"), [&](const QString& v) { return f.raca(v); });
    const auto status = dois(QStringLiteral("STATUS"), QStringLiteral("BOI_STATUS"), [&](const QString& v) { return f.status(v); });
    const auto categorias =
        dois(QStringLiteral("CATEGORIA"), QStringLiteral("BOI_CATEGORIA"), [&](const QString& v) { return f.categoria(v, "F"); });
    int n = 0;
    const auto invernadas = dois(QStringLiteral("INVERNADA"), QStringLiteral("BOI_INVERNADA"), [&](const QString& v) {
      // The counter pairs each invernada with the retiro and pasto of the same index: invernada 0
      // goes with retiros[0] and pastos[0].
      const int i = n++;
      return f.invernada(v, retiros[i], pastos[i], QStringLiteral("123456.78"));
    });
    f.era(Maximo(QStringLiteral("ERA"), LarguraColuna(QStringLiteral("BOI_ERA"), QStringLiteral("DESCRICAO"))));
    texto_.insert(QStringLiteral("OBSERVACAO"),
                  Maximo(QStringLiteral("OBS"), LarguraColuna(QStringLiteral("BOI_LANCAMENTO"), QStringLiteral("OBSERVACAO"))));
    texto_.insert(QStringLiteral("USUARIO"), Maximo(QStringLiteral("USU"), LarguraColuna(QStringLiteral("USUARIOS"), QStringLiteral("USUARIO"))));
    texto_.insert(QStringLiteral("PESSOA"), Maximo(QStringLiteral("PES"), LarguraColuna(QStringLiteral("PESSOAS"), QStringLiteral("NOME"))));
    texto_.insert(QStringLiteral("FANTASIA"), Maximo(QStringLiteral("FAZ"), LarguraColuna(QStringLiteral("EMPRESA"), QStringLiteral("FANTASIA"))));
    // User code 1 gets the longest login. Every EMPRESA row gets the longest fantasy name as both
    // its fantasy and its legal name.
    db.execute(QStringLiteral("UPDATE USUARIOS SET USUARIO = :U WHERE CODIGO = 1"), {{"U", texto_["USUARIO"]}});
    db.execute(QStringLiteral("UPDATE EMPRESA SET FANTASIA = :F, RAZAOSOCIAL = :F"), {{"F", texto_["FANTASIA"]}});

    // Head in the first invernada, and a transfer of some to the second, with the longest note.
    const QDate dia(2026, 3, 10);
    // The head enters five days before the transfer day.
    f.lanca(QStringLiteral("IN"), 1234567, invernadas[0], categorias[0], racas[0], status[0], dia.addDays(-5));
    const QString obs = texto_["OBSERVACAO"];
    // The outgoing and incoming movements share the note. Their keys link the transfer row and
    // become VAR_IDORIGEM and VAR_IDDESTINO.
    const int saida = f.lanca(QStringLiteral("TS"), 1234, invernadas[0], categorias[0], racas[0], status[0], dia, obs);
    const int entrada = f.lanca(QStringLiteral("TE"), 1234, invernadas[1], categorias[1], racas[1], status[1], dia, obs);
    db.execute(QStringLiteral("INSERT INTO BOI_TRANSFERENCIAS (DATA, HORA, IDUSUARIO, QUANTIDADE, OBSERVACAO, "
                              "IDBOILANCAMENTO_O, IDBOILANCAMENTO_D) VALUES (:D, CURRENT_TIME, 1, 1234, :OBS, :O, :E)"),
               {{"D", dia}, {"OBS", obs}, {"O", saida}, {"E", entrada}});
    // A cheque with its movement and lines, every text at its longest, for
    // the templates that read them by the cheque's key.
    const QString operacao = Maximo(QStringLiteral("OPE"), LarguraColuna(QStringLiteral("OPERACOES"), QStringLiteral("DESCRICAO")));
    db.execute(QStringLiteral("INSERT INTO OPERACOES (CODIGO, DESCRICAO, ATIVO) VALUES (1, :D, 1)"), {{"D", operacao}});
    // The account code is made at the width of MOVIMENTOGERENCIAL.IDPLANOG, so it fits the column
    // that refers to it.
    db.execute(QStringLiteral("INSERT INTO PLANOCONTAG (CODIGO, DESCRICAO, TIPO, INCIDE) VALUES (:C, :D, 'D', 1)"),
               {{"C", Maximo(QStringLiteral("PLA"), LarguraColuna(QStringLiteral("MOVIMENTOGERENCIAL"), QStringLiteral("IDPLANOG")))},
                {"D", Maximo(QStringLiteral("CON"), LarguraColuna(QStringLiteral("PLANOCONTAG"), QStringLiteral("DESCRICAO")))}});
    const int movimento = db.insertReturning(
        QStringLiteral("INSERT INTO MOVIMENTO (OPERACAO, VALOR) VALUES (1, 1234567.89) RETURNING CODIGO")).toInt();
    // One managerial line is inserted for each PLANOCONTAG row, all with the longest description.
    db.execute(QStringLiteral("INSERT INTO MOVIMENTOGERENCIAL (IDMOVIMENTO, IDPLANOG, DESCRICAO, VALOR) "
                              "SELECT :M, CODIGO, :D, 1234567.89 FROM PLANOCONTAG"),
               {{"M", movimento},
                {"D", Maximo(QStringLiteral("GER"), LarguraColuna(QStringLiteral("MOVIMENTOGERENCIAL"), QStringLiteral("DESCRICAO")))}});
    const int cheque = db.insertReturning(
        QStringLiteral("INSERT INTO CHEQUE (NUMEROCHEQUE, VALOR, IDMOVIMENTO, TIPO) VALUES (1234567, 1234567.89, :M, 'P') "
                       "RETURNING ID"),
        {{"M", movimento}}).toInt();
    db.execute(QStringLiteral("INSERT INTO CHEQUEITENS (IDCHEQUE, CONTA, HISTORICO, DEBITO, CREDITO) "
                              "VALUES (:C, :CONTA, :H, 1234567.89, 0)"),
               {{"C", cheque},
                {"CONTA", Maximo(QStringLiteral("CTA"), LarguraColuna(QStringLiteral("CHEQUEITENS"), QStringLiteral("CONTA")))},
                {"H", Maximo(QStringLiteral("HIS"), LarguraColuna(QStringLiteral("CHEQUEITENS"), QStringLiteral("HISTORICO")))}});
    // A client with every text at its longest, one sale with a product, a
    // service and two bills, one of them paid.
    QStringList colunas, valores;
    Params campos;
    for (const char* c : {"NOME", "APELIDO", "CPFCNPJ", "RGIE", "ENDERECO", "NUMERORUA", "COMPLEMENTO", "BAIRRO", "CEP",
                          "FONE01", "CELULAR", "EMAIL", "CONTATO", "RESTRICAOMOTIVO"}) {
      const QString coluna = QLatin1String(c);
      const int largura = LarguraColuna(QStringLiteral("PESSOAS"), coluna);
      QVERIFY(largura > 0);
      // Each value begins with the column's first three letters.
      QString v = Maximo(coluna.left(3), largura);
      // The document and phones are digits, so they print through their masks.
      if (coluna == QLatin1String("CPFCNPJ")) v = QStringLiteral("11222333000181");
      if (coluna.startsWith(QLatin1String("FONE")) || coluna == QLatin1String("CELULAR")) v = QStringLiteral("67991234567");
      colunas << coluna;
      valores << QLatin1Char(':') + coluna;
      campos.insert(coluna, v);
    }
    // The column names go into the SQL through %1 and %2, and their values are bound as :COLUMN
    // parameters.
    const int idPessoa = db.insertReturning(QStringLiteral("INSERT INTO PESSOAS (%1, CIDADE, CLIENTE, FORNECEDOR, FUNCIONARIO, "
                                                           "DATANASCIMENTO, LIMITECREDITO) VALUES (%2, 5002704, 1, 1, 1, "
                                                           "DATE '1980-12-31', 123456.78) RETURNING CODIGO")
                                                .arg(colunas.join(", "), valores.join(", ")),
                                            campos)
                             .toInt();
    // LIMITE repeats the credit limit under a second name for templates that read it.
    pessoa_ = *db.selectOne(QStringLiteral("SELECT C.*, C.LIMITECREDITO AS LIMITE FROM PESSOAS C WHERE C.CODIGO = :C"), {{"C", idPessoa}});
    const QString vendido = Maximo(QStringLiteral("PRO"), LarguraColuna(QStringLiteral("NF_PRODUTOS"), QStringLiteral("DESCRICAO")));
    const QString servico = Maximo(QStringLiteral("SER"), LarguraColuna(QStringLiteral("NF_SERVICOS"), QStringLiteral("DESCRICAO")));
    db.execute(QStringLiteral("INSERT INTO NF (CODIGO, EMPRESA, TIPO, DOCUMENTO, DATAEMISSAO, IDPESSOAS, VALORTOTAL) "
                              "VALUES (1, 0, 'SP', 123456789, DATE '2026-12-31', :P, 1234567.89)"), {{"P", idPessoa}});
    db.execute(QStringLiteral("INSERT INTO NF_PRODUTOS (CODIGO, IDNF, COD_PRODUTO, DESCRICAO, UNIDADE, QUANTIDADE, VALORUNITARIO, "
                              "VALORTOTAL) VALUES (1, 1, :C, :D, 'UNID', 12345.678, 123456.78, 1234567.89)"),
               {{"C", Maximo(QStringLiteral("COD"), LarguraColuna(QStringLiteral("NF_PRODUTOS"), QStringLiteral("COD_PRODUTO")))},
                {"D", vendido}});
    db.execute(QStringLiteral("INSERT INTO NF_SERVICOS (CODIGO, IDNF, DESCRICAO, QUANTIDADE, VALORUNITARIO, VALORTOTAL) "
                              "VALUES (1, 1, :D, 12345.678, 123456.78, 1234567.89)"), {{"D", servico}});
    // Two bills are inserted: one paid, and one still open with an earlier due date.
    db.execute(QStringLiteral("INSERT INTO DUPLICATAS (CODIGO, IDNF, IDPESSOA, PARCELA, VENCIMENTO, VALOR, DATAPAGAMENTO, VALORPAGO) "
                              "VALUES (1, 1, :P, 12, DATE '2026-12-31', 1234567.89, DATE '2026-12-31', 1234567.89)"), {{"P", idPessoa}});
    db.execute(QStringLiteral("INSERT INTO DUPLICATAS (CODIGO, IDNF, IDPESSOA, PARCELA, VENCIMENTO, VALOR) "
                              "VALUES (2, 1, :P, 13, DATE '2000-01-31', 1234567.89)"), {{"P", idPessoa}});

    // A product of the company with every text at its longest, in stock at two locations.
    QVariantMap produto;
    for (const char* c : {"CODIGOPRODUTO", "CODIGOGERENCIAL", "CODIGOBARRAS", "DESCRICAO", "UNIDADE", "LOCACAO"}) {
      const QString coluna = QString::fromLatin1(c);
      produto.insert(coluna, Maximo(coluna.left(3), LarguraColuna(QStringLiteral("PRODUTOS"), coluna)));
    }
    const int idProduto = db.insertReturning(
        QStringLiteral("INSERT INTO PRODUTOS (CODIGOPRODUTO, CODIGOGERENCIAL, CODIGOBARRAS, DESCRICAO, UNIDADE, LOCACAO, "
                       "PRECO, CUSTOVENDA, CUSTOMEDIO) VALUES (:CODIGOPRODUTO, :CODIGOGERENCIAL, :CODIGOBARRAS, :DESCRICAO, "
                       ":UNIDADE, :LOCACAO, 123456.78, 123456.78, 123456.78) RETURNING CODIGO"),
        produto).toInt();
    // The same product gets stock at locations 0 and 1.
    for (int local : {0, 1})
      db.execute(QStringLiteral("INSERT INTO PRODUTO_ESTOQUE (IDPRODUTO, IDEMPRESA, IDLOCALESTOQUE, ESTOQUE, VENDASDAV) "
                                "VALUES (:P, 0, :L, 1234567.123, 12.5)"),
                 {{"P", idProduto}, {"L", local}});
    // The range from 2000-01-01 to 2100-12-31 covers every dated row above, the 2000-01-31 due
    // date included.
    variaveis_ = {{"IDCHEQUE", cheque}, {"IDPESSOAS", idPessoa}, {"IDEMPRESA", 0}, {"VAR_IDPRODUTO", idProduto}, {"IDFUNCIONARIO", 0},
                  {"VAR_IDORIGEM", saida},         {"VAR_IDDESTINO", entrada},      {"VAR_IDCATEGORIA", categorias[0]},
                  {"VAR_IDRETIRO", retiros[0]},    {"VAR_IDINVERNADA", invernadas[0]}, {"IDRETIRO", retiros[0]},
                  {"VAR_IDRACA", racas[0]},         {"VAR_IDSTATUS", status[0]},       {"VAR_DATAI", QDate(2000, 1, 1)}, {"VAR_DATAF", QDate(2100, 12, 31)}, {"VAR_FILTROS", QStringLiteral("Todos")},
                  {"VAR_TEXTO", QStringLiteral("COMPROVANTE")},
                  // The cash voucher's: the company, the operator at his longest, the largest amount.
                  {"EMPRESA", 0}, {"ID", 0}, {"Usuario", texto_["USUARIO"]}, {"Valor", QStringLiteral("99.999.999.999.999,99")},
                  {"Descricao", QStringLiteral("ABERTURA DE CAIXA Nº2147483647")}, {"Tipo", QStringLiteral("Abertura de Caixa")}};
  }

  void cleanupTestCase() {
    // Clears the PDF path, then releases the database before the connection.
    Relatorio().DefineSaidaPdfTeste(QString());
    db_.reset();
    delete dmConnection;
    dmConnection = nullptr;
  }

  void modelo_data() {
    QTest::addColumn<QString>("nome");
    // One row per .fr3 file. completeBaseName drops only the last suffix: "a.b.fr3" gives "a.b".
    for (const QString& f : QDir(Fonte(QStringLiteral("relatorios"))).entryList({QStringLiteral("*.fr3")}))
      QTest::newRow(qPrintable(f)) << QFileInfo(f).completeBaseName();
  }
  void modelo() {
    QFETCH(QString, nome);
    const QString caminho = pasta_ + QStringLiteral("/relatorios/") + nome + QStringLiteral(".fr3");
    // The installed copy is printed, and its fields are read twice, once for printing and once for
    // everything it reads.
    const rel::Modelo m = rel::CarregaModelo(caminho);
    const QMultiHash<QString, QString> impressos = Campos(m, true);
    const QMultiHash<QString, QString> lidos = Campos(m, false);

    // The template's own queries run on the farm; every other alias it prints
    // is the program's rows, one row at the longest.
    Relatorio().LimpaVarRel();
    for (const auto& [nomeVar, valor] : variaveis_)
      Relatorio().AddVariable(nomeVar, valor.typeId() == QMetaType::QDate ? QStringLiteral("Date") : QStringLiteral("Variant"), valor);
    QList<rel::Conjunto> conjuntos;
    for (const rel::ConsultaModelo& c : m.consultas)
      conjuntos << rel::ConjuntoDeSql(c.alias, c.sql, rel::ParametrosDasVariaveis(c.sql, variaveis_));
    QString aliasPrograma;
    // An alias read by the template but not backed by one of its queries is given program rows. If
    // there are several, only the last one seen is supplied.
    for (const QString& alias : lidos.uniqueKeys())
      if (std::none_of(conjuntos.begin(), conjuntos.end(), [&](const rel::Conjunto& c) { return c.alias.toUpper() == alias; }))
        aliasPrograma = alias;
    QList<Row> linhas;
    if (!aliasPrograma.isEmpty()) {
      auto colunas = QSharedPointer<QHash<QString, int>>::create();
      // The columns and the decimal set are shared by the row. AREA, PESOM and UA are marked
      // decimal.
      auto decimais = QSharedPointer<QSet<QString>>::create(QSet<QString>{"AREA", "PESOM", "UA"});
      QList<QVariant> valores;
      for (const QString& campo : lidos.values(aliasPrograma)) {
        const auto v = ValorDoPrograma(aliasPrograma, campo);
        QVERIFY2(v, qPrintable(QStringLiteral("no test value for %1.%2").arg(aliasPrograma, campo)));
        colunas->insert(campo, int(valores.size()));
        valores << *v;
      }
      // One row, with each field at its longest.
      linhas << Row(colunas, valores, decimais);
      conjuntos << rel::ConjuntoDeLinhas(aliasPrograma, linhas);
    }
    // "frxDBDataset1" is the data set name used when the template reads no program alias.
    Relatorio().frxdsRelatorio.Aponta(aliasPrograma.isEmpty() ? QStringLiteral("frxDBDataset1") : aliasPrograma, linhas);

    const QString pdf = pasta_ + QLatin1Char('/') + nome + QStringLiteral(".pdf");
    Relatorio().DefineSaidaPdfTeste(pdf);
    // Any message the report would show is caught here. If one appears, the test fails with its
    // text.
    MensagensRoteiro msgs;
    dmConnection->prmRelatorio = nome;
    Relatorio().ShowReport();
    QVERIFY2(msgs.exibidas.isEmpty(), qPrintable(msgs.ultimoTexto()));
    // After "-raw" extraction, all whitespace is stripped, so wrapped values still match.
    const QString texto = SemBrancos(TextoPdf(pdf, QStringLiteral("-raw")));
    QVERIFY(!texto.isEmpty());

    int vistos = 0;
    for (const rel::Conjunto& c : conjuntos)
      for (const QString& campo : impressos.values(c.alias.toUpper()))
        for (const Row& l : c.linhas) {
          const QVariant v = l.value(campo);
          // Only text values of at least two characters are checked. Numbers, dates, decimals and
          // one-letter codes such as "F" are skipped.
          if (v.typeId() != QMetaType::QString || l.decimal(campo) || v.toString().size() < 2) continue;
          ++vistos;
          // Documents and phones print in their masks.
          const QString t = v.toString();
          // A value also counts if found in its CPF/CNPJ or phone mask. An empty formatted result
          // is ignored, since an empty string is contained in any text.
          const QString doc = SemBrancos(FormatarCPFCNPJ(t)), fone = SemBrancos(FormataFone(t));
          QVERIFY2(texto.contains(SemBrancos(t)) || (!doc.isEmpty() && texto.contains(doc)) ||
                       (!fone.isEmpty() && texto.contains(fone)),
                   qPrintable(QStringLiteral("%1.%2 not whole in %3.pdf: %4").arg(c.alias, campo, nome, v.toString())));
        }
    // At least one value must have been checked, unless the template prints no field.
    QVERIFY2(vistos > 0 || impressos.isEmpty(), "no text value printed");

    // The template's own words (captions, column headers) are whole too.
    for (const QString& literal : Literais(m))
      QVERIFY2(texto.contains(SemBrancos(literal)), qPrintable(QStringLiteral("caption not whole in %1.pdf: %2").arg(nome, literal)));
  }
};

// Provides main() for this test class, and the .moc include completes the Q_OBJECT class declared
// in this file.
QTEST_MAIN(TstModelosMaximos)
#include "tst_modelosmaximos.moc"
