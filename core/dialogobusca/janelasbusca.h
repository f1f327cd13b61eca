#pragma once
#include <QString>
#include <functional>
#include <optional>

#include "core/dados/busca/tipobusca.h"

class QWidget;

// Windows that the search dialog opens for a few choices. They belong to
// other parts of the system, which register them when the program starts;
// while one is not registered, the choice that needs it says so and the
// dialog stays open.

// The return-items picker, for a document chosen with trDevEntrada,
// trDevSaida or trDevSaidaRetirada: the origin document's key (NF.CODIGO) and
// number, and whether its tax-mode choice is hidden (trDevSaidaRetirada).
// The picker hands its items to the document being built; the dialog closes
// when the picker has closed.
struct DocumentoDevolucao {
  TTipoRetorno retorno = TTipoRetorno::trDevEntrada;
  int idNf = 0;
  int documento = 0;
  bool ocultaTributacao = false;
};
using AbreDevolucaoFn = std::function<void(QWidget* pai, const DocumentoDevolucao& documento)>;
void RegistraJanelaDevolucao(AbreDevolucaoFn abre);
bool JanelaDevolucaoDisponivel();
void AbreJanelaDevolucao(QWidget* pai, const DocumentoDevolucao& documento);

// The variants of a product with variants (GRADE_PAI 1), chosen for a fiscal
// document. The window lists the product's variants and answers:
// aberta false when it could not list them; otherwise the chosen variant's
// code, or none when the user chose nothing.
struct EscolhaVariante {
  bool aberta = false;
  std::optional<qint64> codigo;
};
using EscolheVarianteFn = std::function<EscolhaVariante(QWidget* pai, qint64 codigo, const QString& descricao)>;
void RegistraJanelaVariantes(EscolheVarianteFn escolhe);
bool JanelaVariantesDisponivel();
EscolhaVariante EscolheVariante(QWidget* pai, qint64 codigo, const QString& descricao);
