// The translation checks, kept up to date while the translator types.
//
// Watches both documents. After an edit of the translation it waits for a pause
// (kPauseMs) and checks only the lines changed since the last check again
// (each place typed at keeps a range of its own, so typing at the top and
// then at the end never adds up to a full check); a new original, a whole
// new text or a very large change is checked over a byte snapshot on a
// worker thread, so neither a keystroke nor the window's first frame waits
// for a full check. Edits made while the worker runs are checked once its
// result has come in. Checks that are replaced are freed on a worker too:
// a million entries take longer to free than a key may. The workers are
// the window's (BackgroundWork): a result that comes in after this object
// has gone is dropped.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checks/translation_checks.h"
#include "checks/unheld_characters.h"

class BackgroundWork;
class QsciScintilla;
class TextDocument;

class LiveChecks : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPauseMs = 150;
  // More changed lines than this are checked as a new text.
  static constexpr int kIncrementalLimit = 5000;
  // Edits this close to a range of changed lines join it; more ranges than
  // kMaxRanges (edits all over the file, as Replace All makes) become one.
  static constexpr int kJoinDistance = 64;
  static constexpr std::size_t kMaxRanges = 64;

  LiveChecks(TextDocument& original, TextDocument& translation, std::shared_ptr<BackgroundWork> work,
             QObject* parent = nullptr);
  ~LiveChecks() override;

  // The checks as of the last result (empty until the first one).
  const tralvo::TranslationChecks& Checks() const { return *checks_; }
  bool HasResult() const { return hasResult_; }
  // True while changes wait for their check (or a full check runs).
  bool Pending() const;
  // Checks what is pending now instead of after the pause: changed lines
  // at once; a full check starts on the worker, and its result comes in
  // later as ever. Never waits for a worker.
  void Flush();
  // Runs `run` once the checks cover every edit made until now: at once
  // when they do, or once the changed lines are checked again (done here),
  // else when the running full check's result has come in. Commands that
  // show results (the keys to the next finding, the Missing-IDs check) go
  // through here, so that neither waits for a worker on the user-interface
  // thread nor lets other events run in the middle of a command. Commands
  // still waiting when another original is opened are dropped.
  void WhenCurrent(std::function<void()> run);

  // The checks' options; the code page stays the one SetCodePage gave.
  void SetOptions(tralvo::CheckOptions options);
  // The code page the translation is in: everything is checked again in it.
  // A full check still running for another code page is not used when it
  // comes in, and none of its findings is ever shown.
  void SetCodePage(const tralvo::CodePage& page);

  // An original was just opened from these bytes, and the translation is
  // its copy: the full check that follows takes them instead of a copy of
  // both panes, which a big original would make the window wait for. Call
  // once both panes are filled; an edit of either pane afterwards makes the
  // check read that pane again.
  void OriginalOpened(std::string bytes);

  // Makes a list of a full check's findings (the Checks pane's): run on the
  // worker thread along with the check, so that the window takes the list
  // as it is. It must read nothing the window changes.
  using Lister = std::function<std::vector<tralvo::Finding>(const tralvo::TranslationChecks&)>;
  void SetLister(Lister lister);
  // While `checked` tells a full check: the list the lister made of it,
  // if it is the lister in force. Once.
  std::optional<std::vector<tralvo::Finding>> TakeListed();
  // While `checked` tells a re-check of changed lines: what each re-check
  // changed in the findings, in order.
  const std::vector<tralvo::FindingsChange>& Changes() const { return changes_; }

 signals:
  // After each check: the 1-based line spans of the translation whose
  // findings may have changed (everything after a full check).
  void checked(const std::vector<tralvo::TranslationChecks::LineSpan>& spans, bool all);

 private:
  void TranslationModified(int position, int type, const char* text, int length, int linesAdded);
  void NoteEdit(int line, int linesAdded);  // line: 0-based, where the edit begins
  void ResolvePendingInsert();
  int TranslationLineCount() const;
  void RunPending();
  void StartFull();
  struct FullResult {
    std::shared_ptr<tralvo::TranslationChecks> checks;
    const tralvo::CodePage* codePage = nullptr;  // the one it was made for
    std::optional<std::vector<tralvo::Finding>> listed;
    int listerGeneration = 0;
    int originalVersion = 0;  // of the original it read
  };
  // What a full check reads: the bytes an open read, else the panes' text.
  struct Snapshot {
    std::optional<std::string> opened;
    bool translationIsOpened = false;
    // The original's bytes of the check in force, when the original has not
    // changed since and the code page is the same: shared, not read again.
    std::shared_ptr<const std::string> originalBytes;
    QByteArray original, translation;
  };
  void AdoptFull(std::shared_ptr<FullResult> result, int generation);
  void RecheckDirty();
  void Drop(std::shared_ptr<tralvo::TranslationChecks> checks);
  void RunWaiting();

  QsciScintilla* original_;
  QsciScintilla* translation_;
  tralvo::CheckOptions options_;
  // Characters typed that the code page lacks, for the code-page check.
  std::shared_ptr<tralvo::UnheldCharacters> unheld_;
  std::shared_ptr<tralvo::TranslationChecks> checks_;
  bool hasResult_ = false;
  QTimer pause_;
  // Lines changed since the last check, in the pane's present numbering
  // (0-based): [first, last], and the change in the number of lines; apart
  // from one another and in line order.
  struct DirtyRange {
    int first, last, delta;
  };
  std::vector<DirtyRange> dirty_;
  // An insertion told beforehand without its text: its line and the line
  // count before it.
  struct PendingInsert {
    int line, lineCount;
  };
  std::optional<PendingInsert> pendingInsert_;
  bool needFull_ = false;
  // OriginalOpened's bytes, while they still match the panes: both, or the
  // original alone once the translation was edited.
  std::optional<std::string> openedBytes_;
  bool translationIsOpened_ = false;
  std::shared_ptr<BackgroundWork> work_;
  bool fullRunning_ = false;
  // Counts the original's changes (edits, opens); the check in force read
  // the original as of checkedOriginal_.
  int originalVersion_ = 0;
  int checkedOriginal_ = -1;
  int generation_ = 0;
  std::vector<std::function<void()>> waiting_;  // WhenCurrent's commands, in order
  Lister lister_;
  int listerGeneration_ = 0;
  std::optional<std::vector<tralvo::Finding>> listed_;
  std::vector<tralvo::FindingsChange> changes_;
};
