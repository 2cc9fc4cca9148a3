// The time one typed key costs the user-interface thread in the real main
// window: bench_typing FILE [KEYS] [SETTLE_MS]
// Opens FILE as the original (so the translation pane holds a copy of it),
// then at the top, the middle and the end of the translation types KEYS
// characters one by one. Each key is timed from its press to the window
// drawn again: the key press and release go through the pane's own event
// handling (the window's row display and status panels included), then the
// pending events run and the window repaints. Prints each place's median
// and maximum in milliseconds, and the same for the user-interface thread's
// own CPU time per key (its work, which other programs on a busy machine do
// not inflate); the 99th percentile is the second worst of 100 keys.
// SETTLE_MS: the events run for that long before each place, as when the
// translator pauses. Run it under a real display (xvfb-run);
// bench/measure_typing.sh does.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "about_box.h"
#include "dialogs.h"
#include "first_frame.h"
#include "main_window.h"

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

KeyTime TypeOneKey(TForm1& form, QsciScintilla* pane, char c) {
  QElapsedTimer timer;
  timer.start();
  const double cpu = ThreadCpuMs();
  const Qt::Key key = static_cast<Qt::Key>(Qt::Key_A + (c - 'a'));
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QLatin1Char(c)));
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QLatin1Char(c)));
  QApplication::sendEvent(pane, &press);
  QApplication::sendEvent(pane, &release);
  QApplication::processEvents();
  form.repaint();
  return {static_cast<double>(timer.nsecsElapsed()) / 1e6, ThreadCpuMs() - cpu};
}

void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
}

// "median   p99   max" of sorted times.
void PrintStats(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const std::size_t p99 = std::min(ms.size() - 1, (ms.size() * 99 + 99) / 100 - 1);
  std::printf("  %-4s median %7.2f  p99 %7.2f  max %7.2f ms", what, ms[ms.size() / 2], ms[p99], ms.back());
}

void Measure(TForm1& form, const char* place, long position, int keys, int settleMs) {
  auto* pane = form.findChild<QsciScintilla*>(QStringLiteral("Memo2"));
  pane->SendScintilla(S::SCI_GOTOPOS, static_cast<unsigned long>(position));
  pane->setFocus();
  QApplication::processEvents();
  form.repaint();
  Settle(settleMs);
  std::vector<double> wall, cpu;
  for (int i = 0; i < keys; ++i) {
    const KeyTime t = TypeOneKey(form, pane, static_cast<char>('a' + i % 26));
    wall.push_back(t.wall);
    cpu.push_back(t.cpu);
  }
  std::printf("%-7s line %8ld:", place,
              pane->SendScintilla(S::SCI_LINEFROMPOSITION, pane->SendScintilla(S::SCI_GETCURRENTPOS)) + 1);
  PrintStats("wall", wall);
  PrintStats("cpu", cpu);
  std::printf("\n");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_typing FILE [KEYS]\n");
    return 2;
  }
  QApplication app(argc, argv);
  const QString file = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  const int keys = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
  const int settleMs = argc > 3 ? std::max(0, std::atoi(argv[3])) : 0;
  QtDialogs dialogs;
  TForm1 form(dialogs, QCoreApplication::applicationDirPath());
  TMIRELAboutBox engine(&form, dialogs, form.ProgramFolderBytes());
  form.SetLanguageEngine(&engine);
  form.SetSkipStartupOpen(true);
  new FirstFrameWatch(&form, [&] {
    form.Open1Click(file);
    QApplication::processEvents();
    auto* pane = form.findChild<QsciScintilla*>(QStringLiteral("Memo2"));
    const long length = pane->SendScintilla(S::SCI_GETLENGTH);
    std::printf("%s: %ld bytes, %ld lines\n", qPrintable(file), length, pane->SendScintilla(S::SCI_GETLINECOUNT));
    Measure(form, "top", 0, keys, settleMs);
    Measure(form, "middle", pane->SendScintilla(S::SCI_POSITIONFROMLINE, pane->SendScintilla(S::SCI_GETLINECOUNT) / 2),
            keys, settleMs);
    Measure(form, "end", pane->SendScintilla(S::SCI_POSITIONFROMLINE, pane->SendScintilla(S::SCI_GETLINECOUNT) - 3),
            keys, settleMs);
    QCoreApplication::exit(0);
  });
  form.show();
  return app.exec();
}
