#!/usr/bin/env bash
# tralvo-lng end to end: outputs as bytes, exit statuses, messages.
set -u
LNG="$1"
BUILTIN="$2"
T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
fails=0
pass=0

expect_status() {  # name expected actual
  if [ "$2" != "$3" ]; then echo "FAIL $1: status $3, expected $2"; fails=$((fails+1)); else pass=$((pass+1)); fi
}
expect_file() {  # name expected-file actual-file
  if ! cmp -s "$2" "$3"; then echo "FAIL $1: output differs"; diff <(od -c "$2") <(od -c "$3") | head -20; fails=$((fails+1)); else pass=$((pass+1)); fi
}
crlf() { printf '%s\r\n' "$@"; }

crlf $'\xa7BEGIN' '' '[TargetProduct]' 'Tralvo' '' '[TargetVersion]' '0.5' '' '[OK]' 'Ok' '' \
     '[Multi]' 'one' '' 'two' '' '[?MENU]' 'a|b' '' '[MAINMENU]' '&File' '' '[HH:TITLE]' 't' '' \
     '[HH:NAVBAR]' 'x=y' '' '[HH:TEXT]' 'h' '' '[README]' 'r' $'\xa7END' > "$T/good.lng"

# get: text then one line feed; fallback is a normal answer
"$LNG" get "$T/good.lng" ok > "$T/out"; expect_status get-ok 0 $?
printf 'Ok\n' > "$T/want"; expect_file get-ok "$T/want" "$T/out"
"$LNG" get "$T/good.lng" Multi > "$T/out"; printf 'one\n\ntwo\n' > "$T/want"; expect_file get-multi "$T/want" "$T/out"
"$LNG" get "$T/good.lng" NOPE > "$T/out"; expect_status get-missing 0 $?
printf 'NOPE[?]\n' > "$T/want"; expect_file get-missing "$T/want" "$T/out"
"$LNG" get "$BUILTIN" WRONG_FILE > "$T/out"
printf 'This is not a valid LNG source: \xa7BEGIN not found\n' > "$T/want"; expect_file get-builtin "$T/want" "$T/out"
"$LNG" get "$T/none.lng" OK 2> "$T/err"; expect_status get-io 2 $?
grep -q "none.lng" "$T/err" || { echo "FAIL get-io: message does not name the file"; fails=$((fails+1)); }

# check: report text, statuses, identity override
"$LNG" check "$T/good.lng" > "$T/out"; expect_status check-good 0 $?
printf 'SUCCESS!\n-(OK) Source file loaded\n-(OK) No critical errors\n\nPlease check the result: if you see a (?) in the\ntranslated text, it means Text-ID was not found.\n' > "$T/want"
expect_file check-good "$T/want" "$T/out"
"$LNG" check "$T/good.lng" --version 0.6 > "$T/out"; expect_status check-version 1 $?
printf 'ERRORS FOUND!\n-(Error) This LNG file is for Tralvo v0.5 (must be: v0.6)\n' > "$T/want"; expect_file check-version "$T/want" "$T/out"
"$LNG" check "$BUILTIN" > /dev/null; expect_status check-builtin 0 $?
head -c 70000 /dev/zero | tr '\0' 'x' > "$T/Big.lng"
"$LNG" check "$T/Big.lng" > "$T/out"; expect_status check-large 1 $?
printf 'Big.lng is too large.\n' > "$T/want"; expect_file check-large "$T/want" "$T/out"
"$LNG" check "$T/none.lng" 2> "$T/err"; expect_status check-io 2 $?

