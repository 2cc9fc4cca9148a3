// The language engine as far as the workbench needs it today: the module
// lines in force and GetText, plus taking the design-time caption apart.
//
// Stand-in: the about box TMIRELAboutBox takes this place when the language
// engine and the about box arrive (module files, the load report,
// relabelling, the Language and help menus). Keep the calls the window makes
// (GetText, LoadLanguageModule) so that the swap touches only this file.
#pragma once

#include <QMainWindow>
#include <string>
#include <string_view>

#include "dialogs.h"
#include "language/acmp.h"
#include "language/module_loader.h"
#include "language/module_text.h"

class LanguageEngine {
 public:
  // Splits the host's design-time caption "name,version,revision" and sets
  // the caption to name + " v" + version + " " + revision.
  LanguageEngine(QMainWindow& host, Dialogs& dialogs, std::string programFolder);

  // "Default" loads the built-in module; other names are module files in
  // the program folder. Notices of the load are shown in order. Relabelling
  // (apply) is not there yet.
  void LoadLanguageModule(std::string_view name, bool apply);

  std::string GetText(std::string_view id) const { return module_.GetText(id); }
  int FindTextId(std::string_view id) const { return module_.FindTextId(id); }
  const std::string& ModuleName() const { return moduleName_; }
  const tralvo::ProductIdentity& Product() const { return product_; }
  const std::string& Revision() const { return revision_; }

 private:
  QMainWindow& host_;
  Dialogs& dialogs_;
  std::string programFolder_;
  tralvo::ProductIdentity product_;
  std::string revision_;
  tralvo::ModuleText module_;  // empty until the first load: every text is its fallback
  std::string moduleName_;
  tralvo::TACmp codec_;
};
