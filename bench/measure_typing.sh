#!/usr/bin/env bash
# The time of one typed key in a big translation, under Xvfb:
#   bench/measure_typing.sh [build-dir] [IDS] [KEYS] [SETTLE_MS]
# Generates an original of IDS Text-IDs (default 1,000,000: about 38 MB) with
# gen_lng, opens it in the real main window (bench_typing) and types keys at
# the top, the middle and the end of the translation; each key is timed from
# its press until the window is drawn again (wall), and by the user-interface
# thread's own CPU time (cpu, its work, which a busy machine does not
# inflate). Target: at most 16 ms for every key anywhere. SETTLE_MS lets the
# events run that long before each place (default 3000: the checks started
# by the open and by the move have run).
# Then a pair as real work in progress has it: a translation of the same
# IDs with warnings on about a fifth of its entries, typed into at a
# typing rhythm (a key every 150 to 250 ms, whatever the window is doing),
# each key timed from when it comes; its median, p99 and the keys over
# 16 ms are reported.
# Needs the Debian package xvfb besides the build.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
IDS=${2:-1000000}
KEYS=${3:-100}
SETTLE=${4:-3000}
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
"$BUILD/bench/gen_lng" "$IDS" > "$T/orig.txt"
echo "original: $(stat -c %s "$T/orig.txt") bytes, $IDS Text-IDs"
# The program's settings file lies beside it: a normal 800 x 600 window.
mkdir "$T/prog"
cp "$BUILD/bench/bench_typing" "$T/prog/"
printf 'NormalWidth=800\r\nNormalHeight=600\r\nMaximized=N\r\n' > "$T/prog/Tralvo.ini"
xvfb-run -a -n "${XVFB_DISPLAY:-99}" -s "-screen 0 1280x1024x24" "$T/prog/bench_typing" "$T/orig.txt" "$KEYS" "$SETTLE" 2>/dev/null
"$BUILD/bench/gen_lng" "$IDS" --translated 19 > "$T/trans.txt"
echo "translation: $(stat -c %s "$T/trans.txt") bytes, warnings on about 19 % of its entries; a key every 150-250 ms"
xvfb-run -a -n "${XVFB_DISPLAY:-99}" -s "-screen 0 1280x1024x24" "$T/prog/bench_typing" "$T/orig.txt" "$KEYS" "$SETTLE" "$T/trans.txt" 150 250 \
  2>/dev/null
