#!/usr/bin/env bash
# Runs one fuzz target for a time over its committed seeds, then prints its figures.
# run-target.sh EXECUTABLE SEED_FOLDER WORK_FOLDER SECONDS
# SEED_FOLDER holds corpus/ (the seeds, regression inputs among them) and, if any, dictionary.
# New inputs go to WORK_FOLDER/corpus, findings to WORK_FOLDER/findings.
set -euo pipefail
exe=$1 seeds=$2 work=$3 seconds=$4
name=$(basename "$exe")
mkdir -p "$work/corpus" "$work/findings"
# One input taking a minute is a hang, even on a machine shared with builds.
options=(-max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 -print_final_stats=1
         -artifact_prefix="$work/findings/")
[ -f "$seeds/dictionary" ] && options+=(-dict="$seeds/dictionary")
log="$work/fuzz.log"
status=0
"$exe" "${options[@]}" "$work/corpus" "$seeds/corpus" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  tail -n 60 "$log"
  echo "$name: FAILED (exit $status); the input is in $work/findings"
  exit "$status"
fi
# The last status line has the coverage; the final statistics the executions and their rate.
status_line=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$status_line")
ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$status_line")
corpus=$(sed -n 's/.* corp: \([0-9]*\/[0-9]*[a-zA-Z]*\).*/\1/p' <<<"$status_line")
echo "$name: ${seconds} s, $runs executions, $rate exec/s, cov $cov, ft $ft, corpus $corpus" | tee "$work/summary"
