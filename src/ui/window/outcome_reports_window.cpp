// Saying what happened: the commands that write a file or change many
// places name the result in the status bar, where it stays until the next
// message, without a box to dismiss.
#include <QFile>

#include "ui/platform/code_page_qt.h"
#include "ui/window/main_window.h"
#include "document/module_commands.h"
#include "language/make_module.h"
#include "language/plural_forms.h"

namespace {

std::string WithValue(std::string text, const std::string& value) {
  const std::size_t at = text.find("%1");
  if (at == std::string::npos) return text + " " + value;
  return text.replace(at, 2, value);
}

}  // namespace

void TForm1::ReportWritten(std::string_view textId, const std::string& path) {
  ShowStatusMessage(WithValue(GetText(textId), tralvo::qt::ToBytesForDisplay(UiPage(), QFile::decodeName(path.c_str()))));
}

void TForm1::ReportReplaced(std::size_t count) {
  ShowStatusMessage(WithValue(
      tralvo::PluralText(GetText(tralvo::kPluralRuleId), count, GetText("SRC_REPLACED_ONE"), GetText("SRC_REPLACED")),
      std::to_string(count)));
}
