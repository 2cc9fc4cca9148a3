// Edits of a big translation pane without QScintilla's per-edit cost.
//
// QScintilla's accessibility support turns every text insertion and
// deletion, and every paint of a pane that has an accessible interface,
// into a count of the characters from the start of the document to the
// edit or the caret: a key typed near the end of a 38 MB translation cost
// a third of a second. So the panes get a plain accessible interface (their
// name and role, not their text), and both text panes report their edits
// only before they happen (SC_MOD_BEFOREINSERT, SC_MOD_BEFOREDELETE): the
// notifications after an edit, which carry the count, are switched off by
// the pane's modification-event mask. (The original pane's text changes as
// a whole at an open, in pieces, each of which would be counted.)
#pragma once

class QsciScintilla;

namespace pane_edits {

// Gives every QScintilla pane a plain accessible interface. Once, before the
// first interface is asked for (the window's set-up).
void InstallPlainAccessibility();

// Switches the pane's notifications after insertions and deletions off;
// SCN_MODIFIED then comes before each edit only.
void ReportEditsBeforehand(QsciScintilla* pane);
bool ReportsEditsBeforehand(const QsciScintilla* pane);

}  // namespace pane_edits
