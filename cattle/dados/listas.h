#pragma once
#include <QList>

#include "core/dados/db/database.h"

// The lists the cattle windows choose from, ordered by description; each row
// carries its key (ID) and DESCRICAO, and the table's other columns.
enum class ListaBoi { Retiro, Pasto, Raca, Categoria, Status };
QList<Row> ListaReferencia(Database& db, ListaBoi lista);
// The invernadas of a retiro (IDPASTO with each).
QList<Row> InvernadasDoRetiro(Database& db, int idRetiro);
// The categories of the same sex as the given one.
QList<Row> CategoriasDoMesmoSexo(Database& db, int idCategoria);
// The users, CODIGO and USUARIO, by name.
QList<Row> ListaUsuarios(Database& db);
