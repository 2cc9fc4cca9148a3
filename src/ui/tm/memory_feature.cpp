/*
 * Ties the translation memory to the editor: suggestions for the entry under the caret, insertion,
 * pretranslation, concordance and preferences. Caret moves, edits and file changes restart a
 * zero-interval single-shot timer, so CaretMoved runs once when control returns to the event loop.
 * When the entry under the caret has changed, LookUp asks the service, and the answer shows only
 * if generation_ has not moved on. edits_ and files_ guard pretranslation in the same way. The
 * service, the suggestion pane, both dialogs and the pair-language table are made on first use.
 */
#include "ui/tm/memory_feature.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <cstdio>

#include "document/document_rules.h"
#include "io/messages.h"
#include "io/user_folders.h"
#include "language/item_line.h"
#include "text/code_page.h"
#include "text/letter_case.h"
#include "tm/tm_memory.h"
#include "ui/document/original_document.h"
#include "ui/document/translation_document_qt.h"
#include "ui/language/language_engine.h"
#include "ui/platform/background_work.h"
#include "ui/platform/code_page_qt.h"
#include "ui/platform/dialogs.h"
#include "ui/tm/concordance_dialog.h"
#include "ui/tm/memory_preferences_dialog.h"
#include "ui/tm/memory_service.h"
#include "ui/tm/suggestion_pane.h"

namespace {

using S = QsciScintillaBase;
namespace tm = tralvo::tm;

// Both names are appended straight to folder_, which therefore must end in '/' when set. An empty
// folder_ means the default memory path and the state folder.
constexpr const char kMemoryFile[] = "translation-memory.sqlite";
constexpr const char kLanguagesFile[] = "pair-languages.txt";

// The line's text as the pane holds it (UTF-8), without its line end.
std::string PaneLine(QsciScintilla* pane, int line) {
  const long start = pane->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  const long end = pane->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
  // A start below zero, or a line with no text, gives an empty string.
  if (start < 0 || end <= start) return {};
  // SCI_GETRANGEPOINTER points straight into the pane's bytes, which are copied out at once.
  const auto* p = reinterpret_cast<const char*>(
      pane->SendScintilla(S::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), end - start));
  return p ? std::string(p, static_cast<std::size_t>(end - start)) : std::string();
}

std::string PaneLineEnd(QsciScintilla* pane) {
  // Any mode other than CR or LF, CR LF included, gives "\r\n".
  switch (pane->SendScintilla(S::SCI_GETEOLMODE)) {
    case S::SC_EOL_CR: return "\r";
    case S::SC_EOL_LF: return "\n";
    default: return "\r\n";
  }
}

}  // namespace

MemoryFeature::MemoryFeature(MemoryParts parts, Dialogs& dialogs, std::string folder)
    : QObject(parts.window), parts_(std::move(parts)), dialogs_(dialogs), folder_(std::move(folder)) {
  // A burst of caret moves and edits ends in one CaretMoved call: start on a running timer only
  // restarts it.
  caretTimer_ = new QTimer(this);
  caretTimer_->setSingleShot(true);
  caretTimer_->setInterval(0);
  connect(caretTimer_, &QTimer::timeout, this, [this] { CaretMoved(); });
  QsciScintilla* pane = parts_.translationPane;
  connect(pane, &QsciScintilla::cursorPositionChanged, caretTimer_, qOverload<>(&QTimer::start));
  // The filter lets Ctrl+1 to Ctrl+5 insert suggestions before the pane handles the key.
  pane->installEventFilter(this);
  TranslationDocument& document = (*parts_.document);
  // Another file, or the original replaced: what the suggestions were for is gone.
  const auto forget = [this] {
    // generation_ drops lookups still in flight, and files_ drops a pretranslation begun on the
    // previous file. Clearing entryId_ makes CaretMoved look the entry up again.
    ++generation_;
    ++files_;
    entryId_.clear();
    suggestions_.clear();
    caretTimer_->start();
  };
  connect(&document, &TextDocument::replaced, this, forget);
  connect(&document, &TextDocument::nameChanged, this, forget);
  connect(&document, &TextDocument::edited, this, [this] {
    // An edit bumps edits_ for pretranslation's check but not generation_. A lookup in flight
    // still shows if the caret stays in the same entry.
    ++edits_;
    caretTimer_->start();
  });
  const auto originalChanged = [this, forget] {
    // The original snapshot is rebuilt from the changed original on its next use.
    original_.reset();
    forget();
  };
  connect(&(*parts_.original), &TextDocument::replaced, this, originalChanged);
  connect(&(*parts_.original), &TextDocument::nameChanged, this, originalChanged);
  connect(&(*parts_.original), &TextDocument::edited, this, originalChanged);
  connect(&document, &TranslationDocument::written, this, [this](const QByteArray& bytes) {
    // After the save has finished: the question for the language is not
    // part of it.
    QTimer::singleShot(0, this, [this, bytes] { Saved(bytes); });
  });
  connect(&(*parts_.engine), &LanguageEngine::languageApplied, this, [this] { Relabel(); });
}

