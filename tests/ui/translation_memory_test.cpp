// The translation memory in the window: a suggestion for the entry under
// the caret inserted with Ctrl+1 and undone with one Ctrl+Z, a damaged
// memory that leaves the editor working, Pre-translate, the language named
// once per pair at the first save, and the concordance.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTreeWidget>

#include "tm/tm_memory.h"
#include "ui/tm/concordance_dialog.h"
#include "ui/tm/memory_feature.h"
#include "ui/tm/memory_preferences_dialog.h"
#include "ui/tm/suggestion_pane.h"
#include "ui_suite.h"
#include "ui_test_support.h"

namespace {

using S = QsciScintillaBase;

// Windows-1252 bytes.
const QByteArray kOriginal =
    "\xA7" "BEGIN\r\n[TargetProduct]\r\nDemo\r\n[OpenFile]\r\n&Open %s\r\n\r\n[Close]\r\nClose\r\n\r\n"
    "[Quit]\r\nQuit the program and close every window\r\n\xA7" "END\r\n";
// Nothing translated yet: each entry still holds the original's text.
const QByteArray kTranslation = kOriginal;

}  // namespace

class TranslationMemoryTest : public QObject, WindowFixture {
  Q_OBJECT

  QString original_, translation_;

  QString MemoryPath() const { return h->Path(QStringLiteral("translation-memory.sqlite")); }

  // Units filed in the memory as an earlier save of another pair would.
  void Remember(const std::vector<std::pair<std::string, std::string>>& units, const std::string& language = "pl") {
    tralvo::tm::Memory memory;
    std::string error;
    QVERIFY2(memory.Open(MemoryPath().toStdString(), error), error.c_str());
    std::vector<tralvo::tm::Unit> list;
    for (const auto& [from, to] : units) {
      tralvo::tm::Unit u;
      u.textId = "Other";
      u.original = from;
      u.translation = to;
      u.language = language;
      list.push_back(u);
    }
    tralvo::tm::StoreSummary summary;
    QVERIFY2(memory.Store({"/elsewhere/old.lng", "", language, 1252}, list, summary, error), error.c_str());
    QVERIFY2(memory.UpdateSearchIndex(error), error.c_str());
  }

  // The pair open: the original, then the translation; its language named
  // beforehand unless `language` is empty.
  void OpenPair(const std::string& language = "pl") {
    original_ = h->Write(QStringLiteral("en.txt"), kOriginal);
    translation_ = h->Write(QStringLiteral("pl.txt"), kTranslation);
    if (!language.empty())
      h->Write(QStringLiteral("pair-languages.txt"),
               QByteArray::fromStdString(language + "\t") + QFile::encodeName(translation_) + "\n");
    h->form->Open1Click(original_);
    h->dialogs.openAnswers = {translation_};
    h->form->OpenTranslation1Click();
    QCOMPARE(h->form->TranslationName(), translation_);
    memo2->setFocus();
  }

  // The caret on the text line of an entry (its ID line + 1).
  void CaretInto(const char* id) {
    const QString text = memo2->text();
    const int idLine = static_cast<int>(text.left(text.indexOf(QStringLiteral("[%1]").arg(QLatin1String(id)))).count(QLatin1Char('\n')));
    memo2->setCursorPosition(idLine + 1, 0);
  }

