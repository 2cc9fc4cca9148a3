#include "ui/document/recovery_keeper.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <ctime>

#include "ui/platform/background_work.h"
#include "ui/window/main_window.h"
#include "io/messages.h"

RecoveryKeeper::RecoveryKeeper(TForm1& form, std::string folder, RecoveryTimings timings)
    : QObject(&form), form_(form), folder_(std::move(folder)), work_(form.Work()) {
  idle_.setSingleShot(true);
  idle_.setInterval(timings.idleMs);
  deadline_.setSingleShot(true);
  deadline_.setInterval(timings.maxIntervalMs);
  connect(&idle_, &QTimer::timeout, this, [this] { WriteNow(); });
  connect(&deadline_, &QTimer::timeout, this, [this] { WriteNow(); });
  connect(&form_, &TForm1::documentChanged, this, [this] { DocumentChanged(); });
}

RecoveryKeeper::~RecoveryKeeper() {
  if (writer_) writer_->Wait();
}

void RecoveryKeeper::DocumentChanged() {
  if (form_.Memo2Modified()) {
    idle_.start();  // each change starts the pause again
    if (!deadline_.isActive()) deadline_.start();
    return;
  }
  // Saved, opened afresh or dropped: the copy has nothing left to keep.
  idle_.stop();
  deadline_.stop();
  if (hasCopy_) writer_->Remove();
  hasCopy_ = false;
}

void RecoveryKeeper::WriteNow() {
  idle_.stop();
  deadline_.stop();
  if (!form_.Memo2Modified()) return;
  QsciScintilla* pane = form_.TranslationPane();
  tralvo::RecoveryCopy copy;
  copy.original = QFile::encodeName(form_.OriginalName()).toStdString();
  copy.translation = QFile::encodeName(form_.TranslationName()).toStdString();
  copy.savedAt = static_cast<std::int64_t>(std::time(nullptr));
  // The snapshot: one copy of the pane's own buffer, nothing more on this thread.
  const long length = pane->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
  const auto* text = reinterpret_cast<const char*>(pane->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
  copy.text.assign(text, static_cast<std::size_t>(length));
  if (!writer_)
    writer_ = std::make_unique<tralvo::RecoveryWriter>(
        folder_, [work = work_](std::function<void()> job) { work->Run(std::move(job)); },
        [this](bool ok, int error) {
          // From the worker to this thread. The writer is idle before this
          // object goes (see the destructor), so nothing comes after.
          QMetaObject::invokeMethod(this, [this, ok, error] { Written(ok, error); }, Qt::QueuedConnection);
        });
  writer_->Post(std::move(copy));
  hasCopy_ = true;
}

void RecoveryKeeper::Written(bool ok, int error) {
  if (ok || failureSaid_) {
    failureSaid_ = !ok;
    return;
  }
  failureSaid_ = true;
  form_.ShowStatusMessage(form_.GetText("RECOVERY_NOT_WRITTEN") + " " + tralvo::SystemErrorText(error));
}

void RecoveryKeeper::Discard() {
  idle_.stop();
  deadline_.stop();
  if (!writer_) return;
  writer_->Remove();
  writer_->Wait();
  hasCopy_ = false;
}