MemoryFeature::~MemoryFeature() = default;

std::string MemoryFeature::Text(const char* id) const { return parts_.text(id); }

QString MemoryFeature::Caption(const char* id) const {
  // Takes the caption part of the module's item line and decodes it with the UI page.
  return tralvo::qt::FromBytes(dialogs_.Page(), tralvo::SplitItemLine(Text(id)).caption);
}

std::string MemoryFeature::Title(const char* id) const {
  std::string caption = tralvo::SplitItemLine(Text(id)).caption;
  // "&Concordance..." becomes "Concordance".
  std::erase(caption, '&');
  while (!caption.empty() && caption.back() == '.') caption.pop_back();
  return caption;
}

tralvo::ui_tm::MemoryService* MemoryFeature::Service() {
  if (!service_) {
    // The service is not made until something needs it.
    const std::string path = folder_.empty() ? tm::DefaultMemoryPath() : folder_ + kMemoryFile;
    service_ = new tralvo::ui_tm::MemoryService(parts_.work, path, this);
    connect(service_, &tralvo::ui_tm::MemoryService::fault, this, [this](const QString& m) { Fault(m); });
    connect(service_, &tralvo::ui_tm::MemoryService::notice, this, [this](const QString& m) {
      parts_.status(tralvo::qt::ToBytesForDisplay(dialogs_.Page(), m));
    });
  }
  return service_;
}

void MemoryFeature::Fault(const QString& message) {
  // While faulted_ is set, LookUp returns at once and late lookup answers are dropped.
  faulted_ = true;
  suggestions_.clear();
  // One line in the status bar; the editor goes on without the memory.
  parts_.status(Text("TM_FAULT") + " " + tralvo::qt::ToBytesForDisplay(dialogs_.Page(), message));
  if (pane_) pane_->ShowNote(Text("TM_FAULT"));
}

void MemoryFeature::LoadLanguages() {
  // The flag is set before loading, so a failed load is not tried again and leaves the table as
  // Load left it.
  if (languagesLoaded_) return;
  languagesLoaded_ = true;
  std::string file;
  if (!folder_.empty()) {
    file = folder_ + kLanguagesFile;
  } else {
    // The state folder: beside the recovery copies' folder.
    std::string recovery = tralvo::UserFoldersOfThisProgram().recovery;
    if (!recovery.empty()) {
      // The recovery folder ends in '/'. Dropping that and cutting after the previous '/' gives
      // its parent: "/a/state/recovery/" gives "/a/state/pair-languages.txt".
      recovery.pop_back();
      file = recovery.substr(0, recovery.rfind('/') + 1) + kLanguagesFile;
    }
  }
  languages_ = tm::PairLanguages(file);
  std::string error;
  if (!languages_.Load(error)) parts_.status(error);
}

std::string MemoryFeature::PairPath() const {
  const TranslationDocument& document = (*parts_.document);
  // An unnamed document, a name starting with '*', or a translation that is still the original has
  // no pair path, so it gets no language, lookups or storing.
  if (document.Name().isEmpty() || document.Name().startsWith(QLatin1Char('*')) || document.StillTheOriginal())
    return {};
  return document.TranslationName();
}

std::string MemoryFeature::PairLanguage(bool askIfUnknown) {
  const std::string path = PairPath();
  if (path.empty()) return {};
  LoadLanguages();
  std::string language = languages_.Of(path);
  // Only asks when askIfUnknown is set; LookUp and Saved pass false, so neither opens a dialog.
  if (language.empty() && askIfUnknown) language = AskLanguage(path);
  return language;
}

