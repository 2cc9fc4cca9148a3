/*
 * Offers each orphaned recovery copy in the folder to the user, one dialog at a time. A copy that
 * IsJunk is never read and can only be deleted, and only when the user answers yes. Any other copy
 * is shown with its translation, original and time, and may be restored, discarded or kept. A
 * restored copy is deleted only after restore succeeds and the keeper has written a fresh copy of
 * its own. The answer tells whether any copy was restored.
 */
#include "ui/document/recovery_offer.h"

#include <QFile>
#include <ctime>

#include "ui/platform/code_page_qt.h"
#include "ui/platform/dialogs.h"
#include "ui/document/recovery_keeper.h"
#include "io/messages.h"
#include "document/recovery_copy.h"

namespace {

// Stored paths are file-name bytes; they are decoded as a file name and then turned into the
// dialog's code page for showing.
std::string Shown(const tralvo::CodePage& page, const std::string& path) {
  return tralvo::qt::ToBytesForDisplay(page, QFile::decodeName(QByteArray::fromStdString(path)));
}

// Formats the saved time in local time as year-month-day and hours:minutes:seconds; when strftime
// writes nothing, the raw seconds are shown instead.
std::string LocalTime(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  return std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) ? text : std::to_string(seconds);
}

}  // namespace

bool OfferRecoveredCopies(Dialogs& dialogs, const TextLookup& text, const std::string& folder, RecoveryKeeper& keeper,
                          const RestoreTranslation& restore) {
  bool restored = false;
  for (tralvo::OrphanedCopy& found : tralvo::FindOrphanedCopies(folder)) {
    if (found.IsJunk()) {
      // Never read, never restored: only the user may delete it.
      if (dialogs.Ask(text("RECOVERY"), "\"" + Shown(dialogs.Page(), found.CopyPath()) + "\"\n" + text("RECOVERY_JUNK"),
                      false) == tralvo::Answer::Yes)
        found.Discard();
      continue;
    }
    const tralvo::RecoveryCopy& copy = found.Copy();
    const std::string question = text("RECOVERY_ASK") + "\n\n\"" + Shown(dialogs.Page(), copy.translation) + "\"\n" +
                                 text("RECOVERY_ORIG") + " " + Shown(dialogs.Page(), copy.original) + "\n" +
                                 text("RECOVERY_TIME") + " " + LocalTime(copy.savedAt) + "\n\n" +
                                 text("RECOVERY_CHOICE");
    switch (dialogs.AskChoice(text("RECOVERY"), question, text("RECOVERY_RESTORE"),
                              text("RECOVERY_DISCARD"))) {
      case tralvo::Answer::Yes: {
        std::string recovered;
        int error = 0;
        if (!found.ReadText(recovered, error)) {
          tralvo::ShowLastError(dialogs, "Cannot read the recovery copy \"" + Shown(dialogs.Page(), found.CopyPath()) + "\"", error);
          break;  // kept for later
        }
        if (!restore(QFile::decodeName(QByteArray::fromStdString(copy.original)),
                     QFile::decodeName(QByteArray::fromStdString(copy.translation)),
                     QByteArray::fromStdString(recovered)))
          break;  // kept for later
        // This program's own copy first, so the text is never without one.
        keeper.WriteNow();
        // Waiting for the writer means the keeper's own copy is written before the found one is
        // deleted.
        if (keeper.Writer()) keeper.Writer()->Wait();
        found.Discard();
        restored = true;
        break;
      }
      case tralvo::Answer::No: found.Discard(); break;
      // Cancel leaves the copy in the folder untouched.
      case tralvo::Answer::Cancel: break;
    }
  }
  return restored;
}
