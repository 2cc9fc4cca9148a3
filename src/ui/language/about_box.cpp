#include "ui/language/about_box.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/platform/code_page_qt.h"
#include "ui/platform/plain_tooltip.h"
#include "language/about_logic.h"
#include "language/help_files.h"
#include "language/language_menu.h"
#include "language/stored_texts.h"
#include "ui/window/qt_host_window.h"
#include "ui/window/qt_menu_item.h"
#include "ui/platform/shell.h"
#include "io/user_folders.h"
#include "io/file_helpers.h"
#include "io/messages.h"

namespace {

using tralvo::qt::FromBytes;

constexpr int kClientWidth = 486;
constexpr int kClientHeight = 373;
constexpr int kMakersNameLeft = 376;
// The year of the release, in front of the makers' name.
const char kCopyrightCaption[] = "\xA9 2026 ";

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = QString()) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A label that sizes itself to its text, at a fixed place.
QLabel* PlacedLabel(QWidget* parent, const char* name, int left, int top, const QString& text = QString()) {
  QLabel* label = MakeLabel(parent, name, text);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QFrame* Bevel(QWidget* parent, const char* name, const QRect& place) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  frame->setGeometry(place);
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  return frame;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& hint,
                    const QRect& place) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  button->setStatusTip(hint);
  button->setToolTip(hint);
  return button;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

void SetHint(QWidget* widget, const QString& hint) {
  widget->setStatusTip(hint);
  widget->setToolTip(PlainToolTip(hint));
}

// Blue, underlined, with the hand cursor: a link whose address is its hint.
void MakeLink(QLabel* label) {
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  label->setCursor(Qt::PointingHandCursor);
  SetTextColour(label, Qt::blue);
}

void PixelFont(QWidget* widget, int pixels, bool bold = false) {
  QFont font = widget->font();
  font.setPixelSize(pixels);
  font.setBold(bold);
  widget->setFont(font);
}

QString JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += lines[i];
  }
  return FromBytes(text);
}

void CentreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  window->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window->frameSize(), screen->availableGeometry())
                   .topLeft());
}

}  // namespace

// ---------------------------------------------------------------- Panel1

WatermarkPanel::WatermarkPanel(QWidget* parent) : QFrame(parent), caption_(QStringLiteral("Info")) {
  setObjectName(QStringLiteral("Panel1"));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(2);
}

void WatermarkPanel::SetWatermarkColour(const QColor& colour) {
  colour_ = colour;
  update();
}

QFont WatermarkPanel::WatermarkFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(120);
  font.setBold(true);
  font.setItalic(true);
  return font;
}

void WatermarkPanel::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setFont(WatermarkFont());
  painter.setPen(colour_);
  painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

// ---------------------------------------------------------------- creation

TMIRELAboutBox::TMIRELAboutBox(QMainWindow* host, Dialogs& dialogs, std::string programFolder, QWidget* parent)
    : QDialog(parent), host_(host), dialogs_(dialogs), programFolder_(std::move(programFolder)) {
  if (programFolder_.empty()) programFolder_ = tralvo::ProgramFolder();
  if (programFolder_.back() != '/') programFolder_ += '/';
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
  if (host_) {
    // The remembered Language menu dies with the window's menus.
    connect(host_, &QObject::destroyed, this, [this] { applier_->ForgetLanguageMenuItem(); });
  }
  CreateControls();
  FormCreate();
}

TMIRELAboutBox::~TMIRELAboutBox() {
  if (hintHandlerInstalled_) qApp->removeEventFilter(this);
}

