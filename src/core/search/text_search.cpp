#include "search/text_search.h"

#include <algorithm>
#include <array>

#include "text/code_page.h"
#include "text/letter_case.h"
#include "io/messages.h"

namespace tralvo {

namespace {

using FoldTable = std::array<unsigned char, 256>;

const FoldTable& Fold(const CodePage& page, bool matchCase) {
  static const FoldTable identity = [] {
    FoldTable t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
    return t;
  }();
  return matchCase ? identity : page.UpperTable();
}

// Horspool's search over folded bytes: upper-casing byte by byte keeps every
// offset, so comparing through the table finds exactly what comparing two
// upper-cased copies would, without copying the text.
class Finder {
 public:
  Finder(const CodePage& page, std::string_view needle, bool matchCase, bool wholeWord)
      : page_(page), fold_(Fold(page, matchCase)), wholeWord_(wholeWord) {
    needle_.reserve(needle.size());
    for (char c : needle)
      needle_.push_back(static_cast<char>(fold_[static_cast<unsigned char>(c)]));
    // A needle whose every byte is the only one to fold to itself (digits,
    // punctuation, or any needle with the case option on) matches byte for
    // byte: the library's search, which skips ahead far faster than a shift
    // of at most the needle's length, finds the same.
    exact_ = true;
    for (char c : needle) {
      const auto b = static_cast<unsigned char>(c);
      for (int other = 0; other < 256 && exact_; ++other)
        if (other != b && fold_[static_cast<unsigned char>(other)] == fold_[b]) exact_ = false;
      if (fold_[b] != b) exact_ = false;
    }
    shift_.fill(needle_.size());
    for (std::size_t i = 0; i + 1 < needle_.size(); ++i)
      shift_[static_cast<unsigned char>(needle_[i])] = needle_.size() - 1 - i;
  }

  // Matches byte for byte: each needle byte only itself.
  bool Exact() const { return exact_; }

  std::size_t Find(std::string_view text, std::size_t from) const {
    std::size_t m = FindAny(text, from);
    if (wholeWord_)
      while (m != std::string_view::npos && !IsWholeWord(text, m)) m = FindAny(text, m + 1);
    return m;
  }

 private:
  bool IsWholeWord(std::string_view text, std::size_t m) const {
    const std::size_t end = m + needle_.size();
    const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    return (m == 0 || !IsWordByte(page_, at(m - 1))) && (end >= text.size() || !IsWordByte(page_, at(end)));
  }

  std::size_t FindAny(std::string_view text, std::size_t from) const {
    const std::size_t n = needle_.size();
    if (n == 0 || from > text.size() || text.size() - from < n) return std::string_view::npos;
    if (exact_) return text.find(needle_, from);
    const auto* t = reinterpret_cast<const unsigned char*>(text.data());
    const auto* p = reinterpret_cast<const unsigned char*>(needle_.data());
    const unsigned char last = p[n - 1];
    for (std::size_t pos = from; pos + n <= text.size();) {
      const unsigned char c = fold_[t[pos + n - 1]];
      if (c == last) {
        std::size_t i = 0;
        while (i + 1 < n && fold_[t[pos + i]] == p[i]) ++i;
        if (i + 1 >= n) return pos;
      }
      pos += shift_[c];
    }
    return std::string_view::npos;
  }

