// People list benchmark: fills an embedded company database with people and
// cities and times the people registry's own list statement for each search
// kind, role filter and order, with the empty, a common, a rare text and a
// prefix, as ratios to a full scan of PESSOAS.
//
//   bench_pessoas [people=1000000] [database file]
//
// "page" is the list with a row limit of 50 (PESSOA_QUANTIDADE_PESQUISA),
// "list" the list without a limit, both fetched whole; "scan" reads the
// NOME of every row of PESSOAS. A database file that already holds the asked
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

struct Caso {
  const char* nome;
  T tipo;
  P papel;
  const char* texto;
  const char* ordem;
};

const Caso kCasos[] = {
    {"everything, empty text", T::Tudo, P::Todos, "", "CODIGO"},
    {"everything, common name", T::Tudo, P::Todos, "SILVA", "CODIGO"},
    {"everything, rare name", T::Tudo, P::Todos, "QUINTANILHA", "CODIGO"},
    {"everything, long name (names only)", T::Tudo, P::Todos, "JOÃO SILVA SANTOS", "CODIGO"},
    {"name, prefix of a name", T::Nome, P::Todos, "JOÃO SILVA", "CODIGO"},
    {"name, common", T::Nome, P::Todos, "SILVA", "CODIGO"},
    {"name, rare", T::Nome, P::Todos, "QUINTANILHA", "CODIGO"},
    {"name, common, ordered by name", T::Nome, P::Todos, "SILVA", "NOME"},
    {"code", T::Codigo, P::Todos, "123456", "CODIGO"},
    {"CPF/CNPJ, part of a number", T::CpfCnpj, P::Todos, "0001234", "CODIGO"},
    {"CPF/CNPJ, none", T::CpfCnpj, P::Todos, "99999999999", "CODIGO"},
    {"RG/IE", T::RgIe, P::Todos, "12345", "CODIGO"},
    {"city, common", T::Cidade, P::Todos, "SÃO", "CODIGO"},
    {"city, rare", T::Cidade, P::Todos, "XIQUE", "CODIGO"},
    {"seller, empty text", T::Vendedor, P::Todos, "", "CODIGO"},
    {"seller's name", T::Vendedor, P::Todos, "SILVA", "CODIGO"},
    {"employees, empty text", T::Tudo, P::Funcionarios, "", "CODIGO"},
    {"suppliers, common name", T::Tudo, P::Fornecedores, "SILVA", "CODIGO"},
    {"everything, empty text, ordered by name", T::Tudo, P::Todos, "", "NOME"},
    {"everything, empty text, ordered by city", T::Tudo, P::Todos, "", "CIDADE_1"},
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
    const double scan = mede([&] { db.scalar(QStringLiteral("SELECT COUNT(NOME) FROM PESSOAS")); });
    std::printf("\n%lld people, %d cities; a full scan of PESSOAS takes %.2f ms\n\n", (long long)pessoas,
                bench::kCidades, scan);
    std::printf("%-42s %-18s %8s %9s %7s %9s %7s\n", "search", "text", "rows", "page ms", "/scan", "list ms", "/scan");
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
      const double tPagina = mede([&] { db.select(pagina.sql, pagina.params); PreparaPesquisaPessoas(db, f); });
      const double tLista = mede([&] { linhas = int(db.select(lista.sql, lista.params).size()); }, 3);
      std::printf("%-42s %-18s %8d %9.2f %7.3f %9.2f %7.3f\n", c.nome, c.texto, linhas, tPagina, tPagina / scan, tLista,
                  tLista / scan);
    }
  } catch (const DbError& e) {
    std::fprintf(stderr, "%s\n%s\n%s\n", e.what(), qPrintable(e.textoDriver()), qPrintable(e.sql()));
    return 1;
  }
  return 0;
}
