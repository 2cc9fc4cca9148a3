// The language engine: the module in force and its lookup, the product
// identity, the one compiled-module reader; it loads modules with their
// check report, relabels its host window and builds the host's Language
// and help menus, and runs the commands of those menus.
//
// It holds no widget of its own. The about box shows what it holds (the
// product, the module in force, the texts a module gives the box) and
// follows its signals. Every box and every hand-over to the desktop goes
// through Dialogs, so a test drives it with scripted answers.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "language/about_logic.h"
#include "language/acmp.h"
#include "language/apply_language.h"
#include "language/licence_text.h"
#include "language/module_loader.h"
#include "language/module_text.h"
#include "language/relabel.h"
#include "language/text_lookup.h"
#include "ui/platform/dialogs.h"

class QAction;
class QMainWindow;
class QtMenuBinding;

class LanguageEngine : public QObject, private tralvo::AboutBoxTarget {
  Q_OBJECT

 public:
  // host: the window that modules relabel; it takes the product's caption
  // ("name vversion revision"). Without a host the engine says so and asks
  // the program to end. programFolder (file-system bytes; empty: the
  // program's folder) is where module files are looked for and the licence
  // and user guide are written.
  LanguageEngine(QMainWindow* host, Dialogs& dialogs, std::string programFolder = {}, QObject* parent = nullptr);
  ~LanguageEngine() override;

  // ---- the module in force and the lookup
  // A Text-ID this program added beyond the designed list, which the module
  // lacks, answers the built-in English text.
  std::string GetText(std::string_view id) const { return tralvo::LookUpText(module_, id); }
  const tralvo::ModuleText& Module() const { return module_; }
  // The module in force: "Default" for the built-in one; empty before the
  // first load.
  const std::string& ModuleName() const { return moduleName_; }
  // The code page the module's bytes are read in, whatever the documents'
  // are: the window's texts, menus and boxes convert with it.
  const tralvo::CodePage& Page() const { return *page_; }
  // Reads the module (and the boxes' texts) in another code page from now
  // on; the window is relabelled by the next ApplyLanguage.
  void SetCodePage(const tralvo::CodePage& page);

  // ---- identity
  tralvo::ProductIdentity Product() const { return {product_.name, product_.version}; }
  const tralvo::ProductCaption& ProductCaption() const { return product_; }
  const std::string& ProgramFolderBytes() const { return programFolder_; }

  // The caption the modules gave the host's label `name` (the last module
  // that named it), or designed when none has.
  std::string LabelCaption(const std::string& name, std::string_view designed) const;

  // The texts a module gave the about box (its designed texts before the
  // first relabelling); the description caption is the user guide's too.
  const tralvo::AboutBoxTexts& AboutTexts() const { return aboutTexts_; }

  // The licence as last made (empty before).
  const tralvo::LicenceView& Licence() const { return licence_; }
  // Makes the licence view afresh and writes License.htm; a page that
  // cannot be written is reported and the program ends.
  void MakeLicence();

  // ---- loading and relabelling
  void LoadBuiltInModule();
  // "Default" is the built-in module; any other name the file name + ".lng"
  // in the module folders. Shows the load's boxes in order, then relabels
  // the host when apply is true, whatever the outcome.
  void LoadLanguageModule(std::string_view name, bool apply);
  void ApplyLanguage();
  void SelectBuiltInModule();
  // Loads the module file the item names (its caption + ".lng" when it
  // names none).
  void SelectModuleFile(QAction* sender);
  // Rebuilds the Language menu that the last relabelling found (the menu
  // tagged -9997 runs this each time it opens).
  void BuildLanguageMenu();
  void BuildHelpMenu(QAction* helpItem);
  // Where module files are looked for, in order (default: the program
  // folder); an installed copy reads the user's folder and the installed one.
  void SetModuleFolders(std::vector<std::string> folders);

  // ---- the commands of the help and Language menus
  void ShowAboutBox() { emit aboutBoxRequested(); }
  void OpenDownloadPage();
  void OpenForumPage();
  void MailMakers();
  void OpenHomePage();
  // Writes help.htm, nav.htm, text.htm and readme.txt (and the licence page
  // when it is missing) into the program folder and opens help.htm.
  void GenerateHelpFiles();

  // How the engine asks the program to end (no host at creation, the
  // licence page cannot be written). By default: quit the event loop.
  void SetTerminateHook(std::function<void()> hook) { terminate_ = std::move(hook); }

 signals:
  // The module in force changed (before its boxes are shown).
  void moduleChanged();
  // A relabelling gave the about box its texts.
  void aboutTextsChanged();
  // After each relabelling, for the host's texts that no walk reaches.
  void languageApplied();
  // The help menu's About item was chosen.
  void aboutBoxRequested();
  // The licence view was made afresh.
  void licenceChanged();

 private:
  void SetTexts(const tralvo::AboutBoxTexts& texts) override;
  // Shows the load's boxes in order, then relabels the host when apply.
  void PutInForce(tralvo::ModuleLoadResult r, bool apply);
  std::string ModuleFolderOf(const std::string& fileName) const;
  void RunMenuCommand(tralvo::MenuAction action, QAction* item);

  QPointer<QMainWindow> host_;
  Dialogs& dialogs_;
  std::string programFolder_;  // ends in "/"
  std::vector<std::string> moduleFolders_;
  const tralvo::CodePage* page_ = &tralvo::DefaultCodePage();
  tralvo::ModuleText module_;  // empty until the first load
  std::string moduleName_;
  tralvo::ProductCaption product_;
  tralvo::AboutBoxTexts aboutTexts_;
  std::map<std::string, std::string> labelCaptions_;  // by label name
  tralvo::LicenceView licence_;
  bool licenceMade_ = false;
  tralvo::TACmp acmp_;
  std::unique_ptr<QtMenuBinding> binding_;
  std::unique_ptr<tralvo::LanguageApplier> applier_;
  std::function<void()> terminate_;
};