std::string MemoryFeature::AskLanguage(const std::string& path) {
  // Offers the languages that fit the translation's code page as "tag name" lines;
  // LanguageTagOfAnswer reduces the chosen line to its tag.
  const auto likely = tm::LanguagesOfCodePage((*parts_.document).CodePage());
  std::vector<std::string> items;
  for (const auto& [tag, name] : likely) items.push_back(tag + " " + name);
  const std::string answer =
      tm::LanguageTagOfAnswer(dialogs_.ChooseText(Title("TM_PANE"), Text("TM_LANGUAGE"), items, 0));
  if (answer.empty()) return {};
  std::string error;
  if (!languages_.Set(path, answer, error)) parts_.status(error);
  // The language is read back from the table after Set, so a failed Set leaves whatever the table
  // holds.
  const std::string language = languages_.Of(path);
  // The pair as last saved goes in now (read from its file on the worker).
  if (!(*parts_.original).Name().isEmpty()) Service()->StorePair(Original(), std::string(), language, path);
  // Suggestions can come now.
  entryId_.clear();
  caretTimer_->start();
  return language;
}

std::shared_ptr<tralvo::ui_tm::OriginalSnapshot> MemoryFeature::Original() {
  // One snapshot, shared with any work in flight, is kept until the original changes.
  if (!original_) {
    original_ = std::make_shared<tralvo::ui_tm::OriginalSnapshot>(std::string((*parts_.original).Utf8()),
                                                                  (*parts_.document).CodePage());
  }
  return original_;
}

