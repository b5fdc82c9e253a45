#!/usr/bin/env bash
# Builds mildan and every test for Windows, and runs them all under Wine on a bench of their own;
# before that, the native checks of the byte handling (sanitized unit tests, a short run of each
# fuzz target). Arguments go to both ctest runs (for example: -R IniGT).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source "$root/scripts/set-up-first.sh"

"$root/scripts/build.sh"
"$root/scripts/native-build.sh"
rm -f "$root"/build/native/fuzz/*/summary
# The fuzz targets run side by side, one to a core.
ctest --test-dir "$root/build/native" --output-on-failure -j "$(nproc)" "$@"
cat "$root"/build/native/fuzz/*/summary 2>/dev/null || true

source "$root/tests/bench/bench.sh"
trap bench_stop EXIT
bench_start "$root/build/ci/bench"
export MILDAN_SCREENSHOTS="$root/build/ci/screenshots"
mkdir -p "$MILDAN_SCREENSHOTS"
# The monkey's figures, which ctest shows only for a failed test: each run writes its closing line
# to a file of its own after every case, so that a run that fails, or is stopped at its timeout
# (and then never prints it), still leaves them.
summaries="$root/build/ci/tests/monkey"
rm -f "$summaries"/summary-*
status=0
ctest --preset ci "$@" || status=$?
for summary in "$summaries"/summary-*; do
  if [ -f "$summary" ]; then echo "$(tr -d '\r' <"$summary")  (${summary##*/summary-})"; fi
done
exit "$status"
