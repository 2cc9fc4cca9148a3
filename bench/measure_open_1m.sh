#!/usr/bin/env bash
# Opening a 1,000,000-ID original (about 56 MB) in the real window, beside the
# 100,000-ID one, and tralvo-lng missing at both sizes:
#   bench/measure_open_1m.sh [build-dir] [rounds]
#  1. the open until the window is usable (index filled and counted, both
#     panes drawn), as the program times it with --open-and-quit, and the
#     memory high-water mark at that moment (it prints both); the two sizes
#     take turns, medians of the rounds;
#  2. the whole run of the same command (start, first frame, open, exit),
#     hyperfine medians;
#  3. peak memory of the whole run (maximum resident set, /usr/bin/time -v),
#     median of 3: the program leaves once the window is usable, before the
#     translation checks that follow an open start (after a pause of 150 ms);
#     then, apart, the memory once those checks are done: the program opens
#     the file as a user would (tralvo FILE), its high-water mark and CPU
#     time are sampled until it is idle, and the time it went idle is told
#     (goal: within 3x the whole run of --open-and-quit);
#  4. start-up to the first frame (--quit-after-show), median, as a guard;
#  5. tralvo-lng missing on generated pairs of 100,000 and 1,000,000
#     entries (hyperfine medians) and their ratio.
# Needs xvfb, time and hyperfine besides the build.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
ROUNDS=${2:-7}
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
mkdir "$T/prog" "$T/home"
cp "$BUILD/src/app/tralvo" "$T/prog/tralvo"
printf 'NormalWidth=530\r\nNormalHeight=414\r\nMaximized=N\r\n' > "$T/prog/Tralvo.ini"

# The original of measure_ui.sh at both sizes, IDs of seven digits.
"$(dirname "$0")/gen_original.sh" 100000 7 > "$T/o100k.txt"
"$(dirname "$0")/gen_original.sh" 1000000 7 > "$T/o1m.txt"
for f in o100k o1m; do echo "$f: $(stat -c %s "$T/$f.txt") bytes"; done

