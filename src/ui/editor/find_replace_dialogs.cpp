/*
 * Builds the two modeless search dialogs, adapts them to the core search routine, and wires their
 * buttons to its commands. FindReplace creates both dialogs together on first need. It wraps them
 * in a SearchDialogPair that turns typed text into the pane's code-page bytes, and routes each
 * button's signal to tralvo::FindNext or tralvo::ReplaceCommand. ReplaceDialog1 adds its row and
 * buttons to FindDialog1's grid and button column, and records which button was pressed; the pair
 * reports that as replace-all mode. Captions given to Relabel before the dialogs exist are kept
 * and applied once they are made.
 */
#include "ui/editor/find_replace_dialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/platform/code_page_qt.h"
#include "ui/editor/qsci_search_pane.h"

namespace {

// With auto-default off, a focused button does not take over Enter, so Enter presses only the
// default button, Find Next.
QPushButton* MakeButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// ---- The dialogs --------------------------------------------------------------

FindDialog1::FindDialog1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FindDialog1"));
  setWindowTitle(tr("Find"));
  setModal(false);

  // Fields and options sit on the left with stretch 1, so that side takes the extra width, and the
  // buttons sit on the right. fields_ and buttons_ stay members so ReplaceDialog1 can extend them.
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  fields_ = new QGridLayout;
  findWhat_ = new QLineEdit(this);
  findWhat_->setObjectName(QStringLiteral("FindWhat"));
  findLabel_ = new QLabel(tr("Fi&nd what:"), this);
  findLabel_->setBuddy(findWhat_);
  fields_->addWidget(findLabel_, 0, 0);
  fields_->addWidget(findWhat_, 0, 1);
  left->addLayout(fields_);
  wholeWord_ = new QCheckBox(tr("Match &whole word only"), this);
  wholeWord_->setObjectName(QStringLiteral("WholeWord"));
  matchCase_ = new QCheckBox(tr("Match &case"), this);
  matchCase_->setObjectName(QStringLiteral("MatchCase"));
  left->addWidget(wholeWord_);
  left->addWidget(matchCase_);
  left->addStretch(1);
  outer->addLayout(left, 1);

  buttons_ = new QVBoxLayout;
  findNext_ = MakeButton(tr("&Find Next"), "FindNext", this);
  findNext_->setDefault(true);
  cancel_ = MakeButton(tr("Cancel"), "Cancel", this);
  buttons_->addWidget(findNext_);
  buttons_->addWidget(cancel_);
  buttons_->addStretch(1);
  outer->addLayout(buttons_);

  // UpdateButtons is virtual, so in a ReplaceDialog1 typing also enables or disables Replace and
  // Replace All.
  connect(findWhat_, &QLineEdit::textChanged, this, [this] { UpdateButtons(); });
  connect(findNext_, &QPushButton::clicked, this, &FindDialog1::findNextClicked);
  // close() only hides the dialog, so its texts and options are still there at the next Open.
  connect(cancel_, &QPushButton::clicked, this, &QDialog::close);
  UpdateButtons();
}

QString FindDialog1::FindText() const { return findWhat_->text(); }
void FindDialog1::SetFindText(const QString& text) { findWhat_->setText(text); }
bool FindDialog1::MatchCase() const { return matchCase_->isChecked(); }
bool FindDialog1::WholeWord() const { return wholeWord_->isChecked(); }

void FindDialog1::Relabel(const std::function<QString(std::string_view)>& text) {
  const auto get = [&](const char* id) { return text(id); };
  setWindowTitle(get("SRC_FIND"));
  findLabel_->setText(get("SRC_FIND_WHAT"));
  wholeWord_->setText(get("SRC_WHOLE_WORD"));
  matchCase_->setText(get("SRC_MATCH_CASE"));
  findNext_->setText(get("SRC_FIND_NEXT"));
  cancel_->setText(get("Cancel"));
}

