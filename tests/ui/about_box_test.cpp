// The language engine and the about box that shows it: loading modules with their boxes,
// the box's own controls, the licence, the links, the readme viewer and the
// user guide.
#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTextDocument>
#include <QtTest>

#include "about_test_support.h"
#include "language/about_logic.h"
#include "language/acmp.h"
#include "language/help_files.h"
#include "language/licence_text.h"
#include "language/stored_texts.h"
#include "ui_suite.h"

namespace {

// Decodes raw bytes with the program's default code page, so that byte strings from StoredTexts
// and from module blocks can be compared with the QString texts that widgets hold.
QString Q(const std::string& bytes) { return tralvo::qt::FromBytes(tralvo::DefaultCodePage(), bytes); }

// Sends a synthetic enter event straight to the widget at a point inside it, without moving a real
// mouse; the hint test relies on the box reacting to this event by copying the widget's status tip
// into Label1.
void Hover(QWidget* w) {
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(w, &enter);
}

// Runs f once the next modal window is up, then closes that window.
void WhenModal(const std::function<void(QWidget*)>& f) {
  // The zero-delay timer runs f only once the caller has entered a modal loop, such as a click
  // that opens a dialog with exec; a direct call would find no modal widget yet. If no modal
  // window is up, f gets null and nothing is closed; otherwise closing it lets the blocking call
  // return so the test can go on.
  QTimer::singleShot(0, [f] {
    QWidget* modal = QApplication::activeModalWidget();
    f(modal);
    if (modal) modal->close();
  });
}

}  // namespace

