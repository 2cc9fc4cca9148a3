// The glossary in the window: the terms of the original's entry at the
// translation's caret underlined in the original pane (their translations
// in a tooltip), Alt+1...Alt+9 to insert the n-th term's translation at the
// caret, and the Preferences items that choose the glossary and the rules
// file, whose checks then run with the live checks.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "checks/finding.h"
#include "ui/glossary/window_panes.h"

class Dialogs;
class LiveChecks;
class QMenu;
class QsciScintilla;
class QWidget;

namespace tralvo {
class Glossary;
class RulesFile;
}  // namespace tralvo

class GlossaryAssist : public QObject {
  Q_OBJECT
 public:
  struct Parts : WindowPanes {
    std::string choiceFolder;  // where the choice is kept
    QMenu* preferences = nullptr;  // gets Glossary... and Rules File...
  };
  explicit GlossaryAssist(Parts parts);
  ~GlossaryAssist() override;

  // The glossary chosen before, if any (a file that no longer reads is left out quietly).
  void LoadChoice();
  // Preferences > Glossary... and Rules File...: asks for the file (cancel: none).
  void ChooseGlossary();
  void ChooseRules();
  // Adds the chosen glossary and rules to check options.
  void AddTo(tralvo::CheckOptions& options) const;
  void SetGlossary(std::shared_ptr<const tralvo::Glossary> glossary);

  // A found term: its place in the original pane and its translations.
  struct Term {
    long start = 0, end = 0;  // positions in the original pane
    std::size_t index = 0;    // in the glossary
  };
  const std::vector<Term>& Terms() const { return terms_; }
  // The terms of the entry at the translation's caret, underlined again.
  void Refresh();
  // Inserts the n-th (1-based) term's first translation at the caret; false when there is none.
  bool InsertTerm(int n);
  // The tooltip of a place in the original pane ("" : no term there).
  QString TooltipAt(long position) const;

  static constexpr int kTermIndicator = 12;

 private:
  void ApplyToChecks();
  void Clear();
  Parts parts_;
  std::shared_ptr<const tralvo::Glossary> glossary_;
  std::shared_ptr<const tralvo::RulesFile> rules_;
  std::vector<Term> terms_;
  int entryLine_ = -1;  // the original's Text-ID line the terms are of
};
