#include "ui/document/file_watch.h"

#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include "document/document_rules.h"
#include "ui/document/translation_document_qt.h"
#include "ui/platform/code_page_qt.h"
#include "ui/platform/dialogs.h"

TranslationWatch::TranslationWatch(QWidget& window, TranslationDocument& document, Dialogs& dialogs, TextLookup text)
    : QObject(&document), window_(window), document_(document), dialogs_(dialogs), text_(std::move(text)) {
  window_.installEventFilter(this);
  connect(&document_, &TranslationDocument::stateChanged, this, [this] { DocumentChanged(); });
}

bool TranslationWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::ActivationChange && window_.isActiveWindow())
    QTimer::singleShot(0, this, [this] { Check(); });  // after the window's own activation work
  return false;
}

void TranslationWatch::DocumentChanged() {
  // The name and the flag change one after the other in a command: the
  // stamp is taken once the command is over.
  if (stampPending_) return;
  stampPending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (!stampPending_) return;  // Check took it already
    stampPending_ = false;
    TakeStamp();
  });
}

void TranslationWatch::TakeStamp() {
  const QString name = document_.Name();
  const bool named = !tralvo::IsUnnamedTranslation(QFile::encodeName(name).toStdString());
  if (!named) {
    file_.clear();
    return;
  }
  // A new name, or the file just read or written by the program itself.
  if (name != file_ || !document_.Modified()) {
    file_ = name;
    document_.SetStamp(tralvo::StampOf(QFile::encodeName(file_).toStdString()));
  }
}

void TranslationWatch::Check() {
  if (stampPending_) {
    stampPending_ = false;
    TakeStamp();
  }
  if (file_.isEmpty() || file_ != document_.Name()) return;
  const tralvo::FileStamp now = tralvo::StampOf(QFile::encodeName(file_).toStdString());
  const tralvo::DiskChange change = tralvo::CompareStamps(document_.Stamp(), now);
  if (change == tralvo::DiskChange::None) return;
  document_.SetStamp(now);  // this change is raised once, whatever the answer
  if (change == tralvo::DiskChange::Deleted) {
    document_.MarkModified();
    return;
  }
  const std::string question = "\"" + tralvo::qt::ToBytesForDisplay(dialogs_.Page(), file_) + "\"\n" + text_("CHANGED_ON_DISK") +
                               "\n" + text_("CHANGES_LOST");
  if (dialogs_.Ask(text_("CONFIMATION"), question, false) == tralvo::Answer::Yes) emit reloadWanted();
}
