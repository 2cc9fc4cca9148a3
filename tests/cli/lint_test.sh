#!/usr/bin/env bash
# tralvo-lng lint end to end: golden output in both forms, options, statuses.
set -u
LNG="$1"
DATA="$2"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fails=0
pass=0
cd "$DATA"

expect_status() {  # name expected actual
  if [ "$2" != "$3" ]; then echo "FAIL $1: status $3, expected $2"; fails=$((fails+1)); else pass=$((pass+1)); fi
}
expect_file() {  # name expected-file actual-file
  if ! cmp -s "$2" "$3"; then echo "FAIL $1: output differs"; diff "$2" "$3" | head -20; fails=$((fails+1)); else pass=$((pass+1)); fi
}

"$LNG" lint original.lng translation.lng > "$T/out" 2> "$T/err"; expect_status text 1 $?
expect_file text lint.txt "$T/out"
expect_file summary lint-summary.txt "$T/err"
"$LNG" lint original.lng translation.lng --format json > "$T/out" 2>/dev/null; expect_status json 1 $?
expect_file json lint.json "$T/out"
if command -v python3 >/dev/null; then
  python3 -c "import json,sys; a=json.load(open('$T/out')); assert all(set(f)=={'file','line','column','severity','check','id','message'} for f in a)" \
    || { echo "FAIL json: not a JSON array of findings"; fails=$((fails+1)); }
fi

# --only and --disable pick checks; warnings alone pass unless --werror.
"$LNG" lint original.lng translation.lng --only urls,repeated-word > "$T/out" 2>/dev/null; expect_status only-warnings 0 $?
printf '%s\n' 'translation.lng:16:1: warning: the address http://tralvo.example.org of the original is missing [urls]' \
  'translation.lng:22:7: warning: a repeated word [repeated-word]' > "$T/want"
expect_file only "$T/want" "$T/out"
"$LNG" lint original.lng translation.lng --only urls --werror > /dev/null 2>&1; expect_status werror 1 $?
"$LNG" lint original.lng translation.lng --disable missing-id,target,placeholders,item-bar,html,untranslated,double-space,repeated-word,end-punctuation,review,obsolete-id,accelerator-clash,accelerator,duplicate-id,urls \
  > "$T/out" 2>/dev/null; expect_status disable-all 0 $?
[ ! -s "$T/out" ] || { echo "FAIL disable-all: findings printed"; cat "$T/out"; fails=$((fails+1)); }

# The original against itself: nothing but untranslated notes; status 0. Only
# the texts that need no translation (a number, the product and version) count.
"$LNG" lint original.lng original.lng --disable untranslated > "$T/out" 2> "$T/err"; expect_status self 0 $?
[ ! -s "$T/out" ] || { echo "FAIL self: findings printed"; cat "$T/out"; fails=$((fails+1)); }
grep -q "3 of 13 translated" "$T/err" || { echo "FAIL self: summary"; cat "$T/err"; fails=$((fails+1)); }

# Spelling with a Hunspell dictionary (a tiny one made here).
printf 'SET UTF-8\n' > "$T/it.aff"; printf '3\nfile\nsalvati\nin\n' > "$T/it.dic"
"$LNG" lint original.lng translation.lng --only spelling --dictionary "$T/it" > "$T/out" 2>/dev/null; expect_status spelling 0 $?
grep -q '^translation.lng:13:4: note: unknown word "salvati"' "$T/out" && { echo "FAIL spelling: a known word reported"; fails=$((fails+1)); }
grep -q 'translation.lng:22:1: note: unknown word "Ciao" \[spelling\]' "$T/out" || { echo "FAIL spelling: unknown word not reported"; cat "$T/out"; fails=$((fails+1)); }
"$LNG" lint original.lng translation.lng --dictionary "$T/nope" 2> "$T/err"; expect_status no-dictionary 2 $?
grep -q "nope.aff" "$T/err" || { echo "FAIL no-dictionary message"; fails=$((fails+1)); }