  const CodePage& page_;
  const FoldTable& fold_;
  bool wholeWord_;
  bool exact_ = false;
  std::string needle_;  // folded
  std::array<std::size_t, 256> shift_{};
};

}  // namespace

bool IsWordByte(const CodePage& page, unsigned char c) {
  static const auto words = ForEachCodePage<std::array<bool, 256>>([](const CodePage& p) {
    std::array<bool, 256> w{};
    for (int b = '0'; b <= '9'; ++b) w[b] = true;
    for (int b = 'A'; b <= 'Z'; ++b) w[b] = w[b + 0x20] = true;
    w['_'] = true;
    if (p.Number() == 1252) {
      // f with hook, S/s, OE/oe and Z/z with caron, Y with diaeresis, the
      // ordinal indicators, micro sign, and the accented letters of
      // 0xC0-0xFF without the multiplication and division signs.
      for (int b : {0x83, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xAA, 0xB5, 0xBA}) w[b] = true;
      for (int b = 0xC0; b <= 0xFF; ++b) w[b] = b != 0xD7 && b != 0xF7;
      return w;
    }
    // Elsewhere: every letter the code page's tables know.
    for (int b = 0x80; b < 256; ++b) {
      const auto c8 = static_cast<unsigned char>(b);
      w[b] = p.Upper(c8) != p.Lower(c8) || p.LetterBase(c8) != 0;
    }
    return w;
  });
  return words[page.Index()][c];
}

std::size_t FindOccurrence(const CodePage& page, std::string_view text, std::string_view needle, std::size_t from,
                           bool matchCase, bool wholeWord) {
  return Finder(page, needle, matchCase, wholeWord).Find(text, from);
}

std::string ApplyReplacements(std::string_view text, std::span<const TextRange> ranges,
                              std::string_view replacement) {
  std::size_t removed = 0;
  for (const TextRange& r : ranges) removed += r.length;
  std::string out;
  out.reserve(text.size() - removed + ranges.size() * replacement.size());
  std::size_t pos = 0;
  for (const TextRange& r : ranges) {
    out.append(text.substr(pos, r.start - pos)).append(replacement);
    pos = r.start + r.length;
  }
  out.append(text.substr(pos));
  return out;
}

SpanEdit ReplacementSpan(std::string_view text, std::span<const TextRange> ranges,
                         std::string_view replacement) {
  if (ranges.empty()) return {};
  const std::size_t first = ranges.front().start;
  const std::size_t end = ranges.back().start + ranges.back().length;
  std::vector<TextRange> inside(ranges.begin(), ranges.end());
  for (TextRange& r : inside) r.start -= first;
  return {{first, end - first},
          ApplyReplacements(text.substr(first, end - first), inside, replacement)};
}

void SearchPane::ReplaceRanges(std::span<const TextRange> ranges, std::string_view text) {
  // From the back, so the offsets of the ranges still to do stay valid.
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it) {
    Select(it->start, it->start + it->length);
    ReplaceSelection(text);
  }
}

namespace {

bool Ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// An ASCII search text that matches only itself finds the same occurrences
// in a text of wider characters (whose bytes beyond ASCII are never ASCII),
// and "one after" a place lands before the same next occurrence whether it
// steps a character or a byte; an ASCII replacement is as long in both.
class OwnBytesScope {
 public:
  OwnBytesScope(SearchPane& pane, bool allowed) : pane_(pane), on_(allowed && pane.SearchOwnBytes(true)) {}
  ~OwnBytesScope() {
    if (on_) pane_.SearchOwnBytes(false);
  }
  OwnBytesScope(const OwnBytesScope&) = delete;
  OwnBytesScope& operator=(const OwnBytesScope&) = delete;

 private:
  SearchPane& pane_;
  bool on_;
};

}  // namespace

