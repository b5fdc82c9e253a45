#!/usr/bin/env bash
# Runs a test program on a bench of two displays of its own (bench_start_two_displays), then
# stops that bench. Usage: two-displays-run.sh BENCH_DIR PROGRAM [ARGUMENTS...]
set -uo pipefail
source "$(dirname "$0")/bench.sh"
dir=$1
shift
trap bench_stop EXIT
bench_start_two_displays "$dir" || exit 1
"$(dirname "$0")/wine-exec.sh" "$@"