# Asked for by name without a dictionary, spelling is a usage error, not a silent pass.
"$LNG" lint original.lng translation.lng --only spelling > "$T/out" 2> "$T/err"; expect_status only-spelling 2 $?
grep -q "no dictionary is chosen" "$T/err" || { echo "FAIL only-spelling message"; cat "$T/err"; fails=$((fails+1)); }

# Findings and the summary are UTF-8 in every code page, each line ended.
printf 'SET UTF-8\n' > "$T/pl.aff"; printf '6\nB\xc5\x82\xc4\x85d\nUko\xc5\x84czono\nplik\xc3\xb3w\n\xc5\xb9r\xc3\xb3d\xc5\x82o\nZnajd\xc5\xba\nFile\n' > "$T/pl.dic"
"$LNG" lint pl-original.lng pl-translation.lng --code-page 1250 --dictionary "$T/pl" > "$T/out" 2> "$T/err"; expect_status pl-1250 1 $?
expect_file pl-1250 pl-lint.txt "$T/out"
expect_file pl-1250-summary pl-lint-summary.txt "$T/err"
for page in 874 1251 1255; do
  "$LNG" lint original.lng translation.lng --code-page $page > "$T/out" 2> "$T/err"
  iconv -f UTF-8 -t UTF-8 "$T/out" > /dev/null 2>&1 || { echo "FAIL $page: findings are not UTF-8"; fails=$((fails+1)); }
  grep -q $'translated (84.6%) \xc2\xb7 ' "$T/err" || { echo "FAIL $page: summary"; cat "$T/err"; fails=$((fails+1)); }
done
"$LNG" lint original.lng translation.lng > /dev/null 2> "$T/err"
[ "$(tail -c 1 "$T/err" | od -An -c | tr -d ' ')" = '\n' ] || { echo "FAIL summary ends without a line feed"; fails=$((fails+1)); }
# With Debian's Polish dictionary (ISO8859-2): the letters of 1250 reach it whole.
if [ -f /usr/share/hunspell/pl_PL.aff ]; then
  "$LNG" lint pl-original.lng pl-translation.lng --code-page 1250 --only spelling --dictionary pl_PL > "$T/out" 2>/dev/null
  printf '%s\n' 'pl-translation.lng:13:8: note: unknown word "plikóww" [spelling]' > "$T/want"
  expect_file pl-spelling "$T/want" "$T/out"
  "$LNG" lint pl-original.lng pl-translation.lng --code-page 1250 --dictionary pl_PL --format json > "$T/out" 2>/dev/null
  python3 -c "import json; a=json.load(open('$T/out', encoding='utf-8')); assert any('plik\u00f3ww' in f['message'] for f in a)" \
    || { echo "FAIL pl-1250 json: not UTF-8"; fails=$((fails+1)); }
fi

# Usage and I/O errors: status 2 with a message naming the problem.
"$LNG" lint original.lng 2> "$T/err"; expect_status one-file 2 $?
"$LNG" lint original.lng translation.lng --only nosuchcheck 2> "$T/err"; expect_status bad-check 2 $?
grep -q "nosuchcheck" "$T/err" || { echo "FAIL bad-check message"; fails=$((fails+1)); }
"$LNG" lint original.lng "$T/none.lng" 2> "$T/err"; expect_status missing-file 2 $?
grep -q "none.lng: cannot read" "$T/err" || { echo "FAIL missing-file message"; fails=$((fails+1)); }
printf '[OK]\r\nx\0y\r\n' > "$T/nul.lng"
"$LNG" lint original.lng "$T/nul.lng" 2> "$T/err"; expect_status nul 2 $?
grep -q "nul.lng: line 2 holds a NUL byte" "$T/err" || { echo "FAIL nul message"; fails=$((fails+1)); }
"$LNG" lint --help > "$T/out"; expect_status help 0 $?
grep -q "accelerator-clash" "$T/out" || { echo "FAIL help lists the checks"; fails=$((fails+1)); }