void TMIRELAboutBox::CreateControls() {
  setObjectName(QStringLiteral("MIRELAboutBox"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(kClientWidth, kClientHeight);
  QFont base = font();
  base.setPixelSize(11);
  setFont(base);

  ProgramIcon = MakeLabel(this, "ProgramIcon");
  ProgramIcon->setGeometry(294, 14, 32, 32);
  ProgramIcon->setScaledContents(true);

  ProductName = PlacedLabel(this, "ProductName", 338, 14);
  vLabel = PlacedLabel(this, "vLabel", 408, 14, QStringLiteral(" v"));
  ProductVersion = PlacedLabel(this, "ProductVersion", 412, 14);
  ProductRevision = PlacedLabel(this, "ProductRevision", 448, 14);
  for (QLabel* label : {ProductName, vLabel, ProductVersion, ProductRevision}) {
    PixelFont(label, 12);
    SetTextColour(label, Qt::black);
  }
  Label_Copy = PlacedLabel(this, "Label_Copy", 338, 30, FromBytes(kCopyrightCaption));
  url = PlacedLabel(this, "url", kMakersNameLeft, 30);
  MakeLink(url);
  Bevel1 = Bevel(this, "Bevel1", QRect(288, 8, 193, 45));

  LabelR = MakeLabel(this, "LabelR");
  LabelR->setGeometry(10, 10, 265, 41);
  LabelR->setWordWrap(true);
  Bevel3 = Bevel(this, "Bevel3", QRect(8, 8, 269, 45));

  Memo1 = new QTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(8, 60, 269, 293);
  Memo1->setReadOnly(true);
  Memo1->setAcceptRichText(false);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Memo1->setFrameStyle(QFrame::Panel | QFrame::Plain);
  SetHint(Memo1, QStringLiteral("License Agreement"));

  Panel1 = new WatermarkPanel(this);
  Panel1->setGeometry(288, 60, 193, 261);
  auto* column = new QVBoxLayout(Panel1);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(2);
  Label6 = MakeLabel(Panel1, "Label6");
  Label3 = MakeLabel(Panel1, "Label3", QStringLiteral("Credits:"));
  PixelFont(Label3, 11, true);
  Label_Crediti = MakeLabel(Panel1, "Label_Crediti");
  Label_Crediti->setWordWrap(true);  // the credit lines are wider than the panel in this platform's fonts
  Label_Trad = MakeLabel(Panel1, "Label_Trad");
  Label_Trad->setWordWrap(true);
  MakeLink(Label_Trad);
  urlTrad = MakeLabel(Panel1, "urlTrad");
  MakeLink(urlTrad);
  Label_SpecialT = MakeLabel(Panel1, "Label_SpecialT");
  Label_SpecialT->setWordWrap(true);
  for (QLabel* label : {Label6, Label3, Label_Crediti, Label_Trad, urlTrad, Label_SpecialT}) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(label);
  }
  column->addStretch(1);

  Bevel4 = Bevel(this, "Bevel4", QRect(288, 328, 81, 28));
  OKButton = Button(this, "OKButton", QStringLiteral("&OK"), QStringLiteral("Ok"), QRect(289, 329, 79, 26));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  Bevel2 = Bevel(this, "Bevel2", QRect(399, 328, 81, 28));
  WhatisitBtn = Button(this, "WhatisitBtn", QStringLiteral("Description"), QStringLiteral("Software description"),
                       QRect(400, 329, 79, 26));
  WhatisitBtn->setAutoDefault(false);
  connect(WhatisitBtn, &QPushButton::clicked, this, [this] { RunCommand([this] { WhatisitBtnClick(); }); });

  Label1 = MakeLabel(this, "Label1");
  Label1->setGeometry(8, 358, 473, 13);
  Label1->setAlignment(Qt::AlignCenter);
  LNG = MakeLabel(this, "LNG");
  LNG->hide();

  for (QLabel* link : {url, Label_Trad, urlTrad}) link->installEventFilter(this);
}

void TMIRELAboutBox::FormCreate() {
  if (!qApp->windowIcon().isNull()) ProgramIcon->setPixmap(qApp->windowIcon().pixmap(32, 32));

  if (!host_) {
    tralvo::ShowMessageBox(dialogs_, std::string(tralvo::kNoMainWindowCaption), std::string(tralvo::kNoMainWindowText));
    // Asked now, carried out by the event loop, as the program ends.
    QMetaObject::invokeMethod(
        this, [this] { terminate_(); }, Qt::QueuedConnection);
  } else {
    const tralvo::ProductCaption pc = tralvo::SplitDesignCaption(tralvo::qt::ToBytesForDisplay(host_->windowTitle()));
    ProductName->setText(FromBytes(pc.name));
    ProductVersion->setText(FromBytes(pc.version));
    ProductRevision->setText(FromBytes(pc.revision));
    SetHint(ProgramIcon, FromBytes(pc.iconHint));
    host_->setWindowTitle(FromBytes(pc.windowCaption));
  }

  const tralvo::AboutBoxFixedTexts fixed = tralvo::FixedAboutTexts();
  url->setText(FromBytes(fixed.makersName));
  SetHint(url, FromBytes(fixed.homePage));
  Label_Crediti->setText(FromBytes(fixed.creditsCaption));
  for (QLabel* label : {ProductName, ProductVersion, ProductRevision, url}) label->adjustSize();

  const QColor face = palette().color(QPalette::Button);
  const tralvo::Rgb mark =
      tralvo::WatermarkColour({static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
                               static_cast<std::uint8_t>(face.blue())});
  Panel1->SetWatermarkColour(QColor(mark.r, mark.g, mark.b));
}

// ---------------------------------------------------------------- showing

void TMIRELAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) RunCommand([this] { FormShow(); });
}

