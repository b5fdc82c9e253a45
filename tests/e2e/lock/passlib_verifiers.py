#!/usr/bin/python3
"""Checks with passlib each verifier that the end-to-end rows logged, one file per row:
the password's bytes in hex, a blank, the verifier as mildan.ini holds it.

Usage: passlib_verifiers.py FOLDER
"""
import pathlib
import sys

from passlib.hash import pbkdf2_sha256

folder = pathlib.Path(sys.argv[1])
logs = sorted(folder.glob("*.txt")) if folder.is_dir() else []
if not logs:
    sys.exit(f"no verifier was logged in {folder}")
failures = []
for log in logs:
    for line in log.read_bytes().decode("ascii", errors="replace").splitlines():
        password_hex, _, verifier = line.partition(" ")
        password = bytes.fromhex(password_hex)
        try:
            ok = pbkdf2_sha256.verify(password, verifier) and not pbkdf2_sha256.verify(password + b"x", verifier)
        except ValueError as error:
            ok = False
            verifier += f" ({error})"
        print(("ok   " if ok else "FAIL ") + f"{log.stem}: {verifier}")
        if not ok:
            failures.append(log.stem)
if failures:
    sys.exit(f"{len(failures)} verifier(s) not verified by passlib")
