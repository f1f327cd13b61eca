#include "core/configuracao/comum.h"

#include <QLineEdit>

#include "core/dados/configbanco.h"
#include "core/mensagem.h"
#include "core/ui/escolhaarquivo.h"
#include "core/ui/guarda.h"

bool GravaConfiguracao(const std::function<void()>& grava) {
  bool gravou = false;
  Guarda([&] {
    try {
      grava();
      gravou = true;
    } catch (const ErroConfiguracao& e) {
      Mensagem(ERR_OTHER, QString::fromUtf8(e.what()));
    }
  });
  return gravou;
}

void ProcuraBancoFirebird(QWidget* janela, QLineEdit* caminho) {
  const QString arquivo = EscolheArquivoParaAbrir(janela, QString(), caminho->text(),
                                                       QStringLiteral("Banco de Dados Firebird (*.fdb)"));
  if (!arquivo.isEmpty()) caminho->setText(arquivo);
}
