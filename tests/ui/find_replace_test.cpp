// Find and replace over the real translation pane: the dialogs' buttons,
// the routine's questions and messages, which dialog gives the search
// text, and the pane's offsets for text beyond ASCII.
#include <Qsci/qsciscintilla.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <random>
#include <utility>

#include "edit_test_support.h"
#include "ui/editor/find_replace_dialogs.h"
#include "ui/editor/qsci_search_pane.h"
#include "ui_suite.h"

namespace {

using S = QsciScintillaBase;
using tralvo::Answer;
using tralvo::SearchOutcome;

const QString kEndReached = QStringLiteral("End of document reached. Do you want\nto continue through the remaining part?");
const QString kNoMore = QStringLiteral("There are no more \"");

struct Fixture {
  EditorWindow w;
  ScriptedUi ui;
  FindReplace search{w.pane, []() -> const tralvo::CodePage& { return tralvo::DefaultCodePage(); }, ui, [] {
                       return tralvo::SearchTexts{tralvo::qt::ToBytesForDisplay(tralvo::DefaultCodePage(), kEndReached),
                                                  tralvo::qt::ToBytesForDisplay(tralvo::DefaultCodePage(), kNoMore)};
                     },
                     &w.window};

  FindDialog1* Find() { return search.FindDialog(); }
  ReplaceDialog1* Replace() { return search.ReplaceDialog(); }
  template <typename T>
  static T* Child(QWidget* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
  }
  void Type(QWidget* dialog, const char* field, const QString& text) {
    QLineEdit* edit = Child<QLineEdit>(dialog, field);
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  void Click(QWidget* dialog, const char* button) { QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton); }
  // The selection in the pane as the text it covers and where it starts.
  QString Selected() const { return w.editor->SelectedText(); }
  long SelectionStart() const { return w.Send(S::SCI_GETSELECTIONSTART); }
};

// Runs of ASCII of every length up to a few blocks, each followed by a
// character of another width or a line break.
QString MixedText(unsigned seed, int runs) {
  std::mt19937 rng(seed);
  const QStringList wide = {"ä", "€", "中", "😀", "\n", "ab"};
  QString text;
  for (int i = 0; i < runs; ++i) {
    for (int n = static_cast<int>(rng() % 150); n > 0; --n) text += QChar('a' + static_cast<int>(rng() % 3));
    text += wide[static_cast<int>(rng() % wide.size())];
  }
  return text;
}

}  // namespace

class FindReplaceTest : public QObject {
  Q_OBJECT

 private slots:
  void findNextWalksOverlappingOccurrences();
  void caseOption();
  void textThatDoesNotOccur();
  void replaceAllAsksAtTheEndAndGoesOnFromTheTop();
  void replaceAllDeclinedAtTheEnd();
  void replaceReplacesAnySelectionThenFindsTheNext();
  void dialogsCloseAsTheRoutineSays();
  void whichDialogGivesTextAndCase();
  void wholeWordInBothDialogs();
  void emptySearchTextShowsTheFindDialog();
  void dialogControls();
  void offsetsBeyondAscii_data();
  void offsetsBeyondAscii();
  void searchAndReplaceBeyondAscii();
  void replaceAllOverLongMixedText();
  void replaceAllIsOneUndoStepAndKeepsBookmarks();
};

void FindReplaceTest::findNextWalksOverlappingOccurrences() {
  Fixture f;
  f.w.SetState("|aaaa");
  f.search.Find1Click();
  QVERIFY(f.Find()->isVisible());
  f.Type(f.Find(), "FindWhat", "aa");
  f.Click(f.Find(), "FindNext");
  QCOMPARE(f.w.State(), QStringLiteral("a^aa|a"));
  QVERIFY(!f.Find()->isVisible());  // the first search closes the Find dialog
  QCOMPARE(f.search.FindNext1Click().outcome, SearchOutcome::Found);
  QCOMPARE(f.w.State(), QStringLiteral("aa^aa|"));
  f.ui.answers = {Answer::Yes};
  QCOMPARE(f.search.FindNext1Click().outcome, SearchOutcome::Found);
  QCOMPARE(f.w.State(), QStringLiteral("^aa|aa"));
  QCOMPARE(f.ui.Kinds(), QStringList({"ask"}));
  QCOMPARE(f.ui.shown.first().caption, QStringLiteral("Please confirm"));
  QCOMPARE(f.ui.shown.first().text, kEndReached);
  QVERIFY(f.w.pane->hasFocus());
}

