// The window's translation memory: one database connection, opened on a
// worker at the first need (nothing at start-up), and every read and write
// of it done on the window's workers. Results come back to the
// user-interface thread through callbacks, which are dropped once the
// service (or the window's work) is gone.
//
// A memory that cannot be used (locked by another program, damaged, from a
// newer Tralvo) is reported once through fault(); from then on every call
// answers at once with nothing, and the editor goes on without
// suggestions. A read-only memory still answers; the first write it
// refuses is reported once through notice().
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tm/tm_index.h"
#include "tm/tm_lng.h"
#include "tm/tm_memory.h"

class BackgroundWork;

namespace tralvo::ui_tm {

// The original as it stood when taken (UTF-8, as the pane holds it); its
// code-page bytes and entries are made on a worker, once.
class OriginalSnapshot {
 public:
  OriginalSnapshot(std::string utf8, int codePage);
  ~OriginalSnapshot();
  // The joined text (UTF-8) of the first entry of an ID; "" when it has none.
  std::string TextOf(std::string_view idBytes);
  const std::string& Bytes();
  int CodePage() const { return codePage_; }

 private:
  void Prepare();
  std::string utf8_;
  int codePage_;
  std::once_flag prepared_;
  std::string bytes_;
  std::unique_ptr<tralvo::EntryLayout> layout_;  // (its header cannot meet Qt's keywords)
};

class MemoryService : public QObject {
  Q_OBJECT

 public:
  MemoryService(std::shared_ptr<BackgroundWork> work, std::string path, QObject* parent = nullptr);
  ~MemoryService() override;

  const std::string& Path() const { return path_; }
  // True once the memory was found unusable.
  bool Failed() const;

  using Suggestions = std::vector<tralvo::tm::Suggestion>;
  // The best five units for an entry's original. A lookup asked for while
  // an older one waits makes the older one answer nothing.
  void Lookup(std::shared_ptr<OriginalSnapshot> original, std::string idBytes, std::string language,
              std::function<void(Suggestions)> done);
  // Files a saved pair's units under its translation's path (its bytes; ""
  // reads them from the file).
  void StorePair(std::shared_ptr<OriginalSnapshot> original, std::string translationBytes, std::string language,
                 std::string path);
  // The memory's and the open pair's matches (the pair's first).
  struct ConcordanceResult {
    std::vector<tralvo::tm::ConcordanceHit> pair, memory;
    std::string error;
  };
  void Concordance(tralvo::tm::ConcordanceQuery query, std::shared_ptr<OriginalSnapshot> original,
                   std::shared_ptr<const std::string> translationUtf8, int codePage,
                   std::function<void(ConcordanceResult)> done);
  // Pre-translation of the translation (UTF-8, converted to the code page
  // on the worker); error set when it cannot be converted or the memory
  // failed.
  struct PretranslateOutcome {
    tralvo::tm::PretranslateResult result;
    std::string error;
  };
  void Pretranslate(std::shared_ptr<OriginalSnapshot> original, std::shared_ptr<const std::string> translationUtf8,
                    std::string language, int minPercent, std::function<void(PretranslateOutcome)> done);

  // The Preferences dialog's work; each answers a line for the user (or an
  // error) and the counts afterwards.
  struct Counts {
    std::vector<std::pair<std::string, std::int64_t>> perLanguage;
    std::vector<std::string> folders;
  };
  void ReadCounts(std::function<void(Counts)> done);
  // The pairs of a folder, their files read in codePage.
  void AddFolder(std::string folder, std::string language, int codePage, std::function<void(std::string report)> done);
  void RemoveFolder(std::string folder, std::function<void(std::string report)> done);
  void ImportTmx(std::string file, std::function<void(std::string report)> done);
  void ExportTmx(std::string file, std::string language, std::function<void(std::string report)> done);

 signals:
  // Once, the first time the memory cannot be used (a message naming the file).
  void fault(const QString& message);
  // Once, when a write was refused because the memory is read-only: it
  // still gives suggestions.
  void notice(const QString& message);

 private:
  struct Backend;
  // Runs job on a worker with the memory open (skipped once it failed);
  // then done here.
  void Run(std::function<void(Backend&)> job, std::function<void()> done);
  void ReportFault();

  std::shared_ptr<BackgroundWork> work_;
  std::string path_;
  std::shared_ptr<Backend> backend_;
  bool faultShown_ = false;
  bool readOnlyShown_ = false;
};

}  // namespace tralvo::ui_tm
