#include "id_menu.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <string_view>

#include "code_page_qt.h"
#include "qt_menu_item.h"
#include "workbench/messages.h"
#include "workbench/remarks.h"

namespace {

using S = QsciScintillaBase;

// The pane's text as bytes of the code page, as the rules read a file; one
// byte per character, so an offset into it is the pane's character count.
std::string TextBytes(QsciScintilla* pane) {
  const auto* text = reinterpret_cast<const char*>(pane->SendScintilla(S::SCI_GETCHARACTERPOINTER));
  return tralvo::qt::Utf8ToBytesForDisplay(QByteArrayView(text, pane->SendScintilla(S::SCI_GETLENGTH)));
}

// The Scintilla position of the character at a byte offset of TextBytes:
// its line from the bytes (lines end at CR LF, CR or LF, as in the pane),
// then the characters from that line's start.
long PositionOfOffset(QsciScintilla* pane, std::string_view bytes, std::size_t offset) {
  long line = 0;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    ++line;
    lineStart = i + 1;
  }
  const long start = pane->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  return pane->SendScintilla(S::SCI_POSITIONRELATIVE, static_cast<unsigned long>(start),
                             static_cast<long>(offset - lineStart));
}

}  // namespace

int RebuildRemarkMenu(QMenu* remarkMenu, QsciScintilla* translation, const std::function<void(QAction*)>& chosen) {
  if (!remarkMenu) return 0;  // a language module made its holder a run-time menu
  remarkMenu->clear();
  const std::vector<tralvo::RemarkMenuItem> items = tralvo::RemarkMenuItemsOfText(TextBytes(translation));
  for (const tralvo::RemarkMenuItem& item : items) {
    auto* action = new QAction(tralvo::qt::FromBytes(item.caption), remarkMenu);
    action->setStatusTip(tralvo::qt::FromBytes(item.hint));
    action->setProperty(QtMenuBinding::kTagProperty, 0);
    QObject::connect(action, &QAction::triggered, remarkMenu, [action, chosen] { chosen(action); });
    remarkMenu->addAction(action);
  }
  return static_cast<int>(items.size());
}

bool JumpToHint(QsciScintilla* original, QsciScintilla* translation, const QString& target, const JumpTexts& texts,
                tralvo::Prompter& ui) {
  const std::string targetBytes = tralvo::qt::ToBytesForDisplay(target);
  const std::string originalBytes = TextBytes(original), translationBytes = TextBytes(translation);
  const tralvo::JumpPlan plan =
      tralvo::PlanJump(originalBytes, translationBytes, targetBytes, texts.translationCaption, texts.notFound);

  if (plan.originalSelection) {
    const std::size_t at = plan.originalSelection->start;
    original->SendScintilla(S::SCI_GOTOPOS, original->SendScintilla(S::SCI_GETLENGTH));
    const long from = PositionOfOffset(original, originalBytes, at);
    const long to = std::max(from, PositionOfOffset(original, originalBytes, at + plan.originalSelection->length));
    original->SendScintilla(S::SCI_SETSEL, static_cast<unsigned long>(from), to);
  }
  if (plan.warning) {
    tralvo::Present(ui, *plan.warning);
    return false;
  }
  translation->SendScintilla(S::SCI_GOTOPOS, translation->SendScintilla(S::SCI_GETLENGTH));
  translation->SendScintilla(S::SCI_GOTOPOS, PositionOfOffset(translation, translationBytes, *plan.translationCaret));
  translation->SendScintilla(S::SCI_CHOOSECARETX);
  if (translation->isEnabled()) translation->setFocus();
  return true;
}