void FindReplaceTest::caseOption() {
  Fixture f;
  f.w.SetState("|x OK");
  f.Find()->SetFindText("ok");
  QCOMPARE(f.search.FindNext1Click().outcome, SearchOutcome::Found);
  QCOMPARE(f.Selected(), QStringLiteral("OK"));

  f.w.SetState("|x OK");
  Fixture::Child<QCheckBox>(f.Find(), "MatchCase")->setChecked(true);
  f.ui.answers = {Answer::No};
  QCOMPARE(f.search.FindNext1Click().outcome, SearchOutcome::Declined);
  QCOMPARE(f.w.State(), QStringLiteral("|x OK"));
  QCOMPARE(f.ui.Kinds(), QStringList({"ask"}));
}

void FindReplaceTest::textThatDoesNotOccur() {
  Fixture f;
  f.w.SetState("ab^c|d");
  f.Find()->SetFindText("xyz");
  f.ui.answers = {Answer::Yes};
  QCOMPARE(f.search.FindNext1Click().outcome, SearchOutcome::NoMore);
  QCOMPARE(f.ui.Kinds(), QStringList({"ask", "plain"}));
  QCOMPARE(f.ui.shown.last().text, kNoMore + QStringLiteral("xyz\""));
  QCOMPARE(f.w.State(), QStringLiteral("|abcd"));  // the wrap put the caret at the top
}

void FindReplaceTest::replaceAllAsksAtTheEndAndGoesOnFromTheTop() {
  Fixture f;
  f.w.SetState("aaaa|");
  f.search.Replace1Click();
  f.Type(f.Replace(), "FindWhat", "a");
  f.Type(f.Replace(), "ReplaceWith", "b");
  QString whileAsked;
  f.ui.onAsk = [&] { whileAsked = f.w.Text(); };
  f.ui.answers = {Answer::Yes};
  f.Click(f.Replace(), "ReplaceAll");
  QCOMPARE(whileAsked, QStringLiteral("aaaa"));  // nothing after the caret
  QCOMPARE(f.w.Text(), QStringLiteral("baba"));  // from the top, each search one past the last replacement
  QCOMPARE(f.ui.Kinds(), QStringList({"ask", "plain"}));
  // Started at the very top there is no end to ask about.
  Fixture top;
  top.w.SetState("|aaaa");
  top.search.Replace1Click();
  top.Type(top.Replace(), "FindWhat", "a");
  top.Type(top.Replace(), "ReplaceWith", "b");
  top.Click(top.Replace(), "ReplaceAll");
  QCOMPARE(top.w.Text(), QStringLiteral("bbbb"));
  QCOMPARE(top.ui.Kinds(), QStringList({"plain"}));
  QCOMPARE(f.ui.shown.last().text, kNoMore + QStringLiteral("a\""));
  QVERIFY(!f.Replace()->isVisible());  // nothing more found: the dialog closes

  // The routine's own result on a longer text: the same as replacing one
  // occurrence after another.
  f.w.SetState("x|aaa aaaa\nbaaab");
  f.search.Replace1Click();
  f.Type(f.Replace(), "FindWhat", "aa");
  f.Type(f.Replace(), "ReplaceWith", "XYZ");
  f.ui.answers = {Answer::Yes};
  f.Click(f.Replace(), "ReplaceAll");
  QCOMPARE(f.w.Text(), QStringLiteral("xaXYZ XYZXYZ\nbXYZab"));
}

