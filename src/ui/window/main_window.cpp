// Construction of the main window: controls, menus, toolbar and layout as
// designed. The handlers live in the files named in main_window.h.
#include "ui/window/main_window.h"
#include "ui/editor/pane_edits.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/platform/background_work.h"
#include "ui/platform/code_page_qt.h"
#include "ui/language/about_box.h"
#include "ui/language/language_engine.h"
#include "ui/window/design_menus.h"
#include "ui/window/designed_pane_sizes.h"
#include "ui/platform/word_elided_label.h"
#include "ui/editor/find_replace_dialogs.h"
#include "ui/document/pair_memory.h"
#include "language/about_logic.h"
#include "ui/editor/pane_text.h"
#include "ui/window/qt_menu_item.h"
#include "ui/editor/text_id_list_model.h"
#include "ui/window/toolbar_icons.h"
#include "io/file_helpers.h"
#include "io/user_folders.h"

namespace {

// Scintilla sizes fonts in points; the panes are designed in pixels.
QFont PaneFont(const QWidget* pane, int pixels) {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(pixels * 72.0 / (pane->logicalDpiY() > 0 ? pane->logicalDpiY() : 96));
  return font;
}

void SetUpPane(QsciScintilla* pane, int fontPixels) {
  pane->setUtf8(true);
  pane->setEolMode(QsciScintilla::EolWindows);
  pane->setWrapMode(QsciScintilla::WrapNone);
  pane->setFont(PaneFont(pane, fontPixels));
  pane->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 1);
  pane->SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH, 1);
  // A caret that leaves the view scrolls it just enough, so a jump that
  // comes from the end of the text leaves its target at the top edge.
  pane->SendScintilla(QsciScintillaBase::SCI_SETYCARETPOLICY, QsciScintillaBase::CARET_EVEN, 0L);
}

QLabel* PlainLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A title label in the colours of an active window caption.
QLabel* TitleLabel(const char* name, const QString& text, QWidget* parent) {
  QLabel* label = PlainLabel(name, text, parent);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::WindowText, palette.color(QPalette::Active, QPalette::HighlightedText));
  label->setPalette(palette);
  label->setAutoFillBackground(true);
  label->setContentsMargins(4, 1, 4, 1);
  return label;
}

}  // namespace

TForm1::TForm1(Dialogs& dialogs, const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), work_(std::make_shared<BackgroundWork>()) {
  bool installed = false;
  if (programFolder.isEmpty()) {
    const tralvo::UserFolders folders = tralvo::UserFoldersOfThisProgram();
    programFolder_ = folders.pages;
    settingsFolder_ = folders.settings;
    withoutHome_ = folders.withoutHome;
    installed = folders.installed;
    stateFolder_ = folders.state;
    if (!folders.modules.empty() && folders.modules.front() != folders.settings) dataFolder_ = folders.modules.front();
    else dataFolder_ = folders.settings;
  } else {
    programFolder_ = QFile::encodeName(programFolder).toStdString();
  }
  // Every path the window makes is absolute: the current folder is never
  // changed, nor relied on.
  const auto absolute = [](const std::string& folder) {
    return folder.empty() ? folder
                          : QFile::encodeName(QDir(QFile::decodeName(folder.c_str())).absolutePath()).toStdString();
  };
  programFolder_ = absolute(programFolder_);
  settingsFolder_ = absolute(settingsFolder_);
  if (programFolder_.empty() || programFolder_.back() != '/') programFolder_ += '/';
  if (!settingsFolder_.empty() && settingsFolder_.back() != '/') settingsFolder_ += '/';
  if (settingsFolder_.empty() && withoutHome_.empty()) settingsFolder_ = programFolder_;
  if (!programFolder.isEmpty()) stateFolder_ = dataFolder_ = programFolder_;
  pairs_ = new PairMemory(stateFolder_, this);
  // Until a file is chosen the open dialog starts in the folder last used
  // (remembered_state_window.cpp), else in the program folder, or for an
  // installed copy (whose program folder is a cache) in the user's documents.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  openDialogFile_ = (installed && !documents.isEmpty() ? documents + QLatin1Char('/')
                                                       : QFile::decodeName(programFolder_.c_str())) +
                    QStringLiteral("*.txt");
  // Before the panes exist: their accessible interfaces (pane_edits.h).
  pane_edits::InstallPlainAccessibility();

  setObjectName(QStringLiteral("Form1"));
  CreateMenus();
  CreateToolbar();
  MakeDocuments();
  CreatePanels();
  CreateDocument();
  CreateStatusBar();
  CreateEditor();
  CreateChecks();
  resize(kDesignClientWidth, kDesignClientHeight);
  FormCreate();
  // After FormCreate: the engine gives the window its caption.
  CreateLanguageEngine();
  CreateTranslationMemory(programFolder);
}

