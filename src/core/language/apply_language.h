// Relabelling the whole interface after a module load, in order: the about
// box, the menu bar (rebuilding the help and Language menus on the way), the
// window's components, and the warning when the window has no menu bar. The
// desktop program binds its widgets to HostWindow / AboutBoxTarget and its
// message boxes to Prompter; every decision is made here.
#pragma once

#include <string>
#include <vector>

#include "language/menu_item.h"
#include "language/module_text.h"
#include "language/relabel.h"
#include "io/prompter.h"

namespace tralvo {

// The about box's controls that follow the module (Label_Trad, urlTrad,
// OKButton, WhatisitBtn).
class AboutBoxTarget {
 public:
  virtual ~AboutBoxTarget() = default;
  // Only touch WhatisitBtn when texts.descriptionChanged.
  virtual void SetTexts(const AboutBoxTexts& texts) = 0;
};

class LanguageApplier {
 public:
  // programFolder (ending in "/") is where the Language menu looks for
  // modules.
  LanguageApplier(Prompter& ui, std::string programFolder);

  // Relabels host and about from module. Nothing happens without a host.
  // Boxes: "[DESCRIPTION] requires hint" (before the menus are touched) and
  // the plain "Warning! Main menu not found" (last). A module without a
  // "MAINMENU" line leaves the menu bar's texts as they are, and so does a
  // section that runs out of lines, from that item on; the help and
  // Language menus are rebuilt all the same.
  void ApplyLanguage(const ModuleText& module, HostWindow* host, AboutBoxTarget* about);

  // The action BuildLanguageMenu (the menu tagged -9997 is opening): rebuilds
  // the Language menu found by the last walk, so module files added to the
  // folder meanwhile show up. Without one: the error box
  // "LanguageMI not detected".
  void BuildLanguageMenu();

  // The item captioned "&Language" that a walk found; null before.
  MenuItem* LanguageMenuItem() const { return languageItem_; }
  // Call when the menus the remembered item lives in are destroyed.
  void ForgetLanguageMenuItem() { languageItem_ = nullptr; }

  const std::string& ProgramFolder() const { return folder_; }
  // The folders the Language menu lists modules from (default: the program
  // folder alone).
  void SetModuleFolders(std::vector<std::string> folders) { moduleFolders_ = std::move(folders); }

 private:
  Prompter& ui_;
  std::string folder_;
  MenuItem* languageItem_ = nullptr;
  std::vector<std::string> moduleFolders_;
};

}  // namespace tralvo
