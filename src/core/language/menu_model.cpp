/*
 * Implements the in-memory menu tree, in which each MenuModel owns its children through unique
 * pointers in a vector, so deleting a child or its parent destroys the whole subtree. The index
 * accessors check bounds and throw std::out_of_range rather than returning null. Add appends
 * design-time children, and InsertNewChild places empty ones at any position. Find and Dump both
 * walk the tree depth-first, and Dump prints one line per item through the recursive DumpInto.
 */
#include "language/menu_model.h"

#include "io/file_helpers.h"

#include <stdexcept>

namespace tralvo {

MenuModel::MenuModel(std::string name, std::string caption, std::int32_t tag, std::string hint)
    : name_(std::move(name)), caption_(std::move(caption)), hint_(std::move(hint)), tag_(tag) {}

MenuModel* MenuModel::Child(int index) {
  if (index < 0 || index >= ChildCount()) throw std::out_of_range("menu child index");
  return children_[index].get();
}

MenuModel* MenuModel::InsertNewChild(int index) {
  if (index < 0 || index > ChildCount()) throw std::out_of_range("menu insert index");
  // insert returns an iterator to the new slot, and get() hands out the raw pointer. That pointer
  // stays valid when the vector reallocates, because only the owning pointers move and the items
  // themselves do not.
  return children_.insert(children_.begin() + index, std::make_unique<MenuModel>())->get();
}

void MenuModel::DeleteChild(int index) {
  if (index < 0 || index >= ChildCount()) throw std::out_of_range("menu delete index");
  children_.erase(children_.begin() + index);
}

MenuModel& MenuModel::Add(std::string name, std::string caption, std::int32_t tag,
                          std::string hint) {
  children_.push_back(
      std::make_unique<MenuModel>(std::move(name), std::move(caption), tag, std::move(hint)));
  return *children_.back();
}

MenuModel* MenuModel::Find(const std::string& name) {
  if (name_ == name) return this;
  for (auto& c : children_)
    if (MenuModel* found = c->Find(name)) return found;
  return nullptr;
}

void MenuModel::SetModuleFile(const std::string& fileName) {
  moduleFile_ = fileName;
  caption_ = StripExtension(fileName);
}

std::string MenuModel::Dump() const {
  std::string out;
  DumpInto(out, 0);
  return out;
}

void MenuModel::DumpInto(std::string& out, int depth) const {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += caption_;
  if (!hint_.empty()) out += "|" + hint_;
  if (tag_ != 0) out += " #" + std::to_string(tag_);
  if (!shortcut_.empty()) out += " ^" + shortcut_;
  if (action_ != MenuAction::None) out += " !" + std::to_string(static_cast<int>(action_));
  out += '\n';
  for (const auto& c : children_) c->DumpInto(out, depth + 1);
}

}  // namespace tralvo