void TForm1::CreateLanguageEngine() {
  engine_ = new LanguageEngine(this, dialogs_, programFolder_, this);
  // The module is read in the documents' code page (Tralvo.ini's).
  engine_->SetCodePage(document_->Page());
  aboutBox_ = std::make_unique<TMIRELAboutBox>(*engine_, dialogs_);
  connect(engine_, &LanguageEngine::languageApplied, this, [this] {
    RelabelChecks();
    findReplace_->Relabel([this](std::string_view id) { return tralvo::qt::FromBytes(UiPage(), GetText(id)); });
    LabelCodePageMenu();
  });
}

// Nothing runs on after the window and its documents: work not started is
// dropped, work under way is waited for, and no result comes in.
TForm1::~TForm1() { work_->Shutdown(); }

std::string TForm1::GetText(std::string_view id) const {
  // Until the engine is made (during construction) every text is its fallback.
  return engine_ ? engine_->GetText(id) : tralvo::ModuleText::Fallback(id);
}

const tralvo::CodePage& TForm1::UiPage() const { return engine_ ? engine_->Page() : dialogs_.Page(); }

const tralvo::CodePage& TForm1::TextPage() const { return document_->Page(); }

void TForm1::RunCommand(const std::function<void()>& command) { RunGuarded(dialogs_, command); }

