// The LNG menu's Update to New Original and Make in the real window: the
// translation carried over as one undoable change, and a compiled module
// that relabels the interface exactly as its source does.
#include <Qsci/qsciscintilla.h>

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>

#include "ui_test_support.h"
#include "ui_suite.h"

namespace {

QByteArray Data(const char* name) {
  QFile f(QStringLiteral(TRALVO_TEST_DATA "/") + QLatin1String(name));
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read test data %s", name);
  return f.readAll();
}

QStringList ListItems(const Harness& h) {
  QStringList items;
  QAbstractItemModel* model = h.Find<QListView>("ListBox1")->model();
  for (int r = 0; r < model->rowCount(); ++r) items << model->index(r, 0).data().toString();
  return items;
}

// Everything a module relabels: menu items (the run-time Language menu
// aside), hints of the buttons, captions of the labels.
QStringList Interface(const Harness& h) {
  QStringList out;
  std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
    for (const QAction* a : actions) {
      if (a->objectName() == QLatin1String("Language1")) continue;
      out << a->objectName() + "=" + (a->isSeparator() ? QStringLiteral("-") : a->text() + "|" + a->statusTip());
      if (a->menu()) walk(a->menu()->actions());
    }
  };
  walk(h.form->menuBar()->actions());
  for (const QToolButton* b : h.form->findChildren<QToolButton*>()) out << b->objectName() + "=" + b->statusTip();
  // The progress label follows the live checks, which finish whenever they do.
  for (const QLabel* l : h.form->findChildren<QLabel*>())
    if (l->objectName() != QLatin1String("ProgressPanel")) out << l->objectName() + "=" + l->text();
  return out;
}

}  // namespace

class LngModuleCommandsTest : public QObject, WindowFixture {
  Q_OBJECT

  void Begin() { StartWindow(); }
  // The old original open on top, the translation below it.
  void OpenTranslation() {
    h->form->Open1Click(h->Write("en_old.txt", Data("update/old_original.txt")));
    h->dialogs.openAnswers = {h->Write("it.txt", Data("update/translation.txt"))};
    h->form->OpenTranslation1Click();
    h->Write("en_new.txt", Data("update/new_original.txt"));
    h->dialogs.shown.clear();
    h->dialogs.openRequests.clear();
  }

 private slots:
  void cleanup() { CloseWindow(); }

  void updateCarriesTheTranslationOverAsOneUndoStep() {
    Begin();
    OpenTranslation();
    const QString before = memo2->text();
    h->dialogs.openAnswers = {h->Path("en_new.txt"), h->Path("en_old.txt")};
    h->dialogs.answers = {tralvo::Answer::Yes};
    h->form->UpdateOriginal1Click();

    // The previous original is proposed as the one open until now.
    QCOMPARE(h->dialogs.openRequests.size(), 2);
    QCOMPARE(h->dialogs.openRequests[1].proposedName, h->Path("en_old.txt"));
    QCOMPARE(h->dialogs.Kinds(), (QStringList{"ask", "box"}));
    QCOMPARE(h->dialogs.shown[1].caption, QStringLiteral("Update to New Original"));
    QVERIFY2(h->dialogs.shown[1].text.endsWith(QStringLiteral("\n\nkept 9, added 1, reused 1, changed 1, removed 1")),
             qPrintable(h->dialogs.shown[1].text));

    QCOMPARE(memo2->text(), tralvo::qt::FromBytes(tralvo::DefaultCodePage(), Data("update/translation_updated.txt").toStdString()));
    QCOMPARE(memo1->text(), tralvo::qt::FromBytes(tralvo::DefaultCodePage(), Data("update/new_original.txt").toStdString()));
    QCOMPARE(h->form->OriginalName(), h->Path("en_new.txt"));
    QCOMPARE(h->form->TranslationName(), h->Path("it.txt"));
    QVERIFY(h->form->Memo2Modified());
    QVERIFY(h->Find<QToolButton>("Btn_Save")->isEnabled());
    QVERIFY(ListItems(*h).contains(QStringLiteral("NEW_ONE")));
    QCOMPARE(h->Action("untitledtxt1")->statusTip(), h->Path("en_new.txt"));

    // Saved, it is the expected file byte for byte; Undo brings back the
    // translation as it was.
    h->form->Save1Click();
    QCOMPARE(h->Read("it.txt"), Data("update/translation_updated.txt"));
    h->form->Undo1Click();
    QCOMPARE(memo2->text(), before);
    h->form->Undo1Click();
    QCOMPARE(memo2->text(), before);
  }

