#include "ui/language/about_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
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
#include "language/stored_texts.h"
#include "ui/platform/shell.h"
#include "io/messages.h"

namespace {

using tralvo::qt::FromBytes;

// The dialog's fixed client size, passed to setFixedSize.
constexpr int kClientWidth = 486;
constexpr int kClientHeight = 373;
constexpr int kMakersNameLeft = 376;
// The year of the release, in front of the makers' name.
const char kCopyrightCaption[] = "\xA9 2026 ";

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text = QString()) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  // Plain text, so captions from a language module are never read as markup.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// A label that sizes itself to its text, at a fixed place.
QLabel* PlacedLabel(QWidget* parent, const char* name, int left, int top, const QString& text = QString()) {
  QLabel* label = MakeLabel(parent, name, text);
  label->move(left, top);
  // The size fits the text given here; labels filled later call adjustSize again.
  label->adjustSize();
  return label;
}

QFrame* Bevel(QWidget* parent, const char* name, const QRect& place) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QString::fromLatin1(name));
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  frame->setGeometry(place);
  // The bevels lie over the buttons: Bevel4 at (288,328) with size 81x28 covers OKButton at
  // (289,329) with size 79x26. Without this attribute the frame would take the button's clicks.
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
  // The status tip keeps the raw hint, which urlMouseUp reads as the link's address; only the
  // tooltip goes through PlainToolTip.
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

QString JoinLines(const tralvo::CodePage& page, const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) text += '\n';
    text += lines[i];
  }
  return FromBytes(page, text);
}

void CentreOnScreen(QWidget* window) {
  // Falls back to the primary screen when the window has none yet, and does nothing when there is
  // no screen at all.
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  // alignedRect centres the frame size within the screen's available area, which leaves out areas
  // such as a taskbar.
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

// A 120-pixel bold italic font, large enough for the caption to fill the panel as a background
// mark.
QFont WatermarkPanel::WatermarkFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(120);
  font.setBold(true);
  font.setItalic(true);
  return font;
}

void WatermarkPanel::paintEvent(QPaintEvent* event) {
  // The frame is painted first, so the caption sits inside it, centred in the contents rectangle
  // in colour_.
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setFont(WatermarkFont());
  painter.setPen(colour_);
  painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
}

// ---------------------------------------------------------------- creation

TMIRELAboutBox::TMIRELAboutBox(LanguageEngine& engine, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), engine_(engine), dialogs_(dialogs) {
  // The controls must exist before FormCreate fills them.
  CreateControls();
  FormCreate();
  connect(&engine_, &LanguageEngine::moduleChanged, this, &TMIRELAboutBox::ShowModuleName);
  connect(&engine_, &LanguageEngine::aboutTextsChanged, this, &TMIRELAboutBox::ShowTexts);
  connect(&engine_, &LanguageEngine::licenceChanged, this, &TMIRELAboutBox::ShowLicenceView);
  connect(&engine_, &LanguageEngine::aboutBoxRequested, this, &TMIRELAboutBox::ShowAboutBox);
}

TMIRELAboutBox::~TMIRELAboutBox() {
  // The application-wide filter is removed only if a show installed it and no hide has removed it
  // yet.
  if (hintHandlerInstalled_) qApp->removeEventFilter(this);
}

void TMIRELAboutBox::CreateControls() {
  setObjectName(QStringLiteral("MIRELAboutBox"));
  setWindowTitle(QStringLiteral("About"));
  setFixedSize(kClientWidth, kClientHeight);
  QFont base = font();
  base.setPixelSize(11);
  // A pixel size keeps the text at the size the fixed layout assumes, whatever the screen's DPI.
  setFont(base);

  ProgramIcon = MakeLabel(this, "ProgramIcon");
  ProgramIcon->setGeometry(294, 14, 32, 32);
  ProgramIcon->setScaledContents(true);

  ProductName = PlacedLabel(this, "ProductName", 338, 14);
  vLabel = PlacedLabel(this, "vLabel", 408, 14, QStringLiteral(" v"));
  ProductVersion = PlacedLabel(this, "ProductVersion", 412, 14);
  ProductRevision = PlacedLabel(this, "ProductRevision", 448, 14);
  // The four parts of the product line share a 12-pixel black font, so they read as one line.
  for (QLabel* label : {ProductName, vLabel, ProductVersion, ProductRevision}) {
    PixelFont(label, 12);
    SetTextColour(label, Qt::black);
  }
  Label_Copy = PlacedLabel(this, "Label_Copy", 338, 30, FromBytes(engine_.Page(), kCopyrightCaption));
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
  // The Description button opens the readme; the command goes through RunGuarded via RunCommand.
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
  // With autoDefault off, Enter stays with the OK button.
  WhatisitBtn->setAutoDefault(false);
  connect(WhatisitBtn, &QPushButton::clicked, this, [this] { RunCommand([this] { WhatisitBtnClick(); }); });

  Label1 = MakeLabel(this, "Label1");
  Label1->setGeometry(8, 358, 473, 13);
  Label1->setAlignment(Qt::AlignCenter);
  LNG = MakeLabel(this, "LNG");
  // LNG is never shown; it only holds the module name.
  LNG->hide();

  // Mouse presses and releases on the three link labels reach eventFilter.
  for (QLabel* link : {url, Label_Trad, urlTrad}) link->installEventFilter(this);
}

