/*
 * Cuts a LineTable into segments and reads entries out of them. ForEachSegment closes each segment
 * before the next Text-ID or frame line, and reads the readme on to its own end marker.
 * TextLineRange, TextLines and MenuLines then pick out a segment's lines, and MarksAbove reads the
 * tralvo remarks above a Text-ID line. ReviewChangedMark and ReviewChangedWas write and read back
 * one escaped form, so a change to one needs the same change in the other.
 */
#include "checks/lng_entries.h"

#include <algorithm>
#include <array>

#include "text/code_page.h"
#include "text/letter_case.h"
#include "text/lng_lines.h"

namespace tralvo {

// Drops the first and last byte, the brackets: "[Title]" gives "Title".
std::string_view IdOfLine(std::string_view line) { return line.substr(1, line.size() - 2); }

std::string KeyOfId(const CodePage& page, std::string_view id) { return UpperCase(page, id); }

bool SameId(const CodePage& page, std::string_view a, std::string_view b) {
  return a.size() == b.size() && EqualsNoCase(page, a, b);
}

bool IdStartsWith(const CodePage& page, std::string_view id, std::string_view prefix) {
  return id.size() >= prefix.size() && EqualsNoCase(page, id.substr(0, prefix.size()), prefix);
}

// FNV-1a over each byte mapped through the code page's upper-case table, so "title" and "TITLE"
// hash alike; page must be set.
std::size_t IdHash::operator()(std::string_view id) const {
  const auto& kUpper = page->UpperTable();
  std::size_t h = 1469598103934665603ull;
  for (unsigned char c : id) h = (h ^ kUpper[c]) * 1099511628211ull;
  return h;
}

namespace {
bool IsFrame(const CodePage& page, std::string_view l) {
  return EqualsNoCase(page, l, kEndLine) || EqualsNoCase(page, l, kBeginLine);
}
}  // namespace

Segment SegmentAt(const LineTable& lines, int start, int end) {
  Segment s;
  s.start = start;
  s.end = end;
  if (const std::string_view l = lines[static_cast<std::size_t>(start)]; IsTextIdLine(l)) s.key = IdOfLine(l);
  return s;
}

bool ForEachSegment(const CodePage& page, const LineTable& lines, int from, int to,
                    const std::function<void(const Segment&)>& take) {
  bool readme = false;
  const int n = static_cast<int>(lines.size());
  int i = from;
  while (i < to) {
    Segment s;
    s.start = i;
    if (const std::string_view l = lines[static_cast<std::size_t>(i)]; IsTextIdLine(l)) s.key = IdOfLine(l);
    int j = i + 1;
    if (SameId(page, s.key, "README")) {
      readme = true;
      while (j < n && !EqualsNoCase(page, lines[j], "[END_README]") && !EqualsNoCase(page, lines[j], kEndLine)) ++j;
      // At the end frame line the readme stops, and a segment with no entry runs from the frame
      // line to the next Text-ID or frame line. i then jumps past it, possibly beyond `to`.
      if (j < n && EqualsNoCase(page, lines[j], kEndLine)) {
        // The frame line and what follows it belong to no entry.
        s.end = j;
        take(s);
        Segment tail;
        tail.start = j;
        int k = j + 1;
        while (k < n) {
          const std::string_view l = lines[static_cast<std::size_t>(k)];
          if (IsTextIdLine(l) || IsFrame(page, l)) break;
          ++k;
        }
        tail.end = k;
        take(tail);
        i = k;
        continue;
      }
    } else {
      // A frame line belongs to no entry's text.
      while (j < to) {
        const std::string_view l = lines[static_cast<std::size_t>(j)];
        if (IsTextIdLine(l) || IsFrame(page, l)) break;
        ++j;
      }
    }
    // After "[END_README]" the readme stops before that line, which then starts the next segment.
    // With neither marker found, the readme runs to the table's last line.
    s.end = j;
    take(s);
    i = j;
  }
  return readme;
}

namespace {

bool IsStopLine(std::string_view l) { return l.size() >= 2 && l.front() == '['; }

void DropEmptyTail(const LineTable& lines, std::vector<int>& out) {
  while (!out.empty() && lines[out.back()].empty()) out.pop_back();
}

}  // namespace

std::pair<int, int> TextLineRange(const CodePage& page, const LineTable& lines, const Segment& s) {
  if (s.start + 1 >= s.end) return {s.start + 1, s.start + 1};
  const bool verbatim = SameId(page, s.key, "README");
  // The first line after the Text-ID line always belongs to the text. Trailing empty lines are
  // then dropped, and that first line goes too if it is empty. Example: lines "[ID]", "[>x]", "b",
  // "" in a segment [0, 4): end reaches 4, the empty line trims it to 3, and the answer is [1, 3).
  int end = s.start + 2;
  while (end < s.end && (verbatim || !IsStopLine(lines[end]))) ++end;
  while (end > s.start + 1 && lines[end - 1].empty()) --end;
  return {s.start + 1, end};
}

std::vector<int> TextLines(const CodePage& page, const LineTable& lines, const Segment& s) {
  const auto [first, end] = TextLineRange(page, lines, s);
  std::vector<int> out;
  for (int j = first; j < end; ++j) out.push_back(j);
  return out;
}

// Lines starting "[>" are remarks. Empty lines are trimmed only from the end, so empty lines
// between items stay.
std::vector<int> MenuLines(const LineTable& lines, const Segment& s) {
  std::vector<int> out;
  for (int j = s.start + 1; j < s.end; ++j)
    if (lines[j].substr(0, 2) != "[>") out.push_back(j);
  DropEmptyTail(lines, out);
  return out;
}

bool EntryMarks::Ignores(std::string_view check) const {
  return std::find(ignore.begin(), ignore.end(), check) != ignore.end();
}

// Walks upward from the line above the Text-ID line and stops at the first line that is not a
// whole "[>tralvo:...]" remark. Verbs other than ignore and review are passed over without
// stopping the walk. Review marks are collected nearest first.
EntryMarks MarksAbove(const LineTable& lines, int idLine) {
  EntryMarks marks;
  constexpr std::string_view kPrefix = "[>tralvo:";
  for (int j = idLine - 1; j >= 0; --j) {
    const std::string_view l = lines[j];
    if (l.substr(0, kPrefix.size()) != kPrefix || l.back() != ']') break;
    std::string_view body = l.substr(kPrefix.size(), l.size() - kPrefix.size() - 1);
    // Each call skips spaces and commas, then takes the run up to the next space or comma and
    // consumes it from body. Example: "ignore a, b" yields "ignore", "a", "b", then "", which ends
    // the loop.
    const auto word = [&body]() {
      while (!body.empty() && (body.front() == ' ' || body.front() == ',')) body.remove_prefix(1);
      std::size_t e = 0;
      while (e < body.size() && body[e] != ' ' && body[e] != ',') ++e;
      std::string_view w = body.substr(0, e);
      body.remove_prefix(e);
      return w;
    };
    const std::string_view verb = word();
    if (verb == "ignore") {
      for (std::string_view w = word(); !w.empty(); w = word()) marks.ignore.emplace_back(w);
    } else if (verb == "review") {
      std::string_view kind = word();
      if (!kind.empty() && kind.back() == ':') kind.remove_suffix(1);
      marks.review.push_back({std::string(kind), j, ReviewChangedWas(l)});
    }
  }
  return marks;
}

namespace {
constexpr std::string_view kChangedWas = "[>tralvo:review changed: was \"";
constexpr std::string_view kChangedWasEnd = "\"]";
}  // namespace

// Backslashes are escaped along with quotes, so ReviewChangedWas can tell an escaped quote from
// the closing one.
std::string ReviewChangedMark(std::string_view previousText) {
  std::string mark(kChangedWas);
  for (char c : previousText) {
    switch (c) {
      case '\\': mark += "\\\\"; break;
      case '"': mark += "\\\""; break;
      case '\n': mark += "\\n"; break;
      case '\r': mark += "\\r"; break;
      default: mark += c;
    }
  }
  return mark.append(kChangedWasEnd);
}

std::optional<std::string> ReviewChangedWas(std::string_view line) {
  if (line.size() < kChangedWas.size() + kChangedWasEnd.size() || !line.starts_with(kChangedWas) ||
      !line.ends_with(kChangedWasEnd))
    return std::nullopt;
  const std::string_view body = line.substr(kChangedWas.size(), line.size() - kChangedWas.size() - kChangedWasEnd.size());
  std::string text;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '"') return std::nullopt;  // a quote must be escaped
    if (body[i] != '\\') {
      text += body[i];
      continue;
    }
    // A lone backslash at the end of the body has nothing to escape, so the line counts as
    // damaged.
    if (++i == body.size()) return std::nullopt;
    switch (body[i]) {
      case '\\': text += '\\'; break;
      case '"': text += '"'; break;
      case 'n': text += '\n'; break;
      case 'r': text += '\r'; break;
      default: return std::nullopt;
    }
  }
  return text;
}

}  // namespace tralvo
