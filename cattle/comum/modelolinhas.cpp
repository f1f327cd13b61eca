#include "cattle/comum/modelolinhas.h"

#include <QDate>

ModeloLinhas::ModeloLinhas(QList<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent), colunas_(std::move(colunas)) {}

void ModeloLinhas::defineLinhas(QList<Row> linhas) {
  beginResetModel();
  linhas_ = std::move(linhas);
  endResetModel();
}

int ModeloLinhas::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(linhas_.size()); }
int ModeloLinhas::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(colunas_.size()); }

QVariant ModeloLinhas::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Row& r = linhas_.at(index.row());
  const QString& campo = colunas_.at(index.column()).campo;
  if (!r.has(campo)) return {};
  const QVariant v = r.value(campo);
  switch (role) {
    case Qt::DisplayRole:
      if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
      return v;
    case Qt::UserRole:
      return v;
    case Qt::TextAlignmentRole:
      if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      return {};
    default:
      return {};
  }
}

QVariant ModeloLinhas::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < colunas_.size())
    return colunas_.at(section).titulo;
  return QAbstractTableModel::headerData(section, orientation, role);
}
