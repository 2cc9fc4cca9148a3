#!/usr/bin/env bash
# Timings of tralvo-lng diff and update on a 100,000-entry pair (hyperfine
# medians; target 200 ms each), and of gettext's msgmerge on the same
# content as .po files, for scale. tralvo_bench_update times the same work
# in process. Then diff on a 1,000,000-entry pair beside the 100,000 one
# (hyperfine medians, and the processor time of each, which a shared machine
# inflates less): the growth should stay within x10.
#   bench/measure_update.sh [build-dir]
#   WITH_FUZZY=1 bench/measure_update.sh   also one run of msgmerge's default
# Needs the Debian packages hyperfine and gettext.
set -euo pipefail
BUILD=${1:-build}
LNG=$BUILD/src/cli/tralvo-lng
GEN=$BUILD/bench/gen_update_pair
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
"$GEN" 100000 "$T"
ls -l "$T" | awk 'NR>1 {print $5, $9}'
hyperfine -N --warmup 3 --export-json "$T/diff.json" \
  "$LNG diff $T/old.txt $T/new.txt" -i
hyperfine -N --warmup 3 --export-json "$T/update.json" \
  "$LNG update $T/new.txt $T/tr.txt --previous $T/old.txt -o $T/out.txt"
# msgmerge without fuzzy matching (-N): exact matching, like diff and update.
hyperfine -N --warmup 1 --runs 5 --export-json "$T/msgmerge_n.json" \
  "msgmerge -q -N $T/tr.po $T/new.pot -o $T/out.po"
# With its default fuzzy matching (its counterpart of the reuse rule) it
# takes minutes on this pair: one run, timed by the shell.
if [ "${WITH_FUZZY:-0}" = 1 ]; then
  start=$(date +%s.%N)
  msgmerge -q "$T/tr.po" "$T/new.pot" -o "$T/out.po"
  echo "msgmerge (fuzzy) one run: $(echo "$(date +%s.%N) - $start" | bc) s"
fi
python3 - "$T" <<'PY'
import json, sys
t = sys.argv[1]
m = {k: json.load(open(f"{t}/{k}.json"))["results"][0]["median"] * 1000
     for k in ("diff", "update", "msgmerge_n")}
for k, v in m.items():
    print(f"{k} median: {v:.1f} ms")
print(f"msgmerge -N / update: {m['msgmerge_n'] / m['update']:.1f}x")
PY

# diff at 1,000,000 entries against 100,000.
mkdir "$T/1m"
"$GEN" 1000000 "$T/1m"
hyperfine -N --warmup 2 --runs 11 --export-json "$T/growth.json" \
  "$LNG diff $T/old.txt $T/new.txt" "$LNG diff $T/1m/old.txt $T/1m/new.txt" -i >/dev/null
python3 - "$T" <<'PY'
import json, sys
r = json.load(open(f"{sys.argv[1]}/growth.json"))["results"]
(a, b) = [x["median"] * 1000 for x in r]
(ca, cb) = [(x["user"] + x["system"]) * 1000 for x in r]
print(f"diff 100k median {a:.1f} ms, 1M median {b:.1f} ms: x{b / a:.1f} (goal <= x10)")
print(f"diff processor time (mean user + system): 100k {ca:.1f} ms, 1M {cb:.1f} ms: x{cb / ca:.1f}")
PY
