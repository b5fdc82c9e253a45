#!/usr/bin/env bash
# Runs a test program on a bench of its own whose desktop has the size given (bench_start), then
# stops that bench. Usage: desktop-run.sh BENCH_DIR WIDTHxHEIGHT PROGRAM [ARGUMENTS...]
set -uo pipefail
source "$(dirname "$0")/bench.sh"
dir=$1
size=$2
shift 2
trap bench_stop EXIT
bench_start "$dir" "$size" || exit 1
"$(dirname "$0")/wine-exec.sh" "$@"
