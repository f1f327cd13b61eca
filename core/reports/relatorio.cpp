#include "core/reports/relatorio.h"

#include <QFileInfo>

#include "core/apppaths.h"
#include "core/dmconnection.h"
#include "core/mensagem.h"

TfrxRelatorio& Relatorio() {
  static TfrxRelatorio r;
  return r;
}

void TfrxDataset::Aponta(const QString& alias, QList<Row> linhas) {
  alias_ = alias;
  linhas_ = std::move(linhas);
  sql_.clear();
  params_.clear();
}

void TfrxDataset::ApontaSql(const QString& alias, const QString& sql, const Params& params) {
  alias_ = alias;
  linhas_.clear();
  sql_ = sql;
  params_ = params;
}

QList<Row> TfrxDataset::Linhas() const { return sql_.isEmpty() ? linhas_ : Database::main().select(sql_, params_); }

void TfrxRelatorio::LimpaVarRel() { variaveis_.clear(); }

void TfrxRelatorio::AddVariable(const QString& nome, const QString&, const QVariant& valor) {
  variaveis_.append({nome, valor});
}

QVariant TfrxRelatorio::Variavel(const QString& nome) const {
  for (const auto& [n, v] : variaveis_)
    if (n.compare(nome, Qt::CaseInsensitive) == 0) return v;
  return QVariant();
}

QString TfrxRelatorio::ShowArquivos() const {
  const QString v = dmConnection ? dmConnection->configini.ReadString(QStringLiteral("CONFIG"), QStringLiteral("LetraMapea"),
                                                                      QStringLiteral("c:"))
                                 : QStringLiteral("c:");
  return v.isEmpty() ? PastaPrograma() + QLatin1Char('/') : NormalizaCaminho(v);
}

void TfrxRelatorio::ShowReport() {
  // Placeholder until the report engine lands: finds the template only.
  const QString nome = dmConnection->prmRelatorio;
  const QString base = ShowArquivos();
  const QStringList lugares = {base + QStringLiteral("relatorios/personalizados/") + nome + QStringLiteral(".fr3"),
                               base + QStringLiteral("relatorios/") + nome + QStringLiteral(".fr3"),
                               CaminhoPrograma(QStringLiteral("relatorios/") + nome + QStringLiteral(".fr3"))};
  for (const QString& l : lugares)
    if (QFileInfo::exists(l)) {
      ultimoModelo_ = l;
      dmConnection->prmRelatorio.clear();
      return;
    }
  dmConnection->prmRelatorio = lugares.last();
  Mensagem(ERR_OTHER, QStringLiteral("Arquivo de relatório não encontrado!"), QStringLiteral("ERRO NO RELATÓRIO"), lugares.last());
}

void TfrxRelatorio::ImprimeNaoFiscal(const QString&) {}
void TfrxRelatorio::ShowACBR() {}
void TfrxRelatorio::DefineSaidaPdfTeste(const QString& caminhoPdf) { saidaPdfTeste_ = caminhoPdf; }
