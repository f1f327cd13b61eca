#include "cattle/dados/movimento.h"

#include <algorithm>
#include <limits>

const std::array<CodigoMovimento, 11> kCodigosMovimento = {{
    {"IN", "INICIAL", "INICIAL", "INICIAL", true},
    {"NA", "NASCIMENTO", "NASCIMENTO", "NASCIMENTO", true},
    {"CO", "COMPRA", "COMPRA", "COMPRA", true},
    {"TE", "TRANS ENTRADA", "TRANS ENTRADA", "TRANS. DE ENTRADA", true},
    {"DE", "DEVOLUÇÃO", "DEVOLUÇÃO", "DEVOLUÇÃO", true},
    {"MO", "MORTE", "MORTE", "MORTE", false},
    {"VE", "VENDA", "VENDA", "VENDA", false},
    {"TS", "TRANS SAIDA", "TRANS SAIDA", "TRANS. DE SAÍDA", false},
    {"MA", "MATULA", "MATULA", "MATULA", false},
    {"AJ", "AJUSTE SAÍDA", "AJUSTE", "AJUSTE SAÍDA", false},
    {"NM", "NATIMORTO", "NATIMORTO", "NATIMORTO", false},
}};

QString BuscaTipo(int Tipo) {
  if (Tipo < 0 || Tipo >= int(kCodigosMovimento.size())) return QString();
  return QString::fromLatin1(kCodigosMovimento[Tipo].codigo);
}

namespace {
const CodigoMovimento* acha(const QString& codigo) {
  for (const auto& c : kCodigosMovimento)
    if (codigo == QLatin1String(c.codigo)) return &c;
  return nullptr;
}
}  // namespace

bool EhEntrada(const QString& codigo) {
  const auto* c = acha(codigo);
  return c && c->entrada;
}

bool EhSaida(const QString& codigo) {
  const auto* c = acha(codigo);
  return c && !c->entrada;
}

qint64 EfeitoNoSaldo(const QString& codigo, qint64 quantidade) {
  const auto* c = acha(codigo);
  if (!c) return 0;
  return c->entrada ? quantidade : -quantidade;
}

namespace {
QString sqlConjunto(bool entrada) {
  QStringList codigos;
  for (const auto& c : kCodigosMovimento)
    if (c.entrada == entrada) codigos << QStringLiteral("'%1'").arg(QLatin1String(c.codigo));
  return QLatin1Char('(') + codigos.join(QLatin1Char(',')) + QLatin1Char(')');
}
}  // namespace

QString SqlEntradas() { return sqlConjunto(true); }
QString SqlSaidas() { return sqlConjunto(false); }

QString SqlEfeitoNoSaldo(const QString& alias) {
  return QStringLiteral("CASE WHEN %1.TIPOMOVIMENTO IN %2 THEN %1.QUANTIDADE WHEN %1.TIPOMOVIMENTO IN %3 THEN -%1.QUANTIDADE ELSE 0 END")
      .arg(alias, SqlEntradas(), SqlSaidas());
}

QStringList NomesTipoLancamento() {
  QStringList r;
  for (const auto& c : kCodigosMovimento) r << QString::fromUtf8(c.nomeLancamento);
  return r;
}

QStringList NomesTipoConsulta() {
  QStringList r;
  for (const auto& c : kCodigosMovimento) r << QString::fromUtf8(c.nomeConsulta);
  return r;
}

QString SqlStrTipo(const QString& coluna) {
  QString s = QStringLiteral("CASE %1").arg(coluna);
  for (const auto& c : kCodigosMovimento)
    s += QStringLiteral(" WHEN '%1' THEN '%2'").arg(QLatin1String(c.codigo), QString::fromUtf8(c.nomeResultado));
  return s + QStringLiteral(" END");
}

namespace {

// Entries and exits of the lines that match a filter, in one pass: the lines
// are read once (an index range, or the whole table) and each is summed into
// its set by its code. Codes of neither set count nowhere.
std::pair<qint64, qint64> somaFiltrada(Database& db, const FiltroSql& f) {
  auto soma = [](bool entrada) {
    QString s = QStringLiteral("COALESCE(SUM(CASE B.TIPOMOVIMENTO");
    for (const auto& c : kCodigosMovimento)
      if (c.entrada == entrada) s += QStringLiteral(" WHEN '%1' THEN B.QUANTIDADE").arg(QLatin1String(c.codigo));
    return s + QStringLiteral(" ELSE 0 END), 0)");
  };
  const auto linha = db.selectOne(QStringLiteral("SELECT %1 AS ENTRADAS, %2 AS SAIDAS FROM BOI_LANCAMENTO B WHERE 1 = 1%3")
                                      .arg(soma(true), soma(false), f.texto),
                                  f.params);
  if (!linha) return {0, 0};
  return {linha->toLongLong(QStringLiteral("ENTRADAS")), linha->toLongLong(QStringLiteral("SAIDAS"))};
}

// The conditions of a balance, ids <= 0 left out. When the invernada is given
// its index alone is walked (its few lines are then tested on the other
// attributes): "+ 0" keeps the large index ranges of a category, breed or
// status from being scanned and intersected for nothing.
FiltroSql filtroSaldo(std::initializer_list<std::pair<const char*, int>> chaves) {
  bool porInvernada = false;
  for (const auto& [coluna, valor] : chaves)
    if (valor > 0 && QLatin1String(coluna) == QLatin1String("IDINVERNADA")) porInvernada = true;
  FiltroSql f;
  for (const auto& [coluna, valor] : chaves) {
    if (valor <= 0) continue;
    const QLatin1String c(coluna);
    const bool indice = !porInvernada || c == QLatin1String("IDINVERNADA");
    f.adiciona(QStringLiteral("B.%1%2 = :%1").arg(c, indice ? QString() : QStringLiteral(" + 0")), {{c, valor}});
  }
  return f;
}

}  // namespace

