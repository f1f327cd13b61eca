#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include "core/dados/db/database.h"
#include "core/dados/utils/money.h"

// One row of an in-memory dataset: values by column name (upper case, as the
// table names them). Amounts and quantities are kept as Money.
class Registro {
 public:
  Registro() = default;
  bool has(const QString& campo) const { return valores_.contains(campo.toUpper()); }
  bool isNull(const QString& campo) const;
  QVariant value(const QString& campo) const { return valores_.value(campo.toUpper()); }
  void define(const QString& campo, const QVariant& valor) { valores_.insert(campo.toUpper(), valor); }
  void defineMoney(const QString& campo, Money valor) { define(campo, QVariant::fromValue(valor)); }

  Money money(const QString& campo) const { return Money::fromVariant(value(campo)); }
  int toInt(const QString& campo) const;
  QString str(const QString& campo) const;
  QStringList campos() const { return valores_.keys(); }

  // The row as a list shows it (Money as exact decimal text).
  Row linha(const QStringList& campos) const;

 private:
  QVariantMap valores_;
};

// The rows a window keeps in memory before it writes them (the items of a
// document being built, its instalments, the documents it refers to): rows in
// order, the current row, and whether that row is being edited.
class ConjuntoMemoria {
 public:
  enum class Estado { Navegacao, Edicao, Insercao };

  // A new row at the end, made current, in insertion.
  Registro& Append();
  // The current row goes into edition (nothing when there is none).
  void Edit();
  // Ends the edition or insertion of the current row.
  void Post() { estado_ = Estado::Navegacao; }
  void EmptyDataSet();

  Estado estado() const { return estado_; }
  bool emEdicao() const { return estado_ != Estado::Navegacao; }
  int RecordCount() const { return int(linhas_.size()); }
  bool IsEmpty() const { return linhas_.isEmpty(); }

  // The current row (nullptr in an empty dataset).
  Registro* Atual();
  const Registro* Atual() const;
  void DefineRecNo(int i);
  void First() { DefineRecNo(linhas_.isEmpty() ? -1 : 0); }

  Registro& operator[](int i) { return linhas_[i]; }
  const Registro& operator[](int i) const { return linhas_.at(i); }
  const QList<Registro>& linhas() const { return linhas_; }

  // Sum of one column over every row.
  Money Soma(const QString& campo) const;
  // The rows as a list shows them.
  QList<Row> Linhas(const QStringList& campos) const;

 private:
  QList<Registro> linhas_;
  int atual_ = -1;
  Estado estado_ = Estado::Navegacao;
};
