// LNG > Make: the saved translation written beside it as a compiled module.
#include "about_box.h"
#include "check_commands.h"
#include "main_window.h"
#include "workbench/make_module.h"

void TForm1::Make1Click() {
  const tralvo::MakeModuleTexts texts{{GetText("CONFIMATION"), GetText("NOTSAVED"), GetText("ALREADYLNG")},
                                      GetText("WARNING"),
                                      GetText("MAKE_TOO_LARGE"),
                                      GetText("MAKE_BAD_BYTES")};
  tralvo::MakeCompiledModule(*document_, dialogs_, texts, engine_ ? engine_->Product() : tralvo::ProductIdentity{});
}
