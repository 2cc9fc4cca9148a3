// The language engine on its own, over a bare window: the module in force,
// the product identity, the captions it gives labels; the about box that
// follows it; and the window asking the engine, not its labels.
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "about_test_support.h"
#include "ui/language/language_engine.h"
#include "ui_suite.h"

class LanguageEngineTest : public QObject {
  Q_OBJECT

 private slots:
  void engineRelabelsAWindowAndAnswersTheModuleInForce() {
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const std::string folder = QFile::encodeName(dir.path() + QLatin1Char('/')).toStdString();
    QMainWindow window;
    auto* ids = new QLabel(QStringLiteral("Text ID"), &window);
    ids->setObjectName(QStringLiteral("Label1"));
    auto* title = new QLabel(QStringLiteral("Translation"), &window);
    title->setObjectName(QStringLiteral("Label_TransFile"));
    window.menuBar();  // so the relabelling has no warning to give

    LanguageEngine engine(&window, dialogs, folder);
    QSignalSpy changed(&engine, &LanguageEngine::moduleChanged);
    QSignalSpy applied(&engine, &LanguageEngine::languageApplied);
    QCOMPARE(window.windowTitle(), QStringLiteral("Tralvo v0.5 alpha"));
    QCOMPARE(engine.Product().name, std::string("Tralvo"));
    QCOMPARE(engine.Product().version, std::string("0.5"));
    QCOMPARE(engine.ModuleName(), std::string());
    QCOMPARE(engine.LabelCaption("Label_TransFile", "designed"), std::string("designed"));

    engine.LoadLanguageModule("Default", true);
    QCOMPARE(engine.ModuleName(), std::string("Default"));
    QCOMPARE(ids->text(), QStringLiteral("Text-IDs"));
    QCOMPARE(engine.LabelCaption("Label1", "designed"), std::string("Text-IDs"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(applied.count(), 1);

    // Loaded without relabelling: in force, the labels as they were.
    QFile italian(dir.filePath(QStringLiteral("Italiano.lng")));
    QVERIFY(italian.open(QIODevice::WriteOnly));
    italian.write(ItalianModule());
    italian.close();
    engine.LoadLanguageModule("Italiano", false);
    QCOMPARE(engine.ModuleName(), std::string("Italiano"));
    QCOMPARE(engine.GetText("CONFIMATION"), std::string("Conferma"));
    QCOMPARE(ids->text(), QStringLiteral("Text-IDs"));
    QCOMPARE(engine.LabelCaption("Label1", "designed"), std::string("Text-IDs"));
    QCOMPARE(applied.count(), 1);
    engine.ApplyLanguage();
    QCOMPARE(title->text(), QStringLiteral("Traduzione"));
    QCOMPARE(engine.LabelCaption("Label_TransFile", "designed"), std::string("Traduzione"));

    // A module that does not name a label leaves it, and its caption, as
    // the last module that did set it.
    QFile without(dir.filePath(QStringLiteral("Senza.lng")));
    QVERIFY(without.open(QIODevice::WriteOnly));
    without.write(ReplaceLine(ItalianModule(), "[LBL:Label_TransFile]", "[LBL:Label_Elsewhere]"));
    without.close();
    engine.LoadLanguageModule("Senza", true);
    QCOMPARE(engine.ModuleName(), std::string("Senza"));
    QCOMPARE(title->text(), QStringLiteral("Traduzione"));
    QCOMPARE(engine.LabelCaption("Label_TransFile", "designed"), std::string("Traduzione"));
  }

  void aboutBoxShowsTheEnginesState() {
    EngineHarness h;
    TMIRELAboutBox& box = *h.about;
    QVERIFY(&box.Engine() == h.engine);
    QCOMPARE(box.LNG->text(), QString());
    h.Write(QStringLiteral("Italiano.lng"), ItalianModule());
    h.engine->LoadLanguageModule("Italiano", true);
    QCOMPARE(box.LNG->text(), QStringLiteral("Italiano"));
    QCOMPARE(box.OKButton->text(), QStringLiteral("Va bene"));
    {
      // A box made now shows the same.
      TMIRELAboutBox late(*h.engine, h.dialogs);
      QCOMPARE(late.LNG->text(), QStringLiteral("Italiano"));
      QCOMPARE(late.OKButton->text(), QStringLiteral("Va bene"));
      QCOMPARE(late.Label_Trad->text(), box.Label_Trad->text());
      QCOMPARE(late.ProductName->text(), QStringLiteral("Tralvo"));
    }

    // The help menu's About item asks the engine; the box answers.
    bool shown = false;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      shown = modal == &box;
      if (modal) modal->close();
    });
    QSignalSpy asked(h.engine, &LanguageEngine::aboutBoxRequested);
    h.engine->ShowAboutBox();
    QCOMPARE(asked.count(), 1);
    QVERIFY(shown);
  }

  void remarkWarningIsCaptionedByTheTranslationTitleInForce() {
    // The warning for a jump the translation cannot follow carries the
    // translation pane's title as the module in force labels it; a module
    // that does not label it leaves the last one's.
    EngineHarness h;
    h.Write(QStringLiteral("Italiano.lng"), ItalianModule());
    h.Write(QStringLiteral("Senza.lng"),
            ReplaceLine(ItalianModule(), "[LBL:Label_TransFile]", "[LBL:Label_Elsewhere]"));
    QAction jump;
    jump.setStatusTip(QStringLiteral("[NOWHERE]"));
    const struct {
      const char* module;
      const char* caption;
    } cases[] = {{"Default", "Translation"}, {"Italiano", "Traduzione"}, {"Senza", "Traduzione"}};
    for (const auto& c : cases) {
      h.engine->LoadLanguageModule(c.module, true);
      h.dialogs.shown.clear();
      h.form->MAINMENU2Click(&jump);
      QCOMPARE(h.dialogs.shown.size(), 1);
      QCOMPARE(h.dialogs.shown[0].caption, QString::fromLatin1(c.caption));
      QCOMPARE(h.Widget<QLabel>("Label_TransFile")->text(), QString::fromLatin1(c.caption));
    }
  }
};

TRALVO_UI_SUITE(LanguageEngineTest)
#include "language_engine_test.moc"
