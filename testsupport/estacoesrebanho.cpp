#include "testsupport/estacoesrebanho.h"

#include <QElapsedTimer>
#include <atomic>
#include <optional>
#include <random>
#include <thread>

#include "cattle/dados/lotelancamento.h"
#include "cattle/dados/movimento.h"
#include "cattle/dados/pesquisaboi.h"
#include "cattle/dados/transferencia.h"
#include "testsupport/fazenda.h"

FazendaEstacoes FazendaEstacoes::Cria(Database& db, int invernadas, int cabecas) {
  FazendaTeste f(db);
  FazendaEstacoes e;
  e.retiro[0] = f.retiro(QStringLiteral("SEDE"));
  e.retiro[1] = f.retiro(QStringLiteral("FUNDOS"));
  e.pasto = f.pasto(QStringLiteral("BRAQUIARIA"));
  e.categoria[0] = f.categoria(QStringLiteral("BOI MAGRO"));
  e.categoria[1] = f.categoria(QStringLiteral("GARROTE"));
  e.raca = f.raca(QStringLiteral("NELORE"));
  e.status = f.status(QStringLiteral("ENGORDA"));
  for (int i = 0; i < invernadas; ++i)
    e.invernadas << f.invernada(QStringLiteral("INVERNADA %1").arg(i + 1), e.retiro[i % 2], e.pasto);
  for (const int inv : e.invernadas)
    for (const int cat : e.categoria) f.lanca(QStringLiteral("IN"), cabecas, inv, cat, e.raca, e.status);
  return e;
}

namespace {

class Estacao {
 public:
  Estacao(Database& db, const FazendaEstacoes& f, unsigned semente, ModoTransferencia modo)
      : db_(db), f_(f), sorte_(semente), modo_(modo) {}

  // One operation; true when it wrote something.
  bool faz(Operacao op) {
    switch (op) {
      case Operacao::Lote: return lote();
      case Operacao::TransfereInvernada: return transfere(TipoTransferencia::Invernada);
      case Operacao::TransfereCategoria: return transfere(TipoTransferencia::Categoria);
      case Operacao::Exclusao: return exclui();
    }
    return false;
  }

 private:
  int entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(sorte_); }
  int invernada() { return f_.invernadas[entre(0, int(f_.invernadas.size()) - 1)]; }

  LinhaLancamento linha(const char* tipo, const GrupoBoi& g, int quantidade) const {
    LinhaLancamento l;
    l.TIPO = QString::fromLatin1(tipo);
    l.QUANTIDADE = quantidade;
    l.IDINVERNADA = g.IDInvernada;
    l.INVERNADA = QStringLiteral("INVERNADA");
    l.IDRETIRO = g.IDRetiro;
    l.IDCATEGORIA = g.IDCategoria;
    l.CATEGORIA = QStringLiteral("CATEGORIA");
    l.IDRACA = g.IDRaca;
    l.IDSTATUS = g.IDStatus;
    l.IDUSUARIO = 1;
    l.DATA = QDate(2026, 4, 1);
    return l;
  }

  // One or two invernadas, up to four lines; exits more often than entries.
  bool lote() {
    static const char* const tipos[] = {"CO", "NA", "VE", "VE", "MO", "MA"};
    QList<LinhaLancamento> linhas;
    const int a = invernada(), b = invernada();
    for (int i = entre(1, 4); i > 0; --i) {
      const char* tipo = tipos[entre(0, 5)];
      const int quantidade = entre(1, 12);
      const int inv = entre(0, 1) ? a : b;
      linhas << linha(tipo, {f_.retiroDe(inv), inv, f_.categoria[entre(0, 1)], f_.raca, f_.status}, quantidade);
    }
    candidatas_ << GravaLote(db_, linhas);
    return true;
  }

