// Which module answers a Text-ID: the module in force, or for this
// program's own later Text-IDs the built-in English module.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "text/lng_lines.h"
#include "language/module_text.h"
#include "language/text_lookup.h"
#include "text/code_page.h"

namespace {

using tralvo::LookUpText;
using tralvo::ModuleText;

ModuleText Italiano() {
  std::ifstream in(TRALVO_TEST_DATA "/Italiano.lng", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(bytes.empty());
  ModuleText m;
  m.AssignText(bytes);
  return m;
}

struct LookUpCase {
  const char* id;
  std::string expected;
};

// A module made to the designed list, with one of the program's own
// Text-IDs translated and one designed Text-ID left out.
const ModuleText kSmall({"\xA7" "BEGIN", "[OK]", "Va bene", "[CHK_TITLE]", "Controlli", "[README]", "Leggimi",
                         "\xA7" "END"});

const LookUpCase kCases[] = {
    {"OK", "Va bene"},                          // the module's own text
    {"ok", "Va bene"},                          // letter case ignored
    {"CHK_TITLE", "Controlli"},                 // an own Text-ID the module translated
    {"CHANGED_ON_DISK", "has been changed by another program. Reload it?"},  // an own Text-ID it lacks
    {"changes_lost", "Unsaved changes made in Tralvo would be lost."},                   // letter case ignored there too
    {"CODEPAGE_1250", "1250 Central European"},
    {"NOTSAVED", "NOTSAVED[?]"},                // a designed Text-ID keeps its rule
    {"MISSING_IDs", "MISSING_IDs[?]"},
    {"EMPTY", "EMPTY[?]"},                      // designed to be absent
    {"NO_SUCH_TEXT", "NO_SUCH_TEXT[?]"},        // in neither module
};

TEST(TextLookup, OwnTextIdsFallBackToEnglishDesignedOnesDoNot) {
  for (const LookUpCase& c : kCases) EXPECT_EQ(LookUpText(kSmall, c.id), c.expected) << c.id;
}

// Under a module made to the designed list, no Text-ID of the program's own
// interface shows as "ID[?]", while a designed one it lacked still would.
TEST(TextLookup, ModuleMadeToTheDesignedListAnswersEveryOwnTextId) {
  const ModuleText italiano = Italiano();
  EXPECT_EQ(LookUpText(italiano, "NOTSAVED"), italiano.GetText("NOTSAVED"));
  int own = 0;
  for (const std::string& line : tralvo::BuiltInModuleText().Lines()) {
    if (!tralvo::IsTextIdLine(line)) continue;
    const std::string id = line.substr(1, line.size() - 2);
    if (tralvo::IsDesignedTextId(tralvo::DefaultCodePage(), id)) continue;
    ++own;
    EXPECT_NE(LookUpText(italiano, id), ModuleText::Fallback(id)) << id;
  }
  EXPECT_GT(own, 0);
}

// A misspelt designed Text-ID would quietly turn its "ID[?]" into English.
TEST(TextLookup, EveryDesignedTextIdIsInTheBuiltInModule) {
  for (std::string_view id : tralvo::DesignedTextIds()) {
    // Designed to be optional or absent.
    if (id == "EMPTY" || id == "END_README" || id == "TranslatorURLLabel") continue;
    EXPECT_GE(tralvo::BuiltInModuleText().FindTextId(id), 0) << id;
  }
  EXPECT_FALSE(tralvo::IsDesignedTextId(tralvo::DefaultCodePage(), "CHANGED_ON_DISK"));
  EXPECT_FALSE(tralvo::IsDesignedTextId(tralvo::DefaultCodePage(), "OKAY"));
  EXPECT_TRUE(tralvo::IsDesignedTextId(tralvo::DefaultCodePage(), "okay") == false && tralvo::IsDesignedTextId(tralvo::DefaultCodePage(), "ok"));
}

}  // namespace