// Each private slot runs as one Qt test. All but one build a fresh EngineHarness, so the files,
// shown boxes, opened links and loaded module of one case cannot carry into the next.
class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // ------------------------------------------------------------ loading

  void loadOutcomesShowTheirBoxesAndFallBackToTheBuiltInModule() {
    // Every loading case is derived from this one valid module by replacing lines, so each case
    // differs from a good load by exactly one fault.
    const QByteArray good = ItalianModule();
    const tralvo::EncodeResult compiled = tralvo::EncodeModule(good.toStdString());
    QVERIFY(compiled.ok);
    const tralvo::EncodeResult compiledOld = tralvo::EncodeModule(ReplaceLine(good, "0.5", "0.4").toStdString());
    // The padding pushes the file to exactly 65,536 bytes, and the next copy to 65,535; the cases
    // expect the smaller one to load and the larger one to be refused as too large, which pins the
    // limit between the two sizes.
    QByteArray big = good;
    big.append(65536 - big.size(), ' ');
    QByteArray justSmallEnough = good;
    justSmallEnough.append(65535 - justSmallEnough.size(), ' ');

    struct Case {
      const char* what;
      QByteArray bytes;   // empty: no file
      QStringList boxes;  // "icon|caption|text", in order; text may end in "..." to compare a prefix
      const char* moduleAfter;
    };
    const QString success = QStringLiteral(
        "SUCCESS!\n-(OK) Source file loaded\n-(OK) No critical errors\n\nPlease check the result: if "
        "you see a (?) in the\ntranslated text, it means Text-ID was not found.");
    // A good source file reports success in the debugger box, while a good compiled file loads
    // with no box at all. A missing file gives two boxes, an error and then the debugger summary,
    // each matched only by its start.
    const Case cases[] = {
        {"good source", good, {"1|Language file debugger|" + success}, "Mod"},
        {"65,535 bytes", justSmallEnough, {"1|Language file debugger|" + success}, "Mod"},
        {"good compiled", QByteArray::fromStdString(compiled.bytes), {}, "Mod"},
        {"other version",
         ReplaceLine(good, "0.5", "0.4"),
         {"1|Language file debugger|ERRORS FOUND!\n-(Error) This LNG file is for Tralvo v0.4 (must be: v0.5)"},
         "Default"},
        {"missing lines",
         ReplaceLine(ReplaceLine(good, "[HH:NAVBAR]", "[HH:NAV]"),
                     "\xA7"
                     "END",
                     "END"),
         {QStringLiteral(
             "1|Language file debugger|ERRORS FOUND!\n-(Error) \u00A7END not found\n-(Error) [HH:NAVBAR] not "
             "found")},
         "Default"},
        {"not a module",
         "hello\r\n",
         {"1|Language file debugger|ERRORS FOUND!\n-(Error) This is not a language module for Tralvo v0.5"},
         "Default"},
        {"compiled, other version",
         QByteArray::fromStdString(compiledOld.bytes),
         {"2|Bad file|This LNG file is for Tralvo v0.4 (must be: v0.5)"},
         "Default"},
        {"65,536 bytes", big, {"2|LNG File debugger|Mod.lng is too large."}, "Default"},
        {"missing file",
         QByteArray(),
         {"2|Error|Cannot load language file Mod.lng.\n...", "1|Language file debugger|ERRORS FOUND!"},
         "Default"},
    };
    for (const Case& c : cases) {
      // A new harness per case, so the boxes, files and module of one case are not seen by the
      // next.
      EngineHarness h;
      // Another module is in force first, so a failure must bring the
      // built-in one back.
      h.Write(QStringLiteral("First.lng"), good);
      h.engine->LoadLanguageModule("First", true);
      QCOMPARE(h.engine->ModuleName(), std::string("First"));
      // Clearing here leaves only the boxes raised by loading Mod to be compared.
      h.dialogs.shown.clear();
      // An empty byte array means no file is written, which produces the missing-file case.
      if (!c.bytes.isEmpty()) h.Write(QStringLiteral("Mod.lng"), c.bytes);

      h.engine->LoadLanguageModule("Mod", true);
      QStringList boxes;
      // The icon is cast to int, so the "1" and "2" at the start of each expected box name the
      // icon values.
      for (const auto& s : h.dialogs.shown) boxes << QStringLiteral("%1|%2|%3").arg(int(s.icon)).arg(s.caption, s.text);
      QCOMPARE(boxes.size(), c.boxes.size());
      for (int i = 0; i < boxes.size(); ++i) {
        const QString& want = c.boxes[i];
        // An expected text ending in "..." is compared as a prefix; for example "2|Error|Cannot
        // load language file Mod.lng.\n..." accepts any text that begins with that line.
        const bool same = want.endsWith(QLatin1String("...")) ? boxes[i].startsWith(want.chopped(3)) : boxes[i] == want;
        QVERIFY2(same, qPrintable(QString::fromLatin1(c.what) + ": " + boxes[i]));
      }
      // After any failure the name is "Default", not "First", so a failed load does not keep the
      // module that was in force before.
      QCOMPARE(h.engine->ModuleName(), std::string(c.moduleAfter));
      QCOMPARE(h.about->LNG->text(), QString::fromLatin1(c.moduleAfter));
      // Relabelled whatever the outcome.
      const bool italian = std::string(c.moduleAfter) == "Mod";
      QCOMPARE(h.Action("Open1")->text(),
               italian ? QStringLiteral("&Apri il file da tradurre...") : QStringLiteral("&Open File to Translate..."));
      QCOMPARE(h.engine->GetText("CONFIMATION"), std::string(italian ? "Conferma" : "Please confirm"));
    }
  }

  // Only the exact spelling "Default" selects the built-in module; any other spelling is taken as
  // a file name.
  void defaultIsTheBuiltInModuleOnlyWhenSpelledExactly() {
    EngineHarness h;
    h.Write(QStringLiteral("default.lng"), ItalianModule());
    // Although default.lng exists, "Default" does not read it: no box is shown and the built-in
    // texts answer.
    h.engine->LoadLanguageModule("Default", false);
    QVERIFY(h.dialogs.shown.isEmpty());
    QCOMPARE(h.engine->ModuleName(), std::string("Default"));
    QCOMPARE(h.engine->GetText("NOTSAVED"), std::string("not saved. Save Changes?"));
    // Without apply nothing is relabelled.
    QCOMPARE(h.Action("Open1")->text(), QStringLiteral("&Open File to translate"));

    // The lowercase name loads default.lng as a file. One debugger box is shown even though apply
    // is false, so that box does not depend on the apply flag.
    h.engine->LoadLanguageModule("default", false);
    QCOMPARE(h.dialogs.shown.size(), 1);
    QCOMPARE(h.engine->ModuleName(), std::string("default"));
    QCOMPARE(h.engine->GetText("NOTSAVED"), std::string("non salvato. Salvare le modifiche?"));
  }

  // ------------------------------------------------------------ creation

  void creationTakesTheProductFromTheWindowsDesignCaption() {
    EngineHarness h;
    TMIRELAboutBox& a = *h.about;
    // The product parts come from this caption: "Tralvo v0.5 alpha" is split into "Tralvo", " v",
    // "0.5" and " alpha".
    QCOMPARE(h.form->windowTitle(), QStringLiteral("Tralvo v0.5 alpha"));
    QCOMPARE(a.ProductName->text(), QStringLiteral("Tralvo"));
    QCOMPARE(a.vLabel->text(), QStringLiteral(" v"));
    QCOMPARE(a.ProductVersion->text(), QStringLiteral("0.5"));
    QCOMPARE(a.ProductRevision->text(), QStringLiteral(" alpha"));
    // The icon's tip joins the name and version but leaves out the revision.
    QCOMPARE(a.ProgramIcon->statusTip(), QStringLiteral("Tralvo v0.5"));
    QCOMPARE(a.Engine().Product().name, std::string("Tralvo"));
    QCOMPARE(a.Engine().Product().version, std::string("0.5"));

    QCOMPARE(a.objectName(), QStringLiteral("MIRELAboutBox"));
    QCOMPARE(a.windowTitle(), QStringLiteral("About"));
    QCOMPARE(a.size(), QSize(486, 373));
    // Equal minimum and maximum sizes keep the box at its fixed 486 by 373 size.
    QCOMPARE(a.minimumSize(), a.maximumSize());
    QCOMPARE(a.url->text(), Q(tralvo::StoredTexts::MakersName()));
    QCOMPARE(a.url->statusTip(), Q(tralvo::StoredTexts::HomePageAddress()));
    QCOMPARE(a.Label_Crediti->text(),
             Q(tralvo::StoredTexts::CreditLine1() + "\n" + tralvo::StoredTexts::CreditLine2() + "\n"));
    QCOMPARE(a.Label3->text(), QStringLiteral("Credits:"));
    QCOMPARE(a.OKButton->text(), QStringLiteral("&OK"));
    QCOMPARE(a.WhatisitBtn->text(), QStringLiteral("Description"));
    QCOMPARE(a.WhatisitBtn->statusTip(), QStringLiteral("Software description"));
    QCOMPARE(a.Memo1->statusTip(), QStringLiteral("License Agreement"));
    QVERIFY(a.Memo1->isReadOnly());
    QVERIFY(a.LNG->isHidden());
    QCOMPARE(a.Engine().ModuleName(), std::string());
    // With no module loaded the name is empty, and an unknown key comes back with "[?]" appended,
    // so "OK" gives "OK[?]".
    QCOMPARE(a.Engine().GetText("OK"), std::string("OK[?]"));  // nothing loaded yet

    QCOMPARE(a.Panel1->Caption(), QStringLiteral("Info"));
    const QFont mark = WatermarkPanel::WatermarkFont();
    QVERIFY(mark.bold() && mark.italic());
    QCOMPARE(mark.pixelSize(), 120);
    // The expected watermark colour is worked out again from the box's button face colour through
    // WatermarkColour, so the box must derive its colour from that same palette entry.
    const QColor face = a.palette().color(QPalette::Button);
    const tralvo::Rgb want =
        tralvo::WatermarkColour({static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
                                 static_cast<std::uint8_t>(face.blue())});
    QCOMPARE(a.WatermarkColour(), QColor(want.r, want.g, want.b));

    // Every control must exist under its name, since other tests and the box's lookups find them
    // with findChild.
    for (const char* name :
         {"ProgramIcon", "ProductName", "vLabel",        "ProductVersion", "ProductRevision", "Label_Copy",
          "url",         "Bevel1",      "LabelR",        "Bevel3",         "Memo1",           "Panel1",
          "Label6",      "Label3",      "Label_Crediti", "Label_Trad",     "urlTrad",         "Label_SpecialT",
          "Bevel4",      "OKButton",    "Bevel2",        "WhatisitBtn",    "Label1",          "LNG"})
      QVERIFY2(a.findChild<QWidget*>(QString::fromLatin1(name)), name);
  }

  void withoutAMainWindowTheBoxReportsAndTheProgramEnds() {
    ScriptedDialogs dialogs;
    QTemporaryDir dir;
    // A null main window is passed to the engine, which is the case this test covers.
    LanguageEngine engine(nullptr, dialogs, QFile::encodeName(dir.path()).toStdString());
    TMIRELAboutBox about(engine, dialogs);
    int ended = 0;
    // The hook is installed only after the box is built, yet QTRY_COMPARE still sees one end while
    // it spins the event loop. The end is therefore queued during construction and not run inside
    // it, while the error box has already been shown synchronously.
    engine.SetTerminateHook([&] { ++ended; });
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown[0].icon, tralvo::Icon::Error);
    QCOMPARE(dialogs.shown[0].caption, QStringLiteral("LNG File Debugger"));
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Cannot access to MainForm.\nThis is an internal error, please "
                                                   "report it to MIREL Team, tank you."));
    QTRY_COMPARE(ended, 1);
    // The rest of the creation still ran; a load relabels nothing.
    QCOMPARE(about.url->text(), Q(tralvo::StoredTexts::MakersName()));
    // Even with apply set, no relabelling happens here: OK keeps "&OK", where the harnessed box
    // shows "Ok" after the same load.
    engine.LoadLanguageModule("Default", true);
    QCOMPARE(about.OKButton->text(), QStringLiteral("&OK"));
  }

  void moduleTextsOfTheBox() {
    EngineHarness h;
    TMIRELAboutBox& a = *h.about;
    a.Engine().LoadLanguageModule("Default", true);
    QCOMPARE(a.Label_Trad->text(), QStringLiteral("(Not mother tongue)\nEnglish Translation\n"));
    QCOMPARE(a.Label_Trad->statusTip(), QStringLiteral("https://tralvo.example.org/lng/"));
    QCOMPARE(a.urlTrad->text(), QStringLiteral("Click here for more translations"));
    QCOMPARE(a.urlTrad->statusTip(), Q(tralvo::StoredTexts::TranslationsPageAddress()));
    QCOMPARE(a.OKButton->text(), QStringLiteral("Ok"));
    // A show and hide cycle puts OK back to its design caption "&OK".
    a.show();
    a.hide();
    QCOMPARE(a.OKButton->text(), QStringLiteral("&OK"));  // until the next relabelling

    // A description without a hint: a warning, and the button keeps its texts.
    h.Write(QStringLiteral("NoHint.lng"),
            ReplaceLine(ItalianModule(), "Descrizione|Descrizione del programma", "Descrizione"));
    h.dialogs.shown.clear();
    a.Engine().LoadLanguageModule("NoHint", true);
    // The load still succeeds, so the success box comes first and the warning about the
    // description entry comes second.
    QCOMPARE(h.dialogs.shown.size(), 2);
    QVERIFY(h.dialogs.shown[0].text.startsWith(QLatin1String("SUCCESS!")));
    QCOMPARE(h.dialogs.shown[1].icon, tralvo::Icon::Warning);
    QCOMPARE(h.dialogs.shown[1].caption, QStringLiteral("LNG File debugger"));
    QCOMPARE(h.dialogs.shown[1].text, QStringLiteral("[DESCRIPTION] requires hint"));
    // Only the description button keeps its English texts; OK and the translator label still take
    // the module's texts, so the warning rejects that one entry and not the whole module.
    QCOMPARE(a.WhatisitBtn->text(), QStringLiteral("Description"));
    QCOMPARE(a.WhatisitBtn->statusTip(), QStringLiteral("Software description"));
    QCOMPARE(a.OKButton->text(), QStringLiteral("Va bene"));
    QCOMPARE(a.Label_Trad->text(), QStringLiteral("Traduzione italiana\ndi prova\n"));
  }

  // ------------------------------------------------------------ showing

  void showingFillsTheLicenceOnceAndWritesTheRtfEachTime() {
    EngineHarness h;
    TMIRELAboutBox& a = *h.about;
    a.Engine().LoadLanguageModule("Default", true);
    a.show();
    // Showing hides LabelR and Bevel3 and fixes the licence memo at 8,8 with size 269 by 345.
    QVERIFY(a.LabelR->isHidden());
    QVERIFY(a.Bevel3->isHidden());
    QCOMPARE(a.Memo1->geometry(), QRect(8, 8, 269, 345));
    // QRect::right is x plus width minus one, so right plus one places each label directly after
    // the previous one, with no gap and no overlap.
    QCOMPARE(a.vLabel->x(), a.ProductName->geometry().right() + 1);
    QCOMPARE(a.ProductVersion->x(), a.vLabel->geometry().right() + 1);
    QCOMPARE(a.ProductRevision->x(), a.ProductVersion->geometry().right() + 1);

    // The expected licence pages and RTF come from the same MakeLicenceView call the box is
    // expected to use.
    const tralvo::LicenceView view = tralvo::MakeLicenceView(tralvo::StoredTexts::Licence(), "Tralvo");
    QVERIFY(a.Memo1->toPlainText().contains(QLatin1String("The Tralvo licence")));
    QCOMPARE(a.Memo1->textCursor().position(), 0);
    // The licence keeps its formatting: a bold title, a bold "No warranty.".
    const auto boldAt = [&a](const QString& text) {
      QTextCursor c = a.Memo1->document()->find(text);
      return !c.isNull() && c.charFormat().fontWeight() >= QFont::Bold;
    };
    QVERIFY(boldAt(QStringLiteral("The Tralvo licence")));
    QVERIFY(boldAt(QStringLiteral("No warranty.")));
    QVERIFY(!boldAt(QStringLiteral("Anyone may use")));
    // The first show writes the licence page under both case spellings with the same bytes, plus
    // the RTF.
    QCOMPARE(h.Read(QStringLiteral("License.htm")), QByteArray::fromStdString(tralvo::LicencePageHtml(view.lines)));
    QCOMPARE(h.Read(QStringLiteral("license.htm")), h.Read(QStringLiteral("License.htm")));
    QCOMPARE(h.Read(QStringLiteral("License.rtf")), QByteArray::fromStdString(view.rtf));
    a.hide();

    // With all three files removed, a second show writes only the RTF again; the HTML page stays
    // absent because the licence is filled once.
    for (const char* name : {"License.htm", "license.htm", "License.rtf"})
      QFile::remove(h.Path(QString::fromLatin1(name)));
    a.show();
    QCOMPARE(h.Read(QStringLiteral("License.rtf")), QByteArray::fromStdString(view.rtf));
    QVERIFY(!QFile::exists(h.Path(QStringLiteral("License.htm"))));  // the licence was not read again
    QCOMPARE(a.Memo1->geometry(), QRect(8, 8, 269, 345));
    a.hide();
    QVERIFY(h.dialogs.shown.isEmpty());
    QCOMPARE(h.terminations, 0);
  }

  void hintLineShowsHintsOnlyWhileTheBoxIsShown() {
    EngineHarness h;
    TMIRELAboutBox& a = *h.about;
    a.Engine().LoadLanguageModule("Default", true);
    a.show();
    Hover(a.Memo1);
    QCOMPARE(a.Label1->text(), QStringLiteral("License Agreement"));
    Hover(a.Label_Trad);
    QCOMPARE(a.Label1->text(), QStringLiteral("https://tralvo.example.org/lng/"));
    a.hide();

    // After hiding, hovering no longer writes to Label1, so the box's hint handler is active only
    // while it is shown.
    a.Label1->clear();
    Hover(a.Memo1);
    QCOMPARE(a.Label1->text(), QString());
    // The main window has its hint handler back.
    auto* panel = h.form->findChild<QLabel*>(QStringLiteral("StatusBar1Panel2"));
    QVERIFY(panel);
    QStatusTipEvent tip(QStringLiteral("status"));
    QCoreApplication::sendEvent(h.form.get(), &tip);
    QCOMPARE(panel->text(), QStringLiteral("status"));
  }

  void escapePressesOk() {
    EngineHarness h;
    int result = -1;
    // The key press is queued so that it arrives once exec has started its loop. Escape must end
    // the dialog as Accepted, the same result as pressing OK.
    QTimer::singleShot(0, [&] { QTest::keyClick(h.about, Qt::Key_Escape); });
    result = h.about->exec();
    QCOMPARE(result, int(QDialog::Accepted));
  }

  void licencePageThatCannotBeWrittenEndsTheProgram() {
    EngineHarness h;
    // A folder with the page's name makes writing License.htm fail.
    QDir(h.Folder()).mkdir(QStringLiteral("License.htm"));  // a folder in the way
    h.about->ShowLicense();
    // The failure shows a single Error box and then ends the program once, as counted by the
    // harness.
    QCOMPARE(h.dialogs.shown.size(), 1);
    QCOMPARE(h.dialogs.shown[0].caption, QStringLiteral("Error"));
    QVERIFY(h.dialogs.shown[0].text.startsWith(QLatin1String("Cannot save License.htm.\n")));
    QCOMPARE(h.terminations, 1);
  }

  // ------------------------------------------------------------ links

  void linksOpenOnlyWebAndMailAddresses() {
    struct Case {
      const char* address;
      const char* opens;  // "page" (the redirect page), a URL, or "" (refused)
    };
    // Web addresses, with or without a scheme, are opened through a local NULL.htm redirect page.
    // Mail addresses are opened directly with the scheme lowercased and only the subject kept,
    // under a lowercase key. Any other scheme or plain path is refused with a box.
    const Case cases[] = {
        {"https://tralvo.example.org/it/", "page"},
        {"www.example.org/lng", "page"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"MAILTO:someone@example.org", "mailto:someone@example.org"},
        // Nothing but a message to write: no file attached, nobody copied in.
        {"mailto:someone@example.org?attach=/etc/passwd&Subject=Hi&CC=x@example.org",
         "mailto:someone@example.org?subject=Hi"},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"C:\\Windows\\notepad.exe", ""},
        {"ftp://example.org/x", ""},
    };
    for (const Case& c : cases) {
      EngineHarness h;
      QLabel* link = h.about->Label_Trad;
      link->setStatusTip(QString::fromLatin1(c.address));
      // Pressing colours the link red and releasing turns it blue, whether or not the address is
      // then opened.
      QTest::mousePress(link, Qt::LeftButton);
      QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::red));
      QTest::mouseRelease(link, Qt::LeftButton);
      QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));

      const QString opens = QString::fromLatin1(c.opens);
      if (opens.isEmpty()) {
        QVERIFY2(h.dialogs.opened.isEmpty(), c.address);
        QCOMPARE(h.dialogs.shown.size(), 1);
        QCOMPARE(h.dialogs.shown[0].caption, QStringLiteral("Cannot open address"));
        QVERIFY(h.dialogs.shown[0].text.contains(QString::fromLatin1(c.address)));
        // A refused address writes no redirect page at all.
        QVERIFY(!QFile::exists(h.Path(QStringLiteral("NULL.htm"))));
      } else {
        QVERIFY2(h.dialogs.shown.isEmpty(), c.address);
        QCOMPARE(h.dialogs.opened.size(), 1);
        if (opens == QLatin1String("page")) {
          QCOMPARE(h.dialogs.opened[0], QUrl::fromLocalFile(h.Path(QStringLiteral("NULL.htm"))));
          // The redirect page must carry the address it leads to.
          QVERIFY(h.Read(QStringLiteral("NULL.htm")).contains(c.address));
        } else {
          QCOMPARE(h.dialogs.opened[0], QUrl(opens));
        }
      }
    }
  }

  void translatorLinkFromAModuleIsRefusedWhenNotAWebAddress() {
    EngineHarness h;
    // The translator address in the module is replaced by a plain path with no scheme.
    h.Write(QStringLiteral("Evil.lng"),
            ReplaceLine(ItalianModule(), "https://tralvo.example.org/it/", "/usr/bin/xterm -e rm"));
    h.engine->LoadLanguageModule("Evil", true);
    h.dialogs.shown.clear();
    QTest::mouseClick(h.about->Label_Trad, Qt::LeftButton);
    // Without a scheme it can only be a web address: the browser gets it.
    QCOMPARE(h.dialogs.opened, QList<QUrl>({QUrl::fromLocalFile(h.Path(QStringLiteral("NULL.htm")))}));
    QVERIFY(h.Read(QStringLiteral("NULL.htm")).contains("http:///usr/bin/xterm"));

    h.Write(QStringLiteral("Evil.lng"),
            ReplaceLine(ItalianModule(), "https://tralvo.example.org/it/", "file:///usr/bin/xterm"));
    h.engine->LoadLanguageModule("Evil", true);
    h.dialogs.shown.clear();
    QTest::mouseClick(h.about->Label_Trad, Qt::LeftButton);
    // The opened list still holds only the first click's page, so the file address is not opened;
    // instead a single warning box is shown.
    QCOMPARE(h.dialogs.opened.size(), 1);
    QCOMPARE(h.dialogs.shown.size(), 1);
    QCOMPARE(h.dialogs.shown[0].icon, tralvo::Icon::Warning);
  }

  // ------------------------------------------------------------ readme

  void readmeViewerShowsTheReadmeBlock() {
    EngineHarness h;
    h.engine->LoadLanguageModule("Default", true);
    std::unique_ptr<QDialog> viewer = h.about->MakeReadmeViewer();
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Readme"));
    // The viewer takes the same size as the about box.
    QCOMPARE(viewer->size(), h.about->size());
    auto* strip = viewer->findChild<QLabel*>(QStringLiteral("ReadmeStrip"));
    QVERIFY(strip);
    QCOMPARE(strip->text(), QStringLiteral("a b c d e f g h i l m n o p q r s t u v w x y z"));
    QCOMPARE(strip->maximumWidth(), 10);
    QVERIFY(strip->wordWrap());
    // The letter strip is drawn in the watermark colour computed for the box.
    QCOMPARE(strip->palette().color(QPalette::WindowText), h.about->WatermarkColour());
    auto* memo = viewer->findChild<QPlainTextEdit*>(QStringLiteral("ReadmeMemo"));
    QVERIFY(memo);
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(memo->font().pointSize(), 10);
    const std::vector<std::string> block = tralvo::ReadmeBlock(h.engine->Module());
    QVERIFY(block.size() > 3);
    // The memo holds one line for each line of the module's readme block.
    QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')).size(), qsizetype(block.size()));
    QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')).first(), Q(block.front()));
    QVERIFY(!memo->toPlainText().contains(QChar(0xA7)));  // "§END" is not part of it

    // An END_README line ends the block before it.
    QByteArray module = ItalianModule();
    // The [END_README] marker is inserted right after the description line, so everything from
    // "not shown" on must be cut.
    module.replace("Modulo di prova in italiano.\r\n", "Modulo di prova in italiano.\r\n[END_README]\r\nnot shown\r\n");
    h.Write(QStringLiteral("Readme.lng"), module);
    h.engine->LoadLanguageModule("Readme", true);
    viewer = h.about->MakeReadmeViewer();
    // The expected block is an underline row, the window caption, a row of 40 overline characters,
    // and the description line, with nothing after the marker.
    QCOMPARE(viewer->findChild<QPlainTextEdit*>(QStringLiteral("ReadmeMemo"))->toPlainText(),
             QStringLiteral("________________________________________\nTralvo v0.5 alpha\n") +
                 QString(40, QChar(0xAF)) + QStringLiteral("\nModulo di prova in italiano."));

    QString shownTitle;
    // The Description button opens the viewer modally; WhenModal records its caption and closes it
    // so that the click returns.
    WhenModal([&](QWidget* w) { shownTitle = w ? w->windowTitle() : QString(); });
    h.about->WhatisitBtn->click();
    QCOMPARE(shownTitle, QStringLiteral("Readme"));
  }

  // ------------------------------------------------------------ user guide

  void userGuideIsWrittenFromTheModuleAndOpened() {
    EngineHarness h;
    h.engine->LoadLanguageModule("Default", true);
    // The current folder is moved away so that the later check can show the pages are written to
    // the program folder and the current folder is left unchanged.
    QDir::setCurrent(QDir::tempPath());
    h.engine->GenerateHelpFiles();
    QVERIFY(h.dialogs.shown.isEmpty());
    // The expected pages are built with "Description", the button's caption under the built-in
    // module, as the readme link text.
    const tralvo::HelpPages pages = tralvo::BuildHelpPages(h.engine->Module(), "Description");
    QCOMPARE(h.Read(QStringLiteral("help.htm")), QByteArray::fromStdString(pages.help));
    QCOMPARE(h.Read(QStringLiteral("nav.htm")), QByteArray::fromStdString(pages.nav));
    QCOMPARE(h.Read(QStringLiteral("text.htm")), QByteArray::fromStdString(pages.text));
    QCOMPARE(h.Read(QStringLiteral("readme.txt")), QByteArray::fromStdString(pages.readme));
    for (const char* link :
         {"href=\"license.htm\"", ">License<", "href=\"readme.txt\"", ">Description<", "href=\"text.htm#synt\"",
          ">LNG Files<", "href=\"text.htm#notrans\"", ">What cannot be translated<"})
      QVERIFY2(h.Read(QStringLiteral("nav.htm")).contains(link), link);
    // The bar's licence link finds the page on a case-sensitive file system.
    QVERIFY(QFile::exists(h.Path(QStringLiteral("license.htm"))));
    // The licence page exists under both case spellings.
    QVERIFY(QFile::exists(h.Path(QStringLiteral("License.htm"))));
    // Each generation opens help.htm once, through the dialogs object.
    QCOMPARE(h.dialogs.opened, QList<QUrl>({QUrl::fromLocalFile(h.Path(QStringLiteral("help.htm")))}));
    QCOMPARE(QDir::currentPath(), QDir::tempPath());  // pages go to the program folder; the current one stays

    // A licence page that has gone is written again, though the licence view is filled.
    QFile::remove(h.Path(QStringLiteral("license.htm")));
    // A licence page that has been removed is written again on the next generation, even though
    // the licence view is already filled.
    h.engine->GenerateHelpFiles();
    QVERIFY(QFile::exists(h.Path(QStringLiteral("license.htm"))));

    // The module in force speaks in the guide; the readme link takes the
    // description button's caption.
    h.Write(QStringLiteral("Italiano.lng"), ItalianModule());
    // Under the Italian module the navigation and the text page are written in its language, and
    // the readme link takes the button's Italian caption.
    h.engine->LoadLanguageModule("Italiano", true);
    h.engine->GenerateHelpFiles();
    const QByteArray nav = h.Read(QStringLiteral("nav.htm"));
    QVERIFY(nav.contains("Guida di Tralvo"));
    QVERIFY(nav.contains(">Licenza<"));
    QVERIFY(nav.contains(">Descrizione<"));
    QVERIFY(h.Read(QStringLiteral("text.htm")).contains("Un file LNG \xE8 un testo"));
    // Three generations, each opening help.htm once, give three opened pages in total.
    QCOMPARE(h.dialogs.opened.size(), 3);
  }
};

TRALVO_UI_SUITE(AboutBoxTest)
#include "about_box_test.moc"
