#!/usr/bin/env bash
# tralvo-lng tm and pretranslate end to end: a pair in, queries, TMX out and
# into another memory, pre-translation, and the messages of a bad memory.
set -uo pipefail
LNG=$1
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() {  # expect STATUS "OUTPUT" -- command...
  local want_status=$1 want_out=$2; shift 3
  local out status
  out=$("$@" 2>"$T/err"); status=$?
  [ "$status" = "$want_status" ] || fail "$* -> status $status, wanted $want_status ($(cat "$T/err"))"
  [ "$out" = "$want_out" ] || fail "$* -> output [$out], wanted [$want_out]"
}

mkdir -p "$T/pairs/app"
printf '\xa7BEGIN\r\n\r\n[TargetProduct]\r\nTralvo\r\n\r\n[OPEN]\r\n&Open %%s\r\n\r\n[SAVE]\r\nSave the file\r\n\r\n[CLOSE]\r\nClose\r\n\xa7END\r\n' > "$T/pairs/app/English.lng"
printf '\xa7BEGIN\r\n\r\n[TargetProduct]\r\nTralvo\r\n\r\n[OPEN]\r\n&Ouvrir %%s\r\n\r\n[SAVE]\r\nEnregistrer le fichier\r\n\r\n[CLOSE]\r\nFermer \xe8\r\n\xa7END\r\n' > "$T/pairs/app/Fran.lng"
M=(--memory "$T/m.sqlite")

expect 0 "" -- "$LNG" tm import "${M[@]}" --language fr "$T/pairs/app/English.lng" "$T/pairs/app/Fran.lng"
grep -q "added 3, kept 0, removed 0" "$T/err" || fail "first import summary: $(cat "$T/err")"
expect 0 "" -- "$LNG" tm import "${M[@]}" --language fr "$T/pairs"
grep -q "added 0, kept 3, removed 0" "$T/err" || fail "folder import of the same pair: $(cat "$T/err")"
# The code page's bytes come out as UTF-8; placeholders fit the text asked.
expect 0 $'100%\tCLOSE\tClose\tFermer \xc3\xa8' -- "$LNG" tm query "${M[@]}" --language fr Close
expect 0 $'100%\tOPEN\t&Open %s\t&Ouvrir %d' -- "$LNG" tm query "${M[@]}" --language fr --count 1 '&Open %d'
expect 0 '[
 {"percent": 50, "id": "SAVE", "original": "Save the file", "translation": "Enregistrer le fichier", "language": "fr"}
]' -- "$LNG" tm query "${M[@]}" --language fr --format json "Save the files now"
expect 1 "" -- "$LNG" tm query "${M[@]}" --language de Close
expect 1 "" -- "$LNG" tm query "${M[@]}" --language fr --min 90 "Save the files"

# TMX out, into another memory, and out again: the same file.
expect 0 "" -- "$LNG" tm export "${M[@]}" --language fr -o "$T/out.tmx"
expect 0 "" -- "$LNG" tm import --memory "$T/m2.sqlite" "$T/out.tmx"
expect 0 "" -- "$LNG" tm export --memory "$T/m2.sqlite" --language fr -o "$T/again.tmx"
cmp -s "$T/out.tmx" "$T/again.tmx" || fail "TMX round trip differs: $(diff "$T/out.tmx" "$T/again.tmx")"

# Pre-translation of a copy of the original.
cp "$T/pairs/app/English.lng" "$T/new.lng"
expect 0 "" -- "$LNG" pretranslate "${M[@]}" --language fr "$T/pairs/app/English.lng" "$T/new.lng" -o "$T/pre.lng"
grep -q "untranslated 3, filled 3, not in the code page 0" "$T/err" || fail "pretranslate summary: $(cat "$T/err")"
printf '\xa7BEGIN\r\n\r\n[TargetProduct]\r\nTralvo\r\n\r\n[>tralvo:review tm 100%%]\r\n[OPEN]\r\n&Ouvrir %%s\r\n\r\n[>tralvo:review tm 100%%]\r\n[SAVE]\r\nEnregistrer le fichier\r\n\r\n[>tralvo:review tm 100%%]\r\n[CLOSE]\r\nFermer \xe8\r\n\xa7END\r\n' > "$T/want.lng"
cmp -s "$T/pre.lng" "$T/want.lng" || fail "pretranslate output: $(od -c "$T/pre.lng" | head)"
# In another code page the letter has no byte: that entry stays.
expect 0 "" -- "$LNG" pretranslate "${M[@]}" --language fr --code-page 1251 "$T/pairs/app/English.lng" "$T/new.lng" -o "$T/pre2.lng"
grep -q "untranslated 3, filled 2, not in the code page 1" "$T/err" || fail "pretranslate 1251: $(cat "$T/err")"

# Removing the folder's pairs leaves the memory without them.
expect 0 "" -- "$LNG" tm remove "${M[@]}" "$T/pairs"
expect 1 "" -- "$LNG" tm query "${M[@]}" --language fr Close

# A bad memory: a clear message naming it, status 2, the file untouched.
printf 'not a database at all, just text that is long enough to have a header......................................................' > "$T/bad.sqlite"
cp "$T/bad.sqlite" "$T/bad.copy"
expect 2 "" -- "$LNG" tm query --memory "$T/bad.sqlite" --language fr Close
grep -q "^tralvo-lng: $T/bad.sqlite: the translation memory is damaged or is not a translation memory" "$T/err" ||
  fail "bad memory message: $(cat "$T/err")"
cmp -s "$T/bad.sqlite" "$T/bad.copy" || fail "the bad memory was changed"
expect 2 "" -- "$LNG" tm import "${M[@]}" "$T/nothing.tmx"
grep -q "nothing.tmx: cannot read" "$T/err" || fail "missing TMX: $(cat "$T/err")"
printf '<tmx><body>' > "$T/broken.tmx"
expect 1 "" -- "$LNG" tm import "${M[@]}" "$T/broken.tmx"
grep -q "broken.tmx: line 1: not well-formed XML" "$T/err" || fail "broken TMX: $(cat "$T/err")"
expect 2 "" -- "$LNG" tm import "${M[@]}" "$T/pairs/app/English.lng" "$T/pairs/app/Fran.lng"
grep -q "give ORIGINAL TRANSLATION or FOLDER with --language LANG" "$T/err" || fail "no language: $(cat "$T/err")"
expect 2 "" -- "$LNG" tm query "${M[@]}" --language fr --min 0 Close
expect 2 "" -- "$LNG" tm frobnicate

[ "$failures" = 0 ] && echo "all tm command tests passed"
exit "$((failures > 0))"
