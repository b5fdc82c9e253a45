#!/usr/bin/env bash
# Runs a Windows program of the build under the bench's Wine (started by scripts/test.sh).
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wine-exec: no test bench; run the tests with scripts/test.sh" >&2
  exit 2
fi
# Now and then, on a loaded machine, wine ends at once with a failure before the program has
# started: no output at all (a test program always prints first). Such a start is tried once more.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for attempt in 1 2; do
  wine "$@" >"$dir/out" 2>"$dir/err"
  status=$?
  if [ "$status" -ne 0 ] && [ "$attempt" -eq 1 ] && [ ! -s "$dir/out" ] && [ ! -s "$dir/err" ]; then
    echo "wine-exec: wine ended at once with status $status and no output; starting it again" >&2
    continue
  fi
  break
done
cat "$dir/out"
cat "$dir/err" >&2
exit "$status"