void FindReplaceTest::replaceAllDeclinedAtTheEnd() {
  // Only after the caret, then No; the caret after the last replacement,
  // also among wider characters.
  const struct {
    const char *state, *find, *replace, *after;
  } cases[] = {
      {"aa a|a aa", "aa", "b", "aa aa b|"},
      {"€a ä|a aä x", "a", "ö€", "€a äa ö€|ä x"},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.w.SetState(QString::fromUtf8(c.state));
    f.Replace()->SetFindText(QString::fromUtf8(c.find));
    f.Replace()->SetReplaceText(QString::fromUtf8(c.replace));
    f.ui.answers = {Answer::No};
    f.search.Replace1Click();
    f.Click(f.Replace(), "ReplaceAll");
    QCOMPARE(f.w.State(), QString::fromUtf8(c.after));
    QVERIFY(f.Replace()->isVisible());
  }
}

void FindReplaceTest::replaceReplacesAnySelectionThenFindsTheNext() {
  Fixture f;
  f.w.SetState("^xy|z aa");
  f.Replace()->SetFindText("aa");
  f.Replace()->SetReplaceText("B");
  f.search.Replace1Click();
  f.Click(f.Replace(), "Replace");
  QCOMPARE(f.w.State(), QStringLiteral("Bz ^aa|"));
  f.Click(f.Replace(), "Replace");
  QCOMPARE(f.w.Text(), QStringLiteral("Bz B"));
  QVERIFY(f.Replace()->isVisible());
  QCOMPARE(f.ui.Kinds(), QStringList({"ask"}));  // answered No: the dialog stays open
}

void FindReplaceTest::dialogsCloseAsTheRoutineSays() {
  Fixture f;
  f.w.SetState("|a a a");
  f.search.Replace1Click();
  QTRY_VERIFY(f.Replace()->isActiveWindow());
  f.Type(f.Replace(), "FindWhat", "a");
  f.Click(f.Replace(), "FindNext");
  QCOMPARE(f.w.State(), QStringLiteral("a ^a| a"));
  f.Click(f.Replace(), "FindNext");
  QVERIFY(f.Replace()->isVisible());
  QCOMPARE(f.w.State(), QStringLiteral("a a ^a|"));
  // The pane takes the keys back from the dialog that stays open.
  QTRY_VERIFY(f.w.window.isActiveWindow());
  QVERIFY(f.w.pane->hasFocus());
  // A search that finds nothing at all closes it.
  f.Type(f.Replace(), "FindWhat", "q");
  f.ui.answers = {Answer::Yes};
  f.Find()->SetFindText(QString());
  f.Click(f.Replace(), "FindNext");
  QVERIFY(!f.Replace()->isVisible());
  // Cancel closes a dialog and it keeps its texts.
  f.search.Find1Click();
  f.Type(f.Find(), "FindWhat", "kept");
  f.Click(f.Find(), "Cancel");
  QVERIFY(!f.Find()->isVisible());
  f.search.Find1Click();
  QCOMPARE(f.Find()->FindText(), QStringLiteral("kept"));
}

