// Keeps a recovery copy of the translation while it holds unsaved changes:
// after a pause in typing, and at the latest some time after the first
// change since the last copy. The text is taken on the user-interface thread
// (one copy of the pane's bytes) and written on the window's workers; a save
// or a clean close removes the copy. The translation file is never touched.
// A copy that cannot be written (a full disk) is said in the status bar,
// once until a copy is written again.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>

#include "document/recovery_copy.h"
#include "ui/document/text_lookup.h"

class BackgroundWork;
class OriginalDocument;
class TranslationDocument;

struct RecoveryTimings {
  int idleMs = 30 * 1000;            // a pause this long writes a copy
  int maxIntervalMs = 2 * 60 * 1000;  // typing without pause writes one this often
};

class RecoveryKeeper : public QObject {
  Q_OBJECT

 public:
  // The copy is of `translation`, naming `original`'s file too; the copies
  // are written on `work`.
  RecoveryKeeper(TranslationDocument& translation, const OriginalDocument& original, std::string folder,
                 TextLookup text, std::shared_ptr<BackgroundWork> work, RecoveryTimings timings = {});
  ~RecoveryKeeper() override;

  // Takes a copy at once when the translation has unsaved changes.
  void WriteNow();
  // The program closes cleanly: no copy is left.
  void Discard();
  // Waits for the writer (tests, shut-down); null before the first copy.
  tralvo::RecoveryWriter* Writer() const { return writer_.get(); }

 signals:
  // A message (code-page bytes) for the status bar.
  void statusMessage(const std::string& text);

 private:
  void DocumentChanged();
  void Written(bool ok, int error);
  TranslationDocument& translation_;
  const OriginalDocument& original_;
  TextLookup text_;
  std::string folder_;
  std::shared_ptr<BackgroundWork> work_;
  QTimer idle_, deadline_;
  std::unique_ptr<tralvo::RecoveryWriter> writer_;  // made with the first copy
  bool hasCopy_ = false;
  bool failureSaid_ = false;
};