void TForm1::CreateMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QString::fromLatin1(tralvo::kMainMenuName.data(), static_cast<qsizetype>(tralvo::kMainMenuName.size())));
  const QHash<QByteArray, QAction*> items = BuildDesignMenus(tralvo::MainMenuDesign(), bar);
  const auto bind = [this](QAction* item, void (TForm1::*handler)()) {
    connect(item, &QAction::triggered, this, [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
  };
  const std::pair<const char*, void (TForm1::*)()> commands[] = {
      {"New1", &TForm1::New1Click},         {"OpenTranslation1", &TForm1::OpenTranslation1Click},
      {"Save1", &TForm1::Save1Click},       {"SaveAs1", &TForm1::SaveAs1Click},
      {"Send1", &TForm1::Send1Click},       {"Exit1", &TForm1::Exit1Click},
      {"Undo1", &TForm1::Undo1Click},       {"Cut2", &TForm1::Cut1Click},
      {"copy2", &TForm1::Copy1Click},       {"paste2", &TForm1::Paste1Click},
      {"Find1", &TForm1::Find1Click},       {"Replace1", &TForm1::Replace1Click},
      {"FindNext1", &TForm1::FindNext1Click}, {"fakelng1", &TForm1::fakelng1Click},
      {"checkidmatch1", &TForm1::checkidmatch1Click}, {"HelpPreview1", &TForm1::HelpPreview1Click},
      {"Make1", &TForm1::Make1Click},       {"UpdateOriginal1", &TForm1::UpdateOriginal1Click},
  };
  for (const auto& [name, handler] : commands) bind(items.value(name), handler);

  connect(items.value("Open1"), &QAction::triggered, this, [this] { RunCommand([this] { Open1Click(); }); });
  Reopen1 = items.value("Reopen1")->menu();
  const QList<QAction*> reopenItems = Reopen1->actions();
  for (int i = 0; i < tralvo::ReopenList::kShown && i < reopenItems.size(); ++i) {
    QAction* item = reopenItems[i];
    connect(item, &QAction::triggered, this, [this, item] { RunCommand([this, item] { ReopenItemChosen(item); }); });
    reopenItems_[i] = item;
  }
  // Each bookmark item runs its command with its own tag as the number.
  for (QAction* set : items.value("SetBookmark1")->menu()->actions())
    connect(set, &QAction::triggered, this,
            [this, set] { RunCommand([this, set] { N01Click(set->property(QtMenuBinding::kTagProperty).toInt()); }); });
  for (QAction* go : items.value("GotoBookmarks1")->menu()->actions())
    connect(go, &QAction::triggered, this,
            [this, go] { RunCommand([this, go] { N02Click(go->property(QtMenuBinding::kTagProperty).toInt()); }); });
  // The Text-ID jumps go to their item's hint.
  for (const char* name : {"MAINMENU2", "MENU1", "TranslatorName1", "README1", "HHTITLE1", "HHTEXT1"}) {
    QAction* a = items.value(name);
    connect(a, &QAction::triggered, this, [this, a] { RunCommand([this, a] { MAINMENU2Click(a); }); });
  }
  Translation1 = items.value("Translation1")->menu();
  Edit2 = items.value("Edit2")->menu();
  Search1 = items.value("Search1")->menu();
  Jumpto1 = items.value("Jumpto1")->menu();
  connect(Jumpto1, &QMenu::aboutToShow, this, [this] { RunCommand([this] { Jumpto1Click(); }); });
  Remark1 = items.value("Remark1")->menu();
  Test1 = items.value("Test1")->menu();
  UpdateOriginal1 = items.value("UpdateOriginal1");
  Save1 = items.value("Save1");
  connect(Test1, &QMenu::aboutToShow, this, [this] { LabelUpdateOriginal1(); });
  // The Code page submenu is made when Preferences first opens.
  QMenu* preferences = Preferences1 = items.value("Preferences1")->menu();
  connect(preferences, &QMenu::aboutToShow, this, [this, preferences] { ShowCodePageMenu(preferences); });
  connect(preferences, &QMenu::aboutToShow, this, [this, preferences] { ShowLoadModuleItem(preferences); });
  Concordance1 = items.value("Concordance1");
  Pretranslate1 = items.value("Pretranslate1");

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QString::fromLatin1(tralvo::kPopupMenuName.data(), static_cast<qsizetype>(tralvo::kPopupMenuName.size())));
  const QHash<QByteArray, QAction*> popup = BuildDesignMenus(tralvo::PopupMenuDesign(), PopupMenu1);
  bind(popup.value("Cut1"), &TForm1::Cut1Click);
  bind(popup.value("Copy1"), &TForm1::Copy1Click);
  bind(popup.value("Paste1"), &TForm1::Paste1Click);
  // The context menu's shortcuts belong to the pane's own keys, not to the window.
  for (QAction* a : PopupMenu1->actions()) a->setShortcutContext(Qt::WidgetShortcut);
}

