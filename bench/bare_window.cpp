// The reference for the start-up measurement: a bare Qt 6 main window with
// one QScintilla pane, started and shown the way tralvo is.
//   bare_window [--quit-after-show]
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDateTime>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool quit = argc > 1 && std::strcmp(argv[1], "--quit-after-show") == 0;
  QApplication app(argc, argv);
  QMainWindow window;
  auto* pane = new QsciScintilla(&window);
  window.setCentralWidget(pane);
  window.resize(530, 414);
  window.show();
  if (quit)
    QTimer::singleShot(0, &window, [&window] {
      window.repaint();
      std::printf("shown-at-us %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()) * 1000);
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  return app.exec();
}
