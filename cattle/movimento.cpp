#include "cattle/movimento.h"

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

TSaldoBoi CalculaSaldo(int retiro, int invernada, int categoria, int raca, int pasto, int status, Database& db) {
  FiltroSql f;
  const std::pair<const char*, int> filtros[] = {{"IDRETIRO", retiro},   {"IDINVERNADA", invernada},
                                                 {"IDCATEGORIA", categoria}, {"IDRACA", raca},
                                                 {"IDBASTO", pasto},     {"IDSTATUS", status}};
  for (const auto& [coluna, valor] : filtros)
    if (valor > 0) f.adiciona(QStringLiteral("B.%1 = :%1").arg(QLatin1String(coluna)), {{QLatin1String(coluna), valor}});
  const QString sql =
      QStringLiteral(
          "SELECT SUM(SAIDAS) AS SAIDAS, SUM(ENTRADAS) AS ENTRADAS, SUM(ENTRADAS - SAIDAS) AS TOTAL FROM\n"
          "(SELECT 0 AS SAIDAS, COALESCE(SUM(B.QUANTIDADE),0) AS ENTRADAS\n"
          "FROM BOI_LANCAMENTO B WHERE B.TIPOMOVIMENTO IN %1 %3\n"
          "UNION ALL\n"
          "SELECT COALESCE(SUM(B.QUANTIDADE),0) AS SAIDAS, 0 AS ENTRADAS\n"
          "FROM BOI_LANCAMENTO B WHERE B.TIPOMOVIMENTO IN %2 %3)")
          .arg(QLatin1String(kSqlEntradas), QLatin1String(kSqlSaidas), f.texto);
  const auto linha = db.selectOne(sql, f.params);
  TSaldoBoi r;
  if (linha) {
    r.Entradas = linha->toInt(QStringLiteral("ENTRADAS"));
    r.Saidas = linha->toInt(QStringLiteral("SAIDAS"));
    r.Total = linha->toInt(QStringLiteral("TOTAL"));
  }
  return r;
}

namespace {
qint64 saldoFiltrado(Database& db, const FiltroSql& f) {
  const QString sql = QStringLiteral(
                          "SELECT\n"
                          " (SELECT COALESCE(SUM(B.QUANTIDADE),0) FROM BOI_LANCAMENTO B WHERE B.TIPOMOVIMENTO IN %1 %3)\n"
                          " - (SELECT COALESCE(SUM(B.QUANTIDADE),0) FROM BOI_LANCAMENTO B WHERE B.TIPOMOVIMENTO IN %2 %3)\n"
                          "FROM RDB$DATABASE")
                          .arg(QLatin1String(kSqlEntradas), QLatin1String(kSqlSaidas), f.texto);
  return Money::fromVariant(db.scalar(sql, f.params)).toInt();
}
}  // namespace

qint64 SaldoInvernada(Database& db, int idInvernada) {
  FiltroSql f;
  f.adiciona(QStringLiteral("B.IDINVERNADA = :IDINVERNADA"), {{QStringLiteral("IDINVERNADA"), idInvernada}});
  return saldoFiltrado(db, f);
}

qint64 SaldoGrupo(Database& db, const GrupoBoi& g) {
  FiltroSql f;
  f.adiciona(QStringLiteral("B.IDINVERNADA = :IDINVERNADA"), {{QStringLiteral("IDINVERNADA"), g.IDInvernada}});
  f.adiciona(QStringLiteral("B.IDRETIRO = :IDRETIRO"), {{QStringLiteral("IDRETIRO"), g.IDRetiro}});
  f.adiciona(QStringLiteral("B.IDCATEGORIA = :IDCATEGORIA"), {{QStringLiteral("IDCATEGORIA"), g.IDCategoria}});
  f.adiciona(QStringLiteral("B.IDRACA = :IDRACA"), {{QStringLiteral("IDRACA"), g.IDRaca}});
  f.adiciona(QStringLiteral("B.IDSTATUS = :IDSTATUS"), {{QStringLiteral("IDSTATUS"), g.IDStatus}});
  return saldoFiltrado(db, f);
}

void TravaInvernada(Database& db, int idInvernada) {
  const int n = db.execute(QStringLiteral("UPDATE BOI_INVERNADA SET DESCRICAO = DESCRICAO WHERE ID = :ID"),
                           {{QStringLiteral("ID"), idInvernada}});
  if (n != 1) throw DbError(QStringLiteral("Invernada %1 não encontrada.").arg(idInvernada), QStringLiteral("no row"));
}
