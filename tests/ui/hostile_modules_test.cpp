// Modules that give the menu bar's items unexpected captions: the special
// captions "&?" and "&Language" (which make an item a run-time menu on the
// next switch), a separator, an empty or a very long caption, and a
// MAINMENU section shifted against the menus. Whatever a module does, and
// however often the language is switched, every menu still opens and every
// command still runs without a crash.
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include "about_test_support.h"
#include "ui_suite.h"

namespace {

struct Hostile {
  QString name;
  QByteArray module;
};

// The item lines of the MAINMENU section (up to the blank line after it).
QList<QByteArray> MainMenuLines(const QByteArray& module, qsizetype& first) {
  const qsizetype at = module.indexOf("\r\n[MAINMENU]\r\n");
  if (at < 0) qFatal("test module lacks MAINMENU");
  first = at + int(sizeof("\r\n[MAINMENU]\r\n")) - 1;
  const qsizetype end = module.indexOf("\r\n\r\n", first);
  return module.mid(first, end - first).split('\n');
}

QByteArray WithSection(const QByteArray& module, QList<QByteArray> lines) {
  qsizetype first = 0;
  const QList<QByteArray> old = MainMenuLines(module, first);
  qsizetype length = 0;
  for (const QByteArray& l : old) length += l.size() + 1;
  QByteArray section;
  for (QByteArray& l : lines) {
    if (!l.endsWith('\r')) l += '\r';
    section += l + '\n';
  }
  QByteArray out = module;
  out.replace(first, length - 1, section.chopped(1));
  return out;
}

QList<Hostile> HostileModules() {
  const QByteArray base = ItalianModule();
  qsizetype first = 0;
  const QList<QByteArray> lines = MainMenuLines(base, first);
  const QList<QByteArray> captions = {"&?|hint", "&Language", "-", "", QByteArray(400, 'W') + "|" + QByteArray(400, 'h')};
  QList<Hostile> modules;
  // Every line of the section in turn, each caption in turn.
  for (int i = 0; i < lines.size(); ++i) {
    for (int c = 0; c < captions.size(); ++c) {
      // The special captions on every line, the others on every third.
      if (c >= 2 && (i + c) % 3 != 0) continue;
      QList<QByteArray> changed = lines;
      changed[i] = captions[c];
      modules.append({QStringLiteral("line %1 = %2").arg(i).arg(QString::fromLatin1(captions[c].left(12))),
                      WithSection(base, changed)});
    }
  }
  // The whole section shifted against the menus, both ways.
  for (int k = 1; k <= 3; ++k) {
    modules.append({QStringLiteral("shifted up %1").arg(k), WithSection(base, lines.mid(k))});
    QList<QByteArray> down = lines;
    for (int j = 0; j < k; ++j) down.insert(1, "&?");
    modules.append({QStringLiteral("shifted down %1").arg(k), WithSection(base, down)});
  }
  return modules;
}

QList<QPointer<QAction>> Tree(const QList<QAction*>& actions) {
  QList<QPointer<QAction>> all;
  for (QAction* a : actions) {
    all << a;
    if (a->menu()) all << Tree(a->menu()->actions());
  }
  return all;
}

}  // namespace

class HostileModulesTest : public QObject {
  Q_OBJECT

  // Closes whatever modal window a command opens (the about box, the readme).
  QTimer closer;

  // Opens every menu of the bar (and their submenus) as the user does.
  static void OpenEveryMenu(EngineHarness& h) {
    for (const QPointer<QAction>& a : Tree(h.form->menuBar()->actions())) {
      if (a && a->menu() && a->isEnabled()) OpenAndClose(a->menu());
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  // Triggers every command item of the bar, but closing the window.
  static void TriggerEveryCommand(EngineHarness& h) {
    for (const QPointer<QAction>& a : Tree(h.form->menuBar()->actions())) {
      if (!a || a->menu() || a->isSeparator() || !a->isEnabled()) continue;
      if (a->objectName() == QLatin1String("Exit1")) continue;
      h.dialogs.answers = {tralvo::Answer::No, tralvo::Answer::No};
      a->trigger();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

 private slots:
  void initTestCase() {
    closer.setInterval(5);
    connect(&closer, &QTimer::timeout, this, [] {
      if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) modal->reject();
    });
    closer.start();
  }

  void everyMenuOpensAndEveryCommandRunsAfterAnyModule() {
    const QList<Hostile> modules = HostileModules();
    QVERIFY(modules.size() > 80);
    for (const Hostile& m : modules) {
      EngineHarness h;
      h.Write("Hostile.lng", m.module);
      const QString original = h.Path("en.txt");
      h.Write("en.txt", "\xA7" "BEGIN\r\n[OK]\r\nOk\r\n\xA7" "END\r\n");
      h.form->Open1Click(original);
      h.engine->LoadLanguageModule("Default", true);
      // Back and forth: the module, Built-in, the module again, Built-in.
      for (int round = 0; round < 2; ++round) {
        h.engine->LoadLanguageModule("Hostile", true);
        OpenEveryMenu(h);
        h.engine->SelectBuiltInModule();
        OpenEveryMenu(h);
      }
      TriggerEveryCommand(h);
      OpenEveryMenu(h);
      h.engine->LoadLanguageModule("Hostile", true);
      TriggerEveryCommand(h);
      // The original was never written to by any of it.
      QVERIFY2(h.Read("en.txt") == "\xA7" "BEGIN\r\n[OK]\r\nOk\r\n\xA7" "END\r\n", qPrintable(m.name));
    }
  }
};

TRALVO_UI_SUITE(HostileModulesTest)
#include "hostile_modules_test.moc"
