#include "testsupport/mensagensroteiro.h"

MensagensRoteiro::MensagensRoteiro() { DefineRoteiroMensagens(this); }
MensagensRoteiro::~MensagensRoteiro() { DefineRoteiroMensagens(nullptr); }

void MensagensRoteiro::digita(const QString& texto, const QString& usuario) {
  RespostaMensagem r;
  r.retorno = 1;
  r.texto = texto;
  r.usuario = usuario;
  enfileira(r);
}

RespostaMensagem MensagensRoteiro::responde(const MensagemExibida& m) {
  exibidas.append(m);
  // A wait notice answers nothing: the queued answers are for the dialogs that ask.
  if (m.tipo == MSG_WAIT || m.tipo == WAIT_TEXT) return RespostaMensagem::de(2);
  if (!respostas.isEmpty()) return respostas.takeFirst();
  RespostaMensagem r;
  r.retorno = (m.tipo == MSG_CONF || m.tipo == CONF_OTHER) ? 7 : 3;
  return r;
}
