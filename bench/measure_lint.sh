#!/usr/bin/env bash
# tralvo-lng lint on the generated 100,000-entry pair (hyperfine median), and
# for scale Translate Toolkit's pofilter on the same content as a .po file.
#   bench/measure_lint.sh [build-dir]
# Needs hyperfine; pofilter (Debian translate-toolkit) is measured when present.
set -euo pipefail
BUILD=${1:-build}
LNG=$BUILD/src/cli/tralvo-lng
GEN=$BUILD/bench/gen_lng
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
"$GEN" 100000 > "$T/orig.txt"
"$GEN" 100000 --translated > "$T/trans.txt"
# missing reads and splits the same two files: the floor lint is compared to,
# which also shows how loaded the machine is.
hyperfine -N --warmup 3 --runs 20 --export-json "$T/lint.json" \
  "$LNG lint $T/orig.txt $T/trans.txt" "$LNG missing $T/orig.txt $T/trans.txt" > /dev/null 2>&1 || true
lint=$(python3 -c "import json; print(json.load(open('$T/lint.json'))['results'][0]['median'])")
missing=$(python3 -c "import json; print(json.load(open('$T/lint.json'))['results'][1]['median'])")
printf 'tralvo-lng lint, 100,000 entries: median %.1f ms\n' "$(python3 -c "print($lint*1000)")"
printf 'tralvo-lng missing, same pair: median %.1f ms (lint costs %.1fx)\n' \
  "$(python3 -c "print($missing*1000)")" "$(python3 -c "print($lint/$missing)")"
[ -n "$(command -v pofilter)" ] || { echo "pofilter not installed: no comparison"; exit 0; }

# The same pairs as a .po file: the Text-ID as msgctxt, the texts as msgid/msgstr.
python3 - "$T/orig.txt" "$T/trans.txt" "$T/trans.po" <<'PY'
import sys
def entries(path):
    out, cur = {}, None
    for line in open(path, encoding='cp1252', newline='').read().splitlines():
        if line.startswith('[') and line.endswith(']') and not line.startswith('[>'):
            cur = line[1:-1]; out[cur] = []
        elif cur is not None and line and not line.startswith('\xa7'):
            out[cur].append(line)
    return out
o, t = entries(sys.argv[1]), entries(sys.argv[2])
q = lambda s: '"' + s.replace('\\', '\\\\').replace('"', '\\"') + '"'
with open(sys.argv[3], 'w', encoding='utf-8') as f:
    f.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
    for k, lines in o.items():
        f.write('msgctxt %s\nmsgid %s\nmsgstr %s\n\n' % (q(k), q('\n'.join(lines)), q('\n'.join(t.get(k, [])))))
PY
hyperfine -N --warmup 1 --runs 3 --export-json "$T/pofilter.json" \
  "pofilter --progress=none -i $T/trans.po -o $T/out.po" > /dev/null 2>&1 || true
po=$(python3 -c "import json; print(json.load(open('$T/pofilter.json'))['results'][0]['median'])")
printf 'pofilter, the same 100,000 entries as .po: median %.0f ms\n' "$(python3 -c "print($po*1000)")"
printf 'ratio: lint is %.0f times faster\n' "$(python3 -c "print($po/$lint)")"
