#!/usr/bin/env bash
# Builds everything and prints the benchmarks' figures, run under Wine on a bench of their own:
# start-up and the idle costs at the dialog side by side with the bare Win32 program, where the
# start-up time goes, the executable's largest contributors, the password checks, and many wrong
# entries in one run.
# Usage: scripts/bench.sh [--idle | --soak-minutes N] [--idle-seconds S] [--before OLDER_EXE] [MILDAN_EXE]
#   MILDAN_EXE: default the build's; another, say an older build, to compare
#   --idle: the idle costs alone; --soak-minutes N: the lock held N minutes alone (see lock_bench)
#   --idle-seconds S: each idle round S seconds long (30 unless given)
#   --before OLDER_EXE: an older build started in turn with MILDAN_EXE and the bare program, each
#   figure of the start-up, the idle rounds and the breakdown printed for both
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source "$root/scripts/set-up-first.sh"

absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
mode=all soak_minutes="" before="" startup_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --idle) mode=idle; shift ;;
    --soak-minutes)
      mode=soak soak_minutes=${2:?"--soak-minutes needs a number of minutes"}; shift 2 ;;
    --idle-seconds)
      startup_options+=(--idle-seconds "${2:?"--idle-seconds needs a number of seconds"}"); shift 2 ;;
    --before)
      before=$(absolute "${2:?"--before needs an executable"}"); startup_options+=(--before "$before"); shift 2 ;;
    *) break ;;
  esac
done

"$root/scripts/build.sh"
build=$root/build/ci
mildan=${1:-$build/program/mildan.exe}
mildan=$(absolute "$mildan")
bare=$build/benchmarks/bare_lock.exe bare_timer=$build/benchmarks/bare_timer.exe

source "$root/tests/bench/bench.sh"
if [ "$mode" = all ]; then
  trap bench_stop EXIT
  bench_start "$build/bench-run"
else
  # A bench of the run's own, removed at the end: a long soak and other runs can go at once.
  trap 'bench_stop; rm -rf "$build/bench-run-$mode-$$"' EXIT
  bench_start "$build/bench-run-$mode-$$"
fi
export MILDAN_EXE=$mildan

if [ "$mode" = soak ]; then
  wine "$build/benchmarks/lock_bench.exe" --soak-minutes "$soak_minutes" </dev/null
  exit
fi
if [ "$mode" = idle ]; then
  echo "== idle at the dialog: $mildan${before:+ (before: $before)}"
  wine "$build/benchmarks/startup_bench.exe" --idle "${startup_options[@]}" "$mildan" "$bare" "$bare_timer" </dev/null
  exit
fi

echo "== start-up: $mildan${before:+ (before: $before)}"
wine "$build/benchmarks/startup_bench.exe" "${startup_options[@]}" "$mildan" "$bare" "$bare_timer" </dev/null

echo "== where the start-up time goes"
breakdown=$root/benchmarks/startup_breakdown.py
wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ \
  /d "$(/usr/bin/python3 -c "import sys; sys.path.insert(0, '$root/benchmarks'); import startup_breakdown; print(startup_breakdown.RELAY_INCLUDE)")" \
  /f </dev/null >/dev/null 2>&1
declare -A exes=([mildan]=$mildan [before]=$before [bare]=$bare) traces=()
names="mildan${before:+ before} bare"
for run in 1 2 3; do
  for name in $names; do
    trace=$BENCH_DIR/$name-$run.trace
    TRACED_WINEDEBUG=+timestamp,+loaddll,+relay wine "$build/benchmarks/startup_bench.exe" --traced "${exes[$name]}" \
      </dev/null 2>"$trace" >/dev/null
    traces[$name]+=${traces[$name]:+,}$trace
  done
done
/usr/bin/python3 "$breakdown" $(for name in $names; do echo "$name=${traces[$name]}"; done)

if [ -f "$(dirname "$mildan")/mildan.map" ]; then
  echo "== mildan.exe: $(stat -c %s "$mildan") bytes; what adds the most to it (bytes, from the link map)"
  /usr/bin/python3 "$root/benchmarks/map_contributors.py" "$(dirname "$mildan")/mildan.map" 12
fi

echo "== password checks and wrong entries"
wine "$build/benchmarks/verifier_bench.exe" </dev/null
wine "$build/benchmarks/lock_bench.exe" </dev/null
