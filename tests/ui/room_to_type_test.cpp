// The translation pane keeps the room: the Checks pane starts closed and
// opens on demand, gives way down to its title, and never changes the
// panel sizes of the settings file; a jump shows the remarks above its ID
// and the Text-ID list follows the keys that jump; the status bar cuts at
// whole words; the Checks pane's filters fit their texts in every module.
#include <Qsci/qsciscintilla.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSplitter>
#include <QStatusBar>
#include <QtTest>

#include "ui/checks/checks_pane.h"
#include "ui/checks/live_checks.h"
#include "ui/platform/word_elided_label.h"
#include "ui_suite.h"
#include "ui_test_support.h"

namespace {

QByteArray Lines(const QList<QByteArray>& lines) {
  QByteArray b;
  for (const QByteArray& l : lines) b += l + "\r\n";
  return b;
}

// Forty entries; [ID20] has two remarks above it and is untranslated in
// the translation, [ID30] is missing there, [ID40] is there twice (the
// second one a finding in the translation).
QByteArray Entries(bool translation) {
  QList<QByteArray> lines = {"\xA7" "BEGIN"};
  for (int i = 10; i < 50; ++i) {
    if (translation && i == 30) continue;
    if (i == 20) lines << "[>first remark" << "[>second remark";
    lines << "[ID" + QByteArray::number(i) + "]" << ((translation && i != 20) ? "Tekst " : "Text ") + QByteArray::number(i) << "";
    if (translation && i == 40) lines << "[ID40]" << "again" << "";
  }
  lines << "\xA7" "END";
  return Lines(lines);
}

const QByteArray kIni = "NormalWidth=530\r\nNormalHeight=414\r\nIDIndxSize=130\r\nOrigLNG_H=120\r\n";

}  // namespace

class RoomToTypeTest : public QObject, WindowFixture {
  Q_OBJECT

  LiveChecks* live = nullptr;

