#pragma once
// The people and cities the search benchmarks fill a scratch database with.
#include <QStringList>
#include <cstdio>

#include "comum.h"
#include "core/dados/db/database.h"

namespace bench {

inline constexpr int kCidades = 5600;

inline QStringList palavras(const char* texto) { return QString::fromUtf8(texto).split(QLatin1Char('|')); }

// "SÃO JOSÉ DO SUL" -> "São José Do Sul": a quarter of the cities are stored
// so, as some sites loaded them.
inline QString capitaliza(const QString& nome) {
  QStringList l = nome.toLower().split(QLatin1Char(' '));
  for (QString& p : l)
    if (!p.isEmpty()) p[0] = p[0].toUpper();
  return l.join(QLatin1Char(' '));
}

inline void insereCidades(Database& db) {
  const QStringList a = palavras("SÃO|SANTA|NOVA|PORTO|CAMPO|BOM|ALTO|RIO|SERRA|VILA|PEDRA|ÁGUA|MONTE|LAGOA|PALMEIRA|BARRA");
  const QStringList b = palavras(
      "JOSÉ|MARIA|VERDE|ALEGRE|GRANDE|BONITO|AZUL|BRANCA|DO SUL|DO NORTE|FORMOSA|NOVO|DOURADO|REDONDA|FUNDA|LIMPA|"
      "CLARA|ESPERANÇA|FELIZ|SECA");
  const QStringList c = palavras(
      "| DE MINAS| DO OESTE| DA SERRA| DO CAMPO| DAS FLORES| DOS PINHAIS| DO LESTE| PAULISTA| GOIANO| DO ARAGUAIA|"
      " DE GOIÁS| DO PIAUÍ| DO PARÁ| MIRIM| D'OESTE| DO TOCANTINS| DA MATA");
  Transaction t(db);
  int codigo = 0;
  for (const QString& z : c)
    for (const QString& y : b)
      for (const QString& x : a) {
        if (++codigo >= kCidades) break;
        const QString nome = x + QLatin1Char(' ') + y + z;
        db.execute(QStringLiteral("INSERT INTO CIDADE (CODIGO, CIDADE, ESTADO) VALUES (:C, :N, 'MS')"),
                   {{"C", codigo}, {"N", codigo % 4 == 0 ? capitaliza(nome) : nome}});
      }
  db.execute(QStringLiteral("INSERT INTO CIDADE (CODIGO, CIDADE, ESTADO) VALUES (:C, 'XIQUE-XIQUE', 'BA')"),
             {{"C", kCidades}});
  t.commit();
}

// People as the cross product of first names and two surnames, in code
// order: 85% clients, 10% suppliers, 2% employees, 2% switched off.
inline void inserePessoas(Database& db, qint64 total) {
  const QStringList nomes = palavras(
      "JOÃO|MARIA|JOSÉ|ANA|ANTÔNIO|FRANCISCA|CARLOS|ANTÔNIA|PAULO|ADRIANA|PEDRO|JULIANA|LUCAS|MÁRCIA|LUIZ|"
      "FERNANDA|MARCOS|PATRÍCIA|LUÍS|ALINE|GABRIEL|SANDRA|RAFAEL|CAMILA|DANIEL|AMANDA|MARCELO|BRUNA|BRUNO|JÉSSICA|"
      "EDUARDO|LETÍCIA|FELIPE|JÚLIA|RAIMUNDO|LUCIANA|RODRIGO|VANESSA|MANOEL|CONCEIÇÃO");
  const QStringList sobrenomes = palavras(
      "SILVA|SANTOS|OLIVEIRA|SOUZA|RODRIGUES|FERREIRA|ALVES|PEREIRA|LIMA|GOMES|COSTA|RIBEIRO|MARTINS|CARVALHO|"
      "ALMEIDA|LOPES|SOARES|FERNANDES|VIEIRA|BARBOSA|ROCHA|DIAS|NASCIMENTO|ANDRADE|MOREIRA|NUNES|MARQUES|MACHADO|"
      "MENDES|FREITAS|CARDOSO|RAMOS|GONÇALVES|SANTANA|TEIXEIRA|ARAÚJO|PINTO|CORREIA|CAVALCANTI|MONTEIRO|MOURA|"
      "CAMPOS|BORGES|REIS|MEDEIROS|AZEVEDO|FARIAS|PIRES|BATISTA|CUNHA");
  db.executeDdl(QStringLiteral("CREATE TABLE BENCH_NOME (I INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
  db.executeDdl(QStringLiteral("CREATE TABLE BENCH_SOBRENOME (I INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20))"));
  db.executeDdl(QStringLiteral("CREATE TABLE BENCH_LOTE (I INTEGER NOT NULL PRIMARY KEY)"));
  {
    Transaction t(db);
    for (int i = 0; i < nomes.size(); ++i)
      db.execute(QStringLiteral("INSERT INTO BENCH_NOME VALUES (:I, :N)"), {{"I", i}, {"N", nomes[i]}});
    for (int i = 0; i < sobrenomes.size(); ++i)
      db.execute(QStringLiteral("INSERT INTO BENCH_SOBRENOME VALUES (:I, :N)"), {{"I", i}, {"N", sobrenomes[i]}});
    for (int i = 0; i < 1000; ++i) db.execute(QStringLiteral("INSERT INTO BENCH_LOTE VALUES (:I)"), {{"I", i}});
    t.commit();
  }
  const qint64 porLote = qint64(nomes.size()) * sobrenomes.size() * sobrenomes.size();
  for (qint64 feitos = 0; feitos < total; feitos += porLote) {
    Transaction t(db);
    db.execute(QStringLiteral(
                   "INSERT INTO PESSOAS (NOME, APELIDO, CPFCNPJ, RGIE, ENDERECO, CIDADE, FONE01, PESSOAFISICAJURIDICA, "
                   "CLIENTE, FORNECEDOR, FUNCIONARIO, ATIVO, IDVENDEDOR) "
                   "SELECT FIRST %1 N.NOME || ' ' || S1.NOME || ' ' || S2.NOME, N.NOME, "
                   "LPAD(CAST(L.I * 100000 + N.I * 2500 + S1.I * 50 + S2.I AS VARCHAR(11)), 11, '0'), "
                   "CAST(L.I * 100000 + N.I * 2500 + S1.I * 50 + S2.I + 1000000 AS VARCHAR(14)), "
                   "'RUA ' || S1.NOME, MOD(N.I * 131 + S1.I * 71 + S2.I * 17 + L.I, %2) + 1, '6733210000', 'F', "
                   "IIF(MOD(N.I + S1.I * 3 + S2.I * 7, 100) < 85, 1, 0), "
                   "IIF(MOD(N.I * 3 + S1.I + S2.I * 11, 100) < 10, 1, 0), "
                   "IIF(MOD(N.I * 7 + S1.I * 5 + S2.I, 100) < 2, 1, 0), "
                   "IIF(MOD(N.I + S1.I + S2.I * 3, 100) < 2, 0, 1), "
                   "IIF(MOD(S2.I, 10) = 0, MOD(N.I + S1.I, 20) + 1, NULL) "
                   "FROM BENCH_LOTE L CROSS JOIN BENCH_NOME N CROSS JOIN BENCH_SOBRENOME S1 "
                   "CROSS JOIN BENCH_SOBRENOME S2 WHERE L.I = :L")
                   .arg(std::min<qint64>(porLote, total - feitos))
                   .arg(kCidades - 1),
               {{"L", int(feitos / porLote)}});
    t.commit();
    std::fprintf(stderr, "\r%lld people", (long long)std::min(total, feitos + porLote));
  }
  std::fprintf(stderr, "\n");
  // One person whose name nobody else shares, near the end.
  db.execute(QStringLiteral("INSERT INTO PESSOAS (NOME, APELIDO, ENDERECO, CIDADE, CLIENTE, FORNECEDOR) VALUES "
                            "('ZULMIRA QUINTANILHA', 'ZULMIRA', 'RUA A', 1, 1, 1)"));
}


// Points db at a scratch database with the cities and the given number of
// people (and what extra adds after them), with fresh index statistics; a
// file that already holds them is reused.
inline void PreparaBancoPessoas(Database& db, const QString& arquivo, qint64 pessoas, const std::function<void()>& extra) {
  PreparaBanco(
      db, arquivo, QStringLiteral(TRELIX_DB_DIR "/schema.sql"),
      [&] { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOAS")).toLongLong() == pessoas + 1; },
      [&] {
        insereCidades(db);
        inserePessoas(db, pessoas);
        if (extra) extra();
        for (const Row& r : db.select(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) AS N FROM RDB$INDICES")))
          db.executeDdl(QStringLiteral("SET STATISTICS INDEX %1").arg(r.str("N")));
      });
}

}  // namespace bench
