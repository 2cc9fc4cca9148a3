#!/usr/bin/env bash
# Peak memory of tralvo-lng lint against the size of its input, on generated
# pairs of 100,000 and 1,000,000 Text-IDs: a translated pair (few findings)
# and the original checked against itself (an "untranslated" note on every
# entry, the most findings a file gets). Prints the peak resident memory and
# its ratio to the size of one input file, the bigger of the two (target:
# under 6).
#   bench/measure_lint_memory.sh [build-dir]
# Needs GNU time (/usr/bin/time).
set -euo pipefail
BUILD=${1:-build}
LNG=$BUILD/src/cli/tralvo-lng
GEN=$BUILD/bench/gen_lng
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
for n in 100000 1000000; do
  "$GEN" "$n" > "$T/orig.txt"
  "$GEN" "$n" --translated > "$T/trans.txt"
  for pair in "translated:$T/orig.txt:$T/trans.txt" "untranslated:$T/orig.txt:$T/orig.txt"; do
    IFS=: read -r name orig trans <<< "$pair"
    /usr/bin/time -f %M -o "$T/rss" "$LNG" lint "$orig" "$trans" > /dev/null 2>&1 || true
    kb=$(tail -1 "$T/rss")
    a=$(stat -c %s "$orig") b=$(stat -c %s "$trans")
    bytes=$(( a > b ? a : b ))
    python3 -c "import sys; kb,b=int(sys.argv[3]),int(sys.argv[4]); print('%8s IDs %-13s peak %6.1f MB, one file %6.1f MB: %.2fx (target < 6x)' % (sys.argv[1], sys.argv[2], kb/1024, b/2**20, kb*1024/b))" \
      "$n" "$name" "$kb" "$bytes"
  done
done