  // Up to twelve head of one group of an invernada, to another invernada or
  // to the other category. Everything is drawn before anything is read, so
  // both modes draw alike.
  bool transfere(TipoTransferencia tipo) {
    const int origem = invernada();
    const int categoria = f_.categoria[entre(0, 1)];
    const int quantidade = entre(1, 12);
    int destino = invernada();
    while (destino == origem && f_.invernadas.size() > 1) destino = invernada();
    const bool guardaSaida = entre(0, 1);  // which line a later deletion may take
    const int outraCategoria = categoria == f_.categoria[0] ? f_.categoria[1] : f_.categoria[0];

    if (modo_ == ModoTransferencia::LoteDasLinhas) {
      const GrupoBoi de{f_.retiroDe(origem), origem, categoria, f_.raca, f_.status};
      GrupoBoi para = de;
      if (tipo == TipoTransferencia::Invernada) {
        para.IDRetiro = f_.retiroDe(destino);
        para.IDInvernada = destino;
      } else {
        para.IDCategoria = outraCategoria;
      }
      const QList<int> chaves = GravaLote(db_, {linha("TS", de, quantidade), linha("TE", para, quantidade)});
      candidatas_ << chaves[guardaSaida ? 0 : 1];
      return true;
    }
    // The group as the picker lists it; a group it does not list has nothing to move.
    std::optional<Transferencia::TValoresBoi> grupo;
    for (const auto& g : GruposInvernada(db_, origem))
      if (g.IDCategoria == categoria && g.IDRaca == f_.raca && g.IDStatus == f_.status) grupo = g;
    if (!grupo) return false;
    DadosTransferencia d;
    d.tipo = tipo;
    d.IDInvernada = destino;
    d.IDRetiro = f_.retiroDe(destino);
    d.IDCategoria = outraCategoria;
    d.quantidade = QString::number(quantidade);
    d.data = QDate(2026, 4, 1);
    d.usuario = 1;
    const TransferenciaGravada t = GravaTransferencia(db_, *grupo, d);
    candidatas_ << (guardaSaida ? t.origem.ID : t.destino.ID);
    return true;
  }

  bool exclui() {
    if (candidatas_.isEmpty()) return false;
    const int id = candidatas_.takeAt(entre(0, int(candidatas_.size()) - 1));
    return ExcluiLancamento(db_, id).linhas > 0;
  }

  Database& db_;
  const FazendaEstacoes& f_;
  std::mt19937 sorte_;
  ModoTransferencia modo_;
  QList<int> candidatas_;
};

Operacao sorteia(std::mt19937& sorte, const MisturaOperacoes& mistura) {
  std::discrete_distribution<int> d(mistura.begin(), mistura.end());
  return Operacao(d(sorte));
}

}  // namespace

ResultadoEstacao TrabalhaEstacao(const QString& banco, const QString& usuario, const QString& senha,
                                 const FazendaEstacoes& fazenda, const MisturaOperacoes& mistura, int operacoes,
                                 unsigned semente, ModoTransferencia modo) {
  ResultadoEstacao r;
  Database db(QStringLiteral("estacao%1").arg(semente));
  db.configura(banco, usuario, senha);
  Estacao e(db, fazenda, semente, modo);
  std::mt19937 sorte(semente * 7919u);
  for (int i = 0; i < operacoes; ++i) {
    const Operacao op = sorteia(sorte, mistura);
    const int k = int(op);
    QElapsedTimer relogio;
    relogio.start();
    OperacaoFeita feita;
    feita.op = op;
    try {
      feita.gravou = e.faz(op);
      if (feita.gravou) ++r.feitas[k];
    } catch (const RecusaLote&) {
      ++r.recusadas[k];
    } catch (const TransferenciaRecusada&) {
      ++r.recusadas[k];
    } catch (const ExclusaoRecusada&) {
      ++r.recusadas[k];
    } catch (const DbError& ex) {
      if (ex.conflito())
        ++r.conflitos;
      else
        r.erros << ex.mensagem() + QStringLiteral(": ") + ex.textoDriver();
    } catch (const std::exception& ex) {
      r.erros << QString::fromUtf8(ex.what());
    }
    feita.ms = relogio.nsecsElapsed() / 1e6;
    r.operacoes << feita;
  }
  return r;
}

QList<ResultadoEstacao> TrabalhamJuntas(int estacoes, const QString& banco, const QString& usuario,
                                        const QString& senha, const FazendaEstacoes& fazenda,
                                        const MisturaOperacoes& mistura, int operacoes, ModoTransferencia modo) {
  QList<ResultadoEstacao> resultados(estacoes);
  std::atomic<int> prontas{0};
  std::vector<std::thread> fios;
  for (int n = 0; n < estacoes; ++n)
    fios.emplace_back([&, n] {
      ++prontas;
      while (prontas < estacoes) std::this_thread::yield();
      resultados[n] = TrabalhaEstacao(banco, usuario, senha, fazenda, mistura, operacoes, unsigned(n + 1), modo);
    });
  for (auto& f : fios) f.join();
  return resultados;
}