# Starts the program on a file and samples it every 20 ms: the memory
# high-water mark and the CPU time used. The process counts as idle from the
# last sample after which it used at most 20 ms of CPU over the next 1.5 s
# (a caret blink stays below that); prints "HWM-kB idle-ms".
cat > "$T/watch.py" <<'PY'
import os, subprocess, sys, time
tick = os.sysconf("SC_CLK_TCK")
t0 = time.monotonic()
p = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
samples = []  # (seconds since start, CPU seconds, VmHWM kB)
def sample():
    with open("/proc/%d/stat" % p.pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / tick
    hwm = 0
    with open("/proc/%d/status" % p.pid) as f:
        for line in f:
            if line.startswith("VmHWM"):
                hwm = int(line.split()[1])
    samples.append((time.monotonic() - t0, cpu, hwm))
try:
    while time.monotonic() - t0 < 60:
        sample()
        # Idle: 1.5 s with at most 20 ms of CPU, and at least 1 s after the start.
        quiet = [s for s in samples if s[0] >= samples[-1][0] - 1.5]
        if samples[-1][0] > 3 and samples[-1][1] - quiet[0][1] <= 0.02 and quiet[0][0] <= samples[-1][0] - 1.45:
            break
        time.sleep(0.02)
finally:
    p.kill()
    p.wait()
idle = samples[-1][0]
for i, s in enumerate(samples):
    later = [u for u in samples[i:] if u[0] <= s[0] + 1.5]
    if later[-1][1] - s[1] <= 0.02 and later[-1][0] >= s[0] + 1.45:
        idle = s[0]
        break
print(samples[-1][2], idle * 1000)
PY
export T ROUNDS
xvfb-run -a -n "${XVFB_DISPLAY:-99}" -s "-screen 0 1280x1024x24" bash -c '
  set -euo pipefail
  P=$T/prog/tralvo
  median() { sort -n | awk "{ v[NR] = \$1 } END { print v[int((NR+1)/2)] }"; }
  for f in o100k o1m; do "$P" --open-and-quit "$T/$f.txt" >/dev/null 2>&1; done  # warm-up
  echo
  echo "== open until usable (the program'"'"'s own timer), $ROUNDS rounds, interleaved =="
  for i in $(seq 1 "$ROUNDS"); do
    for f in o100k o1m; do
      echo "$f $("$P" --open-and-quit "$T/$f.txt" 2>/dev/null | awk "/^opened/ { ms = \$5 } /^peak-rss-kb/ { kb = \$2 } END { print ms, kb }")"
    done
  done > "$T/open.txt"
  for f in o100k o1m; do
    printf "%-6s median %5s ms, peak RSS when usable: median %5.1f MB\n" "$f" \
      "$(grep "^$f " "$T/open.txt" | cut -d" " -f2 | median)" \
      "$(grep "^$f " "$T/open.txt" | cut -d" " -f3 | median | awk "{ print \$1 / 1024 }")"
  done
  echo "(goal: o1m <= 500 ms, <= 350 MB)"
  echo
  echo "== whole run: start, first frame, open, exit (hyperfine) =="
  hyperfine -N --warmup 1 --runs "$ROUNDS" --export-json "$T/run.json" \
    "$P --open-and-quit $T/o100k.txt" "$P --open-and-quit $T/o1m.txt" >/dev/null 2>&1 || true
  python3 -c "import json; r = json.load(open(\"$T/run.json\"))[\"results\"]; [print(\"%-6s median %7.1f ms\" % (n, x[\"median\"] * 1000)) for n, x in zip((\"o100k\", \"o1m\"), r)]"
  echo
  echo "== peak memory of the whole run (median of 3) =="
  for f in o100k o1m; do
    for i in 1 2 3; do
      /usr/bin/time -v "$P" --open-and-quit "$T/$f.txt" 2>"$T/time.txt" >/dev/null
      awk -F": " "/Maximum resident set size/ { printf \"%.1f\n\", \$2 / 1024 }" "$T/time.txt"
    done | median | xargs printf "%-6s peak RSS %6s MB\n" "$f"
  done
  echo "-- with the checks that follow the open done (tralvo FILE, one run each) --"
  echo "   (goal: peak <= 450 MB at o1m, idle again within 3x the whole run above)"
  for f in o100k o1m; do
    HOME=$T/home python3 "$T/watch.py" "$P" "$T/$f.txt" |
      awk -v f="$f" "{ printf \"%-6s peak RSS %6.1f MB, idle after %6.0f ms\n\", f, \$1 / 1024, \$2 }"
  done
  echo
  echo "== start-up until the first frame (guard) =="
  for i in $(seq 1 $((ROUNDS * 2))); do
    s=$EPOCHREALTIME
    shown=$("$P" --quit-after-show 2>/dev/null | awk "/^shown-at-us/ { print \$2 }")
    awk -v s="$s" -v w="$shown" "BEGIN { printf \"%.1f\n\", w / 1000 - s * 1000 }"
  done | median | xargs printf "first frame median %s ms\n"
'

echo
echo "== tralvo-lng missing, 100,000 and 1,000,000 entries (hyperfine) =="
LNG=$BUILD/src/cli/tralvo-lng
GEN=$BUILD/bench/gen_lng
"$GEN" 100000 > "$T/m100k.txt"
"$GEN" 100000 --translated > "$T/t100k.txt"
"$GEN" 1000000 > "$T/m1m.txt"
"$GEN" 1000000 --translated > "$T/t1m.txt"
hyperfine -N --warmup 2 --runs $((ROUNDS * 2)) --export-json "$T/missing.json" \
  "$LNG missing $T/m100k.txt $T/t100k.txt" "$LNG missing $T/m1m.txt $T/t1m.txt" >/dev/null 2>&1 || true
python3 -c "
import json
r = json.load(open('$T/missing.json'))['results']
a, b = r[0]['median'] * 1000, r[1]['median'] * 1000
print('missing 100k median %6.1f ms' % a)
print('missing 1M   median %6.1f ms' % b)
print('ratio 1M / 100k: x%.1f (goal <= x11)' % (b / a))
"
