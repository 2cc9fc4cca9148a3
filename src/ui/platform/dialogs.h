// Every box, question, file dialog, clipboard access and hand-over to the
// desktop goes through this one interface, so the window can be driven by
// scripted answers in tests. Boxes and questions take code-page bytes
// (the core's texts) in Page(), the interface's code page (the module in
// force's); file names, clipboard text and addresses are QStrings.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <QUrl>

#include "io/prompter.h"
#include "text/code_page.h"

struct FileDialogRequest {
  QString filter;        // e.g. "Language File Sources (*.txt)"
  QString proposedName;  // a full path, or a folder and a pattern ("/folder/*.txt")
  QString title;         // what the dialog asks for; empty: the toolkit's own
};

class Dialogs : public tralvo::Prompter {
 public:
  // The chosen file's full path, or an empty string when cancelled.
  virtual QString OpenFileName(const FileDialogRequest& request) = 0;
  // Asks before overwriting an existing file; empty when cancelled.
  virtual QString SaveFileName(const FileDialogRequest& request) = 0;

  virtual QString ClipboardText() = 0;
  virtual void SetClipboardText(const QString& text) = 0;

  // Hands a document or address to the desktop's default handler; false
  // when no handler took it. When the desktop's opener starts but then
  // fails (ends with a status other than 0), failed runs later, from the
  // event loop: the opener is never waited for.
  virtual bool OpenExternal(const QUrl& url, const std::function<void()>& failed) = 0;

  // A question whose Yes and No buttons carry their own captions ("&Restore",
  // "&Discard"), with Cancel; answers as Ask with Cancel does.
  virtual tralvo::Answer AskChoice(const std::string& caption, const std::string& question,
                                   const std::string& yesCaption, const std::string& noCaption) {
    (void)yesCaption;
    (void)noCaption;
    return Ask(caption, question, true);
  }

  // One of `items` picked, or another text typed (a language's name); ""
  // when cancelled. Texts are code-page bytes; `current` is preselected.
  virtual std::string ChooseText(const std::string& caption, const std::string& question,
                                 const std::vector<std::string>& items, int current) {
    (void)caption, (void)question, (void)items, (void)current;
    return {};
  }
  // A whole number in [minimum, maximum], starting at value; nullopt when
  // cancelled.
  virtual std::optional<int> AskNumber(const std::string& caption, const std::string& question, int value,
                                       int minimum, int maximum) {
    (void)caption, (void)question, (void)value, (void)minimum, (void)maximum;
    return std::nullopt;
  }
  // A folder chosen, starting at `start`; empty when cancelled.
  virtual QString FolderName(const QString& start) {
    (void)start;
    return {};
  }
  // The code page of the bytes the boxes are given.
  const tralvo::CodePage& Page() const { return *page_; }
  void SetCodePage(const tralvo::CodePage& page) { page_ = &page; }

 private:
  const tralvo::CodePage* page_ = &tralvo::DefaultCodePage();
};

// The application's standard error box, for an error that escaped a command.
void ShowApplicationError(Dialogs& dialogs, const std::exception& error);
// Runs a command: an error that escapes it is shown in the standard error
// box and the program goes on.
void RunGuarded(Dialogs& dialogs, const std::function<void()>& command);

// Runs the desktop's opener (program: xdg-open) on url without waiting for
// it: false when it cannot be started; failed runs from the event loop when
// it ends with a status other than 0 or cannot run after all. An opener
// still running (a browser that stays in the foreground) is left running
// when the program ends.
bool StartOpener(const QString& program, const QUrl& url, const std::function<void()>& failed);

// The real thing: application-modal QMessageBox, QFileDialog, the system
// clipboard and QDesktopServices.
class QtDialogs : public Dialogs {
 public:
  // The buttons of boxes and questions take their captions from here
  // (code-page bytes by Text-ID); without it, the toolkit's own.
  using TextLookup = std::function<std::string(std::string_view id)>;
  void SetButtonTexts(TextLookup text) { labels_ = std::move(text); }

  void ShowBox(tralvo::Icon icon, const std::string& caption, const std::string& text) override;
  tralvo::Answer Ask(const std::string& caption, const std::string& question, bool withCancel) override;
  void ShowPlain(const std::string& text) override;
  QString OpenFileName(const FileDialogRequest& request) override;
  QString SaveFileName(const FileDialogRequest& request) override;
  QString ClipboardText() override;
  void SetClipboardText(const QString& text) override;
  bool OpenExternal(const QUrl& url, const std::function<void()>& failed) override;
  tralvo::Answer AskChoice(const std::string& caption, const std::string& question, const std::string& yesCaption,
                           const std::string& noCaption) override;
  std::string ChooseText(const std::string& caption, const std::string& question,
                         const std::vector<std::string>& items, int current) override;
  std::optional<int> AskNumber(const std::string& caption, const std::string& question, int value, int minimum,
                               int maximum) override;
  QString FolderName(const QString& start) override;

 private:
  TextLookup labels_;
};
