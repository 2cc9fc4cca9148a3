// The documents without a window: their own Scintilla texts, unsaved changes
// following the save point, the outcomes of Save and Save As, a pane that
// only shows a document, and the parts bound to a document's signals (the
// recovery copy, the watch on its file). One case drives the real window:
// undoing back to the saved text there clears the title's mark and Save.
#include <Qsci/qsciscintilla.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "document/recovery_copy.h"
#include "scripted_dialogs.h"
#include "ui/checks/live_checks.h"
#include "ui/document/file_watch.h"
#include "ui/document/original_document.h"
#include "ui/document/pane_loader.h"
#include "ui/document/recovery_keeper.h"
#include "ui/document/translation_document_qt.h"
#include "ui/platform/background_work.h"
#include "ui_suite.h"
#include "ui_test_support.h"

namespace {

const QByteArray kText = "\xA7" "BEGIN\r\n[OK]\r\nOk\r\n\xA7" "END\r\n";

// A translation and an original as the window makes them, over a folder.
struct Documents {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  OriginalDocument original;
  std::unique_ptr<TranslationDocument> translation;
  QStringList reopened;

  Documents() {
    TranslationDocument::WindowSteps steps;
    steps.originalName = [this] { return original.Name(); };
    steps.addToReopenList = [this](const QString& name) { reopened.append(name); };
    steps.texts = [] { return tralvo::DocumentTexts{"Please confirm", "not saved.", "already exists."}; };
    translation = std::make_unique<TranslationDocument>(dialogs, std::move(steps));
  }
  QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
  QString Write(const QString& name, const QByteArray& bytes) const {
    QFile f(Path(name));
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write a test file");
    f.write(bytes);
    return Path(name);
  }
  QByteArray Read(const QString& name) const {
    QFile f(Path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  // Typed at the end of line `line`, as one undo step.
  void Type(const QString& text, int line = 1) {
    QsciScintilla* t = translation->Text();
    t->setCursorPosition(line, t->text(line).trimmed().size());
    t->insert(text);
  }
};

}  // namespace

class DocumentTest : public QObject {
  Q_OBJECT

 private slots:
  // Edits leave the save point, undo comes back to it; a save moves it.
  void modifiedFollowsTheSavePoint() {
    Documents d;
    d.translation->Load(d.Write("de.txt", kText), kText.toStdString());
    QSignalSpy turned(d.translation.get(), &TranslationDocument::modifiedChanged);
    QVERIFY(!d.translation->Modified());
    QVERIFY(!d.translation->Text()->isUndoAvailable());  // a load is not undone

    d.Type(QStringLiteral("!"));
    d.Type(QStringLiteral("?"));
    QVERIFY(d.translation->Modified());
    d.translation->Text()->undo();
    QVERIFY(d.translation->Modified());
    d.translation->Text()->undo();
    QVERIFY(!d.translation->Modified());
    QCOMPARE(turned.size(), 2);  // once each way
    QCOMPARE(turned[0][0].toBool(), true);
    QCOMPARE(turned[1][0].toBool(), false);

    // Redo leaves the saved text again; a save makes the new text the saved
    // one, and undoing from there is a change again.
    d.translation->Text()->redo();
    QVERIFY(d.translation->Modified());
    QVERIFY(d.translation->Save().Succeeded());
    QVERIFY(!d.translation->Modified());
    QCOMPARE(d.Read("de.txt"), QByteArray("\xA7" "BEGIN\r\n[OK]!\r\nOk\r\n\xA7" "END\r\n"));
    d.translation->Text()->undo();
    QVERIFY(d.translation->Modified());
    d.translation->Text()->redo();
    QVERIFY(!d.translation->Modified());
  }

  // States that are unsaved whatever the text says stay so through undo,
  // until the text is the file's again.
  void markedModifiedSurvivesUndoUntilSaved() {
    Documents d;
    d.translation->Load(d.Write("de.txt", kText), kText.toStdString());
    d.Type(QStringLiteral("!"));
    d.translation->MarkModified();  // the file was deleted on disk, say
    d.translation->Text()->undo();
    QVERIFY(d.translation->Modified());
    d.translation->MarkSaved();
    QVERIFY(!d.translation->Modified());
  }

