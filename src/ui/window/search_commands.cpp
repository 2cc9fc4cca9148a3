// Moving through the translation by its content: find and replace, and the
// ID menu with its Remark submenu and jumps to the special entries.
#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "ui/platform/code_page_qt.h"
#include "ui/editor/find_replace_dialogs.h"
#include "ui/editor/id_menu.h"
#include "ui/language/language_engine.h"
#include "ui/window/main_window.h"

// ---- Find and replace ----------------------------------------------------------

void TForm1::Find1Click() { findReplace_->Find1Click(); }

void TForm1::Replace1Click() { findReplace_->Replace1Click(); }

void TForm1::FindNext1Click() { findReplace_->FindNext1Click(); }

// ---- The ID menu -----------------------------------------------------------------

void TForm1::Jumpto1Click() {
  RebuildRemarkMenu(TextPage(), Remark1, Memo2,
                    [this](QAction* item) { RunCommand([this, item] { MAINMENU2Click(item); }); },
                    {GetText("REMARKS_MORE"),
                     [this](std::vector<tralvo::RemarkMenuItem> all) { RunCommand([this, &all] { ShowRemarkList(all); }); },
                     &UiPage()});
}

void TForm1::ShowRemarkList(const std::vector<tralvo::RemarkMenuItem>& all) {
  // Modeless: the menu command returns at once, the list stays beside the
  // panes while the translator jumps from remark to remark.
  if (!remarkList_) {
    remarkList_ = new RemarkListDialog(this);
    connect(remarkList_, &RemarkListDialog::chosen, this,
            [this](const QString& hint) { RunCommand([this, hint] { JumpToRemark(hint); }); });
  }
  remarkList_->SetTexts(UiPage(), GetText("REMARKS_LIST"));
  remarkList_->SetItems(TextPage(), all);
  remarkList_->show();
  remarkList_->raise();
  remarkList_->activateWindow();
  remarkList_->Filter()->setFocus();
}

void TForm1::MAINMENU2Click(QAction* item) {
  if (item) JumpToRemark(item->statusTip());
}

void TForm1::JumpToRemark(const QString& target) {
  // The warning's caption is the translation pane's title as the module
  // in force labels it.
  const JumpTexts texts{engine_->LabelCaption("Label_TransFile", kTranslationTitle), GetText("IDNOTFOUND")};
  JumpToHint(TextPage(), Memo1, Memo2, target, texts, dialogs_);
}
