/*
 * Relabels menus and components from the module in force. ApplyMenuSection and HandOnRunTimeMenus
 * both run Walk, which takes one line per relabelled item through a shared line index and an
 * exhausted flag, so a submenu continues from where its parent stopped. ApplyComponents finds each
 * named component's entry by prefix. DecideAboutBoxTexts only gathers texts for the caller to
 * apply.
 */
#include "language/relabel.h"

#include <exception>

#include "language/item_line.h"

namespace tralvo {

namespace {

bool IsRemarkLine(std::string_view line) { return line.find("[>") != std::string_view::npos; }

// Advances to the next line; false when there is none.
bool NextLine(int& line, const ModuleText& module) {
  if (line < -1 || line + 1 >= module.LineCount()) return false;
  ++line;
  return true;
}

}  // namespace

MenuItem& AddMenuItem(MenuItem& parent, std::string_view text, MenuAction action) {
  // Inserting at 0 each time reverses the order of the calls, so callers add the bottom item
  // first.
  MenuItem& item = *parent.InsertNewChild(0);
  const ItemLine split = SplitItemLine(text);
  item.SetCaption(split.caption);
  item.SetHint(split.hint);
  if (action != MenuAction::None) item.SetAction(action);
  return item;
}

void ClearSubmenu(MenuItem& item) {
  AddMenuItem(item, kSeparatorCaption);
  while (item.ChildCount() > 1) item.DeleteChild(0);
}

namespace {

// The walk; once the lines have run out (exhausted) it relabels nothing
// more but still hands the run-time menus on, so the help and Language
// menus follow every module, however short its section.
void Walk(MenuItem& parent, int& line, const MenuWalkContext& context, bool& exhausted) {
  const ModuleText& module = context.module;
  bool skipping = true;
  for (int k = 0; k < parent.ChildCount(); ++k) {
    MenuItem& child = *parent.Child(k);
    const std::string caption = child.Caption();
    if (parent.Tag() == kTagRunTimeLeading && skipping) {
      // skipping turns false at the first "-", and the continue skips that separator too, so only
      // the items after it are walked.
      skipping = caption != kSeparatorCaption;
      continue;
    }
    if (caption == kHelpMenuCaption) {
      if (context.onHelpMenu) context.onHelpMenu(child);
      continue;
    }
    if (caption == kLanguageMenuCaption) {
      if (context.onLanguageMenu) context.onLanguageMenu(child);
      continue;
    }
    // The first separator ends this level only; the caller's loop goes on with the parent's next
    // sibling.
    if (caption == kSeparatorCaption && parent.Tag() == kTagRunTimeTrailing) return;

    // One remark before an item line is passed over, never two.
    if (!exhausted && (!NextLine(line, module) ||
                       (IsRemarkLine(module.LineAt(line)) && !NextLine(line, module))))
      exhausted = true;
    if (!exhausted) {
      const ItemLine split = SplitItemLine(module.LineAt(line));
      child.SetCaption(split.caption);
      // Without "|", the old hint stays, unlike AddMenuItem, which sets an empty one.
      if (split.hasHint) child.SetHint(split.hint);
      if (child.Tag() == kTagLanguageHolder) child.SetAction(MenuAction::BuildLanguageMenu);
    }
    // Submenus are walked even once the walk is exhausted, so nested run-time menus are still
    // handed on. Items tagged -9999 keep their children untouched.
    if (child.ChildCount() > 0 && child.Tag() != kTagRunTimeChildren) Walk(child, line, context, exhausted);
  }
}

}  // namespace

bool ApplyMenuSection(MenuItem& parent, int& line, const MenuWalkContext& context) {
  bool exhausted = false;
  Walk(parent, line, context, exhausted);
  return !exhausted;
}

void HandOnRunTimeMenus(MenuItem& parent, const MenuWalkContext& context) {
  int line = -1;
  // Starting exhausted keeps Walk from reading any line at all.
  bool exhausted = true;
  Walk(parent, line, context, exhausted);
}

void ApplyComponents(HostWindow& host, const MenuWalkContext& context) {
  const ModuleText& module = context.module;
  for (int c = 0; c < host.ComponentCount(); ++c) {
    try {
      Component* component = host.ComponentAt(c);
      if (!component) continue;
      const std::string name = component->Name();
      switch (component->Kind()) {
        case ComponentKind::PopupMenu: {
          // Each popup starts its walk right after its own POP: entry, so one popup's running out
          // does not shift another.
          int line = module.FindTextId("POP:" + name);
          MenuItem* root = component->PopupRoot();
          // A section that runs out ends this popup only.
          if (line != -1 && root) ApplyMenuSection(*root, line, context);
          break;
        }
        case ComponentKind::Label:
          if (module.FindTextId("LBL:" + name) != -1)
            component->SetCaption(module.GetText("LBL:" + name));
          break;
        case ComponentKind::Other: {
          const int d = module.FindTextId("SPD:" + name);
          if (d == -1) break;
          // Only the single line after the entry is read; past the end, LineAt gives an empty
          // view, which holds no "|".
          const ItemLine split = SplitItemLine(module.LineAt(d + 1));
          if (split.hasHint) component->SetHint(split.hint);
          break;
        }
      }
    } catch (const std::exception&) {
      // One component's failure must not keep the others in the old language.
    }
  }
}

AboutBoxRelabel DecideAboutBoxTexts(const ModuleText& module,
                                    std::string_view translationsPageAddress) {
  AboutBoxRelabel r;
  AboutBoxTexts& t = r.texts;
  // The trailing line feed becomes part of the translator caption.
  t.translatorCaption = module.GetText("TranslatorName") + "\n";
  t.translatorHint = module.GetText("TranslatorURL");
  t.moreTranslationsCaption = module.GetText("MoreTranslations");
  t.moreTranslationsHint = std::string(translationsPageAddress);
  t.okCaption = module.GetText("OK");
  const ItemLine description = SplitItemLine(module.GetText("DESCRIPTION"));
  if (description.hasHint) {
    t.descriptionChanged = true;
    t.descriptionCaption = description.caption;
    t.descriptionHint = description.hint;
  } else {
    r.warning = Notice{Notice::Kind::MessageBox, "$WLNG File debugger",
                       "[DESCRIPTION] requires hint", 0};
  }
  return r;
}

}  // namespace tralvo
