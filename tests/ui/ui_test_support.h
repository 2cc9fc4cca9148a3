// Driving the main window in tests: scripted dialogs that record what was
// shown, and a harness that builds the window over a temporary program folder.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>

#include "ui/platform/code_page_qt.h"
#include "ui/platform/dialogs.h"
#include "scripted_dialogs.h"
#include "ui/language/language_engine.h"
#include "ui/window/main_window.h"

// The window and its language engine over a fresh program folder.
struct Harness {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
  LanguageEngine* engine = nullptr;  // the window's

  QString Folder() const { return dir.path() + QLatin1Char('/'); }
  QString Path(const QString& name) const { return Folder() + name; }

  QString Write(const QString& name, const QByteArray& bytes) const {
    QFile f(Path(name));
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write a test file");
    f.write(bytes);
    return Path(name);
  }
  QByteArray Read(const QString& name) const {
    QFile f(name.startsWith(QLatin1Char('/')) ? name : Path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  // Creation as the program does it: the window, which makes its engine.
  void Create() {
    form = std::make_unique<TForm1>(dialogs, Folder());
    engine = &form->Engine();
  }
  // Created, shown, and the first showing's work done (open dialog included).
  bool Start() {
    Create();
    form->show();
    return QTest::qWaitFor([this] { return form->StartupDone(); }, 5000);
  }

  template <typename T>
  T* Find(const char* name) const {
    return form->findChild<T*>(QString::fromLatin1(name));
  }
  QAction* Action(const char* name) const { return Find<QAction>(name); }
};

// The fixture of the window suites: a started window over a fresh program
// folder, its two panes, and a close that answers No to the save questions.
class WindowFixture {
 protected:
  std::unique_ptr<Harness> h;
  QsciScintilla* memo1 = nullptr;
  QsciScintilla* memo2 = nullptr;

  // Started with the given settings file (empty: the open dialog shows and is
  // cancelled), and the dialogs' record cleared.
  void StartWindow(const QByteArray& ini = QByteArray()) {
    h = std::make_unique<Harness>();
    h->Write("Tralvo.ini", ini);
    QVERIFY(h->Start());
    memo1 = h->Find<QsciScintilla>("Memo1");
    memo2 = h->Find<QsciScintilla>("Memo2");
    h->dialogs.shown.clear();
    h->dialogs.openRequests.clear();
  }
  void CloseWindow() {
    if (h && h->form) {
      h->dialogs.answers = {tralvo::Answer::No, tralvo::Answer::No};
      h->form->close();
    }
    h.reset();
  }
};

// Windows-1252 bytes written in the test sources as C strings.
inline QByteArray Bytes(const char* s) { return QByteArray(s); }
