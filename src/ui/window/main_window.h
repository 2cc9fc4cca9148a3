// The main window: the translation workbench.
//
// Every control, menu item and toolbar button carries its design name as
// its Qt object name (menu items are QActions; a submenu's QMenu and its
// menuAction share the name); menu tags sit in the QAction property "tag".
// The handlers are split by concern:
//   main_window.cpp            construction: controls, menus, toolbar, layout
//   main_window_lifecycle.cpp  FormCreate, FormShow, FormActivate, closing,
//                              the settings file, the hint handler
//   document_commands.cpp      open, new, save, save as, the save question,
//                              the Reopen list, Send
//   index_navigation.cpp       the Text-ID index, its search box and the jumps
//   editor_commands.cpp        the translation pane: its events, the row
//                              display, clipboard, undo and bookmarks
//   search_commands.cpp        find and replace, the ID menu and its jumps
//   check_commands_window.cpp  the LNG menu's checks
//   make_module_window.cpp     the LNG menu's Make
//   update_original_window.cpp the LNG menu's Update to New Original
//   checks_window.cpp          the live translation checks and their pane
#pragma once

#include <QKeySequence>
#include <array>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checks/translation_checks.h"
#include "ui/platform/dialogs.h"
#include "ui/editor/id_menu.h"
#include "ui/window/status_note.h"
#include "ui/document/original_document.h"
#include "ui/document/translation_document_qt.h"
#include "index/remarks.h"
#include "document/reopen_list.h"
#include "index/text_id_list.h"
#include "document/document_rules.h"
#include "document/window_state.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class QsciScintilla;
class BackgroundWork;
class ChecksPane;
class EditorPane;
class FindReplace;
class FindingMarks;
class GlossaryAssist;
class WordProgress;
class LiveChecks;
class ModifiedMark;
class PairMemory;
namespace tralvo {
class SpellChecker;
}
class DesignedPaneSizes;
class RowDisplay;
class LanguageEngine;
class MemoryFeature;
class TMIRELAboutBox;
class TextIdListModel;
enum class ToolbarPicture;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // The translation pane's designed title (Label_TransFile).
  static constexpr const char kTranslationTitle[] = "Translation";
  // The client size of the window as designed.
  static constexpr int kDesignClientWidth = 530;
  static constexpr int kDesignClientHeight = 352;
  // How long the first showing's remaining work waits for the first frame
  // at most (a window that is never drawn still gets its open dialog).
  static constexpr int kFirstFrameFallbackMs = 1000;

  // programFolder holds "Tralvo.ini" and the generated pages (empty: the
  // program's own folders, see workbench/user_folders.h).
  // Construction runs FormCreate.
  explicit TForm1(Dialogs& dialogs, const QString& programFolder = QString(), QWidget* parent = nullptr);
  ~TForm1() override;

  // The language engine (made with the window, after FormCreate), which
  // relabels this window, and the about box that shows it.
  LanguageEngine& Engine() const { return *engine_; }
  TMIRELAboutBox& AboutBox() const { return *aboutBox_; }
  std::string GetText(std::string_view id) const;
  // The code page of the window's own texts (GetText's: the module's) and
  // of the documents' text (the translation's, which the original shares).
  // Each conversion takes the one its bytes are in.
  const tralvo::CodePage& UiPage() const;
  const tralvo::CodePage& TextPage() const;
  const std::string& ProgramFolderBytes() const { return programFolder_; }

  // For measurement runs: the first showing neither reopens the last file
  // nor shows the open dialog.
  void SetSkipStartupOpen(bool skip) { skipStartupOpen_ = skip; }
  // Runs in place of reopening the last file at the first showing; when it
  // answers true (it opened something) the last file is not reopened.
  void SetStartupOpen(std::function<bool()> open) { startupOpen_ = std::move(open); }
  // True once the first showing has done all its work.
  bool StartupDone() const { return startupDone_; }

  // The original and its index.
  void Open1Click(const QString& fileName = QString());
  // Shows target (a Text-ID line such as "[OK]") in both panes: the first
  // occurrence in the original is selected without its outer characters,
  // the caret goes just after the first character of the one in the
  // translation. Answers whether the translation holds it.
  bool JumpToTarget(const QString& target);
  // Shows the ID selected in the list in both panes and in the search box;
  // false when nothing is selected.
  bool ShowSelectedId();
  // How many Text-IDs the index lists (Label_TotTextID shows it).
  std::size_t TextIdCount() const;

  // The translation and the original.
  TranslationDocument& Document() const { return *document_; }
  OriginalDocument& Original() const { return *original_; }
  bool QuerySaveChanges() { return document_->QuerySaveChanges(); }
  void AddToReopenList(const QString& fileName);
  void RefreshReopenMenu();
  // The live translation checks and their pane (made with the first result).
  LiveChecks* LiveTranslationChecks() const { return liveChecks_; }
  ChecksPane* ChecksPanel() const { return checksPane_; }
  QString OriginalName() const { return original_->Name(); }
  QString TranslationName() const { return document_->Name(); }
  bool Memo2Modified() const { return document_->Modified(); }
  const tralvo::ReopenList& ReopenFiles() const { return reopen_; }
  // The translation pane and the panel around it (for the features that
  // watch it).
  QsciScintilla* TranslationPane() const { return Memo2; }
  QWidget* TranslationPanel() const { return Panel_Memo2; }
  // A message (code-page bytes) in the status bar's message panel.
  void ShowStatusMessage(const std::string& text);
  // The owner of the window's work on other threads; shut down (cancelled
  // and waited for) when the window goes.
  const std::shared_ptr<BackgroundWork>& Work() const { return work_; }
  // OpenTranslation1Click with a file given (a dropped one): the save
  // question, then the file instead of the dialog.
  void OpenTranslationFile(const QString& fileName);
  // Files another start of the program handed over: the window comes to
  // the front and opens them as the command line would (the original, then
  // its translation), after the question about unsaved changes.
  void OpenHandedFiles(const QStringList& files);
  // Reads the translation's file again, without a question.
  bool ReloadTranslation() { return LoadTranslation(document_->Name()); }
  // Opens original and puts text (UTF-8) in the translation pane as unsaved
  // changes under the translation name `name` (main_window_recovery.cpp).
  // False when the user cancelled at the save question.
  bool RestoreTranslation(const QString& original, const QString& name, const QByteArray& text);
  // The translation memory's part of the window (memory_window.cpp).
  MemoryFeature& TranslationMemory() const { return *memory_; }

 public slots:
  void New1Click();
  void OpenTranslation1Click();
  void Save1Click();
  void SaveAs1Click();
  void untitledtxt1Click();
  void Send1Click();
  void Exit1Click();
  void ListBox1Click();
  void ListBox1Change();
  void Edit1Change();
  // The translation's unsaved state shown (bound to the document).
  void Memo2Change();

  // The translation pane's commands.
  void Undo1Click();
  void Cut1Click();
  void Copy1Click();
  void Paste1Click();
  // The bookmark commands take the number (the chosen item's tag).
  void N01Click(int number);
  void N02Click(int number);
  void Memo2Click();

  // Find and replace, the ID menu.
  void Find1Click();
  void Replace1Click();
  void FindNext1Click();
  void Jumpto1Click();
  // Jumps to the chosen item's hint in both panes.
  void MAINMENU2Click(QAction* item);
  // The remarks past a screenful of the Remark menu, in a list to search.
  void ShowRemarkList(const std::vector<tralvo::RemarkMenuItem>& all);
  RemarkListDialog* RemarkList() const { return remarkList_; }

  // The LNG menu's checks.
  void fakelng1Click();
  void checkidmatch1Click();
  void HelpPreview1Click();
  void Make1Click();
  // Asks for the new original (and optionally the previous one), carries
  // the translation over as one undoable change and opens the new original.
  void UpdateOriginal1Click();
  // Preferences > Code page: puts the code page in force (after the save
  // question when the translation has changes) and reads both panes and
  // the language module again in it; no file changes (code_page_menu.cpp).
  void CodePage1Click(int number);

  // The translation checks: keys to the next place to work on.
  void NextFinding1Click();
  void PreviousFinding1Click();
  void NextUntranslated1Click();
  void PreviousUntranslated1Click();

 signals:
  void startupFinished();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Construction.
  void CreateMenus();
  void CreateToolbar();
  void CreatePanels();
  void CreateStatusBar();
  QToolButton* AddButton(const char* name, ToolbarPicture picture, const QString& hint,
                         void (TForm1::*handler)());
  // Runs a command the way the event loop would: an error that escapes it
  // is shown and the program goes on.
  void RunCommand(const std::function<void()>& command);

  // Life cycle.
  void FormCreate();
  void FormShow();
  // After the first frame: the pane's styled faces, then FormShowOpen.
  void FinishStartup(bool lastFileKnown);
  void FormShowOpen(bool lastFileKnown);
  void FormActivate();
  bool FormCloseQuery();
  void FormClose();
  void ApplyPanelSizes(int idIndxSize, int origLngH);

  // Documents.
  bool LoadOriginal(const QString& path);
  // The two documents, before the panes that show them.
  void MakeDocuments();
  // Btn_Save, Save1, the title's mark and the name labels bound to the
  // documents.
  void CreateDocument();
  void EnableSaveItem();
  void EmptyWorkbench();
  void SetDocumentCommandsEnabled(bool enabled);
  bool LoadTranslation(const QString& file);
  QString FileToOpen(const QString& fileName);
  // compiled: when given, a compiled module is read as its decoded source
  // and *compiled tells whether it was one.
  // converted: when given, a file that reads as UTF-8 is offered to be read
  // converted to the document's code page, and *converted tells whether it was.
  bool ReadFileChecked(const QString& path, std::string (*loadError)(std::string_view), std::string& bytes,
                       bool* compiled = nullptr, bool* converted = nullptr);
  void ReopenItemChosen(QAction* item);
  void ShowIndex(tralvo::TextIdList ids);

  // The remembered pairs and window state (remembered_state_window.cpp):
  // a translation chosen from Reopen (or reopened at start) comes with its
  // original above, in the code page it was worked in.
  // resume: at start, where the original's entry brings back the
  // translation left open with it.
  void OpenFromReopen(const QString& file, bool resume = false);
  bool OpenPair(const tralvo::RememberedPair& pair, bool translationChosen);
  void UseCodePage(int number);
  void RememberPair();
  void ShowTitleFiles();
  void RestoreChecksPane();
  void RememberWindowState();
  void RestoreLastFolder();
  // Preferences > Load module from file... (module_files_window.cpp).
  void ShowLoadModuleItem(QMenu* preferences);
  void LoadModuleFromFile1Click();

  // Update to New Original: its caption from the module in force, and the
  // new original shown on top without touching the translation.
  void LabelUpdateOriginal1();
  void ShowUpdatedOriginal(const QString& file, const std::string& bytes);

  // Preferences > Code page, made when the Preferences menu first opens, and
  // the status-bar note for a file that reads as UTF-8 (code_page_menu.cpp).
  void ShowCodePageMenu(QMenu* preferences);
  void LabelCodePageMenu();  // again after every module switch
  void NoteUtf8File(const QString& path, const std::string& bytes);
  bool RereadPanes();  // false: a file could not be read, nothing changed
  // The translation's code page, which the original shares and the colouring
  // and the module follow (the checks are told by the caller).
  void PutCodePage(int number);

  // The translation pane's editor, row display and search dialogs.
  void CreateEditor();
  void Memo2PlaceBookmark();
  // The caret's row in the original's row display and in status panel 0.
  void ShowCaretRow();

  // The translation checks (checks_window.cpp).
  void CreateChecks();
  void CreateLanguageEngine();
  void CreateChecksPane();
  void ChecksUpdated(const std::vector<tralvo::TranslationChecks::LineSpan>& spans, bool all);
  void FilterTextIdList();
  // The checks' texts from the module in force, again after a module switch.
  void RelabelChecks();
  // The translation memory's pane, keys and commands (memory_window.cpp).
  void CreateTranslationMemory(const QString& programFolder);
  void ShowProgress();
  void GoToTranslationLine(int line, int column);
  void ShowFinding(const tralvo::Finding& finding);
  void GoToNext(bool untranslated, bool forward);
  void ShowCaretFinding();
  void JumpToRemark(const QString& target);
  void ShowMissingIdsInChecksPane();
  // The status bar names the file a command wrote (textId's "%1"), and how
  // many places Replace All changed (outcome_reports_window.cpp).
  void ReportWritten(std::string_view textId, const std::string& path);
  void ReportReplaced(std::size_t count);
  // The spelling check's dictionary ("" for none) with the translator's own
  // words, and the pane's context menu with suggestions over an unknown
  // word (spelling_window.cpp).
  void UseDictionary(const QString& name);
  void ShowPaneMenu(const QPoint& at);
  void AddToDictionary(const std::string& utf8Word);
  // Shows the Checks pane (closed at first: the translation pane is the work area).
  void OpenChecksPane();
  // The Text-ID list selects the entry of the translation's line (1-based)
  // without jumping (room_to_type_window.cpp).
  void SelectIdOfLine(int line);

  Dialogs& dialogs_;
  std::string programFolder_;  // file-system bytes, ending in "/"
  std::string settingsFolder_;  // holds Tralvo.ini; the same, but for an installed copy
  std::string withoutHome_;     // why settings are not kept (no home folder); "" when they are
  std::string stateFolder_;     // Tralvo's own remembered state; "" keeps none
  std::string dataFolder_;      // the user's data (modules, own words); "" keeps none
  std::shared_ptr<tralvo::SpellChecker> speller_;  // the dictionary in use, or null
  std::function<bool()> startupOpen_;
  LanguageEngine* engine_ = nullptr;  // a child of the window
  MemoryFeature* memory_ = nullptr;    // a child of the window
  std::unique_ptr<TMIRELAboutBox> aboutBox_;  // a window of its own, not a child

  tralvo::ReopenList reopen_;
  // For a merge with another running copy's list on close: the list as read,
  // and the files this copy put on it since.
  std::array<std::string, tralvo::ReopenList::kShown> reopenAtStart_;
  std::vector<std::string> reopenTouched_;
  int normalClientWidth_ = kDesignClientWidth;
  int normalClientHeight_ = kDesignClientHeight;
  TranslationDocument* document_ = nullptr;
  OriginalDocument* original_ = nullptr;
  ModifiedMark* modifiedMark_ = nullptr;
  PairMemory* pairs_ = nullptr;
  DesignedPaneSizes* paneSizes_ = nullptr;  // IDIndxSize and OrigLNG_H as read, or as dragged
  bool firstShowDone_ = false;
  bool startupDone_ = false;
  bool skipStartupOpen_ = false;
  bool closed_ = false;
  QString openDialogFile_;  // the open dialog starts from the file last chosen or given

  // Controls.
  QToolBar* PNL_puls_Edit = nullptr;
  QToolButton *Btn_Open = nullptr, *Btn_New = nullptr, *Btn_Save = nullptr, *Btn_Post = nullptr,
              *Btn_Test = nullptr, *Btn_Undo = nullptr, *Btn_Cut = nullptr, *Btn_Copy = nullptr,
              *Btn_Paste = nullptr;
  QWidget* Panel1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QListView* ListBox1 = nullptr;
  TextIdListModel* listModel_ = nullptr;
  QLabel* Label_TotTextID = nullptr;
  QSplitter* Splitter1 = nullptr;
  QSplitter* Splitter2 = nullptr;
  QWidget* Panel_Memo1 = nullptr;
  QWidget* Panel_Memo2 = nullptr;
  QLabel *Label_OrigName = nullptr, *Label_TransName = nullptr;
  QsciScintilla* Memo1 = nullptr;
  QsciScintilla* Memo2 = nullptr;
  QLabel* statusPanels_[3] = {nullptr, nullptr, nullptr};
  // The caret line's finding, and a note on the file last opened, in panel 2.
  StatusNote findingNote_, fileNote_;
  // Shared with the parts that hand it work, so that it outlives them
  // whatever order they go in; the window shuts it down first.
  std::shared_ptr<BackgroundWork> work_;
  EditorPane* editor_ = nullptr;
  RowDisplay* rowDisplay_ = nullptr;
  FindReplace* findReplace_ = nullptr;
  LiveChecks* liveChecks_ = nullptr;
  FindingMarks* findingMarks_ = nullptr;
  ChecksPane* checksPane_ = nullptr;
  GlossaryAssist* glossary_ = nullptr;
  WordProgress* wordProgress_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  QCheckBox* toDoOnly_ = nullptr;
  bool idRowsHidden_ = false;  // some rows of the Text-ID list are hidden by toDoOnly_

  // Menus. A language module can make any menu-bar item a run-time menu
  // ("&?", "&Language"), whose rebuild deletes the items under it: these
  // become null then, and every use checks.
  QPointer<QMenu> Reopen1, Translation1, Edit2, Search1, Jumpto1, Remark1, Test1, Preferences1, PopupMenu1;
  QPointer<QAction> Concordance1, Pretranslate1;
  QPointer<QAction> reopenItems_[tralvo::ReopenList::kShown];
  QPointer<QAction> UpdateOriginal1, Save1;
  QPointer<QMenu> CodePage1;
  QPointer<QAction> LoadModule1;
  QPointer<RemarkListDialog> remarkList_;
};
