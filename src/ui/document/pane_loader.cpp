#include "ui/document/pane_loader.h"

#include <Qsci/qsciscintilla.h>

#include <cstddef>

#include "ui/document/text_document.h"
#include "ui/platform/background_work.h"
#include "ui/platform/code_page_qt.h"

// Scintilla's loader interface, as its documentation gives it (the header
// is not installed with QScintilla): the name and the three calls in their
// order, so that the document's own interface is the one called.
class ILoader {
 public:
  virtual int Release() = 0;
  virtual int AddData(const char* data, std::ptrdiff_t length) = 0;
  virtual void* ConvertToDocument() = 0;

 protected:
  ~ILoader() = default;
};

namespace {
using S = QsciScintillaBase;
}

PaneLoader::PaneLoader(TextDocument& document, std::string_view bytes, BackgroundWork& work) : document_(document) {
  QsciScintilla* pane = document.Text();
  const tralvo::CodePage& page = document.Page();
  const std::size_t size = tralvo::qt::PaneUtf8Size(page, bytes);
  // The new document is made like the old one (a text without colours keeps
  // no style bytes).
  const long options = pane->SendScintilla(S::SCI_GETDOCUMENTOPTIONS);
  loader_ = reinterpret_cast<ILoader*>(pane->SendScintilla(S::SCI_CREATELOADER, static_cast<unsigned long>(size + 1), options));
  if (!loader_) {
    failed_ = true;
    return;
  }
  worker_ = work.Run([this, bytes, &page, &work] {
    tralvo::qt::ForEachPaneUtf8Piece(page, bytes, [this, &work](const char* utf8, std::size_t length) {
      if (failed_) return;
      if (work.Cancelled() || loader_->AddData(utf8, static_cast<std::ptrdiff_t>(length)) != S::SC_STATUS_OK)
        failed_ = true;
    });
  });
}

PaneLoader::~PaneLoader() {
  worker_.waitForFinished();
  if (loader_) loader_->Release();
}

bool PaneLoader::Finish() {
  worker_.waitForFinished();
  if (!loader_ || failed_ || worker_.isCanceled()) return false;
  void* document = loader_->ConvertToDocument();
  loader_ = nullptr;  // now the document, held once
  document_.Adopt(document);
  return true;
}
