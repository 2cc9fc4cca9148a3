/*
 * Runs the word count. Each finished check restarts a single-shot pause timer, and when it fires,
 * Count copies the panes' UTF-8 text and hands the counting to BackgroundWork. A request made
 * while a count is running only sets again_, and the pause starts once more when the result
 * arrives, so only one count runs at a time.
 */
#include "ui/glossary/word_progress.h"

#include <Qsci/qsciscintilla.h>

#include "ui/checks/live_checks.h"
#include "ui/platform/background_work.h"
#include "ui/platform/code_page_qt.h"

namespace {

QByteArray PaneBytes(QsciScintilla* pane) {
  using S = QsciScintillaBase;
  const long length = pane->SendScintilla(S::SCI_GETLENGTH);
  // The character pointer gives the pane's whole text as one buffer, and its length comes from
  // SCI_GETLENGTH.
  const auto* text = reinterpret_cast<const char*>(pane->SendScintilla(S::SCI_GETCHARACTERPOINTER));
  return QByteArray(text, length);
}

}  // namespace

WordProgress::WordProgress(QsciScintilla* original, QsciScintilla* translation, LiveChecks* checks,
                           std::shared_ptr<BackgroundWork> work, QObject* parent)
    : QObject(parent), original_(original), translation_(translation), checks_(checks), work_(std::move(work)) {
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, [this] { Count(); });
  connect(checks_, &LiveChecks::checked, this, [this](const auto&, bool all) {
    // A check over everything may follow a new original, so the cached original text is dropped
    // and copied again at the next count.
    if (all) originalText_.reset();  // a new original, maybe
    pause_.start();
  });
}

void WordProgress::Count() {
  if (running_) {
    again_ = true;
    return;
  }
  using S = QsciScintillaBase;
  if (original_->SendScintilla(S::SCI_GETLENGTH) > kLargestCounted ||
      translation_->SendScintilla(S::SCI_GETLENGTH) > kLargestCounted) {
    originalText_.reset();
    // counted is emitted only when stats were present, so listeners hear once that the count was
    // dropped.
    if (stats_) {
      stats_.reset();
      emit counted();
    }
    return;
  }
  running_ = true;
  if (!originalText_) originalText_ = std::make_shared<const QByteArray>(PaneBytes(original_));
  auto translation = std::make_shared<const QByteArray>(PaneBytes(translation_));
  const tralvo::CodePage* page = &checks_->Checks().Options().Page();
  auto result = std::make_shared<tralvo::WordStats>();
  work_->Run(
      [original = originalText_, translation, page, result] {
        const std::string o = tralvo::qt::Utf8ToBytesForDisplay(*page, *original);
        const std::string t = tralvo::qt::Utf8ToBytesForDisplay(*page, *translation);
        *result = tralvo::CountProgressWords(*page, o, t);
      },
      this,
      [this, result] {
        // running_ is cleared before a pending request is restarted; otherwise that request would
        // only set again_ once more.
        running_ = false;
        stats_ = *result;
        emit counted();
        if (again_) {
          again_ = false;
          pause_.start();
        }
      });
}
