// What the built-in module labels in the main window, shared by the core's
// and the window's tests: the MAINMENU entry line by line with the item each
// line labels, and the toolbar hints.
#pragma once

namespace tralvo::test {

// "" marks the lines that no item takes.
struct MenuLine {
  const char* line;
  const char* item;
};
const MenuLine kBuiltInMainMenu[] = {
    {"&File", "File1"},
    {"&Open File to Translate...|Opens a file to translate", "Open1"},
    {"&Reopen|Reopen a file to translate", "Reopen1"},
    {"&Translation", "Translation1"},
    {"&New|Starts a new translation", "New1"},
    {"&Open...|Loads a saved translation", "OpenTranslation1"},
    {"&Save|Saves this translation", "Save1"},
    {"Save &As...|Saves this translation with a different name or in a different location",
     "SaveAs1"},
    {".", "Parse1"},
    {"-", "N5"},
    {"&E-Mail|Sends your translation to MIREL Team", "Send1"},
    {"-", "N2"},
    {"E&xit|Closes the program", "Exit1"},
    {"[>======]", ""},
    {"&Edit", "Edit2"},
    {"&Undo", "Undo1"},
    {"-", "N4"},
    {"&Cut", "Cut2"},
    {"C&opy", "copy2"},
    {"&Paste", "paste2"},
    {"[>======]", ""},
    {"&Search", "Search1"},
    {"&Find", "Find1"},
    {"&Replace", "Replace1"},
    {"Find &Next", "FindNext1"},
    {"-", "N6"},
    {"Set &BookMark", "SetBookmark1"},
    {"&Go to BookMark", "GotoBookmarks1"},
    {"[>======]", ""},
    {"Text-&ID", "Jumpto1"},
    {"&Remarks", "Remark1"},
    {"-", "N8"},
    {"MAINMENU", "MAINMENU2"},
    {"?MENU", "MENU1"},
    {"TranslatorName", "TranslatorName1"},
    {"README", "README1"},
    {"HH:TITLE", "HHTITLE1"},
    {"HH:TEXT", "HHTEXT1"},
    {"[>======]", ""},
    {"&LNG", "Test1"},
    {"&Test|Creates a debug version of the LNG file", "fakelng1"},
    {"&Missing IDs|Checks if there are missing Text-IDs", "checkidmatch1"},
    {"&Help Preview", "HelpPreview1"},
    {"-", "N7"},
    {"Ma&ke|Creates the compiled LNG file", "Make1"},
    {"[>======]", ""},
    {"&Preferences", "Preferences1"},
    {"[>======]", ""},
    {"?", ""},
};

// The toolbar buttons' hints that the built-in module's SPD: entries give.
struct ButtonHint {
  const char* button;
  const char* hint;
};
const ButtonHint kBuiltInButtonHints[] = {
    {"Btn_New", "New file"},
    {"Btn_Open", "Opens a LNG source (Ctrl+O)"},
    {"Btn_Save", "Saves the translation (Ctrl+S)"},
    {"Btn_Post", "Send the translation to MIREL Team"},
    {"Btn_Test", "Test (F9)"},
    {"Btn_Undo", "Undo (Ctrl+Z)"},
    {"Btn_Cut", "Cut (Ctrl+X)"},
    {"Btn_Copy", "Copy (Ctrl+C)"},
    {"Btn_Paste", "Paste (Ctrl+V)"},
};

}  // namespace tralvo::test
