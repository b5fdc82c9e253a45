#!/usr/bin/env bash
# The Wine test bench: one Xvfb display, one fresh WINEPREFIX, one persistent wineserver and
# one virtual desktop (1024x768, with its taskbar) shared by every wine process of the run.
# Source it, then: bench_start DIR [WIDTHxHEIGHT]; ...; bench_stop. What it starts it stops, by PID.
# bench_start_two_displays DIR gives instead two monitors without a virtual desktop (see there);
# bench_start_plugged_displays DIR one monitor to which a test plugs more (see there).

BENCH_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

bench_wine_env() {
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  export WINEPREFIX=$1 WINEDEBUG=-all WINEARCH=win64
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winedbg.exe=d"
}

# Starts an X server (Xvfb or Xephyr, with its arguments) on a free display; its PID goes to
# DIR/NAME.pid, its display number to stdout. Servers starting at once on this machine can race
# for a display number: the loser ends, and is started again.
bench_start_x() {
  local dir=$1 name=$2 fd n="" i attempt
  shift 2
  for attempt in 1 2 3; do
    # A FIFO opened for reading and writing: never at its end, however early the server writes.
    rm -f "$dir/$name.fifo"
    mkfifo "$dir/$name.fifo"
    exec {fd}<>"$dir/$name.fifo"
    "$@" -displayfd "$fd" -nolisten tcp </dev/null >"$dir/$name.log" 2>&1 &
    echo $! >"$dir/$name.pid"
    for i in $(seq 300); do
      read -r -t 0.1 n <&"$fd" && break
      kill -0 "$(cat "$dir/$name.pid")" 2>/dev/null || break
    done
    exec {fd}<&-
    rm -f "$dir/$name.fifo"
    [ -n "$n" ] && { echo "$n"; return 0; }
    kill "$(cat "$dir/$name.pid")" 2>/dev/null || true
  done
  echo "bench: $name did not start" >&2
  cat "$dir/$name.log" >&2
  return 1
}

# Starts Xvfb (1024x768 unless another size is given) on a free display and exports DISPLAY.
bench_start_xvfb() {
  local n
  n=$(bench_start_x "$1" xvfb Xvfb -screen 0 "${2:-1024x768}x24") || return 1
  export DISPLAY=":$n"
}

# Creates the prefix (WINEPREFIX) with Japanese fonts and the desktop settings of REGFILE
# (default: the virtual desktop with a taskbar), and leaves a persistent wineserver running for it.
bench_prepare_prefix() {
  local log=$1 regfile=${2:-$BENCH_HERE/prefix.reg} size=${3:-}
  wineboot -i </dev/null >"$log" 2>&1
  wineserver -p </dev/null >/dev/null 2>&1 || true
  ln -sf /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  # Z: is the root; not winepath, a Wine process of its own that now and then fails to start.
  wine regedit /S "Z:${regfile//\//\\}" </dev/null >>"$log" 2>&1
  [ -z "$size" ] || wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d "$size" /f \
    </dev/null >>"$log" 2>&1
  local face
  for face in "ＭＳ Ｐゴシック" "ＭＳ ゴシック" "MS PGothic" "MS Gothic" "MS UI Gothic" "MS Shell Dlg" "MS Shell Dlg 2" "Tahoma"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$face" /t REG_SZ /d IPAPGothic /f </dev/null >>"$log" 2>&1
  done
  # Restart so that the desktop settings hold from the first window on.
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  wineserver -p </dev/null >/dev/null 2>&1 || true
}

# The desktop is 1024x768 unless another size is given (a display of a higher scale has more pixels).
bench_start() {
  local size=${2:-1024x768}
  rm -rf "$1"; mkdir -p "$1"
  BENCH_DIR=$(cd "$1" && pwd)
  bench_wine_env "$BENCH_DIR/prefix"
  bench_start_xvfb "$BENCH_DIR" "$size"
  bench_prepare_prefix "$BENCH_DIR/wineboot.log" "$BENCH_HERE/prefix.reg" "$size"
  # Keeps the desktop and its taskbar up for the whole run.
  wine explorer "/desktop=Default,$size" </dev/null >"$BENCH_DIR/desktop.log" 2>&1 &
  echo $! >"$BENCH_DIR/desktop.pid"
  local i
  for i in $(seq 100); do
    wine reg query 'HKCU\Software\Wine\Explorer' </dev/null >/dev/null 2>&1 && break
  done
  echo "$DISPLAY" >"$BENCH_DIR/display"
}

