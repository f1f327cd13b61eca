#pragma once
#include <QSize>
#include <QStringList>
#include <functional>

class QWidget;

// What a window shows on the common office laptop's screen (1366x768), checked
// on a real X display: the whole frame on the screen, every button inside the
// window, every label's text whole (or cut with the whole text in its tool
// tip, or wrapped into the label's height), and every grid showing each title
// whole, and each value whole unless its columns fill the grid's width. Returns one line per fault.
QStringList ProblemasDoQuadro(QWidget* janela);

// Runs the check on the next modal window that opens while abre() runs, and
// closes it; the faults found (or "não abriu" when no window opened). The
// window's size as it opened goes to tamanho when given.
QStringList ConfereJanelaModal(const std::function<void()>& abre, QSize* tamanho = nullptr);
