// The people registry's statements and rules, without a window: every search
// kind and filter against a real database, the order and row limit, the
// order of the checks and what is stored of what was typed.
#include <QtTest>

#include "registries/dados/filhos.h"
#include "registries/dados/pessoas.h"
#include "registries/dados/registroeditor.h"
#include "registries/dados/regraspessoa.h"
#include "testsupport/pessoasteste.h"
#include "testsupport/testdb.h"

namespace {

// Five people who differ in what each search looks at.
struct Gente {
  int joao, agua, zelia, maria, carlos;
};

Gente Povoa(Database& db) {
  PessoasTeste p(db);
  p.cidade(5003702, QStringLiteral("Dourados"), QStringLiteral("MS"));
  p.cidade(5003207, QStringLiteral("CORUMBÁ"), QStringLiteral("MS"));
  db.execute("INSERT INTO CLASSIFICACAO (ID, DESCRICAO) VALUES (7, 'OURO')");
  Gente g;
  g.joao = p.pessoa("JOÃO DA SILVA", {{"APELIDO", "JOÃO"}, {"CPFCNPJ", "52998224725"}, {"RGIE", "123456"}});
  g.maria = p.pessoa("MARIA VENDEDORA", {{"CLIENTE", 0}, {"FUNCIONARIO", 1}, {"VENDEDOR", 1}, {"APELIDO", "MARIAZINHA"}});
  g.agua = p.pessoa("ÁGUA LIMPA LTDA", {{"APELIDO", "AGUA"},
                                        {"CPFCNPJ", "11222333000181"},
                                        {"CLIENTE", 0},
                                        {"FORNECEDOR", 1},
                                        {"CIDADE", 5003702},
                                        {"IDVENDEDOR", g.maria},
                                        {"PESSOAFISICAJURIDICA", "J"}});
  g.zelia = p.pessoa("ZÉLIA MARQUES", {{"ATIVO", 0}});
  g.carlos = p.pessoa("CARLOS D'AVILA TRANSPORTES",
                     {{"TRANSPORTADOR", 1}, {"CLASSIFICACAO", 7}, {"IDVENDEDOR", g.maria}, {"CIDADE", 5003207}});
  return g;
}

// A database that refuses a bonus band below zero, as a site's trigger may.
void RecusaFaixasNegativas(Database& db) {
  db.executeDdl("CREATE EXCEPTION E_FAIXA 'Faixa recusada'");
  db.executeDdl("CREATE TRIGGER PESSOAMETA_RECUSA FOR PESSOAMETA BEFORE INSERT AS BEGIN "
                "IF (NEW.VALORINICIAL < 0) THEN EXCEPTION E_FAIXA; END");
}

QStringList Nomes(const QList<Row>& linhas) {
  QStringList r;
  for (const Row& l : linhas) r << l.str("NOME");
  return r;
}

}  // namespace

class TstPessoas : public QObject {
  Q_OBJECT

