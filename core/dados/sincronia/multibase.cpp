/*
 * Runs the whole copy in a fixed order: documents come in, then fiscal-printer documents, then
 * each registry table goes out with its key column. Each step commits on its own, and a throw
 * stops the steps after it.
 */
#include "core/dados/sincronia/multibase.h"

#include <QStringList>
#include <utility>

#include "core/dados/sincronia/documentos.h"
#include "core/dados/sincronia/envio.h"

ResultadoMultiBase SincronizaMultiBase(Database& trabalho, Database& empresa, const std::function<void()>& aviso) {
  static const QList<std::pair<QString, QString>> tabelas = {
      {QStringLiteral("CONFIG"), QStringLiteral("ID")},         {QStringLiteral("TRIBUTACAO"), QStringLiteral("CODIGO")},
      {QStringLiteral("TRIBUTACAO_ITENS"), QStringLiteral("CODIGO")}, {QStringLiteral("UNIDADES"), QStringLiteral("CODIGO")},
      {QStringLiteral("PRODUTOS"), QStringLiteral("CODIGO")},   {QStringLiteral("PESSOAS"), QStringLiteral("CODIGO")}};
  if (aviso) aviso();
  ResultadoMultiBase r;
  // Read before any step, so the flag describes the working database as it was at the start.
  r.semRegistroDeEnvio = !TemRegistroDeEnvio(trabalho);
  r.documentos = CopiaDocumentos(trabalho, empresa);
  r.emitidos = CopiaDocumentosEmitidos(trabalho, empresa);
  // Tables go in list order, and their row counts are summed.
  for (const auto& [tabela, chave] : tabelas) r.enviadas += EnviaTabela(trabalho, empresa, tabela, chave);
  return r;
}
