// Before any Qt header: it names a member "slots".
#include "update/entry_layout.h"
#include "ui/tm/memory_service.h"

#include <filesystem>
#include <map>
#include <mutex>

#include "checks/lng_entries.h"
#include "document/document_rules.h"
#include "io/file_helpers.h"
#include "io/messages.h"
#include "text/code_page.h"
#include "tm/tmx.h"
#include "ui/platform/background_work.h"

namespace tralvo::ui_tm {

namespace tm = tralvo::tm;

OriginalSnapshot::OriginalSnapshot(std::string utf8, int codePage) : utf8_(std::move(utf8)), codePage_(codePage) {}
OriginalSnapshot::~OriginalSnapshot() = default;

void OriginalSnapshot::Prepare() {
  // Lookup, StorePair and Concordance may reach this from worker jobs, and call_once converts and
  // lays out the original only on the first call; any concurrent caller waits until that first
  // call finishes.
  std::call_once(prepared_, [this] {
    // An undefined byte stands for a character the code page lacks: the
    // original is only read, so nothing is lost.
    CodePageOrDefault(codePage_).FromUtf8(utf8_, bytes_, nullptr, Unmapped::kUndefinedByte);
    // Swapping with an empty string frees the UTF-8 copy's storage, which clear would keep; after
    // Prepare only the code-page bytes and the layout remain.
    std::string().swap(utf8_);
    layout_ = std::make_unique<EntryLayout>(LayoutOfSource(CodePageOrDefault(codePage_), bytes_));
  });
}

const std::string& OriginalSnapshot::Bytes() {
  Prepare();
  return bytes_;
}

std::string OriginalSnapshot::TextOf(std::string_view idBytes) {
  Prepare();
  // First gives the index of the first entry with that ID or a negative number; an absent ID
  // yields "", which Lookup treats as nothing to look up.
  const int i = layout_->First(idBytes);
  if (i < 0) return {};
  return CodePageOrDefault(codePage_).ToUtf8(tm::EntryText(*layout_, layout_->entries[static_cast<std::size_t>(i)]));
}

// Jobs capture this by shared_ptr, so a running job keeps the backend alive; every field except
// latestLookup is touched only while mutex is held.
struct MemoryService::Backend {
  std::mutex mutex;  // one connection: one user at a time
  std::string path;
  tm::Memory memory;
  bool tried = false;
  std::string fault;  // set once the memory cannot be used
  std::string readOnly;  // set at the first write refused: suggestions go on
  std::map<std::string, std::shared_ptr<const tm::Index>> indexes;  // by language; dropped on a write
  // Incremented on the caller's side without the mutex and read inside jobs, hence atomic.
  std::atomic<std::uint64_t> latestLookup{0};

