#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include "core/db/database.h"

// The report service of the connection module: one report at a time.
//
// A window that prints:
//   TfrxRelatorio& rel = Relatorio();
//   rel.LimpaVarRel();                                   // then its variables:
//   rel.AddVariable("VAR_IDRETIRO", "Integer", 5);
//   rel.frxdsRelatorio.Aponta("BOI_PASTO", linhas);       // rows under the template's alias
//   dmConnection->prmRelatorio = "boipastos";
//   rel.ShowReport();
class TfrxDataset {
 public:
  // Points the adapter at rows already read (the caller's list).
  void Aponta(const QString& alias, QList<Row> linhas);
  // Points the adapter at a statement, run with bound parameters when the report is prepared.
  void ApontaSql(const QString& alias, const QString& sql, const Params& params = {});
  const QString& UserName() const { return alias_; }
  // The rows as the report sees them (runs the statement when one was given).
  QList<Row> Linhas() const;

 private:
  QString alias_ = QStringLiteral("frxDBDataset1");
  QList<Row> linhas_;
  QString sql_;
  Params params_;
};

class TfrxRelatorio {
 public:
  TfrxDataset frxdsRelatorio;

  // Clears the script variables and registers the report functions.
  void LimpaVarRel();
  // Adds one script variable ("Integer", "String", "Date", "Currency"...).
  void AddVariable(const QString& nome, const QString& tipo, const QVariant& valor);
  QVariant Variavel(const QString& nome) const;

  // Finds the template named by dmConnection->prmRelatorio and designs,
  // prints or previews it; returns when that is finished.
  void ShowReport();
  void ImprimeNaoFiscal(const QString& texto);
  // The report base folder ("LetraMapea" of "CONFIG", default "c:"; empty = program folder).
  QString ShowArquivos() const;
  void ShowACBR();

  // Test seam: while set, every report that would be previewed or printed is
  // prepared and written to this PDF file instead, and the template found is kept.
  void DefineSaidaPdfTeste(const QString& caminhoPdf);
  const QString& UltimoModelo() const { return ultimoModelo_; }

 private:
  QList<std::pair<QString, QVariant>> variaveis_;
  QString saidaPdfTeste_;
  QString ultimoModelo_;
};

// The program's one report object.
TfrxRelatorio& Relatorio();
