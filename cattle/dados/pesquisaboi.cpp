#include "cattle/dados/pesquisaboi.h"

#include <QHash>
#include <algorithm>
#include <limits>

#include "cattle/dados/movimento.h"
#include "core/dados/utils/ordemportugues.h"

namespace {
// The lines drive the join (by date or by key); the names are looked up by
// their primary keys. "+ 0" keeps the optimizer from starting at a small name
// table and reaching the lines through an attribute's index, which reads
// every line of that attribute instead of the days asked.
const char* const kJuncoes =
    "FROM BOI_LANCAMENTO BL\n"
    "INNER JOIN BOI_RETIRO BR ON BL.IDRETIRO + 0 = BR.ID\n"
    "INNER JOIN BOI_CATEGORIA BC ON BL.IDCATEGORIA + 0 = BC.ID\n"
    "INNER JOIN BOI_STATUS BS ON BL.IDSTATUS + 0 = BS.ID\n"
    "INNER JOIN BOI_INVERNADA BI ON BL.IDINVERNADA + 0 = BI.ID\n"
    "INNER JOIN BOI_PASTO BP ON BL.IDBASTO + 0 = BP.ID\n"
    "INNER JOIN BOI_RACA BRR ON BL.IDRACA + 0 = BRR.ID\n";

// The filters of the list: the date range, the keys chosen and the type.
FiltroSql filtroPesquisa(const FiltroConsultaBoi& f) {
  FiltroSql filtro;
  filtro.params.insert(QStringLiteral("DATAI"), f.dataI);
  filtro.params.insert(QStringLiteral("DATAF"), f.dataF);
  FiltraChaves(filtro, "BL",
               {{"IDRETIRO", f.retiro}, {"IDINVERNADA", f.invernada}, {"IDCATEGORIA", f.categoria},
                {"IDSTATUS", f.status}, {"IDRACA", f.raca}});
  if (!f.tipo.isEmpty()) filtro.adiciona(QStringLiteral("BL.TIPOMOVIMENTO = :TIPO"), {{QStringLiteral("TIPO"), f.tipo}});
  return filtro;
}

QString sqlLista(const QString& primeiras, const QString& condicoes, const QString& ordem) {
  return QStringLiteral(
             "SELECT %1BL.ID, BL.DATA, BL.QUANTIDADE, BR.DESCRICAO AS RETIRO, BC.DESCRICAO AS CATEGORIA, "
             "BS.DESCRICAO AS STATUS,\n"
             "%2 AS STRTIPO,\n"
             "BI.DESCRICAO AS INVERNADA, BP.DESCRICAO AS PASTO,\n"
             "BL.TIPOMOVIMENTO, BRR.DESCRICAO AS RACA\n"
             "%3"
             "WHERE BL.DATA BETWEEN :DATAI AND :DATAF%4%5")
      .arg(primeiras, SqlStrTipo(QStringLiteral("BL.TIPOMOVIMENTO")), QLatin1String(kJuncoes), condicoes, ordem);
}

// A field of the list that orders it by the values of a column of the line:
// shown as they are, by the names of a registry table, or (STRTIPO) by the
// names of the codes.
struct CampoOrdem {
  const char* campo;
  const char* coluna;
  const char* tabelaNomes;
};
constexpr CampoOrdem kCamposOrdem[] = {
    {"DATA", "DATA", nullptr},
    {"QUANTIDADE", "QUANTIDADE", nullptr},
    {"STRTIPO", "TIPOMOVIMENTO", nullptr},
    {"RETIRO", "IDRETIRO", "BOI_RETIRO"},
    {"CATEGORIA", "IDCATEGORIA", "BOI_CATEGORIA"},
    {"STATUS", "IDSTATUS", "BOI_STATUS"},
    {"INVERNADA", "IDINVERNADA", "BOI_INVERNADA"},
    {"PASTO", "IDBASTO", "BOI_PASTO"},
    {"RACA", "IDRACA", "BOI_RACA"},
};

const CampoOrdem* campoOrdem(const QString& campo) {
  for (const CampoOrdem& c : kCamposOrdem)
    if (campo == QLatin1String(c.campo)) return &c;
  if (!campo.isEmpty() && campo != QLatin1String("ID"))
    throw std::invalid_argument("the movement list has no field " + campo.toStdString());
  return nullptr;
}

// As a list orders what it shows: empty first, texts in Portuguese order.
bool antes(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
  if (a.typeId() == QMetaType::QString) return AntesEmPortugues(a.toString(), b.toString());
  if (a.typeId() == QMetaType::QDate) return a.toDate() < b.toDate();
  return a.toLongLong() < b.toLongLong();
}

}  // namespace

