#!/usr/bin/env bash
# End-to-end timings of tralvo-lng as a user runs it (hyperfine medians).
#   bench/measure_cli.sh [build-dir]
set -euo pipefail
BUILD=${1:-build}
LNG=$BUILD/src/cli/tralvo-lng
GEN=$BUILD/bench/gen_lng
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
"$GEN" 100000 > "$T/orig.txt"
"$GEN" 100000 --translated > "$T/trans.txt"
# A module of about 60 KB (1,300 generated entries).
"$GEN" 1300 > "$T/m60k.lng"
ls -l "$T"/orig.txt "$T"/trans.txt "$T"/m60k.lng | awk '{print $5, $9}'
hyperfine -N --warmup 3 --export-json "$T/missing.json" \
  "$LNG missing $T/orig.txt $T/trans.txt" || true
hyperfine -N --warmup 3 --export-json "$T/compile.json" \
  "$LNG compile $T/m60k.lng $T/out.cmp" || true
for f in missing compile; do
  python3 -c "import json,sys; r=json.load(open('$T/$f.json'))['results'][0]; print('$f median: %.2f ms' % (r['median']*1000))" 2>/dev/null || true
done
