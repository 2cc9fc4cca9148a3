#include "ui/language/language_engine.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>

#include "io/file_helpers.h"
#include "io/messages.h"
#include "io/user_folders.h"
#include "language/help_files.h"
#include "language/language_menu.h"
#include "language/stored_texts.h"
#include "ui/platform/code_page_qt.h"
#include "ui/platform/shell.h"
#include "ui/window/qt_host_window.h"
#include "ui/window/qt_menu_item.h"

using tralvo::qt::FromBytes;

namespace {

// The host as the relabelling sees it, with every label caption it sets
// written down as well: the engine answers captions, nobody reads them
// back from the labels.
class CaptionRecordingHost : public tralvo::HostWindow {
 public:
  CaptionRecordingHost(tralvo::HostWindow& inner, std::map<std::string, std::string>& captions)
      : inner_(inner), captions_(captions) {}

  tralvo::MenuItem* MenuBarRoot() override { return inner_.MenuBarRoot(); }
  int ComponentCount() override { return inner_.ComponentCount(); }
  tralvo::Component* ComponentAt(int index) override {
    tralvo::Component* component = inner_.ComponentAt(index);
    if (!component) return nullptr;
    wrappers_.push_back(std::make_unique<Recorder>(*component, captions_));
    return wrappers_.back().get();
  }

 private:
  class Recorder : public tralvo::Component {
   public:
    Recorder(tralvo::Component& inner, std::map<std::string, std::string>& captions)
        : inner_(inner), captions_(captions) {}
    std::string Name() const override { return inner_.Name(); }
    tralvo::ComponentKind Kind() const override { return inner_.Kind(); }
    tralvo::MenuItem* PopupRoot() override { return inner_.PopupRoot(); }
    void SetCaption(const std::string& caption) override {
      inner_.SetCaption(caption);
      captions_[inner_.Name()] = caption;
    }
    void SetHint(const std::string& hint) override { inner_.SetHint(hint); }

   private:
    tralvo::Component& inner_;
    std::map<std::string, std::string>& captions_;
  };

  tralvo::HostWindow& inner_;
  std::map<std::string, std::string>& captions_;
  std::vector<std::unique_ptr<Recorder>> wrappers_;
};

}  // namespace

LanguageEngine::LanguageEngine(QMainWindow* host, Dialogs& dialogs, std::string programFolder, QObject* parent)
    : QObject(parent),
      host_(host),
      dialogs_(dialogs),
      programFolder_(std::move(programFolder)),
      product_(tralvo::SplitDesignCaption(tralvo::kDesignCaption)) {
  if (programFolder_.empty()) programFolder_ = tralvo::ProgramFolder();
  if (programFolder_.back() != '/') programFolder_ += '/';
  // The about box's designed texts, until a module gives others.
  aboutTexts_.okCaption = std::string(tralvo::kOkDesignCaption);
  aboutTexts_.descriptionChanged = true;
  aboutTexts_.descriptionCaption = "Description";
  aboutTexts_.descriptionHint = "Software description";
  terminate_ = [] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
  };
  binding_ = std::make_unique<QtMenuBinding>(
      [this](tralvo::MenuAction action, QAction* item) { RunMenuCommand(action, item); });
  // No events run in the middle of a menu rebuild: the rebuild runs inside
  // a command or a menu's opening, and another command must not see the
  // menu half made.
  applier_ = std::make_unique<tralvo::LanguageApplier>(dialogs_, programFolder_);
  // A module switch can delete the remembered Language menu (a module that
  // made its holder the help menu): never keep a pointer to a freed item.
  binding_->SetForgetHandler([this](tralvo::MenuItem* item) {
    if (applier_ && applier_->LanguageMenuItem() == item) applier_->ForgetLanguageMenuItem();
  });
  if (!host_) {
    tralvo::ShowMessageBox(dialogs_, std::string(tralvo::kNoMainWindowCaption), std::string(tralvo::kNoMainWindowText));
    // Asked now, carried out by the event loop, as the program ends.
    QMetaObject::invokeMethod(
        this, [this] { terminate_(); }, Qt::QueuedConnection);
    return;
  }
  // The remembered Language menu dies with the window's menus.
  connect(host_, &QObject::destroyed, this, [this] { applier_->ForgetLanguageMenuItem(); });
  host_->setWindowTitle(FromBytes(*page_, product_.windowCaption));
}

LanguageEngine::~LanguageEngine() = default;

void LanguageEngine::SetCodePage(const tralvo::CodePage& page) {
  page_ = &page;
  module_.SetCodePage(page);
  binding_->SetCodePage(page);
  dialogs_.SetCodePage(page);
}

// ---------------------------------------------------------------- licence

void LanguageEngine::MakeLicence() {
  tralvo::ShowLicenceResult r = tralvo::ShowLicence(programFolder_, product_.name);
  licence_ = std::move(r.view);
  licenceMade_ = true;
  emit licenceChanged();
  if (r.pageError) {
    tralvo::Present(dialogs_, *r.pageError);
    terminate_();
  }
}

// ---------------------------------------------------------------- loading

void LanguageEngine::LoadBuiltInModule() {
  module_.Assign(tralvo::BuiltInModuleLines(), *page_);
  moduleName_ = std::string(tralvo::kBuiltInModuleName);
  emit moduleChanged();
}

void LanguageEngine::SetModuleFolders(std::vector<std::string> folders) {
  moduleFolders_ = folders;
  applier_->SetModuleFolders(std::move(folders));
}

