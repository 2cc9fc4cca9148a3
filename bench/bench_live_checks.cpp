// The window's re-check after one keystroke in a 100,000-entry translation:
// the changed line read from the pane, checked again, its marks redrawn,
// the Checks pane's list and the progress figures renewed; all of it runs
// on the user-interface thread and must stay under 2 ms. The keystroke's
// own edit of the pane is not timed.
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMainWindow>

#include "ui/checks/checks_pane.h"
#include "ui/platform/code_page_qt.h"
#include "ui/editor/editor_pane.h"
#include "ui/checks/finding_marks.h"
#include "generated_lng.h"
#include "ui/checks/live_checks.h"
#include "ui/document/original_document.h"
#include "ui/editor/pane_text.h"
#include "ui/platform/background_work.h"

namespace {

using S = QsciScintillaBase;

// A pane that shows the document, made as the window makes its panes.
QsciScintilla* Shown(TextDocument& document) {
  auto* pane = new QsciScintilla;
  document.ShowIn(pane);
  return pane;
}

struct Window {
  std::shared_ptr<BackgroundWork> work = std::make_shared<BackgroundWork>();
  QMainWindow window;
  OriginalDocument originalText;
  TextDocument translationText;
  QsciScintilla* original = Shown(originalText);
  QsciScintilla* translation = Shown(translationText);
  EditorPane editor{translation};
  LiveChecks live{originalText, translationText, work};
  FindingMarks marks{translation};
  ChecksPane pane{[](std::string_view id) { return QString::fromLatin1(id.data(), static_cast<qsizetype>(id.size())); }, work, &window};
  std::string progress;

  Window() {
    original->setParent(&window);
    translation->setParent(&window);
    QObject::connect(&live, &LiveChecks::checked, [this](const auto& spans, bool all) {
      // As the window does: a re-check's changes, a full check's whole list.
      marks.Update(live.Checks(), spans, all, live.Changes());
      if (all) pane.Show(live.Checks());
      else pane.Follow(live.Checks(), live.Changes());
      progress = tralvo::ProgressText(live.Checks().Options().Page(), live.Checks().GetProgress());
    });
    SetPaneText(original, tralvo::qt::ToPaneUtf8(tralvo::DefaultCodePage(), tralvo::bench::GeneratedSource(100000)));
    SetPaneText(translation, tralvo::qt::ToPaneUtf8(tralvo::DefaultCodePage(), tralvo::bench::GeneratedSource(100000, true)));
    live.Flush();
    // The full check runs on its worker; its result comes through the loop.
    while (!live.HasResult() || live.Pending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
};

void BM_RecheckAfterKeystrokeInWindow100k(benchmark::State& state) {
  Window w;
  // A text line near the middle.
  long line = w.translation->SendScintilla(S::SCI_GETLINECOUNT) / 2;
  const auto first = [&](long l) {
    return w.translation->SendScintilla(S::SCI_GETCHARAT, static_cast<unsigned long>(
                                                               w.translation->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(l))));
  };
  while (w.translation->SendScintilla(S::SCI_LINELENGTH, static_cast<unsigned long>(line)) < 10 || first(line) == '[') ++line;
  const long at = w.translation->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
  bool typed = false;
  for (auto _ : state) {
    state.PauseTiming();
    if (!typed) w.translation->SendScintilla(S::SCI_INSERTTEXT, static_cast<unsigned long>(at), "!");
    else w.translation->SendScintilla(S::SCI_DELETERANGE, static_cast<unsigned long>(at), 1L);
    typed = !typed;
    state.ResumeTiming();
    w.live.Flush();
  }
  if (w.progress.empty()) state.SkipWithError("no check result");
  state.SetLabel(w.progress);
}
BENCHMARK(BM_RecheckAfterKeystrokeInWindow100k)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
