#include "ui/checks/live_checks.h"

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "ui/platform/background_work.h"
#include "ui/platform/code_page_qt.h"
#include "ui/document/text_document.h"
#include "ui/editor/pane_text.h"

namespace {

using S = QsciScintillaBase;

// Pane text as the checks read it: bytes of the code page the checks are
// made for, where a character the code page cannot hold becomes an
// undefined byte, so that the code-page check reports it in place (and
// names it, from `unheld`).
std::string CheckBytes(const tralvo::CodePage& page, QByteArrayView utf8, tralvo::UnheldCharacters* unheld) {
  return tralvo::CheckBytesOfUtf8(page, std::string_view(utf8.data(), static_cast<std::size_t>(utf8.size())), unheld);
}

std::string LineBytes(const tralvo::CodePage& page, QsciScintilla* pane, int line, tralvo::UnheldCharacters* unheld) {
  const long start = pane->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const long end = pane->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
  const auto* text = reinterpret_cast<const char*>(pane->SendScintilla(S::SCI_GETRANGEPOINTER, start, end - start));
  return CheckBytes(page, QByteArrayView(text, end - start), unheld);
}

}  // namespace

LiveChecks::LiveChecks(TextDocument& original, TextDocument& translation, std::shared_ptr<BackgroundWork> work,
                       QObject* parent)
    : QObject(parent),
      // The documents' own views: they tell every edit, whichever pane (if
      // any) shows the text.
      original_(original.Text()),
      translation_(translation.Text()),
      checks_(std::make_shared<tralvo::TranslationChecks>()),
      unheld_(std::make_shared<tralvo::UnheldCharacters>()),
      work_(std::move(work)) {
  options_.unheld = unheld_;
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, &LiveChecks::RunPending);
  connect(translation_, &S::SCN_MODIFIED, this,
          [this](int position, int type, const char* text, int length, int linesAdded, int, int, int, int, int) {
            TranslationModified(position, type, text, length, linesAdded);
          });
  connect(original_, &S::SCN_MODIFIED, this, [this](int, int type, const char*, int, int, int, int, int, int, int) {
    // Before the change, for a pane that reports its changes only then.
    if (!(type & (S::SC_MOD_INSERTTEXT | S::SC_MOD_DELETETEXT | S::SC_MOD_BEFOREINSERT | S::SC_MOD_BEFOREDELETE))) return;
    ++originalVersion_;
    openedBytes_.reset();
    translationIsOpened_ = false;
    // A new original comes with an open: its snapshot is taken as soon as
    // the open is done, not in the middle of the typing that follows.
    if (!needFull_) QTimer::singleShot(0, this, [this] {
        if (needFull_) RunPending();
      });
    needFull_ = true;
  });
}

// A full check under way works on its own snapshot and result; what it
// hands back is dropped once this object has gone.
LiveChecks::~LiveChecks() = default;

void LiveChecks::OriginalOpened(std::string bytes) {
  waiting_.clear();  // they were for the document that went
  ++originalVersion_;
  openedBytes_ = std::move(bytes);
  translationIsOpened_ = true;
  // The original pane may have been given a new document, which tells no
  // change. The check waits for a pause, so that the window is drawn first.
  needFull_ = true;
  pause_.start();
}

void LiveChecks::Drop(std::shared_ptr<tralvo::TranslationChecks> checks) {
  if (!checks || checks.use_count() > 1) return;
  work_->Free(std::move(checks));
}

void LiveChecks::SetLister(Lister lister) {
  lister_ = std::move(lister);
  ++listerGeneration_;
}

std::optional<std::vector<tralvo::Finding>> LiveChecks::TakeListed() { return std::exchange(listed_, std::nullopt); }

bool LiveChecks::Pending() const { return !dirty_.empty() || pendingInsert_ || needFull_ || fullRunning_; }

void LiveChecks::SetOptions(tralvo::CheckOptions options) {
  options.codePage = options_.codePage;
  options.unheld = unheld_;
  options_ = std::move(options);
  needFull_ = true;
  pause_.start();
}

void LiveChecks::SetCodePage(const tralvo::CodePage& page) {
  if (options_.codePage == &page) return;
  options_.codePage = &page;
  needFull_ = true;
  pause_.start();
}

int LiveChecks::TranslationLineCount() const {
  return static_cast<int>(translation_->SendScintilla(S::SCI_GETLINECOUNT));
}

void LiveChecks::ResolvePendingInsert() {
  if (!pendingInsert_) return;
  const PendingInsert p = *pendingInsert_;
  pendingInsert_.reset();
  NoteEdit(p.line, TranslationLineCount() - p.lineCount);
}

