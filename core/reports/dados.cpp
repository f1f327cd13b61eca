#include "core/reports/dados.h"

namespace rel {

Conjunto ConjuntoDeLinhas(const QString& alias, QList<Row> linhas) {
  Conjunto c{alias, std::move(linhas), {}};
  if (!c.linhas.isEmpty())
    for (const QString& coluna : c.linhas.first().colunas())
      if (c.linhas.first().decimal(coluna)) c.numericas.insert(coluna);
  return c;
}

Conjunto ConjuntoDeSql(const QString& alias, const QString& sql, const Params& params) {
  return ConjuntoDeLinhas(alias, Database::main().selectSomenteLeitura(sql, params));
}

Params ParametrosDasVariaveis(const QString& sql, const Variaveis& variaveis) {
  Params p;
  for (int i = 0; i < sql.size(); ++i) {
    const QChar c = sql.at(i);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {  // text and quoted names hold no parameters
      const int fim = sql.indexOf(c, i + 1);
      i = fim < 0 ? int(sql.size()) : fim;
      continue;
    }
    if (c != QLatin1Char(':') || i + 1 >= sql.size() || !(sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_')))
      continue;
    int j = i + 1;
    while (j < sql.size() && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_'))) ++j;
    const QString nome = sql.mid(i + 1, j - i - 1);
    const qsizetype v = IndiceVariavel(variaveis, nome);
    if (v < 0) throw ErroRelatorio(QStringLiteral("o parâmetro :%1 da consulta não tem variável de mesmo nome").arg(nome));
    p.insert(nome, variaveis[v].second);
    i = j - 1;
  }
  return p;
}

}  // namespace rel
