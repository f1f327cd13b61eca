#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QSortFilterProxyModel>

#include "core/db/database.h"

// A column of a registry's list.
struct ColunaLista {
  enum class Tipo { Texto, Inteiro, Decimal };
  QString campo;   // column of the list statement
  QString titulo;  // grid title; the column name when empty
  Tipo tipo = Tipo::Texto;
  bool visivel = true;  // fetched but not shown when false
  int largura = 0;      // initial width in pixels; 0: by its kind (a saved layout prevails)
};

// Every row of the list statement, fetched in full (the driver reports no
// size, so a lazy model could not be sorted).
class ModeloLista : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int PapelValor = Qt::UserRole + 1;  // the raw value, for sorting

  ModeloLista(QList<ColunaLista> colunas, QObject* parent = nullptr);
  void DefineLinhas(QList<Row> linhas);
  const QList<Row>& linhas() const { return linhas_; }
  const QList<ColunaLista>& colunas() const { return colunas_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int secao, Qt::Orientation o, int role) const override;

 private:
  QList<ColunaLista> colunas_;
  QList<Row> linhas_;
};

// The list as the grid shows it: ordered ascending by the last title
// clicked, an order that holds across reloads, and with every second row
// striped (by its position as shown).
class ListaOrdenada : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit ListaOrdenada(QObject* parent = nullptr);
  // Orders by a column, always ascending; -1 keeps the statement's order.
  void Ordena(int coluna);
  int colunaOrdem() const { return coluna_; }
  QVariant data(const QModelIndex& index, int role) const override;

 protected:
  bool lessThan(const QModelIndex& a, const QModelIndex& b) const override;

 private:
  int coluna_ = -1;
};
