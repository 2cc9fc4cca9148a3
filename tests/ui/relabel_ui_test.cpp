// Relabelling the real main window from a module, the Qt menu binding, and
// the Language and help menus built in its menu bar.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyleOptionMenuItem>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "about_test_support.h"
#include "language/about_logic.h"
#include "language/module_loader.h"
#include "language/relabel.h"
#include "language/stored_texts.h"
#include "builtin_main_menu.h"
#include "ui/window/qt_host_window.h"
#include "ui/window/qt_menu_item.h"
#include "ui_suite.h"

namespace {

using tralvo::test::kBuiltInMainMenu;
using tralvo::test::MenuLine;

// The items whose children are made at run time, and the two run-time menus.
bool MadeAtRunTime(const QAction* a) {
  // Walks from the action up through its parents. At the first object with one of these names, the
  // answer is whether that object is an ancestor rather than the action itself. So Reopen1 itself
  // gives false and each entry under it gives true; an action with no such ancestor gives false.
  for (const QObject* o = a; o; o = o->parent()) {
    const QString name = o->objectName();
    if (name == QLatin1String("Reopen1") || name == QLatin1String("SetBookmark1") ||
        name == QLatin1String("GotoBookmarks1") || name == QLatin1String("Language1") || name == QLatin1String("N1"))
      return o != a;
  }
  return false;
}

// Flattens depth first: each action, then every action of its submenu, recursively, in menu order.
QList<QAction*> AllActions(const QList<QAction*>& actions) {
  QList<QAction*> all;
  for (QAction* a : actions) {
    all << a;
    if (a->menu()) all << AllActions(a->menu()->actions());
  }
  return all;
}

// A class of its own: derives from QLabel, so it is not a plain label.
class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;
};

}  // namespace

// There is no shared fixture. Each test builds its own harness, window or binding, so nothing
// carries over between tests.
class RelabelUiTest : public QObject {
  Q_OBJECT

 private slots:
  // ------------------------------------------------------------ the real window

  void builtInModuleLabelsEveryMenuItemAsItsMainMenuListShows() {
    EngineHarness h;
    const QList<QAction*> all = AllActions(h.form->menuBar()->actions());
    QHash<const QAction*, QString> before;
    // Records what every action showed before the module was loaded, keyed by the action's
    // pointer, for comparison afterwards.
    for (const QAction* a : all) before[a] = Shown(a);

    h.engine->LoadLanguageModule("Default", true);
    // Loading the built-in module raises no dialog.
    QVERIFY(h.dialogs.shown.isEmpty());

    QSet<QString> labelled;
    // Each entry with a non-empty item name pairs an action with its line. A "-" line must make a
    // separator. Any other line sets the caption to the part before the first "|", or to the whole
    // line if there is none. "&Save|Save this translation", for example, gives the caption "&Save"
    // and the hint "Save this translation".
    for (const MenuLine& m : kBuiltInMainMenu) {
      if (!*m.item) continue;
      labelled << QString::fromLatin1(m.item);
      QAction* a = h.Action(m.item);
      QVERIFY2(a, m.item);
      const QString line = QString::fromLatin1(m.line);
      // For "-" and for other lines without "|", bar is -1, and the whole line is taken as the
      // caption.
      const qsizetype bar = line.indexOf(QLatin1Char('|'));
      if (line == QLatin1String("-")) {
        QVERIFY2(a->isSeparator(), m.item);
      } else {
        QVERIFY2(!a->isSeparator(), m.item);
        QCOMPARE(a->text(), line.left(bar < 0 ? line.size() : bar));
      }
      // A line without "|" keeps the hint: the ID jump items keep their targets.
      if (bar >= 0)
        QCOMPARE(a->statusTip(), line.mid(bar + 1));
      else
        QCOMPARE(a->statusTip(), before[a].section(QLatin1Char('|'), 1));
    }
    // These two items keep the section names they jump to as their hints.
    QCOMPARE(h.Action("MAINMENU2")->statusTip(), QStringLiteral("[MAINMENU]"));
    QCOMPARE(h.Action("HHTEXT1")->statusTip(), QStringLiteral("[HH:TEXT]"));
    // After loading, Parse1 must be hidden while N7 and Make1 stay visible.
    QVERIFY(!h.Action("Parse1")->isVisible());
    QVERIFY(h.Action("N7")->isVisible() && h.Action("Make1")->isVisible());
    // The two run-time menus take no line and keep their captions.
    QCOMPARE(h.Action("Language1")->text(), QStringLiteral("&Language"));
    QCOMPARE(h.Action("N1")->text(), QStringLiteral("&?"));
    // Nothing else moved: the run-time children (Reopen, bookmarks) kept theirs.
    for (const QAction* a : all) {
      // Every action not named by a line must show what it showed before. The only exceptions are
      // run-time children and the two run-time menus.
      if (labelled.contains(a->objectName()) || MadeAtRunTime(a) || a->objectName() == QLatin1String("Language1") ||
          a->objectName() == QLatin1String("N1"))
        continue;
      QCOMPARE(Shown(a), before[a]);
    }
    // The bookmark submenu keeps its first entry "&0" and Reopen keeps all 12 entries.
    QCOMPARE(h.Menu("SetBookmark1")->actions().first()->text(), QStringLiteral("&0"));
    QCOMPARE(h.Menu("Reopen1")->actions().size(), 12);
  }

