// LNG > Make: the saved translation written beside it as a compiled module.
#include "ui/language/language_engine.h"
#include "ui/checks/check_commands.h"
#include "ui/window/main_window.h"
#include "language/make_module.h"

// Reports the written file's path in the status bar only when MakeCompiledModule answers Written.
void TForm1::Make1Click() {
  // The texts are read from the module in force at each click; the first three form one group.
  const tralvo::MakeModuleTexts texts{{GetText("CONFIMATION"), GetText("NOTSAVED"), GetText("ALREADYLNG")},
                                      GetText("WARNING"),
                                      GetText("MAKE_TOO_LARGE"),
                                      GetText("MAKE_BAD_BYTES")};
  std::string written;
  // MakeCompiledModule fills written with the path it wrote, and is given the translation's code
  // page.
  if (tralvo::MakeCompiledModule(*document_, dialogs_, texts, engine_->Product(), TextPage(), &written) ==
      tralvo::MakeOutcome::Written)
    ReportWritten("MAKE_WRITTEN", written);
}
