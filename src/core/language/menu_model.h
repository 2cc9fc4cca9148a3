// An in-memory menu tree: the MenuItem of the tests, and of any caller that
// wants to prepare a menu before handing it to a toolkit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "language/menu_item.h"

namespace tralvo {

class MenuModel : public MenuItem {
 public:
  MenuModel() = default;
  // A design-time item: name (for finding it again), caption, tag, hint.
  explicit MenuModel(std::string name, std::string caption = "", std::int32_t tag = 0,
                     std::string hint = "");

  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  std::string Hint() const override { return hint_; }
  void SetHint(const std::string& hint) override { hint_ = hint; }
  std::int32_t Tag() const override { return tag_; }
  void SetTag(std::int32_t tag) override { tag_ = tag; }
  std::string Shortcut() const override { return shortcut_; }
  void SetShortcut(const std::string& keys) override { shortcut_ = keys; }
  MenuAction Action() const override { return action_; }
  void SetAction(MenuAction action) override { action_ = action; }
  // The caption keeps the file name's bytes, as the model has no encoding.
  std::string ModuleFile() const override { return moduleFile_; }
  void SetModuleFile(const std::string& fileName) override;

  int ChildCount() const override { return static_cast<int>(children_.size()); }
  MenuModel* Child(int index) override;
  MenuModel* InsertNewChild(int index) override;
  void DeleteChild(int index) override;

  // Appends a design-time child and returns it, for building trees.
  MenuModel& Add(std::string name, std::string caption = "", std::int32_t tag = 0,
                 std::string hint = "");

  const std::string& Name() const { return name_; }
  // The first item of this name in a depth-first walk (this item included).
  MenuModel* Find(const std::string& name);

  // One line per item, depth-first, indented by depth:
  // caption, then "|" + hint, "#" + tag, "^" + shortcut, "!" + action number
  // when set. Two trees print alike exactly when these fields agree.
  std::string Dump() const;

 private:
  void DumpInto(std::string& out, int depth) const;

  std::string name_;
  std::string caption_;
  std::string hint_;
  std::int32_t tag_ = 0;
  std::string shortcut_;
  MenuAction action_ = MenuAction::None;
  std::string moduleFile_;
  std::vector<std::unique_ptr<MenuModel>> children_;
};

}  // namespace tralvo
