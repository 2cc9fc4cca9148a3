// The translation pane as the window sees it: its key, mouse and bookmark
// events, the row display, the clipboard and undo commands, and the
// bookmark commands of the Search menu.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "ui/platform/code_page_qt.h"
#include "ui/editor/editor_pane.h"
#include "ui/editor/find_replace_dialogs.h"
#include "ui/editor/lng_lexer.h"
#include "ui/window/main_window.h"
#include "ui/editor/row_display.h"
#include "document/module_commands.h"
#include "search/text_search.h"

void TForm1::CreateEditor() {
  editor_ = new EditorPane(Memo2, this);  // the pane keeps its name "Memo2"
  editor_->Lexer()->setObjectName(QStringLiteral("SynLNGSyn1"));
  // The pane is empty until the first file: its bold and italic faces are
  // loaded once the window is on the screen (see FormShow).
  editor_->Lexer()->SetStyledFaces(false);
  // The pane's own clipboard, undo and bookmark keys run the window's
  // commands, so they behave as the menu items and buttons do.
  editor_->SetHooks({
      .undo = [this] { RunCommand([this] { Undo1Click(); }); },
      .cut = [this] { RunCommand([this] { Cut1Click(); }); },
      .copy = [this] { RunCommand([this] { Copy1Click(); }); },
      .paste = [this] { RunCommand([this] { Paste1Click(); }); },
      .setBookmark = [this](int n) { RunCommand([this, n] { N01Click(n); }); },
      .gotoBookmark = [this](int n) { RunCommand([this, n] { N02Click(n); }); },
  });
  // The row follows the caret on key down and on key up; panel 1 shows the
  // pane's insert mode.
  connect(editor_, &EditorPane::keyPressed, this, [this] { ShowCaretRow(); });
  connect(editor_, &EditorPane::insertModeChanged, this,
          [this](bool overwrite) { statusPanels_[1]->setText(EditorPane::InsertModeText(overwrite)); });
  connect(editor_, &EditorPane::keyReleased, this, [this] { ShowCaretRow(); });
  // Nothing else may run before the pane has seen the release: a key
  // handled while it still holds the button would leave it selecting from
  // the click to wherever the keys took the caret.
  connect(editor_, &EditorPane::mouseReleased, this, &TForm1::Memo2Click);
  connect(editor_, &EditorPane::bookmarkPlaced, this, [this] { Memo2PlaceBookmark(); });

  rowDisplay_ = new RowDisplay(Memo1, this);
  findReplace_ = new FindReplace(
      Memo2, [this]() -> const tralvo::CodePage& { return document_->Page(); }, dialogs_, [this] { return tralvo::SearchTexts{GetText("SRC_EndREACHED"), GetText("SRC_NoMore")}; }, this);
  findReplace_->setParent(this);  // freed with the window
  connect(findReplace_, &FindReplace::replacedAll, this, [this](std::size_t count) { ReportReplaced(count); });
  findReplace_->Relabel([this](std::string_view id) { return tralvo::qt::FromBytes(UiPage(), GetText(id)); });
}

// ---- Events of the pane --------------------------------------------------------

void TForm1::Memo2Click() { ShowCaretRow(); }

// Btn_Save follows the document's modified flag by itself.
void TForm1::ShowCaretRow() {
  const int row = editor_->CaretLine();
  rowDisplay_->Show(row);
  statusPanels_[0]->setText(tralvo::qt::FromBytes(UiPage(), tralvo::RowPanelText(GetText("ROW"), row)));
}

void TForm1::ShowStatusMessage(const std::string& text) { statusPanels_[2]->setText(tralvo::qt::FromBytes(UiPage(), text)); }

void TForm1::Memo2PlaceBookmark() {
  statusPanels_[2]->setText(tralvo::qt::FromBytes(UiPage(), GetText("BOOKMk") + " " + GetText("BOOKMk_ready")));
}

// ---- Clipboard and undo ------------------------------------------------------------

void TForm1::Undo1Click() { editor_->Undo(); }

void TForm1::Cut1Click() { editor_->Cut(dialogs_); }

void TForm1::Copy1Click() { editor_->Copy(dialogs_); }

void TForm1::Paste1Click() { editor_->Paste(dialogs_); }

// ---- Bookmarks ---------------------------------------------------------------------

void TForm1::N01Click(int number) { editor_->SetBookmark(number); }

void TForm1::N02Click(int number) {
  // The message comes whether or not the caret moved.
  editor_->GotoBookmark(number);
  statusPanels_[2]->setText(tralvo::qt::FromBytes(UiPage(), GetText("BOOKMk_reached") + " " + std::to_string(number)));
}
