#include "core/ui/guarda.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QSet>
#include <QWidget>

#include "core/mensagem.h"
#include "core/dados/utils/erromensagem.h"

namespace {

// While a handler is busy, a window it opens (a message, a prompt, a preview)
// shows the normal cursor until it closes.
class CursorDasJanelas : public QObject {
 public:
  int ocupados = 0;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!o->isWidgetType() || !static_cast<QWidget*>(o)->isWindow()) return false;
    if (e->type() == QEvent::Show && ocupados > 0 && !abertas_.contains(o)) {
      abertas_.insert(o);
      QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    } else if ((e->type() == QEvent::Hide || e->type() == QEvent::Destroy) && abertas_.remove(o)) {
      QApplication::restoreOverrideCursor();
    }
    return false;
  }

 private:
  QSet<QObject*> abertas_;
};

CursorDasJanelas& Janelas() {
  static auto* j = [] {
    auto* f = new CursorDasJanelas;
    if (qApp) qApp->installEventFilter(f);
    return f;
  }();
  return *j;
}

}  // namespace

CursorOcupado::CursorOcupado() {
  ++Janelas().ocupados;
  QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CursorOcupado::~CursorOcupado() {
  QApplication::restoreOverrideCursor();
  --Janelas().ocupados;
}

void MostraFalha(const std::exception& e, const TextoErro& erro) {
  const auto* propria = dynamic_cast<const ErroComMensagem*>(&e);
  // A failure whose cause is known says it; any other shows the handler's text.
  const QString texto = propria ? propria->texto() : TextoDaFalha(e, erro.texto);
  const QString titulo = propria ? propria->titulo() : erro.comTitulo ? QStringLiteral("OPS, ALGO DEU ERRADO!") : QString();
  const QString detalhe = propria ? propria->detalhe() : DetalheErro(e);
  if (erro.soNoLog) return GravaLog(titulo, texto, detalhe);
  Mensagem(erro.informacao && !propria ? INF_OTHER : ERR_OTHER, texto, titulo, detalhe);
}

bool Guarda(const std::function<void()>& trabalho, const TextoErro& erro) {
  try {
    CursorOcupado ocupado;
    trabalho();
    return true;
  } catch (const std::exception& e) {
    MostraFalha(e, erro);
  } catch (...) {
    MostraFalha(std::runtime_error("Erro desconhecido."), erro);
  }
  return false;
}