# Two monitors, as Wine sees them without its virtual desktop: an Xephyr with Xinerama and two
# screens (1024x768 at (0,0), primary, and 800x600 at (1024,0)) nested in an Xvfb. Wine takes
# the monitors from Xinerama only with UseXRandR=N (two-displays.reg).
bench_start_two_displays() {
  rm -rf "$1"; mkdir -p "$1"
  BENCH_DIR=$(cd "$1" && pwd)
  bench_wine_env "$BENCH_DIR/prefix"
  local outer inner
  outer=$(bench_start_x "$BENCH_DIR" xvfb Xvfb -screen 0 2000x1000x24) || return 1
  inner=$(DISPLAY=":$outer" bench_start_x "$BENCH_DIR" xephyr \
    Xephyr -ac +xinerama -screen 1024x768 -screen 800x600) || return 1
  export DISPLAY=":$inner"
  bench_prepare_prefix "$BENCH_DIR/wineboot.log" "$BENCH_HERE/two-displays.reg"
  echo "$DISPLAY" >"$BENCH_DIR/display"
}

# Displays plugged in and out while Wine runs: an Xvnc (1024x768 at first, one RandR output), to
# which a remote desktop client asks for more screens (RFB's SetDesktopSize, on a port of the
# loopback, exported as MILDAN_BENCH_RFB_PORT); Xvnc makes an output for each and Wine, without its
# virtual desktop and with XRandR, takes them as monitors added. Xvnc has no -displayfd: free
# display numbers are tried until one starts.
bench_start_plugged_displays() {
  rm -rf "$1"; mkdir -p "$1"
  BENCH_DIR=$(cd "$1" && pwd)
  bench_wine_env "$BENCH_DIR/prefix"
  local n port="" i
  for n in $(shuf -i 40-89); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvnc ":$n" -geometry 1024x768 -depth 24 -SecurityTypes None -localhost -rfbport $((5900 + n)) \
      -nolisten tcp </dev/null >"$BENCH_DIR/xvnc.log" 2>&1 &
    echo $! >"$BENCH_DIR/xvnc.pid"
    for i in $(seq 100); do
      grep -q "Listening for VNC connections.*port $((5900 + n))" "$BENCH_DIR/xvnc.log" && [ -e "/tmp/.X11-unix/X$n" ] &&
        { port=$((5900 + n)); break; }
      kill -0 "$(cat "$BENCH_DIR/xvnc.pid")" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$port" ] && break
    kill "$(cat "$BENCH_DIR/xvnc.pid")" 2>/dev/null || true
    wait "$(cat "$BENCH_DIR/xvnc.pid")" 2>/dev/null || true
  done
  if [ -z "$port" ]; then
    echo "bench: Xvnc did not start" >&2
    cat "$BENCH_DIR/xvnc.log" >&2
    return 1
  fi
  export DISPLAY=":$n" MILDAN_BENCH_RFB_PORT=$port
  bench_prepare_prefix "$BENCH_DIR/wineboot.log" "$BENCH_HERE/plugged-displays.reg"
  echo "$DISPLAY" >"$BENCH_DIR/display"
}

bench_stop() {
  [ -n "${BENCH_DIR:-}" ] || return 0
  WINEPREFIX="$BENCH_DIR/prefix" wineserver -k >/dev/null 2>&1 || true
  local f
  for f in desktop xephyr xvfb xvnc; do
    [ -f "$BENCH_DIR/$f.pid" ] && kill "$(cat "$BENCH_DIR/$f.pid")" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  BENCH_DIR=""
}
