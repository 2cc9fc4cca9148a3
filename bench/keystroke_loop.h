// One character typed into (and taken out of) a text line in the middle of
// a checked file, over and over: the re-check the window runs after a key.
#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "checks/translation_checks.h"

namespace tralvo::bench {

// A text line of an entry near the middle of the file.
inline int MiddleTextLine(const TranslationChecks& checks) {
  int line = checks.TranslationLineCount() / 2;
  while (checks.TranslationLine(line).size() < 8 || checks.TranslationLine(line)[0] == '[') ++line;
  return line;
}

// One line replaced by one line each round, the progress read after it as the status bar does.
inline void TypeAndTakeBack(benchmark::State& state, TranslationChecks& checks) {
  const int line = MiddleTextLine(checks);
  const std::string text(checks.TranslationLine(line));
  const std::vector<std::string> typed{text + "x"}, back{text};
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    benchmark::DoNotOptimize(checks.ReplaceLines(line, 1, odd ? typed : back));
    benchmark::DoNotOptimize(checks.GetProgress());
  }
}

}  // namespace tralvo::bench
