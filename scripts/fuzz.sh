#!/usr/bin/env bash
# Runs the fuzz targets long, one after another, each over its seeds and what earlier long runs
# found, and prints per target its executions, executions per second and coverage.
# fuzz.sh [SECONDS [TARGET...]]   (default: 600 s each; targets as in tests/fuzz, e.g. path_parts)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(message_trim path_parts setting_marks startup_value verifier_text)

"$root/scripts/setup.sh"
"$root/scripts/native-build.sh" >/dev/null
for target in "${targets[@]}"; do
  "$root/tests/fuzz/run-target.sh" "$root/build/native/${target}_fuzz" "$root/tests/fuzz/$target" \
    "$root/build/native/fuzz-long/$target" "$seconds"
done
