// A generated original in two versions and a translation of the first,
// for timing the comparison and the update: the new version drops every
// 100th entry, rewords every 50th, adds one every 100 and moves every 200th
// to the end. Also as gettext files, for msgmerge.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace tralvo::bench {

struct Entry {
  std::string id, text;
};

inline std::vector<Entry> OldEntries(int ids) {
  static const char* words[] = {"open", "file", "save", "the", "translation", "menu", "text",
                                "window", "copy", "paste", "find", "next", "language", "module"};
  std::mt19937 rng(1);
  std::vector<Entry> out;
  char id[64];
  for (int i = 0; i < ids; ++i) {
    std::snprintf(id, sizeof id, "%s_%s_%06d", words[rng() % 14], words[rng() % 14], i);
    std::string text;
    const int n = 2 + static_cast<int>(rng() % 4);
    for (int w = 0; w < n; ++w) text += std::string(w ? " " : "") + words[rng() % 14];
    out.push_back({id, text});
  }
  return out;
}

inline std::vector<Entry> NewEntries(const std::vector<Entry>& old) {
  std::vector<Entry> out, moved;
  for (std::size_t i = 0; i < old.size(); ++i) {
    Entry e = old[i];
    if (i % 100 == 7) continue;
    if (i % 50 == 3) e.text += " now";
    if (i % 200 == 5) moved.push_back(e);
    else out.push_back(e);
    if (i % 100 == 11) out.push_back({"added_" + std::to_string(i), "brand new text " + std::to_string(i)});
  }
  out.insert(out.end(), moved.begin(), moved.end());
  return out;
}

inline std::string Lng(const std::vector<Entry>& entries, bool translated) {
  std::string s = "\xA7" "BEGIN\r\n\r\n[>>>> MESSAGES <<<<]\r\n\r\n";
  for (const auto& e : entries) s += "[" + e.id + "]\r\n" + e.text + (translated ? " (tr)" : "") + "\r\n\r\n";
  return s + "\xA7" "END\r\n";
}

inline std::string Po(const std::vector<Entry>& entries, bool translated) {
  std::string s = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=CP1252\\n\"\n\n";
  for (const auto& e : entries)
    s += "msgctxt \"" + e.id + "\"\nmsgid \"" + e.text + "\"\nmsgstr \"" +
         (translated ? e.text + " (tr)" : "") + "\"\n\n";
  return s;
}

}  // namespace tralvo::bench
