// TMX 1.4b files: the exchange format of translation memories. Read with
// expat; each <tu> gives one unit per target language it holds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tm/tm_memory.h"

namespace tralvo::tm {

// The units of a TMX document (its bytes). The source language is the
// header's srclang, or the <tu>'s own, or the first variant's when it is
// "*all*". False with a message naming `name` and the line for a document
// that is not well-formed or not TMX.
bool ReadTmx(std::string_view bytes, const std::string& name, std::vector<Unit>& units, std::string& error);

// A TMX 1.4b document (UTF-8) of units, one <tu> each, the Text-ID as its
// tuid and the time as its creation date.
std::string WriteTmx(const std::vector<Unit>& units);

// "20261214T101500Z" <-> seconds since 1970 (0 for a malformed date).
std::string TmxDate(std::int64_t time);
std::int64_t ParseTmxDate(std::string_view date);

}  // namespace tralvo::tm
