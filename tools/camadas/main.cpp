// Checks the source tree the way the tests sem_sql_fora_dos_dados,
// camadas_na_ordem and fontes_nas_bibliotecas run it:
//   verificacamadas sql <root> --pastas <folder>... --dados <data path>...
//   verificacamadas includes <root> --camada=<library> <path>... [--camada=...]
//   verificacamadas ciclos <root> --pastas <folder>...
//   verificacamadas fontes <root> --pastas <folder>... --pastas-testes <folder>...
//                          --testes <test>... --biblioteca=<library> <source>... [--biblioteca=...]
// An argument "@<file>" stands for the lines of that file. Prints each rule
// broken and exits 1 when there is one.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "tools/camadas/camadas.h"

namespace {
QStringList Expande(const QStringList& args) {
  QStringList r;
  for (const QString& a : args) {
    if (!a.startsWith(QLatin1Char('@'))) {
      r << a;
      continue;
    }
    QFile f(a.mid(1));
    if (!f.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "não foi possível ler %s\n", qPrintable(a.mid(1)));
      std::exit(2);
    }
    for (const QByteArray& linha : f.readAll().split('\n'))
      if (!linha.trimmed().isEmpty()) r << QString::fromUtf8(linha.trimmed());
  }
  return r;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = Expande(app.arguments().mid(1));
  if (args.size() < 2) {
    std::fprintf(stderr, "uso: verificacamadas sql|includes|ciclos|fontes <raiz> ...\n");
    return 2;
  }
  const QString modo = args.takeFirst(), raiz = args.takeFirst();
  // "--pastas a b", "--dados c d", "--camada=<library> e f": named groups of paths.
  QList<camadas::Camada> grupos;
  for (const QString& a : args) {
    if (a.startsWith(QLatin1String("--")))
      grupos.append({a.section(QLatin1Char('='), -1).remove(QLatin1String("--")), {}});
    else if (!grupos.isEmpty())
      grupos.last().caminhos << a;
  }
  QList<camadas::Violacao> violacoes;
  if (modo == QLatin1String("sql")) {
    QStringList pastas, dados;
    for (const camadas::Camada& g : grupos) (g.nome == QLatin1String("pastas") ? pastas : dados) << g.caminhos;
    violacoes = camadas::SqlForaDosDados(raiz, pastas, dados);
    for (const camadas::Violacao& v : violacoes)
      std::printf("%s:%d: instrução fora da camada de dados: %s\n", qPrintable(v.arquivo), v.linha, qPrintable(v.texto));
  } else if (modo == QLatin1String("fontes")) {
    QStringList pastas, pastasTestes, testes;
    QList<camadas::Camada> bibliotecas;
    for (const camadas::Camada& g : grupos) {
      if (g.nome == QLatin1String("pastas"))
        pastas << g.caminhos;
      else if (g.nome == QLatin1String("pastas-testes"))
        pastasTestes << g.caminhos;
      else if (g.nome == QLatin1String("testes"))
        testes << g.caminhos;
      else
        bibliotecas << g;
    }
    violacoes = camadas::FontesForaDasBibliotecas(raiz, pastas, bibliotecas) +
                camadas::TestesNaoRegistrados(raiz, pastasTestes, testes);
    for (const camadas::Violacao& v : violacoes) std::printf("%s: %s\n", qPrintable(v.arquivo), qPrintable(v.texto));
  } else if (modo == QLatin1String("ciclos")) {
    QStringList pastas;
    for (const camadas::Camada& g : grupos) pastas << g.caminhos;
    violacoes = camadas::PastasEmCiclo(raiz, pastas);
    for (const camadas::Violacao& v : violacoes)
      std::printf("%s:%d: inclusão que volta a uma pasta que a inclui: %s\n", qPrintable(v.arquivo), v.linha,
                  qPrintable(v.texto));
  } else {
    violacoes = camadas::IncludesForaDaOrdem(raiz, grupos);
    for (const camadas::Violacao& v : violacoes)
      std::printf("%s:%d: inclusão fora da ordem das camadas: %s\n", qPrintable(v.arquivo), v.linha, qPrintable(v.texto));
  }
  std::printf("%lld violação(ões)\n", static_cast<long long>(violacoes.size()));
  return violacoes.isEmpty() ? 0 : 1;
}