void TMIRELAboutBox::FormCreate() {
  // The icon is set only when the application has one.
  if (!qApp->windowIcon().isNull()) ProgramIcon->setPixmap(qApp->windowIcon().pixmap(32, 32));

  const tralvo::ProductCaption& pc = engine_.ProductCaption();
  ProductName->setText(FromBytes(engine_.Page(), pc.name));
  ProductVersion->setText(FromBytes(engine_.Page(), pc.version));
  ProductRevision->setText(FromBytes(engine_.Page(), pc.revision));
  SetHint(ProgramIcon, FromBytes(engine_.Page(), pc.iconHint));
  ShowModuleName();
  ShowTexts();

  const tralvo::AboutBoxFixedTexts fixed = tralvo::FixedAboutTexts();
  url->setText(FromBytes(engine_.Page(), fixed.makersName));
  SetHint(url, FromBytes(engine_.Page(), fixed.homePage));
  Label_Crediti->setText(FromBytes(engine_.Page(), fixed.creditsCaption));
  // The texts were just set, so the labels are sized to them again.
  for (QLabel* label : {ProductName, ProductVersion, ProductRevision, url}) label->adjustSize();

  const QColor face = palette().color(QPalette::Button);
  // The watermark colour is derived from the palette's button face, so it follows the platform's
  // theme.
  const tralvo::Rgb mark =
      tralvo::WatermarkColour({static_cast<std::uint8_t>(face.red()), static_cast<std::uint8_t>(face.green()),
                               static_cast<std::uint8_t>(face.blue())});
  Panel1->SetWatermarkColour(QColor(mark.r, mark.g, mark.b));
}

// ---------------------------------------------------------------- showing

void TMIRELAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example restoring a minimised window,
  // and do not run FormShow again.
  if (!event->spontaneous()) RunCommand([this] { FormShow(); });
}

void TMIRELAboutBox::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Like the show, only a hide made by the program runs FormClose.
  if (!event->spontaneous()) FormClose();
}

void TMIRELAboutBox::FormShow() {
  CentreOnScreen(this);
  // Without LabelR, the memo grows up to Bevel3's top. Its bottom is 60 + 293 = 353, so the
  // geometry becomes y 8 with height 345.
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
  // geometry().right() is left + width - 1, so adding 1 places each label right after the one
  // before it.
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
    // Installed once per show; the flag keeps a second show from adding a second filter.
    qApp->installEventFilter(this);
    hintHandlerInstalled_ = true;
  }
  // ShowLicense only asks the engine for the licence. The memo gets its text from ShowLicenceView,
  // which is connected to licenceChanged.
  if (Memo1->document()->isEmpty()) ShowLicense();
  Memo1->moveCursor(QTextCursor::Start);
  // Writing the licence file yields an error only on failure, and that error is shown through the
  // dialogs.
  if (const auto error = tralvo::WriteLicenceRtf(engine_.ProgramFolderBytes(), engine_.Licence())) tralvo::Present(dialogs_, *error);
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
    // The cast to QMouseEvent is made only for press and release events, so other event types are
    // never read as mouse events.
    const bool left = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                          ? static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
                          : false;
    if (left && event->type() == QEvent::MouseButtonPress) {
      urlMouseDown(link);
      return true;
    }
    if (left && event->type() == QEvent::MouseButtonRelease) {
      // The release opens the link through RunCommand; the press only recolours the link.
      RunCommand([this, link] { urlMouseUp(link); });
      return true;
    }
  }
  // Every other event goes on to QDialog.
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- links

