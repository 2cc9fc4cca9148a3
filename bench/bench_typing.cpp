// The time one typed key costs the user-interface thread in the real main
// window: bench_typing FILE [KEYS]
// Opens FILE as the original (so the translation pane holds a copy of it),
// then at the top, the middle and the end of the translation types KEYS
// characters one by one. Each key is timed from its press to the window
// drawn again: the key press and release go through the pane's own event
// handling (the window's row display and status panels included), then the
// pending events run and the window repaints. Prints each place's median
// and maximum in milliseconds. Run it under a real display (xvfb-run);
// bench/measure_typing.sh does.
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "about_box.h"
#include "dialogs.h"
#include "first_frame.h"
#include "main_window.h"

namespace {

using S = QsciScintillaBase;

double TypeOneKey(TForm1& form, QsciScintilla* pane, char c) {
  QElapsedTimer timer;
  timer.start();
  const Qt::Key key = static_cast<Qt::Key>(Qt::Key_A + (c - 'a'));
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QLatin1Char(c)));
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(QLatin1Char(c)));
  QApplication::sendEvent(pane, &press);
  QApplication::sendEvent(pane, &release);
  QApplication::processEvents();
  form.repaint();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void Measure(TForm1& form, const char* place, long position, int keys) {
  auto* pane = form.findChild<QsciScintilla*>(QStringLiteral("Memo2"));
  pane->SendScintilla(S::SCI_GOTOPOS, static_cast<unsigned long>(position));
  pane->setFocus();
  QApplication::processEvents();
  form.repaint();
  std::vector<double> ms;
  for (int i = 0; i < keys; ++i) ms.push_back(TypeOneKey(form, pane, static_cast<char>('a' + i % 26)));
  std::sort(ms.begin(), ms.end());
  std::printf("%-7s line %8ld: median %7.2f ms   max %7.2f ms\n", place,
              pane->SendScintilla(S::SCI_LINEFROMPOSITION, pane->SendScintilla(S::SCI_GETCURRENTPOS)) + 1,
              ms[ms.size() / 2], ms.back());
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
    Measure(form, "top", 0, keys);
    Measure(form, "middle", pane->SendScintilla(S::SCI_POSITIONFROMLINE, pane->SendScintilla(S::SCI_GETLINECOUNT) / 2),
            keys);
    Measure(form, "end", pane->SendScintilla(S::SCI_POSITIONFROMLINE, pane->SendScintilla(S::SCI_GETLINECOUNT) - 3),
            keys);
    QCoreApplication::exit(0);
  });
  form.show();
  return app.exec();
}
