#include "ui/document/file_watch.h"

#include <QEvent>
#include <QFile>
#include <QTimer>

#include "ui/platform/code_page_qt.h"
#include "ui/platform/dialogs.h"
#include "ui/window/main_window.h"
#include "document/document_rules.h"

TranslationWatch::TranslationWatch(TForm1& form, Dialogs& dialogs) : QObject(&form), form_(form), dialogs_(dialogs) {
  form_.installEventFilter(this);
  connect(&form_, &TForm1::documentChanged, this, [this] { DocumentChanged(); });
}

bool TranslationWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &form_ && event->type() == QEvent::ActivationChange && form_.isActiveWindow())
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
  const QString name = form_.TranslationName();
  const bool named = !tralvo::IsUnnamedTranslation(QFile::encodeName(name).toStdString());
  if (!named) {
    file_.clear();
    return;
  }
  // A new name, or the file just read or written by the program itself.
  if (name != file_ || !form_.Memo2Modified()) {
    file_ = name;
    known_ = tralvo::StampOf(QFile::encodeName(file_).toStdString());
  }
}

void TranslationWatch::Check() {
  if (stampPending_) {
    stampPending_ = false;
    TakeStamp();
  }
  if (file_.isEmpty() || file_ != form_.TranslationName()) return;
  const tralvo::FileStamp now = tralvo::StampOf(QFile::encodeName(file_).toStdString());
  const tralvo::DiskChange change = tralvo::CompareStamps(known_, now);
  if (change == tralvo::DiskChange::None) return;
  known_ = now;  // this change is raised once, whatever the answer
  if (change == tralvo::DiskChange::Deleted) {
    form_.Memo2Change();
    return;
  }
  const std::string question = "\"" + tralvo::qt::ToBytesForDisplay(file_) + "\"\n" +
                               form_.GetText("CHANGED_ON_DISK") + "\n" + form_.GetText("CHANGES_LOST");
  if (dialogs_.Ask(form_.GetText("CONFIMATION"), question, false) == tralvo::Answer::Yes) form_.ReloadTranslation();
}
