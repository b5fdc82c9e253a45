#!/usr/bin/env bash
# Builds the Release mildan.exe (preset "release", build/release) and writes the package a Windows
# user downloads: build/dist/mildan-VERSION-win64.zip (mildan.exe, README-ja.txt, README-en.txt)
# and build/dist/SHA256SUMS for the zip and the executable. The same sources give the same bytes;
# the file times in the zip are SOURCE_DATE_EPOCH, by default the last commit's time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

"$root/scripts/setup.sh"
cmake --preset release >/dev/null
cmake --build --preset release
exe="$root/build/release/program/mildan.exe"
version=$(sed -n 's/^#define MILDAN_PRODUCT_VERSION_TEXT "\(.*\)"$/\1/p' "$root/build/release/resources/Version.h")
[ -n "$version" ] || { echo "package: no product version in build/release/resources/Version.h" >&2; exit 1; }

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || true)
  if [ -z "$SOURCE_DATE_EPOCH" ]; then
    SOURCE_DATE_EPOCH=315532800
    echo "package: no git history; the zip's file times are 1980-01-01 (set SOURCE_DATE_EPOCH to choose)" >&2
  fi
fi
export SOURCE_DATE_EPOCH

dist="$root/build/dist"
zip="mildan-$version-win64.zip"
rm -rf "$dist"
mkdir -p "$dist"
# Debian's Python: its zlib makes the compressed bytes.
/usr/bin/python3 "$root/scripts/make_package.py" "$root/README.md" "$exe" "$dist/$zip"
{
  (cd "$dist" && sha256sum "$zip")
  echo "$(sha256sum <"$exe" | cut -d' ' -f1)  mildan.exe"
} >"$dist/SHA256SUMS"

echo "package: $dist/$zip ($(stat -c %s "$dist/$zip") bytes)"
cat "$dist/SHA256SUMS"