void TMIRELAboutBox::urlMouseDown(QLabel* link) { SetTextColour(link, Qt::red); }

void TMIRELAboutBox::urlMouseUp(QLabel* link) {
  // The address is the link's hint, which a module may have set: only web
  // and mail addresses leave the program.
  const tralvo::LinkTarget target = tralvo::DecideLinkTarget(tralvo::qt::ToBytesForDisplay(engine_.Page(), link->statusTip()));
  switch (target.kind) {
    case tralvo::LinkTarget::Kind::Shell:
      OpenWithShell(dialogs_, FromBytes(engine_.Page(), target.address), QString(), QString(), ShowMode::kShowNormal);
      break;
    case tralvo::LinkTarget::Kind::Url:
      OpenUrl(dialogs_, target.address, engine_.ProgramFolderBytes());
      break;
    case tralvo::LinkTarget::Kind::Refused:
      tralvo::Present(dialogs_, target.refusal);
      break;
  }
  // The link turns blue again whatever the outcome, which undoes the red colour set on the press.
  SetTextColour(link, Qt::blue);
}

// ---------------------------------------------------------------- licence and readme

void TMIRELAboutBox::ShowLicense() { engine_.MakeLicence(); }

void TMIRELAboutBox::ShowLicenceView() {
  // Qt has no reader for RTF: the core gives the same document as HTML.
  Memo1->setHtml(QString::fromLatin1(engine_.Licence().html));
}

std::unique_ptr<QDialog> TMIRELAboutBox::MakeReadmeViewer() const {
  // The viewer has no parent and stays on top. The unique_ptr alone owns it, so it is destroyed
  // when the caller drops it.
  auto viewer = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
  viewer->setObjectName(QStringLiteral("ReadmeViewer"));
  viewer->setWindowTitle(QStringLiteral("Readme"));
  // The viewer opens at the About box's size.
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
  // The Symbol font is used only when it is installed; otherwise the strip keeps the default font.
  if (QFontDatabase::families().contains(QStringLiteral("Symbol"), Qt::CaseInsensitive)) {
    QFont symbol = strip->font();
    symbol.setFamily(QStringLiteral("Symbol"));
    strip->setFont(symbol);
  }
  // The strip uses the same colour as the panel's watermark.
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
  // The readme lines are joined with '\n' and converted from the engine's code page.
  memo->setPlainText(JoinLines(engine_.Page(), tralvo::ReadmeBlock(engine_.Module())));
  row->addWidget(memo, 1);
  CentreOnScreen(viewer.get());
  return viewer;
}

void TMIRELAboutBox::WhatisitBtnClick() {
  const std::unique_ptr<QDialog> viewer = MakeReadmeViewer();
  // Application-modal: the rest of the program waits until the readme closes, and the viewer is
  // destroyed when this method returns.
  viewer->setWindowModality(Qt::ApplicationModal);
  viewer->exec();
}

// ---------------------------------------------------------------- the engine's state

void TMIRELAboutBox::ShowModuleName() { LNG->setText(FromBytes(engine_.Page(), engine_.ModuleName())); }

void TMIRELAboutBox::ShowTexts() {
  const tralvo::AboutBoxTexts& texts = engine_.AboutTexts();
  Label_Trad->setText(FromBytes(engine_.Page(), texts.translatorCaption));
  SetHint(Label_Trad, FromBytes(engine_.Page(), texts.translatorHint));
  urlTrad->setText(FromBytes(engine_.Page(), texts.moreTranslationsCaption));
  SetHint(urlTrad, FromBytes(engine_.Page(), texts.moreTranslationsHint));
  OKButton->setText(FromBytes(engine_.Page(), texts.okCaption));
  WhatisitBtn->setText(FromBytes(engine_.Page(), texts.descriptionCaption));
  SetHint(WhatisitBtn, FromBytes(engine_.Page(), texts.descriptionHint));
}

// The colour is read from Panel1, where FormCreate set it.
QColor TMIRELAboutBox::WatermarkColour() const { return Panel1->WatermarkColour(); }

// Commands from the buttons and links run through RunGuarded with the box's dialogs.
void TMIRELAboutBox::RunCommand(const std::function<void()>& command) { RunGuarded(dialogs_, command); }

// The box runs modally each time the engine asks for it.
void TMIRELAboutBox::ShowAboutBox() { exec(); }
