#!/usr/bin/env bash
# Far Text-ID jumps, Replace All and its Undo in the real main window, under
# Xvfb:
#   bench/measure_window_speed.sh [build-dir] [RUNS] [ROUNDS]
# Generates an original of 100,000 Text-IDs (about 5.5 MB), then one of
# 1,000,000 (SIZES="100000 1000000" by default), and runs
# bench_window_speed on each RUNS times (default 5), each run opening the
# file ROUNDS times (default 3); jumps should take as long at either size. Every job is timed until the window (both
# panes, coloured, and the index) is drawn again:
#   first-jump           the first far jump after opening (an ID near the end)
#   warm-jump            later far jumps, from the top to near the end
#   first-jump-cpu, warm-jump-cpu  the same jumps' processor time of the
#                        user-interface thread (a busy machine inflates it less)
#   replace-to-question  Replace All of 100,000 occurrences, until the
#                        end-of-document question
#   replace-in-all       the same, after Yes until the no-more message
#   undo                 Undo of that Replace All
# Prints the median of every job over all rounds with its goal. The machine
# may be shared: the runs interleave with whatever else runs, so compare
# medians, not single values. With BEFORE=path/to/another/bench_window_speed
# (say, one built from an earlier commit) the two programs take turns, and
# the medians of both are printed.
# Needs the Debian package xvfb besides the build.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
RUNS=${2:-5}
ROUNDS=${3:-3}
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
SIZES=${SIZES:-100000 1000000}
# Each program runs from a folder of its own with its settings file beside
# it: a normal 800 x 600 window.
progs=("$BUILD/bench/bench_window_speed")
[ -n "${BEFORE:-}" ] && progs=("$BEFORE" "${progs[@]}")
for p in "${progs[@]}"; do
  name=$([ "$p" = "${BEFORE:-}" ] && echo before || echo now)
  mkdir "$T/$name"
  cp "$p" "$T/$name/bench_window_speed"
  printf 'NormalWidth=800\r\nNormalHeight=600\r\nMaximized=N\r\n' > "$T/$name/Tralvo.ini"
done
for size in $SIZES; do
  # The original of bench/measure_ui.sh: entries of about 55 bytes, their
  # numbers one digit longer than the largest needs, so that "_0" stands in
  # every Text-ID.
  # At least six digits: the benchmark reads the last six as the number.
  digits=${#size}; [ "$digits" -ge 6 ] || digits=6
  "$(dirname "$0")/gen_original.sh" "$size" "$digits" > "$T/orig.txt"
  echo "== $size: original of $(stat -c %s "$T/orig.txt") bytes, $(grep -c '^\[[A-Z]' "$T/orig.txt") Text-IDs"
  for i in $(seq 1 "$RUNS"); do
    for p in "${progs[@]}"; do
      name=$([ "$p" = "${BEFORE:-}" ] && echo before || echo now)
      xvfb-run -a -n "${XVFB_DISPLAY:-99}" -s "-screen 0 1280x1024x24" "$T/$name/bench_window_speed" "$T/orig.txt" "$ROUNDS" 2>"$T/err.txt" |
        sed "s/^/$name /" || { cat "$T/err.txt" >&2; exit 1; }
    done
  done > "$T/times.txt"
  for name in before now; do
    grep -q "^$name " "$T/times.txt" || continue
    echo "== $name =="
    for job in "first-jump 20" "first-jump-cpu -" "warm-jump 10" "warm-jump-cpu -" "replace-to-question -" "replace-in-all 80" "undo 100"; do
      set -- $job
      grep "^$name $1 " "$T/times.txt" | cut -d" " -f3 | sort -n |
        awk -v job="$1" -v goal="$2" '{ v[NR] = $1 } END {
          printf "%-20s median %8.1f ms  (min %.1f, max %.1f, n=%d)%s\n", job, v[int((NR+1)/2)], v[1], v[NR], NR,
            goal == "-" ? "" : "  goal <= " goal " ms" }'
    done
  done
done