void FindReplaceTest::whichDialogGivesTextAndCase() {
  Fixture f;
  f.w.SetState("|x ok OK");
  // The Find dialog's text is empty: the Replace dialog's is copied into it,
  // so F3 repeats it; the Replace dialog's Find Next uses its own case option.
  f.Replace()->SetFindText("OK");
  Fixture::Child<QCheckBox>(f.Replace(), "MatchCase")->setChecked(true);
  f.search.Replace1Click();
  f.Click(f.Replace(), "FindNext");
  QCOMPARE(f.w.State(), QStringLiteral("x ok ^OK|"));
  QCOMPARE(f.Find()->FindText(), QStringLiteral("OK"));
  // F3 takes the Find dialog's text and options (case off: "ok" matches).
  f.w.SetState("|x ok OK");
  QCOMPARE(f.search.FindNext1Click().outcome, SearchOutcome::Found);
  QCOMPARE(f.w.State(), QStringLiteral("x ^ok| OK"));

  // Once the Find dialog holds a text, Replace All still looks for the
  // Replace dialog's own text: the Text-ID lines and the other words stay.
  f.w.SetState("|[OK]\nok\n[Cancel]\nCancel OK ok Ok");
  f.Find()->SetFindText("ok");
  f.Replace()->SetFindText("Cancel");
  f.Replace()->SetReplaceText("Annuler");
  f.ui.answers = {Answer::Yes};
  f.Click(f.Replace(), "ReplaceAll");
  QCOMPARE(f.w.Text(), QStringLiteral("[OK]\nok\n[Annuler]\nAnnuler OK ok Ok"));
  // And the Replace dialog's Match case is obeyed.
  f.w.SetState("|OK ok Ok\n[OK]");
  f.Replace()->SetFindText("ok");
  f.Replace()->SetReplaceText("xx");
  f.ui.answers = {Answer::Yes};
  f.search.Replace1Click();  // the run before found nothing more and closed it
  f.Click(f.Replace(), "ReplaceAll");
  QCOMPARE(f.w.Text(), QStringLiteral("OK xx Ok\n[OK]"));
  // Replace, one at a time, too.
  f.w.SetState("|OK ok");
  Fixture::Child<QCheckBox>(f.Replace(), "MatchCase")->setChecked(false);
  f.Replace()->SetFindText("OK");
  f.Replace()->SetReplaceText("yy");
  f.search.Replace1Click();
  f.Click(f.Replace(), "Replace");
  QCOMPARE(f.w.State(), QStringLiteral("OK ^ok|"));
  f.Click(f.Replace(), "Replace");
  QCOMPARE(f.w.Text(), QStringLiteral("OK yy"));
}

void FindReplaceTest::wholeWordInBothDialogs() {
  Fixture f;
  // Find dialog: "x" inside "xaxb" is passed over.
  Fixture::Child<QCheckBox>(f.Find(), "WholeWord")->setChecked(true);
  f.w.SetState("|xaxb x");
  f.Find()->SetFindText("x");
  f.search.FindNext1Click();
  QCOMPARE(f.w.State(), QStringLiteral("xaxb ^x|"));
  // Replace dialog: letters of the code page, digits and "_" belong to words.
  f.w.SetState("|cat catégorie cat_1 cat2 (cat) cat");
  Fixture::Child<QCheckBox>(f.Replace(), "WholeWord")->setChecked(true);
  f.Replace()->SetFindText("cat");
  f.Replace()->SetReplaceText("dog");
  f.ui.answers = {Answer::Yes};
  f.Click(f.Replace(), "ReplaceAll");
  QCOMPARE(f.w.Text(), QStringLiteral("dog catégorie cat_1 cat2 (dog) dog"));
}

void FindReplaceTest::emptySearchTextShowsTheFindDialog() {
  Fixture f;
  f.w.SetState("a|b");
  QCOMPARE(f.search.FindNext1Click().outcome, SearchOutcome::FindDialogShown);
  QVERIFY(f.Find()->isVisible());
  QCOMPARE(f.w.State(), QStringLiteral("a|b"));
  QVERIFY(f.ui.shown.isEmpty());
}

void FindReplaceTest::dialogControls() {
  Fixture f;
  QCOMPARE(f.Find()->objectName(), QStringLiteral("FindDialog1"));
  QCOMPARE(f.Replace()->objectName(), QStringLiteral("ReplaceDialog1"));
  QVERIFY(!f.Find()->isModal());
  QVERIFY(!f.Replace()->isModal());
  for (const char* name : {"FindWhat", "ReplaceWith"}) QVERIFY(Fixture::Child<QLineEdit>(f.Replace(), name));
  for (const char* name : {"WholeWord", "MatchCase"}) {
    QVERIFY(Fixture::Child<QCheckBox>(f.Find(), name));
    QVERIFY(Fixture::Child<QCheckBox>(f.Replace(), name));
  }
  for (const char* name : {"FindNext", "Replace", "ReplaceAll", "Cancel"}) QVERIFY(Fixture::Child<QPushButton>(f.Replace(), name));
  QVERIFY(!Fixture::Child<QPushButton>(f.Find(), "Replace"));
  // Nothing to look for: the searching buttons wait.
  QVERIFY(!Fixture::Child<QPushButton>(f.Replace(), "ReplaceAll")->isEnabled());
  f.Replace()->SetFindText("x");
  QVERIFY(Fixture::Child<QPushButton>(f.Replace(), "ReplaceAll")->isEnabled());
}

