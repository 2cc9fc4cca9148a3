/*
 * Runs the window suite named by the first argument, with that argument dropped, or lists the
 * registered suites and returns 2. Suites register from static initializers, so the map is a
 * function-local static that exists before the first registration.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "ui_suite.h"

namespace {

std::map<std::string, ui_suite::Main>& Suites() {
  static std::map<std::string, ui_suite::Main> suites;
  return suites;
}

}  // namespace

bool ui_suite::Register(const char* sourceFile, Main main) {
  std::string name = sourceFile;
  // The stem is cut in two steps: "tests/ui/documents_test.cpp" loses "tests/ui/" here and ".cpp"
  // on the next line, leaving "documents_test". With no slash, npos plus one wraps to zero and
  // nothing is erased.
  name.erase(0, name.find_last_of('/') + 1);
  name.erase(name.find_last_of('.'));
  if (!Suites().emplace(name, main).second) {
    std::fprintf(stderr, "two window suites named %s\n", name.c_str());
    std::abort();
  }
  return true;
}

// ui_tests SUITE [QTest options]: the suite sees its own options only.
int main(int argc, char** argv) {
  const auto suite = argc > 1 ? Suites().find(argv[1]) : Suites().end();
  if (suite == Suites().end()) {
    std::fprintf(stderr, "usage: %s SUITE [QTest options]\nsuites:\n", argv[0]);
    for (const auto& [name, main] : Suites()) std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
  }
  // The program name takes the suite name's place, so the suite's argv starts at argv[1] and holds
  // only its own options.
  argv[1] = argv[0];
  return suite->second(argc - 1, argv + 1);
}
