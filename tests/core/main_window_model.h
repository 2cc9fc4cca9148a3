// The main window as the relabelling sees it: its menu bar with the design
// captions, hints and tags, its popup menu, toolbar buttons and labels.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "language/apply_language.h"
#include "language/menu_design.h"
#include "language/menu_model.h"
#include "language/relabel.h"

namespace tralvo::test {

// A component with the three kinds' fields; records what the pass sets.
class FakeComponent : public Component {
 public:
  FakeComponent(std::string name, ComponentKind kind, std::string caption = "",
                std::string hint = "")
      : caption(std::move(caption)), hint(std::move(hint)), name_(std::move(name)), kind_(kind) {}
  std::string Name() const override { return name_; }
  ComponentKind Kind() const override { return kind_; }
  MenuItem* PopupRoot() override { return popup.get(); }
  void SetCaption(const std::string& c) override {
    if (throws) throw std::runtime_error("widget gone");
    caption = c;
  }
  void SetHint(const std::string& h) override {
    if (throws) throw std::runtime_error("widget gone");
    hint = h;
  }

  std::string caption, hint;
  std::unique_ptr<MenuModel> popup;
  bool throws = false;

 private:
  std::string name_;
  ComponentKind kind_;
};

class FakeWindow : public HostWindow {
 public:
  MenuItem* MenuBarRoot() override { return hasMenuBar ? &menuBar : nullptr; }
  int ComponentCount() override { return static_cast<int>(components.size()); }
  Component* ComponentAt(int i) override { return components.at(i).get(); }

  FakeComponent& AddComponent(std::string name, ComponentKind kind, std::string caption = "",
                              std::string hint = "") {
    components.push_back(
        std::make_unique<FakeComponent>(std::move(name), kind, std::move(caption), std::move(hint)));
    return *components.back();
  }
  FakeComponent& Named(const std::string& name) {
    for (auto& c : components)
      if (c->Name() == name) return *c;
    throw std::out_of_range("no component " + name);
  }
  MenuModel& Item(const std::string& name) {
    if (MenuModel* m = menuBar.Find(name)) return *m;
    throw std::out_of_range("no menu item " + name);
  }

  bool hasMenuBar = true;
  MenuModel menuBar{std::string(kMainMenuName)};
  std::vector<std::unique_ptr<FakeComponent>> components;
};

class FakeAboutBox : public AboutBoxTarget {
 public:
  void SetTexts(const AboutBoxTexts& t) override {
    ++calls;
    texts = t;
  }
  AboutBoxTexts texts;
  int calls = 0;
};

// The main menu of the design, with its captions, hints and tags, and
// run-time items that the walk must leave alone (remarks; the Reopen
// entries and bookmarks are in the design).
inline void BuildMainMenu(MenuModel& bar) {
  BuildMenuModel(MainMenuDesign(), bar);
  MenuModel& remark = *bar.Find("Remark1");
  remark.Add("RemarkA", "FILE INFO & CREDITS");
  remark.Add("RemarkB", "MESSAGES");
}

// The window: menu bar, popup menu, toolbar, labels and a few other controls.
inline void BuildMainWindow(FakeWindow& w) {
  BuildMainMenu(w.menuBar);
  w.AddComponent(std::string(kMainMenuName), ComponentKind::Other);
  for (const char* b : {"Btn_Open", "Btn_New", "Btn_Save", "Btn_Post", "Btn_Test", "Btn_Undo",
                        "Btn_Cut", "Btn_Copy", "Btn_Paste"})
    w.AddComponent(b, ComponentKind::Other);
  w.AddComponent("Panel1", ComponentKind::Other);
  w.AddComponent("Panel2", ComponentKind::Other);
  w.AddComponent("Label1", ComponentKind::Label, "Text ID");  // inside Panel2
  w.AddComponent("Edit1", ComponentKind::Other);
  w.AddComponent("ListBox1", ComponentKind::Other);
  w.AddComponent("Label_TotTextID", ComponentKind::Label, "0");
  w.AddComponent("Label_OrigFile", ComponentKind::Label, "Original");
  w.AddComponent("Label_OrigName", ComponentKind::Label, "");
  w.AddComponent("Label_TransFile", ComponentKind::Label, "Translation file");
  w.AddComponent("Label_TransName", ComponentKind::Label, "");
  FakeComponent& popup = w.AddComponent(std::string(kPopupMenuName), ComponentKind::PopupMenu);
  popup.popup = std::make_unique<MenuModel>(std::string(kPopupMenuName));
  BuildMenuModel(PopupMenuDesign(), *popup.popup);
}

}  // namespace tralvo::test
