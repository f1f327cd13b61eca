#pragma once
#include <QDate>
#include <QString>

#include "core/dados/db/database.h"

// A small farm written straight into a test database: reference rows and
// movement lines, so that herd tests state only what they show.
class FazendaTeste {
 public:
  explicit FazendaTeste(Database& db) : db_(db) {}

  int retiro(const QString& descricao);
  int pasto(const QString& descricao);
  int invernada(const QString& descricao, int idRetiro, int idPasto, const QString& area = QStringLiteral("10.00"));
  int categoria(const QString& descricao, const QString& sexo = QStringLiteral("M"),
                const QString& pesom = QStringLiteral("300.00"), const QString& ua = QStringLiteral("0.75"));
  int raca(const QString& descricao);
  int status(const QString& descricao);
  int era(const QString& descricao);

  // One movement line; the pasture is the invernada's current one. Returns its ID.
  int lanca(const QString& tipo, int quantidade, int idInvernada, int idCategoria, int idRaca, int idStatus,
            const QDate& data = QDate(2026, 1, 10), const QString& observacao = QString());

  // A ready group: one retiro, pasture, invernada, category, breed and status.
  struct Grupo {
    int retiro, pasto, invernada, categoria, raca, status;
  };
  Grupo grupoPadrao();

 private:
  int insere(const QString& tabela, const QString& descricao);
  Database& db_;
};
