#include "ui/document/recovery_keeper.h"

#include <QFile>
#include <ctime>

#include "ui/platform/background_work.h"
#include "io/messages.h"
#include "ui/document/original_document.h"
#include "ui/document/translation_document_qt.h"

RecoveryKeeper::RecoveryKeeper(TranslationDocument& translation, const OriginalDocument& original, std::string folder,
                               TextLookup text, std::shared_ptr<BackgroundWork> work, RecoveryTimings timings)
    : QObject(&translation),
      translation_(translation),
      original_(original),
      text_(std::move(text)),
      folder_(std::move(folder)),
      work_(std::move(work)) {
  idle_.setSingleShot(true);
  idle_.setInterval(timings.idleMs);
  deadline_.setSingleShot(true);
  deadline_.setInterval(timings.maxIntervalMs);
  connect(&idle_, &QTimer::timeout, this, [this] { WriteNow(); });
  connect(&deadline_, &QTimer::timeout, this, [this] { WriteNow(); });
  connect(&translation_, &TranslationDocument::stateChanged, this, [this] { DocumentChanged(); });
}

RecoveryKeeper::~RecoveryKeeper() {
  if (writer_) writer_->Wait();
}

void RecoveryKeeper::DocumentChanged() {
  if (translation_.Modified()) {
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
  if (!translation_.Modified()) return;
  tralvo::RecoveryCopy copy;
  copy.original = QFile::encodeName(original_.Name()).toStdString();
  copy.translation = QFile::encodeName(translation_.Name()).toStdString();
  copy.savedAt = static_cast<std::int64_t>(std::time(nullptr));
  // The snapshot: one copy of the document's own buffer, nothing more on this thread.
  copy.text = translation_.Utf8();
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
  emit statusMessage(text_("RECOVERY_NOT_WRITTEN") + " " + tralvo::SystemErrorText(error));
}

void RecoveryKeeper::Discard() {
  idle_.stop();
  deadline_.stop();
  if (!writer_) return;
  writer_->Remove();
  writer_->Wait();
  hasCopy_ = false;
}