# compile / decompile round trip, and refusals
"$LNG" compile "$T/good.lng" "$T/good.cmp"; expect_status compile 0 $?
"$LNG" check "$T/good.cmp" > "$T/out"; expect_status check-compiled 0 $?
[ ! -s "$T/out" ] || { echo "FAIL check-compiled: a compiled module shows no report"; fails=$((fails+1)); }
"$LNG" decompile "$T/good.cmp" - > "$T/back"; expect_status decompile 0 $?
expect_file roundtrip "$T/good.lng" "$T/back"
"$LNG" compile "$BUILTIN" - > "$T/builtin.cmp"; "$LNG" decompile "$T/builtin.cmp" "$T/back2"; expect_file roundtrip-builtin "$BUILTIN" "$T/back2"
"$LNG" decompile "$T/good.lng" "$T/x" 2> "$T/err"; expect_status decompile-source 1 $?
grep -q "not a compiled module" "$T/err" || { echo "FAIL decompile-source message"; fails=$((fails+1)); }
[ ! -e "$T/x" ] || { echo "FAIL decompile-source wrote a file"; fails=$((fails+1)); }
printf 'a\0b' > "$T/nul.txt"; "$LNG" compile "$T/nul.txt" "$T/x" 2> "$T/err"; expect_status compile-nul 1 $?
grep -q "nul.txt" "$T/err" || { echo "FAIL compile-nul message"; fails=$((fails+1)); }

# index and missing
crlf $'\xa7BEGIN' '[OK]' '[Cancel]' '  [OK]  ' '[>remark]' '[X]' $'\xa7END' > "$T/orig.txt"
"$LNG" index "$T/orig.txt" > "$T/out"; printf 'Cancel\nOK\nOK\n' > "$T/want"; expect_file index "$T/want" "$T/out"
"$LNG" missing "$T/orig.txt" "$T/orig.txt" > "$T/out"; expect_status missing-none 0 $?
printf "OK! There aren't missing IDs." > "$T/want"; expect_file missing-none "$T/want" "$T/out"
crlf '[ok]' > "$T/tr.txt"
"$LNG" missing "$T/orig.txt" "$T/tr.txt" > "$T/out"; expect_status missing-some 1 $?
printf 'The following IDs are missing in the translation:\n\n[Cancel]\n\xa7BEGIN\n\xa7END\n' > "$T/want"; expect_file missing-some "$T/want" "$T/out"

# a NUL byte is refused by the index and the check, naming file and line
printf '[OK]\r\nx\0y\r\n' > "$T/nul-orig.txt"
"$LNG" index "$T/nul-orig.txt" > /dev/null 2> "$T/err"; expect_status index-nul 1 $?
grep -q "nul-orig.txt: line 2 holds a NUL byte" "$T/err" || { echo "FAIL index-nul message"; fails=$((fails+1)); }
"$LNG" missing "$T/orig.txt" "$T/nul-orig.txt" > /dev/null 2> "$T/err"; expect_status missing-nul 1 $?

# diff and update over the small fixtures
D="$3"
"$LNG" diff "$D/old_original.txt" "$D/new_original.txt" > "$T/out"; expect_status diff-differ 1 $?
printf '~ SAVE_Q\n- GONE\n+ NEW_ONE\n+ NEW_TWO\n' > "$T/want"; expect_file diff "$T/want" "$T/out"
"$LNG" diff "$D/old_original.txt" "$D/new_original.txt" --text > "$T/out"
printf '~ SAVE_Q\n    < Save the file?\n    > Save the file now?\n    + now\n- GONE\n+ NEW_ONE\n+ NEW_TWO\n' > "$T/want"; expect_file diff-text "$T/want" "$T/out"
"$LNG" diff "$D/new_original.txt" "$D/new_original.txt" > "$T/out"; expect_status diff-equal 0 $?
[ ! -s "$T/out" ] || { echo "FAIL diff-equal prints nothing"; fails=$((fails+1)); }
"$LNG" diff "$D/old_original.txt" "$T/none.txt" 2> "$T/err"; expect_status diff-io 2 $?
grep -q "none.txt" "$T/err" || { echo "FAIL diff-io: message does not name the file"; fails=$((fails+1)); }
"$LNG" diff "$D/old_original.txt" "$T/nul-orig.txt" 2> "$T/err"; expect_status diff-nul 2 $?
"$LNG" diff "$D/old_original.txt" 2>/dev/null; expect_status diff-usage 2 $?

