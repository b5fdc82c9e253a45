#!/usr/bin/env bash
# Takes the README's pictures from the real mildan.exe under Wine, on a bench of their own, and
# saves them as docs/images/first-run-setup.png, lock-screen.png, unlock-success.png and
# settings-dialog.png; then, on a bench whose desktop has the pixels of a display of 200 %,
# settings-dialog-192dpi.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source "$root/scripts/set-up-first.sh"

"$root/scripts/build.sh"

source "$root/tests/bench/bench.sh"
trap bench_stop EXIT
shots="$root/build/ci/screenshots-shots"
rm -rf "$shots"
mkdir -p "$shots" "$root/docs/images"
bench_start "$root/build/ci/screenshots-bench"
MILDAN_SCREENSHOTS="$shots" wine "$root/build/ci/tests/e2e/screenshots/readme_screenshots.exe" </dev/null
bench_stop
bench_start "$root/build/ci/screenshots-bench" 2048x1536
MILDAN_SCREENSHOTS="$shots" wine "$root/build/ci/tests/e2e/screenshots/readme_screenshots.exe" 192 </dev/null

# The driver writes uncompressed PNGs; the same pixels, deflated, and nothing else in the file.
/usr/bin/python3 - "$shots" "$root/docs/images" first-run-setup lock-screen unlock-success settings-dialog \
  settings-dialog-192dpi <<'EOF'
import struct, sys, zlib

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

source, target, names = sys.argv[1], sys.argv[2], sys.argv[3:]
for name in names:
    png = open(f"{source}/{name}.png", "rb").read()
    chunks, at = {}, 8
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        chunks[kind] = chunks.get(kind, b"") + png[at + 8:at + 8 + length]
        at += 12 + length
    pixels = zlib.decompress(chunks[b"IDAT"])
    with open(f"{target}/{name}.png", "wb") as out:
        out.write(png[:8] + chunk(b"IHDR", chunks[b"IHDR"]) + chunk(b"IDAT", zlib.compress(pixels, 9))
                  + chunk(b"IEND", b""))
    print(f"screenshots: docs/images/{name}.png")
EOF
