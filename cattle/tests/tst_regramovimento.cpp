// Which codes are entries and which are exits is kept in one table
// (kCodigosMovimento); the database's balance map and the report templates
// write the sets in their own words. Each is run here over one line per code,
// the line of table position i holding 2^i head (and a line of an unknown
// code 2^11), so that a sum names exactly the codes it counted.
#include <QDirIterator>
#include <QRegularExpression>
#include <QtTest>

#include "ambienteboi.h"
#include "cattle/dados/lotelancamento.h"
#include "cattle/dados/mapasaldo.h"
#include "cattle/dados/movimento.h"
#include "cattle/dados/pesquisaboi.h"
#include "core/relatorios/dados.h"
#include "core/relatorios/modelo.h"
#include "testsupport/requisitos.h"
#include "testsupport/textopdf.h"

namespace {

constexpr int kDesconhecido = 11;  // the bit of the line whose code is in neither set

// The codes whose bits a sum holds, in table order; "?" for the unknown code.
QString codigos(qint64 soma) {
  QStringList r;
  for (int i = 0; i < int(kCodigosMovimento.size()); ++i)
    if (soma & (qint64(1) << i)) r << QString::fromLatin1(kCodigosMovimento[i].codigo);
  if (soma & (qint64(1) << kDesconhecido)) r << QStringLiteral("?");
  if (soma < 0 || soma >= (qint64(1) << (kDesconhecido + 1))) r << QStringLiteral("<%1>").arg(soma);
  return r.join(QLatin1Char(' '));
}

qint64 somaDoConjunto(bool entrada) {
  qint64 s = 0;
  for (int i = 0; i < int(kCodigosMovimento.size()); ++i)
    if (kCodigosMovimento[i].entrada == entrada) s += qint64(1) << i;
  return s;
}

// A total of a printed report: the number after its label ("Saídas: 2.016").
std::optional<qint64> totalImpresso(const QString& texto, const QString& rotulo) {
  const QRegularExpressionMatch m =
      QRegularExpression(QRegularExpression::escape(rotulo) + QStringLiteral(":\\s*(-?[\\d.]+)")).match(texto);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).remove(QLatin1Char('.')).toLongLong();
}

// Sums of a place: entries and exits, or only the balance where that is all it gives.
struct Somas {
  std::optional<qint64> entradas, saidas, saldo;
};

}  // namespace