SearchResult RunSearch(SearchPane& pane, Prompter& ui, const SearchRequest& request,
                       const SearchTexts& texts) {
  SearchResult result;
  const Finder finder(pane.Page(), request.findText, request.matchCase, request.wholeWord);
  const OwnBytesScope ownBytes(pane, finder.Exact() && !request.wholeWord && Ascii(request.findText) &&
                                         (!request.replaceAll || Ascii(request.replaceText)));
  const std::size_t length = request.findText.size();
  const std::size_t inserted = request.replaceText.size();
  // Replace All started at the very top goes on from the top without
  // asking: the whole text is what it was asked to do.
  const bool fromTop = request.replaceAll && pane.SelectionStart() == 0 && pane.SelectionEnd() == 0;
  bool wrapped = false;
  std::size_t from = pane.SelectionStart() + 1;
  std::vector<TextRange> ranges;
  for (;;) {
    const std::string_view text = pane.Text();
    if (!request.replaceAll) {
      const std::size_t m = finder.Find(text, from);
      if (m != std::string_view::npos) {
        pane.Select(m, m + length);
        pane.Focus();
        result.outcome = SearchOutcome::Found;
        return result;
      }
    } else {
      // Replacing one occurrence leaves the caret after the inserted text and
      // the next search starts one after it: in the text as it was, that is
      // one after the occurrence's end. The rest of the stretch is never
      // touched by the replacements, so every occurrence of the stretch can be
      // found in the unchanged text first and replaced in one go.
      ranges.clear();
      for (std::size_t m = finder.Find(text, from); m != std::string_view::npos;
           m = finder.Find(text, m + length + 1))
        ranges.push_back({m, length});
      if (!ranges.empty()) {
        const std::size_t k = ranges.size() - 1;
        const std::size_t caret = ranges.back().start - k * length + k * inserted + inserted;
        pane.ReplaceRanges(ranges, request.replaceText);
        pane.Select(caret, caret);
        result.replacements += ranges.size();
      }
    }
    if (wrapped) {
      ui.ShowPlain(texts.noMore + request.findText + "\"");
      result.outcome = SearchOutcome::NoMore;
      return result;
    }
    if (!fromTop && !AskConfirm(ui, texts.endReached)) {
      result.outcome = SearchOutcome::Declined;
      return result;
    }
    pane.Select(0, 0);
    wrapped = true;
    from = 0;
  }
}

SearchRequest ChooseSearchRequest(SearchDialogs& dialogs, SearchOrigin origin) {
  if (dialogs.FindDialogText().empty()) dialogs.SetFindDialogText(dialogs.ReplaceDialogFindText());
  SearchRequest request;
  request.replaceAll = dialogs.ReplaceAllMode();
  request.replaceText = dialogs.ReplaceDialogReplaceText();
  if (origin == SearchOrigin::ReplaceDialog || request.replaceAll) {
    request.findText = dialogs.ReplaceDialogFindText();
    request.matchCase = dialogs.ReplaceDialogMatchCase();
    request.wholeWord = dialogs.ReplaceDialogWholeWord();
  } else {
    request.findText = dialogs.FindDialogText();
    request.matchCase = dialogs.FindDialogMatchCase();
    request.wholeWord = dialogs.FindDialogWholeWord();
  }
  return request;
}

SearchResult FindNext(SearchPane& pane, SearchDialogs& dialogs, Prompter& ui,
                      const SearchTexts& texts, SearchOrigin origin) {
  const SearchRequest request = ChooseSearchRequest(dialogs, origin);
  if (request.findText.empty()) {
    dialogs.ShowFindDialog();
    return {SearchOutcome::FindDialogShown, 0};
  }
  dialogs.CloseFindDialog();
  const SearchResult result = RunSearch(pane, ui, request, texts);
  if (result.outcome == SearchOutcome::NoMore) dialogs.CloseReplaceDialog();
  return result;
}

SearchResult ReplaceCommand(SearchPane& pane, SearchDialogs& dialogs, Prompter& ui,
                            const SearchTexts& texts) {
  std::size_t replaced = 0;
  if (pane.SelectionEnd() > pane.SelectionStart()) {
    pane.ReplaceSelection(dialogs.ReplaceDialogReplaceText());
    replaced = 1;
  }
  SearchResult result = FindNext(pane, dialogs, ui, texts, SearchOrigin::ReplaceDialog);
  result.replacements += replaced;
  return result;
}

void StringSearchPane::Select(std::size_t start, std::size_t end) {
  start = std::min(start, text_.size());
  end = std::min(end, text_.size());
  selStart_ = std::min(start, end);
  selEnd_ = std::max(start, end);
}

void StringSearchPane::ReplaceSelection(std::string_view text) {
  text_.replace(selStart_, selEnd_ - selStart_, text);
  selStart_ = selEnd_ = selStart_ + text.size();
  ++editCount_;
}

void StringSearchPane::ReplaceRanges(std::span<const TextRange> ranges, std::string_view text) {
  text_ = ApplyReplacements(text_, ranges, text);
  selStart_ = selEnd_ = std::min(selStart_, text_.size());
  ++editCount_;
}

}  // namespace tralvo