 private slots:
  // Each search kind and filter lists exactly the people it should.
  void pesquisa_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("papel");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("ativo");
    QTest::addColumn<bool>("classificacao");
    QTest::addColumn<bool>("vendedor");
    QTest::addColumn<QStringList>("nomes");
    const QStringList ativos{"JOÃO DA SILVA", "MARIA VENDEDORA", "ÁGUA LIMPA LTDA", "CARLOS D'AVILA TRANSPORTES"};
    using T = TipoPesquisaPessoa;
    using P = FiltroPapel;
    const auto linha = [&](const char* nome, T t, P p, const char* texto, QStringList nomes, int ativo = 1,
                           bool classificacao = false, bool vendedor = false) {
      QTest::newRow(nome) << int(t) << int(p) << QString::fromUtf8(texto) << ativo << classificacao << vendedor << nomes;
    };
    linha("everything, empty text", T::Tudo, P::Todos, "", ativos);
    linha("everything: name", T::Tudo, P::Todos, "SILVA", {"JOÃO DA SILVA"});
    linha("everything: nickname", T::Tudo, P::Todos, "MARIAZ", {"MARIA VENDEDORA"});
    linha("everything: document", T::Tudo, P::Todos, "222333", {"ÁGUA LIMPA LTDA"});
    linha("everything: wildcard inside", T::Tudo, P::Todos, "JO%SILVA", {"JOÃO DA SILVA"});
    linha("everything, fifteen characters: codes and documents too", T::Tudo, P::Todos, "CARLOS D'AVILA ", {"CARLOS D'AVILA TRANSPORTES"});
    linha("everything, long text: names only", T::Tudo, P::Todos, "CARLOS D'AVILA TRANS", {"CARLOS D'AVILA TRANSPORTES"});
    linha("name with a quote", T::Nome, P::Todos, "D'AVILA", {"CARLOS D'AVILA TRANSPORTES"});
    linha("name: not the nickname", T::Nome, P::Todos, "MARIAZ", {});
    linha("code", T::Codigo, P::Todos, "1", {"JOÃO DA SILVA"});
    linha("code, not a number", T::Codigo, P::Todos, "%", ativos);
    linha("document typed with punctuation", T::CpfCnpj, P::Todos, "529.982.247-25", {"JOÃO DA SILVA"});
    linha("registration", T::RgIe, P::Todos, "345", {"JOÃO DA SILVA"});
    linha("city in mixed case", T::Cidade, P::Todos, "DOURA", {"ÁGUA LIMPA LTDA"});
    linha("city that no city has", T::Cidade, P::Todos, "XIQUE", {});
    // Names and cities are found whatever their accents and case.
    linha("name typed without its accent", T::Nome, P::Todos, "JOAO", {"JOÃO DA SILVA"});
    linha("everything, lower case without accents", T::Tudo, P::Todos, "agua limpa", {"ÁGUA LIMPA LTDA"});
    linha("typed with another accent", T::Tudo, P::Todos, "JOÂO", {"JOÃO DA SILVA"});
    linha("city typed without its accent", T::Cidade, P::Todos, "CORUMBA", {"CARLOS D'AVILA TRANSPORTES"});
    linha("city in lower case", T::Cidade, P::Todos, "corumbá", {"CARLOS D'AVILA TRANSPORTES"});
    linha("seller without accents", T::Vendedor, P::Todos, "vendedóra", {"ÁGUA LIMPA LTDA", "CARLOS D'AVILA TRANSPORTES"});
    linha("seller's nickname", T::Vendedor, P::Todos, "MARIAZ", {"ÁGUA LIMPA LTDA", "CARLOS D'AVILA TRANSPORTES"});
    linha("seller, empty text: only people with a seller", T::Vendedor, P::Todos, "",
          {"ÁGUA LIMPA LTDA", "CARLOS D'AVILA TRANSPORTES"});
    linha("clients", T::Tudo, P::Clientes, "", {"JOÃO DA SILVA", "CARLOS D'AVILA TRANSPORTES"});
    linha("suppliers", T::Tudo, P::Fornecedores, "", {"ÁGUA LIMPA LTDA"});
    linha("employees", T::Tudo, P::Funcionarios, "", {"MARIA VENDEDORA"});
    linha("carriers", T::Tudo, P::Transportador, "", {"CARLOS D'AVILA TRANSPORTES"});
    linha("sellers", T::Tudo, P::Vendedor, "", {"MARIA VENDEDORA"});
    linha("inactive view", T::Tudo, P::Todos, "", {"ZÉLIA MARQUES"}, 0);
    linha("classification filter", T::Tudo, P::Todos, "", {"CARLOS D'AVILA TRANSPORTES"}, 1, true);
    linha("seller filter", T::Tudo, P::Todos, "", {"ÁGUA LIMPA LTDA", "CARLOS D'AVILA TRANSPORTES"}, 1, false, true);
  }
  void pesquisa() {
    QFETCH(int, tipo);
    QFETCH(int, papel);
    QFETCH(QString, texto);
    QFETCH(int, ativo);
    QFETCH(bool, classificacao);
    QFETCH(bool, vendedor);
    QFETCH(QStringList, nomes);
    TestDb t;
    auto db = t.conecta("a");
    const Gente g = Povoa(*db);
    FiltroPessoas f;
    f.tipo = TipoPesquisaPessoa(tipo);
    f.papel = FiltroPapel(papel);
    f.texto = texto;
    f.ativo = ativo;
    if (classificacao) f.classificacao = 7;
    if (vendedor) f.vendedor = g.maria;
    const ConsultaSql c = MontaPesquisaPessoas(f);
    QVERIFY2(!c.sql.contains(texto) || texto.isEmpty() || texto == "1" || texto == "%", qPrintable(c.sql));
    QCOMPARE(Nomes(db->select(c.sql, c.params)), nomes);
    // As the list runs it, with the cities of the city kind read first.
    const ConsultaSql preparada = MontaPesquisaPessoas(PreparaPesquisaPessoas(*db, f));
    QCOMPARE(Nomes(db->select(preparada.sql, preparada.params)), nomes);
  }

  // The list carries every column of the person and of its city, the city's
  // own under CODIGO_1, CIDADE_1 and CEP_1, for a site's list template.
  void colunasDaLista() {
    TestDb t;
    auto db = t.conecta("a");
    Povoa(*db);
    db->execute("UPDATE PESSOAS SET EMAIL = 'JOAO@EXEMPLO.COM.BR', RESTRICAOMOTIVO = 'PAGA EM DIA' WHERE NOME = :N",
                {{"N", "JOÃO DA SILVA"}});
    FiltroPessoas f;
    f.texto = "SILVA";
    const QList<Row> r = db->select(MontaPesquisaPessoas(f).sql, MontaPesquisaPessoas(f).params);
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0].str("CIDADE_1"), QStringLiteral("CAMPO GRANDE"));
    QCOMPARE(r[0].str("ESTADO"), QStringLiteral("MS"));
    QCOMPARE(r[0].toInt("CODIGO_1"), PessoasTeste::kCampoGrande);
    QCOMPARE(r[0].str("CPFCNPJ"), QStringLiteral("52998224725"));
    QCOMPARE(r[0].str("RGIE"), QStringLiteral("123456"));
    QCOMPARE(r[0].str("EMAIL"), QStringLiteral("JOAO@EXEMPLO.COM.BR"));
    QCOMPARE(r[0].str("RESTRICAOMOTIVO"), QStringLiteral("PAGA EM DIA"));
    for (const ColunaPessoa& c : ColunasListaPessoas()) QVERIFY2(r[0].has(c.campo), qPrintable(c.campo));
    const int colunas = db->scalar("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME IN ('PESSOAS', 'CIDADE')")
                            .toInt();
    QCOMPARE(r[0].colunas().size(), colunas);
  }

  // A row limit takes the first rows of the chosen order; a sort column that
  // is not a column of the list orders by code.
  void ordemELimite_data() {
    QTest::addColumn<QString>("ordem");
    QTest::addColumn<int>("limite");
    QTest::addColumn<QStringList>("nomes");
    QTest::newRow("name, two rows") << "NOME" << 2 << QStringList{"CARLOS D'AVILA TRANSPORTES", "JOÃO DA SILVA"};
    QTest::newRow("code, two rows") << "CODIGO" << 2 << QStringList{"JOÃO DA SILVA", "MARIA VENDEDORA"};
    QTest::newRow("column named in lower case") << "nome" << 1 << QStringList{"CARLOS D'AVILA TRANSPORTES"};
    QTest::newRow("not a column") << "NOME; DELETE FROM PESSOAS" << 1 << QStringList{"JOÃO DA SILVA"};
    QTest::newRow("no limit") << "NOME" << 0
                              << QStringList{"CARLOS D'AVILA TRANSPORTES", "JOÃO DA SILVA", "MARIA VENDEDORA",
                                             "ÁGUA LIMPA LTDA"};
  }
  void ordemELimite() {
    QFETCH(QString, ordem);
    QFETCH(int, limite);
    QFETCH(QStringList, nomes);
    TestDb t;
    auto db = t.conecta("a");
    Povoa(*db);
    FiltroPessoas f;
    f.ordem = ordem;
    f.limite = limite;
    const ConsultaSql c = MontaPesquisaPessoas(f);
    QCOMPARE(Nomes(db->select(c.sql, c.params)), nomes);
    QCOMPARE(PessoasTeste(*db).conta("SELECT COUNT(*) FROM PESSOAS"), 5);
  }

  // The checks in their order: the first refusal wins, notices go on.
  void validacao_data() {
    QTest::addColumn<QString>("muda");  // what differs from a person that passes
    QTest::addColumn<QString>("recusa");
    QTest::addColumn<int>("campo");
    QTest::addColumn<int>("avisos");
    QTest::newRow("passes") << "" << "" << -1 << 0;
    QTest::newRow("registration refused") << "ie" << "Ocorreu o seguinte erro: Inscrição estadual inválida!"
                                          << int(CampoPessoa::Rg) << 0;
    QTest::newRow("foreign without document")
        << "exterior" << "Clientes do exterior devem ter um numero de documento informado no campo RG"
        << int(CampoPessoa::Rg) << 0;
    QTest::newRow("no name, no CEP: name first") << "nome,cep" << "O campo NOME é brigatório!" << int(CampoPessoa::Nome) << 0;
    QTest::newRow("short CEP before the address") << "cep,endereco" << "CEP Inválido!!!" << int(CampoPessoa::Cep) << 0;
    QTest::newRow("final consumer without IBPT: a notice") << "ibpt" << "" << -1 << 1;
    QTest::newRow("wrong CPF") << "cpf" << "CPF inválido!" << int(CampoPessoa::Documento) << 0;
    QTest::newRow("12 digits are a CNPJ") << "doze" << "CNPJ inválido!" << int(CampoPessoa::Documento) << 0;
    QTest::newRow("no CPF: eleven zeros pass") << "zeros" << "" << -1 << 0;
    QTest::newRow("no street") << "endereco,numero" << "O campo ENDEREÇO é brigatório!" << int(CampoPessoa::Endereco) << 0;
    QTest::newRow("no number") << "numero,bairro" << "O campo NUMERO é brigatório!" << int(CampoPessoa::Numero) << 0;
    QTest::newRow("no district") << "bairro,cidade" << "O campo BAIRRO é brigatório!" << int(CampoPessoa::Bairro) << 0;
    QTest::newRow("no city") << "cidade" << "O campo CIDADE é brigatório!" << int(CampoPessoa::Cidade) << 0;
  }
  void validacao() {
    QFETCH(QString, muda);
    QFETCH(QString, recusa);
    QFETCH(int, campo);
    QFETCH(int, avisos);
    TestDb t;
    auto db = t.conecta("a");
    PessoasTeste(*db).cidade(9999999, "BUENOS AIRES", "EX");
    DadosPessoa d{QString::number(PessoasTeste::kCampoGrande), false, "", "JOÃO", "79000000", false, false,
                  "52998224725", "RUA A", "10", "CENTRO"};
    const QStringList m = muda.split(',');
    if (m.contains("ie")) {
      d.contribuinteIcms = true;
      d.rg = "123";
    }
    if (m.contains("exterior")) d.cidade = "9999999";
    if (m.contains("nome")) d.nome.clear();
    if (m.contains("cep")) d.cep = "7900000";
    if (m.contains("ibpt")) d.consumidorFinal = true;
    if (m.contains("cpf")) d.documento = "52998224724";
    if (m.contains("doze")) d.documento = "529982247251";
    if (m.contains("zeros")) d.documento = "00000000000";
    if (m.contains("endereco")) d.endereco.clear();
    if (m.contains("numero")) d.numero.clear();
    if (m.contains("bairro")) d.bairro.clear();
    if (m.contains("cidade")) d.cidade.clear();
    const ValidacaoPessoa v = ValidaPessoa(*db, d);
    QCOMPARE(v.avisos.size(), avisos);
    QCOMPARE(v.recusa.has_value(), !recusa.isEmpty());
    if (!v.recusa) return;
    QCOMPARE(v.recusa->texto, recusa);
    QCOMPARE(int(v.recusa->campo), campo);
  }

  // A valid state registration passes for a contributor; the city gives the state.
  void inscricaoDoEstadoDaCidade() {
    TestDb t;
    auto db = t.conecta("a");
    DadosPessoa d{QString::number(PessoasTeste::kCampoGrande), true, "283456787", "X", "79000000", false, false,
                  "", "RUA", "1", "B"};
    const ValidacaoPessoa v = ValidaPessoa(*db, d);
    QVERIFY(!v.recusa);
    QCOMPARE(v.uf, QStringLiteral("MS"));
    d.rg = "ISENTO";
    QVERIFY(!ValidaPessoa(*db, d).recusa);
  }

  void documentoAoSair_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("fica");
    QTest::addColumn<QString>("erro");
    QTest::newRow("empty becomes eleven zeros") << "" << "00000000000" << "";
    QTest::newRow("valid CPF") << "52998224725" << "52998224725" << "";
    QTest::newRow("wrong CPF") << "52998224724" << "52998224724" << "CPF inválido!";
    QTest::newRow("valid CNPJ") << "11222333000181" << "11222333000181" << "";
    QTest::newRow("13 digits") << "1122233300018" << "1122233300018" << "CNPJ inválido!";
    QTest::newRow("punctuation is not a digit") << "529.982.247-25" << "52998224725" << "";
  }
  void documentoAoSair() {
    QFETCH(QString, digitado);
    QFETCH(QString, fica);
    QFETCH(QString, erro);
    QString d = digitado;
    QCOMPARE(ChecaDocumento(d), erro);
    QCOMPARE(d, fica);
  }

  void rgIeGravado_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("digits of a local document") << "12.345-6" << "MS" << "123456";
    QTest::newRow("exempt kept") << "ISENTO" << "MS" << "ISENTO";
    QTest::newRow("foreign keeps letters, upper case") << "ab-99x" << "EX" << "AB-99X";
    QTest::newRow("foreign cut to 14") << "ABCDEFGHIJKLMNOP" << "EX" << "ABCDEFGHIJKLMN";
    QTest::newRow("zero is nothing") << "0" << "SP" << "";
  }
  void rgIeGravado() {
    QFETCH(QString, digitado);
    QFETCH(QString, uf);
    QFETCH(QString, gravado);
    QCOMPARE(RgIeParaGravar(digitado, uf), gravado);
  }

  void valorBonus_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("valor");
    QTest::newRow("plain") << "150,5" << "150.5000";
    QTest::newRow("thousands as shown") << "1.234,56" << "1234.5600";
    QTest::newRow("not a number") << "abc" << "0.0000";
    QTest::newRow("empty") << "" << "0.0000";
  }
  void valorBonus() {
    QFETCH(QString, texto);
    QFETCH(QString, valor);
    QCOMPARE(ValorBonus(texto).toSql(), valor);
  }

  // Child rows are replaced as a whole; two equal rows are two rows.
  void filhosIguais() {
    TestDb t;
    auto db = t.conecta("a");
    const int id = PessoasTeste(*db).pessoa("COM BONUS");
    const DescricaoFilhos d = FilhosBonus();
    const Row faixa = LinhaFilha(d.colunas, {"100.00", "200.00", "5.00"});
    {
      Transaction tr(*db);
      GravaFilhos(*db, d, id, {}, {faixa, faixa});
      tr.commit();
    }
    QList<Row> lidas = LeFilhos(*db, d, id);
    QCOMPARE(lidas.size(), 2);
    {
      Transaction tr(*db);
      GravaFilhos(*db, d, id, lidas, {lidas[0]});
      tr.commit();
    }
    QCOMPARE(LeFilhos(*db, d, id).size(), 1);
  }

  // Rows another station changed after they were read are not overwritten.
  void filhosMudadosPorOutraEstacao() {
    TestDb t;
    auto db = t.conecta("a");
    const int id = PessoasTeste(*db).pessoa("COM PLANOS");
    const DescricaoFilhos d = FilhosPlanoVenda();
    db->execute("INSERT INTO PESSOAPLANOVENDA (IDPLANO, DESCRICAO, IDPESSOA) VALUES (2, 'A PRAZO', :P)", {{"P", id}});
    const QList<Row> lidas = LeFilhos(*db, d, id);
    t.conecta("b")->execute("INSERT INTO PESSOAPLANOVENDA (IDPLANO, DESCRICAO, IDPESSOA) VALUES (3, 'A VISTA', :P)",
                            {{"P", id}});
    Transaction tr(*db);
    QVERIFY_THROWS_EXCEPTION(RegistroRecusado, GravaFilhos(*db, d, id, lidas, {}));
  }

  // A child row the database refuses takes the person's insert with it.
  void falhaNosFilhosNaoGravaPessoa() {
    TestDb t;
    auto db = t.conecta("a");
    RegistroEditor ed("PESSOAS", "CODIGO", {"NOME", "APELIDO", "ENDERECO"});
    ed.Novo();
    ed.defineValor("NOME", "NAO FICA");
    ed.defineValor("APELIDO", "NAO FICA");
    ed.defineValor("ENDERECO", "RUA");
    const DescricaoFilhos d = FilhosBonus();
    RecusaFaixasNegativas(*db);
    const Row negativa = LinhaFilha(d.colunas, {"-1.00", "1.00", "1.00"});
    QVERIFY_THROWS_EXCEPTION(DbError, ed.Grava(*db, [&](Database& b, const QVariant& k) { GravaFilhos(b, d, k, {}, {negativa}); }));
    QCOMPARE(PessoasTeste(*db).conta("SELECT COUNT(*) FROM PESSOAS"), 0);
    QCOMPARE(PessoasTeste(*db).conta("SELECT COUNT(*) FROM PESSOAMETA"), 0);
  }

  void lookups() {
    TestDb t;
    auto db = t.conecta("a");
    const QList<Row> operacoes = ListaOperacoesPessoa(*db);
    QCOMPARE(operacoes.first().toInt("CODIGO"), 0);
    QCOMPARE(operacoes.first().str("DESCRICAO"), QStringLiteral("NENHUMA"));
    QCOMPARE(NomeCidade(*db, PessoasTeste::kCampoGrande), QStringLiteral("CAMPO GRANDE"));
    QVERIFY(NomeCidade(*db, "x").isEmpty());
    PessoasTeste(*db).pessoa("DOC", {{"CPFCNPJ", "52998224725"}});
    QCOMPARE(DocumentoCadastrado(*db, "52998224725").value_or(QString()), QStringLiteral("52998224725"));
    QVERIFY(!DocumentoCadastrado(*db, "11222333000181"));
    const ConfigPessoas c = LeConfigPessoas(*db, 0);
    QVERIFY(c.colunasVisiveis.contains("CODIGO"));
    QVERIFY(c.colunasVisiveis.contains("NOME"));
    QCOMPARE(LeConfigPessoas(*db, 99).delayBusca, 500);
  }
};

QTEST_GUILESS_MAIN(TstPessoas)
#include "tst_pessoas.moc"
