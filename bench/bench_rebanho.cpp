// Herd benchmark: fills an embedded company database with a farm of ten
// years of movement lines and times the herd's statements through the
// program's own code. Each figure is timed in alternating rounds with its
// reference (a full scan of the movement table, or 100 bare inserts in one
// transaction), so that both see the same machine; it prints the median
// ratio, its spread over the rounds and the goal the figure is held to.
//
//   bench_rebanho [lines=1000000] [template file] [page buffers]
//
// The farm is filled once into the template file (kept between runs; by
// default in the temporary folder) and never written again. Each run measures
// a fresh copy of it in a new process, so every run starts from the same
// database and a cold process. Page buffers, when given, are written into the
// copy's header (gfix) before the timings; otherwise the copy keeps the page
// cache that criabanco wrote when the template was made.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QFile>
#include <cstdio>
#include <functional>

#include "cattle/dados/listasaldo.h"
#include "cattle/dados/lotelancamento.h"
#include "cattle/dados/mapasaldo.h"
#include "cattle/dados/movimento.h"
#include "cattle/dados/pesquisaboi.h"
#include "comum.h"

namespace {

const int kRetiros = 20, kInvernadas = 400, kPastos = 15, kCategorias = 30, kRacas = 10, kStatus = 8;
const QDate kInicio(2016, 1, 1);
const int kDias = 3652;

void insereReferencias(Database& db) {
  Transaction t(db);
  auto insere = [&](const char* tabela, const QString& nome) {
    db.execute(QStringLiteral("INSERT INTO %1 (DESCRICAO) VALUES (:D)").arg(QLatin1String(tabela)), {{"D", nome}});
  };
  for (int i = 1; i <= kRetiros; ++i) insere("BOI_RETIRO", QStringLiteral("RETIRO %1").arg(i, 2, 10, QLatin1Char('0')));
  for (int i = 1; i <= kPastos; ++i) insere("BOI_PASTO", QStringLiteral("PASTO %1").arg(i));
  for (int i = 1; i <= kRacas; ++i) insere("BOI_RACA", QStringLiteral("RACA %1").arg(i));
  for (int i = 1; i <= kStatus; ++i) insere("BOI_STATUS", QStringLiteral("STATUS %1").arg(i));
  for (int i = 1; i <= kCategorias; ++i)
    db.execute(QStringLiteral("INSERT INTO BOI_CATEGORIA (DESCRICAO, PESOM, UA, SEXO) VALUES (:D, 300, 0.75, :S)"),
               {{"D", QStringLiteral("CATEGORIA %1").arg(i)}, {"S", i % 2 ? "M" : "F"}});
  for (int i = 1; i <= kInvernadas; ++i)
    db.execute(QStringLiteral("INSERT INTO BOI_INVERNADA (DESCRICAO, AREA, IDPASTO, IDRETIRO) VALUES (:D, 120.5, :P, :R)"),
               {{"D", QStringLiteral("INVERNADA %1").arg(i, 3, 10, QLatin1Char('0'))},
                {"P", (i - 1) % kPastos + 1},
                {"R", (i - 1) / (kInvernadas / kRetiros) + 1}});
  t.commit();
}

// Lines in date order, as a farm writes them, drawn with a fixed generator:
// each invernada holds up to four categories, two breeds and two statuses;
// 55% of the lines are entries and 45% exits.
void insereLinhas(Database& db, qint64 total) {
  const qint64 bloco = 50000;
  for (qint64 inicio = 0; inicio < total; inicio += bloco) {
    const qint64 fim = std::min(total, inicio + bloco);
    // X: a linear congruential generator; its high bits choose each attribute.
    QString bloco_sql = QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "DECLARE I BIGINT = @INICIO; DECLARE X BIGINT = @SEMENTE; DECLARE INV INTEGER; DECLARE C INTEGER;\n"
        "DECLARE T VARCHAR(2);\n"
        "BEGIN\n"
        "  WHILE (I < @FIM) DO BEGIN\n"
        "    X = MOD(X * 1103515245 + 12345, 2147483648); INV = MOD(X / 65536, @INVERNADAS) + 1;\n"
        "    X = MOD(X * 1103515245 + 12345, 2147483648); C = MOD(X / 65536, 100);\n"
        "    T = CASE WHEN C < 5 THEN 'IN' WHEN C < 20 THEN 'NA' WHEN C < 45 THEN 'CO' WHEN C < 53 THEN 'TE'\n"
        "             WHEN C < 55 THEN 'DE' WHEN C < 58 THEN 'MO' WHEN C < 83 THEN 'VE' WHEN C < 91 THEN 'TS'\n"
        "             WHEN C < 93 THEN 'MA' WHEN C < 95 THEN 'AJ' ELSE 'NM' END;\n"
        "    X = MOD(X * 1103515245 + 12345, 2147483648);\n"
        "    INSERT INTO BOI_LANCAMENTO (DATA, HORA, IDRETIRO, IDINVERNADA, IDBASTO, IDCATEGORIA, IDRACA,\n"
        "      IDSTATUS, QUANTIDADE, TIPOMOVIMENTO, IDUSUARIO, OBSERVACAO)\n"
        "    VALUES (DATEADD(CAST(:I * @DIAS / @TOTAL AS INTEGER) DAY TO DATE '2016-01-01'), CURRENT_TIME,\n"
        "      (:INV - 1) / @POR_RETIRO + 1, :INV, MOD(:INV - 1, @PASTOS) + 1,\n"
        "      MOD(:INV * 7 + MOD(:X / 65536, 4), @CATEGORIAS) + 1,\n"
        "      MOD(:INV * 3 + MOD(:X / 262144, 2), @RACAS) + 1,\n"
        "      MOD(:INV + MOD(:X / 524288, 2), @STATUS) + 1,\n"
        "      MOD(:X / 1048576, 40) + 1, :T, 1, IIF(:C = 94, 'AJUSTE DE CONTAGEM', NULL));\n"
        "    I = I + 1;\n"
        "  END\n"
        "END");
    const std::pair<const char*, qint64> valores[] = {
        {"@INICIO", inicio},       {"@FIM", fim},           {"@SEMENTE", 7919 + inicio},
        {"@INVERNADAS", kInvernadas}, {"@DIAS", kDias},      {"@TOTAL", total},
        {"@POR_RETIRO", kInvernadas / kRetiros}, {"@PASTOS", kPastos}, {"@CATEGORIAS", kCategorias},
        {"@RACAS", kRacas},       {"@STATUS", kStatus}};
    for (const auto& [nome, valor] : valores) bloco_sql.replace(QLatin1String(nome), QString::number(valor));
    db.executeDdl(bloco_sql);
    std::fprintf(stderr, "\r%lld lines", (long long)fim);
  }
  std::fprintf(stderr, "\n");
  // Index statistics as a site gets them after loading.
  for (const Row& r : db.select(QStringLiteral(
           "SELECT TRIM(RDB$INDEX_NAME) AS N FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'BOI_LANCAMENTO'")))
    db.executeDdl(QStringLiteral("SET STATISTICS INDEX %1").arg(r.str("N")));
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in MiB.
double memoria(const char* chave) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& linha : f.readAll().split('\n'))
    if (linha.startsWith(chave)) return linha.mid(int(qstrlen(chave)) + 1).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

