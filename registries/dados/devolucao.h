#pragma once
#include <QList>
#include <QString>

#include "core/dados/datasetsdocumento.h"
#include "core/dados/db/database.h"
#include "core/dados/utils/money.h"

// The items of a fiscal document that can still be returned, and their copy
// into the document of the return.

// One returnable item of the origin document.
struct ItemDevolucao {
  int IDNF = 0;         // the origin document
  int IDNFPRODUTO = 0;  // the origin line (NF_PRODUTOS.CODIGO)
  int IDPRODUTO = 0;
  QString DESCRICAO;
  Money QUANTIDADEANTERIOR;  // what can still be returned
  Money QUANTIDADE;          // what is returned now
  Money QUANTIDADESALDO;     // what will remain returnable
  int DOCUMENTO = 0;
  Money VALORUNITARIO, VALORTOTAL;
  QString CST;    // the origin line's CSTICMS
  QString CHAVE;  // the origin document's access key
};

struct OrigemDevolucao {
  QString nomePessoa, chave;
  bool temItens = false;  // the document has lines (even if none can be returned)
  QList<ItemDevolucao> itens;
};

// The lines of document idnf with what each can still return: its quantity
// when it was never returned, the smallest balance its returns recorded
// otherwise; a line with nothing left is not offered.
OrigemDevolucao ItensDevolucao(Database& db, int idnf, int documento);

// The quantity typed for an item: within 0 and the balance it is taken as
// typed; above the balance it becomes the whole balance; below 0 it is 0.
void DefineQuantidade(ItemDevolucao& item, Money quantidade);
// Every item returns all it can.
void DevolveTudo(QList<ItemDevolucao>& itens);

// How the taxes of the copied items are chosen.
enum class TributacaoDevolucao { DosItens = 0, Digitada = 1, DaOrigem = 2 };

// Copies every item with a quantity above 0 into the document being built:
// cdsProdutosNF gets one item per row with the tax and value fields
// prorated to the quantity, and cdsNFDev the origin's access key (once, and
// only a key of 44 characters); the hand-over goes to destino.devolucao.
// All items are read first and appended together: a failure appends none.
// concatenaDescricao: the configuration's NFE_CONCDESCRIPROD.
EntregaDevolucao InsereItensDev(Database& db, const QList<ItemDevolucao>& itens, int idnf, int documento,
                                TributacaoDevolucao tributacao, bool concatenaDescricao, DatasetsDocumento& destino);