  // A pane only shows the document: typing there is the document's text
  // and its unsaved changes; the text outlives the document's object while
  // a pane still shows it.
  void aPaneShowsTheDocument() {
    Documents d;
    auto pane = std::make_unique<QsciScintilla>();
    d.translation->ShowIn(pane.get());
    d.translation->Load(d.Write("de.txt", kText), kText.toStdString());
    QCOMPARE(pane->text(1), QStringLiteral("[OK]\r\n"));
    QSignalSpy edited(d.translation.get(), &TextDocument::edited);
    pane->setCursorPosition(2, 2);
    pane->insert(QStringLiteral("ay"));
    QCOMPARE(edited.size(), 1);
    QVERIFY(d.translation->Modified());
    QVERIFY(d.translation->Utf8().find("Okay\r\n") != std::string_view::npos);
    pane->undo();
    QVERIFY(!d.translation->Modified());

    d.translation.reset();
    QCOMPARE(pane->text(2), QStringLiteral("Ok\r\n"));
    pane->setCursorPosition(2, 0);
    pane->insert(QStringLiteral("x"));  // still a live document
    QCOMPARE(pane->text(2), QStringLiteral("xOk\r\n"));
  }

  // Save and Save As say what came of them: written, refused (with the
  // message the user saw) or cancelled; only a written file is unmodified.
  void saveOutcomes() {
    Documents d;
    const QString lf = d.Write("lf.txt", "\xA7" "BEGIN\n[OK]\nOk\n");
    d.translation->Load(lf, "\xA7" "BEGIN\n[OK]\nOk\n");
    d.Type(QStringLiteral(" \u20AC"));  // the euro sign has a byte in 1252
    const tralvo::SaveOutcome saved = d.translation->Save();
    QCOMPARE(saved.result, tralvo::FileResult::Done);
    QCOMPARE(d.Read("lf.txt"), QByteArray("\xA7" "BEGIN\n[OK] \x80\nOk\n"));  // its own line end
    QVERIFY(d.dialogs.shown.isEmpty());

    // A character without a byte in the code page: refused, nothing written.
    d.Type(QStringLiteral("\u0416"));
    const tralvo::SaveOutcome refused = d.translation->Save();
    QCOMPARE(refused.result, tralvo::FileResult::Refused);
    QCOMPARE(d.dialogs.shown.size(), 1);
    QCOMPARE(tralvo::qt::FromBytes(tralvo::DefaultCodePage(), refused.reason), d.dialogs.shown[0].text);
    QVERIFY(refused.reason.find("U+0416") != std::string::npos);
    QCOMPARE(d.Read("lf.txt"), QByteArray("\xA7" "BEGIN\n[OK] \x80\nOk\n"));
    QVERIFY(d.translation->Modified());

    // Save As: the dialog cancelled, then a folder that is not there.
    d.translation->Text()->undo();
    d.Type(QStringLiteral("!"));
    QCOMPARE(d.translation->SaveAs().result, tralvo::FileResult::Cancelled);
    QCOMPARE(d.translation->Name(), lf);
    d.dialogs.saveAnswers = {d.Path("gone/de.txt")};
    QCOMPARE(d.translation->SaveAs().result, tralvo::FileResult::Refused);
    QCOMPARE(d.translation->Name(), lf);
    QVERIFY(d.translation->Modified());
    QVERIFY(d.reopened.isEmpty());
    d.dialogs.saveAnswers = {d.Path("de")};
    QVERIFY(d.translation->SaveAs().Succeeded());
    QCOMPARE(d.translation->Name(), d.Path("de.txt"));
    QCOMPARE(d.reopened, QStringList{d.Path("de.txt")});
    QVERIFY(!d.translation->Modified());
  }

  // The original's text comes from a loader into the document, and the
  // panes that show it follow; it is read-only, without undo.
  void theOriginalAdoptsALoadedText() {
    Documents d;
    QsciScintilla pane;
    d.original.ShowIn(&pane);
    const std::string bytes = kText.toStdString();
    {
      BackgroundWork work;
      PaneLoader loader(d.original, bytes, work);
      QSignalSpy replaced(&d.original, &TextDocument::replaced);
      QVERIFY(loader.Finish());
      QCOMPARE(replaced.size(), 1);
    }
    QCOMPARE(d.original.Utf8(), std::string_view("\xC2\xA7" "BEGIN\r\n[OK]\r\nOk\r\n\xC2\xA7" "END\r\n"));
    QCOMPARE(pane.text(1), QStringLiteral("[OK]\r\n"));
    QVERIFY(pane.isReadOnly());
    QVERIFY(d.original.Text()->isUtf8());
    QCOMPARE(d.original.Text()->SendScintilla(QsciScintillaBase::SCI_GETUNDOCOLLECTION), 0L);
    QVERIFY(!d.original.Modified());
  }

