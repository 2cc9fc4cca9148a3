// Preferences > Code page in the real window: what a translator of another
// script types reaches the disk as the bytes a Windows system of that code
// page writes, a change re-reads the panes without touching the files, the
// choice outlives the run, and a module in that code page relabels the
// interface in its own letters.
#include <Qsci/qsciscintilla.h>

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "text/code_page.h"
#include "ui_test_support.h"
#include "ui_suite.h"

namespace {

QByteArray Lines(const QList<QByteArray>& lines) {
  QByteArray b;
  for (const QByteArray& l : lines) b += l + "\r\n";
  return b;
}

// Every byte but NUL and the line breaks, in lines of sixteen, under an ID.
QByteArray EveryByte() {
  QByteArray b = "\xA7" "BEGIN\r\n[ALL]\r\n";
  for (int c = 1; c < 256; ++c) {
    if (c == '\r' || c == '\n') continue;
    b += static_cast<char>(c);
    if (c % 16 == 15) b += "\r\n";
  }
  return b + "\r\n[ZA\xA3\xD3\xAF]\r\nZamknij\r\n\xA7" "END\r\n";
}

QString Menu(const Harness& h, const char* name) { return h.Find<QMenu>(name)->title(); }

void OpenPreferences(const Harness& h) {
  QMetaObject::invokeMethod(h.Find<QMenu>("Preferences1"), "aboutToShow");
}

}  // namespace

class CodePageUiTest : public QObject, WindowFixture {
  Q_OBJECT

  void Begin(const QByteArray& ini = QByteArray()) { StartWindow(ini); }
  // The file opened as the original and then as the translation, so Save
  // writes it in place.
  QString OpenInPlace(const QString& name, const QByteArray& bytes) {
    const QString path = h->Write(name, bytes);
    h->form->Open1Click(path);
    h->dialogs.openAnswers = {path};
    h->form->OpenTranslation1Click();
    return path;
  }

 private slots:
  void cleanup() { CloseWindow(); }

  void polishTranslatorTypesAndSavesTheBytesOf1250() {
    Begin();
    h->form->CodePage1Click(1250);
    QCOMPARE(h->form->Document().CodePage(), 1250);
    const QString path = OpenInPlace(QStringLiteral("pl.txt"), EveryByte());
    QVERIFY(memo1->text().contains(QStringLiteral("[ZAŁÓŻ]")));

    // Typed at the end of the Zamknij line: Polish letters, one byte each.
    memo2->setCursorPosition(LineOf(QStringLiteral("Zamknij")), 7);
    memo2->insert(QStringLiteral(" zażółć gęślą jaźń"));
    QVERIFY(h->form->Document().Save().Succeeded());
    QByteArray expected = EveryByte();
    expected.replace("Zamknij", "Zamknij za\xBF\xF3\xB3\xE6 g\xEA\x9C\x6C\xB9 ja\x9F\xF1");
    // Every other byte, the five 1250 leaves undefined included, is kept.
    QCOMPARE(h->Read(path), expected);
  }

  void aCharacterWithoutAByteIsRefusedNamingTheCodePage() {
    Begin();
    h->form->CodePage1Click(1250);
    const QString path = OpenInPlace(QStringLiteral("pl.txt"), EveryByte());
    memo2->setCursorPosition(0, 0);
    memo2->insert(QStringLiteral("ж"));
    QCOMPARE(h->form->Document().Save().result, tralvo::FileResult::Refused);
    QCOMPARE(h->dialogs.shown.size(), 1);
    QVERIFY2(h->dialogs.shown.first().text.contains(QStringLiteral("U+0436, which a Windows-1250 file cannot hold")),
             qPrintable(h->dialogs.shown.first().text));
    QCOMPARE(h->Read(path), EveryByte());
  }

  void changingRereadsBothPanesAfterTheQuestionAndLeavesTheFile() {
    Begin();
    const QByteArray bytes = Lines({"\xA7" "BEGIN", "[ZA\xA3\xD3\xAF]", "\xBF\xF3\xB3w", "\xA7" "END"});
    const QString path = OpenInPlace(QStringLiteral("pl.txt"), bytes);
    QVERIFY(memo1->text().contains(QStringLiteral("[ZA£Ó¯]")));
    memo2->setCursorPosition(0, 0);
    memo2->insert(QStringLiteral("x"));
    QVERIFY(h->form->Memo2Modified());

    h->dialogs.answers = {tralvo::Answer::Cancel};
    h->form->CodePage1Click(1250);
    QCOMPARE(h->form->Document().CodePage(), 1252);
    QVERIFY(memo2->text().startsWith(QLatin1Char('x')));

    h->dialogs.answers = {tralvo::Answer::No};
    h->form->CodePage1Click(1250);
    QCOMPARE(h->form->Document().CodePage(), 1250);
    QCOMPARE(h->dialogs.shown.size(), 2);  // one question each time
    QVERIFY(memo1->text().contains(QStringLiteral("[ZAŁÓŻ]\r\nżółw")));
    QCOMPARE(memo2->text(), memo1->text());  // the unsaved "x" was given up
    QVERIFY(!h->form->Memo2Modified());
    OpenPreferences(*h);
    QVERIFY(h->Action("CodePage1250")->isChecked());
    QVERIFY(!h->Action("CodePage1252")->isChecked());
    // The index follows: the ID reads in the new code page.
    QCOMPARE(h->Find<QListView>("ListBox1")->model()->index(0, 0).data().toString(), QStringLiteral("ZAŁÓŻ"));
    QCOMPARE(h->Read(path), bytes);
  }

