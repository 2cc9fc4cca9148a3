// Small helpers shared by the core tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace tralvo::test {

// A fresh, empty folder under the system's temporary folder, removed at the end.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("tralvo-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder with a trailing "/".
  std::string Folder() const { return path_.string() + "/"; }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
};

inline std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

}  // namespace tralvo::test

#include <deque>

#include "io/prompter.h"

namespace tralvo::test {

// Records every box and answers questions from a script (Yes when it runs out).
class ScriptedPrompter : public Prompter {
 public:
  struct Shown {
    std::string kind;  // "box", "ask", "plain"
    Icon icon = Icon::None;
    std::string caption, text;
  };
  std::vector<Shown> shown;
  std::deque<Answer> answers;

  void ShowBox(Icon icon, const std::string& caption, const std::string& text) override {
    shown.push_back({"box", icon, caption, text});
  }
  Answer Ask(const std::string& caption, const std::string& question, bool) override {
    shown.push_back({"ask", Icon::Question, caption, question});
    if (answers.empty()) return Answer::Yes;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowPlain(const std::string& text) override { shown.push_back({"plain", Icon::None, "", text}); }
};

}  // namespace tralvo::test
