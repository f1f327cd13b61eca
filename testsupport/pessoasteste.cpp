#include "testsupport/pessoasteste.h"

#include <QStringList>

void PessoasTeste::cidade(int codigo, const QString& nome, const QString& uf) {
  if (!db_.selectOne(QStringLiteral("SELECT SIGLA FROM ESTADO WHERE SIGLA = :U"), {{QStringLiteral("U"), uf}}))
    db_.execute(QStringLiteral("INSERT INTO ESTADO (SIGLA) VALUES (:U)"), {{QStringLiteral("U"), uf}});
  db_.execute(QStringLiteral("INSERT INTO CIDADE (CODIGO, CIDADE, ESTADO) VALUES (:C, :N, :U)"),
              {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}, {QStringLiteral("U"), uf}});
}

int PessoasTeste::pessoa(const QString& nome, const Params& colunas) {
  Params v{{QStringLiteral("NOME"), nome},         {QStringLiteral("APELIDO"), nome},
           {QStringLiteral("ENDERECO"), "RUA A"},  {QStringLiteral("NUMERORUA"), "10"},
           {QStringLiteral("BAIRRO"), "CENTRO"},   {QStringLiteral("CEP"), "79000000"},
           {QStringLiteral("CIDADE"), kCampoGrande}, {QStringLiteral("CLIENTE"), 1},
           {QStringLiteral("PESSOAFISICAJURIDICA"), "F"}};
  for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) v.insert(it.key(), it.value());
  QStringList cols, vals;
  Params p;
  for (auto it = v.cbegin(); it != v.cend(); ++it) {
    cols << it.key();
    if (it.value().isNull()) {
      vals << QStringLiteral("NULL");
      continue;
    }
    vals << QLatin1Char(':') + it.key();
    p.insert(it.key(), it.value());
  }
  return db_.insertReturning(QStringLiteral("INSERT INTO PESSOAS (%1) VALUES (%2) RETURNING CODIGO")
                                 .arg(cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", "))),
                             p)
      .toInt();
}

void PessoasTeste::pessoaComCodigo(int codigo, const QString& nome) {
  db_.execute(QStringLiteral("INSERT INTO PESSOAS (CODIGO, NOME, APELIDO, ENDERECO, CIDADE) VALUES (:C, :N, :N, 'RUA', :CI)"),
              {{QStringLiteral("C"), codigo}, {QStringLiteral("N"), nome}, {QStringLiteral("CI"), kCampoGrande}});
  // The database's next keys come after it.
  const qint64 atual = db_.scalar(QStringLiteral("SELECT GEN_ID(GEN_PESSOAS_ID, 0) FROM RDB$DATABASE")).toLongLong();
  if (atual < codigo)
    db_.scalar(QStringLiteral("SELECT GEN_ID(GEN_PESSOAS_ID, %1) FROM RDB$DATABASE").arg(codigo - atual));
}

int PessoasTeste::conta(const QString& sql, const Params& p) { return db_.scalar(sql, p).toInt(); }
