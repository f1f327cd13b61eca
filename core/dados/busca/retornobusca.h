#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/dados/busca/tipobusca.h"
#include "core/dados/db/database.h"

// How the first column of a chosen row becomes text in the receiving
// control. For whole-number codes the three give the same digits.
enum class FormaCodigo {
  Inteiro,   // the value read as a 64-bit integer, written in decimal
  Texto,     // the value as text
  Exibicao,  // the text the list displays
};

// What a target takes from the row chosen in a kind's list: the columns,
// the code (when it takes one) first and the others in the order the
// receiving window writes them.
struct RetornoBusca {
  QStringList colunas;
  FormaCodigo forma = FormaCodigo::Texto;
  // A summary account (INCIDE 0) cannot be chosen.
  bool soContaAnalitica = false;
};

// The description of a pair; nullopt when the target does nothing with
// that kind (selecting then leaves the dialog open).
std::optional<RetornoBusca> DescreveRetorno(TTipoBusca tipo, TTipoRetorno retorno);

// The texts a target receives from one row, or why the row is refused.
struct EscolhaBusca {
  bool aceita = false;
  QString recusa;
  QStringList textos;  // one per column of the description
};

// exibicao gives the text the list displays for a column (the masked CPF,
// the formatted amount); without it the value's own text stands for it.
EscolhaBusca LeEscolha(const RetornoBusca& retorno, const Row& linha,
                       const std::function<QString(const QString& coluna)>& exibicao = {});

// The special permission that returning a document of another month needs:
// 35 for an incoming document (trDevEntrada), 34 for an outgoing one
// (trDevSaida), when the company's switch for it (DEV_DENOPERIODO,
// DEV_DSNOPERIODO) is on and the document's entry date lies in another month
// than today; 0 when none is needed (trDevSaidaRetirada never asks).
int PermissaoDevolucao(TTipoRetorno retorno, int chaveEntrada, int chaveSaida, const QDate& dataEntrada,
                       const QDate& hoje);