void FindReplaceTest::offsetsBeyondAscii_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("ASCII") << "ab\ncd";
  QTest::newRow("Latin-1 and CR LF") << "Grüße\nÄra";
  QTest::newRow("code-page letters above U+00FF") << "€ „quote“ — Œ";
  QTest::newRow("no code-page byte") << "中文 x 😀 y";
  QTest::newRow("long, to cross checkpoints") << QString("äb€").repeated(100) + "\n" + QString("x中").repeated(90);
  // Blocks of plain ASCII and blocks with wider characters side by side,
  // the wide ones at every place in a block and at its edges.
  QTest::newRow("ASCII runs between wide characters") << MixedText(5, 1500);
  QTest::newRow("one wide character at a block edge")
      << QString(63, 'x') + QString("ä") + QString(200, 'y') + QString("😀") + QString(64, 'z');
  QTest::newRow("short last block as long in bytes as a full one") << QString(64, 'x') + QString("ää") + QString(60, 'y');
}

// Each character is one byte of the routine's text; every offset maps to
// the start of its character in the pane and back.
void FindReplaceTest::offsetsBeyondAscii() {
  QFETCH(QString, text);
  Fixture f;
  f.w.SetUtf8(EditorWindow::Crlf(text).toUtf8());
  QsciSearchPane& pane = f.search.SearchPane();
  const QString crlf = EditorWindow::Crlf(text);
  QCOMPARE(pane.Text().size(), static_cast<std::size_t>(crlf.toUcs4().size()));
  long position = 0;
  std::size_t offset = 0;
  for (char32_t c : crlf.toUcs4()) {
    QCOMPARE(pane.PositionOf(offset), position);
    QCOMPARE(pane.OffsetOf(position), offset);
    const std::string expected = tralvo::qt::ToBytesForDisplay(tralvo::DefaultCodePage(), QString::fromUcs4(&c, 1));
    const char byte = pane.Text()[offset];
    QCOMPARE(byte, expected == "?" && c != U'?' ? '\0' : expected[0]);
    position += QString::fromUcs4(&c, 1).toUtf8().size();
    ++offset;
  }
  QCOMPARE(pane.PositionOf(offset), position);
  QCOMPARE(pane.OffsetOf(position), offset);
}

void FindReplaceTest::searchAndReplaceBeyondAscii() {
  Fixture f;
  // The case option off upper-cases over the code page: "äa" finds "ÄA".
  f.w.SetState("|中 xÄA €äa");
  f.Find()->SetFindText("äa");
  f.search.FindNext1Click();
  QCOMPARE(f.Selected(), QStringLiteral("ÄA"));
  QCOMPARE(f.w.State(), QStringLiteral("中 x^ÄA| €äa"));
  f.search.FindNext1Click();
  QCOMPARE(f.w.State(), QStringLiteral("中 xÄA €^äa|"));

  // Characters without a byte between the occurrences stay as they were.
  f.w.SetState("|中aa文aa😀aa");
  f.Replace()->SetFindText("aa");
  f.Replace()->SetReplaceText("ö");
  f.ui.answers = {Answer::Yes, Answer::Yes};
  f.search.Replace1Click();
  f.Click(f.Replace(), "ReplaceAll");
  QCOMPARE(f.w.Text(), QStringLiteral("中ö文ö😀ö"));
  // A search text with such a character is found nowhere.
  f.w.SetState("|中文");
  f.Find()->SetFindText("文");
  f.ui.shown.clear();
  f.ui.answers = {Answer::Yes};
  QCOMPARE(f.search.FindNext1Click().outcome, SearchOutcome::NoMore);
}

