// Driving the main window in tests: scripted dialogs that record what was
// shown, and a harness that builds the window over a temporary program folder.
#pragma once

#include <QAction>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>

#include "cp1252_qt.h"
#include "dialogs.h"
#include "about_box.h"
#include "main_window.h"

class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    QString kind;  // "box", "ask", "plain"
    tralvo::Icon icon = tralvo::Icon::None;
    QString caption, text;
  };
  QList<Shown> shown;
  std::deque<tralvo::Answer> answers;  // questions beyond the script are cancelled
  std::deque<QString> openAnswers;     // file dialogs beyond the script are cancelled
  std::deque<QString> saveAnswers;
  QList<FileDialogRequest> openRequests, saveRequests;
  QList<QUrl> opened;
  bool openSucceeds = true;
  QString clipboard;

  void ShowBox(tralvo::Icon icon, const std::string& caption, const std::string& text) override {
    shown.append({"box", icon, tralvo::qt::FromCp1252(caption), tralvo::qt::FromCp1252(text)});
  }
  tralvo::Answer Ask(const std::string& caption, const std::string& question, bool withCancel) override {
    shown.append({"ask", tralvo::Icon::Question, tralvo::qt::FromCp1252(caption), tralvo::qt::FromCp1252(question)});
    if (answers.empty()) return withCancel ? tralvo::Answer::Cancel : tralvo::Answer::No;
    const tralvo::Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  void ShowPlain(const std::string& text) override {
    shown.append({"plain", tralvo::Icon::None, QString(), tralvo::qt::FromCp1252(text)});
  }
  QString OpenFileName(const FileDialogRequest& request) override {
    openRequests.append(request);
    return Next(openAnswers);
  }
  QString SaveFileName(const FileDialogRequest& request) override {
    saveRequests.append(request);
    return Next(saveAnswers);
  }
  QString ClipboardText() override { return clipboard; }
  void SetClipboardText(const QString& text) override { clipboard = text; }
  bool OpenExternal(const QUrl& url) override {
    opened.append(url);
    return openSucceeds;
  }

  QStringList Texts() const {
    QStringList t;
    for (const Shown& s : shown) t << s.text;
    return t;
  }

 private:
  static QString Next(std::deque<QString>& queue) {
    if (queue.empty()) return {};
    QString s = queue.front();
    queue.pop_front();
    return s;
  }
};

// The window and its language engine over a fresh program folder.
struct Harness {
  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TMIRELAboutBox> engine;

  QString Folder() const { return dir.path() + QLatin1Char('/'); }
  QString Path(const QString& name) const { return Folder() + name; }

  QString Write(const QString& name, const QByteArray& bytes) const {
    QFile f(Path(name));
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write a test file");
    f.write(bytes);
    return Path(name);
  }
  QByteArray Read(const QString& name) const {
    QFile f(name.startsWith(QLatin1Char('/')) ? name : Path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }

  // Creation as the program does it: the window (FormCreate), then the engine.
  void Create() {
    form = std::make_unique<TForm1>(dialogs, Folder());
    engine = std::make_unique<TMIRELAboutBox>(form.get(), dialogs, form->ProgramFolderBytes());
    form->SetLanguageEngine(engine.get());
  }
  // Created, shown, and the first showing's work done (open dialog included).
  bool Start() {
    Create();
    form->show();
    return QTest::qWaitFor([this] { return form->StartupDone(); }, 5000);
  }

  template <typename T>
  T* Find(const char* name) const {
    return form->findChild<T*>(QString::fromLatin1(name));
  }
  QAction* Action(const char* name) const { return Find<QAction>(name); }
};

// Windows-1252 bytes written in the test sources as C strings.
inline QByteArray Bytes(const char* s) { return QByteArray(s); }
