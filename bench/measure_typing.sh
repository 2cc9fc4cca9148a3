#!/usr/bin/env bash
# The time of one typed key in a big translation, under Xvfb:
#   bench/measure_typing.sh [build-dir] [IDS]
# Generates an original of IDS Text-IDs (default 1,000,000: about 38 MB) with
# gen_lng, opens it in the real main window (bench_typing) and types keys at
# the top, the middle and the end of the translation; each key is timed from
# its press until the window is drawn again. Target: at most 16 ms anywhere.
# Needs the Debian package xvfb besides the build.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
IDS=${2:-1000000}
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
"$BUILD/bench/gen_lng" "$IDS" > "$T/orig.txt"
echo "original: $(stat -c %s "$T/orig.txt") bytes, $IDS Text-IDs"
# The program's settings file lies beside it: a normal 800 x 600 window.
mkdir "$T/prog"
cp "$BUILD/bench/bench_typing" "$T/prog/"
printf 'NormalWidth=800\r\nNormalHeight=600\r\nMaximized=N\r\n' > "$T/prog/Tralvo.ini"
xvfb-run -a -s "-screen 0 1280x1024x24" "$T/prog/bench_typing" "$T/orig.txt" 40 2>/dev/null
