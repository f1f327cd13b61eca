#pragma once
#include <QList>
#include <QString>

#include "core/dados/busca/tipobusca.h"

// A mask that the list chooses row by row from that row's own values.
enum class MascaraColuna {
  Nenhuma,
  CpfCnpj,  // CPF when the row's PESSOAFISICAJURIDICA is 'F', CNPJ otherwise
  Fone,     // the phone mask that fits the row's number
};

// One adjustment of a result column, named by its field; the field is in
// the result of the kind's statement for that target. Unset parts keep what
// the list would show anyway.
struct AjusteColuna {
  QString campo;
  bool oculta = false;
  QString titulo;          // column title
  QString formato;         // number display format ("#,###0.000", "#,##0.00")
  int largura = 0;         // pixels
  int corFonte = -1;       // 0xRRGGBB
  MascaraColuna mascara = MascaraColuna::Nenhuma;
};

// How the search dialog shows a kind's result.
struct ApresentacaoBusca {
  QString caption;
  bool datas = false;               // the two date edits are shown
  bool destacaSinteticas = false;   // rows whose INCIDE is 0 are drawn in bold italic
  QList<AjusteColuna> colunas;
};

// The look of a kind's list for a target (the document search shows its
// codes and amounts differently for transport manifests).
ApresentacaoBusca ApresentaBusca(TTipoBusca tipo, TTipoRetorno retorno);
