/*
 * Qt commands that check the translation pane: its UTF-8 text is converted to the code page's
 * bytes, then either scanned for the given text IDs with the report shown in a message box, or
 * searched for a help page that is written to a file and opened through the desktop.
 */
#include "ui/checks/check_commands.h"

#include <Qsci/qsciscintilla.h>

#include <QFile>
#include <QString>

#include "ui/platform/code_page_qt.h"
#include "ui/editor/pane_text.h"
#include "text/lng_lines.h"
#include "ui/platform/shell.h"
#include "io/file_helpers.h"
#include "io/messages.h"
#include "checks/missing_ids.h"

namespace {
using S = QsciScintillaBase;
}

std::string TranslationBytes(const tralvo::CodePage& page, QsciScintilla* translation) {
  return tralvo::qt::Utf8ToBytesForDisplay(page, PaneView(translation));
}

int ShowMissingIds(const tralvo::CodePage& page, const tralvo::TextIdList& ids, QsciScintilla* translation, tralvo::Prompter& ui,
                   const std::string& header, const std::string& none) {
  const std::string text = TranslationBytes(page, translation);
  // text must outlive this call, since the line views handed to CheckMissingIds point into it.
  const tralvo::MissingIdReport report = tralvo::CheckMissingIds(
      page, std::vector<std::string_view>(ids.begin(), ids.end()), tralvo::SplitLineViews(text), header, none);
  tralvo::ShowMessageBox(ui, "Debug", report.text);
  return report.missing;
}

bool HelpPreview(const tralvo::CodePage& codePage, QsciScintilla* translation, Dialogs& dialogs, const std::string& notFound,
                 const std::string& folder) {
  // A character the code page cannot hold still shows in the browser.
  const std::optional<std::string> page =
      tralvo::HelpPreviewPageOfText(tralvo::qt::Utf8ToBytesWithCharacterReferences(codePage, PaneView(translation)));
  if (!page) {
    tralvo::Present(dialogs, tralvo::HelpPreviewNotFound(notFound));
    return false;
  }
  // folder is joined to the file name as it stands, so it must end in a separator.
  const std::string name = folder + std::string(tralvo::kHelpPreviewFileName);
  int error = 0;
  if (!tralvo::WriteFileAtomic(name, *page, error)) {
    tralvo::ShowLastError(dialogs, "E05: Cannot save " + name, error);
    return false;
  }
  // The result is true once the file is written; whether opening it succeeds is not looked at.
  OpenWithShell(dialogs, QFile::decodeName(name.c_str()), QString(), QString(), ShowMode::kShow);
  return true;
}
