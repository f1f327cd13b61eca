#pragma once
#include <QAbstractTableModel>

#include "core/db/database.h"

// Read-only table model over rows read in full: one column per field, dates
// shown dd/MM/yyyy; the sort role gives the raw value so that a proxy sorts
// numbers and dates by value.
class ModeloLinhas : public QAbstractTableModel {
  Q_OBJECT
 public:
  struct Coluna {
    QString campo;
    QString titulo;
  };
  explicit ModeloLinhas(QList<Coluna> colunas, QObject* parent = nullptr);

  void defineLinhas(QList<Row> linhas);
  const QList<Row>& linhas() const { return linhas_; }
  const Row& linha(int i) const { return linhas_.at(i); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QList<Coluna> colunas_;
  QList<Row> linhas_;
};
