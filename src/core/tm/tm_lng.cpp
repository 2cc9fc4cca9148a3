/*
 * Turns pairs of .lng original and translation files into memory units and fills translations back
 * from the memory. UnitsOfPair and Pretranslate both lay out the two texts. Each translation entry
 * is matched to the original entry with the same ID and occurrence, and the IDs LeftOut names are
 * skipped. FindPairs walks a folder tree, groups .lng files by the Text-IDs they share and picks
 * one original per group. EntryAround finds the entry around an editor line through a line
 * callback. Pretranslate copies the translation, putting the best suggestion and a review remark
 * into each untranslated entry.
 */
#include "tm/tm_lng.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "checks/lng_entries.h"
#include "text/code_page.h"
#include "text/letter_case.h"
#include "update/entry_layout.h"
#include "io/file_helpers.h"

namespace tralvo::tm {
namespace {

// These four IDs, compared without letter case in the code page, never become units and are never
// pretranslated.
bool LeftOut(const CodePage& page, std::string_view id) {
  return EqualsNoCase(page, id, "TargetProduct") || EqualsNoCase(page, id, "TargetVersion") ||
         EqualsNoCase(page, id, "README") || EqualsNoCase(page, id, "END_README");
}

// The text lines of an entry, remark lines left out.
std::vector<std::string_view> TextLinesOf(const EntryLayout& layout, const EntrySpan& e) {
  // Trailing empty lines are dropped, so blank separator lines after an entry do not change its
  // text.
  std::vector<std::string_view> out;
  for (int j = e.idLine + 1; j < e.bodyEnd; ++j)
    if (!IsRemarkLine(layout.lines[j])) out.push_back(layout.lines[j]);
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Joins with '\n' whatever line break the file used: {"a", "b"} gives "a\nb", and no lines give
// "".
std::string Joined(const std::vector<std::string_view>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  return out;
}


}  // namespace

std::vector<Unit> UnitsOfPair(std::string_view original, std::string_view translation, const CodePage& page,
                              std::string_view language) {
  const EntryLayout o = LayoutOfSource(page, original);
  const EntryLayout t = LayoutOfSource(page, translation);
  std::vector<Unit> units;
  units.reserve(t.entries.size());
  const std::string lang = NormalLanguage(language);
  const auto add = [&](std::string_view id, std::string_view from, std::string_view to) {
    // An empty side or an untranslated entry (text equal to the original) makes no unit.
    if (to.empty() || from.empty() || from == to) return;
    Unit u;
    u.textId = page.ToUtf8(id);
    u.original = page.ToUtf8(from);
    u.translation = page.ToUtf8(to);
    u.language = lang;
    units.push_back(std::move(u));
  };
  std::string from, to;
  for (const EntrySpan& te : t.entries) {
    if (LeftOut(page, te.id)) continue;
    // The occurrence number picks the same repeat of the ID in the original. An entry missing from
    // the original gives no unit.
    const int oi = o.Nth(te.id, te.occurrence);
    if (oi < 0) continue;
    const EntrySpan& oe = o.entries[oi];
    const auto oLines = TextLinesOf(o, oe), tLines = TextLinesOf(t, te);
    // Menu sections give one unit per line, but only when both sides have the same number of
    // lines; otherwise the entry gives nothing.
    if (IsMenuSection(page, te.id)) {
      if (oLines.size() != tLines.size()) continue;
      for (std::size_t k = 0; k < oLines.size(); ++k) add(te.id, oLines[k], tLines[k]);
      continue;
    }
    add(te.id, Joined(oLines), Joined(tLines));
  }
  return units;
}

std::vector<FoundPair> FindPairs(const std::string& folder, const std::string& originalName,
                                 std::vector<std::string>& notes, const CodePage& page) {
  namespace fs = std::filesystem;
  std::map<std::string, std::vector<std::string>> byFolder;
  std::error_code ec;
  // An iteration error ends the walk; it is noted once below, and the files found so far are kept.
  for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string path = it->path().string();
    // The extension test compares the last four bytes without regard to ASCII case.
    if (path.size() < 4 || !EqualsAsciiNoCase(std::string_view(path).substr(path.size() - 4), ".lng")) continue;
    byFolder[it->path().parent_path().string()].push_back(path);
  }
  if (ec) notes.push_back(folder + ": " + ec.message());
  std::vector<FoundPair> pairs;
  for (auto& [dir, files] : byFolder) {
    // Sorting makes the group roots, and so each group's order, the same on every run.
    std::sort(files.begin(), files.end());
    std::vector<std::set<std::string>> ids(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      std::string bytes;
      int error = 0;
      if (!ReadFileBytes(files[i], bytes, error)) {
        notes.push_back(files[i] + ": cannot read");
        continue;
      }
      // A set of keys, so a repeated ID counts once. A file that could not be read keeps an empty
      // set and is left out of every group.
      for (const EntrySpan& e : LayoutOfSource(page, bytes).entries) ids[i].insert(KeyOfId(page, e.id));
    }
    // Files that share at least half the Text-IDs of the smaller belong together.
    std::vector<int> group(files.size());
    // Union-find over file indexes: each file starts as its own root.
    for (std::size_t i = 0; i < files.size(); ++i) group[i] = static_cast<int>(i);
    const auto root = [&group](int i) {
      while (group[i] != i) i = group[i];
      return i;
    };
    for (std::size_t i = 0; i < files.size(); ++i)
      for (std::size_t j = i + 1; j < files.size(); ++j) {
        const std::size_t smaller = std::min(ids[i].size(), ids[j].size());
        if (smaller == 0) continue;
        std::size_t common = 0;
        for (const auto& id : ids[i].size() < ids[j].size() ? ids[i] : ids[j])
          common += (ids[i].size() < ids[j].size() ? ids[j] : ids[i]).count(id);
        // For example, files with 10 and 40 IDs sharing 5 join, since 2 × 5 ≥ 10. Joining points
        // j's root at i's root.
        if (2 * common >= smaller) group[root(static_cast<int>(j))] = root(static_cast<int>(i));
      }
    std::map<int, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < files.size(); ++i)
      if (!ids[i].empty()) groups[root(static_cast<int>(i))].push_back(i);
    const auto stemOf = [](const std::string& path) {
      std::string stem = StripExtension(FileNamePart(path));
      for (char& c : stem)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      return stem;
    };
    // A given name matches with or without its extension, ignoring case. Otherwise the lower-case
    // stem must be "en", contain "english", or end in "_en", "-en" or ".en" with something before
    // the ending.
    const auto isOriginal = [&](const std::string& path) {
      if (!originalName.empty()) {
        const std::string name(FileNamePart(path));
        return EqualsNoCase(page, name, originalName) || EqualsNoCase(page, StripExtension(name), originalName);
      }
      const std::string stem = stemOf(path);
      const auto endsWith = [&stem](std::string_view tail) {
        return stem.size() > tail.size() && stem.compare(stem.size() - tail.size(), tail.size(), tail) == 0;
      };
      return stem == "en" || stem.find("english") != std::string::npos || endsWith("_en") || endsWith("-en") ||
             endsWith(".en");
    };
    for (const auto& [r, members] : groups) {
      if (members.size() < 2) continue;
      std::vector<std::size_t> originals;
      for (const std::size_t i : members)
        if (isOriginal(files[i])) originals.push_back(i);
      // No original or several originals: the group is noted and skipped.
      if (originals.size() != 1) {
        std::string names;
        for (const std::size_t i : members) names += (names.empty() ? "" : ", ") + std::string(FileNamePart(files[i]));
        notes.push_back(dir + ": cannot tell which of " + names +
                        " is the original; name it (--original NAME) to add these files");
        continue;
      }
      for (const std::size_t i : members)
        if (i != originals.front()) pairs.push_back({files[originals.front()], files[i]});
    }
  }
  return pairs;
}

