/*
 * Builds the spelling context menu from the indicator the spelling marks put on the pane.
 * UnknownWordAt finds the extent of a marked word at a position. Make reads that range as UTF-8,
 * converts it into the dictionary's code page for the speller's suggestions, and turns each
 * suggestion back into pane text for a menu entry.
 */
#include "ui/checks/spelling_menu.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>

#include "checks/spelling.h"
#include "ui/checks/finding_marks.h"
#include "ui/platform/code_page_qt.h"

namespace {
using S = QsciScintillaBase;
}  // namespace

bool SpellingMenu::UnknownWordAt(QsciScintilla* pane, long position, long& start, long& end) {
  const auto indicator = static_cast<unsigned long>(FindingMarks::kSpellingIndicator);
  // The indicator's value is 0 where it is not set, so a position outside any flagged word returns
  // false before start and end are written.
  if (position < 0 || !pane->SendScintilla(S::SCI_INDICATORVALUEAT, indicator, position)) return false;
  start = pane->SendScintilla(S::SCI_INDICATORSTART, indicator, position);
  end = pane->SendScintilla(S::SCI_INDICATOREND, indicator, position);
  // An empty span counts as no word.
  return end > start;
}

QMenu* SpellingMenu::Make(QsciScintilla* pane, long start, long end, const tralvo::SpellChecker& speller,
                          const tralvo::CodePage& page, const TextLookup& text, const tralvo::CodePage& textPage, QMenu* usual,
                          std::function<void(const std::string&)> addWord) {
  auto* menu = new QMenu(pane);
  menu->setObjectName(QStringLiteral("SpellingMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // QByteArray keeps a terminating zero past its size, which holds the one SCI_GETTEXTRANGE writes
  // after the text.
  QByteArray utf8(static_cast<qsizetype>(end - start), '\0');
  pane->SendScintilla(S::SCI_GETTEXTRANGE, static_cast<int>(start), static_cast<int>(end), utf8.data());
  std::string word;
  // A word the code page cannot hold returns the menu with no items at all: no suggestions, no
  // Add, and none of usual's items.
  if (!page.FromUtf8(utf8.toStdString(), word)) return menu;
  const std::vector<std::string> suggestions = speller.Suggest(page, word);
  for (const std::string& s : suggestions) {
    const QString shown = tralvo::qt::FromBytes(page, s);
    QAction* a = menu->addAction(shown);
    QObject::connect(a, &QAction::triggered, pane, [pane, start, end, shown] {
      // One undoable step: the word replaced in place.
      pane->SendScintilla(S::SCI_SETTARGETRANGE, start, end);
      const QByteArray replacement = shown.toUtf8();
      // The pane holds UTF-8, so the suggestion goes in as UTF-8, not in the code page's bytes.
      pane->SendScintilla(S::SCI_REPLACETARGET, static_cast<unsigned long>(replacement.size()), replacement.constData());
    });
  }
  // With no suggestions a disabled item says so, so the menu never opens on Add alone.
  if (suggestions.empty()) menu->addAction(tralvo::qt::FromBytes(textPage, text("SPELL_NO_SUGGESTIONS")))->setEnabled(false);
  menu->addSeparator();
  QAction* add = menu->addAction(tralvo::qt::FromBytes(textPage, text("SPELL_ADD")));
  add->setObjectName(QStringLiteral("SpellingAdd"));
  QObject::connect(add, &QAction::triggered, pane,
                   [addWord = std::move(addWord), utf8] { addWord(utf8.toStdString()); });
  if (usual) {
    menu->addSeparator();
    // The same QAction objects are added, not copies, so they stay owned by usual.
    menu->addActions(usual->actions());
  }
  return menu;
}
