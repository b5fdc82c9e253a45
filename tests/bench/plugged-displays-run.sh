#!/usr/bin/env bash
# Runs a test program on a bench of its own whose displays the test plugs in and out
# (bench_start_plugged_displays), then stops that bench. Usage: plugged-displays-run.sh BENCH_DIR PROGRAM [ARGUMENTS...]
set -uo pipefail
source "$(dirname "$0")/bench.sh"
dir=$1
shift
trap bench_stop EXIT
bench_start_plugged_displays "$dir" || exit 1
"$(dirname "$0")/wine-exec.sh" "$@"