class TstRegraMovimento : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteBoi> amb_;
  FazendaTeste::Grupo g_{};
  QDate dia_ = QDate::currentDate().addDays(-1);
  QList<LinhaLancamento> lote_;

  // The lines of a template's own query, its parameters bound from the variables.
  QList<Row> consultaDoModelo(const QString& modelo, const QString& alias, const rel::Variaveis& variaveis) {
    const rel::Modelo m = rel::CarregaModelo(amb_->pasta + QStringLiteral("/relatorios/") + modelo + QStringLiteral(".fr3"));
    for (const rel::ConsultaModelo& c : m.consultas)
      if (c.alias == alias)
        return Database::main().selectSomenteLeitura(c.sql, rel::ParametrosDasVariaveis(c.sql, variaveis));
    throw std::runtime_error(qPrintable(modelo + QStringLiteral(" has no query ") + alias));
  }

  static Somas somaColunas(const QList<Row>& linhas) {
    Somas s{0, 0, std::nullopt};
    for (const Row& r : linhas) {
      *s.entradas += r.toLongLong(QStringLiteral("ENTRADAS"));
      *s.saidas += r.toLongLong(QStringLiteral("SAIDAS"));
      if (r.has(QStringLiteral("SALDO"))) s.saldo = s.saldo.value_or(0) + r.toLongLong(QStringLiteral("SALDO"));
    }
    return s;
  }

  Somas impresso(const PedidoRelatorio& p, const QString& rotuloSaldo) {
    QFile::remove(amb_->pdf());
    MostraRelatorio(p);
    const QString texto = TextoPdf(amb_->pdf());
    return {totalImpresso(texto, QStringLiteral("Entradas")), totalImpresso(texto, QStringLiteral("Saídas")),
            rotuloSaldo.isEmpty() ? std::nullopt : totalImpresso(texto, rotuloSaldo)};
  }

 private slots:
  void init() {
    amb_ = std::make_unique<AmbienteBoi>();
    auto& f = amb_->fazenda;
    g_ = f.grupoPadrao();
    auto linha = [&](const QString& tipo, int quantidade) {
      f.lanca(tipo, quantidade, g_.invernada, g_.categoria, g_.raca, g_.status, dia_);
      LinhaLancamento l;
      l.TIPO = tipo;
      l.QUANTIDADE = quantidade;
      l.IDRETIRO = g_.retiro, l.IDINVERNADA = g_.invernada, l.IDCATEGORIA = g_.categoria;
      l.IDRACA = g_.raca, l.IDSTATUS = g_.status, l.DATA = dia_;
      lote_ << l;
    };
    lote_.clear();
    for (int i = 0; i < int(kCodigosMovimento.size()); ++i)
      linha(QString::fromLatin1(kCodigosMovimento[i].codigo), 1 << i);
    linha(QStringLiteral("ZZ"), 1 << kDesconhecido);
  }
  void cleanup() { amb_.reset(); }

  void conjuntos_data() {
    QTest::addColumn<QString>("onde");
    QTest::newRow("balance map procedure BUSCA_MAPABOVRA") << "BUSCA_MAPABOVRA";
    QTest::newRow("razao_boicategoria, query RAZ") << "razao_boicategoria RAZ";
    QTest::newRow("detalhe_boicategoria, query LIN") << "detalhe_boicategoria LIN";
    QTest::newRow("detalhe_boicategoria, query FILTRO (balance before the period)") << "detalhe_boicategoria FILTRO";
    QTest::newRow("boiretiro_invernada, query INV") << "boiretiro_invernada INV";
    QTest::newRow("boilistagem, printed totals") << "boilistagem";
    QTest::newRow("boi_lancamento, printed totals") << "boi_lancamento";
  }
  void conjuntos() {
    QFETCH(QString, onde);
    const rel::Variaveis categoria = {{QStringLiteral("VAR_IDCATEGORIA"), g_.categoria},
                                      {QStringLiteral("VAR_IDRETIRO"), -1},
                                      {QStringLiteral("VAR_IDINVERNADA"), -1}};
    Somas s;
    if (onde == QLatin1String("BUSCA_MAPABOVRA")) {
      const ComandoSql c = SqlMapaSaldo(FiltroMapaSaldo{});
      s = somaColunas(Database::main().select(c.sql, c.params));
    } else if (onde == QLatin1String("razao_boicategoria RAZ")) {
      s = somaColunas(consultaDoModelo(QStringLiteral("razao_boicategoria"), QStringLiteral("RAZ"), {}));
    } else if (onde == QLatin1String("detalhe_boicategoria LIN")) {
      s = somaColunas(consultaDoModelo(
          QStringLiteral("detalhe_boicategoria"), QStringLiteral("LIN"),
          categoria + rel::Variaveis{{QStringLiteral("VAR_DATAI"), dia_}, {QStringLiteral("VAR_DATAF"), dia_}}));
    } else if (onde == QLatin1String("detalhe_boicategoria FILTRO")) {
      const QList<Row> r = consultaDoModelo(QStringLiteral("detalhe_boicategoria"), QStringLiteral("FILTRO"),
                                            categoria + rel::Variaveis{{QStringLiteral("VAR_DATAI"), dia_.addDays(1)},
                                                                       {QStringLiteral("VAR_DATAF"), dia_.addDays(1)}});
      QCOMPARE(r.size(), 1);
      s.saldo = r[0].toLongLong(QStringLiteral("ANTERIOR"));
    } else if (onde == QLatin1String("boiretiro_invernada INV")) {
      s = somaColunas(consultaDoModelo(QStringLiteral("boiretiro_invernada"), QStringLiteral("INV"),
                                       {{QStringLiteral("IDRETIRO"), g_.retiro}}));
    } else {
      TRELIX_REQUER_PDFTOTEXT();
      if (onde == QLatin1String("boilistagem")) {
        FiltroConsultaBoi f;
        f.dataI = f.dataF = dia_;
        s = impresso(PedidoListagemBoi(PesquisaBoi(Database::main(), f), dia_, dia_, QString()),
                     QStringLiteral("Saldo do período"));
      } else {
        s = impresso(PedidoLote(lote_), QString());
      }
    }
    const qint64 entradas = somaDoConjunto(true), saidas = somaDoConjunto(false);
    QVERIFY(s.entradas || s.saldo);
    if (s.entradas) QCOMPARE(codigos(*s.entradas), codigos(entradas));
    if (s.saidas) QCOMPARE(codigos(*s.saidas), codigos(saidas));
    if (s.saldo) QCOMPARE(*s.saldo, entradas - saidas);
  }

  // A template that sums lines by their code is one of the rows above: the
  // text of every template that names a code and speaks of entries.
  void todosOsModelosQueSomamPorConjunto() {
    QStringList achados;
    QDirIterator it(qEnvironmentVariable("TRELIX_SOURCE_DIR") + QStringLiteral("/relatorios"), {QStringLiteral("*.fr3")});
    while (it.hasNext()) {
      QFile f(it.next());
      QVERIFY(f.open(QIODevice::ReadOnly));
      const QString texto = QString::fromUtf8(f.readAll());
      if (texto.contains(QStringLiteral("'TS'")) && texto.contains(QStringLiteral("entradas"), Qt::CaseInsensitive))
        achados << it.fileInfo().completeBaseName();
    }
    achados.sort();
    QCOMPARE(achados, (QStringList{"boi_lancamento", "boilistagem", "boiretiro_invernada", "detalhe_boicategoria",
                                   "razao_boicategoria"}));
  }
};

QTEST_MAIN(TstRegraMovimento)
#include "tst_regramovimento.moc"
