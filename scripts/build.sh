#!/usr/bin/env bash
# Installs what is missing, then configures and builds the ci preset (mildan, tests, benchmarks).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

"$root/scripts/setup.sh"
cmake --preset ci >/dev/null
cmake --build --preset ci
