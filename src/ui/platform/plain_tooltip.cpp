#include "ui/platform/plain_tooltip.h"

#include <QTextDocument>

QString PlainToolTip(const QString& text) {
  // Text that Qt would not take for rich text is shown as it is already.
  return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}
