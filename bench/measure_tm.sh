#!/usr/bin/env bash
# The translation memory on generated pairs: imports (100,000 IDs into an
# empty memory, the same pair saved again, a 2,000-ID pair into a memory of a
# million units), the best 5 suggestions and the concordance over 1,000,000
# units, the database's size against the text it holds, and the quality of
# the suggestions on an old/new original with 10 % of the entries reworded.
# Wall and processor times are both reported: on a busy machine the wall time
# also counts the waits for a processor.
#   bench/measure_tm.sh [build-dir] [units]
set -euo pipefail
BUILD=${1:-build}
UNITS=${2:-1000000}
T=$(mktemp -d "${TMPDIR:-/var/tmp}/tralvo-tm-bench.XXXXXX")
trap 'rm -rf "$T"' EXIT
"$BUILD/bench/tralvo_bench_tm" speed "$T" "$UNITS"
echo
"$BUILD/bench/tralvo_bench_tm" quality 20000
