// The LNG menu's Make command without the window: the translation file, as
// saved, written beside it as a compiled module NAME.lng, once it passes the
// check a module must pass to load.
#pragma once

#include <string>

#include "language/module_loader.h"
#include "document/module_commands.h"
#include "io/prompter.h"

namespace tralvo {

struct MakeModuleTexts {
  TestModuleTexts save;   // the same questions as the test module
  std::string warning;    // GetText("WARNING"), caption of the refusals
  std::string tooLarge;   // GetText("MAKE_TOO_LARGE")
  std::string cannotMake; // GetText("MAKE_BAD_BYTES")
};

enum class MakeOutcome {
  NoName,        // no file name, even after the save dialog
  NotSaved,      // the translation is modified and the user did not say Yes
  SaveFailed,    // the save was refused, cancelled or failed (reported there)
  ReadFailed,    // the saved translation cannot be read (reported)
  Refused,       // the module check failed; its report was shown
  TooLarge,      // the container would be 65,536 bytes or more
  CannotEncode,  // a NUL byte or more than 255 distinct byte values
  KeptExisting,  // NAME.lng exists and the user said No
  WriteFailed,   // reported; the old NAME.lng is untouched
  Written,
};

// The Make command as a whole: the save question of the test module, the module
// check (its report shown when it refuses), the writer, the overwrite
// question, then an atomic write of NAME.lng (TestModuleName). page: the
// translation's code page. written (when given) gets the module's path once
// Written.
MakeOutcome MakeCompiledModule(TranslationSaver& document, Prompter& ui, const MakeModuleTexts& texts,
                               const ProductIdentity& product, const CodePage& page, std::string* written = nullptr);

}  // namespace tralvo
