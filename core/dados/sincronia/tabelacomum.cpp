/*
 * Finds which columns of a table two databases share and builds the INSERT and parameters that
 * move a row by those columns. Insercao numbers the :P markers by position and Valores binds P0..
 * in the same way, so both must be given the same column list. Identidade turns column values into
 * one text for matching rows.
 */
#include "core/dados/sincronia/tabelacomum.h"

#include "core/dados/sincronia/metadados.h"
#include "core/dados/utils/textovalor.h"

TabelaComum TabelaComum::Le(Database& destino, Database& origem, const QString& nome, bool* origemExiste) {
  TabelaComum t;
  t.nome = nome;
  t.destino = ColunasTabela(destino, nome);
  // A missing destination table throws, while a missing source table is only reported through
  // origemExiste.
  if (t.destino.isEmpty())
    throw DbError(QStringLiteral("A tabela %1 não existe no banco de dados de destino da cópia.").arg(nome), QString());
  const QStringList origemColunas = ColunasTabela(origem, nome);
  if (origemExiste) *origemExiste = !origemColunas.isEmpty();
  for (const QString& c : t.destino)
    if (origemColunas.contains(c)) t.comuns << c;
  // Empty when the key is composite or absent.
  t.chave = ChavePrimaria(destino, nome);
  t.md5 = t.destino.contains(QStringLiteral("MD5"));
  return t;
}

QString TabelaComum::Insercao(const QStringList& colunas, const QStringList& retorno) const {
  QStringList marcas;
  for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral(":P%1").arg(i);
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
      .arg(Identificador(nome), ListaIdentificadores(colunas), marcas.join(QLatin1Char(',')),
           ListaIdentificadores(retorno));
}

Params TabelaComum::Valores(const Row& linha, const QStringList& colunas, const QHash<QString, QVariant>& fixos) {
  Params p;
  for (int i = 0; i < colunas.size(); ++i) {
    const QString& c = colunas.at(i);
    // A column named in fixos takes the fixed value even when the row has its own.
    p.insert(QStringLiteral("P%1").arg(i), fixos.contains(c) ? fixos.value(c) : linha.value(c));
  }
  return p;
}

QString Identidade(const Row& linha, const QStringList& colunas) {
  QString s;
  for (const QString& c : colunas) {
    const QVariant v = linha.value(c);
    // Each value is prefixed by one marker for null and another for present, then followed by a
    // separator, so a null never equals an empty text and columns cannot run together; unlike the
    // digest, nothing is trimmed.
    s += v.isNull() ? QStringLiteral("\x01") : QLatin1Char('\x02') + TextoValor(v, linha.decimal(c));
    s += QLatin1Char('\x1f');
  }
  return s;
}
