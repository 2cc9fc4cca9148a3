// The recovery copy's cost to typing: the part of a copy that runs on the
// user-interface thread (the snapshot of the pane's bytes and the hand-over
// to the writer thread) with a 5 MB translation in the real main window.
// The write itself runs on the writer thread and is not counted; it is
// waited for between iterations. Must stay at a few milliseconds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <fstream>

#include "ui/platform/dialogs.h"
#include "generated_lng.h"
#include "ui/window/main_window.h"
#include "ui/document/recovery_keeper.h"

namespace {

class QuietDialogs : public Dialogs {
 public:
  void ShowBox(tralvo::Icon, const std::string&, const std::string&) override {}
  tralvo::Answer Ask(const std::string&, const std::string&, bool) override { return tralvo::Answer::No; }
  void ShowPlain(const std::string&) override {}
  QString OpenFileName(const FileDialogRequest&) override { return {}; }
  QString SaveFileName(const FileDialogRequest&) override { return {}; }
  QString ClipboardText() override { return {}; }
  void SetClipboardText(const QString&) override {}
  bool OpenExternal(const QUrl&, const std::function<void()>&) override { return true; }
};

void BM_RecoveryCopyOnTheUiThread(benchmark::State& state) {
  QTemporaryDir dir;
  const std::string source = tralvo::bench::GeneratedSource(static_cast<int>(state.range(0)));
  const QString original = dir.filePath(QStringLiteral("orig.txt"));
  std::ofstream(original.toStdString(), std::ios::binary) << source;
  QuietDialogs dialogs;
  TForm1 form(dialogs, dir.path());
  form.SetSkipStartupOpen(true);
  form.Open1Click(original);
  form.Document().MarkModified();  // unsaved changes
  RecoveryKeeper keeper(form.Document(), form.Original(), dir.filePath(QStringLiteral("recovery")).toStdString(),
                        [](std::string_view id) { return std::string(id); }, form.Work(), {3600000, 3600000});
  for (auto _ : state) {
    keeper.WriteNow();
    state.PauseTiming();
    keeper.Writer()->Wait();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(source.size());
  keeper.Discard();
}
BENCHMARK(BM_RecoveryCopyOnTheUiThread)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
