#!/usr/bin/env python3
"""What adds the most to an executable: sums the sizes of the input sections that the link kept,
per object file and per library, from a GNU ld map file.

Usage: map_contributors.py MAP [COUNT]
"""
import collections
import re
import sys

SECTION = re.compile(r"^ (\.\S+)(?:\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+))?$")
WRAPPED = re.compile(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)$")


def contributions(path):
    by_object = collections.Counter()
    pending = None
    for line in open(path, encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        if pending is not None:
            wrapped = WRAPPED.match(line)
            if wrapped:
                add(by_object, pending, *wrapped.groups())
            pending = None
            continue
        m = SECTION.match(line)
        if not m:
            continue
        if m.group(2) is None:
            pending = m.group(1)  # long names put address, size and file on the next line
        else:
            add(by_object, m.group(1), m.group(2), m.group(3), m.group(4))
    return by_object


def add(counter, section, address, size, source):
    # Discarded sections are listed at address 0; debug sections do not load.
    if int(address, 16) == 0 or section.startswith(".debug"):
        return
    counter[re.sub(r".*/", "", source)] += int(size, 16)


def main():
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    by_object = contributions(sys.argv[1])
    by_library = collections.Counter()
    for name, size in by_object.items():
        by_library[re.sub(r"\(.*", "", name)] += size
    print(f"  by library (total {sum(by_object.values())}):")
    for name, size in by_library.most_common(count):
        print(f"    {size:8d}  {name}")
    print("  by object file:")
    for name, size in by_object.most_common(count):
        print(f"    {size:8d}  {name}")


if __name__ == "__main__":
    main()