tm::EntryAtLine MemoryFeature::EntryAtCaret() const {
  QsciScintilla* pane = parts_.translationPane;
  // Lines are fetched by index only when EntryAround asks for them. Each is turned from the pane's
  // UTF-8 into the document's code page, with unmapped characters as an undefined byte, so entries
  // are found in the bytes the file would hold.
  const int lines = static_cast<int>(pane->SendScintilla(S::SCI_GETLINECOUNT));
  const long pos = pane->SendScintilla(S::SCI_GETCURRENTPOS);
  const int line = static_cast<int>(pane->SendScintilla(S::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
  const tralvo::CodePage& page = tralvo::CodePageOrDefault((*parts_.document).CodePage());
  return tm::EntryAround(
      lines,
      [pane, &page](int i) {
        std::string bytes;
        page.FromUtf8(PaneLine(pane, i), bytes, nullptr, tralvo::Unmapped::kUndefinedByte);
        return bytes;
      },
      line, page);
}

void MemoryFeature::EnsurePane() {
  if (pane_) return;
  // The pane reads texts and the UI page through callbacks, so it always uses the language applied
  // at that moment.
  pane_ = new SuggestionPane([this](std::string_view id) { return parts_.text(id); },
                             [this]() -> const tralvo::CodePage& { return dialogs_.Page(); }, parts_.window);
  parts_.window->addDockWidget(Qt::BottomDockWidgetArea, pane_, Qt::Horizontal);
  // Low, so that the translation pane keeps its room to type.
  parts_.window->resizeDocks({pane_}, {pane_->fontMetrics().height() * 7}, Qt::Vertical);
  connect(pane_, &SuggestionPane::insertRequested, this, [this](int n) { InsertSuggestion(n); });
  connect(pane_, &SuggestionPane::languageRequested, this, [this] { PairLanguage(true); });
}

void MemoryFeature::Relabel() {
  if (pane_) pane_->Relabel();
}

void MemoryFeature::CaretMoved() {
  // With no pair path and no original, there is nothing to look up.
  if (PairPath().empty() && (*parts_.original).Name().isEmpty()) return;
  const tm::EntryAtLine entry = EntryAtCaret();
  // The same entry is skipped, except when both the ID and the suggestions are empty. That case
  // still runs LookUp, which clears the pane.
  if (entry.id == entryId_ && (!entry.id.empty() || !suggestions_.empty())) return;
  // Bumping generation_ drops a lookup still in flight for the previous entry.
  ++generation_;
  entryId_ = entry.id;
  suggestions_.clear();
  LookUp();
}

void MemoryFeature::LookUp() {
  if (faulted_) return;
  if (entryId_.empty()) {
    if (pane_) pane_->Show({});
    return;
  }
  const std::string language = PairLanguage(false);
  // A named pair with no language gets a note in the pane; an unnamed one shows nothing.
  if (language.empty()) {
    if (PairPath().empty()) return;
    EnsurePane();
    pane_->ShowNote(Text("TM_LANGUAGE_NEEDED"), true);
    return;
  }
  const std::uint64_t asked = generation_;
  Service()->Lookup(Original(), entryId_, language, [this, asked](std::vector<tm::Suggestion> found) {
    if (asked != generation_ || faulted_) return;  // the caret moved on, or the file changed
    suggestions_ = std::move(found);
    EnsurePane();
    pane_->Show(suggestions_);
    emit suggestionsShown();
  });
}

void MemoryFeature::Saved(const QByteArray& bytes) {
  const std::string path = PairPath();
  // Only a named pair with an open original is stored.
  if (path.empty() || (*parts_.original).Name().isEmpty()) return;
  // A pair whose language was never named is not filed: the save asks
  // nothing (the pane's Language... button names it).
  const std::string language = PairLanguage(false);
  if (language.empty()) return;
  Service()->StorePair(Original(), bytes.toStdString(), language, path);
  // Later lookups read the memory as it is now.
  if (suggestions_.empty()) {
    entryId_.clear();
    caretTimer_->start();
  }
}

bool MemoryFeature::eventFilter(QObject* watched, QEvent* event) {
  // Both event types are handled: accepting ShortcutOverride keeps the key from firing a shortcut,
  // and the insertion happens on KeyPress only.
  if (watched != parts_.translationPane ||
      (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
    return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Ctrl plus a digit, with or without the keypad, selects suggestion 1 to 5. A number beyond
  // those shown passes on: Ctrl+3 with two suggestions is not taken.
  const int number = key->key() - Qt::Key_0;
  if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier || number < 1 || number > 5 ||
      number > static_cast<int>(suggestions_.size()))
    return QObject::eventFilter(watched, event);
  // Only while the suggestions shown are the caret entry's: otherwise the
  // key is the bookmark's.
  if (EntryAtCaret().id != entryId_) return QObject::eventFilter(watched, event);
  event->accept();
  if (event->type() == QEvent::KeyPress) InsertSuggestion(number);
  return true;
}

bool MemoryFeature::InsertSuggestion(int number) {
  // Checked again here, because the pane's insert request reaches this without the filter's
  // checks.
  if (number < 1 || number > static_cast<int>(suggestions_.size())) return false;
  if (EntryAtCaret().id != entryId_) return false;
  return InsertTranslation(suggestions_[static_cast<std::size_t>(number - 1)].translation);
}

bool MemoryFeature::InsertTranslation(const std::string& utf8) {
  QsciScintilla* pane = parts_.translationPane;
  // A read-only pane, or a caret outside any entry (idLine below 0), inserts nothing.
  if (pane->isReadOnly()) return false;
  const tm::EntryAtLine entry = EntryAtCaret();
  if (entry.idLine < 0) return false;
  const tralvo::CodePage& page = tralvo::CodePageOrDefault((*parts_.document).CodePage());
  std::string bytes;
  tralvo::EncodeProblem problem;
  // Text the code page cannot hold is refused, and the failing character is named in hex with at
  // least four digits.
  if (!page.FromUtf8(utf8, bytes, &problem)) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(problem.character));
    tralvo::ShowMessageBox(dialogs_, "Error",
                           Text("TM_NOT_IN_CODE_PAGE") + " " + code + " (" + std::string(page.Name()) + ")");
    return false;
  }
  // The pane's text of the bytes, with the pane's line ends.
  const std::string eol = PaneLineEnd(pane);
  std::string text;
  // The round trip through the code page gives the text as the file will hold it. Each '\n' then
  // becomes the pane's line end: "a\nb" in a CR LF pane becomes "a\r\nb".
  for (const char c : page.ToUtf8(bytes)) {
    if (c == '\n') text += eol;
    else text += c;
  }
  const int lines = static_cast<int>(pane->SendScintilla(S::SCI_GETLINECOUNT));
  long start = 0, end = 0;
  std::string inserted = text;
  std::size_t caretAfter = text.size();  // the caret goes after the new text
  // There are three cases. An entry with text lines has them replaced from the first line's start
  // to the last line's end. An entry with none gets the text at the line after its ID. Past the
  // last line, the text goes after a new line end.
  if (entry.textEnd > entry.textBegin) {
    start = pane->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(entry.textBegin));
    end = pane->SendScintilla(S::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(entry.textEnd - 1));
  } else if (entry.textBegin < lines) {
    start = end = pane->SendScintilla(S::SCI_POSITIONFROMLINE, static_cast<unsigned long>(entry.textBegin));
    // An empty line takes the text; a remark or the next ID moves down.
    if (!PaneLine(pane, entry.textBegin).empty()) inserted += eol;
  } else {
    start = end = pane->SendScintilla(S::SCI_GETLENGTH);
    // At the document's end the line end comes first, and caretAfter grows by its length so the
    // caret lands after the text.
    inserted = eol + text;
    caretAfter += eol.size();
  }
  // The replacement is a single undo step.
  pane->SendScintilla(S::SCI_BEGINUNDOACTION);
  pane->SendScintilla(S::SCI_SETTARGETRANGE, static_cast<unsigned long>(start), end);
  pane->SendScintilla(S::SCI_REPLACETARGET, static_cast<unsigned long>(inserted.size()), inserted.c_str());
  pane->SendScintilla(S::SCI_ENDUNDOACTION);
  // caretAfter counts bytes from start, which match Scintilla positions in the UTF-8 pane.
  pane->SendScintilla(S::SCI_GOTOPOS, static_cast<unsigned long>(start + static_cast<long>(caretAfter)));
  return true;
}

