#!/usr/bin/env python3
"""Reads each Start menu shortcut that the settings' scenarios left (NAME.lnk, with NAME.txt: the
target, the working directory and the key in hexadecimal) with parsers that are not the shell link
object that wrote it: lnkinfo (liblnk) for the target and the working directory, and the header's
HotKeyFlags field (MS-SHLLINK 2.1, offset 0x40) read here, since this liblnk reports the header's
file size as its "Hot Key value".

Usage: start_menu_shortcuts.py DIR
"""
import pathlib
import struct
import subprocess
import sys

SHELL_LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")


def field(output, name):
    for line in output.splitlines():
        key, _, value = line.strip().partition(":")
        if key.strip() == name:
            return value.strip()
    return None


def check(lnk):
    target, directory, key = lnk.with_suffix(".txt").read_text(encoding="cp932").split("\n")[:3]
    data = lnk.read_bytes()
    problems = []
    if struct.unpack_from("<I", data, 0)[0] != 0x4C or data[4:20] != SHELL_LINK_CLSID:
        problems.append("no shell link header")
    hot_key = struct.unpack_from("<H", data, 0x40)[0]
    if hot_key != int(key, 16):
        problems.append(f"HotKeyFlags {hot_key:04x}, expected {key}")
    info = subprocess.run(["lnkinfo", "-c", "windows-932", str(lnk)], check=True, capture_output=True, text=True).stdout
    for name, want in (("Local path", target), ("Working directory", directory)):
        if field(info, name) != want:
            problems.append(f"{name} is {field(info, name)!r}, expected {want!r}")
    print(f"{lnk.name}: key {hot_key:04x}, {field(info, 'Local path')}" + "".join(f"; {p}" for p in problems))
    return not problems


def main():
    shortcuts = sorted(pathlib.Path(sys.argv[1]).glob("*.lnk"))
    if not shortcuts:
        print("no Start menu shortcut was left to read")
        return 1
    return 0 if all([check(lnk) for lnk in shortcuts]) else 1


if __name__ == "__main__":
    sys.exit(main())
