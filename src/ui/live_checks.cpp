#include "live_checks.h"

#include <Qsci/qsciscintilla.h>

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <utility>

#include "cp1252_qt.h"
#include "pane_text.h"

namespace {

using S = QsciScintillaBase;

// Pane text as the checks read it: Windows-1252 bytes, where a character
// the code page cannot hold becomes the unassigned byte 0x81, so that the
// code-page check reports it in place (saving refuses such a text anyway).
std::string CheckBytes(QString text) {
  std::string out;
  tralvo::qt::EncodeProblem problem;
  for (int guard = 0; !tralvo::qt::ToCp1252(text, out, &problem) && guard < 100000; ++guard) {
    // Find the character at (line, column) and put U+0081 in its place.
    qsizetype at = 0;
    for (int line = 1; line < problem.line; ++line) {
      const qsizetype cr = text.indexOf(QChar('\r'), at), lf = text.indexOf(QChar('\n'), at);
      qsizetype end = cr < 0 ? lf : (lf < 0 ? cr : std::min(cr, lf));
      if (end < 0) break;
      at = end + ((text[end] == QChar('\r') && end + 1 < text.size() && text[end + 1] == QChar('\n')) ? 2 : 1);
    }
    for (int column = 1; column < problem.column && at < text.size(); ++column)
      at += text[at].isHighSurrogate() ? 2 : 1;
    text.replace(at, problem.character > 0xFFFF ? 2 : 1, QChar(0x81));
  }
  return out;
}

std::string LineBytes(QsciScintilla* pane, int line) {
  const long start = pane->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const long end = pane->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
  const auto* text = reinterpret_cast<const char*>(pane->SendScintilla(S::SCI_GETRANGEPOINTER, start, end - start));
  return CheckBytes(QString::fromUtf8(text, end - start));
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
  QThread* worker = QThread::create([result, original = std::move(original),
                                     translation = std::move(translation)]() mutable {
    // Each snapshot and its wide form go as soon as they are converted: a
    // big pair is not held twice over while the checks are built.
    const auto bytesOf = [](QByteArray& utf8) {
      QString text = QString::fromUtf8(std::exchange(utf8, QByteArray()));
      return CheckBytes(std::move(text));
    };
    result->SetOriginal(bytesOf(original));
    result->SetTranslation(bytesOf(translation));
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
