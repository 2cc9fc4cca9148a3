// The time one typed key costs the user-interface thread in the real main
// window: bench_typing FILE [KEYS] [SETTLE_MS] [TRANSLATION [GAP_MIN GAP_MAX]]
// Opens FILE as the original (so the translation pane holds a copy of it,
// or TRANSLATION's text when given), then at the top, the middle and the
// end of the translation types KEYS characters one by one. Each key is timed from its press to the window
// drawn again: the key press and release go through the pane's own event
// handling (the window's row display and status panels included), then the
// pending events run and the window repaints. Prints each place's median
// and maximum in milliseconds, and the same for the user-interface thread's
// own CPU time per key (its work, which other programs on a busy machine do
// not inflate); the 99th percentile is the second worst of 100 keys.
// SETTLE_MS: the events run for that long before each place, as when the
// translator pauses. With GAP_MIN and GAP_MAX (ms) the keys come at a
// typing rhythm instead, each a random gap in that range after the one
// before, whatever the window is doing: each is timed from when it comes
// (work of the window's that holds it up counts, as a translator feels
// it) to the window drawn, and the keys over 16 ms are counted; the
// thread's CPU time over the whole typing, per key, tells the work a key
// brings with it (its re-check) on a machine too busy for wall times. Run it under a real display (xvfb-run);
// bench/measure_typing.sh does.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <random>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/platform/dialogs.h"
#include "ui/window/first_frame.h"
#include "ui/window/main_window.h"

namespace {

using S = QsciScintillaBase;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct KeyTime {
  double wall, cpu;
};

// The key comes at `due` ms on `clock`.
KeyTime TypeOneKeyFrom(TForm1& form, QsciScintilla* pane, char c, const QElapsedTimer& clock, double due) {
  const double cpu = ThreadCpuMs();
  const Qt::Key key = static_cast<Qt::Key>(Qt::Key_A + (c - 'a'));
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QLatin1Char(c)));
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QLatin1Char(c)));
  QApplication::sendEvent(pane, &press);
  QApplication::sendEvent(pane, &release);
  QApplication::processEvents();
  form.repaint();
  return {static_cast<double>(clock.nsecsElapsed()) / 1e6 - due, ThreadCpuMs() - cpu};
}

KeyTime TypeOneKey(TForm1& form, QsciScintilla* pane, char c) {
  QElapsedTimer timer;
  timer.start();
  return TypeOneKeyFrom(form, pane, c, timer, 0);
}

void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

// "median   p99   max" of sorted times, and how many are over 16 ms.
void PrintStats(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const std::size_t p99 = std::min(ms.size() - 1, (ms.size() * 99 + 99) / 100 - 1);
  const auto over = std::count_if(ms.begin(), ms.end(), [](double t) { return t > 16.0; });
  std::printf("  %-4s median %7.2f  p99 %7.2f  max %7.2f ms  >16ms %3ld/%zu", what, ms[ms.size() / 2], ms[p99],
              ms.back(), static_cast<long>(over), ms.size());
}

struct Rhythm {
  int minMs = 0, maxMs = 0;  // 0: keys one after the other
};

