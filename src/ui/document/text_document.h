// A text of the workbench as one object: its Scintilla document, its file's
// name, line end and code page, and whether it holds unsaved changes. The
// panes only show the document (ShowIn); the object reads and edits it
// through a view of its own that no window shows, so it works without one.
//
// Unsaved changes follow Scintilla's save point: an edit leaves it, undoing
// back to the saved text reaches it again. A few states are unsaved whatever
// the text says (a new translation never written, a file deleted on disk):
// MarkModified holds those until the next MarkSaved.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <string_view>
#include <vector>

#include "document/document_rules.h"
#include "io/file_stamp.h"
#include "text/code_page.h"

class QsciScintilla;
class QsciScintillaBase;

class TextDocument : public QObject {
  Q_OBJECT

 public:
  // options: Scintilla's document options (SC_DOCUMENTOPTION_STYLES_NONE
  // for a text that is never coloured: no style byte per character).
  explicit TextDocument(long options = 0, QObject* parent = nullptr);
  ~TextDocument() override;

  // Shows the document in pane (which holds a reference from now on). Call
  // before the pane is set up: code page, line ends and read-only state
  // belong to the document.
  void ShowIn(QsciScintillaBase* pane);
  // The view the document is read and edited through; no window shows it.
  QsciScintilla* Text() const { return text_.get(); }
  // The whole text as the document holds it (UTF-8), without a copy; valid
  // until the next edit.
  std::string_view Utf8() const;
  // Takes a document made elsewhere (a loader's), held once by the caller,
  // in place of the current one, with the current one's code page, line
  // ends, read-only state and undo setting; no undo step. The panes that
  // showed the old one are given the new one (replaced).
  void Adopt(void* document);

  // The file's name as shown (Label_TransName / Label_OrigName).
  QString Name() const { return name_; }
  tralvo::LineEnd LineEnd() const { return lineEnd_; }
  void SetLineEnd(tralvo::LineEnd lineEnd) { lineEnd_ = lineEnd; }
  // The Windows code page the file's bytes are in: every conversion of the
  // document's text is given Page(). An unknown number gives 1252.
  int CodePage() const { return page_->Number(); }
  const tralvo::CodePage& Page() const { return *page_; }
  void SetCodePage(int codePage) { page_ = &tralvo::CodePageOrDefault(codePage); }
  // The file as the program last read or wrote it (file_stamp.h).
  const tralvo::FileStamp& Stamp() const { return stamp_; }
  void SetStamp(const tralvo::FileStamp& stamp) { stamp_ = stamp; }

  bool Modified() const;
  // The text is the file's (just read or written): the save point.
  void MarkSaved();
  // Unsaved whatever the text, until MarkSaved.
  void MarkModified();
  // SetModified(false) is MarkSaved, SetModified(true) MarkModified.
  void SetModified(bool modified) { modified ? MarkModified() : MarkSaved(); }

 signals:
  // Only when Modified() turns.
  void modifiedChanged(bool modified);
  void nameChanged(const QString& name);
  // The text was edited (each insertion and deletion).
  void edited();
  // The name or the modified state was set, or the text edited: news for
  // those who keep a copy of the document or watch its file.
  void stateChanged();
  // Adopt put a new Scintilla document in place; the panes show it already.
  void replaced();

 protected:
  void SetNameOnly(const QString& name);

 private:
  void Recount();

  std::unique_ptr<QsciScintilla> text_;
  std::vector<QPointer<QsciScintillaBase>> panes_;  // where the document is shown
  QString name_;
  tralvo::LineEnd lineEnd_ = tralvo::LineEnd::CrLf;
  const tralvo::CodePage* page_ = &tralvo::DefaultCodePage();
  tralvo::FileStamp stamp_;
  bool forced_ = false;  // MarkModified since the last MarkSaved
  bool edited_ = false;  // edited since the save point was last reached
  bool shownModified_ = false;
};