void TMIRELAboutBox::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  if (!event->spontaneous()) FormClose();
}

void TMIRELAboutBox::FormShow() {
  CentreOnScreen(this);
  if (LabelR->text().isEmpty()) {
    LabelR->hide();
    Bevel3->hide();
    const int bottom = Memo1->y() + Memo1->height();
    Memo1->setGeometry(Memo1->x(), Bevel3->y(), Memo1->width(), bottom - Bevel3->y());
  }
  // Captions set while the box was hidden are drawn afresh. The repaint is
  // left to the event loop: running events here would let a queued close
  // reach the box before its modal loop starts.
  for (QLabel* label : findChildren<QLabel*>())
    if (label->metaObject() == &QLabel::staticMetaObject) label->update();
  // The product block reads as one line: name, " v", version, revision.
  for (QLabel* label : {ProductName, vLabel, ProductVersion, ProductRevision}) label->adjustSize();
  vLabel->move(ProductName->geometry().right() + 1, vLabel->y());
  ProductVersion->move(vLabel->geometry().right() + 1, ProductVersion->y());
  ProductRevision->move(ProductVersion->geometry().right() + 1, ProductRevision->y());
  // The makers' name follows the year; this platform's fonts run wider
  // than the design's, so it moves right when the year needs the room.
  Label_Copy->adjustSize();
  url->adjustSize();
  url->move(qMax(kMakersNameLeft, Label_Copy->geometry().right() + 1), url->y());

  Memo1->setFocus();
  if (!hintHandlerInstalled_) {
    qApp->installEventFilter(this);
    hintHandlerInstalled_ = true;
  }
  if (Memo1->document()->isEmpty()) ShowLicense();
  Memo1->moveCursor(QTextCursor::Start);
  if (const auto error = tralvo::WriteLicenceRtf(programFolder_, licence_)) tralvo::Present(dialogs_, *error);
}

void TMIRELAboutBox::FormClose() {
  OKButton->setText(
      QString::fromLatin1(tralvo::kOkDesignCaption.data(), static_cast<qsizetype>(tralvo::kOkDesignCaption.size())));
  if (hintHandlerInstalled_) {
    qApp->removeEventFilter(this);
    hintHandlerInstalled_ = false;
  }
}