QToolButton* TForm1::AddButton(const char* name, ToolbarPicture picture, const QString& hint,
                               void (TForm1::*handler)()) {
  auto* button = new QToolButton(PNL_puls_Edit);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(ToolbarIcon(picture));
  button->setAutoRaise(true);
  button->setFixedSize(25, 22);
  button->setIconSize(QSize(16, 16));
  button->setToolTip(hint);
  button->setStatusTip(hint);
  button->setFocusPolicy(Qt::NoFocus);
  button->setEnabled(false);
  if (handler)
    connect(button, &QToolButton::clicked, this, [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
  PNL_puls_Edit->addWidget(button);
  return button;
}

void TForm1::CreateToolbar() {
  PNL_puls_Edit = new QToolBar(this);
  PNL_puls_Edit->setObjectName(QStringLiteral("PNL_puls_Edit"));
  PNL_puls_Edit->setMovable(false);
  PNL_puls_Edit->setFloatable(false);
  PNL_puls_Edit->setContextMenuPolicy(Qt::PreventContextMenu);
  PNL_puls_Edit->setFixedHeight(26);
  PNL_puls_Edit->setIconSize(QSize(16, 16));
  addToolBar(Qt::TopToolBarArea, PNL_puls_Edit);

  // The open command takes an optional file name, so its button has its own binding.
  Btn_Open = AddButton("Btn_Open", ToolbarPicture::Open, QStringLiteral("Opens a LNG source (Ctrl+O)"), nullptr);
  Btn_Open->setEnabled(true);
  connect(Btn_Open, &QToolButton::clicked, this, [this] { RunCommand([this] { Open1Click(); }); });
  Btn_New = AddButton("Btn_New", ToolbarPicture::New, QStringLiteral("New file"), &TForm1::New1Click);
  Btn_Save = AddButton("Btn_Save", ToolbarPicture::Save, QStringLiteral("Saves the translation (Ctrl+S)"), &TForm1::Save1Click);
  PNL_puls_Edit->addSeparator();
  Btn_Post = AddButton("Btn_Post", ToolbarPicture::Post, QStringLiteral("Send the translation to the makers"), &TForm1::Send1Click);
  Btn_Test = AddButton("Btn_Test", ToolbarPicture::Test, QStringLiteral("Test (F9)"), &TForm1::fakelng1Click);
  PNL_puls_Edit->addSeparator();
  Btn_Undo = AddButton("Btn_Undo", ToolbarPicture::Undo, QStringLiteral("Undo (Ctrl+Z)"), &TForm1::Undo1Click);
  PNL_puls_Edit->addSeparator();
  Btn_Cut = AddButton("Btn_Cut", ToolbarPicture::Cut, QStringLiteral("Cut (Ctrl+X)"), &TForm1::Cut1Click);
  Btn_Copy = AddButton("Btn_Copy", ToolbarPicture::Copy, QStringLiteral("Copy (Ctrl+C)"), &TForm1::Copy1Click);
  Btn_Paste = AddButton("Btn_Paste", ToolbarPicture::Paste, QStringLiteral("Paste (Ctrl+V)"), &TForm1::Paste1Click);
}

void TForm1::CreatePanels() {
  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(8);
  Splitter1->setChildrenCollapsible(false);

  // The left panel: search box, Text-ID list, count.
  Panel1 = new QWidget(Splitter1);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  auto* left = new QVBoxLayout(Panel1);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(2);
  auto* panel2 = new QWidget(Panel1);
  panel2->setObjectName(QStringLiteral("Panel2"));
  panel2->setFixedHeight(40);
  auto* top = new QVBoxLayout(panel2);
  top->setContentsMargins(2, 0, 2, 0);
  top->setSpacing(1);
  top->addWidget(PlainLabel("Label1", QStringLiteral("Text ID"), panel2));
  Edit1 = new QLineEdit(panel2);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setEnabled(false);
  top->addWidget(Edit1);
  left->addWidget(panel2);
  ListBox1 = new QListView(Panel1);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  listModel_ = new TextIdListModel(ListBox1);
  ListBox1->setModel(listModel_);
  connect(listModel_, &TextIdListModel::statesChanged, ListBox1->viewport(), qOverload<>(&QWidget::update));
  ListBox1->setUniformItemSizes(true);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListBox1->setEnabled(false);
  left->addWidget(ListBox1, 1);
  Label_TotTextID = PlainLabel("Label_TotTextID", QStringLiteral("0"), Panel1);
  Label_TotTextID->setContentsMargins(2, 0, 2, 2);
  left->addWidget(Label_TotTextID);

  // The two panes, one above the other.
  auto* memos = new QWidget(Splitter1);
  memos->setObjectName(QStringLiteral("Panel_Memos"));
  auto* memosLayout = new QVBoxLayout(memos);
  memosLayout->setContentsMargins(0, 0, 0, 0);
  Splitter2 = new QSplitter(Qt::Vertical, memos);
  Splitter2->setObjectName(QStringLiteral("Splitter2"));
  Splitter2->setHandleWidth(8);
  Splitter2->setChildrenCollapsible(false);
  memosLayout->addWidget(Splitter2);

  auto makePane = [this](const char* panelName, const char* titleName, const QString& title,
                         const char* nameLabel, QLabel*& nameOut, const char* paneName) {
    auto* panel = new QFrame(Splitter2);
    panel->setObjectName(QString::fromLatin1(panelName));
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(3, 3, 3, 3);
    v->setSpacing(2);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(TitleLabel(titleName, title, panel));
    nameOut = PlainLabel(nameLabel, QString(), panel);
    nameOut->setTextInteractionFlags(Qt::TextSelectableByMouse);
    header->addWidget(nameOut, 1);
    v->addLayout(header);
    auto* pane = new QsciScintilla(panel);
    pane->setObjectName(QString::fromLatin1(paneName));
    pane->setMinimumSize(40, 24);  // lets the panel take its designed 65 pixels
    v->addWidget(pane, 1);
    return std::pair<QWidget*, QsciScintilla*>(panel, pane);
  };
  std::tie(Panel_Memo1, Memo1) =
      makePane("Panel_Memo1", "Label_OrigFile", QStringLiteral("Original File"), "Label_OrigName", Label_OrigName, "Memo1");
  std::tie(Panel_Memo2, Memo2) =
      makePane("Panel_Memo2", "Label_TransFile", QString::fromLatin1(kTranslationTitle), "Label_TransName", Label_TransName, "Memo2");

  // The panes show the documents' texts (the original's is uncoloured).
  original_->ShowIn(Memo1);
  document_->ShowIn(Memo2);
  SetUpPane(Memo1, 12);
  Memo1->setReadOnly(true);
  Memo1->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
  const QColor face = Memo1->palette().color(QPalette::Button);
  Memo1->SendScintilla(QsciScintillaBase::SCI_STYLESETBACK, QsciScintillaBase::STYLE_DEFAULT, face);
  Memo1->SendScintilla(QsciScintillaBase::SCI_STYLECLEARALL);
  Memo1->setCaretLineVisible(false);
  Memo1->setMarginWidth(1, 0);
  // Its text changes only as a whole, at an open, a piece at a time: each
  // piece reported afterwards would cost a count from the start of the text.
  pane_edits::ReportEditsBeforehand(Memo1);
  Memo1->setText(QStringLiteral("Memo1"));

  SetUpPane(Memo2, 13);
  Memo2->setTabWidth(3);
  Memo2->setEnabled(false);
  Memo2->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Memo2, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { RunCommand([this, at] { ShowPaneMenu(at); }); });
  Memo2->setText(QStringLiteral("Memo2"));
  document_->MarkSaved();  // the design's placeholder is nothing to save

  // The left panel and the original's panel keep their sizes when the window grows.
  Splitter1->setStretchFactor(0, 0);
  Splitter1->setStretchFactor(1, 1);
  Splitter2->setStretchFactor(0, 0);
  Splitter2->setStretchFactor(1, 1);
  setCentralWidget(Splitter1);
  paneSizes_ = new DesignedPaneSizes(Splitter1, Splitter2, this);

  connect(ListBox1, &QListView::clicked, this, [this] { RunCommand([this] { ListBox1Click(); }); });
  connect(ListBox1, &QListView::doubleClicked, this, [this] { RunCommand([this] { ListBox1Click(); }); });
  // Enter in the list, and Enter in the search box, jump as a click does.
  connect(ListBox1, &QListView::activated, this, [this] { RunCommand([this] { ListBox1Click(); }); });
  connect(Edit1, &QLineEdit::returnPressed, this, [this] { RunCommand([this] { ListBox1Click(); }); });
  connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { RunCommand([this] { ListBox1Change(); }); });
  connect(Edit1, &QLineEdit::textChanged, this, [this] { RunCommand([this] { Edit1Change(); }); });
}

void TForm1::CreateStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar1"));
  const int widths[3] = {80, 35, 0};
  for (int i = 0; i < 3; ++i) {
    const QString name = QStringLiteral("StatusBar1Panel%1").arg(i);
    // The hint panel takes what is left and shows whole words of a long hint.
    if (widths[i]) {
      statusPanels_[i] = PlainLabel(name.toLatin1().constData(), QString(), bar);
    } else {
      statusPanels_[i] = new WordElidedLabel(bar);
      statusPanels_[i]->setObjectName(name);
      statusPanels_[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    statusPanels_[i]->setFrameShape(QFrame::StyledPanel);
    statusPanels_[i]->setFrameShadow(QFrame::Sunken);
    if (widths[i]) statusPanels_[i]->setFixedWidth(widths[i]);
    bar->addWidget(statusPanels_[i], widths[i] ? 0 : 3);
  }
  findingNote_.SetPanel(statusPanels_[2]);
  fileNote_.SetPanel(statusPanels_[2]);
}