  QString Line(int line) const { return memo2->text(line).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')); }
  MemoryFeature& Feature() const { return h->form->TranslationMemory(); }
  QString StatusText() const { return h->Find<QLabel>("StatusBar1Panel2")->text(); }

 private slots:
  void init() { StartWindow(); }
  void cleanup() { CloseWindow(); }

  void suggestionInsertedWithCtrl1AndUndoneWithOneCtrlZ() {
    Remember({{"Open %d", "Otw\xC3\xB3rz %d"}});
    OpenPair();
    CaretInto("OpenFile");
    QTRY_VERIFY(Feature().Pane() && Feature().Pane()->Count() == 1);
    const auto& best = Feature().Suggestions().front();
    QCOMPARE(best.percent, 100);
    // The placeholder follows the entry's ("%s"), the accelerator is not the memory's.
    QCOMPARE(QString::fromUtf8(best.translation), QString::fromUtf8("Otw\xC3\xB3rz %s"));
    const QString before = memo2->text();

    QTest::keyClick(memo2, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(Line(4), QString::fromUtf8("Otw\xC3\xB3rz %s"));
    QCOMPARE(memo2->text().count(QLatin1Char('\n')), before.count(QLatin1Char('\n')));
    QVERIFY(h->form->Memo2Modified());
    QVERIFY(h->dialogs.shown.isEmpty());

    QTest::keyClick(memo2, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo2->text(), before);
  }

  // With no suggestion for the entry, Ctrl+1 stays the bookmark's key.
  void ctrlDigitBeyondTheSuggestionsIsLeftToTheBookmarks() {
    Remember({{"Open %d", "Otw\xC3\xB3rz %d"}});
    OpenPair();
    memo2->setCursorPosition(1, 0);
    h->form->N01Click(2);
    CaretInto("OpenFile");
    QTRY_VERIFY(Feature().Pane() && Feature().Pane()->Count() == 1);
    const QString before = memo2->text();
    QTest::keyClick(memo2, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(memo2->text(), before);
    int line = -1, index = -1;
    memo2->getCursorPosition(&line, &index);
    QCOMPARE(line, 1);
  }

  void suggestionTheCodePageCannotHoldIsRefused() {
    Remember({{"Open %d", "\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C %d"}});  // Cyrillic, not in 1252
    OpenPair();
    CaretInto("OpenFile");
    QTRY_VERIFY(Feature().Pane() && Feature().Pane()->Count() == 1);
    const QString before = memo2->text();
    QTest::keyClick(memo2, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(memo2->text(), before);
    QCOMPARE(h->dialogs.Kinds(), QStringList{"box"});
    QVERIFY(h->dialogs.shown.front().text.contains(QStringLiteral("U+041E")));
  }

  // A damaged memory: one message in the status bar, no box, and the
  // translation is edited and saved as ever; the file is left as it was.
  void damagedMemoryLeavesTheEditorWorking() {
    const QByteArray junk(8192, 'x');
    h->Write(QStringLiteral("translation-memory.sqlite"), junk);
    OpenPair();
    CaretInto("Close");
    QTRY_VERIFY(StatusText().contains(QStringLiteral("Translation memory not available")));
    QVERIFY(StatusText().contains(MemoryPath()));
    QVERIFY(Feature().Suggestions().empty());
    QTest::keyClicks(memo2, QStringLiteral("Zamknij"));
    QTest::keyClick(memo2, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!h->form->Memo2Modified());
    QVERIFY(h->Read(translation_).contains("ZamknijClose"));
    QTest::qWait(50);  // a store after the save would run now
    QCOMPARE(h->Read(MemoryPath()), junk);
    QVERIFY(!h->dialogs.Kinds().contains(QStringLiteral("box")));
  }

  void pretranslateFillsAndMarksAsOneUndoStep() {
    Remember({{"Close", "Zamknij"}, {"Quit the program and close every window.", "Zamknij program"}});
    OpenPair();
    const QString before = memo2->text();
    h->dialogs.numberAnswers = {100};
    h->Action("Pretranslate1")->trigger();
    QTRY_VERIFY(h->dialogs.Kinds().contains(QStringLiteral("box")));
    const QString after = memo2->text();
    QVERIFY2(after.contains(QStringLiteral("[>tralvo:review tm 100%]\r\n[Close]\r\nZamknij\r\n")),
             qPrintable(h->dialogs.Texts().join(QLatin1Char('|'))));
    // Below the threshold: left alone.
    QVERIFY(after.contains(QStringLiteral("[Quit]\r\nQuit the program and close every window\r\n")));
    QVERIFY(h->dialogs.shown.back().text.contains(QStringLiteral("1 filled")));

    QTest::keyClick(memo2, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo2->text(), before);

    // A lower threshold takes the near match too, with its percentage.
    h->dialogs.numberAnswers = {80};
    h->Action("Pretranslate1")->trigger();
    QTRY_COMPARE(h->dialogs.Kinds().count(QStringLiteral("box")), 2);
    QVERIFY2(memo2->text().contains(QRegularExpression(QStringLiteral("\\[>tralvo:review tm 9\\d%\\]\r\n\\[Quit\\]"))),
             qPrintable(h->dialogs.Texts().join(QLatin1Char('|')) + memo2->text()));
  }

  // A pair whose language was never named: saving asks nothing and files
  // nothing; the pane's Language... button asks once and files the pair as
  // saved; later saves replace its units without asking.
  void theLanguageIsNamedOnceAndSavesFileThePair() {
    OpenPair("");
    const auto units = [this] {
      tralvo::tm::Memory memory;
      std::string error;
      std::int64_t n = -1;
      // Read-only: this connection must not make the memory the window is making.
      tralvo::tm::OpenOptions readOnly;
      readOnly.readOnly = true;
      if (QFile::exists(MemoryPath()) && memory.Open(MemoryPath().toStdString(), error, readOnly))
        memory.CountUnits("pl", n, error);
      return n;
    };
    CaretInto("Close");
    memo2->SendScintilla(S::SCI_HOME);
    memo2->SendScintilla(S::SCI_LINEENDEXTEND);
    QTest::keyClicks(memo2, QStringLiteral("Zamknij"));
    h->form->Save1Click();
    QTRY_VERIFY(Feature().Pane() && Feature().Pane()->findChild<QPushButton*>(QStringLiteral("SuggestionLanguage"))->isVisible());
    QVERIFY(h->dialogs.shown.isEmpty());
    QVERIFY(!QFile::exists(MemoryPath()));
    QVERIFY2(h->Read(translation_).contains("\r\nZamknij\r\n"), h->Read(translation_).constData());

    h->dialogs.choiceAnswers = {"Polish"};  // a name from the list is taken as its tag
    Feature().Pane()->findChild<QPushButton*>(QStringLiteral("SuggestionLanguage"))->click();
    QCOMPARE(h->dialogs.Kinds(), QStringList{"choose"});
    QTRY_COMPARE(units(), std::int64_t{1});
    QVERIFY(h->Read(QStringLiteral("pair-languages.txt")).startsWith("pl\t"));

    QTest::keyClicks(memo2, QStringLiteral("!"));
    h->form->Save1Click();
    QTest::qWait(100);
    QCOMPARE(h->dialogs.Kinds(), QStringList{"choose"});
    QTRY_COMPARE(units(), std::int64_t{1});
  }

  // The concordance lists the open pair's entry and the memory's unit with
  // the hits marked, and leaves the caret where it was.
  void concordanceSearchesPairAndMemoryWithoutMovingTheCaret() {
    Remember({{"Close all windows", "Zamknij wszystkie okna"}, {"Closet", "Szafa"}});
    OpenPair();
    CaretInto("Quit");
    const long caret = memo2->SendScintilla(S::SCI_GETCURRENTPOS);
    h->Action("Concordance1")->trigger();
    auto* dialog = h->form->findChild<ConcordanceDialog*>();
    QVERIFY(dialog);
    dialog->findChild<QLineEdit*>(QStringLiteral("ConcordanceText"))->setText(QStringLiteral("close"));
    dialog->findChild<QCheckBox*>(QStringLiteral("ConcordanceWholeWord"))->setChecked(true);
    QSignalSpy searched(dialog, &ConcordanceDialog::searched);
    dialog->Search();
    QTRY_COMPARE(searched.count(), 1);
    QStringList ids;
    for (int i = 0; i < dialog->Results()->topLevelItemCount(); ++i) ids << dialog->Results()->topLevelItem(i)->text(1);
    // "Closet" is no whole word "close".
    QCOMPARE(ids, (QStringList{"Close", "Quit", "Other"}));
    auto* label = qobject_cast<QLabel*>(dialog->Results()->itemWidget(dialog->Results()->topLevelItem(2), 2));
    QVERIFY(label && label->text().contains(QStringLiteral(">Close</b> all windows")));
    QCOMPARE(memo2->SendScintilla(S::SCI_GETCURRENTPOS), caret);
    dialog->close();
  }

  // Preferences > Translation memory...: a folder's pairs in, the counts,
  // a TMX file out, the folder's units out with it, the TMX file back in.
  void preferencesAddRemoveFolderAndTmx() {
    QDir(h->Folder()).mkdir(QStringLiteral("pairs"));
    h->Write(QStringLiteral("pairs/en.lng"), kOriginal);
    QByteArray translated = kTranslation;
    translated.replace("\r\nClose\r\n", "\r\nZamknij\r\n");
    h->Write(QStringLiteral("pairs/pl.lng"), translated);
    QMenu* preferences = h->Find<QMenu>("Preferences1");
    QVERIFY(preferences);
    emit preferences->aboutToShow();
    QAction* item = preferences->findChild<QAction*>(QStringLiteral("TranslationMemory1"));
    QVERIFY(item);
    QCOMPARE(item->text(), QStringLiteral("&Translation memory..."));
    item->trigger();
    auto* dialog = h->form->findChild<MemoryPreferencesDialog*>();
    QVERIFY(dialog);
    const auto click = [dialog](const char* name) { dialog->findChild<QPushButton*>(QLatin1String(name))->click(); };
    const auto counts = [dialog] {
      QStringList rows;
      for (int i = 0; i < dialog->Counts()->count(); ++i) rows << dialog->Counts()->item(i)->text();
      return rows;
    };

    h->dialogs.folderAnswers = {h->Path(QStringLiteral("pairs"))};
    h->dialogs.choiceAnswers = {"pl Polish"};
    click("MemoryAddFolder");
    QTRY_COMPARE(counts(), QStringList{QStringLiteral("pl\t1")});
    QCOMPARE(dialog->Folders()->count(), 1);

    const QString tmx = h->Path(QStringLiteral("pl.tmx"));
    h->dialogs.choiceAnswers = {"pl"};
    h->dialogs.saveAnswers = {tmx};
    click("MemoryExportTmx");
    QTRY_VERIFY(h->Read(tmx).contains("<seg>Zamknij</seg>"));

    dialog->Folders()->setCurrentRow(0);
    click("MemoryRemoveFolder");
    QTRY_VERIFY(counts().isEmpty());
    QCOMPARE(dialog->Folders()->count(), 0);

    h->dialogs.openAnswers = {tmx};
    click("MemoryImportTmx");
    QTRY_COMPARE(counts(), QStringList{QStringLiteral("pl\t1")});
    dialog->close();
  }
};

TRALVO_UI_SUITE(TranslationMemoryTest)
#include "translation_memory_test.moc"
