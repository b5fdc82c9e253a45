#!/usr/bin/env bash
# Configures and builds the native checks (clang, sanitizers, libFuzzer) in build/native.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root/tests/native" -B "$root/build/native" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/native"
