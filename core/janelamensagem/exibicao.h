#pragma once

// Makes the message dialog (TfrmMensagem) the place where Mensagem shows its
// messages (TelaMensagens, core/mensagem.h): called by the start-up before the
// first message, and by a test that shows real windows.
void InstalaDialogoMensagem();
