// The "&LNG" menu's checks as the window runs them over its panes: the
// missing-ID report and the help preview. The test module is the core's
// MakeTestModule over the window's TranslationDocument.
#pragma once

#include <string>
#include <vector>

#include "ui/platform/dialogs.h"
#include "document/module_commands.h"
#include "index/text_id_list.h"

class QsciScintilla;

// checkidmatch1Click: the Text-IDs of the index (code-page bytes, in the
// index's order) against the translation's lines as they stand; the report
// goes to a "Debug" box. header: GetText("MISSING_IDs"), none:
// GetText("NO_MISSING_IDS"). Answers the number of missing items. page:
// the translation's code page (the index's too).
int ShowMissingIds(const tralvo::CodePage& page, const tralvo::TextIdList& ids, QsciScintilla* translation, tralvo::Prompter& ui,
                   const std::string& header, const std::string& none);

// HelpPreview1Click: writes the translation's "[HH:TEXT]" entry as
// "prehelp.htm" in folder (the program folder, ending in "/": the
// translator's own folders get no files they did not ask for) and opens it
// in the browser; a character without a byte in the code page is written
// as its HTML character reference. Without that entry, shows notFound
// (GetText("IDNOTFOUND")) in the plain message dialog. A page that cannot
// be written is reported and not opened. True when the page was written and
// handed to the browser.
bool HelpPreview(const tralvo::CodePage& page, QsciScintilla* translation, Dialogs& dialogs, const std::string& notFound,
                 const std::string& folder = std::string());

// The translation's text as code-page bytes, for the checks ("?" for a
// character without a byte).
std::string TranslationBytes(const tralvo::CodePage& page, QsciScintilla* translation);