const QString kUsuario = QStringLiteral("SYSDBA"), kSenha = QStringLiteral("masterkey");

// Makes the template when it is missing or holds another farm. The template
// is never written afterwards: it holds exactly the lines it was filled with.
void preparaModelo(const QString& arquivo, qint64 linhas) {
  Database db(QStringLiteral("modelo"));
  PreparaBanco(
      db, arquivo, QStringLiteral(TRELIX_DB_DIR "/schema.sql"),
      [&] { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_LANCAMENTO")).toLongLong() == linhas; },
      [&] {
        insereReferencias(db);
        insereLinhas(db, linhas);
      });
}

// What a figure is timed against.
enum class Base { Varredura, Insercoes };

const char* nomeBase(Base b) { return b == Base::Varredura ? "scans" : "inserts"; }

// One figure: what it times, its reference, and its goal, the ratio to the
// reference it is held to (the README's benchmark section states the same).
struct Figura {
  const char* nome;
  Base base;
  double meta;
  std::function<void()> f;
  int rodadas = 5;
};

// The timings, on a copy that this process alone uses.
int medeCopia(const QString& arquivo, qint64 linhas) {
  Database db(QStringLiteral("bench"));
  db.configura(arquivo, kUsuario, kSenha);
  db.abre();
  std::printf("page buffers: %s\n",
              qPrintable(db.scalar(QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE")).toString()));
  const double rssInicio = memoria("VmRSS:");

  // inv is measured; every write of the benchmark goes to invEscrita.
  const int inv = kInvernadas / 2, invEscrita = inv + 1, ret = 7, cat = 12, raca = 3, pasto = 5, status = 4;
  const int retEscrita = (invEscrita - 1) / (kInvernadas / kRetiros) + 1;
  const QDate ultimo = db.scalar(QStringLiteral("SELECT MAX(DATA) FROM BOI_LANCAMENTO")).toDate();
  // Head enough in the written invernada for every exit of the batches.
  db.execute(QStringLiteral("INSERT INTO BOI_LANCAMENTO (DATA, IDRETIRO, IDINVERNADA, IDBASTO, IDCATEGORIA, IDRACA, "
                            "IDSTATUS, QUANTIDADE, TIPOMOVIMENTO) VALUES (:D, :R, :I, :P, :C, :RA, :S, 1000000, 'IN')"),
             {{"D", ultimo}, {"R", retEscrita}, {"I", invEscrita}, {"P", (invEscrita - 1) % kPastos + 1},
              {"C", cat}, {"RA", raca}, {"S", status}});

  const std::function<void()> varredura = [&] { db.scalar(QStringLiteral("SELECT SUM(QUANTIDADE) FROM BOI_LANCAMENTO")); };
  const std::function<void()> insercoes = [&] {
    Transaction t(db);
    for (int i = 0; i < 100; ++i)
      db.execute(QStringLiteral(
                     "INSERT INTO BOI_LANCAMENTO (DATA, HORA, IDRETIRO, IDINVERNADA, IDBASTO, IDCATEGORIA, IDRACA, "
                     "IDSTATUS, QUANTIDADE, TIPOMOVIMENTO, IDUSUARIO, OBSERVACAO) VALUES (:DATA, CURRENT_TIME, :R, :I, "
                     ":P, :C, :RA, :S, :Q, 'CO', 1, :O)"),
                 {{"DATA", ultimo}, {"R", retEscrita}, {"I", invEscrita}, {"P", pasto}, {"C", cat}, {"RA", raca},
                  {"S", status}, {"Q", 1 + i % 5}, {"O", QString()}});
    t.commit();
  };
  // The registries' own list statements (one grouped pass over the lines).
  auto lista = [&db](const char* tabela, const char* coluna) {
    return [&db, tabela, coluna] {
      db.select(SqlListaComSaldo(QStringLiteral("S.ID, S.DESCRICAO"), QStringLiteral("ID, DESCRICAO"),
                                 QLatin1String(tabela) + QStringLiteral(" S"), QLatin1String(coluna)),
                {{QStringLiteral("PARAM"), QStringLiteral("%")}});
    };
  };
  auto mapa = [&db, ultimo](int retiro) {
    return [&db, ultimo, retiro] {
      FiltroMapaSaldo f;
      f.dataF = ultimo;
      f.retiro = retiro;
      const ComandoSql c = SqlMapaSaldo(f);
      db.select(c.sql, c.params);
    };
  };
  // A batch of 100 lines on the written invernada: 60 entries and 40 exits.
  QList<LinhaLancamento> lote;
  for (int i = 0; i < 100; ++i) {
    LinhaLancamento l;
    l.TIPO = i % 5 < 3 ? QStringLiteral("CO") : QStringLiteral("VE");
    l.QUANTIDADE = 1 + i % 5;
    l.IDRETIRO = retEscrita;
    l.IDINVERNADA = invEscrita;
    l.INVERNADA = QStringLiteral("INVERNADA");
    l.IDCATEGORIA = cat, l.IDRACA = raca, l.IDSTATUS = status, l.IDUSUARIO = 1;
    l.DATA = ultimo;
    lote << l;
  }
  qint64 lidas = 0;

  const QList<Figura> figuras = {
      {"CalculaSaldo, no filter (query totals)", Base::Varredura, 2.5, [&] { CalculaSaldo(0, 0, 0, 0, 0, 0, db); }},
      {"CalculaSaldo, retiro", Base::Varredura, 1.0, [&] { CalculaSaldo(ret, 0, 0, 0, 0, 0, db); }},
      {"CalculaSaldo, invernada", Base::Varredura, 0.1, [&] { CalculaSaldo(0, inv, 0, 0, 0, 0, db); }},
      {"CalculaSaldo, category", Base::Varredura, 0.1, [&] { CalculaSaldo(0, 0, cat, 0, 0, 0, db); }},
      {"CalculaSaldo, breed", Base::Varredura, 1.0, [&] { CalculaSaldo(0, 0, 0, raca, 0, 0, db); }},
      {"CalculaSaldo, pasture", Base::Varredura, 1.0, [&] { CalculaSaldo(0, 0, 0, 0, pasto, 0, db); }},
      {"CalculaSaldo, status", Base::Varredura, 1.0, [&] { CalculaSaldo(0, 0, 0, 0, 0, status, db); }},
      {"CalculaSaldo, invernada+category+breed+status", Base::Varredura, 0.1,
       [&] { CalculaSaldo(0, inv, cat, raca, 0, status, db); }},
      {"exit check of one invernada (SaldoInvernada)", Base::Varredura, 0.1, [&] { SaldoInvernada(db, inv); }},
      {"balance of one group (SaldoGrupo)", Base::Varredura, 0.1,
       [&] { SaldoGrupo(db, {(inv - 1) / (kInvernadas / kRetiros) + 1, inv, cat, raca, status}); }},
      {"list with balances, per invernada (400)", Base::Varredura, 3.0, lista("BOI_INVERNADA", "IDINVERNADA")},
      {"list with balances, per category (30)", Base::Varredura, 3.0, lista("BOI_CATEGORIA", "IDCATEGORIA")},
      {"list with balances, per retiro (20)", Base::Varredura, 3.0, lista("BOI_RETIRO", "IDRETIRO")},
      {"movement query, last 30 days", Base::Varredura, 0.5,
       [&] {
         FiltroConsultaBoi f;
         f.dataI = ultimo.addDays(-30);
         f.dataF = ultimo;
         PesquisaBoi(db, f);
       }},
      {"BUSCA_MAPABOVRA, whole herd", Base::Varredura, 1.5, mapa(0)},
      {"BUSCA_MAPABOVRA, one retiro", Base::Varredura, 1.5, mapa(ret)},
      {"GravaLote, 100 lines", Base::Insercoes, 2.0, [&] { GravaLote(db, lote); }, 9},
      // Every line through Database: six integer columns into rows.
      {"fetch every line, six integer columns", Base::Varredura, 5.2,
       [&] {
         lidas = db.select(QStringLiteral("SELECT ID, IDRETIRO, IDINVERNADA, IDCATEGORIA, IDRACA, QUANTIDADE "
                                          "FROM BOI_LANCAMENTO"))
                     .size();
       },
       5},
  };

  const qint64 saldoAntes = SaldoInvernada(db, inv);
  QList<Razao> razoes;
  for (const Figura& f : figuras) {
    razoes << Alternadas(f.base == Base::Varredura ? varredura : insercoes, f.f, f.rodadas);
    std::fprintf(stderr, "%-48s %10.2f ms %8.3f\n", f.nome, razoes.last().figuraMs, razoes.last().mediana);
  }
  const qint64 saldoDepois = SaldoInvernada(db, inv);
  const double rssSaldos = memoria("VmRSS:");

  std::printf("\n%lld movement lines (%lld fetched)\n", (long long)linhas, (long long)lidas);
  std::printf("scan: SELECT SUM(QUANTIDADE) FROM BOI_LANCAMENTO; inserts: 100 bare inserts in one transaction\n");
  std::printf("each figure timed in alternating rounds with its reference: median ms, median ratio (min-max of the\n"
              "rounds), median ratio of processor time; the goal holds the median ratio\n\n");
  std::printf("%-48s %10s %10s %8s %17s %8s  %-16s %s\n", "figure", "ms", "ref ms", "ratio", "(min-max)", "cpu",
              "goal", "");
  for (int i = 0; i < figuras.size(); ++i) {
    const Figura& f = figuras[i];
    const Razao& r = razoes[i];
    const QString meta = QStringLiteral("<= %1 %2").arg(f.meta).arg(QLatin1String(nomeBase(f.base)));
    std::printf("%-48s %10.2f %10.2f %8.3f (%6.3f-%7.3f) %8.3f  %-16s %s\n", f.nome, r.figuraMs, r.referenciaMs,
                r.mediana, r.minima, r.maxima, r.medianaCpu, qPrintable(meta), r.mediana <= f.meta ? "met" : "MISSED");
  }
  std::printf("\nresident memory: %.0f MiB connected, %.0f MiB after the figures, %.0f MiB peak\n", rssInicio, rssSaldos,
              memoria("VmHWM:"));
  if (saldoAntes != saldoDepois) {
    std::fprintf(stderr, "the measured invernada changed: %lld -> %lld\n", (long long)saldoAntes, (long long)saldoDepois);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  try {
    if (args.size() == 4 && args[1] == QLatin1String("--copia")) return medeCopia(args[2], args[3].toLongLong());
    const qint64 linhas = args.size() > 1 ? args[1].toLongLong() : 1000000;
    if (linhas <= 0) {
      std::fprintf(stderr, "usage: bench_rebanho [lines=1000000] [template file] [page buffers]\n");
      return 2;
    }
    const QString modelo = args.size() > 2 ? args[2]
                                           : QDir::temp().filePath(QStringLiteral("trelix-bench-rebanho-%1.fdb").arg(linhas));
    preparaModelo(modelo, linhas);
    QTemporaryDir tmp;
    const QString copia = tmp.filePath(QStringLiteral("rebanho.fdb"));
    if (!QFile::copy(modelo, copia)) {
      std::fprintf(stderr, "cannot copy %s\n", qPrintable(modelo));
      return 1;
    }
    QFile::setPermissions(copia, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (args.size() > 3) {
      const int rc = QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-user"), kUsuario, QStringLiteral("-password"),
                                                               kSenha, QStringLiteral("-buffers"), args[3], copia});
      if (rc != 0) std::fprintf(stderr, "gfix -buffers failed (%d)\n", rc);
    }
    std::fflush(stdout);
    QProcess filho;
    filho.setProcessChannelMode(QProcess::ForwardedChannels);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--copia"), copia, QString::number(linhas)});
    if (!filho.waitForFinished(-1) || filho.exitStatus() != QProcess::NormalExit) return 1;
    return filho.exitCode();
  } catch (const DbError& e) {
    std::fprintf(stderr, "%s\n%s\n%s\n", e.what(), qPrintable(e.textoDriver()), qPrintable(e.sql()));
    return 1;
  }
}