TSaldoBoi CalculaSaldo(int retiro, int invernada, int categoria, int raca, int pasto, int status, Database& db) {
  const auto [entradas, saidas] =
      somaFiltrada(db, filtroSaldo({{"IDRETIRO", retiro},
                                    {"IDINVERNADA", invernada},
                                    {"IDCATEGORIA", categoria},
                                    {"IDRACA", raca},
                                    {"IDBASTO", pasto},
                                    {"IDSTATUS", status}}));
  return {int(entradas), int(saidas), int(entradas - saidas)};
}

int InsereMovimento(Database& db, const QString& tipo, const GrupoBoi& g, int idPasto, int quantidade,
                    const QDate& data, int usuario, const QString& observacao) {
  return db
      .insertReturning(
          QStringLiteral("INSERT INTO BOI_LANCAMENTO (DATA, HORA, IDRETIRO, IDCATEGORIA, IDSTATUS, IDRACA, IDINVERNADA, "
                         "IDBASTO, QUANTIDADE, TIPOMOVIMENTO, IDUSUARIO, OBSERVACAO)\n"
                         "VALUES (:DATA, CURRENT_TIME, :IDRETIRO, :IDCATEGORIA, :IDSTATUS, :IDRACA, :IDINVERNADA, "
                         ":IDBASTO, :QUANTIDADE, :TIPOMOVIMENTO, :IDUSUARIO, :OBSERVACAO)\n"
                         "RETURNING ID"),
          {{QStringLiteral("DATA"), data},
           {QStringLiteral("IDRETIRO"), g.IDRetiro},
           {QStringLiteral("IDCATEGORIA"), g.IDCategoria},
           {QStringLiteral("IDSTATUS"), g.IDStatus},
           {QStringLiteral("IDRACA"), g.IDRaca},
           {QStringLiteral("IDINVERNADA"), g.IDInvernada},
           {QStringLiteral("IDBASTO"), idPasto},
           {QStringLiteral("QUANTIDADE"), quantidade},
           {QStringLiteral("TIPOMOVIMENTO"), tipo},
           {QStringLiteral("IDUSUARIO"), usuario},
           {QStringLiteral("OBSERVACAO"), observacao}})
      .toInt();
}

qint64 SaldoInvernada(Database& db, int idInvernada) {
  const auto [entradas, saidas] = somaFiltrada(db, filtroSaldo({{"IDINVERNADA", idInvernada}}));
  return entradas - saidas;
}

SaldosGrupo SaldoGrupoEInvernada(Database& db, const GrupoBoi& g) {
  // Each line's effect on the balance, summed for the invernada and, for the
  // lines that match the group's other attributes, for the group.
  const QString efeito = SqlEfeitoNoSaldo(QStringLiteral("B"));
  const FiltroSql grupo = filtroSaldo({{"IDRETIRO", g.IDRetiro},
                                       {"IDCATEGORIA", g.IDCategoria},
                                       {"IDRACA", g.IDRaca},
                                       {"IDSTATUS", g.IDStatus}});
  Params params = grupo.params;
  params.insert(QStringLiteral("IDINVERNADA"), g.IDInvernada);
  const auto linha = db.selectOne(
      QStringLiteral("SELECT COALESCE(SUM(%1), 0) AS INVERNADA,\n"
                     "COALESCE(SUM(CASE WHEN 1 = 1%2 THEN %1 ELSE 0 END), 0) AS GRUPO\n"
                     "FROM BOI_LANCAMENTO B WHERE B.IDINVERNADA = :IDINVERNADA")
          .arg(efeito, grupo.texto),
      params);
  if (!linha) return {};
  return {linha->toLongLong(QStringLiteral("GRUPO")), linha->toLongLong(QStringLiteral("INVERNADA"))};
}

QHash<int, int> TravaInvernadas(Database& db, QList<int> invernadas) {
  std::sort(invernadas.begin(), invernadas.end());
  invernadas.erase(std::unique(invernadas.begin(), invernadas.end()), invernadas.end());
  QHash<int, int> pastos;
  for (const int id : invernadas) {
    // The lock and the row as it stands under it, in one statement (no row: ID comes back null).
    const auto r = db.selectOne(
        QStringLiteral("UPDATE BOI_INVERNADA SET DESCRICAO = DESCRICAO WHERE ID = :ID RETURNING ID, IDPASTO"),
        {{QStringLiteral("ID"), id}});
    if (r && !r->isNull(QStringLiteral("ID"))) pastos.insert(id, r->toInt(QStringLiteral("IDPASTO")));
  }
  return pastos;
}

void ComInvernadasTravadas(Database& db, const std::function<void()>& trabalho) {
  try {
    // A conflict here means the station that held an invernada has just
    // committed: the next attempt takes the lock at once or waits for
    // whoever took it first, so it needs no pause, and only the time spent
    // bounds the attempts.
    ComTransacao(db, trabalho, std::numeric_limits<int>::max(), 0);
  } catch (const DbError& e) {
    if (!e.conflito()) throw;
    throw DbError(QStringLiteral("Outra estação está gravando lançamentos nesta invernada. Tente gravar novamente."),
                  e.textoDriver(), e.sql());
  }
}