// The user's module folder comes before the installed one; a copy run from
// its own folder has just that folder.
std::string LanguageEngine::ModuleFolderOf(const std::string& fileName) const {
  return moduleFolders_.empty() ? programFolder_ : tralvo::ModuleFolderOf(moduleFolders_, fileName);
}

void LanguageEngine::LoadLanguageModule(std::string_view name, bool apply) {
  PutInForce(tralvo::LoadLanguageModuleDecision(name, ModuleFolderOf(std::string(name) + ".lng"), Product(), acmp_,
                                                   *page_),
             apply);
}

void LanguageEngine::PutInForce(tralvo::ModuleLoadResult r, bool apply) {
  // The module in force changes before the report is read, as the report
  // describes the outcome.
  module_.Assign(std::move(r.lines), *page_);
  moduleName_ = std::move(r.moduleName);
  emit moduleChanged();
  for (const tralvo::Notice& notice : r.notices) tralvo::Present(dialogs_, notice);
  if (apply) ApplyLanguage();
}

void LanguageEngine::ApplyLanguage() {
  if (!host_) return;
  QtHostWindow window(host_, *binding_);
  CaptionRecordingHost host(window, labelCaptions_);
  applier_->ApplyLanguage(module_, &host, this);
  emit languageApplied();
}

std::string LanguageEngine::LabelCaption(const std::string& name, std::string_view designed) const {
  const auto it = labelCaptions_.find(name);
  return it != labelCaptions_.end() ? it->second : std::string(designed);
}

void LanguageEngine::SetTexts(const tralvo::AboutBoxTexts& texts) {
  const tralvo::AboutBoxTexts before = aboutTexts_;
  aboutTexts_ = texts;
  // A module without a description keeps the one shown.
  if (!texts.descriptionChanged) {
    aboutTexts_.descriptionCaption = before.descriptionCaption;
    aboutTexts_.descriptionHint = before.descriptionHint;
  }
  aboutTexts_.descriptionChanged = true;
  emit aboutTextsChanged();
}

void LanguageEngine::SelectBuiltInModule() { LoadLanguageModule(tralvo::kBuiltInModuleName, true); }

void LanguageEngine::SelectModuleFile(QAction* sender) {
  if (!sender) return;
  // The item names its file as the file system spells it; an item without
  // one loads its caption + ".lng".
  const tralvo::MenuItem* item = binding_->ItemFor(sender);
  const std::string file = item ? item->ModuleFile() : std::string();
  if (file.empty()) {
    LoadLanguageModule(tralvo::qt::ToBytesForDisplay(*page_, sender->text()), true);
    return;
  }
  PutInForce(tralvo::LoadListedModuleFile(file, ModuleFolderOf(file), Product(), acmp_, *page_), true);
}

void LanguageEngine::BuildLanguageMenu() {
  applier_->BuildLanguageMenu();
}

void LanguageEngine::BuildHelpMenu(QAction* helpItem) {
  if (tralvo::MenuItem* item = binding_->ItemFor(helpItem)) tralvo::BuildHelpMenu(*item, module_);
}

// ---------------------------------------------------------------- commands

void LanguageEngine::RunMenuCommand(tralvo::MenuAction action, QAction* item) {
  RunGuarded(dialogs_, [this, action, item] {
    switch (action) {
      case tralvo::MenuAction::None:
        break;
      case tralvo::MenuAction::OpenDownloadPage:
        OpenDownloadPage();
        break;
      case tralvo::MenuAction::OpenForumPage:
        OpenForumPage();
        break;
      case tralvo::MenuAction::MailMakers:
        MailMakers();
        break;
      case tralvo::MenuAction::OpenHomePage:
        OpenHomePage();
        break;
      case tralvo::MenuAction::ShowAboutBox:
        ShowAboutBox();
        break;
      case tralvo::MenuAction::GenerateHelpFiles:
        GenerateHelpFiles();
        break;
      case tralvo::MenuAction::SelectBuiltInModule:
        SelectBuiltInModule();
        break;
      case tralvo::MenuAction::SelectModuleFile:
        SelectModuleFile(item);
        break;
      case tralvo::MenuAction::BuildLanguageMenu:
        BuildLanguageMenu();
        break;
    }
  });
}

// The stored addresses are read at the moment of the click.
void LanguageEngine::OpenDownloadPage() {
  OpenUrl(dialogs_, tralvo::StoredTexts::DownloadPageAddress(), programFolder_);
}
void LanguageEngine::OpenForumPage() { OpenUrl(dialogs_, tralvo::StoredTexts::ForumAddress(), programFolder_); }
void LanguageEngine::OpenHomePage() { OpenUrl(dialogs_, tralvo::StoredTexts::HomePageAddress(), programFolder_); }
void LanguageEngine::MailMakers() {
  OpenWithShell(dialogs_, FromBytes(*page_, tralvo::StoredTexts::ProblemReportAddress()), QString(), QString(),
                ShowMode::kShowNormal);
}

void LanguageEngine::GenerateHelpFiles() {
  // The licence page the guide links to.
  if (!licenceMade_ || tralvo::LicencePageMissing(programFolder_)) MakeLicence();
  const tralvo::HelpPages pages = tralvo::BuildHelpPages(module_, aboutTexts_.descriptionCaption);
  const tralvo::HelpFilesResult result = tralvo::WriteHelpFiles(programFolder_, pages);
  for (const tralvo::Notice& notice : result.notices) tralvo::Present(dialogs_, notice);
  if (result.canOpen)
    OpenWithShell(dialogs_, QFile::decodeName(result.entryPage.c_str()), QString(), QString(),
                  ShowMode::kShowMaximized);
}
