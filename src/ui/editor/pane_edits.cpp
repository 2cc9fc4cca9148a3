#include "ui/editor/pane_edits.h"

#include <Qsci/qsciscintilla.h>

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

using S = QsciScintillaBase;

QAccessibleInterface* PlainPane(const QString&, QObject* object) {
  if (object && object->isWidgetType() && object->inherits("QsciScintillaBase"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
  return nullptr;
}

}  // namespace

namespace pane_edits {

void InstallPlainAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(PlainPane);
}

constexpr int kAfterEditFlags = S::SC_MOD_INSERTTEXT | S::SC_MOD_DELETETEXT | S::SC_PERFORMED_USER |
                                S::SC_PERFORMED_UNDO | S::SC_PERFORMED_REDO | S::SC_MULTISTEPUNDOREDO |
                                S::SC_LASTSTEPINUNDOREDO | S::SC_MULTILINEUNDOREDO | S::SC_STARTACTION;

void ReportEditsBeforehand(QsciScintilla* pane) {
  // The step flags go too: Scintilla notifies when any bit of a change is
  // in the mask, and every insertion carries them.
  pane->SendScintilla(S::SCI_SETMODEVENTMASK, static_cast<unsigned long>(S::SC_MODEVENTMASKALL & ~kAfterEditFlags));
}

bool ReportsEditsBeforehand(const QsciScintilla* pane) {
  return (pane->SendScintilla(S::SCI_GETMODEVENTMASK) & S::SC_MOD_INSERTTEXT) == 0;
}

}  // namespace pane_edits
