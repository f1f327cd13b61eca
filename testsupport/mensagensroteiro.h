#pragma once
#include <QList>

#include "core/mensagem.h"

// Scripts the message dialog for a test: records every message shown and
// answers from a queue (a question with nothing queued is answered "&Não",
// any other kind is closed with "&Fechar"). Installs itself for its lifetime.
class MensagensRoteiro : public RoteiroMensagens {
 public:
  MensagensRoteiro();
  ~MensagensRoteiro() override;

  void enfileira(const RespostaMensagem& r) { respostas.append(r); }
  void respondeSim() { enfileira({6}); }
  void respondeNao() { enfileira({7}); }
  void respondeFechar() { enfileira({3}); }
  void respondeFechada() { enfileira({2}); }  // closed without a button (Esc, close box)
  void digita(const QString& texto, const QString& usuario = QString());

  RespostaMensagem responde(const MensagemExibida& m) override;

  QList<MensagemExibida> exibidas;
  QList<RespostaMensagem> respostas;
  // The last text shown, or an empty text.
  QString ultimoTexto() const { return exibidas.isEmpty() ? QString() : exibidas.last().texto; }
  QString ultimoDetalhe() const { return exibidas.isEmpty() ? QString() : exibidas.last().detalhe; }
};
