#include "id_menu.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QMenu>
#include <algorithm>
#include <string_view>

#include "qt_menu_item.h"
#include "workbench/messages.h"
#include "workbench/remarks.h"

namespace {

using S = QsciScintillaBase;

// The pane's text without a copy. The rules only look at ASCII characters
// ("[>", blanks, ">", "<", "]", letters and digits), which UTF-8 keeps as
// they are, so they work on the pane's bytes directly and their offsets are
// Scintilla positions.
std::string_view PaneBytes(QsciScintilla* pane) {
  const auto* text = reinterpret_cast<const char*>(pane->SendScintilla(S::SCI_GETCHARACTERPOINTER));
  return {text, static_cast<std::size_t>(pane->SendScintilla(S::SCI_GETLENGTH))};
}

QString FromUtf8(const std::string& bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

}  // namespace

int RebuildRemarkMenu(QMenu* remarkMenu, QsciScintilla* translation, const std::function<void(QAction*)>& chosen) {
  if (!remarkMenu) return 0;  // a language module made its holder a run-time menu
  remarkMenu->clear();
  const std::vector<tralvo::RemarkMenuItem> items = tralvo::RemarkMenuItemsOfText(PaneBytes(translation));
  for (const tralvo::RemarkMenuItem& item : items) {
    auto* action = new QAction(FromUtf8(item.caption), remarkMenu);
    action->setStatusTip(FromUtf8(item.hint));
    action->setProperty(QtMenuBinding::kTagProperty, 0);
    QObject::connect(action, &QAction::triggered, remarkMenu, [action, chosen] { chosen(action); });
    remarkMenu->addAction(action);
  }
  return static_cast<int>(items.size());
}

bool JumpToHint(QsciScintilla* original, QsciScintilla* translation, const QString& target, const JumpTexts& texts,
                tralvo::Prompter& ui) {
  const QByteArray utf8 = target.toUtf8();
  const std::string_view targetBytes(utf8.constData(), static_cast<std::size_t>(utf8.size()));
  const tralvo::JumpPlan plan =
      tralvo::PlanJump(PaneBytes(original), PaneBytes(translation), targetBytes, texts.translationCaption, texts.notFound);

  if (plan.originalSelection) {
    // The plan drops one byte at each end; the pane drops one character,
    // whatever its length in UTF-8.
    const long at = static_cast<long>(plan.originalSelection->start) - 1;
    const long end = at + static_cast<long>(utf8.size());
    original->SendScintilla(S::SCI_GOTOPOS, original->SendScintilla(S::SCI_GETLENGTH));
    const long from = original->SendScintilla(S::SCI_POSITIONAFTER, static_cast<unsigned long>(at));
    const long to = std::max(from, original->SendScintilla(S::SCI_POSITIONBEFORE, static_cast<unsigned long>(end)));
    original->SendScintilla(S::SCI_SETSEL, static_cast<unsigned long>(from), to);
  }
  if (plan.warning) {
    tralvo::Present(ui, *plan.warning);
    return false;
  }
  const long at = static_cast<long>(*plan.translationCaret) - 1;
  translation->SendScintilla(S::SCI_GOTOPOS, translation->SendScintilla(S::SCI_GETLENGTH));
  translation->SendScintilla(S::SCI_GOTOPOS, translation->SendScintilla(S::SCI_POSITIONAFTER, static_cast<unsigned long>(at)));
  translation->SendScintilla(S::SCI_CHOOSECARETX);
  if (translation->isEnabled()) translation->setFocus();
  return true;
}
