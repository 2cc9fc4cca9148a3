// The real main window with the language engine over a temporary program
// folder, scripted dialogs, and helpers to read the menus back.
#pragma once

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <memory>

#include "ui/language/about_box.h"
#include "ui/window/main_window.h"
#include "ui_test_support.h"

// The Italian module of the tests: a complete, good source.
inline QByteArray ItalianModule() {
  QFile f(QStringLiteral(TRALVO_TEST_DATA "/Italiano.lng"));
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read tests/data/Italiano.lng");
  return f.readAll();
}

// One line of a CR LF module replaced by another (the first that equals it).
inline QByteArray ReplaceLine(QByteArray module, const QByteArray& line, const QByteArray& by) {
  const qsizetype at = module.indexOf("\r\n" + line + "\r\n");
  if (at < 0) qFatal("test module lacks the line %s", line.constData());
  module.replace(at + 2, line.size(), by);
  return module;
}

struct EngineHarness {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
  LanguageEngine* engine = nullptr;  // the window's, and the box that shows it
  TMIRELAboutBox* about = nullptr;
  int terminations = 0;

  EngineHarness() {
    form = std::make_unique<TForm1>(dialogs, Folder());
    engine = &form->Engine();
    about = &form->AboutBox();
    engine->SetTerminateHook([this] { ++terminations; });
  }
  ~EngineHarness() {
    form.reset();
    // Menu items removed by rebuilds are freed by the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QString Folder() const { return dir.path() + QLatin1Char('/'); }
  QString Path(const QString& name) const { return Folder() + name; }
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile f(Path(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("cannot write a test file");
  }
  QByteArray Read(const QString& name) const {
    QFile f(Path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  QAction* Action(const char* name) const { return form->findChild<QAction*>(QString::fromLatin1(name)); }
  QMenu* Menu(const char* name) const { return form->findChild<QMenu*>(QString::fromLatin1(name)); }
  template <typename T>
  T* Widget(const char* name) const {
    return form->findChild<T*>(QString::fromLatin1(name));
  }
};

// An item as the user reads it: "-" for a separator, else the text, then
// "|" and the status tip when there is one.
inline QString Shown(const QAction* a) {
  if (a->isSeparator()) return QStringLiteral("-");
  return a->statusTip().isEmpty() ? a->text() : a->text() + QLatin1Char('|') + a->statusTip();
}

inline QStringList ShownItems(const QMenu* menu) {
  QStringList items;
  for (const QAction* a : menu->actions()) items << Shown(a);
  return items;
}

// Every field the relabelling may touch, for the whole menu tree.
inline QStringList DumpMenus(const QList<QAction*>& actions, int depth = 0) {
  QStringList out;
  for (const QAction* a : actions) {
    out << QStringLiteral("%1%2 [%3] %4 sep=%5 vis=%6 tag=%7 keys=%8 cmd=%9")
               .arg(QString(depth * 2, QLatin1Char(' ')), a->objectName(), a->text(), a->statusTip())
               .arg(a->isSeparator())
               .arg(a->isVisible())
               .arg(a->property("tag").toInt())
               .arg(a->shortcut().toString(QKeySequence::PortableText))
               .arg(a->property("tralvoAction").toInt());
    if (a->menu()) out << DumpMenus(a->menu()->actions(), depth + 1);
  }
  return out;
}

// Opens a menu the way the user does, so its aboutToShow runs, and closes it.
inline void OpenAndClose(QMenu* menu) {
  menu->popup(QPoint(0, 0));
  QCoreApplication::processEvents();
  menu->hide();
  QCoreApplication::processEvents();
}