ComandoSql SqlPesquisaBoi(const FiltroConsultaBoi& f) {
  const FiltroSql filtro = filtroPesquisa(f);
  return {sqlLista(QString(), filtro.texto, QString()), filtro.params};
}

PaginasPesquisaBoi::PaginasPesquisaBoi(Database& db, FiltroConsultaBoi f, QString campoOrdem)
    : db_(db), filtro_(std::move(f)), campo_(std::move(campoOrdem)) {}

void PaginasPesquisaBoi::leGrupos() {
  const CampoOrdem* c = campoOrdem(campo_);
  gruposLidos_ = true;
  if (!c) {
    grupos_ = {Grupo{}};
    return;
  }
  QHash<qint64, QString> nomes;
  if (c->tabelaNomes)
    for (const Row& r : db_.select(QStringLiteral("SELECT ID, DESCRICAO FROM %1").arg(QLatin1String(c->tabelaNomes))))
      nomes.insert(r.toLongLong(QStringLiteral("ID")), r.str(QStringLiteral("DESCRICAO")));
  // The values of the lines listed, each with what the list shows for it.
  QList<std::pair<QVariant, QVariant>> valores;
  const FiltroSql f = filtroPesquisa(filtro_);
  for (const Row& r : db_.select(QStringLiteral("SELECT DISTINCT BL.%1 AS V FROM BOI_LANCAMENTO BL "
                                                "WHERE BL.DATA BETWEEN :DATAI AND :DATAF%2")
                                     .arg(QLatin1String(c->coluna), f.texto),
                                 f.params)) {
    const QVariant v = r.value(QStringLiteral("V"));
    QVariant mostrado = v;
    if (c->tabelaNomes) {
      // A line whose key has no row is not listed (the join leaves it out).
      if (v.isNull() || !nomes.contains(v.toLongLong())) continue;
      mostrado = nomes.value(v.toLongLong());
    } else if (QLatin1String(c->campo) == QLatin1String("STRTIPO")) {
      mostrado = QVariant();
      for (const auto& codigo : kCodigosMovimento)
        if (r.str(QStringLiteral("V")) == QLatin1String(codigo.codigo)) mostrado = QString::fromUtf8(codigo.nomeResultado);
    }
    valores.append({v, mostrado});
  }
  std::stable_sort(valores.begin(), valores.end(), [](const auto& a, const auto& b) { return antes(a.second, b.second); });
  for (qsizetype i = 0; i < valores.size(); ++i) {
    if (i == 0 || antes(valores[i - 1].second, valores[i].second)) grupos_.append(Grupo{});
    if (valores[i].first.isNull())
      grupos_.last().nulo = true;
    else
      grupos_.last().valores << valores[i].first;
  }
}

QList<Row> PaginasPesquisaBoi::Proximas(int quantas) {
  if (!gruposLidos_) leGrupos();
  QList<Row> linhas;
  while (!fim_ && linhas.size() < quantas) {
    if (grupo_ >= grupos_.size()) {
      fim_ = true;
      break;
    }
    const Grupo& g = grupos_.at(grupo_);
    FiltroSql f = filtroPesquisa(filtro_);
    if (const CampoOrdem* c = campoOrdem(campo_)) {
      QStringList nomes;
      Params valores;
      for (qsizetype i = 0; i < g.valores.size(); ++i) {
        nomes << QStringLiteral(":V%1").arg(i);
        valores.insert(QStringLiteral("V%1").arg(i), g.valores[i]);
      }
      QStringList condicao;
      const QString coluna = QStringLiteral("BL.") + QLatin1String(c->coluna);
      if (!nomes.isEmpty()) condicao << QStringLiteral("%1 IN (%2)").arg(coluna, nomes.join(QStringLiteral(", ")));
      if (g.nulo) condicao << coluna + QStringLiteral(" IS NULL");
      f.adiciona(QLatin1Char('(') + condicao.join(QStringLiteral(" OR ")) + QLatin1Char(')'), valores);
    }
    if (ultimo_) f.adiciona(QStringLiteral("BL.ID > :ULTIMO"), {{QStringLiteral("ULTIMO"), *ultimo_}});
    const int falta = quantas - int(linhas.size());
    f.params.insert(QStringLiteral("QUANTAS"), falta);
    // The key's index is walked from the last line read: a page costs the
    // lines it takes, wherever it is in the list.
    const QList<Row> lidas =
        db_.select(sqlLista(QStringLiteral("FIRST (:QUANTAS) "), f.texto, QStringLiteral("\nORDER BY BL.ID")), f.params);
    linhas += lidas;
    if (lidas.size() < falta) {
      ++grupo_;
      ultimo_.reset();
    } else {
      ultimo_ = lidas.last().toLongLong(QStringLiteral("ID"));
    }
  }
  return linhas;
}

