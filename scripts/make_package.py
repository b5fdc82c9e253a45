"""Writes the release zip: mildan.exe and the README's two user guides as text files for Windows.

Usage: make_package.py README_MD MILDAN_EXE ZIP_OUT
The same inputs give the same bytes: entries in a fixed order, all dated SOURCE_DATE_EPOCH (UTC),
no extra fields, no host attributes. Run it with Debian's /usr/bin/python3 (its zlib decides the
compressed bytes).
"""
import os
import sys
import time
import zipfile

# The guides, by their headings in README.md; each runs to the next second-level heading.
GUIDES = [
    ("README-ja.txt", "## 利用者向けガイド (日本語)"),
    ("README-en.txt", "## User guide (English)"),
]
BOM = "\ufeff"
# The earliest time a zip entry can carry (1980-01-01).
ZIP_EPOCH = 315532800


def guide(readme, heading):
    """The section under heading, as Notepad shows it on any system: UTF-8 with a BOM, CRLF."""
    lines = readme.split("\n")
    start = lines.index(heading)
    end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("## ")), len(lines))
    kept = []
    for line in lines[start:end]:
        if line.lstrip().startswith("!["):  # a picture: only the README shows it
            continue
        if not line.strip() and kept and not kept[-1].strip():
            continue
        kept.append(line.rstrip())
    while kept and not kept[-1]:
        kept.pop()
    return (BOM + "\r\n".join(kept) + "\r\n").encode("utf-8")


def entry(name, epoch):
    info = zipfile.ZipInfo(name, date_time=time.gmtime(max(epoch, ZIP_EPOCH))[:6])
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 0  # MS-DOS attributes, the same on every host
    info.external_attr = 0x20  # FILE_ATTRIBUTE_ARCHIVE, as Windows writes it
    return info


def main(readme_path, exe_path, zip_path):
    epoch = int(os.environ["SOURCE_DATE_EPOCH"])
    with open(readme_path, encoding="utf-8") as source:
        readme = source.read().replace("\r\n", "\n")
    with open(exe_path, "rb") as exe:
        files = [("mildan.exe", exe.read())] + [(name, guide(readme, heading)) for name, heading in GUIDES]
    with zipfile.ZipFile(zip_path, "w") as archive:
        for name, data in files:
            archive.writestr(entry(name, epoch), data, compresslevel=9)


if __name__ == "__main__":
    main(*sys.argv[1:])
