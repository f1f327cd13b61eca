#pragma once
#include <QList>

#include "core/mensagem.h"

// Scripts the message dialog for a test: records every message shown and
// answers from a queue (a question with nothing queued is answered "&Não",
// any other kind is closed with "&Fechar"; wait notices take no answer).
// Installs itself for its lifetime.
class MensagensRoteiro : public RoteiroMensagens {
 public:
  MensagensRoteiro();
  ~MensagensRoteiro() override;

  void enfileira(const RespostaMensagem& r) { respostas.append(r); }
  void respondeSim() { enfileira(RespostaMensagem::de(6)); }
  void respondeNao() { enfileira(RespostaMensagem::de(7)); }
  void respondeFechar() { enfileira(RespostaMensagem::de(3)); }
  void respondeFechada() { enfileira(RespostaMensagem::de(2)); }  // closed without a button (Esc, close box)
  // A confirmed entry: the text (or number, for MSG_INPUT_INT/CURR, as typed)
  // and, for MSG_PASSWORD, the user.
  void digita(const QString& texto, const QString& usuario = QString());

  RespostaMensagem responde(const MensagemExibida& m) override;

  QList<MensagemExibida> exibidas;
  QList<RespostaMensagem> respostas;
  // The last text shown, or an empty text.
  QString ultimoTexto() const { return exibidas.isEmpty() ? QString() : exibidas.last().texto; }
  QString ultimoDetalhe() const { return exibidas.isEmpty() ? QString() : exibidas.last().detalhe; }
};