void MemoryFeature::Pretranslate() {
  if ((*parts_.original).Name().isEmpty()) return;
  const std::string caption = Title("TM_PRETRANSLATE");
  // Asks for the language when it is unknown; a translation without a pair path gets the
  // save-first message instead.
  const std::string language = PairLanguage(true);
  if (language.empty()) {
    if (PairPath().empty()) tralvo::ShowMessageBox(dialogs_, caption, Text("TM_SAVE_FIRST"));
    return;
  }
  const std::optional<int> threshold = dialogs_.AskNumber(caption, Text("TM_THRESHOLD"), 100, 50, 100);
  // Cancelling the threshold question ends here without a search.
  if (!threshold) return;
  auto translation = std::make_shared<const std::string>((*parts_.document).Utf8());
  // edits_ and files_ as they stand at the start. The callback compares them to drop the result if
  // the translation was edited or another file came in.
  const std::uint64_t asked = edits_, file = files_;
  Service()->Pretranslate(
      Original(), translation, language, *threshold,
      [this, asked, file, caption](tralvo::ui_tm::MemoryService::PretranslateOutcome outcome) {
        if (outcome.error == "-") return;  // the memory failed: said in the status bar
        if (!outcome.error.empty()) {
          tralvo::ShowMessageBox(dialogs_, "Error", outcome.error);
          return;
        }
        // The translation went on meanwhile (the search does not hold the keys):
        // nothing is overwritten.
        if (asked != edits_ || (*parts_.document).Name().isEmpty() || file != files_) {
          tralvo::ShowMessageBox(dialogs_, caption, Text("TM_CHANGED_MEANWHILE"));
          return;
        }
        const auto& s = outcome.result.summary;
        if (s.filled > 0) {
          QsciScintilla* pane = parts_.translationPane;
          // The first visible line and the caret's line are kept and restored, so replacing the
          // whole text does not scroll the view away.
          const long firstVisible = pane->SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
          const long line = pane->SendScintilla(S::SCI_LINEFROMPOSITION,
                                                static_cast<unsigned long>(pane->SendScintilla(S::SCI_GETCURRENTPOS)));
          // The result comes in the document's code page and is turned into UTF-8 for the pane.
          const std::string utf8 = tralvo::CodePageOrDefault((*parts_.document).CodePage()).ToUtf8(outcome.result.text);
          // One undo step: Undo brings the translation back as it was.
          pane->SendScintilla(S::SCI_BEGINUNDOACTION);
          pane->SendScintilla(S::SCI_TARGETWHOLEDOCUMENT);
          pane->SendScintilla(S::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.c_str());
          pane->SendScintilla(S::SCI_ENDUNDOACTION);
          pane->SendScintilla(S::SCI_GOTOLINE, static_cast<unsigned long>(line));
          pane->SendScintilla(S::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstVisible));
        }
        // The counts are shown even when nothing was filled.
        tralvo::ShowMessageBox(dialogs_, caption,
                               Text("TM_PRETRANSLATED") + "\n\n" + std::to_string(s.untranslated) + " " +
                                   Text("TM_UNTRANSLATED") + "\n" + std::to_string(s.filled) + " " +
                                   Text("TM_FILLED") + "\n" + std::to_string(s.notInCodePage) + " " +
                                   Text("TM_NOT_HELD"));
      });
}

void MemoryFeature::Concordance() {
  // The dialog is made once and reused, so its fields and last results stay between openings.
  if (!concordance_) concordance_ = new ConcordanceDialog(*this);
  // The selection, or the word at the caret, to start from.
  QsciScintilla* pane = parts_.translationPane;
  QString seed = pane->selectedText();
  // A selection spanning more than one line is not used as search text; an empty seed keeps the
  // dialog's last text.
  if (seed.contains(QLatin1Char('\n')) || seed.contains(QLatin1Char('\r'))) seed.clear();
  concordance_->Start(seed);
}

void MemoryFeature::Preferences() {
  // Made once and reused, like the concordance dialog.
  if (!preferences_) preferences_ = new MemoryPreferencesDialog(*this, dialogs_);
  preferences_->Start();
}
