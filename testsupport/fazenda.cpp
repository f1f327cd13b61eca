#include "testsupport/fazenda.h"

#include "cattle/dados/movimento.h"

int FazendaTeste::insere(const QString& tabela, const QString& descricao) {
  return db_.insertReturning(QStringLiteral("INSERT INTO %1 (DESCRICAO) VALUES (:D) RETURNING ID").arg(tabela),
                             {{QStringLiteral("D"), descricao}})
      .toInt();
}

int FazendaTeste::retiro(const QString& d) { return insere(QStringLiteral("BOI_RETIRO"), d); }
int FazendaTeste::pasto(const QString& d) { return insere(QStringLiteral("BOI_PASTO"), d); }
int FazendaTeste::raca(const QString& d) { return insere(QStringLiteral("BOI_RACA"), d); }
int FazendaTeste::status(const QString& d) { return insere(QStringLiteral("BOI_STATUS"), d); }
int FazendaTeste::era(const QString& d) { return insere(QStringLiteral("BOI_ERA"), d); }

int FazendaTeste::invernada(const QString& d, int idRetiro, int idPasto, const QString& area) {
  return db_.insertReturning(QStringLiteral("INSERT INTO BOI_INVERNADA (DESCRICAO, AREA, IDPASTO, IDRETIRO) "
                                            "VALUES (:D, :A, :P, :R) RETURNING ID"),
                             {{QStringLiteral("D"), d}, {QStringLiteral("A"), area}, {QStringLiteral("P"), idPasto},
                              {QStringLiteral("R"), idRetiro}})
      .toInt();
}

int FazendaTeste::categoria(const QString& d, const QString& sexo, const QString& pesom, const QString& ua) {
  return db_.insertReturning(QStringLiteral("INSERT INTO BOI_CATEGORIA (DESCRICAO, PESOM, UA, SEXO) "
                                            "VALUES (:D, :P, :U, :S) RETURNING ID"),
                             {{QStringLiteral("D"), d}, {QStringLiteral("P"), pesom}, {QStringLiteral("U"), ua},
                              {QStringLiteral("S"), sexo}})
      .toInt();
}

int FazendaTeste::lanca(const QString& tipo, int quantidade, int idInvernada, int idCategoria, int idRaca, int idStatus,
                        const QDate& data, const QString& observacao) {
  const auto inv = db_.selectOne(QStringLiteral("SELECT IDRETIRO, IDPASTO FROM BOI_INVERNADA WHERE ID = :ID"),
                                 {{QStringLiteral("ID"), idInvernada}});
  // The program's own insert, in the invernada's retiro and pasture of now.
  const GrupoBoi g{inv ? inv->toInt(QStringLiteral("IDRETIRO")) : 0, idInvernada, idCategoria, idRaca, idStatus};
  return InsereMovimento(db_, tipo, g, inv ? inv->toInt(QStringLiteral("IDPASTO")) : 0, quantidade, data, 1, observacao);
}

FazendaTeste::Grupo FazendaTeste::grupoPadrao() {
  Grupo g{};
  g.retiro = retiro(QStringLiteral("RETIRO SEDE"));
  g.pasto = pasto(QStringLiteral("BRAQUIARIA"));
  g.invernada = invernada(QStringLiteral("INVERNADA 1"), g.retiro, g.pasto);
  g.categoria = categoria(QStringLiteral("BOI MAGRO"));
  g.raca = raca(QStringLiteral("NELORE"));
  g.status = status(QStringLiteral("ENGORDA"));
  return g;
}