std::string EntryText(const EntryLayout& layout, const EntrySpan& entry) {
  return Joined(TextLinesOf(layout, entry));
}

EntryAtLine EntryAround(int lineCount, const std::function<std::string(int)>& lineAt, int line,
                        const CodePage& page, int maxLines) {
  EntryAtLine e;
  if (line < 0 || line >= lineCount) return e;
  const auto isFrame = [](std::string_view l) { return !l.empty() && l.front() == kSection; };
  int idLine = -1;
  std::string idText;
  // Looks back at most maxLines lines for the ID line. A frame line on the way, or no ID line,
  // gives an empty result.
  for (int i = line; i >= 0 && i > line - maxLines; --i) {
    std::string l = lineAt(i);
    if (isFrame(l)) return e;
    if (IsTextIdLine(l)) {
      idLine = i;
      idText = std::move(l);
      break;
    }
  }
  if (idLine < 0) return e;
  const std::string id = idText.substr(1, idText.size() - 2);
  // Left-out IDs and menu sections give an empty result.
  if (LeftOut(page, id) || IsMenuSection(page, id)) return e;
  int last = -1;
  for (int i = idLine + 1; i < lineCount && i < idLine + maxLines; ++i) {
    const std::string l = lineAt(i);
    if (IsTextIdLine(l) || isFrame(l)) break;
    if (!l.empty() && !IsRemarkLine(l)) last = i;
  }
  // The line under the caret past the text (an empty line between entries)
  // still belongs to the entry above.
  e.id = id;
  e.idLine = idLine;
  e.textBegin = idLine + 1;
  // When the entry has no text line, textEnd equals textBegin, which is an empty range.
  e.textEnd = last < 0 ? idLine + 1 : last + 1;
  return e;
}