  // Opens lazily, once: tried keeps a failed open from being retried, and once fault is set every
  // later job is skipped.
  bool Ready() {
    if (!fault.empty()) return false;
    if (tried) return memory.IsOpen();
    tried = true;
    std::error_code ec;
    // The error code is ignored on purpose, because a missing folder also makes Open fail with its
    // own message.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    if (!memory.Open(path, error)) fault = error;
    return fault.empty();
  }
  // A write on a memory opened for reading only: a fault of its own kind,
  // since suggestions still work.
  bool Writable() {
    if (!Ready()) return false;
    if (!memory.Writable()) {
      readOnly = path + ": the translation memory cannot be written (read-only file or disk); nothing is added to it";
      return false;
    }
    return true;
  }
  std::shared_ptr<const tm::Index> IndexOf(const std::string& language) {
    const std::string lang = tm::NormalLanguage(language);
    // operator[] creates an empty slot on first use. A failed build leaves the slot empty and sets
    // fault, after which Ready refuses every job.
    auto& index = indexes[lang];
    if (!index) {
      std::string error;
      index = tm::Index::Build(memory, lang, error);
      if (!index) fault = error;
    }
    return index;
  }
  void Wrote(const std::string& language) {
    // An empty language stands for a write that may touch any language, so every cached index is
    // dropped and rebuilt on the next use.
    if (language.empty()) indexes.clear();
    else indexes.erase(tm::NormalLanguage(language));
  }
  void Note(bool ok, const std::string& error) {
    // Only the first error is kept.
    if (!ok && fault.empty()) fault = error;
  }
};

MemoryService::MemoryService(std::shared_ptr<BackgroundWork> work, std::string path, QObject* parent)
    : QObject(parent), work_(std::move(work)), path_(std::move(path)), backend_(std::make_shared<Backend>()) {
  backend_->path = path_;
}

MemoryService::~MemoryService() = default;

// True once a fault has been emitted, not merely once the backend failed.
bool MemoryService::Failed() const { return faultShown_; }

void MemoryService::ReportFault() {
  std::string message, readOnly;
  {
    std::lock_guard lock(backend_->mutex);
    message = backend_->fault;
    readOnly = backend_->readOnly;
  }
  // The read-only notice is emitted once, and only while there is no hard fault; the fault message
  // is likewise emitted once.
  if (!readOnly.empty() && !readOnlyShown_ && message.empty()) {
    readOnlyShown_ = true;
    emit notice(QString::fromUtf8(readOnly));
  }
  if (message.empty() || faultShown_) return;
  faultShown_ = true;
  emit fault(QString::fromUtf8(message));
}

// The job runs on the worker under the mutex and only if the memory opens. The completion reports
// any new fault first and then calls done, even when the job was skipped, so callers receive
// default-constructed results.
void MemoryService::Run(std::function<void(Backend&)> job, std::function<void()> done) {
  work_->Run(
      [backend = backend_, job = std::move(job)] {
        std::lock_guard lock(backend->mutex);
        if (backend->Ready()) job(*backend);
      },
      this,
      [this, done = std::move(done)] {
        ReportFault();
        if (done) done();
      });
}

void MemoryService::Lookup(std::shared_ptr<OriginalSnapshot> original, std::string idBytes, std::string language,
                           std::function<void(Suggestions)> done) {
  // Each lookup takes a new ticket. A queued job that is no longer the newest returns at once with
  // no suggestions: with tickets 7 and 8 queued, job 7 sees 8 and skips, and only job 8 searches.
  const std::uint64_t ticket = ++backend_->latestLookup;
  auto found = std::make_shared<Suggestions>();
  Run(
      [=](Backend& b) {
        if (b.latestLookup.load() != ticket) return;  // a newer one is on its way
        const std::string text = original->TextOf(idBytes);
        if (text.empty()) return;
        const auto index = b.IndexOf(language);
        // Checked again after the index build, which can take long enough for a newer lookup to
        // arrive.
        if (!index || b.latestLookup.load() != ticket) return;
        tm::Query query(index);
        *found = query.Best(text, CodePageOrDefault(original->CodePage()).ToUtf8(idBytes), 5, 50);
      },
      [found, done = std::move(done)] { done(std::move(*found)); });
}

void MemoryService::StorePair(std::shared_ptr<OriginalSnapshot> original, std::string translationBytes,
                              std::string language, std::string path) {
  Run(
      [=](Backend& b) {
        if (!b.Writable()) return;
        const CodePage& page = CodePageOrDefault(original->CodePage());
        std::string fromFile;
        int code = 0;
        // Empty translation bytes mean the file at path is the translation; if it cannot be read,
        // nothing is filed.
        if (translationBytes.empty() && !ReadFileBytes(path, fromFile, code)) return;  // never saved: nothing to file
        const auto units =
            tm::UnitsOfPair(original->Bytes(), translationBytes.empty() ? fromFile : translationBytes, page, language);
        tm::StoreSummary summary;
        std::string error;
        // The pair is filed under its path with no folder, so a folder removal does not drop it.
        b.Note(b.memory.Store({path, "", language, page.Number()}, units, summary, error), error);
        // Cached indexes are dropped only when the store changed units; the search index is
        // updated in every case.
        if (summary.added || summary.removed) b.Wrote(language);
        b.Note(b.memory.UpdateSearchIndex(error), error);
      },
      {});
}

void MemoryService::Concordance(tm::ConcordanceQuery query, std::shared_ptr<OriginalSnapshot> original,
                                std::shared_ptr<const std::string> translationUtf8, int codePage,
                                std::function<void(ConcordanceResult)> done) {
  auto result = std::make_shared<ConcordanceResult>();
  auto backend = backend_;
  // The open pair needs no memory: searched even when the memory failed.
  work_->Run(
      [=] {
        const tm::ConcordanceMatcher matcher(query);
        result->error = matcher.Error();
        if (!result->error.empty()) return;
        if (original && translationUtf8) {
          const CodePage& page = CodePageOrDefault(codePage);
          std::string bytes;
          // Unmappable characters become an undefined byte so that the search can still go on.
          page.FromUtf8(*translationUtf8, bytes, nullptr, Unmapped::kUndefinedByte);
          const EntryLayout t = LayoutOfSource(page, bytes);
          for (const EntrySpan& e : t.entries) {
            // Pair hits stop at query.limit.
            if (static_cast<int>(result->pair.size()) >= query.limit) break;
            tm::ConcordanceHit hit;
            hit.unit.textId = page.ToUtf8(e.id);
            hit.unit.translation = page.ToUtf8(tm::EntryText(t, e));
            hit.unit.original = original->TextOf(e.id);
            matcher.Find(hit.unit.original, false, hit.hits);
            matcher.Find(hit.unit.translation, true, hit.hits);
            // An entry is kept when either its original or its translation matched.
            if (!hit.hits.empty()) result->pair.push_back(std::move(hit));
          }
        }
        std::lock_guard lock(backend->mutex);
        if (!backend->Ready()) return;
        std::string error;
        if (!backend->memory.Concordance(query, result->memory, error)) result->error = error;
      },
      this,
      [this, result, done = std::move(done)] {
        ReportFault();
        done(std::move(*result));
      });
}

void MemoryService::Pretranslate(std::shared_ptr<OriginalSnapshot> original,
                                 std::shared_ptr<const std::string> translationUtf8, std::string language,
                                 int minPercent, std::function<void(PretranslateOutcome)> done) {
  auto outcome = std::make_shared<PretranslateOutcome>();
  // "-" stays when the job was skipped or the index could not be built, so the caller can tell no
  // answer apart from an empty success; it is cleared only after pretranslating.
  outcome->error = "-";  // until the memory answered
  Run(
      [=](Backend& b) {
        const CodePage& page = CodePageOrDefault(original->CodePage());
        std::string bytes;
        EncodeProblem problem;
        // Unlike the concordance search, the encoding here is strict, and a failure names the
        // line, column and character.
        if (!page.FromUtf8(*translationUtf8, bytes, &problem)) {
          outcome->error = UnencodableCharacterProblem(page, problem.line, problem.column, problem.character);
          return;
        }
        const auto index = b.IndexOf(language);
        if (!index) return;
        tm::Query query(index);
        outcome->result = tm::Pretranslate(original->Bytes(), bytes, query, minPercent, page);
        outcome->error.clear();
      },
      [outcome, done = std::move(done)] { done(std::move(*outcome)); });
}

void MemoryService::ReadCounts(std::function<void(Counts)> done) {
  auto counts = std::make_shared<Counts>();
  Run(
      [=](Backend& b) {
        std::vector<std::string> languages;
        std::string error;
        // Returning Note's void result stops at the first error; languages counted so far are
        // kept.
        if (!b.memory.Languages(languages, error)) return b.Note(false, error);
        for (const std::string& language : languages) {
          std::int64_t n = 0;
          if (!b.memory.CountUnits(language, n, error)) return b.Note(false, error);
          counts->perLanguage.emplace_back(language, n);
        }
        b.Note(b.memory.Folders(counts->folders, error), error);
      },
      [counts, done = std::move(done)] { done(std::move(*counts)); });
}

namespace {

std::string SummaryLine(const tm::StoreSummary& s) {
  return "added " + std::to_string(s.added) + ", kept " + std::to_string(s.kept) + ", removed " +
         std::to_string(s.removed);
}

}  // namespace

void MemoryService::AddFolder(std::string folder, std::string language, int codePage,
                              std::function<void(std::string)> done) {
  auto report = std::make_shared<std::string>();
  Run(
      [=](Backend& b) {
        if (!b.Writable()) return;
        std::vector<std::string> notes;
        // Problems found while looking for pairs gather in notes and are appended to the report.
        const auto pairs = tm::FindPairs(folder, "", notes, CodePageOrDefault(codePage));
        tm::StoreSummary total;
        std::string error;
        for (const auto& pair : pairs) {
          std::string o, t;
          int code = 0;
          // An unreadable pair is noted and skipped, not treated as fatal.
          if (!ReadFileBytes(pair.original, o, code) || !ReadFileBytes(pair.translation, t, code)) {
            notes.push_back(pair.translation + ": cannot read: " + SystemErrorText(code));
            continue;
          }
          const CodePage& page = CodePageOrDefault(codePage);
          tm::StoreSummary s;
          // Each pair is filed under its translation path with the folder recorded, which is what
          // RemoveFolder later matches.
          if (!b.memory.Store({pair.translation, folder, language, page.Number()},
                              tm::UnitsOfPair(o, t, page, language), s, error)) {
            *report = error;
            // A store failure ends the whole folder, and its error becomes the report.
            return b.Note(false, error);
          }
          total.added += s.added, total.kept += s.kept, total.removed += s.removed;
        }
        b.Wrote(language);
        b.Note(b.memory.UpdateSearchIndex(error), error);
        *report = folder + ": " + std::to_string(pairs.size()) + " pairs; " + SummaryLine(total);
        for (const std::string& note : notes) *report += "\n" + note;
      },
      [report, done = std::move(done)] { done(*report); });
}

void MemoryService::RemoveFolder(std::string folder, std::function<void(std::string)> done) {
  auto report = std::make_shared<std::string>();
  Run(
      [=](Backend& b) {
        if (!b.Writable()) return;
        int removed = 0;
        std::string error;
        // The search index is updated only when the removal succeeded; both steps write their
        // error into the same string.
        if (!b.memory.RemoveFolder(folder, removed, error) || !b.memory.UpdateSearchIndex(error)) {
          *report = error;
          return b.Note(false, error);
        }
        // A folder's units may be in any language, so every index is dropped.
        b.Wrote("");
        *report = folder + ": removed " + std::to_string(removed);
      },
      [report, done = std::move(done)] { done(*report); });
}

void MemoryService::ImportTmx(std::string file, std::function<void(std::string)> done) {
  auto report = std::make_shared<std::string>();
  Run(
      [=](Backend& b) {
        if (!b.Writable()) return;
        std::string bytes, error;
        int code = 0;
        if (!ReadFileBytes(file, bytes, code)) {
          *report = file + ": cannot read: " + SystemErrorText(code);
          return;
        }
        std::vector<tm::Unit> units;
        if (!tm::ReadTmx(bytes, file, units, error)) {
          *report = error;  // the file's fault, not the memory's
          return;
        }
        tm::StoreSummary s;
        // The source carries no folder, language or code page; the units may span several
        // languages, hence every index is dropped after the import.
        if (!b.memory.Store({file, "", "", 0}, units, s, error) || !b.memory.UpdateSearchIndex(error)) {
          *report = error;
          return b.Note(false, error);
        }
        b.Wrote("");
        *report = file + ": " + SummaryLine(s);
      },
      [report, done = std::move(done)] { done(*report); });
}

// Only reading is needed, so export does not require a writable memory.
void MemoryService::ExportTmx(std::string file, std::string language, std::function<void(std::string)> done) {
  auto report = std::make_shared<std::string>();
  Run(
      [=](Backend& b) {
        std::vector<tm::Unit> units;
        std::string error;
        // The callback returns true to go on, and every unit of the language is collected before
        // anything is written.
        if (!b.memory.ForEachUnit(language, [&units](tm::Unit& u) {
              units.push_back(std::move(u));
              return true;
            }, error)) {
          *report = error;
          return b.Note(false, error);
        }
        int code = 0;
        // A write failure concerns the target file, so it is reported but not noted as a memory
        // fault.
        if (!WriteFileAtomic(file, tm::WriteTmx(units), code, Flush::ToDisk)) {
          *report = file + ": cannot write: " + SystemErrorText(code);
          return;
        }
        *report = file + ": exported " + std::to_string(units.size()) + " units";
      },
      [report, done = std::move(done)] { done(*report); });
}

}  // namespace tralvo::ui_tm
