// The main window's menus as designed, in the role a form file plays: every
// item's design name, caption, shortcut, tag and hint, depth-first. The
// window builds its menu bar and popup menu from these lists, and the tests
// read the same lists, so each design fact is written once.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "language/menu_model.h"

namespace tralvo {

enum MenuDesignFlag : unsigned {
  kMenuSubmenu = 1,      // holds items (possibly none until run time)
  kMenuHidden = 2,       // not shown
  kMenuDisabled = 4,     // disabled until a document is open
  kMenuOutsideWalk = 8,  // labelled by the window itself: takes no module line
};

struct MenuDesignItem {
  int depth;            // 0: directly under the menu bar (or the popup)
  const char* name;     // the design name, unique in the window
  const char* caption;  // "-" for a separator
  const char* shortcut = "";  // portable key text ("Ctrl+S", "Shift+Del")
  std::int32_t tag = 0;       // kTagRunTimeChildren ... or a bookmark number
  const char* hint = "";
  unsigned flags = 0;
};

inline constexpr std::string_view kMainMenuName = "MainMenu1";
inline constexpr std::string_view kPopupMenuName = "PopupMenu1";

// The menu bar MainMenu1 and the translation pane's popup menu PopupMenu1.
std::span<const MenuDesignItem> MainMenuDesign();
std::span<const MenuDesignItem> PopupMenuDesign();

// Adds the design's items under root with the fields the language engine
// reads (caption, hint, tag). Items outside the walk are left out, as the
// window's menu binding hides them from the engine.
void BuildMenuModel(std::span<const MenuDesignItem> design, MenuModel& root);

}  // namespace tralvo
