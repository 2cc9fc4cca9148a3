// Writes a generated LNG source: gen_lng IDS [--translated [FINDINGS_PERCENT]] > file
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "generated_lng.h"

int main(int argc, char** argv) {
  // Without an entry count the program prints usage and exits with 2.
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_lng IDS [--translated [FINDINGS_PERCENT]]\n");
    return 2;
  }
  const bool translated = argc > 2 && std::strcmp(argv[2], "--translated") == 0;
  // A findings percent is read only after --translated; a non-numeric value gives 0.
  const int findings = translated && argc > 3 ? std::atoi(argv[3]) : 0;
  // The fixed seed 1 makes every run with the same arguments write the same bytes.
  const std::string s = tralvo::bench::GeneratedSource(std::atoi(argv[1]), translated, 1, findings);
  // A short write to stdout gives exit code 1.
  return std::fwrite(s.data(), 1, s.size(), stdout) == s.size() ? 0 : 1;
}
