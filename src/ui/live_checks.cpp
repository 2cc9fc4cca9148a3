#include "live_checks.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

#include "code_page_qt.h"
#include "pane_text.h"

namespace {

using S = QsciScintillaBase;

// Pane text as the checks read it: bytes of the code page, where a
// character the code page cannot hold becomes an undefined byte (the
// adapter's rule), so that the code-page check reports it in place.
std::string CheckBytes(QByteArrayView utf8) { return tralvo::qt::Utf8ToCheckBytes(utf8); }

std::string LineBytes(QsciScintilla* pane, int line) {
  const long start = pane->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const long end = pane->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
  const auto* text = reinterpret_cast<const char*>(pane->SendScintilla(S::SCI_GETRANGEPOINTER, start, end - start));
  return CheckBytes(QByteArrayView(text, end - start));
}

}  // namespace

LiveChecks::LiveChecks(QsciScintilla* original, QsciScintilla* translation, QObject* parent)
    : QObject(parent),
      original_(original),
      translation_(translation),
      checks_(std::make_shared<tralvo::TranslationChecks>()) {
  pause_.setSingleShot(true);
  pause_.setInterval(kPauseMs);
  connect(&pause_, &QTimer::timeout, this, &LiveChecks::RunPending);
  connect(translation_, &S::SCN_MODIFIED, this,
          [this](int position, int type, const char* text, int length, int linesAdded, int, int, int, int, int) {
            TranslationModified(position, type, text, length, linesAdded);
          });
  connect(original_, &S::SCN_MODIFIED, this, [this](int, int type, const char*, int, int, int, int, int, int, int) {
    if (!(type & (S::SC_MOD_INSERTTEXT | S::SC_MOD_DELETETEXT))) return;
    needFull_ = true;
    pause_.start();
  });
}

LiveChecks::~LiveChecks() {
  if (worker_) worker_->wait();
}

bool LiveChecks::Pending() const { return dirty_ || needFull_ || worker_; }

void LiveChecks::SetOptions(tralvo::CheckOptions options) {
  options_ = std::move(options);
  needFull_ = true;
  pause_.start();
}

void LiveChecks::TranslationModified(int position, int type, const char* text, int length, int linesAdded) {
  const auto lineOf = [this](long pos) {
    return static_cast<int>(translation_->SendScintilla(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
  };
  // A big translation pane reports its edits only beforehand (see
  // pane_edits.h): the lines an edit adds or removes are counted here.
  if (type & S::SC_MOD_BEFOREINSERT) {
    linesAdded = 0;
    for (int i = 0; text && i < length; ++i)
      linesAdded += text[i] == '\n' || (text[i] == '\r' && (i + 1 >= length || text[i + 1] != '\n'));
  } else if (type & S::SC_MOD_BEFOREDELETE) {
    linesAdded = lineOf(position) - lineOf(static_cast<long>(position) + length);
  } else if (!(type & (S::SC_MOD_INSERTTEXT | S::SC_MOD_DELETETEXT))) {
    return;
  }
  const int line = lineOf(position);
  const int lastNew = line + std::max(linesAdded, 0);
  if (!dirty_) {
    dirtyFirst_ = line;
    dirtyLast_ = lastNew;
    dirtyDelta_ = linesAdded;
  } else {
    // Lines below the edit move with it.
    if (line <= dirtyLast_) dirtyLast_ = std::max(dirtyLast_ + linesAdded, line);
    dirtyFirst_ = std::min(dirtyFirst_, line);
    dirtyLast_ = std::max(dirtyLast_, lastNew);
    dirtyDelta_ += linesAdded;
  }
  dirty_ = true;
  if (dirtyLast_ - dirtyFirst_ > kIncrementalLimit) needFull_ = true;
  pause_.start();
}

void LiveChecks::RunPending() {
  if (worker_) return;  // its result comes back with the edits still to check
  if (original_->SendScintilla(S::SCI_GETLENGTH) == 0) {
    // No original, nothing to check against (at start, after a failed open).
    dirty_ = needFull_ = false;
    if (hasResult_) {
      checks_ = std::make_shared<tralvo::TranslationChecks>(options_);
      hasResult_ = false;
      emit checked({}, true);
    }
    return;
  }
  if (needFull_ || !hasResult_) {
    StartFull();
    return;
  }
  if (dirty_) RecheckDirty();
}

void LiveChecks::StartFull() {
  needFull_ = false;
  dirty_ = false;
  const int generation = ++generation_;
  // The snapshot is a copy of the panes' bytes; the conversion and the
  // check run on the worker.
  QByteArray original = PaneUtf8(original_), translation = PaneUtf8(translation_);
  auto result = std::make_shared<tralvo::TranslationChecks>(options_);
  QThread* worker = QThread::create([result, original = std::move(original), translation = std::move(translation)] {
    result->SetOriginal(CheckBytes(original));
    result->SetTranslation(CheckBytes(translation));
  });
  worker_ = worker;
  connect(worker, &QThread::finished, this, [this, result, generation] { AdoptFull(result, generation); });
  connect(worker, &QThread::finished, worker, &QObject::deleteLater);
  worker->start(QThread::LowPriority);
}

void LiveChecks::AdoptFull(std::shared_ptr<tralvo::TranslationChecks> result, int generation) {
  worker_ = nullptr;
  if (generation != generation_) return;
  checks_ = std::move(result);
  hasResult_ = true;
  emit checked({}, true);
  if (needFull_ || dirty_) RunPending();
}

void LiveChecks::RecheckDirty() {
  dirty_ = false;
  const int lineCount = static_cast<int>(translation_->SendScintilla(S::SCI_GETLINECOUNT));
  const int first = std::clamp(dirtyFirst_, 0, lineCount - 1);
  const int last = std::clamp(dirtyLast_, first, lineCount - 1);
  const int removed = (dirtyLast_ - dirtyFirst_ + 1) - dirtyDelta_;
  std::vector<std::string> added;
  added.reserve(static_cast<std::size_t>(last - first + 1));
  for (int line = first; line <= last; ++line) added.push_back(LineBytes(translation_, line));
  const auto spans = checks_->ReplaceLines(first, removed, added);
  emit checked(spans, false);
}

void LiveChecks::Flush() {
  pause_.stop();
  for (int round = 0; round < 3 && Pending(); ++round) {
    if (worker_) {
      QPointer<QThread> w = worker_;
      w->wait();
      // Deliver its finished signal now.
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
    if (!worker_) RunPending();
  }
  if (worker_) {
    worker_->wait();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}
