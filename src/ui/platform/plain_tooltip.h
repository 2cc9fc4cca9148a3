// Module texts shown as tool tips. Qt renders a tool tip that looks like
// rich text as HTML, so a hint such as "<b>x</b>" or "<img src=...>" from a
// language module would be drawn (or fetched) instead of shown.
#pragma once

#include <QString>

// The text as a tool tip that Qt shows exactly as written.
QString PlainToolTip(const QString& text);
