#!/usr/bin/env bash
# Builds mildan.exe and starts it under Wine in a virtual desktop window (1024x768, with a
# taskbar) on the current X display. With no display it runs on a private one for ten seconds
# and saves a screenshot instead. Settings go to build/mingw/program/mildan.ini.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source "$root/scripts/set-up-first.sh"

"$root/scripts/setup.sh"
cmake --preset mingw >/dev/null
cmake --build --preset mingw --target mildan
exe="$root/build/mingw/program/mildan.exe"

source "$root/tests/bench/bench.sh"
run_dir="$root/build/run"
mkdir -p "$run_dir"
bench_wine_env "$run_dir/prefix"
if [ ! -f "$run_dir/prefix/system.reg" ]; then
  [ -n "${DISPLAY:-}" ] || bench_start_xvfb "$run_dir"
  echo "run: preparing the Wine prefix $run_dir/prefix (once)"
  bench_prepare_prefix "$run_dir/wineboot.log"
  [ -f "$run_dir/xvfb.pid" ] && { kill "$(cat "$run_dir/xvfb.pid")"; rm -f "$run_dir/xvfb.pid"; unset DISPLAY; }
fi

if [ -n "${DISPLAY:-}" ]; then
  echo "run: starting mildan on $DISPLAY (the master code is 736041 unless mildan.ini says otherwise)"
  exec wine explorer /desktop=Default,1024x768 "$exe"
fi

echo "run: no X display (DISPLAY is not set); running mildan on a private Xvfb display for 10 s"
trap 'wineserver -k >/dev/null 2>&1 || true; [ -f "$run_dir/xvfb.pid" ] && kill "$(cat "$run_dir/xvfb.pid")" 2>/dev/null; rm -f "$run_dir/xvfb.pid"' EXIT
bench_start_xvfb "$run_dir"
wine explorer /desktop=Default,1024x768 "$exe" </dev/null >"$run_dir/mildan.log" 2>&1 &
sleep 10
import -window root -display "$DISPLAY" "$run_dir/screenshot.png"
echo "run: screenshot saved to $run_dir/screenshot.png; mildan stopped"
