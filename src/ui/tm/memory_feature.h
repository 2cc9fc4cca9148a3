// The translation memory in the window: suggestions for the entry under
// the caret (the pane, Ctrl+1 ... Ctrl+5), the saved pair filed in the
// memory, Search > Concordance..., LNG > Pre-translate... and Preferences >
// Translation memory.... Nothing is made or opened before it is needed:
// the memory opens on a worker at the first lookup or save, the pane
// appears with the first entry looked up.
#pragma once

#include <QObject>
#include <QString>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tm/pair_languages.h"
#include "ui/platform/dialogs.h"
#include "tm/tm_index.h"
#include "tm/tm_lng.h"

class QTimer;
class QMainWindow;
class QsciScintilla;
class BackgroundWork;
class LanguageEngine;
class OriginalDocument;
class TranslationDocument;
class Dialogs;
class SuggestionPane;
class ConcordanceDialog;
class MemoryPreferencesDialog;

namespace tralvo::ui_tm {
class MemoryService;
class OriginalSnapshot;
}  // namespace tralvo::ui_tm

// What the memory works with, handed in by the window.
struct MemoryParts {
  QMainWindow* window;  // holds the suggestion pane as a dock
  QsciScintilla* translationPane;
  TranslationDocument* document;
  OriginalDocument* original;
  LanguageEngine* engine;  // says when the module changes
  std::shared_ptr<BackgroundWork> work;
  std::function<std::string(std::string_view)> text;  // the module's text of a Text-ID
  std::function<void(const std::string&)> status;     // a line in the status bar
  std::function<void(const QString&)> jumpTo;         // "[ID]": the entry shown
};

class MemoryFeature : public QObject {
  Q_OBJECT

 public:
  // folder: where the memory and the pairs' languages are kept ("" for
  // the user's data and state folders).
  MemoryFeature(MemoryParts parts, Dialogs& dialogs, std::string folder);
  ~MemoryFeature() override;

  // The commands.
  void Concordance();
  void Pretranslate();
  void Preferences();
  // Puts suggestion `number` (1-based) in place of the entry's text; false
  // when there is none for the entry under the caret, or its text has a
  // character the code page lacks (said in a box).
  bool InsertSuggestion(int number);
  // Puts a translation (UTF-8) in place of the caret entry's text, as one
  // undo step; the same refusal.
  bool InsertTranslation(const std::string& utf8);

  // For tests and the pane: what the pane shows now.
  SuggestionPane* Pane() const { return pane_; }
  const std::vector<tralvo::tm::Suggestion>& Suggestions() const { return suggestions_; }
  tralvo::ui_tm::MemoryService* Service();
  // The language of the open translation, asking for it when not named yet
  // (askIfUnknown); "" when unknown or the question was cancelled.
  std::string PairLanguage(bool askIfUnknown);
  // The translation's path as file-system bytes; "" for a translation that
  // has no file yet.
  std::string PairPath() const;
  std::shared_ptr<tralvo::ui_tm::OriginalSnapshot> Original();
  std::string Text(const char* id) const;  // a text of the module in force
  // An item line's caption ("&Search"), and the same as a window's title:
  // without its accelerator and dots ("Concordance").
  QString Caption(const char* id) const;
  std::string Title(const char* id) const;
  const MemoryParts& Parts() const { return parts_; }
  // The code page of the module's texts.
  const tralvo::CodePage& UiPage() const { return dialogs_.Page(); }

 signals:
  // A lookup's answer was shown (tests wait for it).
  void suggestionsShown();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Relabel();
  void CaretMoved();
  void LookUp();
  void Saved(const QByteArray& bytes);
  void Fault(const QString& message);
  void EnsurePane();
  void LoadLanguages();
  tralvo::tm::EntryAtLine EntryAtCaret() const;
  std::string AskLanguage(const std::string& path);

  MemoryParts parts_;
  Dialogs& dialogs_;
  std::string folder_;
  tralvo::ui_tm::MemoryService* service_ = nullptr;
  bool languagesLoaded_ = false;
  tralvo::tm::PairLanguages languages_;
  std::shared_ptr<tralvo::ui_tm::OriginalSnapshot> original_;
  QTimer* caretTimer_ = nullptr;
  SuggestionPane* pane_ = nullptr;
  QPointer<ConcordanceDialog> concordance_;
  QPointer<MemoryPreferencesDialog> preferences_;
  // The entry whose suggestions are shown or asked for, and a number that
  // changes whenever what they are for does (another entry, another file).
  std::string entryId_;
  std::uint64_t generation_ = 0;
  std::uint64_t files_ = 0;  // changes with the translation's or the original's file
  std::uint64_t edits_ = 0;
  std::vector<tralvo::tm::Suggestion> suggestions_;
  bool faulted_ = false;
};
