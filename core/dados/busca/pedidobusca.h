#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "core/dados/busca/consultabusca.h"
#include "core/dados/busca/tipobusca.h"
#include "core/dados/db/database.h"

// What a window asks of the search dialog: what to list, where the choice
// goes, the context key (the operation whose accounts tContaGerencialEsp
// lists) and the text the search starts from.
struct PedidoBusca {
  TTipoBusca tipo = TTipoBusca::tPessoas;
  TTipoRetorno retorno = TTipoRetorno::trCliForn;
  int id = 0;
  QString texto;
};

// The row chosen in the dialog, as its caller receives it.
struct EscolhaFeita {
  TTipoBusca tipo = TTipoBusca::tPessoas;
  TTipoRetorno retorno = TTipoRetorno::trCliForn;
  Row linha;           // the whole row
  QStringList textos;  // what the target takes, in the order of its description (DescreveRetorno)
  QList<Row> itens;    // trNFRervaItens: the reservation's items (IDPRODUTO, QUANTIDADE), in order
};

// The one way a choice goes back: the window that opens the dialog gives a
// receiver, which writes the choice into its own controls and moves its
// focus. The dialog closes after the receiver returns.
class ReceptorBusca {
 public:
  virtual ~ReceptorBusca() = default;
  // A RecusaBusca (the record is not being edited, for one) is shown to the
  // user and keeps the dialog open; so does any other failure.
  virtual void RecebeBusca(const EscolhaFeita& escolha) = 0;
  // Values of the caller that narrow a few searches (the transfer type of a
  // cash or bank transfer, the commission report's mode).
  virtual void AjustaContexto(ContextoBusca& contexto) const { (void)contexto; }
};

// A receiver's refusal of a choice; its text is shown as it stands.
class RecusaBusca : public std::runtime_error {
 public:
  explicit RecusaBusca(const QString& texto) : std::runtime_error(texto.toStdString()) {}
  QString texto() const { return QString::fromStdString(what()); }
};