std::string ReviewRemark(int percent) { return "[>tralvo:review tm " + std::to_string(percent) + "%]"; }

PretranslateResult Pretranslate(std::string_view original, std::string_view translation, Query& query,
                                int minPercent, const CodePage& page) {
  PretranslateResult r;
  const EntryLayout o = LayoutOfSource(page, original);
  const EntryLayout t = LayoutOfSource(page, translation);
  // New lines take the translation's line break.
  const bool crlf = translation.find("\r\n") != std::string_view::npos ||
                    translation.find('\n') == std::string_view::npos;
  const std::string_view lineBreak = crlf ? "\r\n" : "\n";
  const auto offsetOf = [&translation](std::string_view line) {
    return static_cast<std::size_t>(line.data() - translation.data());
  };
  // The byte after a line's line break.
  const auto afterLine = [&translation, &offsetOf](std::string_view line) {
    std::size_t p = offsetOf(line) + line.size();
    if (p < translation.size() && translation[p] == '\r') ++p;
    if (p < translation.size() && translation[p] == '\n') ++p;
    return p;
  };
  // The offset in translation up to which bytes are already in r.text; untouched stretches are
  // copied as they are.
  std::size_t copied = 0;
  for (const EntrySpan& te : t.entries) {
    if (LeftOut(page, te.id) || IsMenuSection(page, te.id)) continue;
    const int oi = o.Nth(te.id, te.occurrence);
    if (oi < 0) continue;
    const EntrySpan& oe = o.entries[oi];
    const std::string from = Joined(TextLinesOf(o, oe));
    const std::string to = Joined(TextLinesOf(t, te));
    // Only entries whose translation is empty or equal to the original are counted and filled.
    if (from.empty() || !(to.empty() || to == from)) continue;
    ++r.summary.untranslated;
    const std::string fromUtf8 = page.ToUtf8(from);
    const auto best = query.Best(fromUtf8, page.ToUtf8(te.id), 1, minPercent);
    if (best.empty()) continue;
    std::string bytes;
    // A suggestion that the code page cannot hold is counted and left out.
    if (!page.FromUtf8(best.front().translation, bytes)) {
      ++r.summary.notInCodePage;
      continue;
    }
    // The remark above the ID line, the new text in place of the old.
    const std::string_view idLine = t.lines[te.idLine];
    r.text.append(translation.substr(copied, offsetOf(idLine) - copied));
    r.text.append(ReviewRemark(best.front().percent)).append(lineBreak);
    const std::size_t textBegin = afterLine(idLine);
    r.text.append(translation.substr(offsetOf(idLine), textBegin - offsetOf(idLine)));
    // The ID line had no line break of its own, so one is added before the new text.
    if (textBegin == offsetOf(idLine) + idLine.size()) r.text.append(lineBreak);  // the ID line ended the file
    std::size_t start = 0;
    // Each '\n'-separated line of the suggestion gets the file's line break: "a\nb" gives "a",
    // break, "b", break.
    while (true) {
      const std::size_t end = bytes.find('\n', start);
      r.text.append(bytes, start, end == std::string::npos ? std::string::npos : end - start).append(lineBreak);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    // The old text lines: up to the last non-empty text line (the empty
    // lines and remarks after it stay).
    std::size_t resume = textBegin;
    // The old text ends after its last non-empty, non-remark line. If the entry has none, copying
    // resumes right after the ID line.
    for (int j = te.bodyEnd - 1; j > te.idLine; --j)
      if (!t.lines[j].empty() && !IsRemarkLine(t.lines[j])) {
        resume = afterLine(t.lines[j]);
        break;
      }
    copied = resume;
    ++r.summary.filled;
  }
  // Everything after the last filled entry is copied unchanged.
  r.text.append(translation.substr(copied));
  return r;
}

}  // namespace tralvo::tm
