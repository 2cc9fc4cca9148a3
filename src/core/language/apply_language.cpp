/*
 * Drives one relabelling pass through the host's interfaces. It keeps the Language menu item the
 * walk reports, so that menu can be rebuilt later from the module folders.
 */
#include "language/apply_language.h"

#include "language/language_menu.h"
#include "language/stored_texts.h"
#include "io/messages.h"

namespace tralvo {

LanguageApplier::LanguageApplier(Prompter& ui, std::string programFolder)
    : ui_(ui), folder_(std::move(programFolder)) {}

void LanguageApplier::ApplyLanguage(const ModuleText& module, HostWindow* host,
                                    AboutBoxTarget* about) {
  if (!host) return;

  const AboutBoxRelabel aboutTexts =
      DecideAboutBoxTexts(module, StoredTexts::TranslationsPageAddress());
  if (about) about->SetTexts(aboutTexts.texts);
  if (aboutTexts.warning) Present(ui_, *aboutTexts.warning);

  // The callbacks capture module and this by reference, so they serve this call only; the item
  // pointer they store outlives it.
  const MenuWalkContext context{
      module,
      [&](MenuItem& help) { tralvo::BuildHelpMenu(help, module); },
      [&](MenuItem& language) {
        languageItem_ = &language;
        BuildLanguageMenu();
      }};

  MenuItem* menuBar = host->MenuBarRoot();
  if (menuBar) {
    int line = module.FindTextId("MAINMENU");
    if (line != -1) ApplyMenuSection(*menuBar, line, context);
    else HandOnRunTimeMenus(*menuBar, context);
  }
  ApplyComponents(*host, context);
  if (!menuBar) ui_.ShowPlain(kMainMenuNotFound);
}

void LanguageApplier::BuildLanguageMenu() {
  if (!languageItem_) {
    ShowMessageBox(ui_, "$EInternal Error", "LanguageMI not detected");
    return;
  }
  // Qualified, since this member hides the free functions of the same name. An empty folder list
  // means the program folder alone.
  if (moduleFolders_.empty()) tralvo::BuildLanguageMenu(*languageItem_, folder_);
  else tralvo::BuildLanguageMenu(*languageItem_, moduleFolders_);
}

}  // namespace tralvo
