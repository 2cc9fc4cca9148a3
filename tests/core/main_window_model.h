// The main window as the relabelling sees it: its menu bar with the design
// captions, hints and tags, its popup menu, toolbar buttons and labels.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "language/apply_language.h"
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
  MenuModel menuBar{"MainMenu1"};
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

// The main menu of the design, with its captions, hints and tags, and the
// run-time items that the walk must leave alone (Reopen entries, bookmarks,
// remarks).
inline void BuildMainMenu(MenuModel& bar) {
  MenuModel& file = bar.Add("File1", "&File");
  file.Add("Open1", "&Open File to translate");
  MenuModel& reopen = file.Add("Reopen1", "Reopen", kTagRunTimeChildren);
  for (int n = 0; n < 12; ++n) reopen.Add("Reopen_" + std::to_string(n), "*empty[?]");
  MenuModel& translation = file.Add("Translation1", "&Translation");
  translation.Add("New1", "&New");
  translation.Add("OpenTranslation1", "&Open...");
  translation.Add("Save1", "&Save");
  translation.Add("SaveAs1", "Save &As...");
  translation.Add("Parse1", "Parse");
  file.Add("N5", "-");
  file.Add("Send1", "Send");
  file.Add("N2", "-");
  file.Add("Exit1", "&Exit");

  MenuModel& edit = bar.Add("Edit2", "&Edit");
  edit.Add("Undo1", "&Undo");
  edit.Add("N4", "-");
  edit.Add("Cut2", "cut");
  edit.Add("copy2", "copy");
  edit.Add("paste2", "paste");

  MenuModel& search = bar.Add("Search1", "&Search");
  search.Add("Find1", "Find");
  search.Add("Replace1", "Replace");
  search.Add("FindNext1", "Find Next");
  search.Add("N6", "-");
  MenuModel& set = search.Add("SetBookmark1", "Set Bookmark", kTagRunTimeChildren);
  MenuModel& go = search.Add("GotoBookmarks1", "Go to Bookmarks", kTagRunTimeChildren);
  for (int n = 0; n < 10; ++n) {
    set.Add("N" + std::to_string(n) + "1", "&" + std::to_string(n), n);
    go.Add("N" + std::to_string(n) + "2", "&" + std::to_string(n), n);
  }

  MenuModel& jump = bar.Add("Jumpto1", "&ID");
  MenuModel& remark = jump.Add("Remark1", "Remark", kTagRunTimeChildren);
  remark.Add("RemarkA", "FILE INFO & CREDITS");
  remark.Add("RemarkB", "MESSAGES");
  jump.Add("N8", "-");
  jump.Add("MAINMENU2", "MAINMENU", 0, "[MAINMENU]");
  jump.Add("MENU1", "?MENU", 0, "[?MENU]");
  jump.Add("TranslatorName1", "TranslatorName", 0, "[TranslatorName]");
  jump.Add("README1", "README", 0, "[README]");
  jump.Add("HHTITLE1", "HH:TITLE", 0, "[HH:TITLE]");
  jump.Add("HHTEXT1", "HH:TEXT", 0, "[HH:TEXT]");

  MenuModel& lng = bar.Add("Test1", "&LNG");
  lng.Add("fakelng1", "fake lng");
  lng.Add("checkidmatch1", "check id match");
  lng.Add("HelpPreview1", "Help Preview");
  lng.Add("N7", "-");
  lng.Add("Make1", "Make");

  MenuModel& preferences = bar.Add("Preferences1", "&Preferences", kTagLanguageHolder);
  preferences.Add("Language1", "&Language");

  bar.Add("N1", "&?");
}

// The window: menu bar, popup menu, toolbar, labels and a few other controls.
inline void BuildMainWindow(FakeWindow& w) {
  BuildMainMenu(w.menuBar);
  w.AddComponent("MainMenu1", ComponentKind::Other);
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
  FakeComponent& popup = w.AddComponent("PopupMenu1", ComponentKind::PopupMenu);
  popup.popup = std::make_unique<MenuModel>("PopupMenu1");
  popup.popup->Add("Cut1", "Cut");
  popup.popup->Add("Copy1", "Copy");
  popup.popup->Add("Paste1", "Paste");
  popup.popup->Add("N3", "-");
  popup.popup->Add("Ok1", "Ok");
}

}  // namespace tralvo::test
