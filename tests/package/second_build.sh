#!/usr/bin/env bash
# Builds the package again from a copy of the sources at another path, in a fresh build folder,
# and compares it with the first (build/dist): the zip and mildan.exe must have the same bytes.
# Usage: second_build.sh SOURCE_DIR WORK_DIR
set -euo pipefail
src=$1 work=$2
copy="$work/mildan"
rm -rf "$work"
mkdir -p "$copy"
tar -C "$src" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xf -
# The copy has no history: give it the time package.sh took from the first one's.
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$src" log -1 --format=%ct)}
if ! SOURCE_DATE_EPOCH=$epoch "$copy/scripts/package.sh" >"$work/package.log" 2>&1; then
  cat "$work/package.log"
  exit 1
fi
echo "first ($src):"
cat "$src/build/dist/SHA256SUMS"
echo "second ($copy):"
cat "$copy/build/dist/SHA256SUMS"
cmp "$src/build/dist/SHA256SUMS" "$copy/build/dist/SHA256SUMS"
for file in "$src"/build/dist/*.zip; do
  cmp "$file" "$copy/build/dist/$(basename "$file")"
done
echo "the same bytes"