  void updateQuestionAndCancels() {
    Begin();
    OpenTranslation();
    const QString before = memo2->text();
    // Cancelled file dialog, then Cancel at the question: nothing changes.
    h->form->UpdateOriginal1Click();
    h->dialogs.openAnswers = {h->Path("en_new.txt")};
    h->dialogs.answers = {tralvo::Answer::Cancel};
    h->form->UpdateOriginal1Click();
    QCOMPARE(memo2->text(), before);
    QVERIFY(!h->form->Memo2Modified());
    QCOMPARE(h->form->OriginalName(), h->Path("en_old.txt"));
    // No: without the previous original nothing is marked as reworded.
    h->dialogs.shown.clear();
    h->dialogs.openAnswers = {h->Path("en_new.txt")};
    h->dialogs.answers = {tralvo::Answer::No};
    h->form->UpdateOriginal1Click();
    QVERIFY(h->dialogs.shown.last().text.endsWith(QStringLiteral("kept 10, added 1, reused 1, changed 0, removed 1")));
    QVERIFY(!memo2->text().contains(QStringLiteral("review changed")));
    QVERIFY(memo2->text().contains(QStringLiteral("[>tralvo:review reused]\r\n[NEW_ONE]\r\nAnnulla")));
  }

  void updateItemTakesItsCaptionFromTheModule() {
    Begin();
    QAction* item = h->Action("UpdateOriginal1");
    QVERIFY(item);
    QVERIFY(h->Action("Make1")->isVisible() && h->Action("N7")->isVisible());
    emit h->Find<QMenu>("Test1")->aboutToShow();
    QCOMPARE(item->text(), QStringLiteral("&Update to New Original..."));
    QCOMPARE(item->statusTip(), QStringLiteral("Carries the translation over to a new version of the original"));
    QCOMPARE(h->Action("Make1")->text(), QStringLiteral("Ma&ke"));
  }

  void madeModuleRelabelsLikeItsSource() {
    Begin();
    const QByteArray italian = Data("Italiano.lng");
    h->form->Open1Click(h->Write("Italiano.txt", italian));
    h->dialogs.shown.clear();
    h->form->Make1Click();
    QCOMPARE(h->dialogs.shown.size(), 0);
    const QByteArray made = h->Read("Italiano.lng");
    QVERIFY(made.startsWith('\x02'));
    QVERIFY(made.size() < italian.size());

    const QStringList builtIn = Interface(*h);
    // Chosen through Preferences > Language, as a user would.
    auto choose = [this](const QString& name) {
      emit h->Find<QMenu>("Preferences1")->aboutToShow();
      for (QAction* a : h->Find<QMenu>("Language1")->actions())
        if (a->text() == name) {
          a->trigger();
          return true;
        }
      return false;
    };
    h->dialogs.shown.clear();
    QVERIFY(choose(QStringLiteral("Italiano")));
    QCOMPARE(h->dialogs.shown.size(), 0);  // a compiled module shows no report
    QCOMPARE(h->engine->ModuleName(), std::string("Italiano"));
    const QStringList compiled = Interface(*h);
    QVERIFY(compiled != builtIn);

    h->Write("Sorgente.lng", italian);
    QVERIFY(choose(QStringLiteral("Sorgente")));
    QCOMPARE(h->dialogs.shown.last().caption, QStringLiteral("Language file debugger"));
    QCOMPARE(h->engine->ModuleName(), std::string("Sorgente"));
    QCOMPARE(Interface(*h), compiled);
  }

