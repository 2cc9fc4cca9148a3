// The main window's life: creation with the settings file, the first
// showing, activation, the hint handler and closing.
#include <Qsci/qsciscintilla.h>

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include "ui/checks/live_checks.h"
#include "ui/platform/code_page_qt.h"
#include "text/letter_case.h"
#include "ui/language/language_engine.h"
#include "ui/window/main_window.h"

#include "ui/window/first_frame.h"
#include "ui/window/designed_pane_sizes.h"
#include "ui/document/pair_memory.h"
#include "ui/editor/editor_pane.h"
#include "ui/editor/lng_lexer.h"
#include "ui/editor/pane_text.h"
#include "io/file_helpers.h"
#include "io/messages.h"
#include "io/redirect_page.h"
#include "document/settings_file.h"

namespace {

constexpr int kDesignIndexWidth = 113;
constexpr int kDesignOriginalHeight = 65;

std::string SettingsPath(const std::string& folder) { return folder + std::string(tralvo::kSettingsFileName); }

}  // namespace

void TForm1::FormCreate() {
  statusPanels_[1]->setText(EditorPane::InsertModeText(editor_->Overwrite()));
  // The hint handler is event(): status tips land in panel 2.

  const std::string iniPath = SettingsPath(settingsFolder_);
  std::error_code ec;
  const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
  if (!withoutHome_.empty()) {
    // Said once, after the first frame: no settings are read or saved.
    QTimer::singleShot(0, this, [this] { dialogs_.ShowBox(tralvo::Icon::Warning, "Settings not kept", withoutHome_); });
  }
  if (settingsFolder_.empty() || !std::filesystem::exists(iniPath, ec)) {
    normalClientWidth_ = width();
    normalClientHeight_ = height();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen));
    ApplyPanelSizes(kDesignIndexWidth, kDesignOriginalHeight);
    setWindowState(windowState() | Qt::WindowMaximized);
    PutCodePage(tralvo::kDefaultCodePage);
    return;
  }

  std::string bytes;
  int error = 0;
  if (!tralvo::ReadFileBytes(iniPath, bytes, error)) {
    tralvo::ShowLastError(dialogs_, "E04: Cannot load .ini file", error);
    bytes.clear();
  }
  const tralvo::WorkbenchSettings settings = tralvo::ParseSettings(bytes);
  // Before anything reads a byte: the files, the modules, the clipboard.
  PutCodePage(settings.codePage);
  if (liveChecks_) liveChecks_->SetCodePage(document_->Page());

  // The window cannot be smaller than its contents or larger than the
  // screen; the size it takes is the one remembered.
  layout()->activate();
  const QSize least = minimumSize().expandedTo(QSize(1, 1));
  resize(qBound(least.width(), settings.normalWidth, qMax(least.width(), screen.width())), height());
  normalClientWidth_ = width();
  resize(width(), qBound(least.height(), settings.normalHeight, qMax(least.height(), screen.height())));
  normalClientHeight_ = height();
  setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen));
  if (settings.maximized) setWindowState(windowState() | Qt::WindowMaximized);
  else setWindowState(windowState() & ~Qt::WindowMaximized);
  ApplyPanelSizes(settings.idIndxSize, settings.origLngH);
  for (int n = 0; n < tralvo::kStoredReopenSlots; ++n) reopen_.SetSlot(n, settings.prevLoaded[n]);
  for (int n = 0; n < tralvo::kStoredReopenSlots; ++n) reopenAtStart_[static_cast<std::size_t>(n)] = settings.prevLoaded[n];
}

void TForm1::ApplyPanelSizes(int idIndxSize, int origLngH) { paneSizes_->Set(idIndxSize, origLngH); }

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (firstShowDone_ || event->spontaneous()) return;
  firstShowDone_ = true;
  RunCommand([this] { FormShow(); });
}

