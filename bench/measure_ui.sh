#!/usr/bin/env bash
# Speed and memory of the desktop program, measured under Xvfb:
#   bench/measure_ui.sh [build-dir]
#  1. start-up until the window's first frame, with the built-in module
#     applied, is on the screen, against bare_window (a bare Qt 6 window with
#     a QScintilla pane, measured to its first frame the same way);
#  2. opening an original of 100,000 Text-IDs (about 5.5 MB) until the index
#     is filled and counted and both panes are drawn;
#  3. peak memory with that original open.
# Needs the Debian packages xvfb and time besides the build.
# The program runs from a copy in a temporary folder, so that its settings
# file (a normal 530 x 414 window) is the script's and nothing is left behind.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
mkdir "$T/prog"
cp "$BUILD/src/app/tralvo" "$T/prog/tralvo"
printf 'NormalWidth=530\r\nNormalHeight=414\r\nMaximized=N\r\n' > "$T/prog/Tralvo.ini"

# 100,000 entries of about 55 bytes: an ID line, a text line, an empty line.
"$(dirname "$0")/gen_original.sh" 100000 > "$T/orig.txt"
echo "original: $(stat -c %s "$T/orig.txt") bytes, $(grep -c '^\[[A-Z]' "$T/orig.txt") Text-IDs"

export T BUILD
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  echo
  echo "== start-up (window shown, built-in module applied) =="
  # From the moment the program is started until its first frame is on the
  # screen: painted while exposed and flushed (the program prints that
  # moment). The two programs take turns, so that a busy machine slows both
  # alike.
  for p in "$T/prog/tralvo" "$BUILD/bench/bare_window"; do "$p" --quit-after-show >/dev/null 2>&1; done  # warm-up
  for i in $(seq 1 40); do
    for p in "$T/prog/tralvo" "$BUILD/bench/bare_window"; do
      s=$EPOCHREALTIME
      shown=$("$p" --quit-after-show 2>/dev/null | awk "/^shown-at-us/ { print \$2 }")
      e=$EPOCHREALTIME
      echo "$(basename "$p") $(awk -v s="$s" -v w="$shown" -v e="$e" "BEGIN { printf \"%.1f %.1f\", w / 1000 - s * 1000, (e - s) * 1000 }")"
    done
  done > "$T/start.txt"
  median() { sort -n | awk "{ v[NR] = \$1 } END { print v[int((NR+1)/2)] }"; }
  for p in tralvo bare_window; do
    printf "%-12s until first frame: median %6.1f ms   whole run: median %6.1f ms\n" "$p" \
      "$(grep "^$p " "$T/start.txt" | cut -d" " -f2 | median)" "$(grep "^$p " "$T/start.txt" | cut -d" " -f3 | median)"
  done | tee "$T/medians.txt"
  awk "{ m[NR] = \$6; r[NR] = \$11 } END { printf \"ratio tralvo / bare: until first frame %.2f, whole run %.2f (target <= 1.10)\n\", m[1] / m[2], r[1] / r[2] }" "$T/medians.txt"
  echo
  echo "== opening the original (until index, count and both panes are drawn) =="
  for i in 1 2 3 4 5; do "$T/prog/tralvo" --open-and-quit "$T/orig.txt" 2>/dev/null; done | grep "^opened" | tee "$T/open.txt"
  sort -t" " -k5 -n "$T/open.txt" | awk "{ ms[NR] = \$5 } END { print \"median: \" ms[int((NR+1)/2)] \" ms (target <= 500)\" }"
  echo
  echo "== peak memory with the original open =="
  /usr/bin/time -v "$T/prog/tralvo" --open-and-quit "$T/orig.txt" 2>"$T/time.txt" >/dev/null
  awk -F": " "/Maximum resident set size/ { printf \"peak RSS: %.1f MB (target <= 150)\n\", \$2 / 1024 }" "$T/time.txt"
'