// Replace All over a long text of ASCII runs and wider characters ends
// exactly as replacing one occurrence after another would, the search
// routine's text follows the pane, and Undo brings the text back and Redo
// the replaced one; also when the stretch goes to the pane in many pieces
// (a piece of one byte holds one occurrence, one of 100 a few, with wide
// characters on both sides of the borders).
void FindReplaceTest::replaceAllOverLongMixedText() {
  // No replacement makes a new occurrence, which the pass from the top
  // would replace again.
  // With the case option on, an ASCII search text and replacement run over
  // the pane's own UTF-8 ("ca", "ba"); the others over the code page's bytes.
  const struct {
    const char *find, *replace;
    bool matchCase;
  } rows[] = {{"ab", "ö€", false}, {"c", "ab", false}, {"bä", "-", false},
              {"ca", "-", true},   {"ba", "xy", true}, {"b", "€", true}};
  for (const std::size_t piece : {std::size_t{1} << 20, std::size_t{1}, std::size_t{100}})
  for (const auto& [find, replace, matchCase] : rows) {
    Fixture f;
    f.search.SearchPane().SetPieceBytes(piece);
    Fixture::Child<QCheckBox>(f.Replace(), "MatchCase")->setChecked(matchCase);
    const QString text = MixedText(11, 800);
    f.w.SetUtf8(EditorWindow::Crlf(text).toUtf8());
    f.Replace()->SetFindText(QString::fromUtf8(find));
    f.Replace()->SetReplaceText(QString::fromUtf8(replace));
    f.ui.answers = {Answer::Yes};
    f.search.Replace1Click();
    f.Click(f.Replace(), "ReplaceAll");
    QCOMPARE(f.w.Text(), QString(text).replace(QString::fromUtf8(find), QString::fromUtf8(replace)));
    QCOMPARE(f.search.SearchPane().Text().size(), static_cast<std::size_t>(EditorWindow::Crlf(f.w.Text()).toUcs4().size()));
    // One undo step per pass: the pass from the top takes the occurrences
    // right after a replaced one.
    const QString replaced = f.w.Text();
    f.w.editor->Undo();
    const bool secondPass = f.w.Send(S::SCI_CANUNDO);
    if (secondPass) f.w.editor->Undo();
    QVERIFY(!f.w.Send(S::SCI_CANUNDO));
    QCOMPARE(f.w.Text(), text);
    f.w.editor->Redo();
    if (secondPass) f.w.editor->Redo();
    QVERIFY(!f.w.Send(S::SCI_CANREDO));
    QCOMPARE(f.w.Text(), replaced);
  }
}

void FindReplaceTest::replaceAllIsOneUndoStepAndKeepsBookmarks() {
  Fixture f;
  f.w.SetState("|one a\ntwo a\nthree a\nfour a");
  QVERIFY(f.w.editor->SetBookmark(1, 2, 1));
  QVERIFY(f.w.editor->SetBookmark(2, 3, 2));
  f.Replace()->SetFindText("a");
  f.Replace()->SetReplaceText("bb");
  f.ui.answers = {Answer::Yes};
  f.search.Replace1Click();
  f.Click(f.Replace(), "ReplaceAll");
  QCOMPARE(f.w.Text(), QStringLiteral("one bb\ntwo bb\nthree bb\nfour bb"));
  QCOMPARE(f.w.editor->Bookmark(1)->line, 2);
  QCOMPARE(f.w.editor->Bookmark(2)->line, 3);
  // One undo takes the stretch back (the occurrences were replaced in one
  // go up to the end; the question's Yes found nothing more).
  f.w.editor->Undo();
  QCOMPARE(f.w.Text(), QStringLiteral("one a\ntwo a\nthree a\nfour a"));
  QCOMPARE(f.w.editor->Bookmark(1)->line, 2);
  QCOMPARE(f.w.editor->Bookmark(2)->line, 3);
  f.w.editor->Redo();
  QCOMPARE(f.w.Text(), QStringLiteral("one bb\ntwo bb\nthree bb\nfour bb"));
  QCOMPARE(f.w.editor->Bookmark(2)->line, 3);
}

TRALVO_UI_SUITE(FindReplaceTest)
#include "find_replace_test.moc"
