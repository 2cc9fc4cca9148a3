// Writes the files for timing diff and update against msgmerge:
//   gen_update_pair IDS FOLDER
// FOLDER/old.txt and new.txt (two versions of an original), tr.txt (a
// translation of old.txt), and the same content as gettext files: new.pot
// (the new original) and tr.po (the translation, keyed by the old texts).
#include <cstdlib>
#include <fstream>

#include "update_pair.h"

namespace {

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tralvo::bench;
  if (argc < 3) {
    std::fprintf(stderr, "usage: gen_update_pair IDS FOLDER\n");
    return 2;
  }
  const std::string dir = argv[2];
  const auto old = OldEntries(std::atoi(argv[1]));
  const auto nw = NewEntries(old);
  const bool ok = Write(dir + "/old.txt", Lng(old, false)) && Write(dir + "/new.txt", Lng(nw, false)) &&
                  Write(dir + "/tr.txt", Lng(old, true)) && Write(dir + "/new.pot", Po(nw, false)) &&
                  Write(dir + "/tr.po", Po(old, true));
  return ok ? 0 : 1;
}
