// Typed work survives a kill: the program (its real start-up, RunTralvo)
// is started on an original, text is typed, the recovery copy appears, the
// program is killed with SIGKILL; a second start offers the copy, Restore
// is chosen and the translation saved, and the file holds exactly the
// original with the typed text.
//
// The test program plays both sides: its suite run plainly is the test; run
// with --as-tralvo it is the program, and TRALVO_TEST_ROLE says what the user does.
#include <Qsci/qsciscintilla.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QKeyEvent>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ui/window/app_startup.h"
#include "ui/window/main_window.h"
#include "document/recovery_copy.h"
#include "ui_suite.h"

namespace fs = std::filesystem;

namespace {

const std::string kOriginal = "\xA7" "BEGIN\r\n[OK]\r\nOk\r\n\xA7" "END\r\n";
// Typed at the start of the translation: "Grüße", Enter, "[NEU]", Enter.
const std::string kExpected = "Gr\xFC\xDF" "e\r\n[NEU]\r\n" + kOriginal;

// ---- the program's side ----------------------------------------------------

TForm1* Window() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<TForm1*>(w)) return form;
  return nullptr;
}

// Key events that carry their text, as a keyboard layout with these
// letters sends them.
void TypeText(QWidget* pane, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(pane, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(pane, &release);
  }
}

void TypeOnce(TForm1* form) {
  QsciScintilla* pane = form->TranslationPane();
  pane->setFocus();
  TypeText(pane, QString::fromUtf8("Gr\u00fc\u00dfe"));
  QTest::keyClick(pane, Qt::Key_Return);
  QTest::keyClicks(pane, QStringLiteral("[NEU]"));
  QTest::keyClick(pane, Qt::Key_Return);
}

// The user: types and then waits (role "type"), or answers the recovery
// question with Restore, saves and closes (role "restore").
void ActAsUser() {
  const char* role = std::getenv("TRALVO_TEST_ROLE");
  if (!role) return;
  auto* timer = new QTimer(qApp);
  auto typed = std::make_shared<bool>(false);
  QObject::connect(timer, &QTimer::timeout, [timer, typed, restore = std::strcmp(role, "restore") == 0] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      for (QAbstractButton* b : box->buttons())
        if (b->text() == QLatin1String("&Restore")) b->click();
      return;
    }
    TForm1* form = Window();
    if (!form || !form->StartupDone()) return;
    if (!restore) {
      if (!*typed) TypeOnce(form);
      *typed = true;
      return;
    }
    timer->stop();
    if (!form->Memo2Modified()) std::_Exit(3);  // nothing was restored
    form->Save1Click();
    form->close();
  });
  timer->start(20);
}
Q_COREAPP_STARTUP_FUNCTION(ActAsUser)

// ---- the test's side ----------------------------------------------------------

int failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    std::printf("FAIL: %s\n", what.c_str());
    ++failures;
  }
}

pid_t Start(const char* role, const std::string& original, const std::string& translation,
            const std::string& root) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("TRALVO_TEST_ROLE", role, 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
    execl("/proc/self/exe", "tralvo", "recovery_crash_test", "--as-tralvo", original.c_str(), translation.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int CopiesIn(const fs::path& folder) {
  int n = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    n += it->path().extension() == ".recovery";
  return n;
}

// The text of the one copy in folder, or nothing yet.
std::optional<std::string> CopyText(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".recovery")
      if (auto copy = tralvo::DecodeRecoveryCopy(Read(it->path()))) return copy->text;
  return std::nullopt;
}

int RunTest() {
  char pattern[] = "/tmp/tralvo-crash-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string original = root + "/orig.txt";
  std::ofstream(original, std::ios::binary) << kOriginal;
  // Save never writes over the original: the translation is a file of its own.
  const std::string translation = root + "/trans.txt";
  std::ofstream(translation, std::ios::binary) << kOriginal;
  const fs::path recovery = root + "/state/Tralvo/recovery";

  // First run: type, wait for the copy that holds all of it, kill.
  const pid_t first = Start("type", original, translation, root);
  const std::string typedUtf8 = "Gr\xC3\xBC\xC3\x9F" "e\r\n[NEU]\r\n\xC2\xA7" "BEGIN";
  bool copied = false;
  for (int i = 0; i < 300 && !copied; ++i) {
    const auto text = CopyText(recovery);
    copied = text && text->rfind(typedUtf8, 0) == 0;
    if (!copied) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  Check(copied, "a recovery copy with the typed text appears");
  kill(first, SIGKILL);
  int status = 0;
  waitpid(first, &status, 0);
  Check(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the first run was killed");
  Check(Read(original) == kOriginal && Read(translation) == kOriginal, "the kill left the files as they were");
  Check(CopiesIn(recovery) == 1, "the copy outlives the kill");

  // Second run: Restore, save, close.
  const pid_t second = Start("restore", original, translation, root);
  bool ended = false;
  for (int i = 0; i < 600 && !ended; ++i) {
    ended = waitpid(second, &status, WNOHANG) == second;
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!ended) kill(second, SIGKILL);
  Check(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0, "the second run restores, saves and closes");
  Check(Read(original) == kOriginal && Read(translation) == kExpected, "the saved translation is the original with the typed text, byte for byte");
  Check(CopiesIn(recovery) == 0, "no copy is left after the save and the clean close");

  std::error_code ec;
  fs::remove_all(root, ec);
  std::printf(failures ? "%d check(s) failed\n" : "recovery after SIGKILL: OK\n", failures);
  return failures ? 1 : 0;
}

}  // namespace

static int RecoveryCrashTest(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--as-tralvo") == 0) {
    argv[1] = argv[0];  // the program sees only the original
    return RunTralvo(argc - 1, argv + 1, RecoveryTimings{200, 1000});
  }
  return RunTest();
}

static const bool registered = ui_suite::Register(__FILE__, &RecoveryCrashTest);
