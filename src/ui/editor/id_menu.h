// The "&ID" menu: the Remark submenu made from the translation's remark
// lines each time the menu opens, and the jump that every item of the menu
// runs with its hint. The window hands over its panes, menu and dialogs.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "io/prompter.h"
#include "index/remarks.h"
#include "text/code_page.h"

class QAction;
class QLineEdit;
class QListView;
class QMenu;
class QModelIndex;
class QSortFilterProxyModel;
class QStandardItemModel;
class QsciScintilla;

// Jumpto1Click: empties remarkMenu and adds one item per remark line of the
// translation that has a readable title, the last remark first. An item's
// caption is the title (an "&" in it marks the accelerator), its status tip
// the remark line exactly as it stands; choosing it calls chosen(item).
// A menu never grows past a screenful (room items; 0: as many as the
// screen holds): past that, the first room - 1 remarks and an item
// labelled by moreLine (caption|hint) that hands every remark to more.
// Answers the number of remarks. page: the translation's code page.
struct RemarkMenuMore {
  std::string line;  // GetText("REMARKS_MORE")
  std::function<void(std::vector<tralvo::RemarkMenuItem>)> open;
  const tralvo::CodePage* linePage = nullptr;  // line's (the module's); none: page
};
int RebuildRemarkMenu(const tralvo::CodePage& page, QMenu* remarkMenu, QsciScintilla* translation, const std::function<void(QAction*)>& chosen,
                      const RemarkMenuMore& more = {}, int room = 0);

// The remarks that did not fit the menu, in a list to search: a modeless
// box (the menu's command returns at once); typing narrows the list to the
// titles that hold the text, Enter or a double click asks for the jump.
class RemarkListDialog : public QDialog {
  Q_OBJECT

 public:
  explicit RemarkListDialog(QWidget* parent = nullptr);
  // titleLine: GetText("REMARKS_LIST"), its caption the box's title, its
  // hint the search field's placeholder; page: the module's code page.
  void SetTexts(const tralvo::CodePage& page, const std::string& titleLine);
  // The remarks in file order, bytes in page (the translation's).
  void SetItems(const tralvo::CodePage& page, const std::vector<tralvo::RemarkMenuItem>& items);
  QLineEdit* Filter() const { return filter_; }
  QListView* List() const { return list_; }

 signals:
  // The remark line to jump to.
  void chosen(const QString& hint);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(const QModelIndex& index);

  QLineEdit* filter_;
  QListView* list_;
  QStandardItemModel* model_;
  QSortFilterProxyModel* shown_;
};

struct JumpTexts {
  std::string translationCaption;  // Label_TransFile's caption, as code-page bytes
  std::string notFound;            // GetText("IDNOTFOUND")
};

// MAINMENU2Click with the chosen item's hint as target: the first exact
// occurrence in the original is selected without its first and last
// character, the translation's caret goes just after the first character
// of its first occurrence and the translation pane gets the focus (when
// enabled). Each pane first goes to the end of its text, so the target
// comes into view from below, near the top. When the translation lacks the
// target, the warning "$W" + caption with GetText("IDNOTFOUND") is shown
// and the translation pane stays. Answers whether the translation holds it.
// page: the code page of both texts.
bool JumpToHint(const tralvo::CodePage& page, QsciScintilla* original, QsciScintilla* translation, const QString& target, const JumpTexts& texts,
                tralvo::Prompter& ui);
