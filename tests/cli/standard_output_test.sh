#!/usr/bin/env bash
# Both programs: an answer that cannot be written (a full disk) is an error,
# never a success with nothing printed.
set -u
fails=0
for program in "$@"; do
  name=$(basename "$program")
  for args in --help --version "get --help"; do
    [ "$name" = tralvo ] && [ "$args" = "get --help" ] && continue
    # shellcheck disable=SC2086
    "$program" $args > /dev/full 2> /dev/null
    status=$?
    [ "$status" = 2 ] || { echo "FAIL $name $args > /dev/full: status $status, expected 2"; fails=$((fails+1)); }
    # shellcheck disable=SC2086
    out=$("$program" $args 2>&1)
    status=$?
    [ "$status" = 0 ] && [ -n "$out" ] || { echo "FAIL $name $args: status $status"; fails=$((fails+1)); }
  done
done
[ "$fails" -eq 0 ] && echo "standard output: OK"
[ "$fails" -eq 0 ]
