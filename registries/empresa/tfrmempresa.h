#pragma once
#include <QSet>

#include "core/dados/busca/pedidobusca.h"
#include "registries/pattern/tfrmcadastrobase.h"

class CampoBusca;
class CampoListaTexto;
class QCheckBox;
class QLineEdit;
class QToolButton;

// The company registry (EMPRESA): identity and address, contact person and
// partners, tax and payroll classification, accountant, carrier numbers,
// e-mail sending settings and the logo, on seven pages. Companies are never
// deleted here. The city comes from the city picker, partners from the
// search dialog; leaving the board registration, the third parties' rate,
// the temporary-work registration or the municipal registration saves the
// company at once. The e-mail password is kept as typed, shown masked and
// never printed. Rights of registry 0.
class TfrmEmpresa : public TfrmCadastroBase, private ReceptorBusca {
  Q_OBJECT
 public:
  explicit TfrmEmpresa(QWidget* parent = nullptr);

  // Adds the partner in the entry controls to the list (nothing without a person).
  void AdicionaSocio();
  // The save that leaving one of the four fields runs.
  void GravaAoSair();

  QLineEdit *edCodPessoa, *edPessoa, *edCotaPercentual, *edCotaValor;
  QCheckBox* ckResponsavel;
  QToolButton *btnPessoa, *btnAddMulti;
  ListaFilha* socios() const { return socios_; }
  CampoBusca* cidade() const { return cidade_; }
  // The fields whose exit saves the record.
  const QSet<QWidget*>& gravamAoSair() const { return gravamAoSair_; }

 protected:
  bool ValidaPassos() override;
  void AntesDeGravar(RegistroEditor& ed) override;
  void AjustaDireitos(DireitosCadastro& direitos) const override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  static DescricaoCadastro Descricao();
  void RecebeBusca(const EscolhaFeita& escolha) override;
  // The pages and their fields, in validation order.
  void MontaDadosBasicos();
  void MontaContato();
  void MontaEnquadramento();
  void MontaContadorTransporte();
  void MontaEmailLogo();
  void MontaSocios(const Posicao& onde);
  CampoCadastro* Texto(const QString& controle, const QString& coluna, const QString& rotulo, int tamanho,
                       const Posicao& onde, const QString& obrigatorio = QString(), bool caixaLivre = false);
  // A number (document, CEP, phone) typed through its mask and stored as the
  // mask shows it, as the column has always held what was typed.
  CampoCadastro* Numero(std::unique_ptr<CampoMascara> campo, const Posicao& onde);
  // A titled group of a page; the page's first group is its own default one.
  Posicao GrupoTitulado(int pagina, int coluna, const QString& nome, const QString& titulo);

  CampoBusca* cidade_ = nullptr;
  CampoListaTexto* plano_ = nullptr;
  ListaFilha* socios_ = nullptr;
  QSet<QWidget*> gravamAoSair_;
  bool gravandoAoSair_ = false;
};
