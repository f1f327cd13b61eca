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
  RegistraFormulario(QStringLiteral("TfrmUsuarios"), [](QWidget* pai, const QVariant&) {
    TfrmUsuarios janela(pai);
    janela.exec();
  });
  RegistraFormulario(QStringLiteral("TfrmEmpresa"), [](QWidget* pai, const QVariant&) {
    TfrmEmpresa janela(pai);
    janela.exec();
  });
  // The main window asks for own cheques ("tpcProprio").
  RegistraFormulario(QStringLiteral("TfrmCheque"), [](QWidget* pai, const QVariant& tipo) {
    TfrmCheque janela(tipo.toString() == QLatin1String("tpcTerceiro") ? TCheque::tpcTerceiro : TCheque::tpcProprio, pai);
    janela.exec();
  });
  // The argument tells whether the logged user is an administrator (deletes contacts).
  RegistraFormulario(QStringLiteral("TfrmAgenda"), [](QWidget* pai, const QVariant& admin) {
    TfrmAgenda janela(admin.toBool(), pai);
    janela.exec();
  });
  // The main window opens it as the employee registry ("FUNCIONARIO"); the
  // search dialog's "ABRIR CADASTROS" with every role.
  RegistraFormulario(QStringLiteral("TfrmPessoas"), [](QWidget* pai, const QVariant& modo) {
    TfrmPessoas janela(pai);
    if (modo.toString() == QLatin1String("FUNCIONARIO")) janela.ModoFuncionario();
    janela.exec();
  });
}
