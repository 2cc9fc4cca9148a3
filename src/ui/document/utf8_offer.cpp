/*
 * Checks bytes just read for UTF-8 text and, when every character has a byte in the document's
 * code page, asks the translator whether to read them converted. bytes is replaced only on Yes.
 * The question comes from module texts, with %1 as the file's name and %2 as the code page's name.
 */
#include "ui/document/utf8_offer.h"

#include <QFileInfo>

#include "ui/platform/code_page_qt.h"
#include "ui/platform/dialogs.h"

namespace {

// The search resumes after the inserted text, so a replacement that holds from is not replaced
// again.
void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

Utf8Reading OfferUtf8Conversion(Dialogs& dialogs, const TextLookup& text, const QString& path, std::string& bytes,
                                const tralvo::CodePage& page) {
  if (!tralvo::LooksLikeUtf8Text(bytes)) return Utf8Reading::kNotUtf8;
  // A byte-order mark belongs to the UTF-8 form, not to the text.
  std::string_view utf8 = bytes;
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  std::string converted;
  // The conversion is tried before asking, so the question comes only when it can succeed; on
  // kNoFit the bytes stay as read.
  if (!page.FromUtf8(utf8, converted)) return Utf8Reading::kNoFit;
  std::string question = text("UTF8_CONVERT");
  ReplaceAll(question, "%1", tralvo::qt::ToBytesForDisplay(dialogs.Page(), QFileInfo(path).fileName()));
  ReplaceAll(question, "%2", text("CODEPAGE_" + std::to_string(page.Number())));
  // Any answer but Yes, closing the question included, keeps the bytes as read.
  if (dialogs.AskChoice(text("UTF8_TITLE"), question, text("UTF8_CONVERT_YES"), text("UTF8_CONVERT_NO")) !=
      tralvo::Answer::Yes)
    return Utf8Reading::kAsIs;
  bytes = std::move(converted);
  return Utf8Reading::kConverted;
}