  void popupLabelsAndToolbarHintsFollowTheModule() {
    EngineHarness h;
    h.engine->LoadLanguageModule("Default", true);
    // The popup's items, the labels and every built-in button hint follow the module.
    // Label_TotTextID has no entry of its own, so it keeps "0".
    QCOMPARE(ShownItems(h.Menu("PopupMenu1")), QStringList({"Cut", "Copy", "Paste", "-", "Ok|Close menu"}));
    QCOMPARE(h.Widget<QLabel>("Label1")->text(), QStringLiteral("Text-IDs"));  // inside Panel2
    QCOMPARE(h.Widget<QLabel>("Label_OrigFile")->text(), QStringLiteral("Original File"));
    QCOMPARE(h.Widget<QLabel>("Label_TransFile")->text(), QStringLiteral("Translation"));
    QCOMPARE(h.Widget<QLabel>("Label_TotTextID")->text(), QStringLiteral("0"));  // no entry: unchanged
    for (const auto& c : tralvo::test::kBuiltInButtonHints) {
      const QToolButton* b = h.Widget<QToolButton>(c.button);
      QVERIFY2(b, c.button);
      // A button hint goes to both the status tip and the tool tip.
      QCOMPARE(b->statusTip(), QString::fromLatin1(c.hint));
      QCOMPARE(b->toolTip(), QString::fromLatin1(c.hint));
    }
  }

  void anotherModuleRelabelsOnTopAndTheBuiltInOneComesBack() {
    EngineHarness h;
    h.engine->LoadLanguageModule("Default", true);
    h.Write("Italiano.lng", ItalianModule());
    h.dialogs.shown.clear();
    h.engine->LoadLanguageModule("Italiano", true);
    // Loading a file module shows exactly one "Language file debugger" report and makes it the
    // current module.
    QCOMPARE(h.dialogs.shown.size(), 1);
    QCOMPARE(h.dialogs.shown[0].caption, QStringLiteral("Language file debugger"));
    QCOMPARE(h.engine->ModuleName(), std::string("Italiano"));
    QCOMPARE(Shown(h.Action("Open1")), QStringLiteral("&Apri il file da tradurre...|Apre un file da tradurre"));
    QCOMPARE(Shown(h.Action("Exit1")), QStringLiteral("&Esci|Chiude il programma"));
    QCOMPARE(Shown(h.Action("Preferences1")), QStringLiteral("&Preferenze"));
    QCOMPARE(Shown(h.Menu("PopupMenu1")->actions().last()), QStringLiteral("Va bene|Chiude il men\u00F9"));
    QCOMPARE(h.Widget<QLabel>("Label1")->text(), QStringLiteral("Identificatori"));
    QCOMPARE(h.Widget<QToolButton>("Btn_New")->statusTip(), QStringLiteral("Nuovo file"));
    QCOMPARE(ShownItems(h.Menu("N1")).first(), QStringLiteral("&Informazioni|Informazioni sul programma"));
    // GetText returns the loaded module's text for a key.
    QCOMPARE(h.engine->GetText("NOTSAVED"), std::string("non salvato. Salvare le modifiche?"));

    // Going back to the built-in module restores the English captions, labels and help menu
    // without adding a second message.
    h.engine->SelectBuiltInModule();
    QCOMPARE(h.dialogs.shown.size(), 1);  // no message for the built-in module
    QCOMPARE(h.engine->ModuleName(), std::string("Default"));
    QCOMPARE(Shown(h.Action("Open1")), QStringLiteral("&Open File to Translate...|Opens a file to translate"));
    QCOMPARE(h.Widget<QLabel>("Label1")->text(), QStringLiteral("Text-IDs"));
    QCOMPARE(ShownItems(h.Menu("N1")).first(), QStringLiteral("&About|Program info"));
  }

