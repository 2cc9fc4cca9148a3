// Preferences > Code page: the single-byte code page that every file's
// bytes are read and written in, as the system code page once was.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "ui/checks/live_checks.h"
#include "ui/language/language_engine.h"
#include "ui/platform/code_page_qt.h"
#include "language/item_line.h"
#include "text/lng_lines.h"
#include "ui/window/main_window.h"
#include "ui/editor/editor_pane.h"
#include "ui/editor/lng_lexer.h"
#include "ui/editor/pane_text.h"
#include "ui/window/qt_menu_item.h"
#include "index/original_scan.h"
#include "index/text_id_index.h"
#include "document/document_rules.h"

namespace {

constexpr const char* kCodePageProperty = "tralvoCodePage";

}  // namespace

void TForm1::ShowCodePageMenu(QMenu* preferences) {
  if (!CodePage1) {
    // Made after the menu's design-time items and outside the modules'
    // MAINMENU walk, so no module's menu lines shift; labelled here from
    // its own Text-IDs instead.
    QAction* separator = preferences->addSeparator();
    separator->setObjectName(QStringLiteral("N10"));
    separator->setProperty(QtMenuBinding::kTagProperty, 0);
    separator->setProperty(QtMenuBinding::kOutsideWalkProperty, true);
    CodePage1 = new QMenu(QStringLiteral("&Code page"), preferences);
    CodePage1->setObjectName(QStringLiteral("CodePage1"));
    CodePage1->menuAction()->setObjectName(QStringLiteral("CodePage1"));
    CodePage1->menuAction()->setProperty(QtMenuBinding::kTagProperty, 0);
    CodePage1->menuAction()->setProperty(QtMenuBinding::kOutsideWalkProperty, true);
    preferences->addMenu(CodePage1);
    auto* group = new QActionGroup(CodePage1);
    for (const tralvo::CodePage* page : tralvo::AllCodePages()) {
      QAction* item = CodePage1->addAction(QString::number(page->Number()));
      item->setObjectName(QStringLiteral("CodePage%1").arg(page->Number()));
      item->setCheckable(true);
      item->setProperty(kCodePageProperty, page->Number());
      group->addAction(item);
      const int number = page->Number();
      connect(item, &QAction::triggered, this, [this, number] { RunCommand([this, number] { CodePage1Click(number); }); });
    }
  }
  LabelCodePageMenu();
}

void TForm1::LabelCodePageMenu() {
  if (!CodePage1) return;
  const tralvo::ItemLine menu = tralvo::SplitItemLine(GetText("CODEPAGE"));
  CodePage1->setTitle(tralvo::qt::FromBytes(UiPage(), menu.caption));
  CodePage1->menuAction()->setStatusTip(tralvo::qt::FromBytes(UiPage(), menu.hint));
  const int current = document_->CodePage();
  for (QAction* item : CodePage1->actions()) {
    const int number = item->property(kCodePageProperty).toInt();
    // A module made before this menu existed lacks the names: the lookup
    // answers the built-in English ones then.
    item->setText(tralvo::qt::FromBytes(UiPage(), GetText("CODEPAGE_" + std::to_string(number))));
    item->setChecked(number == current);
  }
}

void TForm1::CodePage1Click(int number) {
  const auto checkCurrent = [this] {
    if (!CodePage1) return;
    const int current = document_->CodePage();
    for (QAction* item : CodePage1->actions()) item->setChecked(item->property(kCodePageProperty).toInt() == current);
  };
  const int previous = document_->CodePage();
  if (!tralvo::FindCodePage(number) || number == previous || !QuerySaveChanges()) {
    checkCurrent();
    return;
  }
  PutCodePage(number);
  // A file that cannot be read again leaves everything as it was, the code
  // page included: panes shown in one code page are never saved in another.
  if (!RereadPanes()) PutCodePage(previous);
  // The checks follow the document's code page; a full check still running
  // for the other one is dropped when it comes in.
  liveChecks_->SetCodePage(document_->Page());
  checkCurrent();
  // The module's bytes are the same; their letters are not.
  engine_->ApplyLanguage();
}

void TForm1::PutCodePage(int number) {
  document_->SetCodePage(number);
  original_->SetCodePage(number);
  const tralvo::CodePage& page = document_->Page();
  if (editor_) editor_->Lexer()->SetCodePage(page);
  // The menu reads the module in the documents' code page too, as it always
  // has; the engine may hold another one (LanguageEngine::SetCodePage).
  if (engine_) engine_->SetCodePage(page);
  else dialogs_.SetCodePage(page);
}

bool TForm1::RereadPanes() {
  using S = QsciScintillaBase;
  const QString originalName = original_->Name();
  if (originalName.isEmpty()) return true;
  // Both files first, so that a failure changes nothing.
  std::string original, translation;
  if (!ReadFileChecked(originalName, &tralvo::OriginalLoadError, original)) return false;
  const QString translationName = document_->Name();
  const bool isNew = tralvo::IsUnnamedTranslation(document_->TranslationName());
  if (document_->StillTheOriginal()) translation = original;
  else if (!isNew && !ReadFileChecked(translationName, &tralvo::TranslationLoadError, translation)) return false;

  // The panes show the same place afterwards.
  const long firstLine = Memo2->SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
  int caretLine = 0, caretIndex = 0;
  Memo2->getCursorPosition(&caretLine, &caretIndex);
  const long originalLine = Memo1->SendScintilla(S::SCI_GETFIRSTVISIBLELINE);

  tralvo::qt::SetPaneBytes(original_->Page(), original_->Text(), original);
  ShowIndex(tralvo::ScanOriginal(original_->Page(), original).index);
  if (isNew) {
    // A new translation that was never saved has no bytes of its own: it
    // starts again as a copy of the original, as New makes it.
    CopyPaneText(Memo1, Memo2);
  } else {
    tralvo::qt::SetPaneBytes(document_->Page(), document_->Text(), translation);
    document_->MarkSaved();
  }
  Memo1->SendScintilla(S::SCI_SETFIRSTVISIBLELINE, originalLine);
  Memo2->setCursorPosition(caretLine, caretIndex);
  Memo2->SendScintilla(S::SCI_SETFIRSTVISIBLELINE, firstLine);
  return true;
}

void TForm1::NoteUtf8File(const QString& path, const std::string& bytes) {
  if (!tralvo::LooksLikeUtf8Text(bytes)) return;
  fileNote_.Show(tralvo::qt::FromBytes(UiPage(), GetText("UTF8_FILE")) + QStringLiteral(" (") + path + QStringLiteral(")"));
}
