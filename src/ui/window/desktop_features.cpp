#include "ui/window/desktop_features.h"

#include <QWidget>

#include "ui/document/file_drop.h"
#include "ui/document/file_watch.h"
#include "ui/window/main_window.h"
#include "ui/document/recovery_offer.h"

DesktopFeatures::DesktopFeatures(TForm1& form, Dialogs& dialogs, std::string recoveryFolder, StartupFiles files,
                                 RecoveryTimings timings)
    : QObject(&form),
      form_(form),
      dialogs_(dialogs),
      recoveryFolder_(std::move(recoveryFolder)),
      files_(std::move(files)),
      timings_(timings) {
  // Nothing is made before the first frame: the window's first showing
  // calls back once it is on the screen.
  form_.SetStartupOpen([this] { return StartupOpen(); });
}

DesktopFeatures::~DesktopFeatures() = default;

bool DesktopFeatures::StartupOpen() {
  keeper_ = new RecoveryKeeper(form_, recoveryFolder_, timings_);
  watch_ = new TranslationWatch(form_, dialogs_);
  drop_ = new FileDrop(form_, form_.TranslationPanel());

  // Work that was lost comes first: a restored translation is not replaced
  // by the files asked for or the last file used.
  if (OfferRecoveredCopies(form_, dialogs_, recoveryFolder_, *keeper_)) return true;
  if (files_.original.isEmpty()) return false;
  form_.Open1Click(files_.original);
  if (!files_.translation.isEmpty() && form_.OriginalName() == files_.original)
    form_.OpenTranslationFile(files_.translation);
  return true;
}

void DesktopFeatures::ClosedCleanly() {
  if (keeper_) keeper_->Discard();
}
