#!/usr/bin/env bash
# The on-the-spot wheels of docs/wheels.md's table: each request built by `quorbel-wheels
# make` in 3 seconds of CPU time (seed 1), printed as a table row with the start and the
# bets reached. The 16-number rows without the shipped formula come from bench_wheel_builder.
# Usage: tools/wheels/on-the-spot.sh [QUORBEL_WHEELS]   (default build/quorbel-wheels)
set -euo pipefail
W=${1:-${QUORBEL_WHEELS:-build/quorbel-wheels}}
ALL_EIGHT="sum=80-200 odd=2-5 big=2-5 consecutive=0-2 zones=1-4/1-4/1-4 ac=4-15 tail=1-2 primes=1-4"

row() { # label numbers bankers guarantee where tolerance
  local label=$1 numbers=$2 bankers=$3 guarantee=$4 where=$5 tolerance=$6 err
  err=$(mktemp)
  local bets
  bets=$("$W" make --numbers "$numbers" --bankers "$bankers" --guarantee "$guarantee" --where "$where" \
    --tolerance "$tolerance" --mode proven --cpu-seconds 3 2>"$err" | wc -l)
  local start
  start=$(grep -o '起点 [0-9]* 注' "$err" | grep -o '[0-9]*' || echo "-")
  local from
  from=$(grep -o '从公式 [^ ，]*' "$err" | sed 's/从公式 //' || true)
  echo "| $label | $guarantee | ${start} (${from:-greedy}) | $bets |"
  rm -f "$err"
}

echo "| request | guarantee | start | bets after 3 s |"
echo "|---|---|---:|---:|"
row "17 numbers" "$(seq -s' ' 1 17)" "" 中7保6 "" 0
row "17 numbers" "$(seq -s' ' 1 17)" "" 中7保5 "" 0
row "20 numbers" "$(seq -s' ' 1 20)" "" 中7保6 "" 0
row "20 numbers" "$(seq -s' ' 1 20)" "" 中7保5 "" 0
row "20 numbers, banker 20" "$(seq -s' ' 1 20)" "20" 中7保6 "" 0
row "14 numbers, all eight conditions, e = 1" "1 3 5 8 11 14 17 20 23 26 29 32 35 38" "" 中7保6 "$ALL_EIGHT" 1
row "14 numbers, bankers 07 22, three conditions, e = 1" "2 4 7 9 13 15 18 22 24 27 31 33 36 40" "7 22" 中6保5 \
  "sum=90-200 odd=2-5 big=2-5" 1
row "20 numbers, odd 2-5" "$(seq -s' ' 1 20)" "" 中4保4 "odd=2-5" 0
row "25 numbers" "$(seq -s' ' 1 25)" "" 中4保4 "" 0
row "25 numbers" "$(seq -s' ' 1 25)" "" 中7保5 "" 0
