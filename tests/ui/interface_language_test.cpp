// The whole interface in the translator's language: the Find and Replace
// dialogs and the buttons of every question come from the module, and
// counts take the forms the module's plural rule picks.
#include <Qsci/qsciscintilla.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "ui/checks/live_checks.h"
#include "ui/editor/find_replace_dialogs.h"
#include "ui_suite.h"
#include "ui_test_support.h"

namespace {

// Each line, the last one included, ends in CRLF.
QByteArray Lines(const QList<QByteArray>& lines) {
  QByteArray b;
  for (const QByteArray& l : lines) b += l + "\r\n";
  return b;
}

// The Italian test module with more entries before its end line.
QByteArray ItalianWith(const QByteArray& entries) {
  // An unreadable test module gives an empty array, which the tests then write as an empty module.
  QFile f(QStringLiteral(TRALVO_TEST_DATA "/Italiano.lng"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray module = f.readAll();
  // The last end marker is taken, so the entries go inside the module's final section.
  const qsizetype end = module.lastIndexOf("\xA7" "END");
  return module.left(end) + entries + module.mid(end);
}

}  // namespace

class InterfaceLanguageTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  void cleanup() { CloseWindow(); }

  void findAndReplaceDialogsSpeakTheModulesLanguage() {
    StartWindow();
    h->Write("Italiano.lng", ItalianWith(Lines({"[SRC_REPLACE]", "Sostituisci", "", "[SRC_FIND_WHAT]", "&Trova:", "",
                                                "[SRC_REPLACE_ALL]", "Sostituisci &tutto", "", "[Cancel]", "Annulla", ""})));
    h->form->Open1Click(h->Write("en.txt", Lines({"\xA7" "BEGIN", "[A]", "a", "\xA7" "END"})));
    h->form->Replace1Click();
    auto* dialog = h->form->findChild<ReplaceDialog1*>();
    QVERIFY(dialog);
    // Reads the texts anew on each call, so every comparison sees the dialog as the module in
    // force last relabelled it.
    const auto texts = [dialog] {
      return QStringList{dialog->windowTitle(), dialog->findChild<QPushButton*>(QStringLiteral("ReplaceAll"))->text(),
                         dialog->findChild<QPushButton*>(QStringLiteral("Cancel"))->text()};
    };
    QCOMPARE(texts(), (QStringList{"Replace", "Replace &All", "Cancel"}));
    // Loading with relabelling updates the dialog that is already open, not just ones made later.
    h->engine->LoadLanguageModule("Italiano", true);
    QCOMPARE(texts(), (QStringList{"Sostituisci", "Sostituisci &tutto", "Annulla"}));
    // What the module lacks keeps the built-in English.
    QCOMPARE(dialog->findChild<QCheckBox*>(QStringLiteral("MatchCase"))->text(), QStringLiteral("Match &case"));
    h->engine->LoadLanguageModule("Default", true);
    QCOMPARE(texts(), (QStringList{"Replace", "Replace &All", "Cancel"}));
  }

  void questionButtonsComeFromTheModule() {
    QtDialogs dialogs;
    // Any ID other than these three falls back to "OK".
    dialogs.SetButtonTexts([](std::string_view id) {
      if (id == "Yes") return std::string("&Tak");
      if (id == "No") return std::string("&Nie");
      if (id == "Cancel") return std::string("Anuluj");
      return std::string("OK");
    });
    QStringList seen;
    // A zero timer fires inside the modal loop that Ask starts; it records the buttons and clicks
    // No, which Ask then returns.
    QTimer::singleShot(0, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      for (QAbstractButton* b : box->buttons()) seen << b->text();
      box->button(QMessageBox::No)->click();
    });
    // Passing true adds a Cancel button, as the three texts seen show.
    QCOMPARE(dialogs.Ask("Pytanie", "Zapisac?", true), tralvo::Answer::No);
    // Sorted because button order in a QMessageBox depends on the platform's style.
    seen.sort();
    QCOMPARE(seen, (QStringList{"&Nie", "&Tak", "Anuluj"}));
  }

  // Polish needs three forms: 1 ostrzezenie, 2 ostrzezenia, 5 ostrzezen.
  void countsTakeTheFormTheModulesRulePicks() {
    StartWindow();
    h->Write("Italiano.lng", ItalianWith(Lines({"[PLURAL_RULE]", "polish", "",
                                                "[CHK_WARNINGS]", "%1 ostrzezenie|%1 ostrzezenia|%1 ostrzezen", "",
                                                "[CHK_ERRORS]", "%1 blad|%1 bledy|%1 bledow", ""})));
    h->engine->LoadLanguageModule("Italiano", true);
    const QByteArray original = Lines({"\xA7" "BEGIN", "[A]", "a", "\xA7" "END"});
    const struct {
      int obsolete;  // IDs only the translation has: one warning each
      const char* shown;
    } cases[] = {{1, "1 ostrzezenie"}, {2, "2 ostrzezenia"}, {5, "5 ostrzezen"}, {22, "22 ostrzezenia"}};
    for (const auto& c : cases) {
      QList<QByteArray> lines = {"\xA7" "BEGIN", "[A]", "b"};
      // Each [Xi] entry exists only in the translation, which adds one obsolete-ID warning.
      for (int i = 0; i < c.obsolete; ++i) lines << "[X" + QByteArray::number(i) + "]" << "x";
      lines << "\xA7" "END";
      h->form->Open1Click(h->Write("en.txt", original));
      h->dialogs.openAnswers = {h->Write("pl.txt", Lines(lines))};
      h->form->OpenTranslation1Click();
      LiveChecks* live = h->form->LiveTranslationChecks();
      // Waits until the live checks have finished and the progress panel exists before its text is
      // read.
      QTRY_VERIFY(live->HasResult() && !live->Pending() && h->Find<QLabel>("ProgressPanel"));
      const QString progress = h->Find<QLabel>("ProgressPanel")->text();
      QVERIFY2(progress.endsWith(QLatin1String(c.shown)), qPrintable(progress));
      // Zero errors take the third form, "0 bledow".
      QVERIFY2(progress.contains(QStringLiteral("0 bledow")), qPrintable(progress));
    }
  }
};

TRALVO_UI_SUITE(InterfaceLanguageTest)
#include "interface_language_test.moc"
