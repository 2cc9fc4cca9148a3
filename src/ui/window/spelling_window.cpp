// The spelling check in the window: the dictionary with the translator's
// own words, and the translation pane's context menu over an unknown word.
#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QMenu>

#include "checks/spelling.h"
#include "ui/checks/checks_pane.h"
#include "ui/checks/live_checks.h"
#include "ui/checks/personal_words.h"
#include "ui/checks/spelling_menu.h"
#include "ui/platform/code_page_qt.h"
#include "ui/glossary/glossary_assist.h"
#include "ui/window/main_window.h"
#include "io/messages.h"

// Options are built afresh on every call and the old speller is dropped before the open, so a
// failed open or an empty name leaves the live checks running with no spelling check at all. The
// translator's personal words are added only to a dictionary that opened.
void TForm1::UseDictionary(const QString& name) {
  tralvo::CheckOptions options;
  if (glossary_) glossary_->AddTo(options);
  speller_.reset();
  if (!name.isEmpty()) {
    std::string error;
    speller_ = tralvo::SpellChecker::Open(QFile::encodeName(name).toStdString(), error);
    if (!speller_) tralvo::ShowMessageBox(dialogs_, "$W" + GetText("CHK_SPELLING"), error);
    else speller_->AddWords(PersonalWords(dataFolder_).Words());
  }
  options.speller = speller_;
  liveChecks_->SetOptions(std::move(options));
}

// SCI_POSITIONFROMPOINTCLOSE gives -1 when the click is not close to any character. In that case
// no word is found and the pane's usual menu opens.
void TForm1::ShowPaneMenu(const QPoint& at) {
  using S = QsciScintillaBase;
  const long position = Memo2->SendScintilla(S::SCI_POSITIONFROMPOINTCLOSE, static_cast<unsigned long>(at.x()),
                                             static_cast<long>(at.y()));
  long start = 0, end = 0;
  // The spelling menu replaces the usual menu only when a dictionary is loaded and the click is on
  // a word it does not know.
  if (speller_ && SpellingMenu::UnknownWordAt(Memo2, position, start, end)) {
    const TextLookup text = [this](std::string_view id) { return GetText(id); };
    QMenu* menu = SpellingMenu::Make(Memo2, start, end, *speller_, document_->Page(), text, UiPage(),
                                     PopupMenu1, [this](const std::string& word) { AddToDictionary(word); });
    menu->popup(Memo2->mapToGlobal(at));
    return;
  }
  if (PopupMenu1) PopupMenu1->popup(Memo2->mapToGlobal(at));
}

// When saving fails, the message names the word file's path with the error code, and the loaded
// dictionary stays as it was.
void TForm1::AddToDictionary(const std::string& utf8Word) {
  const PersonalWords words(dataFolder_);
  int error = 0;
  if (!words.Add(utf8Word, error)) {
    tralvo::ShowLastError(dialogs_, "E05: Cannot save " + tralvo::qt::ToBytesForDisplay(UiPage(), QFile::decodeName(words.Path().c_str())),
                          error);
    return;
  }
  // The dictionary is read again with the word; the checks start over with it.
  if (checksPane_) UseDictionary(checksPane_->Dictionary());
}
