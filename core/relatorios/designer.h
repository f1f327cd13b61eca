#pragma once
#include <functional>

#include "core/ui/janelabase.h"

class QListWidget;
class QPlainTextEdit;

// Design mode: the template's text in an editor, a preview of the template as
// edited, and saving it back to its file. The report functions of the system
// are listed beside the editor. Esc closes, asking first whether to save the
// changes.
class TfrmDesigner : public JanelaBase {
  Q_OBJECT

 public:
  // visualiza shows the given template text as a report ("&Visualizar"); its
  // failures are shown through the handler guard.
  TfrmDesigner(QString arquivo, const QString& texto, std::function<void(const QByteArray&)> visualiza,
               QWidget* parent = nullptr);

  QPlainTextEdit* Editor() const { return editor_; }
  bool Alterado() const;
  // Writes the editor's text to the template file; false (after a message) when it cannot.
  bool Salva();

 protected:
  void done(int r) override;

 private:
  QString arquivo_;
  std::function<void(const QByteArray&)> visualiza_;
  QPlainTextEdit* editor_;
  QListWidget* funcoes_;
};
