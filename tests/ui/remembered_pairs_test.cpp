// A translator's work resumed: the pair (original above, translation below)
// comes back at start and from Reopen in the code page it was worked in,
// the title names the files, the Checks pane is as it was left, and a
// UTF-8 file is offered in the code page in force.
#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QMenu>
#include <QWindow>
#include <QtTest>

#include "text/code_page.h"
#include "ui/checks/checks_pane.h"
#include "ui/checks/live_checks.h"
#include "ui_suite.h"
#include "ui_test_support.h"

namespace {

QByteArray Lines(const QList<QByteArray>& lines) {
  QByteArray b;
  for (const QByteArray& l : lines) b += l + "\r\n";
  return b;
}

const QByteArray kEnglish = Lines({"\xA7" "BEGIN", "[CLOSE]", "Close", "", "[OPEN]", "Open", "\xA7" "END"});
// "Закрыть" / "Открыть" in 1251.
const QByteArray kRussian =
    Lines({"\xA7" "BEGIN", "[CLOSE]", "\xC7\xE0\xEA\xF0\xFB\xF2\xFC", "", "[OPEN]", "\xCE\xF2\xEA\xF0\xFB\xF2\xFC", "\xA7" "END"});
// "Zamknij" / "Otwórz" in 1250.
const QByteArray kPolish = Lines({"\xA7" "BEGIN", "[CLOSE]", "Zamknij", "", "[OPEN]", "Otw\xF3rz", "\xA7" "END"});

}  // namespace

class RememberedPairsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<Harness> h;

  QsciScintilla* Memo(const char* name) const { return h->Find<QsciScintilla>(name); }
  // Starts (again) over the same folder, the way the program starts.
  void Run(const QByteArray& ini = QByteArray()) {
    if (!QFile::exists(h->Path("Tralvo.ini"))) h->Write("Tralvo.ini", ini);
    QVERIFY(h->Start());
  }
  void Quit() {
    h->dialogs.answers = {tralvo::Answer::No, tralvo::Answer::No};
    h->form->close();
    h->form.reset();
  }
  // Opens original, then translation in code page `page`, and saves it in
  // place (Save, or Save As to the same name, which lists it under Reopen).
  void WorkOn(const QString& original, const QString& translation, int page, bool saveAs = false) {
    h->form->Open1Click(original);
    h->form->CodePage1Click(page);
    h->dialogs.openAnswers = {translation};
    h->form->OpenTranslation1Click();
    QCOMPARE(h->form->TranslationName(), translation);
    Memo("Memo2")->setCursorPosition(0, 0);
    Memo("Memo2")->insert(QStringLiteral(" "));
    Memo("Memo2")->setCursorPosition(0, 0);
    QTest::keyClick(Memo("Memo2"), Qt::Key_Delete);  // the text as it was, saved
    if (saveAs) {
      h->dialogs.saveAnswers = {translation};
      h->form->SaveAs1Click();
    } else {
      h->form->Save1Click();
    }
  }
  // The settings file says 1252 (as another copy's close may leave it).
  void InForce1252() {
    QByteArray ini = h->Read("Tralvo.ini");
    QVERIFY(ini.contains("CodePage=1251\r\n"));
    h->Write("Tralvo.ini", ini.replace("CodePage=1251\r\n", ""));
  }
  QString DesktopTitle() const { return h->form->windowHandle()->title(); }

 private slots:
  void init() { h = std::make_unique<Harness>(); }
  void cleanup() {
    if (h && h->form) Quit();
    h.reset();
  }

  // The bug: a restart opened the original alone (or a translation saved
  // under a new name as the original), in whatever code page was in force.
  void startUpReopensTheTranslationBelowItsOriginalInItsCodePage() {
    const QString en = h->Write("en.txt", kEnglish), ru = h->Write("ru.txt", kRussian);
    Run();
    WorkOn(en, ru, 1251);
    Quit();
    InForce1252();

    h->dialogs.shown.clear();
    h->dialogs.openRequests.clear();
    Run();
    QCOMPARE(h->form->OriginalName(), en);
    QCOMPARE(h->form->TranslationName(), ru);
    QCOMPARE(Memo("Memo1")->text(2), QStringLiteral("Close\r\n"));
    QCOMPARE(Memo("Memo2")->text(2), QString::fromUtf8("Закрыть\r\n"));
    QCOMPARE(h->form->Document().CodePage(), 1251);
    QVERIFY(!h->form->Memo2Modified());
    QVERIFY(h->dialogs.openRequests.isEmpty());
    QCOMPARE(h->dialogs.shown.size(), 0);
    // The Reopen list is as designed: the original first, and nothing else new.
    Quit();
    QVERIFY(h->Read("Tralvo.ini").contains("PrevLoaded0=" + QFile::encodeName(en) + "\r\nPrevLoaded1=*"));
    // A translation saved under its own name (first in the list) comes back the same way.
    Run();
    WorkOn(en, ru, 1251, true);
    Quit();
    InForce1252();
    Run();
    QCOMPARE(h->form->OriginalName(), en);
    QCOMPARE(h->form->TranslationName(), ru);
    QCOMPARE(h->form->Document().CodePage(), 1251);
  }

  void reopenItemsBringBackEachPairInItsOwnCodePage() {
    const QString en = h->Write("en.txt", kEnglish), ru = h->Write("ru.txt", kRussian),
                  pl = h->Write("pl.txt", kPolish);
    Run();
    WorkOn(en, pl, 1250, true);
    WorkOn(en, ru, 1251, true);
    const struct {
      QString file;
      int page;
      QString line;
    } cases[] = {{pl, 1250, QString::fromUtf8("Otwórz\r\n")}, {ru, 1251, QString::fromUtf8("Открыть\r\n")}};
    for (const auto& c : cases) {
      QAction* item = nullptr;
      for (QAction* a : h->Find<QMenu>("Reopen1")->actions())
        if (a->statusTip() == c.file) item = a;
      QVERIFY2(item, qPrintable(c.file));
      item->trigger();
      QCOMPARE(h->form->OriginalName(), en);
      QCOMPARE(h->form->TranslationName(), c.file);
      QCOMPARE(h->form->Document().CodePage(), c.page);
      QCOMPARE(Memo("Memo2")->text(5), c.line);
      QCOMPARE(h->form->ReopenFiles().Slot(0), QFile::encodeName(c.file).toStdString());
    }
    // An entry whose original is gone opens as a file of its own, as before.
    QFile::remove(en);
    for (QAction* a : h->Find<QMenu>("Reopen1")->actions())
      if (a->statusTip() == pl) a->trigger();
    QCOMPARE(h->form->OriginalName(), pl);
  }

  void titleNamesTheTranslationAndItsOriginalWithTheModifiedMark() {
    const QString en = h->Write("en.txt", kEnglish), pl = h->Write("pl.txt", kPolish);
    Run();
    const QString product = h->form->windowTitle();
    QCOMPARE(DesktopTitle(), product);
    h->form->Open1Click(en);
    QCOMPARE(DesktopTitle(), "en.txt - " + product);
    h->dialogs.openAnswers = {pl};
    h->form->OpenTranslation1Click();
    QCOMPARE(DesktopTitle(), "pl.txt (en.txt) - " + product);
    Memo("Memo2")->insert(QStringLiteral("x"));
    QCOMPARE(DesktopTitle(), "*pl.txt (en.txt) - " + product);
    h->dialogs.answers = {tralvo::Answer::No};  // to the save question
    h->form->New1Click();
    QCOMPARE(DesktopTitle(), "*New Translation (en.txt) - " + product);
    QCOMPARE(h->form->windowTitle(), product);  // the engine's own caption is untouched
  }

  // Converting reads the letters right and leaves a change to save (in the
  // code page); as is keeps the bytes; a file with a character the code
  // page lacks is not offered.
  void utf8FileIsOfferedInTheCodePageInForce() {
    // "§" too in UTF-8, as another editor writes it.
    const QByteArray utf8 = Lines({"§BEGIN", "[OPEN]", "Otwórz", "§END"});
    const QByteArray noFit = Lines({"§BEGIN", "[OPEN]", "Otwórz Ω", "§END"});
    const struct {
      const char* name;
      QByteArray bytes;
      tralvo::Answer answer;
      bool asked;
      QString line;
      bool modified;
    } cases[] = {
        {"convert", utf8, tralvo::Answer::Yes, true, QString::fromUtf8("Otwórz\r\n"), true},
        {"as is", utf8, tralvo::Answer::No, true, QString::fromUtf8("OtwĂłrz\r\n"), false},
        {"does not fit", noFit, tralvo::Answer::Yes, false, QString::fromUtf8("OtwĂłrz Î©\r\n"), false},
    };
    Run();
    h->form->CodePage1Click(1250);
    const QString en = h->Write("en.txt", kEnglish);
    for (const auto& c : cases) {
      h->form->Open1Click(en);
      const QString file = h->Write(QStringLiteral("%1.txt").arg(c.name), c.bytes);
      h->dialogs.shown.clear();
      h->dialogs.answers = {c.answer};
      h->dialogs.openAnswers = {file};
      h->form->OpenTranslation1Click();
      QCOMPARE(h->dialogs.Kinds().contains("ask"), c.asked);
      if (c.asked) QVERIFY(h->dialogs.shown.last().text.contains(QStringLiteral("1250 Central European")));
      QCOMPARE(Memo("Memo2")->text(2), c.line);
      QCOMPARE(h->form->Memo2Modified(), c.modified);
      if (c.modified) {
        h->form->Save1Click();
        QCOMPARE(h->Read(file), Lines({"\xA7" "BEGIN", "[OPEN]", "Otw\xF3rz", "\xA7" "END"}));
      }
      h->dialogs.answers = {tralvo::Answer::No};
    }
  }

  // Closed at first (the translation pane is the work area); its filters,
  // dictionary, height and being open come back.
  void checksPaneComesBackAsItWasLeft() {
    const QString en = h->Write("en.txt", kEnglish), pl = h->Write("pl.txt", kPolish);
    Run();
    WorkOn(en, pl, 1250);
    QTRY_VERIFY(h->form->ChecksPanel());
    ChecksPane* pane = h->form->ChecksPanel();
    QVERIFY(pane->isHidden());
    pane->show();
    pane->SetFilter(QStringLiteral("untranslated"), FindingsFilter::Severities::All);
    Quit();

    Run();
    QTRY_VERIFY(h->form->ChecksPanel());
    pane = h->form->ChecksPanel();
    QVERIFY2(!pane->isHidden(), h->Read("Tralvo-state.txt").constData());
    QCOMPARE(QString::fromStdString(pane->Filter().check), QStringLiteral("untranslated"));
    QCOMPARE(pane->Filter().severities, FindingsFilter::Severities::All);
    pane->hide();
    Quit();
    Run();
    QTRY_VERIFY(h->form->ChecksPanel());
    QVERIFY(h->form->ChecksPanel()->isHidden());
  }
};

TRALVO_UI_SUITE(RememberedPairsTest)
#include "remembered_pairs_test.moc"
