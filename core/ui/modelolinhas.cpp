#include "core/ui/modelolinhas.h"

#include <QBrush>
#include <QDate>

#include "core/dados/utils/money.h"
#include "core/look/layoutgrade.h"
#include "core/ui/dicasimples.h"
#include "core/ui/guarda.h"

ModeloLinhas::ModeloLinhas(QList<ColunaLista> colunas, QObject* parent)
    : QAbstractTableModel(parent), colunas_(std::move(colunas)) {}

void ModeloLinhas::DefineLinhas(QList<Row> linhas) {
  beginResetModel();
  fonte_ = {};
  linhas_ = std::move(linhas);
  endResetModel();
}

void ModeloLinhas::DefineFonte(FonteLinhas fonte, int pagina) {
  DefineLinhas({});
  QList<Row> primeiras = fonte(pagina);
  beginResetModel();
  if (primeiras.size() >= pagina) fonte_ = std::move(fonte);
  pagina_ = pagina;
  linhas_ = std::move(primeiras);
  endResetModel();
}

bool ModeloLinhas::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && fonte_; }

void ModeloLinhas::fetchMore(const QModelIndex& parent) {
  if (!canFetchMore(parent)) return;
  QList<Row> novas;
  FonteLinhas fonte = std::move(fonte_);  // no page is asked for again while this one is read
  fonte_ = {};
  if (!Guarda([&] { novas = fonte(pagina_); })) return;
  if (novas.size() >= pagina_) fonte_ = std::move(fonte);
  if (novas.isEmpty()) return;
  beginInsertRows(QModelIndex(), int(linhas_.size()), int(linhas_.size() + novas.size() - 1));
  linhas_ += novas;
  endInsertRows();
}

void ModeloLinhas::DefineLinha(int i, Row linha) {
  if (i < 0 || i >= linhas_.size()) return;
  linhas_[i] = std::move(linha);
  emit dataChanged(index(i, 0), index(i, int(colunas_.size()) - 1));
}

void ModeloLinhas::DefineColunas(QList<ColunaLista> colunas, QList<Row> linhas) {
  beginResetModel();
  fonte_ = {};
  colunas_ = std::move(colunas);
  linhas_ = std::move(linhas);
  endResetModel();
}

int ModeloLinhas::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(linhas_.size()); }
int ModeloLinhas::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(colunas_.size()); }

QVariant ModeloLinhas::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const ColunaLista& c = colunas_.at(index.column());
  const Row& linha = linhas_.at(index.row());
  const QVariant v = linha.has(c.campo) ? linha.value(c.campo) : QVariant();
  switch (role) {
    case Qt::DisplayRole:
      if (v.isNull()) return QString();
      if (c.formata) return c.formata(v);
      if (c.tipo == ColunaLista::Tipo::Decimal) return Money::fromVariant(v).toBr(c.casas);
      if (c.tipo == ColunaLista::Tipo::Data) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
      if (c.tipo == ColunaLista::Tipo::DataHora)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
      return v.toString();
    case Qt::ToolTipRole:  // a text cut to its column's width is read whole here
      return c.tipo == ColunaLista::Tipo::Texto && !v.isNull() && !c.formata ? QVariant(DicaSimples(v.toString()))
                                                                              : QVariant();
    case Qt::TextAlignmentRole:
      return c.tipo == ColunaLista::Tipo::Inteiro || c.tipo == ColunaLista::Tipo::Decimal
                 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                 : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case PapelValor:
      if (v.isNull()) return QVariant();
      if (c.tipo == ColunaLista::Tipo::Decimal) return QVariant::fromValue(Money::fromVariant(v).units());
      if (c.tipo == ColunaLista::Tipo::Inteiro) return QVariant::fromValue(v.toLongLong());
      if (c.tipo == ColunaLista::Tipo::Data) return QVariant::fromValue(qint64(v.toDate().toJulianDay()));
      if (c.tipo == ColunaLista::Tipo::DataHora) return QVariant::fromValue(v.toDateTime().toMSecsSinceEpoch());
      return v.toString();
    default:
      return QVariant();
  }
}

