// Far Text-ID jumps, Replace All and its Undo in the real main window:
//   bench_window_speed FILE [ROUNDS [REPLACEMENT]]
// Each round opens FILE as the original, then times, each until the window
// is drawn again (so the colouring and painting the window pays is in):
//  - the first far jump after opening: an ID near the end of the file,
//    picked in the index as a click does (ListBox1Click);
//  - warm far jumps: back to an ID near the top (not timed), then to another
//    ID near the end, several times;
//  - Replace All of every "_0" (one in each generated Text-ID) by "_X0" (or
//    by REPLACEMENT, say "_0" itself to keep every Text-ID as it is) from
//    the start of the translation, through the Replace dialog's button: until
//    the end-of-document question, with the window drawn as it stands behind
//    the question, and in all (Yes, the pass from the top, the no-more
//    message, the window drawn);
//  - Undo of that Replace All (the Undo command, one step).
// Prints one line per measurement and round; bench/measure_window_speed.sh
// takes the medians. Run it under a real display (xvfb-run).
#include <Qsci/qsciscintilla.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/platform/dialogs.h"
#include "ui/editor/find_replace_dialogs.h"
#include "ui/window/first_frame.h"
#include "ui/checks/live_checks.h"
#include "ui/window/main_window.h"

namespace {

using S = QsciScintillaBase;

double Ms(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The user-interface thread's own processor time, in ms: its work, which a
// busy machine inflates far less than the wall time.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Questions and messages answered by script; the moments they come up are
// noted with the window drawn as it stands behind them.
class ScriptedDialogs : public QtDialogs {
 public:
  TForm1* form = nullptr;
  QElapsedTimer* clock = nullptr;
  double askedAt = -1, plainAt = -1;
  tralvo::Answer Ask(const std::string&, const std::string&, bool) override {
    if (clock && askedAt < 0) {
      form->repaint();
      askedAt = Ms(*clock);
      return tralvo::Answer::Yes;  // go on from the top
    }
    return tralvo::Answer::No;  // the save question of the next open: discard
  }
  void ShowPlain(const std::string&) override {
    if (clock) plainAt = Ms(*clock);
  }
  void ShowBox(tralvo::Icon, const std::string& caption, const std::string& text) override {
    std::fprintf(stderr, "box: %s: %s\n", caption.c_str(), text.c_str());
  }
};

struct Bench {
  TForm1& form;
  ScriptedDialogs& dialogs;
  QListView* list = nullptr;
  QsciScintilla* memo1 = nullptr;
  QsciScintilla* memo2 = nullptr;
  QString replaceWith;

  void Drawn() {
    QApplication::processEvents();
    form.repaint();
  }

  // The live checks of the last change (a full check after opening, for
  // one) run on a worker thread; each job starts once they are done, so
  // that it is timed alone on a machine of two cores.
  void Settled() {
    QElapsedTimer t;
    t.start();
    while (form.LiveTranslationChecks() && form.LiveTranslationChecks()->Pending() && t.elapsed() < 20000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    Drawn();
  }

  // The index row of every generated ID number (its last six digits).
  std::vector<int> rows;
  void IndexRows() {
    const QAbstractItemModel* model = list->model();
    rows.assign(static_cast<std::size_t>(model->rowCount()), -1);
    for (int row = 0; row < model->rowCount(); ++row) {
      const int number = model->index(row, 0).data().toString().right(6).toInt();
      if (number >= 0 && number < static_cast<int>(rows.size())) rows[static_cast<std::size_t>(number)] = row;
    }
  }
  int RowOf(int number) const {
    const int row = number >= 0 && number < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(number)] : -1;
    if (row < 0) {
      std::fprintf(stderr, "no ID numbered %d\n", number);
      std::exit(1);
    }
    return row;
  }

  // A click on a row of the index, timed until the window is drawn again.
  double lastJumpCpu = 0;
  double Jump(int row) {
    list->setFocus();
    list->selectionModel()->setCurrentIndex(list->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    Settled();
    QElapsedTimer t;
    const double cpu = ThreadCpuMs();
    t.start();
    form.ListBox1Click();
    Drawn();
    const double ms = Ms(t);
    lastJumpCpu = ThreadCpuMs() - cpu;
    const long line = memo2->SendScintilla(S::SCI_LINEFROMPOSITION, memo2->SendScintilla(S::SCI_GETCURRENTPOS));
    if (memo2->SendScintilla(S::SCI_GETFIRSTVISIBLELINE) != line || memo1->selectedText().isEmpty()) {
      std::fprintf(stderr, "the jump did not show its target at the top\n");
      std::exit(1);
    }
    return ms;
  }

  void Round(const QString& file, int round) {
    form.Open1Click(file);
    Drawn();
    const long length = memo2->SendScintilla(S::SCI_GETLENGTH);
    const int ids = list->model()->rowCount();
    if (rows.empty()) IndexRows();
    std::printf("first-jump %.2f\n", Jump(RowOf(ids - 200 - round)));
    std::printf("first-jump-cpu %.2f\n", lastJumpCpu);
    for (int k = 0; k < 5; ++k) {
      Jump(RowOf(100 + k));
      std::printf("warm-jump %.2f\n", Jump(RowOf(ids - 300 - 37 * k - round)));
      std::printf("warm-jump-cpu %.2f\n", lastJumpCpu);
    }

    // Replace All from the start of the translation.
    memo2->SendScintilla(S::SCI_GOTOPOS, 0UL);
    memo2->setFocus();
    Drawn();
    form.Replace1Click();
    auto* dialog = form.findChild<ReplaceDialog1*>();
    auto* find = form.findChild<FindDialog1*>(QStringLiteral("FindDialog1"));
    if (find) find->SetFindText(QString());
    dialog->SetFindText(QStringLiteral("_0"));
    dialog->SetReplaceText(replaceWith);
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("ReplaceAll"));
    Settled();
    QElapsedTimer t;
    dialogs.askedAt = dialogs.plainAt = -1;
    dialogs.clock = &t;
    t.start();
    button->click();
    Drawn();
    const double all = Ms(t);
    dialogs.clock = nullptr;
    // Each occurrence grows by the replacement's extra characters.
    const long grown = replaceWith.size() - 2;
    const long replaced = grown ? (memo2->SendScintilla(S::SCI_GETLENGTH) - length) / grown : ids;
    if (replaced != ids || !memo2->SendScintilla(S::SCI_CANUNDO) || dialogs.askedAt < 0 ||
        dialogs.plainAt < 0) {
      std::fprintf(stderr, "Replace All replaced %ld of %d (question %s, no-more message %s)\n", replaced, ids,
                   dialogs.askedAt < 0 ? "missing" : "shown", dialogs.plainAt < 0 ? "missing" : "shown");
      std::exit(1);
    }
    dialog->hide();
    std::printf("replace-to-question %.2f\n", dialogs.askedAt);
    std::printf("replace-in-all %.2f\n", all);
    Settled();

    t.start();
    form.Undo1Click();
    Drawn();
    std::printf("undo %.2f\n", Ms(t));
    if (memo2->SendScintilla(S::SCI_GETLENGTH) != length) {
      std::fprintf(stderr, "the Undo did not restore the text\n");
      std::exit(1);
    }
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_window_speed FILE [ROUNDS [REPLACEMENT]]\n");
    return 2;
  }
  QApplication app(argc, argv);
  const QString file = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  ScriptedDialogs dialogs;
  TForm1 form(dialogs, QCoreApplication::applicationDirPath());
  dialogs.form = &form;
  form.SetSkipStartupOpen(true);
  Bench bench{form, dialogs};
  bench.replaceWith = argc > 3 ? QString::fromLatin1(argv[3]) : QStringLiteral("_X0");
  new FirstFrameWatch(&form, [&] {
    bench.list = form.findChild<QListView*>(QStringLiteral("ListBox1"));
    bench.memo1 = form.findChild<QsciScintilla*>(QStringLiteral("Memo1"));
    bench.memo2 = form.findChild<QsciScintilla*>(QStringLiteral("Memo2"));
    for (int round = 0; round < rounds; ++round) bench.Round(file, round);
    QCoreApplication::exit(0);
  });
  form.show();
  return app.exec();
}