  // The recovery copy follows the translation's own signals: a copy of its
  // text while unsaved, none once it is saved.
  void recoveryCopyFollowsTheDocument() {
    Documents d;
    d.original.SetName(d.Path("en.txt"));
    d.translation->Load(d.Write("de.txt", kText), kText.toStdString());
    const std::string folder = QFile::encodeName(d.Path("recovery")).toStdString();
    RecoveryKeeper keeper(*d.translation, d.original, folder, [](std::string_view id) { return std::string(id); },
                          std::make_shared<BackgroundWork>(), RecoveryTimings{60000, 60000});
    d.Type(QStringLiteral("!"));
    keeper.WriteNow();
    QVERIFY(keeper.Writer());
    keeper.Writer()->Wait();
    QFile copy(QFile::decodeName(QByteArray::fromStdString(keeper.Writer()->CopyPath())));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    const QByteArray written = copy.readAll();
    copy.close();
    QVERIFY(written.contains("[OK]!\r\n"));
    QVERIFY(written.contains(QFile::encodeName(d.Path("en.txt"))));

    d.translation->Text()->undo();  // back to the file's text: nothing to keep
    keeper.Writer()->Wait();
    QVERIFY(!copy.exists());
  }

  // The watch on the translation's file works on the document: a change on
  // disk asks and wants a reload; a deleted file makes the text unsaved.
  void theWatchOnTheFileUsesTheDocument() {
    Documents d;
    QWidget window;
    TranslationWatch watch(window, *d.translation, d.dialogs, [](std::string_view id) { return std::string(id); });
    QSignalSpy reload(&watch, &TranslationWatch::reloadWanted);
    const QString path = d.Write("de.txt", kText);
    d.translation->Load(path, kText.toStdString());
    watch.Check();  // takes the stamp of the file just read
    QVERIFY(d.dialogs.shown.isEmpty());

    d.Write("de.txt", kText + "more\r\n");
    d.dialogs.answers = {tralvo::Answer::Yes};
    watch.Check();
    QCOMPARE(d.dialogs.shown.size(), 1);
    QVERIFY(d.dialogs.shown[0].text.contains(QStringLiteral("CHANGED_ON_DISK")));
    QCOMPARE(reload.size(), 1);
    watch.Check();  // raised once
    QCOMPARE(d.dialogs.shown.size(), 1);

    QVERIFY(QFile::remove(path));
    watch.Check();
    QVERIFY(d.translation->Modified());
    QCOMPARE(d.dialogs.shown.size(), 1);
  }

  // The window's parts go in the order they were made: the documents
  // before the checks, while a full check still runs on its worker.
  void closeWhileACheckRuns() {
    auto d = std::make_unique<Documents>();
    std::string bytes = "\xA7" "BEGIN\r\n";
    for (int i = 0; i < 100000; ++i) bytes += "[ID" + std::to_string(i) + "]\r\nText " + std::to_string(i) + "\r\n";
    bytes += "\xA7" "END\r\n";
    tralvo::qt::SetPaneBytes(tralvo::DefaultCodePage(), d->original.Text(), bytes);
    d->translation->Load(d->Path("de.txt"), bytes);
    auto work = std::make_shared<BackgroundWork>();
    auto checks = std::make_unique<LiveChecks>(d->original, *d->translation, work);
    checks->OriginalOpened(bytes);
    checks->Flush();
    QVERIFY(checks->Pending());
    d.reset();
    checks.reset();  // its worker reads only its snapshot, never the documents
    work->Shutdown();
  }

  // In the window: typing and undoing back to the saved text clears the
  // title's mark and the Save button.
  void theWindowShowsTheSavePoint() {
    Harness h;
    h.Create();
    h.form->Open1Click(h.Write("en.txt", kText));
    QToolButton* save = h.Find<QToolButton>("Btn_Save");
    QsciScintilla* memo2 = h.Find<QsciScintilla>("Memo2");
    QVERIFY(!save->isEnabled());
    memo2->setCursorPosition(2, 2);
    memo2->insert(QStringLiteral("!"));
    QVERIFY(h.form->Memo2Modified());
    QVERIFY(save->isEnabled());
    memo2->undo();
    QVERIFY(!h.form->Memo2Modified());
    QVERIFY(!save->isEnabled());
  }
};

TRALVO_UI_SUITE(DocumentTest)
#include "document_test.moc"