QList<Row> PesquisaBoi(Database& db, const FiltroConsultaBoi& f, const QString& campoOrdem) {
  return PaginasPesquisaBoi(db, f, campoOrdem).Proximas(std::numeric_limits<int>::max());
}

QList<Row> DetalheBoi(Database& db, int id) {
  return db.select(
      QStringLiteral("SELECT BL.ID, BL.DATA, BL.QUANTIDADE, BR.DESCRICAO AS RETIRO, BC.DESCRICAO AS CATEGORIA, "
                     "BS.DESCRICAO AS STATUS, BI.DESCRICAO AS INVERNADA, BP.DESCRICAO AS PASTO,\n"
                     "BL.TIPOMOVIMENTO, BRR.DESCRICAO AS RACA\n") +
          QLatin1String(kJuncoes) + QStringLiteral("WHERE BL.ID = :ID"),
      {{QStringLiteral("ID"), id}});
}

namespace {

// What deleting the lines takes from each invernada's balance (an entry
// deleted lowers it, an exit deleted raises it).
QHash<int, qint64> efeitoDaExclusao(Database& db, const Params& ids) {
  QHash<int, qint64> efeito;
  for (const Row& l : db.select(
           QStringLiteral("SELECT IDINVERNADA, TIPOMOVIMENTO, QUANTIDADE FROM BOI_LANCAMENTO WHERE ID IN (:ID1, :ID2)"), ids))
    efeito[l.toInt(QStringLiteral("IDINVERNADA"))] -=
        EfeitoNoSaldo(l.str(QStringLiteral("TIPOMOVIMENTO")), l.toLongLong(QStringLiteral("QUANTIDADE")));
  return efeito;
}

}  // namespace

ResultadoExclusao ExcluiLancamento(Database& db, int id) {
  ResultadoExclusao r;
  ComInvernadasTravadas(db, [&] {
    r = {};
    const auto link = db.selectOne(
        QStringLiteral("SELECT ID, IDBOILANCAMENTO_O, IDBOILANCAMENTO_D FROM BOI_TRANSFERENCIAS "
                       "WHERE ((IDBOILANCAMENTO_O = :PARAM) OR (IDBOILANCAMENTO_D = :PARAM))"),
        {{QStringLiteral("PARAM"), id}});
    const int id1 = link ? link->toInt(QStringLiteral("IDBOILANCAMENTO_O")) : id;
    const int id2 = link ? link->toInt(QStringLiteral("IDBOILANCAMENTO_D")) : id;
    const Params ids = {{QStringLiteral("ID1"), id1}, {QStringLiteral("ID2"), id2}};
    // A line never changes invernada: the ones read here are the ones to lock.
    TravaInvernadas(db, efeitoDaExclusao(db, ids).keys());
    // Under the locks the lines are read again, as they are now, and no
    // invernada is left below zero by the deletion.
    const QHash<int, qint64> efeito = efeitoDaExclusao(db, ids);
    for (auto it = efeito.begin(); it != efeito.end(); ++it) {
      if (it.value() >= 0) continue;
      const qint64 resta = SaldoInvernada(db, it.key()) + it.value();
      if (resta < 0)
        throw ExclusaoRecusada(QStringLiteral("Com esse lançamento o SALDO ficará negativo em: %1").arg(resta));
    }
    if (link) {
      db.execute(QStringLiteral("DELETE FROM BOI_TRANSFERENCIAS WHERE ID = :PARAM"),
                 {{QStringLiteral("PARAM"), link->toInt(QStringLiteral("ID"))}});
      r.transferencia = true;
    }
    r.linhas = db.execute(QStringLiteral("DELETE FROM BOI_LANCAMENTO WHERE ID IN (:ID1, :ID2)"), ids);
  });
  return r;
}

PedidoRelatorio PedidoDetalheBoi(Database& db, int id) {
  return PedidoRelatorio(QStringLiteral("detalhe_boilistagem"), QStringLiteral("BOI_STATUS"), DetalheBoi(db, id));
}

PedidoRelatorio PedidoListagemBoi(const QList<Row>& linhas, const QDate& dataI, const QDate& dataF, const QString& filtros) {
  PedidoRelatorio p(QStringLiteral("boilistagem"), QStringLiteral("BOI_LISTAGEM"), linhas);
  p.variavel(QStringLiteral("VAR_DATAI"), QStringLiteral("Date"), dataI)
      .variavel(QStringLiteral("VAR_DATAF"), QStringLiteral("Date"), dataF)
      .variavel(QStringLiteral("VAR_FILTROS"), QStringLiteral("String"), filtros);
  return p;
}