void LiveChecks::TranslationModified(int position, int type, const char* text, int length, int linesAdded) {
  const auto lineOf = [this](long pos) {
    return static_cast<int>(translation_->SendScintilla(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
  };
  // The insertion reported before this notification is done by now.
  ResolvePendingInsert();
  if (type & (S::SC_MOD_BEFOREINSERT | S::SC_MOD_BEFOREDELETE | S::SC_MOD_INSERTTEXT | S::SC_MOD_DELETETEXT))
    translationIsOpened_ = false;
  // A big translation pane reports its edits only beforehand (see
  // pane_edits.h): the lines an edit adds or removes are counted here. An
  // insertion's text is not told beforehand: its lines are counted once it
  // is done, from the pane's line count.
  if (type & S::SC_MOD_BEFOREINSERT) {
    if (!text) {
      pendingInsert_ = PendingInsert{lineOf(position), TranslationLineCount()};
      pause_.start();
      return;
    }
    linesAdded = 0;
    for (int i = 0; i < length; ++i)
      linesAdded += text[i] == '\n' || (text[i] == '\r' && (i + 1 >= length || text[i + 1] != '\n'));
  } else if (type & S::SC_MOD_BEFOREDELETE) {
    linesAdded = lineOf(position) - lineOf(static_cast<long>(position) + length);
  } else if (!(type & (S::SC_MOD_INSERTTEXT | S::SC_MOD_DELETETEXT))) {
    return;
  }
  NoteEdit(lineOf(position), linesAdded);
}

void LiveChecks::NoteEdit(int line, int linesAdded) {
  const int lastNew = line + std::max(linesAdded, 0);
  const int editLast = line + std::max(-linesAdded, 0);  // the last line the edit touches before it
  // The ranges this edit touches or comes close to join it; those below it move.
  auto touch = dirty_.begin();
  while (touch != dirty_.end() && touch->last + kJoinDistance < line) ++touch;
  auto past = touch;
  while (past != dirty_.end() && past->first <= editLast + kJoinDistance) ++past;
  DirtyRange joined{line, lastNew, linesAdded};
  if (touch != past) {
    int last = std::prev(past)->last;
    if (line <= last) last = std::max(last + linesAdded, line);  // lines below the edit move with it
    joined.first = std::min(touch->first, line);
    joined.last = std::max(last, lastNew);
    joined.delta = linesAdded;
    for (auto r = touch; r != past; ++r) joined.delta += r->delta;
  }
  for (auto r = past; r != dirty_.end(); ++r) {
    r->first += linesAdded;
    r->last += linesAdded;
  }
  const auto at = dirty_.erase(touch, past);
  dirty_.insert(at, joined);
  if (dirty_.size() > kMaxRanges) {
    DirtyRange all{dirty_.front().first, dirty_.back().last, 0};
    for (const DirtyRange& r : dirty_) all.delta += r.delta;
    dirty_ = {all};
  }
  int changed = 0;
  for (const DirtyRange& r : dirty_) changed += r.last - r.first;
  if (changed > kIncrementalLimit) needFull_ = true;
  pause_.start();
}

void LiveChecks::RunPending() {
  if (fullRunning_) return;  // its result comes back with the edits still to check
  ResolvePendingInsert();
  if (original_->SendScintilla(S::SCI_GETLENGTH) == 0) {
    // No original, nothing to check against (at start, after a failed open).
    dirty_.clear();
    needFull_ = false;
    if (hasResult_) {
      Drop(std::exchange(checks_, std::make_shared<tralvo::TranslationChecks>(options_)));
      hasResult_ = false;
      listed_.reset();
      emit checked({}, true);
    }
    return;
  }
  if (needFull_ || !hasResult_) {
    StartFull();
    return;
  }
  if (!dirty_.empty()) RecheckDirty();
  RunWaiting();  // commands waiting for these lines
}

void LiveChecks::StartFull() {
  needFull_ = false;
  dirty_.clear();
  pendingInsert_.reset();
  const int generation = ++generation_;
  // The snapshot is the bytes an open read, else a copy of the panes' text;
  // the conversion, any copy of the opened bytes and the check run on the
  // worker.
  std::optional<std::string> opened = std::exchange(openedBytes_, std::nullopt);
  const bool translationIsOpened = std::exchange(translationIsOpened_, false) && opened;
  // An original that has not changed since the check in force read it, in
  // the same code page, is not copied again (after a Replace All in the
  // translation, say).
  std::shared_ptr<const std::string> originalBytes;
  if (!opened && hasResult_ && checkedOriginal_ == originalVersion_ && checks_->Options().codePage == options_.codePage)
    originalBytes = checks_->OriginalText();
  QByteArray original = opened || originalBytes ? QByteArray() : PaneUtf8(original_);
  QByteArray translation = translationIsOpened ? QByteArray() : PaneUtf8(translation_);
  auto result = std::make_shared<FullResult>();
  result->checks = std::make_shared<tralvo::TranslationChecks>(options_);
  result->codePage = options_.codePage;
  result->listerGeneration = listerGeneration_;
  result->originalVersion = originalVersion_;
  // The snapshot is held by the work alone and let go on the worker. The
  // worker reads the code page it was given, never the window's.
  auto snapshot = std::make_shared<Snapshot>(Snapshot{std::move(opened), translationIsOpened, std::move(originalBytes),
                                                      std::move(original), std::move(translation)});
  fullRunning_ = true;
  work_->Run(
      [result, lister = lister_, snapshot = std::move(snapshot), unheld = unheld_]() mutable {
        Snapshot& s = *snapshot;
        const tralvo::CodePage& page = *result->codePage;
        if (s.originalBytes) {
          auto original = std::move(s.originalBytes);
          std::string translationBytes = CheckBytes(page, s.translation, unheld.get());
          snapshot.reset();
          result->checks->SetPair(std::move(original), std::move(translationBytes));
          if (lister) result->listed = lister(*result->checks);
          return;
        }
        std::string originalBytes = s.opened ? std::move(*s.opened) : CheckBytes(page, s.original, nullptr);
        s.original = QByteArray();
        if (s.translationIsOpened) {
          snapshot.reset();
          // One text for both sides, no copy.
          result->checks->SetUntranslatedPair(std::move(originalBytes));
        } else {
          std::string translationBytes = CheckBytes(page, s.translation, unheld.get());
          snapshot.reset();
          result->checks->SetPair(std::move(originalBytes), std::move(translationBytes));
        }
        if (lister) result->listed = lister(*result->checks);
      },
      this, [this, result, generation] { AdoptFull(result, generation); });
}

void LiveChecks::AdoptFull(std::shared_ptr<FullResult> result, int generation) {
  fullRunning_ = false;
  if (generation != generation_ || result->codePage != options_.codePage) {
    // Made for text that is gone, or for another code page: never shown.
    // The check the change asked for starts now.
    Drop(std::move(result->checks));
    if (needFull_ || !dirty_.empty()) RunPending();
    return;
  }
  Drop(std::exchange(checks_, std::move(result->checks)));
  hasResult_ = true;
  checkedOriginal_ = result->originalVersion;
  if (result->listerGeneration == listerGeneration_) listed_ = std::move(result->listed);
  emit checked({}, true);
  listed_.reset();
  // An insertion told beforehand counts among the edits still to check.
  if (needFull_ || !dirty_.empty() || pendingInsert_) RunPending();
  RunWaiting();
}

void LiveChecks::RecheckDirty() {
  // From the top down: each range's numbering already counts the lines the
  // ranges above it added, and so does the checks' after their turn.
  const std::vector<DirtyRange> ranges = std::exchange(dirty_, {});
  const int lineCount = static_cast<int>(translation_->SendScintilla(S::SCI_GETLINECOUNT));
  std::vector<tralvo::TranslationChecks::LineSpan> spans;
  changes_.clear();
  for (const DirtyRange& r : ranges) {
    const int first = std::clamp(r.first, 0, lineCount - 1);
    const int last = std::clamp(r.last, first, lineCount - 1);
    const int removed = (r.last - r.first + 1) - r.delta;
    std::vector<std::string> added;
    added.reserve(static_cast<std::size_t>(last - first + 1));
    for (int line = first; line <= last; ++line)
      added.push_back(LineBytes(checks_->Options().Page(), translation_, line, unheld_.get()));
    const auto done = checks_->ReplaceLines(first, removed, added);
    const tralvo::FindingsChange& change = checks_->LastChange();
    // The spans told so far move with this edit's lines.
    for (auto& span : spans) {
      if (span.first >= change.shiftFrom) span.first += change.shift;
      if (span.last >= change.shiftFrom) span.last += change.shift;
      span.last = std::max(span.first, span.last);
    }
    spans.insert(spans.end(), done.begin(), done.end());
    // A finding may lie outside the lines worked out again: on the remark
    // lines above its Text-ID line.
    for (const tralvo::Finding& f : change.added)
      if (!f.inOriginal) spans.push_back({f.line, f.line});
    for (const tralvo::Finding& f : change.removed)
      if (!f.inOriginal && (f.line < first + 1 || f.line >= change.shiftFrom)) {
        const int line = f.line >= change.shiftFrom ? f.line + change.shift : f.line;
        spans.push_back({line, line});
      }
    changes_.push_back(change);
  }
  emit checked(spans, false);
  changes_.clear();
}

void LiveChecks::Flush() {
  pause_.stop();
  RunPending();  // with a worker running: nothing, its result runs it again
}

void LiveChecks::WhenCurrent(std::function<void()> run) {
  Flush();
  waiting_.push_back(std::move(run));
  if (!Pending()) RunWaiting();
}

void LiveChecks::RunWaiting() {
  // A command may edit, and so make the checks pending again: the rest wait on.
  while (!waiting_.empty() && !Pending()) {
    const std::function<void()> run = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    run();
  }
}
