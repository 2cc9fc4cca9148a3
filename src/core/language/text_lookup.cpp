/*
 * Chooses which module answers a Text-ID. kDesigned lists the IDs that every module is made to. An
 * ID outside that list which the module in force lacks falls back to the built-in English module,
 * which is read once on first use.
 */
#include "language/text_lookup.h"

#include <algorithm>
#include <array>

#include "language/builtin_module.h"
#include "text/letter_case.h"

namespace tralvo {
namespace {

// The interface vocabulary every module holds, as the first modules were
// made to it; also EMPTY and END_README, which a module may lack by design.
constexpr std::array<std::string_view, 47> kDesigned = {
    "TargetProduct",   "TargetVersion",      "TranslatorName",      "TranslatorURL",     "TranslatorURLLabel",
    "MoreTranslations", "License",           "DESCRIPTION",         "OK",                "No",
    "Cancel",          "ALREADYLNG",         "BOOKMk",              "BOOKMk_ready",      "BOOKMk_reached",
    "CANNOT_LOAD",     "CONFIMATION",        "IDNOTFOUND",          "MISSING_IDs",       "NO_MISSING_IDS",
    "NOTSAVED",        "ROW",                "SRC_NoMore",          "SRC_EndREACHED",    "WARNING",
    "WRONG_FILE",      "SPD:Btn_New",        "SPD:Btn_Open",        "SPD:Btn_Save",      "SPD:Btn_Post",
    "SPD:Btn_Test",    "SPD:Btn_Undo",       "SPD:Btn_Cut",         "SPD:Btn_Copy",      "SPD:Btn_Paste",
    "LBL:Label1",      "LBL:Label_OrigFile", "LBL:Label_TransFile", "?MENU",             "POP:PopupMenu1",
    "MAINMENU",        "HH:TITLE",           "HH:NAVBAR",           "HH:TEXT",           "README",
    "END_README",      "EMPTY",
};

}  // namespace

bool IsDesignedTextId(const CodePage& page, std::string_view id) {
  // Checking the lengths first skips the comparison for most entries, and EqualsNoCase compares
  // the letters through the code page.
  return std::any_of(kDesigned.begin(), kDesigned.end(),
                     [&page, id](std::string_view d) { return d.size() == id.size() && EqualsNoCase(page, d, id); });
}

std::span<const std::string_view> DesignedTextIds() { return kDesigned; }

const ModuleText& BuiltInModuleText() {
  // A function-local static is built on the first call only, and C++ makes that first
  // initialisation run once even when threads race.
  static const ModuleText module = [] {
    ModuleText m;
    m.AssignText(BuiltInModuleSource());
    return m;
  }();
  return module;
}

std::string LookUpText(const ModuleText& inForce, std::string_view id) {
  // A negative FindTextId means the module in force lacks the ID.
  if (inForce.FindTextId(id) < 0 && !IsDesignedTextId(inForce.Page(), id)) {
    const ModuleText& builtIn = BuiltInModuleText();
    // The address check skips the fallback when the module in force is the built-in one. If the
    // built-in module also lacks the ID, control falls through to inForce.GetText.
    if (&builtIn != &inForce && builtIn.FindTextId(id) >= 0) return builtIn.GetText(id);
  }
  return inForce.GetText(id);
}

}  // namespace tralvo
