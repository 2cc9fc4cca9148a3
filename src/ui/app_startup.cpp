#include "app_startup.h"

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "main_window.h"

namespace {

bool PlatformNeedsNoDisplay() {
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  return platform && (std::strncmp(platform, "offscreen", 9) == 0 ||
                      std::strncmp(platform, "minimal", 7) == 0 || std::strncmp(platform, "vnc", 3) == 0);
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// Messages of the window system's start, held back until it is known
// whether the start worked.
QStringList& StartupMessages() {
  static QStringList messages;
  return messages;
}

// A failed connection to the display ends in a fatal message; say it in
// one line and leave with a status instead of a core dump.
void StartupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  if (type == QtFatalMsg) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "tralvo: cannot open the display \"%s\"; start it in a desktop session or under "
                 "xvfb-run\n",
                 display ? display : "");
    std::_Exit(1);
  }
  StartupMessages().append(msg);
}

}  // namespace

int RunTralvo(int argc, char** argv) {
  if (!PlatformNeedsNoDisplay() && !HasDisplay()) {
    std::fprintf(stderr, "tralvo: no display found (DISPLAY is not set); start it in a desktop session or under xvfb-run\n");
    return 1;
  }
  qInstallMessageHandler(StartupMessageHandler);
  QApplication app(argc, argv);
  qInstallMessageHandler(nullptr);
  for (const QString& msg : StartupMessages()) std::fprintf(stderr, "%s\n", qPrintable(msg));
  TForm1 form;
  form.show();
  return app.exec();
}