QVariant ModeloLinhas::headerData(int secao, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || secao < 0 || secao >= colunas_.size()) return QAbstractTableModel::headerData(secao, o, role);
  const ColunaLista& c = colunas_.at(secao);
  if (role == kPapelCampo) return c.campo;  // saved grid layouts find their columns by field
  if (role == PapelTipo) return int(c.tipo);
  if (role == PapelLargura) return c.largura;
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(secao, o, role);
  return c.titulo.isEmpty() ? c.campo : c.titulo;
}

// ---- ListaOrdenada

ListaOrdenada::ListaOrdenada(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(ModeloLinhas::PapelValor);
  setDynamicSortFilter(true);
}

void ListaOrdenada::Ordena(int coluna) {
  coluna_ = coluna;
  sort(coluna, Qt::AscendingOrder);
}

QVariant ListaOrdenada::data(const QModelIndex& index, int role) const {
  if (role == Qt::BackgroundRole) return index.row() % 2 == 1 ? QVariant(QBrush(CorListra())) : QVariant();
  return QSortFilterProxyModel::data(index, role);
}

QVariant ListaOrdenada::headerData(int secao, Qt::Orientation o, int role) const {
  if (o == Qt::Vertical && role == Qt::DisplayRole) return secao + 1;
  return QSortFilterProxyModel::headerData(secao, o, role);
}

int ListaOrdenada::linhaFonte(int linhaMostrada) const { return mapToSource(index(linhaMostrada, 0)).row(); }

QList<Row> ListaOrdenada::LinhasEmOrdem() const {
  const auto* m = qobject_cast<const ModeloLinhas*>(sourceModel());
  QList<Row> r;
  if (!m) return r;
  for (int i = 0; i < rowCount(); ++i) r.append(m->linha(linhaFonte(i)));
  return r;
}

bool ListaOrdenada::lessThan(const QModelIndex& a, const QModelIndex& b) const {
  const QVariant va = a.data(sortRole()), vb = b.data(sortRole());
  // Empty values first, as an index orders nulls.
  if (va.isNull() || vb.isNull()) return va.isNull() && !vb.isNull();
  if (va.typeId() == QMetaType::LongLong && vb.typeId() == QMetaType::LongLong) return va.toLongLong() < vb.toLongLong();
  return AntesEmPortugues(va.toString(), vb.toString());
}

namespace {
ColunaLista::Tipo TipoDoValor(const Row& linha, const QString& campo) {
  switch (linha.value(campo).typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return ColunaLista::Tipo::Inteiro;
    case QMetaType::QDate: return ColunaLista::Tipo::Data;
    case QMetaType::QDateTime: return ColunaLista::Tipo::DataHora;
    default: return ColunaLista::Tipo::Texto;
  }
}
}  // namespace

QList<ColunaLista> ColunasDasLinhas(const QList<Row>& linhas) {
  QList<ColunaLista> colunas;
  if (linhas.isEmpty()) return colunas;
  for (const QString& campo : linhas.first().colunas()) {
    if (campo.isEmpty()) continue;  // a name given twice keeps its first place
    ColunaLista c{campo};
    if (linhas.first().decimal(campo)) {
      c.tipo = ColunaLista::Tipo::Decimal;
    } else {
      // The kind of the first value that is not null.
      for (const Row& l : linhas)
        if (!l.isNull(campo)) {
          c.tipo = TipoDoValor(l, campo);
          break;
        }
    }
    colunas << c;
  }
  return colunas;
}

Row LinhaDe(const QStringList& campos, const QList<QVariant>& valores) {
  auto colunas = QSharedPointer<QHash<QString, int>>::create();
  for (int i = 0; i < campos.size(); ++i) colunas->insert(campos[i].toUpper(), i);
  return Row(colunas, valores);
}
