#pragma once
#include <QList>
#include <optional>

#include "core/dados/db/database.h"

// The per-company configuration row and the document datasets.
class TdmDataSets {
 public:
  // Creation: opens fdqConfig for company 0; an error leaves it closed.
  TdmDataSets();

  // Reopens the configuration row of a company into the session. Throws DbError.
  void AbreConfig(int empresa);
  // The session's row, or nullopt while closed (unreachable database, no row).
  const std::optional<Row>& fdqConfig() const;
  int ultimoParametro() const;
  // An integer column of the open row; the default when closed or absent.
  int ConfigInt(const QString& coluna, int padrao = 0) const;
};

// Bank-account lookup by company.
class TdmConsultas {
 public:
  bool BuscaBanco(int empresa);
  const QList<Row>& fdqBanco() const { return banco_; }

 private:
  QList<Row> banco_;
};

extern TdmDataSets* dmDataSets;
extern TdmConsultas* dmConsultas;
