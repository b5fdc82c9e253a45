#!/usr/bin/python3
"""Our verifiers, made under Wine, checked on the host by passlib, and passlib's checked by ours.

Usage: passlib_cross_check.py WINE_RUNNER VERIFIER_PROBE_EXE
"""
import os
import subprocess
import sys

from passlib.hash import pbkdf2_sha256

runner, probe = sys.argv[1:3]
failures = []


def run_probe(*args):
    return subprocess.run([runner, probe, *args], stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=120)


def make(password, rounds=None, salt=None):
    extra = [] if rounds is None else [str(rounds), salt.hex()]
    result = run_probe("make", password.hex(), *extra)
    if result.returncode != 0:
        sys.exit(f"probe failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
    return result.stdout.decode("ascii").strip()


def probe_matches(password, stored):
    result = run_probe("match", password.hex(), stored)
    if result.returncode not in (0, 1):
        sys.exit(f"probe failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
    return result.returncode == 0


def expect(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


passwords = [
    "パスワード".encode("cp932"),
    b"secret1",
    "表示".encode("cp932"),  # second byte 0x5C
    "ﾊﾟｽﾜｰﾄﾞ　全角".encode("cp932"),
    bytes(range(1, 256)) * 2,  # longer than the HMAC block, and not all valid code page 932
]

# The default cost, once.
katakana = passwords[0]
verifier = make(katakana)
parsed = pbkdf2_sha256.from_string(verifier)
expect(parsed.rounds == 600000 and len(parsed.salt) == 16, f"default form: {verifier}")
expect(pbkdf2_sha256.verify(katakana, verifier), "passlib verifies our default verifier")
expect(not pbkdf2_sha256.verify(katakana[:-2], verifier), "passlib refuses a near miss")

for password in passwords:
    label = password[:12].hex()
    ours = make(password, 1000, os.urandom(16))
    expect(pbkdf2_sha256.verify(password, ours), f"passlib verifies ours for {label}: {ours}")
    expect(not pbkdf2_sha256.verify(password + b"x", ours), f"passlib refuses a near miss of {label}")

    theirs = pbkdf2_sha256.using(rounds=1000).hash(password)
    expect(probe_matches(password, theirs), f"ours verifies passlib's for {label}: {theirs}")
    expect(not probe_matches(password[:-1], theirs), f"ours refuses a near miss of {label}")

if failures:
    sys.exit(f"{len(failures)} check(s) failed")
