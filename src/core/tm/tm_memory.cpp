/*
 * Keeps translation units in one SQLite file and serves them back. Open checks the file's
 * application id and format, and creates the schema in one transaction when the file has no
 * tables. Store then replaces a source's units, matching unchanged ones by a content digest so
 * that they keep their row. The trigram full-text table lags behind units: a mark in the state
 * table records the highest id taken in, UpdateSearchIndex advances it, and Store, Remove and
 * Concordance all consult it, so that unindexed rows are neither deleted from the index nor missed
 * by a search. Every failure goes through Fail, which turns SQLite's code into one message and
 * rolls back an open transaction.
 */
#include "tm/tm_memory.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <regex>
#include <unordered_map>

#include "tm/tm_text.h"
#include "io/user_folders.h"

namespace tralvo::tm {
namespace {

// "TRTM": marks the file as a Tralvo memory for tools such as file(1).
constexpr int kApplicationId = 0x5452544D;

// RAII wrapper around one prepared statement: it is prepared in the constructor and finalized in
// the destructor, so every early return out of a Memory method releases it. A failed prepare only
// leaves Ok() false, and each caller checks that before stepping.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool Ok() const { return rc_ == SQLITE_OK; }
  // Bound without a copy: the text must live until the statement is reset.
  void Bind(int i, std::string_view text) {
    sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  void Bind(int i, std::int64_t value) { sqlite3_bind_int64(stmt_, i, value); }
  // SQLITE_ROW, SQLITE_DONE or an error.
  int Step() { return sqlite3_step(stmt_); }
  void Reset() {
    // Reset alone would keep the last bindings; clearing them means that a parameter left unbound
    // on the next Step reads NULL rather than the previous row's value.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  std::string Text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The length comes from sqlite3_column_bytes, called after sqlite3_column_text, so a text
    // holding a NUL byte is copied whole; a NULL column gives an empty string.
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

// AUTOINCREMENT keeps every new unit id above any id used before, even after deletes, so a new
// unit always lands above the 'indexed' mark in state. units_text is an external-content FTS5
// table over units: it holds only the index, so rows are added and taken out by hand with the same
// original and translation they were indexed with.
constexpr const char* kSchema = R"sql(
CREATE TABLE sources(
  id INTEGER PRIMARY KEY,
  path TEXT NOT NULL UNIQUE,
  folder TEXT NOT NULL DEFAULT '',
  language TEXT NOT NULL,
  code_page INTEGER NOT NULL DEFAULT 0,
  time INTEGER NOT NULL);
CREATE INDEX sources_by_folder ON sources(folder);
CREATE TABLE units(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  source INTEGER NOT NULL,
  digest INTEGER NOT NULL,
  language TEXT NOT NULL,
  source_language TEXT NOT NULL,
  text_id TEXT NOT NULL,
  original TEXT NOT NULL,
  translation TEXT NOT NULL,
  time INTEGER NOT NULL);
CREATE INDEX units_by_source ON units(source, digest);
CREATE TABLE state(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;
INSERT INTO state VALUES('indexed', 0);
CREATE VIRTUAL TABLE units_text USING fts5(original, translation, content='units', content_rowid='id',
  tokenize='trigram', detail=none, columnsize=0);
)sql";

// A unit's content as one number: a unit stored again with the same number
// is the same unit.
std::int64_t Digest(std::string_view language, std::string_view textId, std::string_view original,
                    std::string_view translation) {
  // Each byte is mixed in by XOR and then multiply. After each part, a 0xFF byte (which never
  // occurs in UTF-8) is mixed in as a separator, so ("ab","c") and ("a","bc") digest differently,
  // and the right shift folds high bits down.
  std::uint64_t h = 14695981039346656037ull;
  for (std::string_view part : {language, textId, original, translation}) {
    for (const char c : part) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    h = (h ^ 0xFF) * 1099511628211ull;
    h ^= h >> 29;
  }
  return static_cast<std::int64_t>(h);
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// Every place of needle in text, by the concordance's rules.
std::vector<std::pair<std::size_t, std::size_t>> FindAll(std::string_view text, std::string_view needle,
                                                         bool matchCase, bool wholeWord) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  if (needle.empty()) return out;
  const auto isWordAt = [&text](std::size_t pos) {
    if (pos >= text.size()) return false;
    std::size_t len = 0;
    return IsWordCodePoint(DecodeUtf8(text, pos, len));
  };
  // Steps back over continuation bytes (10xxxxxx) to the lead byte of the previous code point,
  // then tests that code point.
  const auto wordBefore = [&text, &isWordAt](std::size_t pos) {
    if (pos == 0) return false;
    std::size_t start = pos - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    return isWordAt(start);
  };
  std::size_t len = 0;
  // Candidates start at each code point. len is the byte length of the code point at start; after
  // a hit it grows to the hit's length, so hits never overlap: "aaa" searched for "aa" gives only
  // [0,2).
  for (std::size_t start = 0; start < text.size(); start += len) {
    DecodeUtf8(text, start, len);
    std::size_t t = start, n = 0;
    bool equal = true;
    while (n < needle.size()) {
      if (t >= text.size()) {
        equal = false;
        break;
      }
      std::size_t lt = 0, ln = 0;
      char32_t a = DecodeUtf8(text, t, lt), b = DecodeUtf8(needle, n, ln);
      // Folding goes per code point, so text and needle may differ in byte length; t and n each
      // advance by their own code point's length.
      if (!matchCase) {
        a = FoldCodePoint(a);
        b = FoldCodePoint(b);
      }
      if (a != b) {
        equal = false;
        break;
      }
      t += lt;
      n += ln;
    }
    if (!equal) continue;
    // A hit is rejected when a word code point stands right before it or right after it: "cat" in
    // "cats" fails because 's' follows.
    if (wholeWord && (wordBefore(start) || isWordAt(t))) continue;
    out.emplace_back(start, t);
    len = std::max<std::size_t>(len, t - start);
  }
  return out;
}

// The trigram index's query for a text: every trigram must be there (the
// index keeps no positions, so the hits are checked afterwards).
std::string TrigramQuery(std::string_view text) {
  // starts holds the byte offset of each code point plus the text's end as a sentinel, so starts[i
  // + 3] ends the trigram that begins at code point i.
  std::vector<std::size_t> starts;
  std::size_t len = 0;
  for (std::size_t p = 0; p < text.size(); p += len) {
    DecodeUtf8(text, p, len);
    starts.push_back(p);
  }
  starts.push_back(text.size());
  const std::size_t chars = starts.size() - 1;
  // Under three code points there is no trigram. The empty query makes Concordance scan every unit
  // instead.
  if (chars < 3) return {};
  // A dozen trigrams spread over the text narrow enough.
  const std::size_t count = chars - 2, step = std::max<std::size_t>(1, count / 12);
  std::string query;
  for (std::size_t i = 0; i < count; i += step) {
    if (!query.empty()) query += " AND ";
    query += '"';
    for (char c : text.substr(starts[i], starts[i + 3] - starts[i])) {
      // Inside an FTS5 quoted string, a quote is written twice.
      if (c == '"') query += '"';
      query += c;
    }
    query += '"';
  }
  return query;
}

}  // namespace

std::string NormalLanguage(std::string_view language) {
  // "pt_BR" becomes "pt-br", so tags compare the same whatever their case or separator.
  std::string out = Lower(language);
  std::replace(out.begin(), out.end(), '_', '-');
  return out;
}

bool SameLanguage(std::string_view asked, std::string_view tagged) {
  const std::string a = NormalLanguage(asked), t = NormalLanguage(tagged);
  // "pl" against "pl_PL": t is "pl-pl", it starts with "pl", and the next char is '-', so true;
  // "pl" against "plx" is false because 'x' follows.
  return a == t || (t.size() > a.size() && t.compare(0, a.size(), a) == 0 && t[a.size()] == '-');
}

Memory::Memory() = default;
Memory::~Memory() { Close(); }

void Memory::Close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  writable_ = false;
}

bool Memory::Fail(const char* what, std::string& error) {
  // Masking the extended code to its low byte gives the primary code, so for example
  // SQLITE_BUSY_SNAPSHOT falls under SQLITE_BUSY. Without a connection the case counts as a failed
  // open.
  const int code = db_ ? sqlite3_extended_errcode(db_) & 0xFF : SQLITE_CANTOPEN;
  const std::string detail = db_ ? sqlite3_errmsg(db_) : "cannot open";
  std::string problem;
  switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      problem = "the translation memory is in use by another Tralvo (locked); try again once it is closed";
      break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      problem = "the translation memory is damaged or is not a translation memory (" + detail + ")";
      break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      problem = "the translation memory cannot be written (read-only file or disk)";
      break;
    case SQLITE_FULL:
      problem = "the disk is full; the translation memory was left as it was";
      break;
    case SQLITE_CANTOPEN:
      problem = "cannot open the translation memory (" + detail + ")";
      break;
    default:
      problem = std::string("cannot ") + what + " the translation memory (" + detail + ")";
  }
  error = path_ + ": " + problem;
  // Autocommit off means a BEGIN is still open; rolling it back leaves the memory as before the
  // call and the connection ready for the next transaction.
  if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool Memory::Exec(const char* sql, std::string& error) {
  if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  return Fail("use", error);
}

bool Memory::Open(const std::string& path, std::string& error, const OpenOptions& options) {
  Close();
  path_ = path;
  const bool exists = access(path.c_str(), F_OK) == 0;
  // A missing file counts as writable because opening it will create it; readOnly, or a file
  // without write permission, opens read-only.
  writable_ = !options.readOnly && (!exists || access(path.c_str(), W_OK) == 0);
  const int flags = writable_ ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    Fail("open", error);
    Close();
    return false;
  }
  sqlite3_busy_timeout(db_, options.busyTimeoutMs);
  sqlite3_extended_result_codes(db_, 1);
  const auto fail = [this, &error](const char* what) {
    Fail(what, error);
    Close();
    return false;
  };
  // Three reads decide what the file is. No rows in sqlite_schema means an empty or just-created
  // file that gets the schema below.
  std::int64_t format = 0, tables = 0, application = 0;
  {
    Statement version(db_, "PRAGMA user_version");
    if (!version.Ok() || version.Step() != SQLITE_ROW) return fail("read");
    format = version.Int(0);
  }
  {
    Statement id(db_, "PRAGMA application_id");
    if (!id.Ok() || id.Step() != SQLITE_ROW) return fail("read");
    application = id.Int(0);
  }
  {
    Statement count(db_, "SELECT count(*) FROM sqlite_schema");
    if (!count.Ok() || count.Step() != SQLITE_ROW) return fail("read");
    tables = count.Int(0);
  }
  if (format > kMemoryFormat) {
    error = path + ": the translation memory was made by a newer Tralvo (format " + std::to_string(format) +
            "; this one reads format " + std::to_string(kMemoryFormat) + "); it is left untouched";
    Close();
    return false;
  }
  // A file with tables but a foreign application id, or user_version 0, belongs to something else
  // and is closed untouched.
  if (tables > 0 && (application != kApplicationId || format == 0)) {
    error = path + ": not a Tralvo translation memory (an SQLite file of another program); it is left untouched";
    Close();
    return false;
  }
  if (options.maxPageCount > 0) {
    const std::string pragma = "PRAGMA max_page_count=" + std::to_string(options.maxPageCount);
    sqlite3_exec(db_, pragma.c_str(), nullptr, nullptr, nullptr);
  }
  if (tables == 0) {
    if (!writable_) {
      error = path + ": the translation memory cannot be written (read-only file or disk)";
      Close();
      return false;
    }
    std::string schema = std::string("BEGIN IMMEDIATE;") + kSchema + "PRAGMA application_id=" +
                         std::to_string(kApplicationId) + ";PRAGMA user_version=" + std::to_string(kMemoryFormat) +
                         ";COMMIT;";
    // page_size has to be set before the first table exists. The schema, application_id and
    // user_version go in one BEGIN IMMEDIATE…COMMIT batch, so a failure leaves no half-built
    // schema: Fail rolls it back.
    if (sqlite3_exec(db_, "PRAGMA page_size=4096", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
      return fail("create");
  }
  if (writable_) {
    // The log lets the window read while its worker writes; a kill loses
    // at most the transaction under way.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
      return fail("open");
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  }
  // A negative cache_size counts KiB: 32768 KiB is 32 MiB of page cache for this connection.
  sqlite3_exec(db_, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);
  return true;
}

bool Memory::Store(const Source& source, const std::vector<Unit>& units, StoreSummary& summary, std::string& error,
                   const std::function<void()>& beforeCommit) {
  summary = {};
  if (!db_) {
    error = path_ + ": the translation memory is not open";
    return false;
  }
  // IMMEDIATE takes the write lock before any read. A second writer is then reported busy here,
  // before any work is done, and not halfway through.
  if (!Exec("BEGIN IMMEDIATE", error)) return false;
  const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
  const std::string language = NormalLanguage(source.language);
  std::int64_t sourceId = 0;
  {
    Statement find(db_, "SELECT id FROM sources WHERE path=?1");
    if (!find.Ok()) return Fail("read", error);
    find.Bind(1, source.path);
    const int rc = find.Step();
    if (rc == SQLITE_ROW) sourceId = find.Int(0);
    else if (rc != SQLITE_DONE) return Fail("read", error);
  }
  {
    // One statement text per case: ?1 is bound only for the update and ?6 only for the insert.
    // sqlite3_last_insert_rowid then gives the new source's id.
    Statement put(db_, sourceId ? "UPDATE sources SET folder=?2, language=?3, code_page=?4, time=?5 WHERE id=?1"
                                : "INSERT INTO sources(folder, language, code_page, time, path) VALUES(?2,?3,?4,?5,?6)");
    if (!put.Ok()) return Fail("write", error);
    if (sourceId) put.Bind(1, sourceId);
    put.Bind(2, source.folder);
    put.Bind(3, language);
    put.Bind(4, static_cast<std::int64_t>(source.codePage));
    put.Bind(5, now);
    if (!sourceId) put.Bind(6, source.path);
    if (put.Step() != SQLITE_DONE) return Fail("write", error);
    if (!sourceId) sourceId = sqlite3_last_insert_rowid(db_);
  }
  // The units stored before, by content: an unchanged unit stays as it is.
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> old;
  {
    Statement list(db_, "SELECT digest, id FROM units WHERE source=?1");
    if (!list.Ok()) return Fail("read", error);
    list.Bind(1, sourceId);
    int rc;
    while ((rc = list.Step()) == SQLITE_ROW) old[list.Int(0)].push_back(list.Int(1));
    if (rc != SQLITE_DONE) return Fail("read", error);
  }
  Statement insert(db_,
                   "INSERT INTO units(source, digest, language, source_language, text_id, original, translation, time) "
                   "VALUES(?1,?2,?3,?4,?5,?6,?7,?8)");
  if (!insert.Ok()) return Fail("write", error);
  for (const Unit& u : units) {
    const std::string lang = u.language.empty() ? language : NormalLanguage(u.language);
    const std::int64_t digest = Digest(lang, u.textId, u.original, u.translation);
    // Each new unit claims one stored id of its digest. If a unit was stored twice and now comes
    // three times, two are kept and one is added. Ids left in old belong to units that are gone,
    // and are deleted below.
    if (!old.empty()) {
      const auto it = old.find(digest);
      if (it != old.end() && !it->second.empty()) {
        it->second.pop_back();
        ++summary.kept;
        continue;
      }
    }
    // A unit without its own language takes the source's; one without a source language is stored
    // as "en". A time of 0 becomes now.
    const std::string sourceLang = u.sourceLanguage.empty() ? std::string("en") : NormalLanguage(u.sourceLanguage);
    insert.Bind(1, sourceId);
    insert.Bind(2, digest);
    insert.Bind(3, lang);
    insert.Bind(4, sourceLang);
    insert.Bind(5, u.textId);
    insert.Bind(6, u.original);
    insert.Bind(7, u.translation);
    insert.Bind(8, u.time ? u.time : now);
    if (insert.Step() != SQLITE_DONE) return Fail("write", error);
    insert.Reset();
    ++summary.added;
  }
  {
    // Only units the search index has taken in are taken out of it.
    Statement unindex(db_,
                      "INSERT INTO units_text(units_text, rowid, original, translation) "
                      "SELECT 'delete', id, original, translation FROM units "
                      "WHERE id=?1 AND id <= (SELECT value FROM state WHERE key='indexed')");
    Statement remove(db_, "DELETE FROM units WHERE id=?1");
    if (!unindex.Ok() || !remove.Ok()) return Fail("write", error);
    for (const auto& [digest, ids] : old)
      for (const std::int64_t id : ids) {
        unindex.Bind(1, id);
        remove.Bind(1, id);
        if (unindex.Step() != SQLITE_DONE || remove.Step() != SQLITE_DONE) return Fail("write", error);
        unindex.Reset();
        remove.Reset();
        ++summary.removed;
      }
  }
  // Runs with the write transaction still open, after every change and before COMMIT.
  if (beforeCommit) beforeCommit();
  return Exec("COMMIT", error);
}

bool Memory::UpdateSearchIndex(std::string& error) {
  if (!Exec("BEGIN IMMEDIATE", error)) return false;
  // Adds every unit above the mark. The mark then becomes max(mark, highest id); taking the max
  // keeps it from dropping when the highest units were deleted, and coalesce handles an empty
  // units table.
  Statement add(db_,
                "INSERT INTO units_text(rowid, original, translation) SELECT id, original, translation FROM units "
                "WHERE id > (SELECT value FROM state WHERE key='indexed')");
  Statement mark(db_,
                 "UPDATE state SET value=(SELECT max(value, coalesce((SELECT max(id) FROM units), 0))) "
                 "WHERE key='indexed'");
  if (!add.Ok() || !mark.Ok() || add.Step() != SQLITE_DONE || mark.Step() != SQLITE_DONE) return Fail("write", error);
  return Exec("COMMIT", error);
}

namespace {

// sourceCondition is pasted into the SQL text, and value is bound as ?1 in each of the three
// statements. The order matters: index entries are removed while their unit rows can still be
// read, then units, then sources. removed is the row count of the units delete.
bool RemoveWhere(sqlite3* db, const char* sourceCondition, const std::string& value, int& removed) {
  const std::string units = std::string("SELECT id FROM sources WHERE ") + sourceCondition;
  const std::string unindex =
      "INSERT INTO units_text(units_text, rowid, original, translation) SELECT 'delete', id, original, "
      "translation FROM units WHERE source IN (" + units + ") AND id <= (SELECT value FROM state WHERE key='indexed')";
  const std::string removeUnits = "DELETE FROM units WHERE source IN (" + units + ")";
  const std::string removeSources = std::string("DELETE FROM sources WHERE ") + sourceCondition;
  for (const std::string* sql : {&unindex, &removeUnits, &removeSources}) {
    Statement s(db, sql->c_str());
    if (!s.Ok()) return false;
    s.Bind(1, value);
    if (s.Step() != SQLITE_DONE) return false;
    if (sql == &removeUnits) removed = sqlite3_changes(db);
  }
  return true;
}

}  // namespace

bool Memory::RemoveSource(const std::string& path, int& removed, std::string& error) {
  return Remove("path=?1", path, removed, error);
}

bool Memory::RemoveFolder(const std::string& folder, int& removed, std::string& error) {
  return Remove("folder=?1", folder, removed, error);
}

bool Memory::Remove(const char* sourceCondition, const std::string& value, int& removed, std::string& error) {
  removed = 0;
  if (!Exec("BEGIN IMMEDIATE", error)) return false;
  // Any failed statement rolls the whole removal back through Fail.
  if (!RemoveWhere(db_, sourceCondition, value, removed)) return Fail("write", error);
  return Exec("COMMIT", error);
}

bool Memory::ForEachUnit(const std::string& language, const std::function<bool(Unit&)>& visit, std::string& error) {
  Statement list(db_,
                 "SELECT id, text_id, original, translation, language, source_language, time FROM units "
                 "WHERE ?1 = '' OR language = ?1 OR substr(language, 1, length(?1) + 1) = ?1 || '-' ORDER BY id");
  if (!list.Ok()) return Fail("read", error);
  const std::string asked = NormalLanguage(language);
  list.Bind(1, asked);
  int rc;
  // One Unit is reused for every row and visit may change it. When visit answers false, the call
  // ends early and still returns true.
  Unit u;
  while ((rc = list.Step()) == SQLITE_ROW) {
    u.id = list.Int(0);
    u.textId = list.Text(1);
    u.original = list.Text(2);
    u.translation = list.Text(3);
    u.language = list.Text(4);
    u.sourceLanguage = list.Text(5);
    u.time = list.Int(6);
    if (!visit(u)) return true;
  }
  if (rc != SQLITE_DONE) return Fail("read", error);
  return true;
}

bool Memory::CountUnits(const std::string& language, std::int64_t& count, std::string& error) {
  Statement s(db_,
              "SELECT count(*) FROM units WHERE ?1 = '' OR language = ?1 OR "
              "substr(language, 1, length(?1) + 1) = ?1 || '-'");
  if (!s.Ok()) return Fail("read", error);
  const std::string asked = NormalLanguage(language);
  s.Bind(1, asked);
  if (s.Step() != SQLITE_ROW) return Fail("read", error);
  count = s.Int(0);
  return true;
}

bool Memory::Languages(std::vector<std::string>& languages, std::string& error) {
  languages.clear();
  Statement s(db_, "SELECT DISTINCT language FROM units ORDER BY language");
  if (!s.Ok()) return Fail("read", error);
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) languages.push_back(s.Text(0));
  if (rc != SQLITE_DONE) return Fail("read", error);
  return true;
}

bool Memory::Folders(std::vector<std::string>& folders, std::string& error) {
  folders.clear();
  Statement s(db_, "SELECT DISTINCT folder FROM sources WHERE folder <> '' ORDER BY folder");
  if (!s.Ok()) return Fail("read", error);
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) folders.push_back(s.Text(0));
  if (rc != SQLITE_DONE) return Fail("read", error);
  return true;
}

ConcordanceMatcher::ConcordanceMatcher(const ConcordanceQuery& query) : query_(query) {
  // A regex is compiled only when asked for and non-empty; plain text goes through FindAll
  // instead.
  if (!query.regularExpression || query.text.empty()) return;
  try {
    // The non-capturing group keeps an alternation such as "a|b" inside both word boundaries.
    std::string source = query.wholeWord ? "\\b(?:" + query.text + ")\\b" : query.text;
    auto flags = std::regex::ECMAScript;
    if (!query.matchCase) flags |= std::regex::icase;
    pattern_ = std::make_shared<const std::regex>(source, flags);
  } catch (const std::regex_error& e) {
    error_ = "not a valid regular expression: " + query.text + " (" + e.what() + ")";
  }
}

void ConcordanceMatcher::Find(const std::string& text, bool inTranslation, std::vector<Highlight>& out) const {
  if (query_.text.empty() || !error_.empty()) return;
  if (pattern_) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), *pattern_); it != std::sregex_iterator(); ++it) {
      // Zero-length matches, such as those of "a*", are skipped. Positions are byte offsets into
      // the UTF-8 text.
      if (it->length(0) == 0) continue;
      const auto begin = static_cast<std::size_t>(it->position(0));
      out.push_back({inTranslation, begin, begin + static_cast<std::size_t>(it->length(0))});
    }
    return;
  }
  for (const auto& [b, e] : FindAll(text, query_.text, query_.matchCase, query_.wholeWord))
    out.push_back({inTranslation, b, e});
}

