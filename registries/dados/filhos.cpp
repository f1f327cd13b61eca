#include "registries/dados/filhos.h"

#include <algorithm>

#include "registries/dados/registroeditor.h"

namespace {
// Names come from the registry's description, never from the user.
QString Id(const QString& nome) { return QLatin1Char('"') + nome + QLatin1Char('"'); }

QString Lista(const QStringList& colunas) {
  QStringList l;
  for (const QString& c : colunas) l << Id(c);
  return l.join(QStringLiteral(", "));
}

// A row as comparable text: the same values read twice give the same text.
QString Assinatura(const DescricaoFilhos& d, const Row& r) {
  QStringList partes;
  for (const QString& c : d.colunas) {
    const QVariant v = r.value(c);
    if (v.isNull())
      partes << QStringLiteral("<null>");
    else if (r.decimal(c) || v.userType() == qMetaTypeId<Money>())
      partes << Money::fromVariant(v).toSql();
    else
      partes << v.toString();
  }
  return partes.join(QChar(0x1f));
}

QStringList Assinaturas(const DescricaoFilhos& d, const QList<Row>& linhas) {
  QStringList l;
  for (const Row& r : linhas) l << Assinatura(d, r);
  std::sort(l.begin(), l.end());
  return l;
}
}  // namespace

QList<Row> LeFilhos(Database& db, const DescricaoFilhos& d, const QVariant& chavePai) {
  QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :PAI").arg(Lista(d.colunas), Id(d.tabela), Id(d.colunaPai));
  if (!d.ordem.isEmpty()) sql += QStringLiteral(" ORDER BY ") + d.ordem;
  return db.select(sql, {{QStringLiteral("PAI"), chavePai}});
}

void GravaFilhos(Database& db, const DescricaoFilhos& d, const QVariant& chavePai, const QList<Row>& lidas,
                 const QList<Row>& linhas) {
  if (Assinaturas(d, LeFilhos(db, d, chavePai)) != Assinaturas(d, lidas))
    throw RegistroRecusado(
        QStringLiteral("Os itens de %1 foram alterados por outra estação depois de lidos; nada foi gravado.").arg(d.tabela),
        true);
  ApagaFilhos(db, d, chavePai);
  QStringList valores;
  for (const QString& c : d.colunas) valores << QStringLiteral(":V_") + c;
  const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:PAI, %4)")
                          .arg(Id(d.tabela), Id(d.colunaPai), Lista(d.colunas), valores.join(QStringLiteral(", ")));
  for (const Row& r : linhas) {
    Params p{{QStringLiteral("PAI"), chavePai}};
    for (const QString& c : d.colunas) p.insert(QStringLiteral("V_") + c, r.value(c));
    db.execute(sql, p);
  }
}

void ApagaFilhos(Database& db, const DescricaoFilhos& d, const QVariant& chavePai) {
  db.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :PAI").arg(Id(d.tabela), Id(d.colunaPai)),
             {{QStringLiteral("PAI"), chavePai}});
}

Row LinhaFilha(const QStringList& colunas, const QList<QVariant>& valores) {
  auto nomes = QSharedPointer<QHash<QString, int>>::create();
  for (int i = 0; i < colunas.size(); ++i) nomes->insert(colunas[i].toUpper(), i);
  return Row(nomes, valores);
}
