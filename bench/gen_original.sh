#!/usr/bin/env bash
# The generated original the window benchmarks open: COUNT entries of about
# 55 bytes (an ID line, a text line, an empty line), the same words in the
# same order on every run. IDs end in a DIGITS-digit number (default 6).
#   bench/gen_original.sh COUNT [DIGITS] > orig.txt
set -euo pipefail
awk -v n="$1" -v digits="${2:-6}" 'BEGIN {
  srand(7); split("open file save the translation menu text window copy paste find next language module", w, " ");
  id = "[%s_%s_%0" digits "d]\r\n";
  printf "\247BEGIN\r\n\r\n[>>>> MESSAGES <<<<]\r\n\r\n";
  for (i = 0; i < n; i++) {
    printf id, toupper(w[int(rand()*14)+1]), w[int(rand()*14)+1], i;
    k = 4 + int(rand()*3); line = "";
    for (j = 0; j < k; j++) line = line (j ? " " : "") w[int(rand()*14)+1];
    printf "%s\r\n\r\n", line;
  }
  printf "\247END\r\n";
}'
