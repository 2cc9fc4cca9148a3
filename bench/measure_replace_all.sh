#!/usr/bin/env bash
# Replace All in the real program, timed from outside, under Xvfb and
# driven by keys (xdotool):
#   bench/measure_replace_all.sh [build-dir] [RUNS]
# Opens the generated original of measure_window_speed.sh (100,000 and then
# 1,000,000 Text-IDs; SIZES to choose) as `tralvo FILE`, whose translation
# pane starts as a copy of it, waits until the window and its checks are
# idle, then presses Replace All for "_0" -> "_X0" (one in every Text-ID;
# REPLACEMENT to choose another) from the top of the translation. Each run starts the program afresh
# (RUNS, default 3) and reports:
#   replace-ms    from the key that presses Replace All until the
#                 end-of-document question is on the screen, plus from the
#                 key that answers it until the no-more message is (each
#                 time a box is on the screen the window behind it has been
#                 drawn); polled every few milliseconds
#   ui-cpu-ms     the user-interface thread's processor time over the same
#                 stretch (its work alone, which a busy machine inflates far
#                 less)
#   before-mb     the resident memory before the key (open and checks done)
#   peak-mb       the high-water mark once the Replace All and the checks it
#                 starts are done, and after-mb the resident memory then
# Medians of the runs per size, and the growth from the first size to the
# last. Goals: time at the last size <= 10 x the first, peak <= 1.5 x before.
# Needs the Debian packages xvfb and xdotool besides the build.
set -euo pipefail
BUILD=$(cd "${1:-build}" && pwd)
RUNS=${2:-3}
SIZES=${SIZES:-100000 1000000}
REPLACEMENT=${REPLACEMENT:-_X0}  # "_0" keeps every Text-ID as it was
T=$(mktemp -d)
XPID=
trap '[ -n "$XPID" ] && kill "$XPID" 2>/dev/null; rm -rf "$T"' EXIT
mkdir "$T/prog"
cp "$BUILD/src/app/tralvo" "$T/prog/tralvo"
printf 'NormalWidth=800\r\nNormalHeight=600\r\nMaximized=N\r\n' > "$T/prog/Tralvo.ini"
export HOME=$T/home XDG_CONFIG_HOME=$T/home/.config XDG_DATA_HOME=$T/home/.local/share
mkdir -p "$HOME"

# A display of our own.
for n in ${DISPLAYS:-$(seq 140 199)}; do
  [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  XPID=$!
  sleep 1
  if kill -0 "$XPID" 2>/dev/null; then export DISPLAY=":$n"; break; fi
  XPID=
done
[ -n "$XPID" ] || { echo "no free display" >&2; exit 1; }

now_ms() { date +%s%3N; }
# Processor time of the main (user-interface) thread, and of the whole
# process, in ms.
ticks=$(getconf CLK_TCK)
thread_cpu() { awk -v t="$ticks" '{ sub(/.*\) /, ""); print ($12 + $13) * 1000 / t }' "/proc/$1/task/$1/stat"; }
process_cpu() { awk -v t="$ticks" '{ sub(/.*\) /, ""); print ($12 + $13) * 1000 / t }' "/proc/$1/stat"; }
status_kb() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }
visible() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | sort || true; }
# Waits until the process has used next to no processor time (a caret's
# blink) for a second.
idle() {
  local last=-1000 cur
  for _ in $(seq 1 300); do
    cur=$(process_cpu "$1") || { echo "the program ended" >&2; return 1; }
    [ "$(echo "$cur - $last < 30" | bc)" = 1 ] && return 0
    last=$cur
    sleep 1
  done
  echo "the program never went idle" >&2
  return 1
}
# Waits (up to two minutes) for a visible window of pid $1 that is not among
# $2; prints its id.
new_window() {
  local w end=$(($(now_ms) + 120000))
  while [ "$(now_ms)" -lt "$end" ]; do
    w=$(comm -13 <(echo "$2") <(visible "$1") | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.003
  done
  echo "no new window came" >&2
  return 1
}

run() {
  "$T/prog/tralvo" "$1" >/dev/null 2>"$T/err.txt" &
  local pid=$! w main question t0 t1 t2 t3 c0 c1
  main=$(new_window "$pid" "") || { cat "$T/err.txt" >&2; return 1; }
  idle "$pid"
  sleep 1
  # A click in the translation pane gives it the keys; its caret to the top.
  w=$(visible "$pid")
  xdotool windowfocus "$main" mousemove --window "$main" 500 250 click 1 key ctrl+Home ctrl+r
  new_window "$pid" "$w" >/dev/null
  sleep 1  # until the dialog has the keys
  xdotool key alt+n type _0
  xdotool key alt+p
  xdotool type "$REPLACEMENT"
  idle "$pid"
  local before
  before=$(status_kb "$pid" VmRSS)
  w=$(visible "$pid")
  c0=$(thread_cpu "$pid")
  t0=$(now_ms)
  xdotool key alt+a
  question=$(new_window "$pid" "$w")
  t1=$(now_ms)
  # The answer goes to the question once it has the keys (a big pane's
  # window may still be busy when the box comes up).
  sleep 0.5
  xdotool windowfocus --sync "$question" 2>/dev/null || true
  w=$(visible "$pid")
  t2=$(now_ms)
  xdotool key Return
  new_window "$pid" "$w" >/dev/null
  t3=$(now_ms)
  c1=$(thread_cpu "$pid")
  xdotool key Return
  idle "$pid"
  echo "$((t1 - t0 + t3 - t2)) $(echo "$c1 - $c0" | bc) $before $(status_kb "$pid" VmHWM) $(status_kb "$pid" VmRSS)"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

for size in $SIZES; do
  "$(dirname "$0")/gen_original.sh" "$size" $(( ${#size} )) > "$T/orig$size.txt"
  for i in $(seq 1 "$RUNS"); do echo "$size $(run "$T/orig$size.txt")"; done
done | tee "$T/runs.txt" | sed 's/^/run: /'
echo "(size replace-ms ui-cpu-ms before-kb peak-kb after-kb)"
awk '
  { n[$1]++; for (f = 2; f <= 6; f++) v[$1, f, n[$1]] = $f; if (!($1 in seen)) { order[++k] = $1; seen[$1] = 1 } }
  function median(s, f,   a, i, j, t, m) {
    m = n[s]; for (i = 1; i <= m; i++) a[i] = v[s, f, i]
    for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return a[int((m + 1) / 2)]
  }
  END {
    for (i = 1; i <= k; i++) {
      s = order[i]
      r[i] = median(s, 2); c[i] = median(s, 3)
      printf "%8d IDs: replace median %6d ms, ui cpu %6d ms; memory before %6.0f MB, peak %6.0f MB (x%.2f), after %6.0f MB\n",
        s, r[i], c[i], median(s, 4) / 1024, median(s, 5) / 1024, median(s, 5) / median(s, 4), median(s, 6) / 1024
    }
    if (k > 1) printf "growth %s -> %s: replace x%.1f, ui cpu x%.1f (goal <= x10; peak <= x1.5 before)\n",
      order[1], order[k], r[k] / r[1], c[k] / (c[1] ? c[1] : 1)
  }' "$T/runs.txt"