void ReplaceDialog1::Relabel(const std::function<QString(std::string_view)>& text) {
  // The base sets the shared captions and the title SRC_FIND first, so the title set after it wins
  // and a replace dialog is titled SRC_REPLACE.
  FindDialog1::Relabel(text);
  const auto get = [&](const char* id) { return text(id); };
  setWindowTitle(get("SRC_REPLACE"));
  replaceLabel_->setText(get("SRC_REPLACE_WITH"));
  replace_->setText(get("SRC_REPLACE_ONE"));
  replaceAll_->setText(get("SRC_REPLACE_ALL"));
}

void FindDialog1::UpdateButtons() { findNext_->setEnabled(!findWhat_->text().isEmpty()); }

// Also works on a dialog that is already open: raise and activateWindow bring it in front and give
// it the keyboard, and the selected text is replaced by the first key typed.
void FindDialog1::Open() {
  show();
  raise();
  activateWindow();
  findWhat_->setFocus();
  findWhat_->selectAll();
}

ReplaceDialog1::ReplaceDialog1(QWidget* parent) : FindDialog1(parent) {
  setObjectName(QStringLiteral("ReplaceDialog1"));
  setWindowTitle(tr("Replace"));

  replaceWith_ = new QLineEdit(this);
  replaceWith_->setObjectName(QStringLiteral("ReplaceWith"));
  replaceLabel_ = new QLabel(tr("Re&place with:"), this);
  replaceLabel_->setBuddy(replaceWith_);
  fields_->addWidget(replaceLabel_, 1, 0);
  fields_->addWidget(replaceWith_, 1, 1);
  // The replace field is created after the check boxes, so without this Tab would reach it only
  // after them.
  setTabOrder(findWhat_, replaceWith_);

  replace_ = MakeButton(tr("&Replace"), "Replace", this);
  replaceAll_ = MakeButton(tr("Replace &All"), "ReplaceAll", this);
  // Find Next is at index 0, so inserting at 1 and 2 puts Replace and Replace All between it and
  // Cancel.
  buttons_->insertWidget(1, replace_);
  buttons_->insertWidget(2, replaceAll_);

  // The button pressed decides the mode before its command runs.
  disconnect(findNext_, &QPushButton::clicked, this, &FindDialog1::findNextClicked);
  // Takes the place of the base's direct connection, cut just above, so each click emits
  // findNextClicked once, with lastButton_ already FindNext.
  connect(findNext_, &QPushButton::clicked, this, [this] {
    lastButton_ = Button::FindNext;
    emit findNextClicked();
  });
  connect(replace_, &QPushButton::clicked, this, [this] {
    lastButton_ = Button::Replace;
    emit replaceClicked();
  });
  // FindReplace sends replaceClicked and replaceAllClicked to the same command; lastButton_ is
  // what tells them apart there.
  connect(replaceAll_, &QPushButton::clicked, this, [this] {
    lastButton_ = Button::ReplaceAll;
    emit replaceAllClicked();
  });
  UpdateButtons();
}

QString ReplaceDialog1::ReplaceText() const { return replaceWith_->text(); }
void ReplaceDialog1::SetReplaceText(const QString& text) { replaceWith_->setText(text); }

void ReplaceDialog1::UpdateButtons() {
  FindDialog1::UpdateButtons();
  const bool any = !findWhat_->text().isEmpty();
  // Called once by the base constructor, before these exist.
  if (replace_) replace_->setEnabled(any);
  if (replaceAll_) replaceAll_->setEnabled(any);
}

// ---- The dialogs as the routine sees them ---------------------------------------

std::string SearchDialogPair::FindDialogText() const { return tralvo::qt::ToBytesForDisplay(pane_.Page(), find_.FindText()); }

// The pane's code page is read on every call, so a change of page applies from the next conversion
// on.
void SearchDialogPair::SetFindDialogText(const std::string& text) { find_.SetFindText(tralvo::qt::FromBytes(pane_.Page(), text)); }

bool SearchDialogPair::FindDialogMatchCase() const { return find_.MatchCase(); }

bool SearchDialogPair::FindDialogWholeWord() const { return find_.WholeWord(); }

bool SearchDialogPair::ReplaceDialogMatchCase() const { return replace_.MatchCase(); }

bool SearchDialogPair::ReplaceDialogWholeWord() const { return replace_.WholeWord(); }