# A glossary (CSV or TBX: the same findings) and a rules file: a forbidden word,
# a required word and an expression are errors; a term without its translation
# and one original translated two ways are warnings, which fail with --werror.
"$LNG" lint gl-original.lng gl-translation.lng --glossary glossary.csv --rules rules.txt > "$T/out" 2> "$T/err"
expect_status glossary-rules 1 $?
expect_file glossary-rules gl-lint.txt "$T/out"
expect_file glossary-rules-summary gl-lint-summary.txt "$T/err"
"$LNG" lint gl-original.lng gl-translation.lng --glossary glossary.tbx --language it --rules rules.txt > "$T/out" 2>/dev/null
expect_status glossary-tbx 1 $?
expect_file glossary-tbx gl-lint.txt "$T/out"
"$LNG" lint gl-original.lng gl-translation.lng --glossary glossary.csv --only glossary,consistency > /dev/null 2>&1
expect_status glossary-warnings 0 $?
"$LNG" lint gl-original.lng gl-translation.lng --glossary glossary.csv --only glossary,consistency --werror > /dev/null 2>&1
expect_status glossary-werror 1 $?
# The ignore remark and --disable silence them; without a glossary the check does not run.
"$LNG" lint gl-original.lng gl-translation.lng --disable consistency --only consistency,untranslated > "$T/out" 2>/dev/null
[ ! -s "$T/out" ] || { echo "FAIL disable consistency"; cat "$T/out"; fails=$((fails+1)); }
"$LNG" lint gl-original.lng gl-translation.lng --only glossary 2> "$T/err"; expect_status only-glossary 2 $?
grep -q "no glossary is chosen" "$T/err" || { echo "FAIL only-glossary message"; cat "$T/err"; fails=$((fails+1)); }
printf 'folder,cartella
"open,apri
' > "$T/bad.csv"
"$LNG" lint gl-original.lng gl-translation.lng --glossary "$T/bad.csv" 2> "$T/err"; expect_status bad-glossary 2 $?
grep -q "bad.csv: line 2: a quoted field is not closed" "$T/err" || { echo "FAIL bad-glossary message"; cat "$T/err"; fails=$((fails+1)); }
printf 'ok\nregex: /(/ x\n' > "$T/bad-rules.txt"
"$LNG" lint gl-original.lng gl-translation.lng --rules "$T/bad-rules.txt" 2> "$T/err"; expect_status bad-rules 2 $?
grep -q "bad-rules.txt: line 2: regex: /(/ is not a valid expression" "$T/err" || { echo "FAIL bad-rules message"; cat "$T/err"; fails=$((fails+1)); }
"$LNG" lint gl-original.lng gl-translation.lng --rules "$T/none.txt" 2> "$T/err"; expect_status missing-rules 2 $?
grep -q "none.txt: cannot read" "$T/err" || { echo "FAIL missing-rules message"; fails=$((fails+1)); }

# Entries and words by state.
"$LNG" stats gl-original.lng gl-translation.lng > "$T/out"; expect_status stats 0 $?
printf '%s\n' 'total         10 entries, 19 words' 'translated    10 entries, 19 words' \
  'untranslated  0 entries, 0 words' 'under review  0 entries, 0 words' > "$T/want"
expect_file stats "$T/want" "$T/out"
"$LNG" stats original.lng translation.lng --format json > "$T/out"; expect_status stats-json 0 $?
if command -v python3 >/dev/null; then
  python3 -c "import json; s=json.load(open('$T/out')); t=s['total']; assert t['entries']==sum(s[k]['entries'] for k in ('translated','untranslated','review')); assert t['words']==sum(s[k]['words'] for k in ('translated','untranslated','review'))" \
    || { echo "FAIL stats-json: the states do not add up"; cat "$T/out"; fails=$((fails+1)); }
fi
"$LNG" stats original.lng "$T/none.lng" 2> "$T/err"; expect_status stats-io 2 $?

echo "$pass passed, $fails failed"
[ "$fails" -eq 0 ]
