#include "registries/pattern/modelolista.h"

#include <QBrush>

#include "core/look/layoutgrade.h"
#include "core/money.h"
#include "registries/pattern/visualcadastro.h"

ModeloLista::ModeloLista(QList<ColunaLista> colunas, QObject* parent)
    : QAbstractTableModel(parent), colunas_(std::move(colunas)) {}

void ModeloLista::DefineLinhas(QList<Row> linhas) {
  beginResetModel();
  linhas_ = std::move(linhas);
  endResetModel();
}

int ModeloLista::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(linhas_.size()); }
int ModeloLista::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(colunas_.size()); }

QVariant ModeloLista::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return QVariant();
  const ColunaLista& c = colunas_.at(index.column());
  const Row& linha = linhas_.at(index.row());
  const QVariant v = linha.has(c.campo) ? linha.value(c.campo) : QVariant();
  switch (role) {
    case Qt::DisplayRole:
      if (v.isNull()) return QString();
      if (c.tipo == ColunaLista::Tipo::Decimal) return Money::fromVariant(v).toBr(2);
      return v.toString();
    case Qt::TextAlignmentRole:
      return c.tipo == ColunaLista::Tipo::Texto ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case PapelValor:
      if (v.isNull()) return QVariant();
      if (c.tipo == ColunaLista::Tipo::Decimal) return QVariant::fromValue(Money::fromVariant(v).units());
      if (c.tipo == ColunaLista::Tipo::Inteiro) return QVariant::fromValue(v.toLongLong());
      return v.toString();
    default:
      return QVariant();
  }
}

QVariant ModeloLista::headerData(int secao, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || secao < 0 || secao >= colunas_.size()) return QAbstractTableModel::headerData(secao, o, role);
  const ColunaLista& c = colunas_.at(secao);
  if (role == kPapelCampo) return c.campo;  // saved grid layouts find their columns by field
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(secao, o, role);
  return c.titulo.isEmpty() ? c.campo : c.titulo;
}

// ---- ListaOrdenada

ListaOrdenada::ListaOrdenada(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(ModeloLista::PapelValor);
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

bool ListaOrdenada::lessThan(const QModelIndex& a, const QModelIndex& b) const {
  const QVariant va = a.data(sortRole()), vb = b.data(sortRole());
  // Empty values first, as an index orders nulls.
  if (va.isNull() || vb.isNull()) return va.isNull() && !vb.isNull();
  if (va.typeId() == QMetaType::LongLong && vb.typeId() == QMetaType::LongLong) return va.toLongLong() < vb.toLongLong();
  return va.toString() < vb.toString();
}
