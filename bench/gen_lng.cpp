// Writes a generated LNG source: gen_lng IDS [--translated] > file
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "generated_lng.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_lng IDS [--translated]\n");
    return 2;
  }
  const bool translated = argc > 2 && std::strcmp(argv[2], "--translated") == 0;
  const std::string s = tralvo::bench::GeneratedSource(std::atoi(argv[1]), translated);
  return std::fwrite(s.data(), 1, s.size(), stdout) == s.size() ? 0 : 1;
}
