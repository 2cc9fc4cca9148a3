#include "ui/document/recovery_offer.h"

#include <QFile>
#include <ctime>

#include "ui/platform/code_page_qt.h"
#include "ui/platform/dialogs.h"
#include "ui/window/main_window.h"
#include "ui/document/recovery_keeper.h"
#include "io/messages.h"
#include "document/recovery_copy.h"

namespace {

std::string Shown(const std::string& path) {
  return tralvo::qt::ToBytesForDisplay(QFile::decodeName(QByteArray::fromStdString(path)));
}

std::string LocalTime(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) ? text : std::to_string(seconds);
}

}  // namespace

bool OfferRecoveredCopies(TForm1& form, Dialogs& dialogs, const std::string& folder, RecoveryKeeper& keeper) {
  bool restored = false;
  for (tralvo::OrphanedCopy& found : tralvo::FindOrphanedCopies(folder)) {
    if (found.IsJunk()) {
      // Never read, never restored: only the user may delete it.
      if (dialogs.Ask(form.GetText("RECOVERY"), "\"" + Shown(found.CopyPath()) + "\"\n" + form.GetText("RECOVERY_JUNK"),
                      false) == tralvo::Answer::Yes)
        found.Discard();
      continue;
    }
    const tralvo::RecoveryCopy& copy = found.Copy();
    const std::string question = form.GetText("RECOVERY_ASK") + "\n\n\"" + Shown(copy.translation) + "\"\n" +
                                 form.GetText("RECOVERY_ORIG") + " " + Shown(copy.original) + "\n" +
                                 form.GetText("RECOVERY_TIME") + " " + LocalTime(copy.savedAt) + "\n\n" +
                                 form.GetText("RECOVERY_CHOICE");
    switch (dialogs.AskChoice(form.GetText("RECOVERY"), question, form.GetText("RECOVERY_RESTORE"),
                              form.GetText("RECOVERY_DISCARD"))) {
      case tralvo::Answer::Yes: {
        std::string text;
        int error = 0;
        if (!found.ReadText(text, error)) {
          tralvo::ShowLastError(dialogs, "Cannot read the recovery copy \"" + Shown(found.CopyPath()) + "\"", error);
          break;  // kept for later
        }
        if (!form.RestoreTranslation(QFile::decodeName(QByteArray::fromStdString(copy.original)),
                                     QFile::decodeName(QByteArray::fromStdString(copy.translation)),
                                     QByteArray::fromStdString(text)))
          break;  // kept for later
        // This program's own copy first, so the text is never without one.
        keeper.WriteNow();
        if (keeper.Writer()) keeper.Writer()->Wait();
        found.Discard();
        restored = true;
        break;
      }
      case tralvo::Answer::No: found.Discard(); break;
      case tralvo::Answer::Cancel: break;
    }
  }
  return restored;
}