void Measure(TForm1& form, const char* place, long position, int keys, int settleMs, Rhythm rhythm) {
  auto* pane = form.findChild<QsciScintilla*>(QStringLiteral("Memo2"));
  pane->SendScintilla(S::SCI_GOTOPOS, static_cast<unsigned long>(position));
  pane->setFocus();
  QApplication::processEvents();
  form.repaint();
  Settle(settleMs);
  std::vector<double> wall, cpu;
  std::mt19937 rng(static_cast<unsigned>(position));
  QElapsedTimer clock;
  clock.start();
  const double cpuAtStart = ThreadCpuMs();
  double due = 0;
  for (int i = 0; i < keys; ++i) {
    const char c = static_cast<char>('a' + i % 26);
    KeyTime t{};
    if (rhythm.maxMs > 0) {
      // The window runs its events until the key comes.
      while (static_cast<double>(clock.nsecsElapsed()) / 1e6 < due) {
        QApplication::processEvents();
        QThread::usleep(200);
      }
      t = TypeOneKeyFrom(form, pane, c, clock, due);
      due += rhythm.minMs + static_cast<int>(rng() % static_cast<unsigned>(rhythm.maxMs - rhythm.minMs + 1));
    } else {
      t = TypeOneKey(form, pane, c);
    }
    wall.push_back(t.wall);
    cpu.push_back(t.cpu);
  }
  std::printf("%-7s line %8ld:", place,
              pane->SendScintilla(S::SCI_LINEFROMPOSITION, pane->SendScintilla(S::SCI_GETCURRENTPOS)) + 1);
  PrintStats("wall", wall);
  PrintStats("cpu", cpu);
  // All the thread's work while typing (the re-checks after the keys
  // included), per key; sleeping while waiting for a key costs none.
  if (rhythm.maxMs > 0) std::printf("  all cpu per key %6.2f ms", (ThreadCpuMs() - cpuAtStart) / keys);
  std::printf("\n");
  std::fflush(stdout);
}

// The end of the text line of the first entry at or after `line`: where a
// translator types.
long TextEnd(QsciScintilla* pane, long line) {
  const long lines = pane->SendScintilla(S::SCI_GETLINECOUNT);
  for (; line + 1 < lines; ++line) {
    const QString text = pane->text(static_cast<int>(line));
    if (text.startsWith(QLatin1Char('[')) && !text.startsWith(QLatin1String("[>")))
      return pane->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line + 1));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_typing FILE [KEYS] [SETTLE_MS] [TRANSLATION [GAP_MIN GAP_MAX]]\n");
    return 2;
  }
  QApplication app(argc, argv);
  const QString file = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const int keys = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
  const int settleMs = argc > 3 ? std::max(0, std::atoi(argv[3])) : 0;
  const QString translation = argc > 4 ? QFileInfo(QString::fromLocal8Bit(argv[4])).absoluteFilePath() : QString();
  Rhythm rhythm;
  if (argc > 6) {
    rhythm.minMs = std::max(1, std::atoi(argv[5]));
    rhythm.maxMs = std::max(rhythm.minMs, std::atoi(argv[6]));
  }
  QtDialogs dialogs;
  TForm1 form(dialogs, QCoreApplication::applicationDirPath());
  form.SetSkipStartupOpen(true);
  new FirstFrameWatch(&form, [&] {
    form.Open1Click(file);
    QApplication::processEvents();
    if (!translation.isEmpty()) {
      form.OpenTranslationFile(translation);
      QApplication::processEvents();
    }
    auto* pane = form.findChild<QsciScintilla*>(QStringLiteral("Memo2"));
    const long length = pane->SendScintilla(S::SCI_GETLENGTH);
    std::printf("%s: %ld bytes, %ld lines\n", qPrintable(file), length, pane->SendScintilla(S::SCI_GETLINECOUNT));
    const long lines = pane->SendScintilla(S::SCI_GETLINECOUNT);
    if (translation.isEmpty()) {
      Measure(form, "top", 0, keys, settleMs, rhythm);
      Measure(form, "middle", pane->SendScintilla(S::SCI_POSITIONFROMLINE, lines / 2), keys, settleMs, rhythm);
      Measure(form, "end", pane->SendScintilla(S::SCI_POSITIONFROMLINE, lines - 3), keys, settleMs, rhythm);
    } else {
      // In entries' texts, as a translator types.
      Measure(form, "top", TextEnd(pane, 0), keys, settleMs, rhythm);
      Measure(form, "middle", TextEnd(pane, lines / 2), keys, settleMs, rhythm);
      Measure(form, "end", TextEnd(pane, lines - 8), keys, settleMs, rhythm);
    }
    QCoreApplication::exit(0);
  });
  form.show();
  return app.exec();
}