cp "$D/translation.txt" "$T/tr.txt"
"$LNG" update "$D/new_original.txt" "$T/tr.txt" --previous "$D/old_original.txt" -o "$T/tr.txt" 2> "$T/err"
expect_status update 0 $?
expect_file update "$D/translation_updated.txt" "$T/tr.txt"
printf 'kept 9, added 1, reused 1, changed 1, removed 1\n' > "$T/want"; expect_file update-summary "$T/want" "$T/err"
"$LNG" update "$D/new_original.txt" "$D/translation.txt" -o - 2> "$T/err" > "$T/out"; expect_status update-stdout 0 $?
printf 'kept 10, added 1, reused 1, changed 0, removed 1\n' > "$T/want"; expect_file update-no-previous "$T/want" "$T/err"
cp "$D/translation.txt" "$T/keep.txt"
"$LNG" update "$D/new_original.txt" "$T/keep.txt" --previous "$T/none.txt" -o "$T/keep.txt" 2> "$T/err"
expect_status update-io 2 $?
grep -q "none.txt" "$T/err" || { echo "FAIL update-io: message does not name the file"; fails=$((fails+1)); }
expect_file update-io-untouched "$D/translation.txt" "$T/keep.txt"
"$LNG" update "$D/new_original.txt" "$T/keep.txt" -o "$T/no/such/folder/x.txt" 2> "$T/err"; expect_status update-write 2 $?
"$LNG" update "$D/new_original.txt" "$T/keep.txt" 2>/dev/null; expect_status update-usage 2 $?
"$LNG" update --help | grep -q "review reused" || { echo "FAIL update-help"; fails=$((fails+1)); }

# usage
"$LNG" 2>/dev/null; expect_status no-args 2 $?
"$LNG" frobnicate 2>/dev/null; expect_status unknown 2 $?
"$LNG" get onlyone 2>/dev/null; expect_status get-usage 2 $?
# only regular files are read: a device, a pipe or a folder is refused at once, naming it
mkfifo "$T/fifo.lng"
for special in /dev/zero "$T/fifo.lng" "$T"; do
  timeout 10 "$LNG" check "$special" > /dev/null 2> "$T/err"; expect_status "check-special $special" 2 $?
  grep -qF "$special" "$T/err" || { echo "FAIL check-special $special: message does not name it"; fails=$((fails+1)); }
  timeout 10 "$LNG" index "$special" > /dev/null 2> "$T/err"; expect_status "index-special $special" 2 $?
done
# an output that exists and is no regular file is refused and stays what it
# was: a pipe, a folder, a device node made here (only root may), a socket
mkfifo "$T/out-fifo"
mkdir "$T/out-dir"
targets=("$T/out-fifo" "$T/out-dir")
mknod "$T/out-null" c 1 3 2> /dev/null && targets+=("$T/out-null")
python3 -c 'import socket,sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$T/out-socket" 2> /dev/null && targets+=("$T/out-socket")
for target in "${targets[@]}"; do
  kind=$(stat -c %F "$target")
  timeout 10 "$LNG" compile "$T/good.lng" "$target" 2> "$T/err"; expect_status "compile-to $kind" 2 $?
  grep -qF "$target" "$T/err" || { echo "FAIL compile-to $kind: message does not name it"; fails=$((fails+1)); }
  timeout 10 "$LNG" decompile "$T/good.cmp" "$target" 2> /dev/null; expect_status "decompile-to $kind" 2 $?
  timeout 10 "$LNG" update "$D/new_original.txt" "$D/translation.txt" -o "$target" 2> "$T/err"
  expect_status "update-to $kind" 2 $?
  grep -qF "$target" "$T/err" || { echo "FAIL update-to $kind: message does not name it"; fails=$((fails+1)); }
  [ "$(stat -c %F "$target")" = "$kind" ] || { echo "FAIL $kind was replaced"; fails=$((fails+1)); }
  [ ! -e "$T/.$(basename "$target").tralvo-save" ] || { echo "FAIL $kind: a temporary file is left"; fails=$((fails+1)); }
