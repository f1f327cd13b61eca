#include "cattle/dados/listas.h"

QList<Row> ListaReferencia(Database& db, ListaBoi lista) {
  switch (lista) {
    case ListaBoi::Retiro: return db.select(QStringLiteral("SELECT * FROM BOI_RETIRO ORDER BY DESCRICAO"));
    case ListaBoi::Pasto: return db.select(QStringLiteral("SELECT * FROM BOI_PASTO ORDER BY DESCRICAO"));
    case ListaBoi::Raca: return db.select(QStringLiteral("SELECT * FROM BOI_RACA ORDER BY DESCRICAO"));
    case ListaBoi::Categoria: return db.select(QStringLiteral("SELECT * FROM BOI_CATEGORIA ORDER BY DESCRICAO"));
    case ListaBoi::Status: return db.select(QStringLiteral("SELECT * FROM BOI_STATUS ORDER BY DESCRICAO"));
  }
  return {};
}

QList<Row> InvernadasDoRetiro(Database& db, int idRetiro) {
  return db.select(QStringLiteral("SELECT * FROM BOI_INVERNADA B WHERE B.IDRETIRO = :PARAM ORDER BY B.DESCRICAO"),
                   {{QStringLiteral("PARAM"), idRetiro}});
}

QList<Row> CategoriasDoMesmoSexo(Database& db, int idCategoria) {
  const QVariant sexo = db.scalar(QStringLiteral("SELECT SEXO FROM BOI_CATEGORIA WHERE ID = :PARAM"),
                                  {{QStringLiteral("PARAM"), idCategoria}});
  return db.select(QStringLiteral("SELECT * FROM BOI_CATEGORIA WHERE SEXO = :PARAM ORDER BY DESCRICAO"),
                   {{QStringLiteral("PARAM"), sexo.toString().trimmed()}});
}

QList<Row> ListaUsuarios(Database& db) {
  return db.select(QStringLiteral("SELECT CODIGO, USUARIO FROM USUARIOS ORDER BY USUARIO"));
}
