#include "core/ui/guarda.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QSet>
#include <QWidget>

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
