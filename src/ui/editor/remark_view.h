// A Text-ID's remarks ("[>" lines) stand directly above its ID line and
// say how to translate it: a jump shows them too, not only the ID line.
#pragma once

class QsciScintilla;

namespace remark_view {

// The ID line at or above `line` (0-based) within its entry, or -1.
int IdLineAtOrAbove(QsciScintilla* pane, int line);
// The first of the remark lines directly above idLine; idLine without them.
int RemarkTop(QsciScintilla* pane, int idLine);
// Scrolls so that the remarks above idLine show too, as long as `keep`
// (the line the caret is on) stays in view; a view that shows them already
// is left as it is.
void ShowRemarksAbove(QsciScintilla* pane, int idLine, int keep);

}  // namespace remark_view
