#pragma once
#include "core/dados/busca/pedidobusca.h"
#include "core/ui/janelabase.h"

class QLineEdit;

// The part of the representative commission window that the search
// dialog's targets act on: the representative, the subgroup left out and
// the commission with its percentage and total.
class TfrmComissaoRepresentante : public JanelaBase, public ReceptorBusca {
  Q_OBJECT
 public:
  explicit TfrmComissaoRepresentante(QWidget* pai = nullptr);

  // The representative (tPessoas) or the subgroup left out (tProdutoSubGrupo)
  // chosen in the search dialog; the commission follows.
  void RecebeBusca(const EscolhaFeita& escolha) override;

  QLineEdit* edCodRepresentante;
  QLineEdit* edRepresentante;
  QLineEdit* edCodSubGrupo;
  QLineEdit* edSubGrupo;
  QLineEdit* edComissao;
  QLineEdit* edPercentual;
  QLineEdit* edTotal;
};

// The commission of the representative in the window, leaving out the
// products of the subgroup it names; a representative without sales is told
// so and the window is cleared.
void CalculaComissao(TfrmComissaoRepresentante& f);
