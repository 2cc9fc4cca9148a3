// The translation pane's context menu over a word the spelling check does
// not know: Hunspell's suggestions (choosing one replaces the word) and
// "Add to dictionary", above the pane's usual items.
#pragma once

#include <QMenu>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "ui/document/text_lookup.h"

class QsciScintilla;
namespace tralvo {
class CodePage;
class SpellChecker;
}  // namespace tralvo

class SpellingMenu {
 public:
  // The unknown word under position (a pane position), as its start and end
  // positions and its text; false when the spelling check flags none there.
  static bool UnknownWordAt(QsciScintilla* pane, long position, long& start, long& end);

  // A menu of the suggestions for the word between start and end, "Add to
  // dictionary" (addWord gets the word in UTF-8) and then `usual`'s items.
  // `text` gives the module's texts, in textPage. The caller shows it; it deletes itself when closed.
  static QMenu* Make(QsciScintilla* pane, long start, long end, const tralvo::SpellChecker& speller,
                     const tralvo::CodePage& page, const TextLookup& text, const tralvo::CodePage& textPage, QMenu* usual,
                     std::function<void(const std::string&)> addWord);
};
