#!/usr/bin/env bash
# Makes the designs of the guarantees beyond 中7保6 and 中7保5 (中7保4, 中6保6, 中6保5, 中6保4,
# 中5保5, 中5保4, 中4保4) for 9 to 16 numbers, each by the local search of "make" downwards
# from the stored design (or a greedy one), for a budget of CPU seconds that grows with n.
# Every design the tool stores has been proven; rerunning the script resumes from them.
# Usage: tools/wheels/lotto-designs.sh [STORE] [SCALE]   (defaults: data/wheels, 1)
# SCALE multiplies every budget (0.1 for a quick pass).
set -euo pipefail
W=${QUORBEL_WHEELS:-build/quorbel-wheels}
STORE=${1:-data/wheels}
SCALE=${2:-1}

budget() { # n -> CPU seconds
  local base
  case $1 in 9|10|11) base=5 ;; 12) base=10 ;; 13) base=20 ;; 14) base=40 ;; 15) base=80 ;; *) base=120 ;; esac
  awk -v b="$base" -v s="$SCALE" 'BEGIN { printf "%.1f", b * s }'
}

for mt in "7 4" "6 6" "6 5" "6 4" "5 5" "5 4" "4 4"; do
  set -- $mt
  for n in 9 10 11 12 13 14 15 16; do
    "$W" search --n "$n" --m "$1" --t "$2" --store "$STORE" --cpu-seconds "$(budget "$n")" --seed "$n$1$2" | tail -1
  done
done
