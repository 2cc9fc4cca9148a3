#include "ui/checks/check_commands.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QString>

#include "ui/platform/code_page_qt.h"
#include "text/lng_lines.h"
#include "ui/platform/shell.h"
#include "io/file_helpers.h"
#include "io/messages.h"
#include "checks/missing_ids.h"

namespace {
using S = QsciScintillaBase;
}

std::string TranslationBytes(QsciScintilla* translation) {
  const auto* text = reinterpret_cast<const char*>(translation->SendScintilla(S::SCI_GETCHARACTERPOINTER));
  const auto length = static_cast<qsizetype>(translation->SendScintilla(S::SCI_GETLENGTH));
  return tralvo::qt::Utf8ToBytesForDisplay(QByteArrayView(text, length));
}

int ShowMissingIds(const tralvo::TextIdList& ids, QsciScintilla* translation, tralvo::Prompter& ui,
                   const std::string& header, const std::string& none) {
  const std::string text = TranslationBytes(translation);
  const tralvo::MissingIdReport report = tralvo::CheckMissingIds(
      tralvo::CurrentCodePage(), std::vector<std::string_view>(ids.begin(), ids.end()), tralvo::SplitLineViews(text), header, none);
  tralvo::ShowMessageBox(ui, "Debug", report.text);
  return report.missing;
}

bool HelpPreview(QsciScintilla* translation, Dialogs& dialogs, const std::string& notFound,
                 const std::string& folder) {
  // A character the code page cannot hold still shows in the browser.
  const auto* utf8 = reinterpret_cast<const char*>(translation->SendScintilla(S::SCI_GETCHARACTERPOINTER));
  const auto length = static_cast<qsizetype>(translation->SendScintilla(S::SCI_GETLENGTH));
  const std::optional<std::string> page = tralvo::HelpPreviewPageOfText(
      tralvo::qt::Utf8ToBytesWithCharacterReferences(QByteArrayView(utf8, length)));
  if (!page) {
    tralvo::Present(dialogs, tralvo::HelpPreviewNotFound(notFound));
    return false;
  }
  const std::string name = folder + std::string(tralvo::kHelpPreviewFileName);
  int error = 0;
  if (!tralvo::WriteFileAtomic(name, *page, error)) {
    tralvo::ShowLastError(dialogs, "E05: Cannot save " + name, error);
    return false;
  }
  OpenWithShell(dialogs, QFile::decodeName(name.c_str()), QString(), QString(), ShowMode::kShow);
  return true;
}
