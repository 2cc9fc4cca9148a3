// Scripted dialogs for the window tests: every box, question, file dialog,
// clipboard use and hand-over to the desktop is recorded, and the answers
// come from queues the test fills.
#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <functional>
#include <stdexcept>

#include "ui/platform/code_page_qt.h"
#include "ui/platform/dialogs.h"

class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    QString kind;  // "box", "ask", "plain"
    tralvo::Icon icon = tralvo::Icon::None;
    QString caption, text;
  };
  QList<Shown> shown;
  std::deque<tralvo::Answer> answers;  // questions beyond the script answer No / Cancel
  std::function<void()> onAsk;         // runs while a question is open
  std::function<void()> onOpenDialog;  // runs while the open dialog is up
  std::deque<QString> openAnswers;     // file dialogs beyond the script are cancelled
  std::deque<QString> saveAnswers;
  QList<FileDialogRequest> openRequests, saveRequests;
  QList<QUrl> opened;
  bool openSucceeds = true;
  std::function<void()> openerFailed;  // the last hand-over's report of an opener that failed
  QString clipboard;
  QStringList clipboardWrites;
  bool clipboardFails = false;

  void ShowBox(tralvo::Icon icon, const std::string& caption, const std::string& text) override {
    shown.append({"box", icon, tralvo::qt::FromBytes(Page(), caption), tralvo::qt::FromBytes(Page(), text)});
  }
  tralvo::Answer Ask(const std::string& caption, const std::string& question, bool withCancel) override {
    shown.append({"ask", tralvo::Icon::Question, tralvo::qt::FromBytes(Page(), caption), tralvo::qt::FromBytes(Page(), question)});
    if (onAsk) onAsk();
    if (answers.empty()) return withCancel ? tralvo::Answer::Cancel : tralvo::Answer::No;
    const tralvo::Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowPlain(const std::string& text) override {
    shown.append({"plain", tralvo::Icon::None, QString(), tralvo::qt::FromBytes(Page(), text)});
  }
  QString OpenFileName(const FileDialogRequest& request) override {
    openRequests.append(request);
    if (onOpenDialog) onOpenDialog();
    return Next(openAnswers);
  }
  QString SaveFileName(const FileDialogRequest& request) override {
    saveRequests.append(request);
    return Next(saveAnswers);
  }
  QString ClipboardText() override {
    if (clipboardFails) throw std::length_error("clipboard");
    return clipboard;
  }
  void SetClipboardText(const QString& text) override {
    clipboardWrites << text;
    clipboard = text;
  }
  bool OpenExternal(const QUrl& url, const std::function<void()>& failed) override {
    opened.append(url);
    openerFailed = failed;
    return openSucceeds;
  }

  // Language names, numbers and folders to answer with; beyond the script: cancelled.
  std::deque<std::string> choiceAnswers;
  std::deque<int> numberAnswers;
  std::deque<QString> folderAnswers;
  std::string ChooseText(const std::string& caption, const std::string& question,
                         const std::vector<std::string>& items, int current) override {
    (void)items, (void)current;
    shown.append({"choose", tralvo::Icon::Question, tralvo::qt::FromBytes(Page(), caption), tralvo::qt::FromBytes(Page(), question)});
    if (choiceAnswers.empty()) return {};
    std::string a = choiceAnswers.front();
    choiceAnswers.pop_front();
    return a;
  }
  std::optional<int> AskNumber(const std::string& caption, const std::string& question, int value, int minimum,
                               int maximum) override {
    (void)value, (void)minimum, (void)maximum;
    shown.append({"number", tralvo::Icon::Question, tralvo::qt::FromBytes(Page(), caption), tralvo::qt::FromBytes(Page(), question)});
    if (numberAnswers.empty()) return std::nullopt;
    const int a = numberAnswers.front();
    numberAnswers.pop_front();
    return a;
  }
  QString FolderName(const QString& start) override {
    (void)start;
    return Next(folderAnswers);
  }

  QStringList Texts() const {
    QStringList t;
    for (const Shown& s : shown) t << s.text;
    return t;
  }
  QStringList Kinds() const {
    QStringList k;
    for (const Shown& s : shown) k << s.kind;
    return k;
  }

 private:
  static QString Next(std::deque<QString>& queue) {
    if (queue.empty()) return {};
    QString s = queue.front();
    queue.pop_front();
    return s;
  }
};
