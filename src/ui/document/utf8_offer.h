// A file that reads as UTF-8 text with letters beyond ASCII is most likely
// a translation saved by another editor: when every character has a byte
// in the document's code page, the translator is offered to read it
// converted to that code page, or as the bytes it holds.
#pragma once

#include <QString>
#include <string>

#include "text/code_page.h"
#include "ui/document/text_lookup.h"

class Dialogs;

enum class Utf8Reading {
  kNotUtf8,    // nothing asked
  kNoFit,      // UTF-8, but some character has no byte in the code page: read as is
  kConverted,  // bytes now hold the code page's bytes
  kAsIs,       // the translator chose the bytes as they are
};

Utf8Reading OfferUtf8Conversion(Dialogs& dialogs, const TextLookup& text, const QString& path, std::string& bytes,
                                const tralvo::CodePage& page);
