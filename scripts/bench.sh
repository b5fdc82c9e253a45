#!/usr/bin/env bash
# Builds everything and prints the timings of the benchmarks, run under Wine on a bench of their own.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

"$root/scripts/build.sh"

source "$root/tests/bench/bench.sh"
trap bench_stop EXIT
bench_start "$root/build/ci/bench-run"
wine "$root/build/ci/benchmarks/verifier_bench.exe" </dev/null
wine "$root/build/ci/benchmarks/lock_bench.exe" </dev/null
