#pragma once
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <stdexcept>

#include "core/money.h"

// A failed statement or connection. what() is a short Portuguese text for the
// user; textoDriver() carries the database's own words for the detail panel and
// the log.
class DbError : public std::runtime_error {
 public:
  DbError(const QString& mensagem, QString textoDriver, QString sql = QString());
  QString mensagem() const { return QString::fromUtf8(what()); }
  const QString& textoDriver() const { return textoDriver_; }
  const QString& sql() const { return sql_; }
  // Another station holds the row (lock or update conflict, deadlock):
  // the work may be retried in a new transaction.
  bool conflito() const;

 private:
  QString textoDriver_;
  QString sql_;
};

// One row of a result, read by column name (upper case, as the database gives
// them). Text values arrive right-trimmed (CHAR columns come back padded).
class Row {
 public:
  Row() = default;
  Row(QSharedPointer<const QHash<QString, int>> colunas, QList<QVariant> valores,
      QSharedPointer<const QSet<QString>> decimais = {});

  bool has(const QString& coluna) const;
  QVariant value(const QString& coluna) const;
  bool isNull(const QString& coluna) const;
  QString str(const QString& coluna) const;
  int toInt(const QString& coluna) const;  // whole part of a decimal; 0 when null
  qint64 toLongLong(const QString& coluna) const;
  Money money(const QString& coluna) const;
  QDate date(const QString& coluna) const;
  QTime time(const QString& coluna) const;
  QStringList colunas() const;
  const QList<QVariant>& valores() const { return valores_; }
  // The column holds exact decimals (NUMERIC, DECIMAL), which arrive as text
  // ("1234.5"), so that a reader can tell them from text columns.
  bool decimal(const QString& coluna) const { return decimais_ && decimais_->contains(coluna.toUpper()); }

 private:
  int indice(const QString& coluna) const;
  QSharedPointer<const QHash<QString, int>> colunas_;
  QList<QVariant> valores_;
  QSharedPointer<const QSet<QString>> decimais_;
};

using Params = QVariantMap;

// One connection to a company database, opened with the first statement.
// Every value reaches SQL as a bound :PARAM; numerics are read exactly.
// A statement run outside a Transaction commits on its own and sees the
// latest commits of other stations.
class Database {
 public:
  explicit Database(QString nomeConexao);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The main connection of the program (every form's queries).
  static Database& main();

  // Replaces the parameters and closes the connection; nothing connects here.
  void configura(const QString& banco, const QString& usuario, const QString& senha);
  const QString& banco() const { return banco_; }
  const QString& usuario() const { return usuario_; }
  const QString& senha() const { return senha_; }
  void fecha();
  bool aberta() const;
  void abre();  // throws DbError

  QList<Row> select(const QString& sql, const Params& p = {});
  std::optional<Row> selectOne(const QString& sql, const Params& p = {});
  QVariant scalar(const QString& sql, const Params& p = {});
  // Runs a write; returns the rows affected.
  int execute(const QString& sql, const Params& p = {});
  // Runs a statement whose row count means nothing (DDL).
  void executeDdl(const QString& sql);
  // Runs an INSERT ... RETURNING and gives the first returned value (the new key).
  QVariant insertReturning(const QString& sql, const Params& p = {});

  bool emTransacao() const { return emTransacao_; }
  QSqlDatabase qt() const;
  const QString& nomeConexao() const { return nome_; }

 private:
  friend class Transaction;
  QSqlQuery executa(const QString& sql, const Params& p);
  QString nome_;
  QString banco_, usuario_, senha_;
  bool emTransacao_ = false;
};

// One short transaction: every statement on the connection between its
// construction and commit() belongs to it; whatever was not committed is
// rolled back when it goes out of scope.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Database& db_;
  bool ativa_ = false;
};

// Runs work inside a fresh transaction and commits it; on a conflict with
// another station retries up to the given number of attempts, then rethrows.
void ComTransacao(Database& db, const std::function<void()>& trabalho, int tentativas = 5);

// Builds a conjunctive filter for statements that vary: each added condition
// carries its own bound values.
struct FiltroSql {
  QString texto;
  Params params;
  void adiciona(const QString& condicao, const Params& valores = {});
};
