#include "testsupport/fazenda.h"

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
  return db_.insertReturning(
              QStringLiteral("INSERT INTO BOI_LANCAMENTO (DATA, HORA, IDRETIRO, IDINVERNADA, IDBASTO, IDCATEGORIA, IDRACA, "
                             "IDSTATUS, QUANTIDADE, TIPOMOVIMENTO, IDUSUARIO, OBSERVACAO) VALUES (:DATA, CURRENT_TIME, "
                             ":RETIRO, :INV, :PASTO, :CAT, :RACA, :STATUS, :QTD, :TIPO, 1, :OBS) RETURNING ID"),
              {{QStringLiteral("DATA"), data},
               {QStringLiteral("RETIRO"), inv ? inv->toInt(QStringLiteral("IDRETIRO")) : 0},
               {QStringLiteral("INV"), idInvernada},
               {QStringLiteral("PASTO"), inv ? inv->toInt(QStringLiteral("IDPASTO")) : 0},
               {QStringLiteral("CAT"), idCategoria},
               {QStringLiteral("RACA"), idRaca},
               {QStringLiteral("STATUS"), idStatus},
               {QStringLiteral("QTD"), quantidade},
               {QStringLiteral("TIPO"), tipo},
               {QStringLiteral("OBS"), observacao}})
      .toInt();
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
