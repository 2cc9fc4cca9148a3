#!/usr/bin/env bash
# How tralvo-lng's time grows with the input, on the shapes that once made
# it quadratic: diff and update on files whose lines end in a lone CR, on
# files whose Text-IDs are made of bytes above 0x7F, and the accelerator
# check over one long MAINMENU. Each at 10,000 and 100,000 entries, with the
# growth factor (at most x12 for a linear cost), then diff from 100,000 to
# 1,000,000 entries (at most x10). Runs through hyperfine.
#   bench/measure_growth.sh [build-dir]      (SKIP_1M=1 leaves out the last)
# Needs hyperfine and python3.
set -euo pipefail
BUILD=${1:-build}
LNG=$(realpath "$BUILD/src/cli/tralvo-lng")
GEN=$BUILD/bench/gen_update_pair
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT

# The pair with every line end a lone CR, and the pair with every byte of
# its IDs moved above 0x7F (letters to letters of the same case, so IDs
# that were one without regard to case still are).
cat > "$T/reshape.py" <<'PY'
import re, sys
mode, src, dst = sys.argv[1:4]
data = open(src, 'rb').read()
if mode == 'cr':
    data = data.replace(b'\r\n', b'\r').replace(b'\n', b'\r')
else:
    table = bytearray(range(256))
    upper = list(range(0xC0, 0xD7)) + [0xD8, 0xD9, 0xDA]  # 1252's capitals, without the sign 0xD7
    for i in range(26):
        table[ord('A') + i] = upper[i]
        table[ord('a') + i] = upper[i] + 0x20
    for i in range(10):
        table[ord('0') + i] = 0xB0 + i
    table[ord('_')] = 0xBF
    data = re.sub(rb'(?m)^\[(?!>)([^\]\r\n]*)\]', lambda m: b'[' + m.group(1).translate(table) + b']', data)
open(dst, 'wb').write(data)
PY

# A MAINMENU of n items in one menu, each letter shared by many items in
# the original and alike in the translation: nothing to report, and every
# item has many earlier ones of its letter to weigh.
menu() {  # n translated? file
  python3 - "$@" <<'PY'
import sys
n, translated, path = int(sys.argv[1]), sys.argv[2] == '1', sys.argv[3]
lines = ['\xa7BEGIN', '[TargetProduct]', 'Tralvo', '', '[TargetVersion]', '0.5', '', '[MAINMENU]']
letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'
for i in range(n):
    letter = letters[i % 26]
    lines.append('&%s%s %d' % (letter, 'oce' if translated else 'tem', i))
lines += ['', '\xa7END']
open(path, 'w', encoding='cp1252', newline='').write('\r\n'.join(lines) + '\r\n')
PY
}

# The time a run took: by default its processor time (user + system, the
# mean of the runs), which other work on a busy machine hardly moves;
# CLOCK=wall takes hyperfine's median of the wall-clock time instead.
median() {  # json
  python3 -c "
import json, sys
r = json.load(open(sys.argv[1]))['results'][0]
print(r['median'] if sys.argv[2] == 'wall' else r['user'] + r['system'])" "$1" "${CLOCK:-cpu}"
}

declare -A took
for n in 10000 100000; do
  mkdir -p "$T/$n"
  "$GEN" "$n" "$T/$n"
  for shape in cr high; do
    for f in old new tr; do python3 "$T/reshape.py" "$shape" "$T/$n/$f.txt" "$T/$n/$shape-$f.txt"; done
  done
  menu "$n" 0 "$T/$n/menu-orig.lng"
  menu "$n" 1 "$T/$n/menu-tr.lng"
  runs=(--warmup 1 --runs 5)
  declare -A cmd=(
    [diff-cr]="$LNG diff $T/$n/cr-old.txt $T/$n/cr-new.txt"
    [update-cr]="$LNG update $T/$n/cr-new.txt $T/$n/cr-tr.txt --previous $T/$n/cr-old.txt -o $T/$n/out.txt"
    [diff-high]="$LNG diff $T/$n/high-old.txt $T/$n/high-new.txt"
    [update-high]="$LNG update $T/$n/high-new.txt $T/$n/high-tr.txt --previous $T/$n/high-old.txt -o $T/$n/out.txt"
    [accelerator-clash]="$LNG lint $T/$n/menu-orig.lng $T/$n/menu-tr.lng --only accelerator-clash"
  )
  for k in diff-cr update-cr diff-high update-high accelerator-clash; do
    hyperfine -N -i "${runs[@]}" --export-json "$T/$k-$n.json" "${cmd[$k]}" > /dev/null 2>&1
    took[$k-$n]=$(median "$T/$k-$n.json")
  done
done
printf '%-18s %10s %10s %8s   (%s time)\n' case 10k 100k growth "${CLOCK:-cpu}"
for k in diff-cr update-cr diff-high update-high accelerator-clash; do
  python3 -c "import sys; a,b=float(sys.argv[2]),float(sys.argv[3]); print('%-18s %8.1fms %8.1fms %7.1fx' % (sys.argv[1], a*1000, b*1000, b/a))" \
    "$k" "${took[$k-10000]}" "${took[$k-100000]}"
done

[ "${SKIP_1M:-0}" = 1 ] && exit 0
mkdir -p "$T/1m"
"$GEN" 1000000 "$T/1m"
hyperfine -N -i --warmup 1 --runs 5 --export-json "$T/diff-1m.json" \
  "$LNG diff $T/1m/old.txt $T/1m/new.txt" > /dev/null 2>&1
hyperfine -N -i --warmup 2 --runs 10 --export-json "$T/diff-100k.json" \
  "$LNG diff $T/100000/old.txt $T/100000/new.txt" > /dev/null 2>&1
python3 -c "import sys; a,b=float(sys.argv[1]),float(sys.argv[2]); print('%-18s %8.1fms %8.1fms %7.1fx  (100k, 1M)' % ('diff', a*1000, b*1000, b/a))" \
  "$(median "$T/diff-100k.json")" "$(median "$T/diff-1m.json")"
