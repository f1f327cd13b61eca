#include "core/configuracao/gravaconfiguracao.h"

#include "core/dados/configbanco.h"
#include "core/mensagem.h"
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