  // Make on unsaved changes: the save question, the save under a name of
  // its own (the original is not written over), then the module from it.
  void makeSavesAModifiedTranslationFirst() {
    Begin();
    const QByteArray italian = Data("Italiano.lng");
    h->form->Open1Click(h->Write("Italiano.txt", italian));
    h->form->Document().MarkModified();
    h->dialogs.shown.clear();
    h->dialogs.answers = {tralvo::Answer::Yes};
    h->dialogs.saveAnswers = {h->Path("Italiano2.txt")};
    h->form->Make1Click();
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].kind, QStringLiteral("ask"));
    QVERIFY(!h->form->Memo2Modified());
    QCOMPARE(h->form->TranslationName(), h->Path("Italiano2.txt"));
    QCOMPARE(h->Read("Italiano2.txt"), italian);
    QVERIFY(h->Read("Italiano2.lng").startsWith('\x02'));
    QVERIFY(!QFile::exists(h->Path("Italiano.lng")));
  }

  // Test and Make never write the file the translation was read from (a
  // translation named de.lng, whose module would be de.lng): they ask for
  // another name, again while the answer is that file under any spelling;
  // cancelled, nothing is written.
  void moduleCommandsNeverWriteTheTranslationsOwnFile_data() {
    QTest::addColumn<bool>("make");
    QTest::newRow("Make") << true;
    QTest::newRow("Test") << false;
  }
  void moduleCommandsNeverWriteTheTranslationsOwnFile() {
    QFETCH(bool, make);
    Begin();
    const QByteArray italian = Data("Italiano.lng");
    h->form->Open1Click(h->Write("Italiano.txt", italian));
    QDir().mkpath(h->Path("sub"));
    const QString de = h->Write("de.lng", italian);
    h->dialogs.openAnswers = {de};
    h->form->OpenTranslation1Click();
    h->dialogs.shown.clear();
    const auto run = [&] { make ? h->form->Make1Click() : h->form->fakelng1Click(); };

    h->dialogs.saveAnswers = {h->Path("sub/../de.lng")};  // the same file: asked again, then cancelled
    run();
    QCOMPARE(h->dialogs.saveRequests.size(), 2);
    QCOMPARE(h->dialogs.saveRequests[0].proposedName, h->Path("de-module.lng"));
    QVERIFY(h->dialogs.shown.isEmpty());  // no "already exists" question about de.lng
    QCOMPARE(h->Read("de.lng"), italian);

    h->dialogs.saveAnswers = {h->Path("de2.lng")};
    run();
    QCOMPARE(h->Read("de.lng"), italian);
    QVERIFY(make ? h->Read("de2.lng").startsWith('\x02') : h->Read("de2.lng") == italian);
    QCOMPARE(h->form->TranslationName(), de);
  }

  // With one file as both original and translation (tralvo X.txt X.txt),
  // Test and Make save the changes under a name of their own, never over the
  // original, as Save does for an original just opened; Save As refuses the
  // original's file as well.
  void moduleCommandsNeverSaveOverTheOriginal() {
    Begin();
    const QByteArray italian = Data("Italiano.lng");
    const QString x = h->Write("X.txt", italian);
    h->form->Open1Click(x);
    h->dialogs.openAnswers = {x};
    h->form->OpenTranslation1Click();
    memo2->setCursorPosition(0, 0);
    memo2->insert(QStringLiteral("\r\n"));
    h->dialogs.shown.clear();

    h->dialogs.answers = {tralvo::Answer::Yes};  // save the changes: the name dialog, cancelled
    h->form->fakelng1Click();
    QCOMPARE(h->dialogs.saveRequests.size(), 1);
    QCOMPARE(h->dialogs.saveRequests[0].proposedName, h->Path("mylanguage.txt"));
    QCOMPARE(h->Read("X.txt"), italian);
    QVERIFY(!QFile::exists(h->Path("X.lng")));
    QVERIFY(h->form->Memo2Modified());

    // The original's file chosen again (spelled otherwise) is asked about again.
    h->dialogs.answers = {tralvo::Answer::Yes};
    h->dialogs.saveAnswers = {h->Folder() + "./X.txt", h->Path("it.txt")};
    h->form->Make1Click();
    QCOMPARE(h->dialogs.saveRequests.size(), 3);
    QCOMPARE(h->Read("X.txt"), italian);
    QCOMPARE(h->Read("it.txt"), "\r\n" + italian);
    QVERIFY(h->Read("it.lng").startsWith('\x02'));
    QCOMPARE(h->form->TranslationName(), h->Path("it.txt"));
  }

  void makeRefusesAModuleThatWouldNotLoad() {
    Begin();
    QByteArray wrong = Data("Italiano.lng");
    wrong.replace("[TargetVersion]\r\n0.5", "[TargetVersion]\r\n0.4");
    h->form->Open1Click(h->Write("Vecchio.txt", wrong));
    h->dialogs.shown.clear();
    h->form->Make1Click();
    QCOMPARE(h->dialogs.shown.size(), 1);
    QCOMPARE(h->dialogs.shown[0].caption, QStringLiteral("Language file debugger"));
    QVERIFY(h->dialogs.shown[0].text.startsWith(QStringLiteral("ERRORS FOUND!")));
    QVERIFY(!QFile::exists(h->Path("Vecchio.lng")));
  }
};

TRALVO_UI_SUITE(LngModuleCommandsTest)
#include "lng_module_commands_test.moc"
