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
  const TextLookup text = [this](std::string_view id) { return form_.GetText(id); };
  keeper_ = new RecoveryKeeper(form_.Document(), form_.Original(), recoveryFolder_, text, form_.Work(), timings_);
  connect(keeper_, &RecoveryKeeper::statusMessage, &form_, &TForm1::ShowStatusMessage);
  watch_ = new TranslationWatch(form_, form_.Document(), dialogs_, text);
  connect(watch_, &TranslationWatch::reloadWanted, &form_, [this] { form_.ReloadTranslation(); });
  drop_ = new FileDrop(form_, form_.TranslationPanel(), form_.Original());
  connect(drop_, &FileDrop::openOriginal, &form_, [this](const QString& file) { form_.Open1Click(file); });
  connect(drop_, &FileDrop::openTranslation, &form_, &TForm1::OpenTranslationFile);

  // Work that was lost comes first: a restored translation is not replaced
  // by the files asked for or the last file used.
  const auto restore = [this](const QString& original, const QString& name, const QByteArray& recovered) {
    return form_.RestoreTranslation(original, name, recovered);
  };
  if (OfferRecoveredCopies(dialogs_, text, recoveryFolder_, *keeper_, restore)) return true;
  if (files_.original.isEmpty()) return false;
  form_.Open1Click(files_.original);
  if (!files_.translation.isEmpty() && form_.OriginalName() == files_.original)
    form_.OpenTranslationFile(files_.translation);
  return true;
}

void DesktopFeatures::ClosedCleanly() {
  if (keeper_) keeper_->Discard();
}
