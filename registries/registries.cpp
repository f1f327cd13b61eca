#include "registries/registries.h"

#include "core/formularios.h"
#include "registries/agenda/tfrmagenda.h"
#include "registries/cheque/tfrmcheque.h"
#include "registries/empresa/tfrmempresa.h"
#include "registries/pessoas/tfrmpessoas.h"
#include "registries/usuarios/tfrmusuarios.h"
#include "registries/vendas/janelasvendas.h"

void RegistraFormulariosCadastros() {
  RegistraJanelasVendas();
  // Each opening builds a new window, shows it modally and frees it.
  RegistraFormulario(
      QStringLiteral("TfrmUsuarios"),
      [](QWidget* pai, const QVariant&) {
        TfrmUsuarios janela(pai);
        janela.exec();
      },
      {{.nome = QStringLiteral("BUsurios1"), .texto = QStringLiteral("&Usuários [F4]"), .menu = MenuPrincipal::Cadastros,
        .posicao = 20, .tecla = Qt::Key_F4}});
  RegistraFormulario(
      QStringLiteral("TfrmEmpresa"),
      [](QWidget* pai, const QVariant&) {
        TfrmEmpresa janela(pai);
        janela.exec();
      },
      {{.nome = QStringLiteral("CConfiguraes1"), .texto = QStringLiteral("&C - Configurações [F3]"), .menu = MenuPrincipal::Barra,
        .posicao = 300, .tecla = Qt::Key_F3, .soAdministrador = true}});
  // The main window asks for own cheques ("tpcProprio"), by its key only.
  RegistraFormulario(
      QStringLiteral("TfrmCheque"),
      [](QWidget* pai, const QVariant& tipo) {
        TfrmCheque janela(tipo.toString() == QLatin1String("tpcTerceiro") ? TCheque::tpcTerceiro : TCheque::tpcProprio, pai);
        janela.exec();
      },
      {{.nome = QStringLiteral("Cheques"), .tecla = Qt::Key_F6, .argumento = QStringLiteral("tpcProprio")}});
  // The argument tells whether the logged user is an administrator (deletes
  // contacts). The main window opens it by its key only.
  RegistraFormulario(
      QStringLiteral("TfrmAgenda"),
      [](QWidget* pai, const QVariant& admin) {
        TfrmAgenda janela(admin.toBool(), pai);
        janela.exec();
      },
      {{.nome = QStringLiteral("Agenda"), .tecla = Qt::Key_F2, .argumentoAdmin = true}});
  // The main window opens it as the employee registry ("FUNCIONARIO"), for
  // administrators only; the search dialog's "ABRIR CADASTROS" with every role.
  RegistraFormulario(
      QStringLiteral("TfrmPessoas"),
      [](QWidget* pai, const QVariant& modo) {
        TfrmPessoas janela(pai);
        if (modo.toString() == QLatin1String("FUNCIONARIO")) janela.ModoFuncionario();
        janela.exec();
      },
      {{.nome = QStringLiteral("ACadastrodePessoas1"), .texto = QStringLiteral("&Pessoas [F5]"), .menu = MenuPrincipal::Cadastros,
        .posicao = 10, .tecla = Qt::Key_F5, .argumento = QStringLiteral("FUNCIONARIO"), .soAdministrador = true}});
}
