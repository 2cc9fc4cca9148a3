// A source cut into segments for the checks: each entry runs from its
// Text-ID line to the next Text-ID or frame line (remarks and empty lines
// after its text included); the lines before the first entry, and a frame
// line with the lines after it, are segments without an entry.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "checks/line_table.h"
#include "text/lng_lines.h"

namespace tralvo {

class CodePage;

struct Segment {
  int start = 0;    // 0-based; the Text-ID line of an entry
  int end = 0;      // exclusive
  std::string_view key;  // the ID as written (a view into its line); "" for no entry
  bool IsEntry() const { return !key.empty(); }
};

std::string_view IdOfLine(std::string_view textIdLine);  // without brackets
std::string KeyOfId(const CodePage& page, std::string_view id);  // upper case

// IDs compare without regard to letter case, as the code page of their
// file has it.
bool SameId(const CodePage& page, std::string_view a, std::string_view b);
bool IdStartsWith(const CodePage& page, std::string_view id, std::string_view prefix);
struct IdHash {
  const CodePage* page;
  std::size_t operator()(std::string_view id) const;
};
struct IdEqual {
  const CodePage* page;
  bool operator()(std::string_view a, std::string_view b) const { return SameId(*page, a, b); }
};

// The segment of lines [start, end), its Text-ID read from its first line.
Segment SegmentAt(const LineTable& lines, int start, int end);

// Cuts lines [from, to) into segments, handed to `take` one at a time. The readme entry reads on, over
// lines that look like Text-IDs, up to "[END_README]" or the "§END" line
// (which may lie beyond `to`). Answers whether a readme entry was met.
bool ForEachSegment(const CodePage& page, const LineTable& lines, int from, int to,
                    const std::function<void(const Segment&)>& take);

// The lines of an entry's text by the lookup's rule (the first line after
// the Text-ID line always, then up to the next line of two or more
// characters that begins with "["), without empty lines at the end; the
// readme's lines as they stand.
std::vector<int> TextLines(const CodePage& page, const LineTable& lines, const Segment& s);
// The same lines, which always follow one another: [first, end).
std::pair<int, int> TextLineRange(const CodePage& page, const LineTable& lines, const Segment& s);
// A menu section's item lines: every line up to the next entry except the
// remark lines, without empty lines at the end.
std::vector<int> MenuLines(const LineTable& lines, const Segment& s);

// The marks a remark line directly above the Text-ID line puts on an entry:
// "[>tralvo:ignore NAME ...]" and "[>tralvo:review changed|reused]" (several
// such remarks may stand one above the other). A "changed" mark may keep
// the original's text from before the change:
//   [>tralvo:review changed: was "TEXT"]
// where TEXT is the joined text with "\" written "\\", a quote "\"", a
// line break "\n" and a carriage return "\r", so the mark stays one line.
struct EntryMarks {
  std::vector<std::string> ignore;
  struct Review {
    std::string kind;
    int line = 0;  // 0-based
    std::optional<std::string> was;  // a "changed" mark's previous text
  };
  std::vector<Review> review;
  bool Ignores(std::string_view check) const;
};
EntryMarks MarksAbove(const LineTable& lines, int idLine);

// The "changed" mark keeping the previous text, and the text read back from
// such a line (nullopt for any other line, or a damaged one).
std::string ReviewChangedMark(std::string_view previousText);
std::optional<std::string> ReviewChangedWas(std::string_view markLine);

inline bool IsMenuSection(const CodePage& page, std::string_view key) {
  return SameId(page, key, "MAINMENU") || IdStartsWith(page, key, "POP:");
}

}  // namespace tralvo