std::string SearchDialogPair::ReplaceDialogFindText() const {
  return tralvo::qt::ToBytesForDisplay(pane_.Page(), replace_.FindText());
}

std::string SearchDialogPair::ReplaceDialogReplaceText() const {
  return tralvo::qt::ToBytesForDisplay(pane_.Page(), replace_.ReplaceText());
}

// Only the most recent button counts: a Replace or Find Next after Replace All turns the mode off
// again, and before any press (None) it is off.
bool SearchDialogPair::ReplaceAllMode() const { return replace_.LastButton() == ReplaceDialog1::Button::ReplaceAll; }

void SearchDialogPair::ShowFindDialog() { find_.Open(); }

void SearchDialogPair::CloseFindDialog() {
  if (find_.isVisible()) find_.close();
}

void SearchDialogPair::CloseReplaceDialog() {
  if (replace_.isVisible()) replace_.close();
}

// ---- The commands -----------------------------------------------------------------

FindReplace::FindReplace(QsciScintilla* translation, std::function<const tralvo::CodePage&()> page,
                         tralvo::Prompter& ui, std::function<tralvo::SearchTexts()> texts, QWidget* dialogParent)
    : pane_(std::make_unique<QsciSearchPane>(translation, std::move(page))),
      ui_(ui),
      texts_(std::move(texts)),
      dialogParent_(dialogParent) {}

// find_ and replace_ are QPointers, so if dialogParent_ has already destroyed the dialogs they
// read null and delete does nothing.
FindReplace::~FindReplace() {
  delete find_;
  delete replace_;
}

// The first call makes both dialogs, the pair and every connection together; later calls only
// return the pair.
SearchDialogPair& FindReplace::Dialogs() {
  if (!dialogs_) {
    find_ = new FindDialog1(dialogParent_);
    replace_ = new ReplaceDialog1(dialogParent_);
    dialogs_ = std::make_unique<SearchDialogPair>(*find_, *replace_, *pane_);
    connect(find_, &FindDialog1::findNextClicked, this, [this] { FindNext1Click(); });
    // The replace dialog's Find Next calls the routine directly with SearchOrigin::ReplaceDialog;
    // the find dialog's goes through FindNext1Click with the default origin.
    connect(replace_, &ReplaceDialog1::findNextClicked, this,
            [this] { tralvo::FindNext(*pane_, *dialogs_, ui_, texts_(), tralvo::SearchOrigin::ReplaceDialog); });
    connect(replace_, &ReplaceDialog1::replaceClicked, this, [this] { ReplaceDialog1Replace(); });
    connect(replace_, &ReplaceDialog1::replaceAllClicked, this, [this] { ReplaceDialog1Replace(); });
    // Captions passed to Relabel before this point were only stored; they are applied now that the
    // dialogs exist.
    if (labels_) {
      find_->Relabel(labels_);
      replace_->Relabel(labels_);
    }
  }
  return *dialogs_;
}

void FindReplace::Find1Click() { FindDialog()->Open(); }

void FindReplace::Replace1Click() { ReplaceDialog()->Open(); }

tralvo::SearchResult FindReplace::FindNext1Click() { return tralvo::FindNext(*pane_, Dialogs(), ui_, texts_()); }

// The captions are stored for dialogs made later and applied at once to any that exist; the
// QPointers are null until Dialogs() first runs.
void FindReplace::Relabel(std::function<QString(std::string_view)> text) {
  labels_ = std::move(text);
  if (find_) find_->Relabel(labels_);
  if (replace_) replace_->Relabel(labels_);
}

tralvo::SearchResult FindReplace::ReplaceDialog1Replace() {
  const tralvo::SearchResult result = tralvo::ReplaceCommand(*pane_, Dialogs(), ui_, texts_());
  // Both Replace and Replace All arrive here. replacedAll is emitted only in replace-all mode, and
  // not when the outcome is FindDialogShown.
  if (dialogs_->ReplaceAllMode() && result.outcome != tralvo::SearchOutcome::FindDialogShown)
    emit replacedAll(result.replacements);
  return result;
}
