#!/usr/bin/env bash
# Runs a Windows program of the build under the bench's Wine (started by scripts/test.sh).
if [ -z "${WINEPREFIX:-}" ] || [ -z "${DISPLAY:-}" ]; then
  echo "wine-exec: no test bench; run the tests with scripts/test.sh" >&2
  exit 2
fi
exec wine "$@"
