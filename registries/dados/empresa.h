#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "core/dados/db/database.h"
#include "registries/dados/filhos.h"

// The statements of the company registry.

// The columns of EMPRESA that the registry and its reports carry: all of
// them but the e-mail password, which other programs read to send mail and
// which no report or list ever holds.
QStringList ColunasEmpresaVisiveis();

// The list: companies whose name starts with :PARAM, with their city's name
// (a company whose city has no row is not listed), key CODIGO.
QString SqlListaEmpresa();
// The one company of the details report (:ID is its CODIGO).
QString SqlDetalheEmpresa();

// Cities whose name starts with the text typed, whatever its case and accents
// (CODIGO, CIDADE, ESTADO).
QList<Row> CidadesPorNome(Database& db, const QString& texto);

// The federal revenue's charts of accounts (CODIGO text, DESCRICAO) and the
// company types (CODIGO, DESCRICAO), in code order.
QList<Row> ListaPlanosContaRfb(Database& db);
QList<Row> ListaTiposEmpresa(Database& db);

// The partners of a company, written with it.
DescricaoFilhos FilhosSociosEmpresa();
