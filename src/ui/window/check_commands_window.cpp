// The LNG menu: the missing-ID check, the test module and the help preview,
// run over the window's index, translation pane and document.
#include "ui/checks/check_commands.h"
#include "ui/window/main_window.h"
#include "ui/editor/text_id_list_model.h"

void TForm1::checkidmatch1Click() {
  ShowMissingIdsInChecksPane();
  ShowMissingIds(TextPage(), listModel_->Ids(), document_->Text(), dialogs_, GetText("MISSING_IDs"), GetText("NO_MISSING_IDS"));
}

void TForm1::fakelng1Click() {
  std::string written;
  if (tralvo::MakeTestModule(*document_, dialogs_, {GetText("CONFIMATION"), GetText("NOTSAVED"), GetText("ALREADYLNG")},
                             &written) == tralvo::TestModuleOutcome::Copied)
    ReportWritten("TEST_WRITTEN", written);
}

void TForm1::HelpPreview1Click() {
  HelpPreview(TextPage(), document_->Text(), dialogs_, GetText("IDNOTFOUND"), programFolder_);
}
