#!/usr/bin/env bash
# Reads the shortcut with a parser that is not ours (liblnk's lnkinfo), so that a file the shell
# link object could read back but that is not a proper .lnk cannot pass. Runs the probe (a
# Windows program) under the bench's Wine, under a plain name and under one that holds 表.
# Usage: startup-shortcut-lnkinfo.sh WINE-EXEC PROBE
set -euo pipefail
wine_exec=$1 probe=$2
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "no test bench; run the tests with scripts/test.sh" >&2
  exit 2
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The name Wine gives a path outside its C: drive: Z: is the root. Worked out here rather than
# by winepath, a Wine process of its own that now and then fails to start on a loaded machine.
windows_path() { local path=$1; printf 'Z:%s' "${path//\//\\}"; }

# The value of one "Name : value" line of lnkinfo's output.
field() { sed -n "s/^\t$1[[:space:]]*: //p" "$2"; }

failed=0
for exe_name in mildan/mildan.exe 表/表示.exe; do
  run="$tmp/run-${exe_name%%/*}"
  exe="$run/$exe_name"
  mkdir -p "$(dirname "$exe")" "$run/startup"
  cp "$probe" "$exe"
  "$wine_exec" "$exe" "$(windows_path "$run/startup")" </dev/null
  lnk="$run/startup/mildan.lnk"
  [ -f "$lnk" ] || { echo "$exe_name: no $lnk"; failed=1; continue; }
  lnkinfo -c windows-932 "$lnk" >"$run/lnkinfo.txt"
  cat "$run/lnkinfo.txt"
  want_target=$(windows_path "$exe")
  want_directory=$(windows_path "$(dirname "$exe")")\\
  for check in "Local path|$want_target" "Working directory|$want_directory"; do
    name=${check%%|*} want=${check#*|}
    got=$(field "$name" "$run/lnkinfo.txt")
    if [ "$got" != "$want" ]; then
      echo "$exe_name: $name is '$got', expected '$want'"
      failed=1
    fi
  done
done
exit $failed
