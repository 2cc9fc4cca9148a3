// The one door through which the system talks to the user and the desktop.
// The desktop program implements it with real boxes; tests script it.
// Every text is code-page bytes.
#pragma once

#include <string>

namespace tralvo {

enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Yes, No, Cancel };

class Prompter {
 public:
  virtual ~Prompter() = default;
  // A task-modal box with an OK button.
  virtual void ShowBox(Icon icon, const std::string& caption, const std::string& text) = 0;
  // A task-modal question with the question icon: Yes/No, or Yes/No/Cancel.
  // Closing the box counts as Cancel (or No without a Cancel button).
  virtual Answer Ask(const std::string& caption, const std::string& question, bool withCancel) = 0;
  // The platform's plain message dialog (OK, the application's title as caption).
  virtual void ShowPlain(const std::string& text) = 0;
};

// A box that a core operation decided on, for a window to show later.
struct Notice {
  enum class Kind { MessageBox, LastError, Plain };
  Kind kind = Kind::MessageBox;
  std::string caption;  // as passed to ShowMessageBox (prefixes not yet resolved)
  std::string text;
  int error = 0;  // errno for LastError

  bool operator==(const Notice&) const = default;
};

}  // namespace tralvo
