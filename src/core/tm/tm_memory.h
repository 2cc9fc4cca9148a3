// The translation memory's database: one SQLite file of units (an
// original text, its translation, the Text-ID, the translation's language,
// the file it came from and when), all text in UTF-8, with a trigram index
// over originals and translations for substring search.
//
// Threads: a Memory is one connection; use it from one thread at a time.
// The window keeps one for its worker (imports on save, index builds,
// concordance) and may open more; SQLite's write-ahead log lets readers go
// on while another connection writes. Every write is one transaction: a
// failed or killed import leaves the memory as it was.
//
// Faults (locked by another program, damaged, read-only, full disk, made by
// a newer Tralvo) end the call with false and one message naming the file;
// the caller goes on without the memory. Nothing here touches a translation.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

struct sqlite3;

namespace tralvo::tm {

// The format this build reads and writes (PRAGMA user_version).
inline constexpr int kMemoryFormat = 1;

struct Unit {
  std::string textId;
  std::string original;     // UTF-8
  std::string translation;  // UTF-8
  std::string language;     // of the translation, as tagged ("pl", "cs-CZ" ...), lower case
  std::string sourceLanguage = "en";
  std::int64_t time = 0;    // seconds since 1970 (UTC)
  std::int64_t id = 0;      // the unit's number in the memory (0 before it is stored)
};

// Where a set of units came from: a translation file, a TMX file. Storing
// a source again replaces its units.
struct Source {
  std::string path;      // absolute
  std::string folder;    // the folder it was added through ("" when named alone)
  std::string language;  // the translation's language
  int codePage = 0;      // the translation's code page (0 for TMX)
};

// The counts of one store.
struct StoreSummary {
  int added = 0, removed = 0, kept = 0;
};

struct OpenOptions {
  bool readOnly = false;
  int busyTimeoutMs = 1500;
  // A page limit, so that tests can make the disk "full" (0: none).
  std::int64_t maxPageCount = 0;
};

struct ConcordanceQuery {
  std::string text;  // UTF-8
  bool wholeWord = false;
  bool matchCase = false;
  bool regularExpression = false;  // ECMAScript syntax
  std::string language;            // "" for every language
  int limit = 200;
};

struct Highlight {
  bool inTranslation = false;
  std::size_t begin = 0, end = 0;  // bytes of the UTF-8 text
};

struct ConcordanceHit {
  Unit unit;
  std::vector<Highlight> hits;
};

// Where a concordance query's text stands in a text (UTF-8): the search
// the memory's concordance makes, for other texts (the open pair).
class ConcordanceMatcher {
 public:
  explicit ConcordanceMatcher(const ConcordanceQuery& query);
  // Why the query cannot be used (a regular expression that does not
  // compile); "" when it can.
  const std::string& Error() const { return error_; }
  void Find(const std::string& text, bool inTranslation, std::vector<Highlight>& out) const;

 private:
  ConcordanceQuery query_;
  std::shared_ptr<const std::regex> pattern_;
  std::string error_;
};

// The same language: equal without regard to case, or `asked` is the
// primary part of `tagged` ("pl" asks for "pl-PL" too).
bool SameLanguage(std::string_view asked, std::string_view tagged);
std::string NormalLanguage(std::string_view language);

class Memory {
 public:
  Memory();
  ~Memory();
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  // Opens the file, creating it (and the format) when missing. A file that
  // cannot be written is opened for reading, when it can be read.
  bool Open(const std::string& path, std::string& error, const OpenOptions& options = {});
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  bool Writable() const { return writable_; }
  const std::string& Path() const { return path_; }

  // Replaces the units of `source` by `units` in one transaction: units
  // that are still the same keep their place and time, others go and come.
  // `beforeCommit` (tests) is called inside the transaction.
  bool Store(const Source& source, const std::vector<Unit>& units, StoreSummary& summary, std::string& error,
             const std::function<void()>& beforeCommit = {});
  // Takes the units stored since into the substring search index. Store
  // leaves that to this second transaction, so that a save's units are in
  // the memory at once; until it ran (or when a kill cut it short) the
  // concordance reads the newer units one by one.
  bool UpdateSearchIndex(std::string& error);
  // Removes the units of a file, or of every file added through a folder.
  bool RemoveSource(const std::string& path, int& removed, std::string& error);
  bool RemoveFolder(const std::string& folder, int& removed, std::string& error);

  // Every unit of a language ("" for all), oldest first; `visit` answers
  // false to stop (a cancelled build).
  bool ForEachUnit(const std::string& language, const std::function<bool(Unit&)>& visit, std::string& error);
  bool CountUnits(const std::string& language, std::int64_t& count, std::string& error);
  bool Languages(std::vector<std::string>& languages, std::string& error);
  // The folders units were added through.
  bool Folders(std::vector<std::string>& folders, std::string& error);

  // Units whose original or translation holds the text, newest first.
  bool Concordance(const ConcordanceQuery& query, std::vector<ConcordanceHit>& hits, std::string& error);

 private:
  bool Fail(const char* what, std::string& error);
  bool Exec(const char* sql, std::string& error);
  bool Remove(const char* sourceCondition, const std::string& value, int& removed, std::string& error);
  sqlite3* db_ = nullptr;
  std::string path_;
  bool writable_ = false;
};

// The memory's file in the user's data folder.
std::string DefaultMemoryPath();

// Languages a translation in a code page is likely to be in, most likely
// first, as (tag, name): 1250 -> pl Polish, cs Czech ...
std::vector<std::pair<std::string, std::string>> LanguagesOfCodePage(int codePage);
// The tag of what the translator answered when asked for a language: "pl
// Polish" or "pl" gives "pl", a name the lists know ("Polish") its tag,
// anything else itself in lower case; "" for "".
std::string LanguageTagOfAnswer(std::string_view answer);

}  // namespace tralvo::tm
