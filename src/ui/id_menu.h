// The "&ID" menu: the Remark submenu made from the translation's remark
// lines each time the menu opens, and the jump that every item of the menu
// runs with its hint. The window hands over its panes, menu and dialogs.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "workbench/prompter.h"

class QAction;
class QMenu;
class QsciScintilla;

// Jumpto1Click: empties remarkMenu and adds one item per remark line of the
// translation that has a readable title, the last remark first. An item's
// caption is the title (an "&" in it marks the accelerator), its status tip
// the remark line exactly as it stands; choosing it calls chosen(item).
// Answers the number of items.
int RebuildRemarkMenu(QMenu* remarkMenu, QsciScintilla* translation, const std::function<void(QAction*)>& chosen);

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
bool JumpToHint(QsciScintilla* original, QsciScintilla* translation, const QString& target, const JumpTexts& texts,
                tralvo::Prompter& ui);