bool Memory::Concordance(const ConcordanceQuery& query, std::vector<ConcordanceHit>& hits, std::string& error) {
  hits.clear();
  if (query.text.empty()) return true;
  const ConcordanceMatcher matcher(query);
  if (!matcher.Error().empty()) {
    error = matcher.Error();
    return false;
  }
  const bool pattern = query.regularExpression;
  // A regex gets no trigram query, so the tail statement below reads every unit.
  const std::string trigrams = pattern ? std::string() : TrigramQuery(query.text);
  // Units newer than the search index are read one by one, before those it finds.
  // (Two statements: an OR of the two conditions would read every unit.)
  Statement tail(db_, trigrams.empty()
                          ? "SELECT id, text_id, original, translation, language, source_language, time FROM units "
                            "ORDER BY id DESC"
                          : "SELECT id, text_id, original, translation, language, source_language, time FROM units "
                            "WHERE id > (SELECT value FROM state WHERE key='indexed') ORDER BY id DESC");
  Statement indexed(db_,
                    "SELECT u.id, u.text_id, u.original, u.translation, u.language, u.source_language, u.time "
                    "FROM units_text JOIN units u ON u.id = units_text.rowid WHERE units_text MATCH ?1 "
                    "ORDER BY units_text.rowid DESC");
  if (!tail.Ok() || !indexed.Ok()) return Fail("search", error);
  if (!trigrams.empty()) indexed.Bind(1, trigrams);
  for (Statement* s : {&tail, &indexed}) {
    if (s == &indexed && trigrams.empty()) break;
    // rc starts as DONE, so a loop that takes no Step because the limit is already reached is not
    // read as an error.
    int rc = SQLITE_DONE;
    while (static_cast<int>(hits.size()) < query.limit && (rc = s->Step()) == SQLITE_ROW) {
      const std::string language = s->Text(4);
      // The language is filtered here, row by row, and skipped rows do not count toward the limit.
      if (!query.language.empty() && !SameLanguage(query.language, language)) continue;
      ConcordanceHit hit;
      hit.unit.original = s->Text(2);
      hit.unit.translation = s->Text(3);
      // Every row is checked again by the matcher: the trigram match only proves that the trigrams
      // occur somewhere, in any order. The remaining columns are read only for rows that hit.
      matcher.Find(hit.unit.original, false, hit.hits);
      matcher.Find(hit.unit.translation, true, hit.hits);
      if (hit.hits.empty()) continue;
      hit.unit.id = s->Int(0);
      hit.unit.textId = s->Text(1);
      hit.unit.language = language;
      hit.unit.sourceLanguage = s->Text(5);
      hit.unit.time = s->Int(6);
      hits.push_back(std::move(hit));
    }
    // Reaching the limit stops both statements, so the indexed one is never stepped.
    if (static_cast<int>(hits.size()) >= query.limit) break;
    if (rc != SQLITE_DONE) return Fail("search", error);
  }
  return true;
}

