// Build-time generator of the program's stored texts.
//
//   gen_stored_texts SETTINGS LICENCE OUTPUT
//
// SETTINGS: key=value lines (Windows-1252; ";" or "#" starts a note) with
// every key of kKeys once. LICENCE: the licence text (RTF). OUTPUT: a C++
// source defining the scrambled settings and the enciphered licence resource
// declared in language/stored_texts_data.h. Every problem is reported with
// the file (and line) it concerns, and the output is written whole or not at
// all.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "text/lng_lines.h"
#include "language/stored_text.h"
#include "language/stored_texts_data.h"

namespace {

using tralvo::stored_data::Id;

struct Key {
  const char* name;
  Id id;
  enum class Kind { Text, WebAddress, MailAddress } kind;
};

// In the order of stored_data::Id.
const Key kKeys[] = {
    {"MakersName", tralvo::stored_data::kMakersName, Key::Kind::Text},
    {"CreditLine1", tralvo::stored_data::kCreditLine1, Key::Kind::Text},
    {"CreditLine2", tralvo::stored_data::kCreditLine2, Key::Kind::Text},
    {"HomePage", tralvo::stored_data::kHomePage, Key::Kind::WebAddress},
    {"ForumPage", tralvo::stored_data::kForumPage, Key::Kind::WebAddress},
    {"DownloadPage", tralvo::stored_data::kDownloadPage, Key::Kind::WebAddress},
    {"TranslationsPage", tralvo::stored_data::kTranslationsPage, Key::Kind::WebAddress},
    {"ProblemReportAddress", tralvo::stored_data::kProblemReportAddress, Key::Kind::MailAddress},
    {"LicencePassword", tralvo::stored_data::kLicencePassword, Key::Kind::Text},
};
static_assert(std::size(kKeys) == tralvo::stored_data::kIdCount);

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure(path + ": cannot read: " + std::strerror(errno));
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw Failure(path + ": cannot read: " + std::strerror(errno));
  return bytes;
}

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

void CheckValue(const std::string& where, const Key& key, const std::string& value) {
  switch (key.kind) {
    case Key::Kind::Text:
      return;
    case Key::Kind::WebAddress:
      if ((StartsWithNoCase(value, "https://") && value.size() > 8) ||
          (StartsWithNoCase(value, "http://") && value.size() > 7))
        return;
      throw Failure(where + ": " + key.name + " must be an http or https address, not \"" + value +
                    "\"");
    case Key::Kind::MailAddress:
      if (StartsWithNoCase(value, "mailto:") && value.size() > 7) return;
      throw Failure(where + ": " + key.name + " must be a mailto: address, not \"" + value + "\"");
  }
}

std::vector<std::string> ReadSettings(const std::string& path) {
  const std::string bytes = ReadWhole(path);
  if (bytes.find('\0') != std::string::npos) throw Failure(path + ": holds a NUL byte");
  std::vector<std::string> values(std::size(kKeys));
  std::vector<bool> seen(std::size(kKeys), false);
  const std::vector<std::string> lines = tralvo::SplitLines(bytes);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const std::string where = path + ":" + std::to_string(n + 1);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) throw Failure(where + ": expected key=value, found \"" + line + "\"");
    const std::string name = line.substr(0, eq);
    const std::string value = line.substr(eq + 1);
    std::size_t k = 0;
    while (k < std::size(kKeys) && name != kKeys[k].name) ++k;
    if (k == std::size(kKeys)) throw Failure(where + ": unknown key \"" + name + "\"");
    if (seen[k]) throw Failure(where + ": " + name + " is given twice");
    if (value.empty()) throw Failure(where + ": " + name + " has no value");
    CheckValue(where, kKeys[k], value);
    seen[k] = true;
    values[k] = value;
  }
  for (std::size_t k = 0; k < std::size(kKeys); ++k)
    if (!seen[k]) throw Failure(path + ": " + kKeys[k].name + " is missing");
  return values;
}

// A fixed seed per setting, so the same sources always give the same output.
std::uint32_t SeedOf(const std::string& s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// A string literal of the bytes (octal escapes: never longer than 3 digits,
// so no escape runs into the next byte), broken into lines.
std::string Literal(const std::string& bytes) {
  std::string out = "\n    \"";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 24 == 0) out += "\"\n    \"";
    char buf[6];
    std::snprintf(buf, sizeof buf, "\\%03o", static_cast<unsigned char>(bytes[i]));
    out += buf;
  }
  out += "\"";
  return out;
}

void WriteWhole(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      throw Failure(path + ": cannot write: " + std::strerror(errno));
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    throw Failure(path + ": cannot write: " + ec.message());
  }
}

int Run(const std::string& settingsPath, const std::string& licencePath,
        const std::string& outputPath) {
  const std::vector<std::string> values = ReadSettings(settingsPath);
  const std::string licence = ReadWhole(licencePath);
  if (licence.empty()) throw Failure(licencePath + ": the licence is empty");
  if (licence.size() > 9999999) throw Failure(licencePath + ": the licence is too long");

  std::ostringstream cpp;
  cpp << "// Generated by gen_stored_texts from " << settingsPath << " and " << licencePath
      << "; do not edit.\n"
      << "#include \"language/stored_texts_data.h\"\n\n"
      << "namespace tralvo::stored_data {\n\n"
      << "const Bytes kScrambled[kIdCount] = {\n";
  for (std::size_t k = 0; k < std::size(kKeys); ++k) {
    const std::string& value = values[k];
    const std::string stored = tralvo::ScrambleText(value, SeedOf(std::string(kKeys[k].name) + "=" + value));
    if (tralvo::UnscrambleText(stored) != value)
      throw Failure(settingsPath + ": " + kKeys[k].name + " does not survive scrambling");
    cpp << "    // " << kKeys[k].name << "\n    {" << Literal(stored) << ",\n     "
        << stored.size() << "},\n";
  }
  cpp << "};\n\n";

  const std::string password = values[tralvo::stored_data::kLicencePassword];
  const std::string resource = tralvo::MakeLicenceResource(password, licence);
  if (tralvo::LicenceFromResource(resource, password) != licence)
    throw Failure(licencePath + ": the licence does not survive enciphering");
  cpp << "const Bytes kLicenceResource = {" << Literal(resource) << ",\n    " << resource.size()
      << "};\n\n"
      << "}  // namespace tralvo::stored_data\n";
  WriteWhole(outputPath, cpp.str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gen_stored_texts SETTINGS LICENCE OUTPUT\n");
    return 2;
  }
  try {
    return Run(argv[1], argv[2], argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_stored_texts: %s\n", e.what());
    return 1;
  }
}
