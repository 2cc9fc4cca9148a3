// The translation pane on its own, for the editing tests: a shown window
// holding a QsciScintilla set up as the editor, scripted dialogs, and the
// pane's state written as text with its caret and selection marked.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>

#include "ui/platform/code_page_qt.h"
#include "ui/platform/dialogs.h"
#include "scripted_dialogs.h"
#include "ui/editor/editor_pane.h"

// The editing tests use the same scripted dialogs as the window tests.
using ScriptedUi = ScriptedDialogs;

// A pane's state as text: "\n" is the pane's CR LF, the first "|" the caret
// and the first "^" the anchor of a selection (none: nothing selected).
namespace pane_state {

inline QString Crlf(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }
// The UTF-8 position of character index at of text (before CR LF).
inline long Position(const QString& text, qsizetype at) { return Crlf(text.left(at)).toUtf8().size(); }

inline QByteArray Utf8(const QsciScintilla* pane) {
  auto* p = const_cast<QsciScintilla*>(pane);
  const long n = p->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  return QByteArray(reinterpret_cast<const char*>(p->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER)), n);
}

inline void SetUtf8(QsciScintilla* pane, const QByteArray& utf8) {
  pane->SendScintilla(QsciScintillaBase::SCI_SETTEXT, 0UL, utf8.constData());
  pane->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
}

inline void Set(QsciScintilla* pane, const QString& state) {
  QString text = state;
  const qsizetype caretAt = text.indexOf(QLatin1Char('|'));
  text.remove(caretAt, 1);
  const qsizetype anchorAt = text.indexOf(QLatin1Char('^'));
  qsizetype caret = caretAt;
  if (anchorAt >= 0) {
    text.remove(anchorAt, 1);
    if (anchorAt < caretAt) --caret;
  }
  const qsizetype anchor = anchorAt < 0 ? caret : anchorAt;
  SetUtf8(pane, Crlf(text).toUtf8());
  pane->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(Position(text, anchor)),
                      Position(text, caret));
  pane->SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
}

inline QString Get(const QsciScintilla* pane) {
  auto* p = const_cast<QsciScintilla*>(pane);
  const QByteArray utf8 = Utf8(pane);
  const long caret = p->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  const long anchor = p->SendScintilla(QsciScintillaBase::SCI_GETANCHOR);
  QByteArray marked;
  for (long i = 0; i <= utf8.size(); ++i) {
    if (i == anchor && anchor != caret) marked += '^';
    if (i == caret) marked += '|';
    if (i < utf8.size()) marked += utf8.at(static_cast<qsizetype>(i));
  }
  return QString::fromUtf8(marked).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace pane_state

// A main window whose central widget is the pane, shown and active, so
// key events go through the shortcut map as typed keys do.
struct EditorWindow {
  QMainWindow window;
  QsciScintilla* pane = nullptr;
  EditorPane* editor = nullptr;

  explicit EditorWindow(int width = 420, int height = 300) {
    pane = new QsciScintilla(&window);
    pane->setObjectName(QStringLiteral("Memo2"));
    pane->setEolMode(QsciScintilla::EolWindows);
    pane->setWrapMode(QsciScintilla::WrapNone);
    window.setCentralWidget(pane);
    window.menuBar();  // made before the window shows, as the real window's
    editor = new EditorPane(pane, &window);
    window.resize(width, height);
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) qWarning("the test window did not become active");
    pane->setFocus();
  }

  long Send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const {
    return pane->SendScintilla(message, wParam, lParam);
  }
  void SetUtf8(const QByteArray& utf8) { pane_state::SetUtf8(pane, utf8); }
  QByteArray Utf8() const { return pane_state::Utf8(pane); }
  void SetState(const QString& state) { pane_state::Set(pane, state); }
  QString State() const { return pane_state::Get(pane); }
  QString Text() const { return QString::fromUtf8(Utf8()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

  static QString Crlf(QString text) { return pane_state::Crlf(std::move(text)); }
};
