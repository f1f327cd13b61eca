#include "core/janelamensagem/exibicao.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QScopeGuard>

#include "core/janelamensagem/tfrmmensagem.h"
#include "core/mensagem.h"

namespace {

// The window a message belongs to: the active one, past a message dialog.
QWidget* janelaAtiva() {
  QWidget* w = QApplication::activeModalWidget();
  if (!w) w = QApplication::activeWindow();
  if (qobject_cast<TfrmMensagem*>(w)) w = w->parentWidget();
  return w;
}

// One dialog per message; the wait kinds stay open until FechaMensagem or
// the next message closes them.
class DialogoMensagem : public TelaMensagens {
 public:
  RespostaMensagem mostra(eMSG tipo, const QString& texto, const QString& titulo, const QString& detalhe,
                          int espera) override {
    const RespostaMensagem semResposta = RespostaMensagem::de(2);
    if (tipo == MSG_WAIT || tipo == WAIT_TEXT) {
      auto* d = new TfrmMensagem(janelaAtiva());
      d->setAttribute(Qt::WA_DeleteOnClose);
      d->Prepara(tipo, texto, titulo, detalhe, espera);
      esperasAbertas_.append(d);
      d->show();
      // Paint the notice now, but run no queued click or key: the work that
      // follows must not be interleaved with another handler.
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      return semResposta;
    }
    // The dialog may go with its parent window while it is open.
    QPointer<TfrmMensagem> d = new TfrmMensagem(janelaAtiva());
    const auto libera = qScopeGuard([&d] { delete d.data(); });
    d->Prepara(tipo, texto, titulo, detalhe, espera);
    d->exec();
    return d ? d->resposta() : semResposta;
  }

  void fechaEsperas() override {
    const auto abertas = esperasAbertas_;
    esperasAbertas_.clear();
    for (const QPointer<TfrmMensagem>& d : abertas)
      if (d) delete d.data();
  }

 private:
  QList<QPointer<TfrmMensagem>> esperasAbertas_;
};

}  // namespace

void InstalaDialogoMensagem() {
  static DialogoMensagem dialogo;
  DefineTelaMensagens(&dialogo);
}
