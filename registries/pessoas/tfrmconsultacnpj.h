#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "core/ui/janelabase.h"
#include "registries/dados/consultacnpj.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

// The CNPJ lookup: the user reads the captcha, types the CNPJ and the
// captcha, runs the query and, once a company is found, confirms it. The
// window never freezes while the service answers; its errors are shown as
// messages and the window stays open for another try.
class TfrmConsultaCNPJ : public JanelaBase {
  Q_OBJECT
 public:
  TfrmConsultaCNPJ(QWidget* parent, ConfigConsultaCnpj config);
  ~TfrmConsultaCNPJ() override;

  // Shows the lookup (the CNPJ already typed when it has 14 digits) and
  // gives the company confirmed, or nothing.
  static std::optional<TCadPessoasReceitaFederal> Executa(QWidget* pai, const QString& cnpj);
  // Tests drive the window through this function instead of its modal loop.
  static void DefineExibicaoTeste(std::function<void(TfrmConsultaCNPJ&)> exibe);

  void AtualizaCaptcha();
  void Consultar();
  void Confirmar();
  const std::optional<TCadPessoasReceitaFederal>& escolha() const { return escolha_; }

  QLineEdit *EditCNPJ, *EditCaptcha;
  QLabel *Image1, *LabAtualizarCaptcha;
  QCheckBox* ckRemoverEspacosDuplos;
  QPushButton *ButBuscar, *btnConfirmar;
  QLineEdit *EditTipo, *EditRazaoSocial, *EditPorte, *EditAbertura, *EditFantasia, *EditEndereco, *EditNumero,
      *EditComplemento, *EditBairro, *EditCidade, *EditUF, *EditCEP, *EditSituacao, *EditCNAE1, *EditEmail, *EditTelefone;
  QListWidget* ListCNAE2;
  QTimer* Timer1;

 protected:
  void aoMostrar() override;

 private:
  void LimpaCampos();
  void LimpaResultado();
  void Mostra(const EmpresaReceita& e);
  // Runs a request of the service with the buttons off; its error becomes a message.
  bool Pede(const std::function<void()>& pedido);

  std::unique_ptr<ServicoConsultaCnpj> servico_;
  std::optional<EmpresaReceita> resultado_;
  std::optional<TCadPessoasReceitaFederal> escolha_;
  QString cnpjConsultado_;
};
