#pragma once
#include <QString>
#include <optional>

#include "core/dados/conjuntomemoria.h"
#include "core/dados/utils/money.h"

// What the return-items picker hands to the document being built besides
// the items and the referenced documents.
struct EntregaDevolucao {
  std::optional<int> idPessoa;  // the origin document's person (NF.IDPESSOAS), when it was found
  QString nomePessoa;
  Money valorTotal, valorOutros, valorFrete, valorAcrescimo, valorDescontosNF;
  int tributacao = 0;    // 1: the taxes of the items; 0: typed or the origin's
  bool importou = false;  // the document now holds at least one item
};

// The in-memory datasets of the sales or fiscal document being built, which
// the search dialog's routines and pickers fill and the window that builds
// the document writes to the database. Column names are those of the
// tables: cdsNF (NF, one row), cdsProdutosNF (NF_PRODUTOS), cdsServicosNF
// (NF_SERVICOS), cdsOperacaoDAV (the payment lines, NF_OPERACOES),
// cdsNFDev (NF_DEVOLUCOES), cdsFaturaNF (NF_FATURA), cdsFaturaDAV
// (NF_FATURA_DAV), cdsXMLItens (the items read from an invoice file).
struct DatasetsDocumento {
  ConjuntoMemoria cdsNF, cdsProdutosNF, cdsServicosNF, cdsOperacaoDAV, cdsNFDev, cdsFaturaNF, cdsFaturaDAV,
      cdsXMLItens;
  QString TipoNF;  // document type code of the invoice file being read ("DE", "DS", ...)
  std::optional<EntregaDevolucao> devolucao;  // the last return picked

  void Limpa();
};

// The program's one set (the data module's).
DatasetsDocumento& DatasetsDoDocumento();

// Invoice-file items, on the row being changed: a quantity of 0 becomes 1,
// and the unit price follows the total (not for the return types "DE" and "DS").
void cdsXMLItensQUANTIDADEChange(Registro& item, const QString& tipoNF);
// A packing factor above 1 multiplies the quantity and keeps the item's total:
// unit price := total ÷ new quantity. A factor of 1 or less changes nothing.
void cdsXMLItensFATORChange(Registro& item, const QString& tipoNF);

// After instalment `parcela` (numbered from 1, in order) was edited, spreads
// what the total leaves over the later ones: equal shares rounded to 0.0001
// (ties to even), the last one taking the rest, so that they add up to the
// total; the edited and earlier ones keep their values. Nothing happens
// unless the dataset is being edited, nor when the last (or no) instalment
// was edited. valorParcela is not used.
void Parcela(ConjuntoMemoria& cdsFaturaNF, Money valorTotal, Money valorParcela, int parcela);
// The same on the sales document's instalments.
void ParcelaDAV(ConjuntoMemoria& cdsFaturaDAV, Money valorTotal, Money valorParcela, int parcela);