void TMIRELAboutBox::keyPressEvent(QKeyEvent* event) {
  // Esc presses OK, as the box's only way out.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    OKButton->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TMIRELAboutBox::eventFilter(QObject* watched, QEvent* event) {
  // While the box is shown, every hint of the program goes to its hint line.
  if (hintHandlerInstalled_ && event->type() == QEvent::StatusTip) {
    Label1->setText(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  auto* link = qobject_cast<QLabel*>(watched);
  if (link && (link == url || link == Label_Trad || link == urlTrad)) {
    const bool left = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                          ? static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                          : false;
    if (left && event->type() == QEvent::MouseButtonPress) {
      urlMouseDown(link);
      return true;
    }
    if (left && event->type() == QEvent::MouseButtonRelease) {
      RunCommand([this, link] { urlMouseUp(link); });
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- links

void TMIRELAboutBox::urlMouseDown(QLabel* link) { SetTextColour(link, Qt::red); }

void TMIRELAboutBox::urlMouseUp(QLabel* link) {
  // The address is the link's hint, which a module may have set: only web
  // and mail addresses leave the program.
  const tralvo::LinkTarget target = tralvo::DecideLinkTarget(tralvo::qt::ToBytesForDisplay(link->statusTip()));
  switch (target.kind) {
    case tralvo::LinkTarget::Kind::Shell:
      OpenWithShell(dialogs_, FromBytes(target.address), QString(), QString(), ShowMode::kShowNormal);
      break;
    case tralvo::LinkTarget::Kind::Url:
      OpenUrl(dialogs_, target.address, programFolder_);
      break;
    case tralvo::LinkTarget::Kind::Refused:
      tralvo::Present(dialogs_, target.refusal);
      break;
  }
  SetTextColour(link, Qt::blue);
}

// ---------------------------------------------------------------- licence and readme

void TMIRELAboutBox::ShowLicense() {
  tralvo::ShowLicenceResult r = tralvo::ShowLicence(programFolder_, Caption(ProductName));
  licence_ = std::move(r.view);
  // Qt has no reader for RTF: the core gives the same document as HTML.
  Memo1->setHtml(QString::fromLatin1(licence_.html));
  if (r.pageError) {
    tralvo::Present(dialogs_, *r.pageError);
    terminate_();
  }
}

std::unique_ptr<QDialog> TMIRELAboutBox::MakeReadmeViewer() const {
  auto viewer = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
  viewer->setObjectName(QStringLiteral("ReadmeViewer"));
  viewer->setWindowTitle(QStringLiteral("Readme"));
  viewer->resize(size());
  auto* row = new QHBoxLayout(viewer.get());
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);

  // A column of single letters: decoration only.
  auto* strip =
      new QLabel(QString::fromLatin1(tralvo::kReadmeStrip.data(), static_cast<qsizetype>(tralvo::kReadmeStrip.size())),
                 viewer.get());
  strip->setObjectName(QStringLiteral("ReadmeStrip"));
  strip->setFixedWidth(10);
  strip->setWordWrap(true);
  strip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  if (QFontDatabase::families().contains(QStringLiteral("Symbol"), Qt::CaseInsensitive)) {
    QFont symbol = strip->font();
    symbol.setFamily(QStringLiteral("Symbol"));
    strip->setFont(symbol);
  }
  SetTextColour(strip, WatermarkColour());
  row->addWidget(strip);

  auto* memo = new QPlainTextEdit(viewer.get());
  memo->setObjectName(QStringLiteral("ReadmeMemo"));
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont memoFont = memo->font();
  memoFont.setPointSize(10);
  memo->setFont(memoFont);
  memo->setReadOnly(true);
  memo->setPlainText(JoinLines(tralvo::ReadmeBlock(ModuleLines)));
  row->addWidget(memo, 1);
  CentreOnScreen(viewer.get());
  return viewer;
}

void TMIRELAboutBox::WhatisitBtnClick() {
  const std::unique_ptr<QDialog> viewer = MakeReadmeViewer();
  viewer->setWindowModality(Qt::ApplicationModal);
  viewer->exec();
}

// ---------------------------------------------------------------- loading

std::string TMIRELAboutBox::Caption(const QLabel* label) const { return tralvo::qt::ToBytesForDisplay(label->text()); }

std::string TMIRELAboutBox::ModuleName() const { return Caption(LNG); }

tralvo::ProductIdentity TMIRELAboutBox::Product() const {
  tralvo::ProductIdentity p;
  p.name = Caption(ProductName);
  p.version = Caption(ProductVersion);
  return p;
}


QColor TMIRELAboutBox::WatermarkColour() const { return Panel1->WatermarkColour(); }

void TMIRELAboutBox::LoadBuiltInModule() {
  ModuleLines.Assign(tralvo::BuiltInModuleLines());
  LNG->setText(FromBytes(tralvo::kBuiltInModuleName));
}

void TMIRELAboutBox::SetModuleFolders(std::vector<std::string> folders) {
  moduleFolders_ = folders;
  applier_->SetModuleFolders(std::move(folders));
}

// The user's module folder comes before the installed one; a copy run from
// its own folder has just that folder.
std::string TMIRELAboutBox::ModuleFolderOf(const std::string& fileName) const {
  return moduleFolders_.empty() ? programFolder_ : tralvo::ModuleFolderOf(moduleFolders_, fileName);
}

void TMIRELAboutBox::LoadLanguageModule(std::string_view name, bool apply) {
  PutInForce(tralvo::LoadLanguageModuleDecision(name, ModuleFolderOf(std::string(name) + ".lng"), Product(), acmp_),
             apply);
}

void TMIRELAboutBox::PutInForce(tralvo::ModuleLoadResult r, bool apply) {
  // The module in force changes before the report is read, as the report
  // describes the outcome.
  ModuleLines.Assign(std::move(r.lines));
  LNG->setText(FromBytes(r.moduleName));
  for (const tralvo::Notice& notice : r.notices) tralvo::Present(dialogs_, notice);
  if (apply) ApplyLanguage();
}

void TMIRELAboutBox::ApplyLanguage() {
  if (!host_) return;
  QtHostWindow host(host_, *binding_);
  applier_->ApplyLanguage(ModuleLines, &host, this);
  if (languageApplied_) languageApplied_();
}

void TMIRELAboutBox::SetTexts(const tralvo::AboutBoxTexts& texts) {
  Label_Trad->setText(FromBytes(texts.translatorCaption));
  SetHint(Label_Trad, FromBytes(texts.translatorHint));
  urlTrad->setText(FromBytes(texts.moreTranslationsCaption));
  SetHint(urlTrad, FromBytes(texts.moreTranslationsHint));
  OKButton->setText(FromBytes(texts.okCaption));
  if (texts.descriptionChanged) {
    WhatisitBtn->setText(FromBytes(texts.descriptionCaption));
    SetHint(WhatisitBtn, FromBytes(texts.descriptionHint));
  }
}

void TMIRELAboutBox::SelectBuiltInModule() { LoadLanguageModule(tralvo::kBuiltInModuleName, true); }

void TMIRELAboutBox::SelectModuleFile(QAction* sender) {
  if (!sender) return;
  // The item names its file as the file system spells it; an item without
  // one loads its caption + ".lng".
  const tralvo::MenuItem* item = binding_->ItemFor(sender);
  const std::string file = item ? item->ModuleFile() : std::string();
  if (file.empty()) {
    LoadLanguageModule(tralvo::qt::ToBytesForDisplay(sender->text()), true);
    return;
  }
  PutInForce(tralvo::LoadListedModuleFile(file, ModuleFolderOf(file), Product(), acmp_), true);
}

void TMIRELAboutBox::BuildLanguageMenu() {
  applier_->BuildLanguageMenu();
}

void TMIRELAboutBox::BuildHelpMenu(QAction* helpItem) {
  if (tralvo::MenuItem* item = binding_->ItemFor(helpItem))
    tralvo::BuildHelpMenu(*item, ModuleLines);
}

// ---------------------------------------------------------------- commands

void TMIRELAboutBox::RunCommand(const std::function<void()>& command) { RunGuarded(dialogs_, command); }

void TMIRELAboutBox::RunMenuCommand(tralvo::MenuAction action, QAction* item) {
  RunCommand([this, action, item] {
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

void TMIRELAboutBox::ShowAboutBox() { exec(); }

// The stored addresses are read at the moment of the click.
void TMIRELAboutBox::OpenDownloadPage() { OpenUrl(dialogs_, tralvo::StoredTexts::DownloadPageAddress(), programFolder_); }
void TMIRELAboutBox::OpenForumPage() { OpenUrl(dialogs_, tralvo::StoredTexts::ForumAddress(), programFolder_); }
void TMIRELAboutBox::OpenHomePage() { OpenUrl(dialogs_, tralvo::StoredTexts::HomePageAddress(), programFolder_); }
void TMIRELAboutBox::MailMakers() {
  OpenWithShell(dialogs_, FromBytes(tralvo::StoredTexts::ProblemReportAddress()), QString(), QString(),
                ShowMode::kShowNormal);
}

void TMIRELAboutBox::GenerateHelpFiles() {
  if (Memo1->document()->isEmpty() || tralvo::LicencePageMissing(programFolder_)) ShowLicense();
  const tralvo::HelpPages pages =
      tralvo::BuildHelpPages(ModuleLines, tralvo::qt::ToBytesForDisplay(WhatisitBtn->text()));
  const tralvo::HelpFilesResult result = tralvo::WriteHelpFiles(programFolder_, pages);
  for (const tralvo::Notice& notice : result.notices) tralvo::Present(dialogs_, notice);
  if (result.canOpen)
    OpenWithShell(dialogs_, QFile::decodeName(result.entryPage.c_str()), QString(), QString(),
                  ShowMode::kShowMaximized);
}
