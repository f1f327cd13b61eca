// People list benchmark: fills an embedded company database with people and
// cities and times the people registry's own list statement for each search
// kind, role filter and order, with the empty, a common, a rare text and a
// prefix, each in alternating rounds with a count of PESSOAS, as the median
// ratio to it against the figure's goal. Exits with 1 when one misses it.
//
//   bench_pessoas [people=1000000] [database file]
//
// "page" is the list with a row limit of 50 (PESSOA_QUANTIDADE_PESQUISA),
// "list" the list without a limit, both fetched whole; "count" is
// SELECT COUNT(*) FROM PESSOAS. A database file that already holds the asked
// number of people is reused.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "comum.h"
#include "pessoasbench.h"
#include "registries/dados/pessoas.h"

namespace {

using T = TipoPesquisaPessoa;
using P = FiltroPapel;

// The goals hold the median ratio of the page and of the list to the count:
// a tenth of a count for a page that an index finds, else about twice the
// ratio first measured (1,000,000 people); not to get worse.
struct Caso {
  const char* nome;
  T tipo;
  P papel;
  const char* texto;
  const char* ordem;
  double metaPagina, metaLista;
};

const Caso kCasos[] = {
    {"everything, empty text", T::Tudo, P::Todos, "", "CODIGO", 0.1, 100},
    {"everything, common name", T::Tudo, P::Todos, "SILVA", "CODIGO", 0.1, 15},
    {"everything, rare name", T::Tudo, P::Todos, "QUINTANILHA", "CODIGO", 15, 18},
    {"everything, long name (names only)", T::Tudo, P::Todos, "JOÃO SILVA SANTOS", "CODIGO", 12, 12},
    {"name, prefix of a name", T::Nome, P::Todos, "JOÃO SILVA", "CODIGO", 1.5, 15},
    {"name, common", T::Nome, P::Todos, "SILVA", "CODIGO", 0.1, 20},
    {"name, rare", T::Nome, P::Todos, "QUINTANILHA", "CODIGO", 15, 18},
    {"name, common, ordered by name", T::Nome, P::Todos, "SILVA", "NOME", 0.1, 40},
    {"code", T::Codigo, P::Todos, "123456", "CODIGO", 0.1, 0.1},
    {"CPF/CNPJ, part of a number", T::CpfCnpj, P::Todos, "0001234", "CODIGO", 2, 20},
    {"CPF/CNPJ, none", T::CpfCnpj, P::Todos, "99999999999", "CODIGO", 12, 12},
    {"RG/IE", T::RgIe, P::Todos, "12345", "CODIGO", 3, 12},
    {"city, common", T::Cidade, P::Todos, "SÃO", "CODIGO", 0.1, 30},
    {"city, rare", T::Cidade, P::Todos, "XIQUE", "CODIGO", 12, 12},
    {"seller, empty text", T::Vendedor, P::Todos, "", "CODIGO", 0.1, 40},
    {"seller's name", T::Vendedor, P::Todos, "SILVA", "CODIGO", 0.1, 40},
    {"employees, empty text", T::Tudo, P::Funcionarios, "", "CODIGO", 0.1, 15},
    {"suppliers, common name", T::Tudo, P::Fornecedores, "SILVA", "CODIGO", 0.25, 12},
    {"everything, empty text, ordered by name", T::Tudo, P::Todos, "", "NOME", 0.1, 150},
    {"everything, empty text, ordered by city", T::Tudo, P::Todos, "", "CIDADE_1", 25, 300},
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const qint64 pessoas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
  QTemporaryDir tmp;
  const QString arquivo = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path() + QStringLiteral("/pessoas.fdb");
  Database db(QStringLiteral("bench"));
  try {
    // The first twenty people are the sellers the others point at.
    bench::PreparaBancoPessoas(db, arquivo, pessoas,
                               [&] { db.execute(QStringLiteral("UPDATE PESSOAS SET VENDEDOR = 1 WHERE CODIGO <= 20")); });
    db.abre();
    const std::function<void()> contagem = [&] { db.scalar(QStringLiteral("SELECT COUNT(*) FROM PESSOAS")); };
    std::printf("\n%lld people, %d cities; each figure timed in alternating rounds with SELECT COUNT(*) FROM PESSOAS\n"
                "(median ms, median ratio to the count, the goal of that ratio)\n\n",
                (long long)pessoas, bench::kCidades);
    std::printf("%-42s %-18s %8s %9s %7s %6s %9s %7s %6s\n", "search", "text", "rows", "page ms", "/count", "goal",
                "list ms", "/count", "goal");
    int falhas = 0;
    for (const Caso& c : kCasos) {
      FiltroPessoas f;
      f.tipo = c.tipo;
      f.papel = c.papel;
      f.texto = QString::fromUtf8(c.texto);
      f.ordem = QLatin1String(c.ordem);
      f.limite = 50;
      const ConsultaSql pagina = MontaPesquisaPessoas(PreparaPesquisaPessoas(db, f));
      f.limite = 0;
      const ConsultaSql lista = MontaPesquisaPessoas(PreparaPesquisaPessoas(db, f));
      int linhas = 0;
      // The cities read first are part of the search's time.
      const Razao p = Alternadas(contagem, [&] { db.select(pagina.sql, pagina.params); PreparaPesquisaPessoas(db, f); }, 5);
      const Razao l = Alternadas(contagem, [&] { linhas = int(db.select(lista.sql, lista.params).size()); }, 3);
      const bool cumpre = p.mediana <= c.metaPagina && l.mediana <= c.metaLista;
      falhas += cumpre ? 0 : 1;
      std::printf("%-42s %-18s %8d %9.2f %7.3f %6.2f %9.2f %7.3f %6.2f %s\n", c.nome, c.texto, linhas, p.figuraMs,
                  p.mediana, c.metaPagina, l.figuraMs, l.mediana, c.metaLista, cumpre ? "met" : "MISSED");
    }
    if (falhas > 0) {
      std::printf("%d searches missed a goal\n", falhas);
      return 1;
    }
  } catch (const DbError& e) {
    std::fprintf(stderr, "%s\n%s\n%s\n", e.what(), qPrintable(e.textoDriver()), qPrintable(e.sql()));
    return 1;
  }
  return 0;
}
