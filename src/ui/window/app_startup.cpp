#include "ui/window/app_startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "ui/platform/code_page_qt.h"
#include "ui/window/desktop_features.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/single_instance.h"
#include "ui/window/first_frame.h"
#include "ui/language/language_engine.h"
#include "ui/window/main_window.h"
#include "ui/window/program_icon.h"
#include "ui/window/tralvo_style.h"
#include "io/file_helpers.h"
#include "io/user_folders.h"
#include "version.h"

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

// A failed connection to the display ends in a fatal message; say it in
// one line and leave with a status instead of a core dump.
void MessageHandler(QtMsgType type, const QMessageLogContext&, const QString& msg) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "tralvo: cannot start the window system: %s\n", qPrintable(msg.split('\n').first()));
    std::_Exit(1);
  }
  std::fprintf(stderr, "%s\n", qPrintable(msg));
}

const char kUsage[] =
    "usage: tralvo [--new-window] [ORIGINAL [TRANSLATION]]\n"
    "       tralvo --help | --version\n"
    "       tralvo --quit-after-show | --open-and-quit FILE\n"
    "\n"
    "Opens ORIGINAL (instead of the file used last) and then TRANSLATION as its\n"
    "translation. While Tralvo runs, the files open in its window (after its\n"
    "question about unsaved changes); --new-window opens a window of its own.\n"
    "Two switches exist for timing and memory measurements\n"
    "(bench/measure_ui.sh) and change nothing on disk:\n"
    "  --quit-after-show      leave as soon as the window's first frame, with\n"
    "                         the built-in module applied, is on the screen\n"
    "                         (neither the last file nor the open dialog comes\n"
    "                         up), and print \"shown-at-us T\", the wall-clock\n"
    "                         time of that moment in microseconds\n"
    "  --open-and-quit FILE   once the first frame is on the screen, open FILE\n"
    "                         as the original instead, print \"opened N Text-IDs\n"
    "                         in T ms\" (open until the window is drawn again and\n"
    "                         usable) and \"peak-rss-kb K\" (the most memory the\n"
    "                         process has held until then), then leave\n"
    "Neither writes Tralvo.ini.\n";

// --help and --version: output that cannot be written (a full disk, a
// closed pipe) is an error, not a success.
int PrintAnswer(const std::string& text) {
  errno = 0;
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "tralvo: cannot write to standard output: %s\n", std::strerror(errno ? errno : EIO));
  return 2;
}

// The message loop's last line of defence: an error that escapes a handler
// is shown, and the program goes on.
class TralvoApplication : public QApplication {
 public:
  using QApplication::QApplication;
  Dialogs* dialogs = nullptr;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      if (dialogs) ShowApplicationError(*dialogs, e);
    }
    return false;
  }
};

// --quit-after-show: the wall-clock moment the first frame stood on the screen.
void ReportShown() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::printf("shown-at-us %lld\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
  std::fflush(stdout);
}

// --open-and-quit: what the open took, and the memory held.
void ReportOpened(TForm1& form, qint64 elapsedMs) {
  std::printf("opened %zu Text-IDs in %lld ms\n", form.TextIdCount(), static_cast<long long>(elapsedMs));
  // The high-water mark now, before the checks that start after a pause.
  if (FILE* status = std::fopen("/proc/self/status", "r")) {
    char line[256];
    long kb = -1;
    while (kb < 0 && std::fgets(line, sizeof line, status))
      if (std::sscanf(line, "VmHWM: %ld", &kb) != 1) kb = -1;
    std::fclose(status);
    if (kb >= 0) std::printf("peak-rss-kb %ld\n", kb);
  }
  std::fflush(stdout);
}

// --open-and-quit: opening the original until the window is usable, then
// `done`. The open's own follow-up work (the list's delayed layout) runs
// from the event loop before the window is drawn and the time taken.
void ReportOpen(TForm1& form, const QString& file, const std::function<void()>& done) {
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  form.Open1Click(file);
  QTimer::singleShot(0, &form, [&form, timer, done] {
    form.repaint();  // both panes and the list drawn
    ReportOpened(form, timer->elapsed());
    done();
  });
}

}  // namespace

