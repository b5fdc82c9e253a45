#!/usr/bin/env python3
"""Writes an .ico of 16-colour images from their pixels as text (see MainIcon.txt).

Usage: make_icon.py SOURCE.txt OUTPUT.ico

The bytes depend on the text alone, so the committed .ico can be checked against its source.
Python's standard library only.
"""
import struct
import sys

TRANSPARENT = "."


class IconSourceError(Exception):
    pass


def parse(text):
    """Returns (palette, images): palette as [(char, (r, g, b))] in entry order, images as
    [(size, rows)] in file order."""
    palette, images = [], []
    block, rows, size = None, [], 0
    for number, line in enumerate(text.splitlines(), 1):
        line = line.rstrip()
        if block is None:
            if not line or line.startswith("#"):
                continue
            words = line.split()
            if words == ["palette"]:
                block = "palette"
            elif len(words) == 2 and words[0] == "image" and words[1].isdigit():
                block, rows, size = "image", [], int(words[1])
            else:
                raise IconSourceError(f"line {number}: expected 'palette' or 'image SIZE'")
        elif line == "end":
            if block == "image":
                if len(rows) != size:
                    raise IconSourceError(f"line {number}: {len(rows)} rows, expected {size}")
                images.append((size, rows))
            block = None
        elif block == "palette":
            words = line.split()
            if len(words) < 2 or len(words[0]) != 1 or len(words[1]) != 6:
                raise IconSourceError(f"line {number}: expected 'CHAR RRGGBB [name]'")
            rgb = bytes.fromhex(words[1])
            palette.append((words[0], (rgb[0], rgb[1], rgb[2])))
        else:
            if len(line) != size:
                raise IconSourceError(f"line {number}: {len(line)} pixels, expected {size}")
            rows.append(line)
    if block is not None:
        raise IconSourceError("missing 'end'")
    chars = [char for char, _ in palette]
    if len(palette) != 16 or len(set(chars)) != 16 or TRANSPARENT in chars:
        raise IconSourceError("the palette needs 16 distinct characters other than '.'")
    for size, rows in images:
        unknown = set("".join(rows)) - set(chars) - {TRANSPARENT}
        if unknown:
            raise IconSourceError(f"image {size}: unknown pixels {''.join(sorted(unknown))}")
    return palette, images


def image_bytes(palette, size, rows):
    """One icon image as it stands in the .ico and in an RT_ICON resource: BITMAPINFOHEADER,
    16 RGBQUADs, the 4-bit colour bitmap and the 1-bit AND mask, both bottom-up, rows padded
    to 4 bytes. Transparent pixels have colour index 0 and a set mask bit."""
    index = {char: i for i, (char, _) in enumerate(palette)}
    colour_stride = (size * 4 + 31) // 32 * 4
    mask_stride = (size + 31) // 32 * 4
    colours, mask = bytearray(), bytearray()
    for row in reversed(rows):
        line = bytearray(colour_stride)
        bits = bytearray(mask_stride)
        for x, char in enumerate(row):
            if char == TRANSPARENT:
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                line[x // 2] |= index[char] << (4 if x % 2 == 0 else 0)
        colours += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0,
                         len(colours) + len(mask), 0, 0, 0, 0)
    quads = b"".join(bytes((b, g, r, 0)) for _, (r, g, b) in palette)
    return header + quads + bytes(colours) + bytes(mask)


def ico_bytes(palette, images):
    blobs = [image_bytes(palette, size, rows) for size, rows in images]
    out = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for (size, _), blob in zip(images, blobs):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    with open(argv[1], encoding="ascii") as source:
        palette, images = parse(source.read())
    with open(argv[2], "wb") as output:
        output.write(ico_bytes(palette, images))


if __name__ == "__main__":
    main(sys.argv)