  void applyingTwiceChangesNothing() {
    EngineHarness h;
    // Putting a module file in the folder gives the Language menu an entry to rebuild.
    h.Write("English.lng", "x");
    h.engine->LoadLanguageModule("Default", true);
    // Runs pending deleteLater calls, so items removed by a rebuild are really gone before the
    // menus are dumped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList once = DumpMenus(h.form->menuBar()->actions()) + DumpMenus(h.Menu("PopupMenu1")->actions());
    const QString hint = h.Widget<QToolButton>("Btn_Open")->statusTip();
    // Applying three more times must leave the menu dumps and the button hint exactly as after the
    // first time, with no dialog. Rebuilt items therefore replace the old ones rather than adding
    // to them.
    for (int n = 0; n < 3; ++n) h.engine->ApplyLanguage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(DumpMenus(h.form->menuBar()->actions()) + DumpMenus(h.Menu("PopupMenu1")->actions()), once);
    QCOMPARE(h.Widget<QToolButton>("Btn_Open")->statusTip(), hint);
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void eachEngineRelabelsItsOwnWindowOnly() {
    // Two harnesses, each with its own folder, where only a's folder holds Italiano.
    EngineHarness a, b;
    a.Write(QStringLiteral("Italiano.lng"), ItalianModule());
    a.engine->LoadLanguageModule("Default", true);
    b.engine->LoadLanguageModule("Default", true);
    a.engine->LoadLanguageModule("Italiano", true);
    QCOMPARE(a.Action("Open1")->text(), QStringLiteral("&Apri il file da tradurre..."));
    QCOMPARE(b.Action("Open1")->text(), QStringLiteral("&Open File to Translate..."));
    // With no module file, the Language menu has four items: the built-in entry, the download
    // entry and two separators.
    QCOMPARE(ShownItems(b.Menu("Language1")).size(), 4);  // b's folder holds no module
    // Opening b's Preferences rebuilds only b's Language menu. a's menu keeps Italiano first, and
    // b's stays at four items.
    OpenAndClose(b.Menu("Preferences1"));
    QCOMPARE(ShownItems(a.Menu("Language1")).first(), QStringLiteral("Italiano"));
    QCOMPARE(ShownItems(b.Menu("Language1")).size(), 4);

  }

  void anEngineWhoseWindowIsGoneRelabelsNothing() {
    // A window that is gone is relabelled no more; its Language menu is forgotten.
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    // The engine is handed the window, the dialogs and the folder as bytes encoded for the file
    // system.
    auto form = std::make_unique<TForm1>(dialogs, dir.path());
    LanguageEngine engine(form.get(), dialogs, QFile::encodeName(dir.path()).toStdString());
    engine.LoadLanguageModule("Default", true);
    QVERIFY(engine.Module().LineCount() > 0);
    // Destroys the window and then runs pending deletions. Afterwards loading again must show
    // nothing, while building the Language menu reports the internal error "LanguageMI not
    // detected".
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialogs.shown.clear();
    engine.LoadLanguageModule("Default", true);
    QVERIFY(dialogs.shown.isEmpty());
    engine.BuildLanguageMenu();
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("Internal Error"));
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("LanguageMI not detected"));
  }

  void componentsOfOtherWindowsAreNotTheHosts() {
    // An about box that is a child of the main window still keeps its own
    // hint line when the module labels the window's "Label1".
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    TForm1 form(dialogs, dir.path());
    // The about box is a child of the form and has its own Label1. Relabelling the form must not
    // touch it, while the form's search still finds a Label1 showing "Text-IDs".
    TMIRELAboutBox about(form.Engine(), dialogs, &form);
    about.Label1->setText(QStringLiteral("hint line"));
    form.Engine().LoadLanguageModule("Default", true);
    QCOMPARE(about.Label1->text(), QStringLiteral("hint line"));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("Label1"), Qt::FindChildrenRecursively)->text(),
             QStringLiteral("Text-IDs"));
  }

  void componentKindsByQtClass() {
    // Builds a bare window holding one of each kind: a menu in the bar and its submenu, a loose
    // popup, a plain label, a QLabel subclass and a tool button.
    QMainWindow window;
    QMenuBar* bar = window.menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    QMenu* sub = file->addMenu(QStringLiteral("Sub"));
    sub->setObjectName(QStringLiteral("Sub1"));
    auto* popup = new QMenu(&window);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    auto* label = new QLabel(&window);
    label->setObjectName(QStringLiteral("Label1"));
    auto* derived = new LinkLabel(&window);
    derived->setObjectName(QStringLiteral("Fancy"));
    auto* button = new QToolButton(&window);
    button->setObjectName(QStringLiteral("Btn_Open"));

    using Kind = tralvo::ComponentKind;
    // Among these widgets, only the loose QMenu counts as a popup and only the plain QLabel as a
    // label. Menus in the bar, submenus, the subclass and the tool button are all Other.
    QCOMPARE(QtHostWindow::KindOf(popup), Kind::PopupMenu);
    QCOMPARE(QtHostWindow::KindOf(file), Kind::Other);
    QCOMPARE(QtHostWindow::KindOf(sub), Kind::Other);
    QCOMPARE(QtHostWindow::KindOf(label), Kind::Label);
    QCOMPARE(QtHostWindow::KindOf(derived), Kind::Other);
    QCOMPARE(QtHostWindow::KindOf(button), Kind::Other);

    // A submenu that the binding makes for an item with run-time children is
    // not taken for a popup.
    QtMenuBinding binding([](tralvo::MenuAction, QAction*) {});
    QAction* plain = file->addAction(QStringLiteral("Plain"));
    // Inserting a child into a plain action gives it a submenu, which must still be classed Other.
    binding.ItemFor(plain)->InsertNewChild(0);
    QVERIFY(plain->menu());
    QCOMPARE(QtHostWindow::KindOf(plain->menu()), Kind::Other);

    // The host's components must include the popup and the label by name, with no unnamed
    // component and none of Qt's internal "qt_" objects.
    QtHostWindow host(&window, binding);
    QStringList names;
    for (int i = 0; i < host.ComponentCount(); ++i) names << QString::fromStdString(host.ComponentAt(i)->Name());
    QVERIFY(names.contains(QStringLiteral("PopupMenu1")));
    QVERIFY(names.contains(QStringLiteral("Label1")));
    QVERIFY(!names.contains(QString()));
    for (const QString& n : names) QVERIFY2(!n.startsWith(QLatin1String("qt_")), qPrintable(n));
  }

  void windowWithoutMenuBarGetsThePlainWarning() {
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    QMainWindow window;
    // The window takes the design caption but has no menu bar.
    window.setWindowTitle(QString::fromLatin1(tralvo::kDesignCaption.data(), qsizetype(tralvo::kDesignCaption.size())));
    auto* label = new QLabel(QStringLiteral("Text ID"), &window);
    label->setObjectName(QStringLiteral("Label1"));
    LanguageEngine engine(&window, dialogs, QFile::encodeName(dir.path()).toStdString());
    engine.LoadLanguageModule("Default", true);
    // Calling QMainWindow::menuBar() would create a bar, so the engine must have used a lookup
    // that leaves none behind. The label is still relabelled, and the missing menu brings one
    // plain warning.
    QVERIFY(!window.menuWidget());  // not made by asking for it
    QCOMPARE(label->text(), QStringLiteral("Text-IDs"));
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].kind, QStringLiteral("plain"));
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Warning! Main menu not found"));
  }

  // ------------------------------------------------------------ the binding

  void menuItemFieldsMapOntoTheAction() {
    QMenu menu;
    QAction* a = menu.addAction(QStringLiteral("x"));
    QtMenuBinding binding([](tralvo::MenuAction, QAction*) {});
    tralvo::MenuItem* item = binding.ItemFor(a);
    // ItemFor returns the same object every time it is asked about the same action.
    QCOMPARE(binding.ItemFor(a), item);  // one object per action

    // Captions are bytes read as Windows-1252, so 0xE0 becomes U+00E0 and 0x80 becomes U+20AC, and
    // "&&" passes through unchanged. Reading a caption back gives the original bytes.
    item->SetCaption("Questions && Answers \xE0");
    QCOMPARE(a->text(), QStringLiteral("Questions && Answers \u00E0"));
    QCOMPARE(item->Caption(), std::string("Questions && Answers \xE0"));
    // The caption "-" turns the action into a separator, and any other caption turns it back into
    // a normal item.
    item->SetCaption("-");
    QVERIFY(a->isSeparator());
    QCOMPARE(item->Caption(), std::string("-"));
    item->SetCaption("Back");
    QVERIFY(!a->isSeparator());

    // A hint sets both the status tip and the tool tip.
    item->SetHint("Status \x80");
    QCOMPARE(a->statusTip(), QStringLiteral("Status \u20AC"));
    QCOMPARE(a->toolTip(), QStringLiteral("Status \u20AC"));
    QCOMPARE(item->Hint(), std::string("Status \x80"));

    // The tag lives in the action's "tag" property and reads as 0 when that property is unset.
    // Writes go both ways.
    QCOMPARE(item->Tag(), 0);
    a->setProperty("tag", -9997);
    QCOMPARE(item->Tag(), -9997);
    item->SetTag(5);
    QCOMPARE(a->property("tag").toInt(), 5);

    // Shortcuts cross the binding as portable text such as "F1" or "Ctrl+Shift+M".
    item->SetShortcut("F1");
    QCOMPARE(a->shortcut(), QKeySequence(Qt::Key_F1));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_M));
    QCOMPARE(item->Shortcut(), std::string("Ctrl+Shift+M"));
  }

  void itemThatGetsChildrenBecomesASubmenuAndStaysOne() {
    QMenuBar bar;
    QMenu* top = bar.addMenu(QStringLiteral("&Top"));
    QAction* holder = top->addAction(QStringLiteral("&Language"));
    holder->setObjectName(QStringLiteral("Language1"));
    QtMenuBinding binding([](tralvo::MenuAction, QAction*) {});
    tralvo::MenuItem* item = binding.ItemFor(holder);
    QCOMPARE(item->ChildCount(), 0);

    // Adding children to a leaf item gives it a submenu named like the holder. Here the child
    // added second is shown first.
    tralvo::AddMenuItem(*item, "B|second");
    tralvo::AddMenuItem(*item, "A|first");
    QMenu* sub = holder->menu();
    QVERIFY(sub);
    QCOMPARE(sub->objectName(), QStringLiteral("Language1"));
    QCOMPARE(ShownItems(sub), QStringList({"A|first", "B|second"}));

    // Clearing leaves "B|second" in place. Deleting the remaining child empties the item, but the
    // action keeps the same submenu object.
    tralvo::ClearSubmenu(*item);
    QCOMPARE(ShownItems(sub), QStringList({"B|second"}));  // the leftover
    item->DeleteChild(0);
    QCOMPARE(item->ChildCount(), 0);
    QCOMPARE(holder->menu(), sub);  // still a submenu

    // The root over the menu bar: its children are the bar's menus.
    tralvo::MenuItem* root = binding.RootFor(&bar);
    QCOMPARE(root->ChildCount(), 1);
    QCOMPARE(root->Child(0)->Caption(), std::string("&Top"));
    QCOMPARE(root->Child(0)->Child(0), item);
  }

  void commandsRunOnTriggerOrWhenTheSubmenuOpens() {
    QList<QPair<tralvo::MenuAction, QAction*>> ran;
    QtMenuBinding binding([&](tralvo::MenuAction a, QAction* sender) { ran.append({a, sender}); });
    QMenu menu;
    QAction* plain = menu.addAction(QStringLiteral("&About"));
    QMenu* preferences = menu.addMenu(QStringLiteral("&Preferences"));
    preferences->addAction(QStringLiteral("child"));

    // Set twice, as two relabellings do: still one run per trigger.
    binding.ItemFor(plain)->SetAction(tralvo::MenuAction::ShowAboutBox);
    binding.ItemFor(plain)->SetAction(tralvo::MenuAction::ShowAboutBox);
    plain->trigger();
    QCOMPARE(ran.size(), 1);
    QCOMPARE(ran[0].first, tralvo::MenuAction::ShowAboutBox);
    QCOMPARE(ran[0].second, plain);
    QCOMPARE(binding.ItemFor(plain)->Action(), tralvo::MenuAction::ShowAboutBox);

    binding.ItemFor(preferences->menuAction())->SetAction(tralvo::MenuAction::BuildLanguageMenu);
    binding.ItemFor(preferences->menuAction())->SetAction(tralvo::MenuAction::BuildLanguageMenu);
    // For an item with a submenu, trigger runs nothing. The command runs when the submenu opens,
    // and its sender is the menu's own action.
    preferences->menuAction()->trigger();
    QCOMPARE(ran.size(), 1);  // an item with a submenu runs nothing on trigger
    OpenAndClose(preferences);
    QCOMPARE(ran.size(), 2);
    QCOMPARE(ran[1].first, tralvo::MenuAction::BuildLanguageMenu);
    QCOMPARE(ran[1].second, preferences->menuAction());
  }

  // ------------------------------------------------------------ the Language menu

  void languageMenuListsTheModuleFilesOfTheProgramFolder() {
    EngineHarness h;
    // Only regular files ending in ".lng", in any letter case, are listed, shown without the
    // extension. notes.txt and a folder named Folder.lng are left out. The module names come
    // first, then a separator, the built-in entry, a separator and the download entry.
    h.Write("English.lng", "x");
    h.Write("Italiano.LNG", "x");
    h.Write("notes.txt", "x");
    QDir(h.Folder()).mkdir(QStringLiteral("Folder.lng"));
    h.engine->LoadLanguageModule("Default", true);
    QCOMPARE(ShownItems(h.Menu("Language1")),
             QStringList({"Italiano", "English", "-", "&Built-in|Uses the built-in text", "-",
                          "&Download...|Download another LNG file"}));
    QCOMPARE(h.Action("Language1")->text(), QStringLiteral("&Language"));
  }

  void anInstalledCopyListsAndLoadsTheUsersAndTheInstalledModules() {
    EngineHarness h;
    QDir(h.Folder()).mkdir(QStringLiteral("user"));
    QDir(h.Folder()).mkdir(QStringLiteral("shipped"));
    h.Write("user/Deutsch.lng", "x");
    h.Write("shipped/Deutsch.lng", "x");
    h.Write("shipped/Italiano.lng", ItalianModule());
    // The user folder is given before the installed one. Deutsch, present in both folders, is
    // listed once, and Italiano exists only in the installed folder.
    h.engine->SetModuleFolders({QFile::encodeName(h.Path("user/")).toStdString(),
                               QFile::encodeName(h.Path("shipped/")).toStdString()});
    h.engine->LoadLanguageModule("Default", true);
    QCOMPARE(ShownItems(h.Menu("Language1")).mid(0, 3), QStringList({"Italiano", "Deutsch", "-"}));
    // Chosen from the menu: taken from the installed folder, where it is.
    h.dialogs.shown.clear();
    // Choosing Italiano loads it from the installed folder, which shows in the Italian help menu.
    h.Menu("Language1")->actions().first()->trigger();
    QCOMPARE(h.engine->ModuleName(), std::string("Italiano"));
    QCOMPARE(ShownItems(h.Menu("N1")).first(), QStringLiteral("&Informazioni|Informazioni sul programma"));
  }

  void moduleDroppedIntoTheFolderAppearsWhenPreferencesOpens() {
    EngineHarness h;
    h.Write("English.lng", "x");
    h.engine->LoadLanguageModule("Default", true);
    // One module gives five items: its name, two separators, the built-in entry and the download
    // entry.
    QCOMPARE(h.Menu("Language1")->actions().size(), 5);

    h.Write("Deutsch.lng", "x");
    // A file added later appears once Preferences opens, taking the count to six.
    OpenAndClose(h.Menu("Preferences1"));
    QCOMPARE(ShownItems(h.Menu("Language1")).mid(0, 3), QStringList({"English", "Deutsch", "-"}));

    // Many openings and relabellings: never an item twice.
    for (int n = 0; n < 15; ++n) {
      OpenAndClose(h.Menu("Preferences1"));
      h.engine->ApplyLanguage();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(h.Menu("Language1")->actions().size(), 6);
    QCOMPARE(h.Menu("N1")->actions().size(), 6);
    QVERIFY(h.dialogs.shown.isEmpty());
  }

  void choosingModulesFromTheLanguageMenu() {
    EngineHarness h;
    h.Write("Italiano.lng", ItalianModule());
    h.engine->LoadLanguageModule("Default", true);
    // Finds an item by its exact caption, or gives null when there is none.
    const auto item = [&h](const QString& caption) -> QAction* {
      for (QAction* a : h.Menu("Language1")->actions())
        if (a->text() == caption) return a;
      return nullptr;
    };
    QVERIFY(item(QStringLiteral("Italiano")));
    // The module is chosen from the menu that its choice rebuilds, and the rebuilt menu must still
    // hold each item once.
    item(QStringLiteral("Italiano"))->trigger();
    QCOMPARE(h.engine->ModuleName(), std::string("Italiano"));
    QCOMPARE(h.Action("Open1")->text(), QStringLiteral("&Apri il file da tradurre..."));
    // The menu was rebuilt under the running item; it is there once.
    QCOMPARE(h.Menu("Language1")->actions().size(), 5);

    // Going back to the built-in module adds no report, so Italiano's remains the only one.
    item(QStringLiteral("&Built-in"))->trigger();
    QCOMPARE(h.engine->ModuleName(), std::string("Default"));
    QCOMPARE(h.Action("Open1")->text(), QStringLiteral("&Open File to Translate..."));
    QCOMPARE(h.dialogs.shown.size(), 1);  // only Italiano's report

    // "&Download..." opens the stored address through the redirect page.
    item(QStringLiteral("&Download..."))->trigger();
    QCOMPARE(h.dialogs.opened.size(), 1);
    QCOMPARE(h.dialogs.opened[0], QUrl::fromLocalFile(h.Path(QStringLiteral("NULL.htm"))));
    QVERIFY(h.Read(QStringLiteral("NULL.htm"))
                .contains(QByteArray::fromStdString(tralvo::StoredTexts::DownloadPageAddress())));
  }

  void moduleFilesAreListedAndLoadedByTheirOwnNames() {
    EngineHarness h;
    // UTF-8 names, an upper-case extension, a "|" in the name.
    const QString french = QString::fromUtf8("Fran\xC3\xA7" "ais");
    QFile::copy(QStringLiteral(TRALVO_TEST_DATA "/Italiano.lng"), h.Path(french + ".lng"));
    // The replacement caption byte 0xF6 is read as Windows-1252 and comes out as "ö" when compared
    // with the UTF-8 text. Deutsch.LNG also has an upper-case extension, and "a|b" has a bar in
    // its name.
    h.Write("Deutsch.LNG", ReplaceLine(ItalianModule(), "&Apri il file da tradurre...|Apre un file da tradurre",
                                       "&Datei \xF6" "ffnen|x"));
    h.Write("a|b.lng", ItalianModule());
    h.engine->LoadLanguageModule("Default", true);
    QCOMPARE(ShownItems(h.Menu("Language1")).mid(0, 4), QStringList({french, "Deutsch", "a|b", "-"}));
    const auto item = [&h](const QString& caption) -> QAction* {
      for (QAction* a : h.Menu("Language1")->actions())
        if (a->text() == caption) return a;
      return nullptr;
    };
    item(QStringLiteral("Deutsch"))->trigger();
    QCOMPARE(h.Action("Open1")->text(), QString::fromUtf8("&Datei \xC3\xB6" "ffnen"));
    QCOMPARE(h.dialogs.shown.size(), 1);
    QCOMPARE(h.dialogs.shown[0].caption, QStringLiteral("Language file debugger"));
    QVERIFY2(h.dialogs.shown[0].text.startsWith(QStringLiteral("SUCCESS!")), qPrintable(h.dialogs.shown[0].text));
    // Each other module is reached from the built-in one and must load under its listed name with
    // a SUCCESS report.
    for (const QString& name : {french, QStringLiteral("a|b")}) {
      h.dialogs.shown.clear();
      item(QStringLiteral("&Built-in"))->trigger();
      item(name)->trigger();
      QCOMPARE(h.Action("Open1")->text(), QStringLiteral("&Apri il file da tradurre..."));
      QVERIFY2(h.dialogs.shown.last().text.startsWith(QStringLiteral("SUCCESS!")), qPrintable(name));
    }
  }

  void moduleTextsInToolTipsArePlainText() {
    EngineHarness h;
    // Markup in a module text must reach tool tips as plain text. Parsed as HTML, the tip still
    // shows "<", and turned back into HTML it holds "&lt;". Status tips keep the raw text.
    QByteArray module = ReplaceLine(ItalianModule(), "&Apri il file da tradurre...|Apre un file da tradurre",
                                    "&Apri|<b>bold</b> <img src=\"x.png\">");
    module = ReplaceLine(module, "|Apre un sorgente LNG (Ctrl+O)", "|<i>tip</i>");
    h.Write("Italiano.lng", module);
    h.engine->LoadLanguageModule("Italiano", true);
    for (QObject* o : {static_cast<QObject*>(h.Action("Open1")), static_cast<QObject*>(h.Widget<QToolButton>("Btn_Open"))}) {
      const QString tip = o->property("toolTip").toString();
      QTextDocument shown;
      shown.setHtml(tip);
      QVERIFY2(shown.toPlainText().contains(QStringLiteral("<")), qPrintable(tip));
      QVERIFY(shown.toHtml().contains(QStringLiteral("&lt;")));
    }
    QCOMPARE(h.Action("Open1")->statusTip(), QStringLiteral("<b>bold</b> <img src=\"x.png\">"));
    QCOMPARE(h.Widget<QToolButton>("Btn_Open")->statusTip(), QStringLiteral("<i>tip</i>"));
  }

  void aSeparatorMadeFromAnItemShowsNoShortcutAndGetsItBack() {
    EngineHarness h;
    // The Italian module turns Save1 into a separator, while the built-in module gives it Ctrl+S.
    h.Write("Italiano.lng", ReplaceLine(ItalianModule(), "&Salva|Salva questa traduzione", "-"));
    h.engine->LoadLanguageModule("Default", true);
    QAction* save = h.Action("Save1");
    QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    h.engine->LoadLanguageModule("Italiano", true);
    QVERIFY(save->isSeparator());
    // As a separator the item loses its shortcut, and a menu's style option for it has empty text.
    // Going back to the built-in module restores both its caption and Ctrl+S.
    QVERIFY(save->shortcut().isEmpty());
    QStyleOptionMenuItem option;
    // A menu of the test's own shows the item as any menu would.
    struct ProbeMenu : QMenu {
      // initStyleOption is protected, so a small subclass exposes it to the test.
      void Init(QStyleOptionMenuItem* o, const QAction* a) const { initStyleOption(o, a); }
    } probe;
    probe.addAction(save);
    probe.Init(&option, save);
    QCOMPARE(option.text, QString());
    h.engine->SelectBuiltInModule();
    QVERIFY(!save->isSeparator());
    QCOMPARE(save->text(), QStringLiteral("&Save"));
    QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  }

  void aShortMainMenuStillRebuildsTheHelpMenu() {
    EngineHarness h;
    h.engine->LoadLanguageModule("Default", true);
    // The section moves to the very end of the module and keeps one line:
    // the walk runs out of lines right after "&File".
    QByteArray module = ItalianModule();
    // Removes the section from its header through the first blank line after it; the +4 covers the
    // four bytes of "\r\n\r\n". The section is then appended with only "&Archivio" as its line.
    const qsizetype at = module.indexOf("[MAINMENU]\r\n");
    module.remove(at, module.indexOf("\r\n\r\n", at) + 4 - at);
    module += "[MAINMENU]\r\n&Archivio\r\n";
    h.Write("Corto.lng", module);
    // The load still succeeds. Only File1 is relabelled, Open1 keeps its English caption, and the
    // help menu is rebuilt in Italian with six items.
    h.engine->LoadLanguageModule("Corto", true);
    QVERIFY2(h.dialogs.shown.last().text.startsWith(QStringLiteral("SUCCESS!")), qPrintable(h.dialogs.shown.last().text));
    QCOMPARE(h.Action("File1")->text(), QStringLiteral("&Archivio"));
    QCOMPARE(h.Action("Open1")->text(), QStringLiteral("&Open File to Translate..."));
    QCOMPARE(ShownItems(h.Menu("N1")).first(), QStringLiteral("&Informazioni|Informazioni sul programma"));
    QCOMPARE(h.Menu("N1")->actions().size(), 6);
  }

  // ------------------------------------------------------------ the help menu

  void helpMenuHasSixItemsWithF1OnTheUserGuide() {
    // The help menu has six items, and F1 is the shortcut only of the user guide.
    EngineHarness h;
    h.engine->LoadLanguageModule("Default", true);
    QMenu* help = h.Menu("N1");
    QCOMPARE(ShownItems(help),
             QStringList({"&About|Program info", "&User Guide|help.htm", "-",
                          "MIREL Team &home page|Updates, other software", "&Bug Report|Sends an e-mail to MIREL Team",
                          "&Questions && Answers|Web Forum"}));
    const QList<QAction*> items = help->actions();
    QCOMPARE(items[1]->shortcut(), QKeySequence(Qt::Key_F1));
    for (int i : {0, 3, 4, 5}) QVERIFY(items[i]->shortcut().isEmpty());

    // The commands are fixed, whatever the captions say.
    items[1]->trigger();
    QCOMPARE(h.dialogs.opened.size(), 1);
    QCOMPARE(h.dialogs.opened.last(), QUrl::fromLocalFile(h.Path(QStringLiteral("help.htm"))));
    items[4]->trigger();
    QCOMPARE(h.dialogs.opened.last(), QUrl(QString::fromStdString(tralvo::StoredTexts::ProblemReportAddress())));
    items[3]->trigger();
    QCOMPARE(h.dialogs.opened.last(), QUrl::fromLocalFile(h.Path(QStringLiteral("NULL.htm"))));
    QVERIFY(
        h.Read(QStringLiteral("NULL.htm")).contains(QByteArray::fromStdString(tralvo::StoredTexts::HomePageAddress())));
    items[5]->trigger();
    QVERIFY(
        h.Read(QStringLiteral("NULL.htm")).contains(QByteArray::fromStdString(tralvo::StoredTexts::ForumAddress())));
    QCOMPARE(h.dialogs.opened.size(), 4);

    // F1 reaches the user guide from the window itself.
    h.form->SetSkipStartupOpen(true);
    h.form->show();
    h.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h.form.get()));
    QTest::keyClick(h.form.get(), Qt::Key_F1);
    QCOMPARE(h.dialogs.opened.size(), 5);
    QCOMPARE(h.dialogs.opened.last(), QUrl::fromLocalFile(h.Path(QStringLiteral("help.htm"))));

    // The first showing put the built-in module in force again, which made
    // the help menu afresh.
    bool aboutShown = false;
    // The zero-delay timer fires inside the about box's modal loop. It records whether the about
    // box is the active modal widget and closes it with OK, so the trigger call returns.
    QTimer::singleShot(0, [&] {
      aboutShown = QApplication::activeModalWidget() == h.about;
      h.about->OKButton->click();
    });
    h.Menu("N1")->actions().first()->trigger();
    QVERIFY(aboutShown);
    QVERIFY(h.dialogs.shown.isEmpty());
  }
};

// Registers this class with the UI suite so the suite runner can find it.
TRALVO_UI_SUITE(RelabelUiTest)
#include "relabel_ui_test.moc"