done
# a new output is never writable by everyone, whatever the umask
( umask 000; "$LNG" compile "$T/good.lng" "$T/fresh.cmp" )
[ "$(stat -c %a "$T/fresh.cmp")" = 664 ] || { echo "FAIL new output mode $(stat -c %a "$T/fresh.cmp")"; fails=$((fails+1)); }
# an output with a second name keeps it: both names show the new text
cp "$D/translation.txt" "$T/linked.txt"
ln "$T/linked.txt" "$T/linked-too.txt"
"$LNG" update "$D/new_original.txt" "$T/linked.txt" --previous "$D/old_original.txt" -o "$T/linked.txt" 2> /dev/null
expect_status update-hard-link 0 $?
expect_file update-hard-link "$D/translation_updated.txt" "$T/linked-too.txt"

# a file larger than is read (sparse: it takes no room) is refused with its
# size, before any memory is taken for it
if truncate -s 64G "$T/huge.lng" 2> /dev/null; then
  for cmd in "get $T/huge.lng OK" "index $T/huge.lng" "compile $T/huge.lng $T/x" "decompile $T/huge.lng $T/x" \
             "lint $T/huge.lng $T/huge.lng" "missing $T/huge.lng $T/huge.lng" "diff $T/huge.lng $T/huge.lng" \
             "update $T/huge.lng $T/huge.lng -o $T/x"; do
    # shellcheck disable=SC2086
    timeout 20 "$LNG" $cmd > /dev/null 2> "$T/err"; expect_status "huge ${cmd%% *}" 2 $?
    grep -q "huge.lng: cannot read: the file is 68,719,476,736 bytes" "$T/err" ||
      { echo "FAIL huge ${cmd%% *}: $(head -c 200 "$T/err")"; fails=$((fails+1)); }
  done
  [ ! -e "$T/x" ] || { echo "FAIL huge: an output was written"; fails=$((fails+1)); }
fi

# standard output that cannot take the answer is an I/O error, not a success
"$LNG" index "$T/orig.txt" > /dev/full 2> "$T/err"; expect_status index-full 2 $?
grep -q "standard output" "$T/err" || { echo "FAIL index-full message"; fails=$((fails+1)); }
"$LNG" get "$BUILTIN" OK > /dev/full 2> /dev/null; expect_status get-full 2 $?
"$LNG" decompile "$T/good.cmp" - > /dev/full 2> /dev/null; expect_status decompile-full 2 $?
# the reader is gone before the first byte is written
( sleep 0.5; "$LNG" index "$BUILTIN" 2> "$T/err"; echo $? > "$T/status" ) | true
expect_status index-closed-pipe 2 "$(cat "$T/status")"

# --code-page: which letters are one without regard to case
crlf $'\xa7BEGIN' '[TargetProduct]' 'Tralvo' '' '[TargetVersion]' '0.5' '' $'[ZA\xa3\xd3\xaf]' 'Zamknij' '' \
     '[MAINMENU]' '&Plik' '' '[?MENU]' 'a|b' '' '[HH:TITLE]' 't' '' '[HH:NAVBAR]' 'x=y' '' '[HH:TEXT]' 'h' '' \
     '[README]' 'r' $'\xa7END' > "$T/pl.lng"