void TForm1::FormShow() {
  setWindowTitle(tralvo::qt::FromBytes(UiPage(), engine_->ProductCaption().windowCaption) + QStringLiteral(" - Public Release"));
  SetPaneText(Memo1, QByteArray());
  SetPaneText(Memo2, QByteArray());
  document_->MarkSaved();

  // The built-in module, which relabels the window and builds the Language and help menus.
  engine_->LoadLanguageModule(tralvo::kBuiltInModuleName, true);

  const QString placeholder = tralvo::qt::FromBytes(UiPage(), tralvo::LowerCase(UiPage(), GetText("EMPTY")));
  const bool lastFileKnown = reopen_.FillPlaceholders(QFile::encodeName(placeholder).toStdString());
  RefreshReopenMenu();

  // The rest waits until the window's first frame is on the screen (and
  // behind anything else that waits for that moment), so the window comes up
  // at once.
  new FirstFrameWatch(
      this, [this, lastFileKnown] { QTimer::singleShot(0, this, [this, lastFileKnown] { FinishStartup(lastFileKnown); }); },
      kFirstFrameFallbackMs);
}

void TForm1::FinishStartup(bool lastFileKnown) {
  // The pane's bold and italic faces each load a font: first, so that a
  // reopened translation is drawn in them straight away.
  if (editor_) editor_->Lexer()->SetStyledFaces(true);
  RestoreLastFolder();
  if (!closed_) RunCommand([this, lastFileKnown] { FormShowOpen(lastFileKnown); });
  // The window may have become active before the file was there to edit.
  if (!closed_ && isActiveWindow()) FormActivate();
  startupDone_ = true;
  emit startupFinished();
}

void TForm1::FormShowOpen(bool lastFileKnown) {
  if (skipStartupOpen_) return;
  if (startupOpen_ && startupOpen_()) return;
  // The last file used, as Reopen item 1 (a translation with its original).
  if (lastFileKnown) OpenFromReopen(QFile::decodeName(reopen_.Slot(0).c_str()), true);
  else Open1Click();
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TForm1::FormActivate() {
  if (Memo2->isEnabled()) Memo2->setFocus();
}

bool TForm1::event(QEvent* event) {
  // The hint handler: the hint of the menu item or control under the
  // pointer goes to status panel 2, not over the whole status bar.
  if (event->type() == QEvent::StatusTip) {
    statusPanels_[2]->setText(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

void TForm1::Exit1Click() { close(); }

bool TForm1::FormCloseQuery() { return QuerySaveChanges(); }

void TForm1::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  bool allowed = false;
  RunCommand([this, &allowed] { allowed = FormCloseQuery(); });
  if (!allowed) {
    event->ignore();
    return;
  }
  closed_ = true;
  RunCommand([this] { FormClose(); });
  event->accept();
}

void TForm1::FormClose() {
  tralvo::DeleteFileChecked(dialogs_, programFolder_ + std::string(tralvo::kRedirectPageName), true);

  // Another copy may have written its Reopen list since this one started.
  if (!settingsFolder_.empty()) {
    std::string onDiskBytes;
    int readError = 0;
    if (tralvo::ReadFileBytes(SettingsPath(settingsFolder_), onDiskBytes, readError)) {
      const tralvo::WorkbenchSettings onDisk = tralvo::ParseSettings(onDiskBytes);
      std::array<std::string, tralvo::ReopenList::kShown> theirs;
      for (int n = 0; n < tralvo::kStoredReopenSlots; ++n) theirs[static_cast<std::size_t>(n)] = onDisk.prevLoaded[n];
      reopen_.MergeWithOtherCopy(reopenTouched_, reopenAtStart_, theirs);
    }
  }

  tralvo::WorkbenchSettings settings;
  const bool maximized = isMaximized();
  settings.normalWidth = maximized ? normalClientWidth_ : width();
  settings.normalHeight = maximized ? normalClientHeight_ : height();
  settings.maximized = maximized;
  // As read, or as the translator dragged them: never a size squeezed for a while.
  settings.idIndxSize = paneSizes_->IndexWidth();
  settings.origLngH = paneSizes_->OriginalHeight();
  for (int n = 0; n < tralvo::kStoredReopenSlots; ++n) settings.prevLoaded[n] = reopen_.Slot(n);
  settings.codePage = document_->CodePage();

  RememberWindowState();
  if (settingsFolder_.empty()) return;  // no folder of the user's own (withoutHome_)
  const std::string path = SettingsPath(settingsFolder_);
  int error = 0;
  if (!tralvo::WriteFileAtomic(path, tralvo::FormatSettings(settings), error))
    tralvo::ShowLastError(dialogs_, "E05: Cannot save " + tralvo::qt::ToBytesForDisplay(UiPage(), QFile::decodeName(path.c_str())),
                          error);
}
