// The about box, which is also the language engine: it holds the module in
// force (ModuleLines) and the one compiled-module reader, answers GetText,
// loads modules with their check report, relabels the host window and
// builds its Language and help menus, and shows the product, the credits,
// the licence and the readme.
//
// Every box and every hand-over to the desktop goes through Dialogs, so a
// test drives it with scripted answers. The host window is handed in; the
// engine relabels that window and no other.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/platform/dialogs.h"
#include "language/acmp.h"
#include "language/apply_language.h"
#include "language/licence_text.h"
#include "language/module_loader.h"
#include "language/module_text.h"
#include "language/text_lookup.h"

class QAction;
class QLabel;
class QMainWindow;
class QPushButton;
class QTextEdit;
class QtMenuBinding;

// Panel1: the credits panel, with its caption "Info" drawn large and faint
// behind the labels.
class WatermarkPanel : public QFrame {
  Q_OBJECT

 public:
  explicit WatermarkPanel(QWidget* parent = nullptr);
  QString Caption() const { return caption_; }
  QColor WatermarkColour() const { return colour_; }
  void SetWatermarkColour(const QColor& colour);
  // Arial, 120 pixels, bold italic.
  static QFont WatermarkFont();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  QColor colour_;
};

class TMIRELAboutBox : public QDialog, private tralvo::AboutBoxTarget {
  Q_OBJECT

 public:
  // host: the main window; its design-time caption "name,version,revision"
  // gives the product identity, and it is the window that modules relabel.
  // programFolder (file-system bytes; empty: the program's folder) is where
  // module files are looked for and the licence and user guide are written.
  // Construction runs FormCreate.
  TMIRELAboutBox(QMainWindow* host, Dialogs& dialogs, std::string programFolder = {}, QWidget* parent = nullptr);
  ~TMIRELAboutBox() override;

  // ---- the module in force and the lookup
  // A Text-ID this program added beyond the designed list, which the module
  // lacks, answers the built-in English text.
  std::string GetText(std::string_view id) const { return tralvo::LookUpText(ModuleLines, id); }
  int FindTextId(std::string_view id) const { return ModuleLines.FindTextId(id); }
  const tralvo::ModuleText& Module() const { return ModuleLines; }
  // The caption of the hidden LNG label: the module in force ("Default" for
  // the built-in one; empty before the first load).
  std::string ModuleName() const;

  // ---- loading and relabelling
  void LoadBuiltInModule();
  // "Default" is the built-in module; any other name the file name + ".lng"
  // in the program folder. Shows the load's boxes in order, then relabels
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

  // ---- the commands of the help and Language menus
  void ShowAboutBox();  // modal
  void OpenDownloadPage();
  void OpenForumPage();
  void MailMakers();
  void OpenHomePage();
  // Writes help.htm, nav.htm, text.htm and readme.txt (and the licence page
  // when it is missing) into the program folder and opens help.htm.
  void GenerateHelpFiles();

  // ---- the box's own actions
  // Fills the licence view from the stored licence and writes License.htm.
  void ShowLicense();
  // The readme viewer, shown modally.
  void WhatisitBtnClick();
  // The viewer as WhatisitBtnClick shows it; for inspection.
  std::unique_ptr<QDialog> MakeReadmeViewer() const;
  void urlMouseDown(QLabel* link);
  void urlMouseUp(QLabel* link);

  // ---- identity, as the captions hold it
  tralvo::ProductIdentity Product() const;
  const std::string& ProgramFolderBytes() const { return programFolder_; }
  // Where module files are looked for, in order (default: the program
  // folder); an installed copy reads the user's folder and the installed one.
  void SetModuleFolders(std::vector<std::string> folders);
  QColor WatermarkColour() const;

  // How the box asks the program to end (no main window at creation, the
  // licence page cannot be written). By default: quit the event loop.
  void SetTerminateHook(std::function<void()> hook) { terminate_ = std::move(hook); }
  // Runs after each relabelling, for the host's texts that no walk reaches.
  void SetLanguageAppliedHook(std::function<void()> hook) { languageApplied_ = std::move(hook); }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void FormCreate();
  void FormShow();
  void FormClose();
  void SetTexts(const tralvo::AboutBoxTexts& texts) override;
  // Shows the load's boxes in order, then relabels the host when apply.
  void PutInForce(tralvo::ModuleLoadResult r, bool apply);
  std::string ModuleFolderOf(const std::string& fileName) const;
  void RunMenuCommand(tralvo::MenuAction action, QAction* item);
  void RunCommand(const std::function<void()>& command);
  std::string Caption(const QLabel* label) const;

  QPointer<QMainWindow> host_;
  Dialogs& dialogs_;
  std::string programFolder_;      // ends in "/"
  std::vector<std::string> moduleFolders_;
  tralvo::ModuleText ModuleLines;  // empty until the first load
  tralvo::TACmp acmp_;
  std::unique_ptr<QtMenuBinding> binding_;
  std::unique_ptr<tralvo::LanguageApplier> applier_;
  tralvo::LicenceView licence_;
  bool hintHandlerInstalled_ = false;
  std::function<void()> terminate_;
  std::function<void()> languageApplied_;

 public:
  // Controls, by their design names (also their object names).
  QLabel* ProgramIcon = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* vLabel = nullptr;
  QLabel* ProductVersion = nullptr;
  QLabel* ProductRevision = nullptr;
  QLabel* Label_Copy = nullptr;
  QLabel* url = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel* LabelR = nullptr;
  QFrame* Bevel3 = nullptr;
  QTextEdit* Memo1 = nullptr;
  WatermarkPanel* Panel1 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label_Crediti = nullptr;
  QLabel* Label_Trad = nullptr;
  QLabel* urlTrad = nullptr;
  QLabel* Label_SpecialT = nullptr;
  QFrame* Bevel4 = nullptr;
  QPushButton* OKButton = nullptr;
  QFrame* Bevel2 = nullptr;
  QPushButton* WhatisitBtn = nullptr;
  QLabel* Label1 = nullptr;  // the hint line
  QLabel* LNG = nullptr;     // hidden: the module in force
};