  // Panes shown in one code page must never be saved in another: when a
  // file cannot be read again, the code page stays as it was.
  void aFileThatCannotBeReadAgainKeepsTheCodePage() {
    Begin();
    const QString path = OpenInPlace(QStringLiteral("pl.txt"), EveryByte());
    const QString before = memo2->text();
    QVERIFY(QFile::remove(path));
    h->form->CodePage1Click(1250);
    QCOMPARE(h->form->Document().CodePage(), 1252);
    QCOMPARE(h->dialogs.shown.size(), 1);
    QVERIFY(h->dialogs.shown.first().text.startsWith(QStringLiteral("E01: cannot load ")));
    QCOMPARE(memo2->text(), before);
  }

  void theChoiceIsRememberedInTralvoIniOnlyWhenNotWestern() {
    Begin("NormalWidth=600\r\n");
    h->form->CodePage1Click(1251);
    h->form->close();
    QVERIFY(h->Read("Tralvo.ini").endsWith("PrevLoaded11=*empty[?]\r\nCodePage=1251\r\n"));
    const QByteArray ini = h->Read("Tralvo.ini");
    h.reset();

    Begin(ini);
    QCOMPARE(h->form->Document().CodePage(), 1251);
    OpenPreferences(*h);
    QVERIFY(h->Action("CodePage1251")->isChecked());
    h->form->CodePage1Click(1252);
    h->form->close();
    QVERIFY(!h->Read("Tralvo.ini").contains("CodePage"));
  }

  void aCyrillicModuleRelabelsTheInterfaceIn1251() {
    Begin();
    QFile module(QStringLiteral(TRALVO_TEST_DATA "/Russkij.lng"));
    QVERIFY(module.open(QIODevice::ReadOnly));
    h->Write("Russkij.lng", module.readAll());
    OpenPreferences(*h);
    QCOMPARE(Menu(*h, "CodePage1"), QStringLiteral("&Code page"));  // the built-in module's walk leaves it alone
    h->form->CodePage1Click(1251);
    h->engine->LoadLanguageModule("Russkij", true);
    QCOMPARE(Menu(*h, "File1"), QStringLiteral("&Файл"));
    QCOMPARE(Menu(*h, "Preferences1"), QStringLiteral("&Настройки"));
    QCOMPARE(h->Find<QLabel>("Label1")->text(), QStringLiteral("Идентификаторы"));
    QCOMPARE(h->Action("Exit1")->text(), QStringLiteral("&Выход"));
    OpenPreferences(*h);
    QCOMPARE(Menu(*h, "CodePage1"), QStringLiteral("&Кодовая страница"));
    QCOMPARE(h->Action("CodePage1251")->text(), QStringLiteral("1251 Кириллица"));
    // The same bytes in 1252 are Latin letters: the module reads again.
    h->form->CodePage1Click(1252);
    QCOMPARE(Menu(*h, "File1"), QStringLiteral("&Ôàéë"));
  }

  // The module is read in its own code page, the translation in its own: a
  // 1250 module relabels the window while a 1251 translation is open.
  void aModuleInOneCodePageBesideATranslationInAnother() {
    Begin();
    QFile module(QStringLiteral(TRALVO_TEST_DATA "/Russkij.lng"));
    QVERIFY(module.open(QIODevice::ReadOnly));
    h->Write("Russkij.lng", module.readAll());
    h->form->CodePage1Click(1251);
    // "Привет" in 1251.
    const QString path = OpenInPlace(QStringLiteral("ru.txt"), Lines({"\xA7" "BEGIN", "[OK]", "\xCF\xF0\xE8\xE2\xE5\xF2", "\xA7" "END"}));
    h->engine->SetCodePage(*tralvo::FindCodePage(1250));
    h->engine->LoadLanguageModule("Russkij", true);
    // The module's "&Файл" bytes read as 1250 letters.
    QCOMPARE(Menu(*h, "File1"), QStringLiteral("&\u00D4\u0155\u00E9\u00EB"));
    QCOMPARE(h->Action("Exit1")->text(), QStringLiteral("&\u00C2\u0171\u0151\u00EE\u00E4"));
    QCOMPARE(h->form->Document().CodePage(), 1251);
    QVERIFY(memo1->text().contains(QStringLiteral("Привет")));
    QVERIFY(memo2->text().contains(QStringLiteral("Привет")));
    // What is typed is saved in the translation's code page.
    memo2->setCursorPosition(2, 6);
    memo2->insert(QStringLiteral(" ж"));
    QVERIFY(h->form->Document().Save().Succeeded());
    QCOMPARE(h->Read(path), Lines({"\xA7" "BEGIN", "[OK]", "\xCF\xF0\xE8\xE2\xE5\xF2 \xE6", "\xA7" "END"}));
  }

  void aUtf8FileIsNotedAndOpenedAsBytes() {
    Begin();
    const QByteArray utf8 = Lines({"\xC2\xA7" "BEGIN", "[OK]", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "\xC2\xA7" "END"});
    const QString path = h->Write("utf8.txt", utf8);
    h->form->Open1Click(path);
    const QString note = h->Find<QLabel>("StatusBar1Panel2")->text();
    QVERIFY2(note.contains(QStringLiteral("probably not an LNG file")) && note.contains(path), qPrintable(note));
    QVERIFY(memo1->text().contains(QStringLiteral("ZaÅ¼Ã³Å‚Ä‡")));  // each byte a character of 1252
  }

 private:
  int LineOf(const QString& start) const {
    for (int l = 0; l < memo2->lines(); ++l)
      if (memo2->text(l).startsWith(start)) return l;
    return -1;
  }
};

TRALVO_UI_SUITE(CodePageUiTest)
#include "code_page_ui_test.moc"
