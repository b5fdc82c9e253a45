#!/usr/bin/env bash
# Builds mildan and every test for Windows, and runs them all under Wine on a bench of their own.
# Arguments go to ctest (for example: -R IniGT).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

"$root/scripts/build.sh"

source "$root/tests/bench/bench.sh"
trap bench_stop EXIT
bench_start "$root/build/ci/bench"
export MILDAN_SCREENSHOTS="$root/build/ci/screenshots"
mkdir -p "$MILDAN_SCREENSHOTS"
ctest --preset ci "$@"