  // The original and its translation open, the checks done.
  void Open(const QByteArray& ini = kIni) {
    StartWindow(ini);
    h->form->Open1Click(h->Write("en.txt", Entries(false)));
    h->dialogs.openAnswers = {h->Write("pl.txt", Entries(true))};
    h->form->OpenTranslation1Click();
    live = h->form->LiveTranslationChecks();
    QTRY_VERIFY(live->HasResult() && !live->Pending() && h->form->ChecksPanel());
  }
  int FirstVisible(QsciScintilla* pane) const {
    return static_cast<int>(pane->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE));
  }
  QString SelectedId() const {
    const QModelIndexList s = h->Find<QListView>("ListBox1")->selectionModel()->selectedIndexes();
    return s.isEmpty() ? QString() : s.first().data().toString();
  }

 private slots:
  void cleanup() { CloseWindow(); }

  void checksPaneStartsClosedAndOpensFromTheCountsAndF4() {
    Open(QByteArray());
    ChecksPane* pane = h->form->ChecksPanel();
    QVERIFY(pane->isHidden());
    auto* counts = h->Find<QLabel>("ProgressPanel");
    QVERIFY(!counts->text().isEmpty());
    QTest::mouseClick(counts, Qt::LeftButton);
    QVERIFY(!pane->isHidden());
    pane->hide();
    memo2->setCursorPosition(0, 0);
    h->form->NextFinding1Click();
    QTRY_VERIFY(!pane->isHidden());
    // Down to its title: nothing in it holds the translation pane back.
    QVERIFY2(pane->minimumSizeHint().height() < 2 * pane->fontMetrics().height() + 16,
             qPrintable(QString::number(pane->minimumSizeHint().height())));
  }

  // The bug: a pane squeezed for a while (a dock below, a smaller window)
  // kept its squeezed size and wrote it back to the settings file.
  void squeezedPanelsComeBackAndAreWrittenAsRead() {
    Open();
    QWidget* original = h->Find<QWidget>("Panel_Memo1");
    QWidget* index = h->Find<QWidget>("Panel1");
    QTRY_COMPARE(original->height(), 120);
    h->form->resize(260, 180);
    QTRY_VERIFY(original->height() < 120);
    h->form->resize(530, 414);
    QTRY_COMPARE(original->height(), 120);
    QTRY_COMPARE(index->width(), 130);
    h->dialogs.answers = {tralvo::Answer::No};
    h->form->close();
    const QByteArray ini = h->Read("Tralvo.ini");
    QVERIFY2(ini.contains("IDIndxSize=130\r\nOrigLNG_H=120\r\n"), ini.constData());
  }

  void draggedSizesAreTheOnesWritten() {
    Open();
    auto* splitter = h->Find<QSplitter>("Splitter2");
    const QList<int> sizes = splitter->sizes();
    splitter->setSizes({90, sizes[0] + sizes[1] - 90});
    emit splitter->splitterMoved(90, 1);  // as a drag reports it
    h->form->resize(530, 200);
    h->form->resize(530, 414);
    QTRY_COMPARE(h->Find<QWidget>("Panel_Memo1")->height(), 90);
    h->dialogs.answers = {tralvo::Answer::No};
    h->form->close();
    QVERIFY(h->Read("Tralvo.ini").contains("OrigLNG_H=90\r\n"));
  }

  // The remarks say how to translate: a jump from the list, F7 and F4 show
  // them above the ID line, and the list follows F7 and F4.
  void jumpsShowTheRemarksAboveAndTheListFollows() {
    Open();
    // [ID20]'s remarks: lines 31 and 32 (0-based 30 and 31) in both files.
    QVERIFY(h->form->JumpToTarget(QStringLiteral("[ID20]")));
    QCOMPARE(memo2->text(FirstVisible(memo2)), QStringLiteral("[>first remark\r\n"));
    QCOMPARE(memo1->text(FirstVisible(memo1)), QStringLiteral("[>first remark\r\n"));

    memo2->setCursorPosition(memo2->lines() - 1, 0);
    h->form->NextUntranslated1Click();  // wraps round to [ID20], the one untranslated text
    QTRY_COMPARE(SelectedId(), QStringLiteral("ID20"));
    QCOMPARE(memo2->text(FirstVisible(memo2)), QStringLiteral("[>first remark\r\n"));
    QCOMPARE(h->Find<QLineEdit>("Edit1")->text(), QStringLiteral("ID20"));

    memo2->setCursorPosition(0, 0);
    h->form->NextFinding1Click();  // the second [ID40]
    QTRY_COMPARE(SelectedId(), QStringLiteral("ID40"));
    QVERIFY(memo2->hasFocus() || !h->Find<QListView>("ListBox1")->hasFocus());  // the list follows, the keys stay
  }

  void longHintsAreCutAtWholeWords() {
    WordElidedLabel label;
    label.setText(QStringLiteral("Carries the translation over to a new version of the original"));
    const QFontMetrics m = label.fontMetrics();
    const QString ellipsis(QChar(0x2026));
    for (int width : {40, 90, 150, 230, 320, 2000}) {
      const QString shown = label.Shown(width);
      QVERIFY2(m.horizontalAdvance(shown) <= width || !shown.contains(QLatin1Char(' ')), qPrintable(shown));
      if (shown == label.text()) continue;
      QVERIFY2(shown.endsWith(ellipsis), qPrintable(shown));
      const QString kept = shown.chopped(1);
      // What is kept ends where a word of the text ends.
      QVERIFY2(label.text().startsWith(kept) && (kept.size() < 2 || label.text().at(kept.size()) == QLatin1Char(' ') ||
                                                 !kept.contains(QLatin1Char(' '))),
               qPrintable(shown));
    }
  }

  void checksFiltersFitTheirLongestItemInEveryModule() {
    Open();
    ChecksPane* pane = h->form->ChecksPanel();
    pane->show();
    QStringList modules = {QStringLiteral("Default")};
    for (const QString& file : QDir(QStringLiteral(TRALVO_TEST_DATA)).entryList({QStringLiteral("*.lng")}, QDir::Files)) {
      QFile module(QStringLiteral(TRALVO_TEST_DATA "/") + file);
      QVERIFY(module.open(QIODevice::ReadOnly));
      h->Write(file, module.readAll());
      modules << file.chopped(4);
    }
    for (const QString& name : modules) {
      h->engine->LoadLanguageModule(name.toStdString(), true);
      QTest::qWait(0);
      for (QComboBox* box : pane->findChildren<QComboBox*>()) {
        int widest = 0;
        for (int i = 0; i < box->count(); ++i) widest = std::max(widest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
        QVERIFY2(box->sizeHint().width() > widest,
                 qPrintable(QStringLiteral("%1: %2 (%3 < %4)").arg(name, box->objectName()).arg(box->sizeHint().width()).arg(widest)));
        QVERIFY2(box->width() >= box->sizeHint().width() || !box->isVisible(),
                 qPrintable(QStringLiteral("%1: %2 shown %3 of %4").arg(name, box->objectName()).arg(box->width()).arg(box->sizeHint().width())));
      }
    }
  }
};

TRALVO_UI_SUITE(RoomToTypeTest)
#include "room_to_type_test.moc"
