// The reference for the start-up measurement: a bare Qt 6 main window with
// one QScintilla pane, started and shown the way tralvo is, and left the
// same way after its first frame is on the screen.
//   bare_window [--quit-after-show]
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QMainWindow>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "ui/window/first_frame.h"

int main(int argc, char** argv) {
  const bool quit = argc > 1 && std::strcmp(argv[1], "--quit-after-show") == 0;
  QApplication app(argc, argv);
  QMainWindow window;
  auto* pane = new QsciScintilla(&window);
  window.setCentralWidget(pane);
  window.resize(530, 414);
  if (quit)
    new FirstFrameWatch(&window, [] {
      const auto now = std::chrono::system_clock::now().time_since_epoch();
      std::printf("shown-at-us %lld\n",
                  static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  window.show();
  return app.exec();
}
