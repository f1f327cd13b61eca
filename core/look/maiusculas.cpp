#include "core/look/maiusculas.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QValidator>

namespace {

const char* kConvertendo = "trelixMaiusculas";

// Converts what the user types or pastes into a line edit; an existing
// validator still judges the converted text.
class ValidadorMaiusculas : public QValidator {
 public:
  ValidadorMaiusculas(QValidator* anterior, QObject* pai) : QValidator(pai), anterior_(anterior) {}
  State validate(QString& texto, int& pos) const override {
    const QString antes = texto.left(pos);
    const QString convertido = MaiusculasLatin1(texto);
    if (convertido != texto) {
      pos = MaiusculasLatin1(antes).size();
      texto = convertido;
    }
    return anterior_ ? anterior_->validate(texto, pos) : Acceptable;
  }
  void fixup(QString& texto) const override {
    texto = MaiusculasLatin1(texto);
    if (anterior_) anterior_->fixup(texto);
  }

 private:
  QPointer<QValidator> anterior_;
};

// Rewrites the characters just added to a rich or plain text document.
void converteDocumento(QTextDocument* doc, int posicao, int adicionados, bool& ocupado) {
  if (ocupado || adicionados <= 0) return;
  // The count may take in the document's closing paragraph separator.
  const int fim = qMin(posicao + adicionados, doc->characterCount() - 1);
  if (fim <= posicao) return;
  QTextCursor c(doc);
  c.setPosition(posicao);
  c.setPosition(fim, QTextCursor::KeepAnchor);
  const QString original = c.selectedText();
  // The paragraph separator of selectedText() stands for a new line.
  QString convertido = MaiusculasLatin1(QString(original).replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
  convertido.replace(QLatin1Char('\n'), QChar::ParagraphSeparator);
  if (convertido == original) return;
  ocupado = true;
  const QTextCharFormat formato = c.charFormat();
  c.joinPreviousEditBlock();
  c.insertText(QString(convertido).replace(QChar::ParagraphSeparator, QLatin1Char('\n')), formato);
  c.endEditBlock();
  ocupado = false;
}

template <class Edit>
void forcaDocumento(Edit* edit) {
  if (!edit || edit->property(kConvertendo).toBool()) return;
  edit->setProperty(kConvertendo, true);
  auto ocupado = std::make_shared<bool>(false);
  QTextDocument* doc = edit->document();
  QObject::connect(doc, &QTextDocument::contentsChange, edit, [doc, ocupado](int pos, int, int adicionados) {
    converteDocumento(doc, pos, adicionados, *ocupado);
  });
}

}  // namespace

QString MaiusculasLatin1(const QString& texto) {
  QString r;
  r.reserve(texto.size());
  for (const QChar c : texto) {
    if (c.unicode() > 0xFF) continue;
    const QChar m = c.toUpper();
    r.append(m.unicode() <= 0xFF ? m : c);
  }
  return r;
}

void ForcaMaiusculas(QLineEdit* edit) {
  if (!edit || edit->property(kConvertendo).toBool()) return;
  edit->setProperty(kConvertendo, true);
  auto* anterior = const_cast<QValidator*>(edit->validator());
  edit->setValidator(new ValidadorMaiusculas(anterior, edit));
  if (!edit->text().isEmpty()) edit->setText(MaiusculasLatin1(edit->text()));
}

void ForcaMaiusculas(QTextEdit* edit) { forcaDocumento(edit); }
void ForcaMaiusculas(QPlainTextEdit* edit) { forcaDocumento(edit); }

bool ConverteMaiusculas(const QWidget* edit) { return edit && edit->property(kConvertendo).toBool(); }

bool TextoLatin1(const QString& texto) {
  for (const QChar c : texto)
    if (c.unicode() > 0xFF) return false;
  return true;
}
