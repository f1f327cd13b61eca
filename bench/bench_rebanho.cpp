// Herd benchmark: fills an embedded company database with a farm of ten
// years of movement lines and times the herd's statements through the
// program's own code, each as a ratio to a full scan of the movement table and
// to 100 bare inserts in one transaction.
//
//   bench_rebanho [lines=1000000] [database file] [page buffers]
//
// Page buffers, when given, are written into the database header (gfix) before
// the timings: the default cache (2048 pages) holds a small part of a large
// herd, so index-driven sums then read most of their pages from the system.
// A database file that already holds the asked number of lines (and the few
// that earlier runs added) is reused.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const qint64 linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
  QTemporaryDir tmp;
  const QString arquivo = argc > 2 ? QString::fromLocal8Bit(argv[2]) : tmp.path() + QStringLiteral("/rebanho.fdb");
  const QString usuario = QStringLiteral("SYSDBA"), senha = QStringLiteral("masterkey");

  Database db(QStringLiteral("bench"));
  try {
    PreparaBanco(
        db, arquivo, QStringLiteral(TRELIX_DB_DIR "/schema.sql"),
        [&] {
          // Earlier runs add a few thousand lines of their own.
          const qint64 n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM BOI_LANCAMENTO")).toLongLong();
          return n >= linhas && n < linhas + 20000;
        },
        [&] {
          insereReferencias(db);
          insereLinhas(db, linhas);
        });
    if (argc > 3) {
      db.fecha();
      const int rc = QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-user"), usuario, QStringLiteral("-password"),
                                                               senha, QStringLiteral("-buffers"),
                                                               QString::fromLocal8Bit(argv[3]), arquivo});
      if (rc != 0) std::fprintf(stderr, "gfix -buffers failed (%d)\n", rc);
    }
    db.configura(arquivo, usuario, senha);
    db.abre();
    std::printf("page buffers: %s\n",
                qPrintable(db.scalar(QStringLiteral("SELECT MON$PAGE_BUFFERS FROM MON$DATABASE")).toString()));

    const int inv = kInvernadas / 2, ret = 7, cat = 12, raca = 3, pasto = 5, status = 4;
    const QDate ultimo = db.scalar(QStringLiteral("SELECT MAX(DATA) FROM BOI_LANCAMENTO")).toDate();

    const double scan = mede([&] { db.scalar(QStringLiteral("SELECT SUM(QUANTIDADE) FROM BOI_LANCAMENTO")); });
    const auto insercoes = [&] {
      Transaction t(db);
      for (int i = 0; i < 100; ++i)
        db.execute(QStringLiteral(
                       "INSERT INTO BOI_LANCAMENTO (DATA, HORA, IDRETIRO, IDINVERNADA, IDBASTO, IDCATEGORIA, IDRACA, "
                       "IDSTATUS, QUANTIDADE, TIPOMOVIMENTO, IDUSUARIO, OBSERVACAO) VALUES (:DATA, CURRENT_TIME, :R, :I, "
                       ":P, :C, :RA, :S, :Q, 'CO', 1, :O)"),
                   {{"DATA", ultimo}, {"R", ret}, {"I", inv}, {"P", pasto}, {"C", cat}, {"RA", raca}, {"S", status},
                    {"Q", 1 + i % 5}, {"O", QString()}});
      t.commit();
    };
    const double bare = mede(insercoes);

    struct Figura {
      const char* nome;
      double ms;
      const char* meta;  // "scan/10", "1.5 scan", "2 inserts" or ""
    };
    QList<Figura> figuras;
    auto figura = [&](const char* nome, const char* meta, const std::function<void()>& f) {
      figuras.append({nome, mede(f), meta});
      std::fprintf(stderr, "%-48s %10.2f ms\n", nome, figuras.last().ms);
    };
    figura("CalculaSaldo, no filter", "", [&] { CalculaSaldo(0, 0, 0, 0, 0, 0, db); });
    figura("CalculaSaldo, retiro", "", [&] { CalculaSaldo(ret, 0, 0, 0, 0, 0, db); });
    figura("CalculaSaldo, invernada", "scan/10", [&] { CalculaSaldo(0, inv, 0, 0, 0, 0, db); });
    figura("CalculaSaldo, category", "scan/10", [&] { CalculaSaldo(0, 0, cat, 0, 0, 0, db); });
    figura("CalculaSaldo, breed", "", [&] { CalculaSaldo(0, 0, 0, raca, 0, 0, db); });
    figura("CalculaSaldo, pasture", "", [&] { CalculaSaldo(0, 0, 0, 0, pasto, 0, db); });
    figura("CalculaSaldo, status", "", [&] { CalculaSaldo(0, 0, 0, 0, 0, status, db); });
    figura("CalculaSaldo, invernada+category+breed+status", "scan/10",
           [&] { CalculaSaldo(0, inv, cat, raca, 0, status, db); });
    figura("exit check of one invernada (SaldoInvernada)", "scan/10", [&] { SaldoInvernada(db, inv); });
    figura("balance of one group (SaldoGrupo)", "scan/10", [&] {
      SaldoGrupo(db, {(inv - 1) / (kInvernadas / kRetiros) + 1, inv, cat, raca, status});
    });
    // The registries' own list statements (one grouped pass over the lines).
    auto lista = [&](const char* tabela, const char* coluna) {
      return [&db, tabela, coluna] {
        db.select(SqlListaComSaldo(QStringLiteral("S.ID, S.DESCRICAO"), QStringLiteral("ID, DESCRICAO"),
                                   QLatin1String(tabela) + QStringLiteral(" S"), QLatin1String(coluna)),
                  {{QStringLiteral("PARAM"), QStringLiteral("%")}});
      };
    };
    figura("list with balances, per invernada (400)", "", lista("BOI_INVERNADA", "IDINVERNADA"));
    figura("list with balances, per category (30)", "", lista("BOI_CATEGORIA", "IDCATEGORIA"));
    figura("list with balances, per retiro (20)", "", lista("BOI_RETIRO", "IDRETIRO"));
    figura("movement query, last 30 days", "", [&] {
      FiltroConsultaBoi f;
      f.dataI = ultimo.addDays(-30);
      f.dataF = ultimo;
      PesquisaBoi(db, f);
    });
    figura("BUSCA_MAPABOVRA, whole herd", "1.5 scan", [&] {
      FiltroMapaSaldo f;
      f.dataF = ultimo;
      const ComandoSql c = SqlMapaSaldo(f);
      db.select(c.sql, c.params);
    });
    figura("BUSCA_MAPABOVRA, one retiro", "1.5 scan", [&] {
      FiltroMapaSaldo f;
      f.dataF = ultimo;
      f.retiro = ret;
      const ComandoSql c = SqlMapaSaldo(f);
      db.select(c.sql, c.params);
    });
    // A batch of 100 lines on one invernada: 60 entries and 40 exits.
    db.execute(QStringLiteral("INSERT INTO BOI_LANCAMENTO (DATA, IDRETIRO, IDINVERNADA, IDBASTO, IDCATEGORIA, IDRACA, "
                              "IDSTATUS, QUANTIDADE, TIPOMOVIMENTO) VALUES (:D, :R, :I, :P, :C, :RA, :S, 100000, 'IN')"),
               {{"D", ultimo}, {"R", (inv - 1) / (kInvernadas / kRetiros) + 1}, {"I", inv}, {"P", (inv - 1) % kPastos + 1},
                {"C", cat}, {"RA", raca}, {"S", status}});
    QList<LinhaLancamento> lote;
    for (int i = 0; i < 100; ++i) {
      LinhaLancamento l;
      l.TIPO = i % 5 < 3 ? QStringLiteral("CO") : QStringLiteral("VE");
      l.QUANTIDADE = 1 + i % 5;
      l.IDRETIRO = (inv - 1) / (kInvernadas / kRetiros) + 1;
      l.IDINVERNADA = inv;
      l.INVERNADA = QStringLiteral("INVERNADA");
      l.IDCATEGORIA = cat, l.IDRACA = raca, l.IDSTATUS = status, l.IDUSUARIO = 1;
      l.DATA = ultimo;
      lote << l;
    }
    figura("GravaLote, 100 lines", "2 inserts", [&] { GravaLote(db, lote); });

    std::printf("\n%lld movement lines\n", (long long)linhas);
    std::printf("%-48s %10.2f ms\n", "full scan SELECT SUM(QUANTIDADE)", scan);
    std::printf("%-48s %10.2f ms\n\n", "100 bare inserts, one transaction", bare);
    std::printf("%-48s %10s %8s %8s  %s\n", "figure", "ms", "/scan", "/inserts", "goal");
    for (const Figura& f : figuras) {
      const double rs = f.ms / scan, ri = f.ms / bare;
      QString meta = QString::fromLatin1(f.meta), ok;
      if (meta == QLatin1String("scan/10")) ok = rs <= 0.1 ? "met" : "MISSED";
      if (meta == QLatin1String("1.5 scan")) ok = rs <= 1.5 ? "met" : "MISSED";
      if (meta == QLatin1String("2 inserts")) ok = ri <= 2.0 ? "met" : "MISSED";
      std::printf("%-48s %10.2f %8.3f %8.2f  %s %s\n", f.nome, f.ms, rs, ri, f.meta, qPrintable(ok));
    }
  } catch (const DbError& e) {
    std::fprintf(stderr, "%s\n%s\n%s\n", e.what(), qPrintable(e.textoDriver()), qPrintable(e.sql()));
    return 1;
  }
  return 0;
}
