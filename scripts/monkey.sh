#!/usr/bin/env bash
# Runs the monkey long: random streams of desktop events against mildan.exe on a bench of its own,
# the lock's invariants checked after each event, breaks shrunk and printed for the regression
# table. Usage: scripts/monkey.sh [MINUTES [SEED]] (default 60 minutes, seed 1); more arguments go
# to the monkey (for example --kinds all,-SecondStart or --events 60).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/set-up-first.sh"
minutes=${1:-60}
seed=${2:-1}
shift $(($# < 2 ? $# : 2))

"$root/scripts/build.sh"
source "$root/tests/bench/bench.sh"
trap bench_stop EXIT
bench_start "$root/build/monkey/bench"
export MILDAN_SCREENSHOTS="$root/build/monkey/screenshots"
mkdir -p "$MILDAN_SCREENSHOTS"
# wine itself rather than wine-exec.sh, so that the log shows each seed as it runs.
wine "$root/build/ci/tests/monkey/monkey_driver.exe" \
  --minutes "$minutes" --seeds "$seed" "$@" 2>&1 | tee "$root/build/monkey/log"
