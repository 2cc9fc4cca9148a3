#include "ui/document/text_document.h"

#include <Qsci/qsciscintilla.h>

namespace {
using S = QsciScintillaBase;
constexpr int kBeforeEdits = S::SC_MOD_BEFOREINSERT | S::SC_MOD_BEFOREDELETE;
}

TextDocument::TextDocument(long options, QObject* parent) : QObject(parent), text_(std::make_unique<QsciScintilla>()) {
  if (options != 0) {
    auto* document = reinterpret_cast<void*>(text_->SendScintilla(S::SCI_CREATEDOCUMENT, 0UL, options));
    text_->SendScintilla(S::SCI_SETDOCPOINTER, 0UL, document);
    text_->SendScintilla(S::SCI_RELEASEDOCUMENT, 0UL, document);  // the view holds it now
  }
  // The panes hold UTF-8 with CR LF line breaks typed (a pane's set-up says
  // the same); the file's own line end is LineEnd().
  text_->setUtf8(true);
  text_->setEolMode(QsciScintilla::EolWindows);
  // Only edits are news here, and only beforehand: QScintilla turns each
  // notice after an edit into a count of the characters before it
  // (pane_edits.h).
  text_->SendScintilla(S::SCI_SETMODEVENTMASK, static_cast<unsigned long>(kBeforeEdits));
  connect(text_.get(), &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, [this] {
    edited_ = true;
    Recount();
  });
  connect(text_.get(), &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, [this] {
    edited_ = false;
    Recount();
  });
  connect(text_.get(), &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int, int type, const char*, int, int, int, int, int, int, int) {
            if (!(type & kBeforeEdits)) return;
            emit edited();
            // An edit whose undo history is then emptied (QScintilla's
            // append) never reaches the save point again, though Scintilla
            // would call the text saved: the edit itself counts.
            if (edited_) {
              emit stateChanged();
              return;
            }
            edited_ = true;
            Recount();
          });
}

TextDocument::~TextDocument() = default;

void TextDocument::ShowIn(QsciScintillaBase* pane) {
  pane->SendScintilla(S::SCI_SETDOCPOINTER, 0UL, reinterpret_cast<void*>(text_->SendScintilla(S::SCI_GETDOCPOINTER)));
  panes_.emplace_back(pane);
}

std::string_view TextDocument::Utf8() const {
  const auto length = static_cast<std::size_t>(text_->SendScintilla(S::SCI_GETLENGTH));
  return {reinterpret_cast<const char*>(text_->SendScintilla(S::SCI_GETCHARACTERPOINTER)), length};
}

void TextDocument::Adopt(void* document) {
  const long codePage = text_->SendScintilla(S::SCI_GETCODEPAGE);
  const long eolMode = text_->SendScintilla(S::SCI_GETEOLMODE);
  const long readOnly = text_->SendScintilla(S::SCI_GETREADONLY);
  const long collecting = text_->SendScintilla(S::SCI_GETUNDOCOLLECTION);
  text_->SendScintilla(S::SCI_SETDOCPOINTER, 0UL, document);
  text_->SendScintilla(S::SCI_RELEASEDOCUMENT, 0UL, document);  // the view holds it now
  text_->SendScintilla(S::SCI_SETCODEPAGE, codePage);
  text_->SendScintilla(S::SCI_SETEOLMODE, eolMode);
  text_->SendScintilla(S::SCI_SETUNDOCOLLECTION, collecting);
  text_->SendScintilla(S::SCI_EMPTYUNDOBUFFER);
  text_->SendScintilla(S::SCI_SETREADONLY, readOnly);
  for (const QPointer<QsciScintillaBase>& pane : panes_)
    if (pane) pane->SendScintilla(S::SCI_SETDOCPOINTER, 0UL, document);
  emit replaced();
  MarkSaved();
}

bool TextDocument::Modified() const { return forced_ || edited_; }

void TextDocument::MarkSaved() {
  forced_ = false;
  edited_ = false;
  // Emptying the undo history (a load) moves the save point without a
  // notice: set it here, and count again whatever Scintilla says.
  text_->SendScintilla(S::SCI_SETSAVEPOINT);
  Recount();
}

void TextDocument::MarkModified() {
  forced_ = true;
  Recount();
}

void TextDocument::SetNameOnly(const QString& name) {
  name_ = name;
  emit nameChanged(name_);
}

void TextDocument::Recount() {
  const bool modified = Modified();
  const bool turned = modified != shownModified_;
  shownModified_ = modified;
  if (turned) emit modifiedChanged(modified);
  emit stateChanged();
}