"$LNG" get "$T/pl.lng" $'za\xb3\xf3\xbf' --code-page 1250 > "$T/out"; printf 'Zamknij\n' > "$T/want"; expect_file get-1250 "$T/want" "$T/out"
"$LNG" get --code-page=1250 "$T/pl.lng" $'za\xb3\xf3\xbf' > "$T/out"; expect_file get-1250-equals "$T/want" "$T/out"
"$LNG" get "$T/pl.lng" $'za\xb3\xf3\xbf' > "$T/out"; printf 'za\xb3\xf3\xbf[?]\n' > "$T/want"; expect_file get-1252 "$T/want" "$T/out"
"$LNG" check "$T/pl.lng" --code-page 1250 > /dev/null; expect_status check-1250 0 $?
crlf $'\xa7BEGIN' $'[\xe6\xf3\xea]' $'[\xc1\xee\xf0\xf9]' '[Zebra]' $'[\xc6\xe0\xe1\xe0]' $'\xa7END' > "$T/ru.txt"
"$LNG" index "$T/ru.txt" --code-page 1251 > "$T/out"
printf 'Zebra\n\xc1\xee\xf0\xf9\n\xc6\xe0\xe1\xe0\n\xe6\xf3\xea\n' > "$T/want"; expect_file index-1251 "$T/want" "$T/out"
crlf $'\xa7BEGIN' $'[\xc6\xd3\xca]' '[Zebra]' $'\xa7END' > "$T/ru-tr.txt"
"$LNG" missing "$T/ru.txt" "$T/ru-tr.txt" --code-page 1251 > "$T/out"; expect_status missing-1251 1 $?
printf 'The following IDs are missing in the translation:\n\n[\xc1\xee\xf0\xf9]\n[\xc6\xe0\xe1\xe0]\n' > "$T/want"; expect_file missing-1251 "$T/want" "$T/out"
# "Ёј" and "ёЈ" are one ID in 1251 only (in 1252 the bytes are no letter pairs)
crlf $'\xa7BEGIN' $'[\xa8\xbc]' 'x' $'\xa7END' > "$T/ru-old.txt"
crlf $'\xa7BEGIN' $'[\xb8\xa3]' 'x' $'\xa7END' > "$T/ru-new.txt"
"$LNG" diff "$T/ru-old.txt" "$T/ru-new.txt" --code-page 1251 > "$T/out"; expect_status diff-1251 0 $?
"$LNG" diff "$T/ru-old.txt" "$T/ru-new.txt" > "$T/out"; expect_status diff-1252 1 $?
"$LNG" index "$T/ru.txt" --code-page 65001 > "$T/out" 2> "$T/err"; expect_status code-page-unknown 2 $?
grep -q "unknown code page: 65001" "$T/err" || { echo "FAIL code-page-unknown message"; fails=$((fails+1)); }
[ ! -s "$T/out" ] || { echo "FAIL code-page-unknown printed output"; fails=$((fails+1)); }
"$LNG" index "$T/ru.txt" --code-page 2> "$T/err"; expect_status code-page-no-number 2 $?

# every command is in the manual page and the bash completion
PACKAGING="$(cd "$(dirname "$0")/../../packaging" && pwd)"
for cmd in $("$LNG" --help | sed -n 's/^  \([a-z]*\) .*/\1/p'); do
  grep -q "^\.BI \"\?$cmd " "$PACKAGING/tralvo-lng.1" || { echo "FAIL man: $cmd is missing"; fails=$((fails+1)); }
  words=$(bash -c "source '$PACKAGING/tralvo-lng.bash-completion'
    COMP_WORDS=(tralvo-lng $cmd); COMP_CWORD=1; _tralvo_lng; echo \${COMPREPLY[*]}")
  [[ " $words " == *" $cmd "* ]] || { echo "FAIL completion: $cmd gave '$words'"; fails=$((fails+1)); }
done
grep -q "1251" "$PACKAGING/tralvo.1" || { echo "FAIL man tralvo: code pages not described"; fails=$((fails+1)); }

"$LNG" get --help > "$T/out"; expect_status get-help 0 $?
"$LNG" --version > "$T/out"; expect_status version 0 $?

echo "$pass passed, $fails failed"
[ "$fails" -eq 0 ]
