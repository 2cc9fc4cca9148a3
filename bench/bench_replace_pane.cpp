// Replace All through the real translation pane: a 5 MB translation with
// 100,000 occurrences, from the Replace dialog's command to the pane
// repainted, the end-of-document question (answered Yes) and the no-more
// message included; and undoing it. The pane is a QsciScintilla set up as
// the editor (LNG colouring, bookmarks), shown on the offscreen platform
// unless another is chosen. Must stay well under 2 s.
#include <benchmark/benchmark.h>

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <memory>
#include <string>

#include "ui/editor/editor_pane.h"
#include "ui/editor/find_replace_dialogs.h"

namespace {

using S = QsciScintillaBase;

class YesPrompter : public tralvo::Prompter {
 public:
  int plain = 0;
  void ShowBox(tralvo::Icon, const std::string&, const std::string&) override {}
  tralvo::Answer Ask(const std::string&, const std::string&, bool) override { return tralvo::Answer::Yes; }
  void ShowPlain(const std::string&) override { ++plain; }
};

// About 5 MB of entries, each holding "file" twice (once as "File"):
// 100,000 occurrences for a search that ignores letter case. With accents,
// every line holds characters beyond ASCII, so positions and offsets differ.
QByteArray Translation(bool accents) {
  QByteArray s;
  for (int i = 0; i < 50000; ++i) {
    s += "[ENTRY_" + QByteArray::number(100000 + i) + "]\r\n";
    s += accents ? "&\xC3\x96" "ffne File...|L\xC3\xA4" "dt eine gespeicherte \xC3\x9C" "bersetzung aus einer file auf dem Rechner\r\n\r\n"
                 : "&Open File...|Loads a saved translation from a file on the disk of this computer\r\n\r\n";
  }
  return s;
}

struct Editor {
  QMainWindow window;
  QsciScintilla* pane;
  EditorPane* editor;
  YesPrompter ui;
  std::unique_ptr<FindReplace> search;

  Editor() : pane(new QsciScintilla(&window)) {
    pane->setEolMode(QsciScintilla::EolWindows);
    window.setCentralWidget(pane);
    editor = new EditorPane(pane, &window);
    search = std::make_unique<FindReplace>(
        pane, []() -> const tralvo::CodePage& { return tralvo::DefaultCodePage(); }, ui,
        [] { return tralvo::SearchTexts{"End of document reached.", "There are no more \""}; }, &window);
    window.resize(600, 400);
    window.show();
    QApplication::processEvents();
  }
  void Load(const QByteArray& text) {
    pane->SendScintilla(S::SCI_SETTEXT, 0UL, text.constData());
    pane->SendScintilla(S::SCI_EMPTYUNDOBUFFER);
    pane->SendScintilla(S::SCI_GOTOPOS, 0L);
    editor->SetBookmark(1, 1000, 1);
    QApplication::processEvents();
  }
  // The Replace dialog's Replace All button: mode, texts, command.
  void PressReplaceAll(const char* find, const char* replace) {
    search->Replace1Click();
    search->FindDialog()->SetFindText(QString());
    search->ReplaceDialog()->SetFindText(QString::fromLatin1(find));
    search->ReplaceDialog()->SetReplaceText(QString::fromLatin1(replace));
    search->ReplaceDialog()->findChild<QPushButton*>(QStringLiteral("ReplaceAll"))->click();
  }
};

// Made once and left to the end of the process: its widgets must not
// outlive the application object in a static destructor.
Editor& TheEditor() {
  static Editor* editor = new Editor;
  return *editor;
}

void ReplaceAll(benchmark::State& state, bool accents) {
  Editor& e = TheEditor();
  const QByteArray text = Translation(accents);
  long long replaced = 0;
  for (auto _ : state) {
    state.PauseTiming();
    e.Load(text);
    e.ui.plain = 0;
    state.ResumeTiming();
    e.PressReplaceAll("file", "Datei");
    QApplication::processEvents();  // the pane repainted and coloured
    state.PauseTiming();
    if (e.ui.plain != 1) state.SkipWithError("the run did not end with the no-more message");
    replaced = e.pane->SendScintilla(S::SCI_GETLENGTH) - text.size();  // each one byte longer
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["replaced"] = static_cast<double>(replaced);
}

void BM_ReplaceAllPane5MB(benchmark::State& state) { ReplaceAll(state, false); }
BENCHMARK(BM_ReplaceAllPane5MB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReplaceAllPane5MB_NonAscii(benchmark::State& state) { ReplaceAll(state, true); }
BENCHMARK(BM_ReplaceAllPane5MB_NonAscii)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Undoing a Replace All is one step of the pane.
void BM_UndoReplaceAllPane5MB(benchmark::State& state) {
  Editor& e = TheEditor();
  const QByteArray text = Translation(false);
  for (auto _ : state) {
    state.PauseTiming();
    e.Load(text);
    e.PressReplaceAll("file", "Datei");
    QApplication::processEvents();
    state.ResumeTiming();
    e.editor->Undo();
    QApplication::processEvents();
    state.PauseTiming();
    if (e.pane->SendScintilla(S::SCI_GETLENGTH) != text.size()) state.SkipWithError("the undo did not restore the text");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoReplaceAllPane5MB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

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