std::string DefaultMemoryPath() {
  const UserFolders folders = UserFoldersOfThisProgram();
  // The file name is appended directly to the first modules folder.
  return folders.modules.front() + "translation-memory.sqlite";
}

std::vector<std::pair<std::string, std::string>> LanguagesOfCodePage(int codePage) {
  switch (codePage) {
    case 1250:
      return {{"pl", "Polish"},     {"cs", "Czech"},    {"sk", "Slovak"},   {"hu", "Hungarian"},
              {"sl", "Slovenian"},  {"hr", "Croatian"}, {"ro", "Romanian"}, {"sq", "Albanian"}};
    case 1251:
      return {{"ru", "Russian"}, {"uk", "Ukrainian"}, {"bg", "Bulgarian"}, {"sr", "Serbian"},
              {"be", "Belarusian"}, {"mk", "Macedonian"}};
    case 1252:
      return {{"de", "German"}, {"fr", "French"},     {"es", "Spanish"},   {"it", "Italian"},
              {"pt", "Portuguese"}, {"nl", "Dutch"}, {"sv", "Swedish"},   {"da", "Danish"},
              {"nb", "Norwegian"},  {"fi", "Finnish"}, {"ca", "Catalan"}, {"en", "English"}};
    case 1253: return {{"el", "Greek"}};
    case 1254: return {{"tr", "Turkish"}, {"az", "Azerbaijani"}};
    case 1255: return {{"he", "Hebrew"}};
    case 1256: return {{"ar", "Arabic"}, {"fa", "Persian"}, {"ur", "Urdu"}};
    case 1257: return {{"lt", "Lithuanian"}, {"lv", "Latvian"}, {"et", "Estonian"}};
    case 1258: return {{"vi", "Vietnamese"}};
    case 874: return {{"th", "Thai"}};
    default: return {};
  }
}

std::string LanguageTagOfAnswer(std::string_view answer) {
  while (!answer.empty() && answer.front() == ' ') answer.remove_prefix(1);
  answer = answer.substr(0, answer.find(' '));
  for (const int page : {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874})
    for (const auto& [tag, name] : LanguagesOfCodePage(page))
      if (answer.size() == name.size() && NormalLanguage(answer) == NormalLanguage(name)) return tag;
  return NormalLanguage(answer);
}

}  // namespace tralvo::tm
