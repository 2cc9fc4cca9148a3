// A guard held across an edit that replaces a stretch of lines by as many
// lines: the markers stay on their line numbers.
//
// Scintilla moves the markers of deleted lines onto the line above the
// deletion. An edit that rewrites a whole stretch in one piece (Replace All,
// or undoing it) deletes and re-inserts every line of the stretch and would
// pile the stretch's bookmarks onto its first line. When the edit leaves the
// line count as it was, every line keeps its number, so the markers are put
// back where they were. The guard notes the markers when made and puts
// them back when destroyed; an edit that changed the line count leaves
// them where Scintilla put them.
#pragma once

#include <utility>
#include <vector>

class QsciScintilla;

class MarkerLinesGuard {
 public:
  // markers: a bit per marker number (the ten bookmarks by default).
  explicit MarkerLinesGuard(QsciScintilla* pane, unsigned markers = 0x3FFu);
  ~MarkerLinesGuard();
  MarkerLinesGuard(const MarkerLinesGuard&) = delete;
  MarkerLinesGuard& operator=(const MarkerLinesGuard&) = delete;

 private:
  QsciScintilla* pane_;
  unsigned markers_;
  long lineCount_;
  std::vector<std::pair<int, long>> saved_;  // marker number, line
};