int RunTralvo(int argc, char** argv, const RecoveryTimings& timings) {
  bool quitAfterShow = false;
  bool newWindow = false;
  QString openAndQuit;
  QStringList files;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    if (optionsEnd || argv[i][0] != '-' || std::strcmp(argv[i], "-") == 0) {
      files << QFileInfo(QFile::decodeName(argv[i])).absoluteFilePath();
      if (files.size() > 2) {
        std::fputs(kUsage, stderr);
        return 2;
      }
      continue;
    }
    if (std::strcmp(argv[i], "--") == 0) {
      optionsEnd = true;
      continue;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return PrintAnswer(kUsage);
    if (std::strcmp(argv[i], "--version") == 0) return PrintAnswer("tralvo " TRALVO_VERSION "\n");
    if (std::strcmp(argv[i], "--new-window") == 0) {
      newWindow = true;
    } else if (std::strcmp(argv[i], "--quit-after-show") == 0) {
      quitAfterShow = true;
    } else if (std::strcmp(argv[i], "--open-and-quit") == 0 && i + 1 < argc) {
      openAndQuit = QFileInfo(QString::fromLocal8Bit(argv[++i])).absoluteFilePath();
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }

  if (!PlatformNeedsNoDisplay() && !HasDisplay()) {
    std::fprintf(stderr, "tralvo: no display found (DISPLAY is not set); start it in a desktop session or under xvfb-run\n");
    return 1;
  }
  qInstallMessageHandler(MessageHandler);
  // The menu bar stays in the window, as designed: no export to a desktop's
  // global menu, whose D-Bus probe alone costs a good part of start-up.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  TralvoApplication app(argc, argv);
  qInstallMessageHandler(nullptr);
  // Before any widget exists, so that every one takes it.
  app.setStyle(new TralvoStyle);
  // Before the windows exist: the about box takes its picture from it.
  app.setWindowIcon(TralvoIcon());
  // Ties the window to the installed desktop entry (its name and icon).
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.tralvo.Tralvo"));

  // A copy already running takes the files and shows them in its window.
  const bool measuring = quitAfterShow || !openAndQuit.isEmpty();
  const bool single = !measuring && !newWindow;
  if (single && SingleInstance::HandOver(SingleInstance::NameForThisUser(), files)) return 0;

  QtDialogs dialogs;
  app.dialogs = &dialogs;
  try {
    // The window makes its language engine after FormCreate (which reads
    // the settings); the engine rewrites the window's caption.
    TForm1 form(dialogs);
    // A box shown after the window has gone (an error on the way out) keeps
    // the IDs, which are the English captions.
    dialogs.SetButtonTexts([window = QPointer<TForm1>(&form)](std::string_view id) {
      return window ? window->GetText(id) : std::string(id);
    });
    const tralvo::UserFolders folders = tralvo::ChooseUserFolders(tralvo::FolderInputsOfThisProgram());
    form.Engine().SetModuleFolders(folders.modules);
    auto* features = new DesktopFeatures(form, dialogs, folders.recovery,
                                         {files.value(0), files.value(1)}, timings);

    form.SetSkipStartupOpen(measuring);
    auto* others = new SingleInstance(SingleInstance::NameForThisUser(), &form);
    if (single) others->Listen();
    QObject::connect(others, &SingleInstance::filesArrived, &form, [&form](const QStringList& handed) {
      form.OpenHandedFiles(handed);
    });
    if (measuring)
      new FirstFrameWatch(&form, [&] {
        // Leave without closing the window: no question, no settings written.
        const auto leave = [] { QCoreApplication::exit(0); };
        if (!openAndQuit.isEmpty()) return ReportOpen(form, openAndQuit, leave);
        ReportShown();
        leave();
      });
    form.show();
    const int status = app.exec();
    if (!measuring) features->ClosedCleanly();
    return status;
  } catch (const std::exception& e) {
    ShowApplicationError(dialogs, e);
    return 0;
  }
}
