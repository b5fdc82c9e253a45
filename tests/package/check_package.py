"""The release package in build/dist as a Windows user gets it: unpacked by unzip, checked by
sha256sum, its guides read as bytes.

Usage: check_package.py DIST_DIR VERSION SOURCE_DIR [unittest arguments, e.g. a class name]
Needs Debian's python3-pefile (run it with /usr/bin/python3), unzip and sha256sum.
"""
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

import pefile

DIST, VERSION, SOURCE = os.path.abspath(sys.argv[1]), sys.argv[2], os.path.abspath(sys.argv[3])
ZIP_NAME = f"mildan-{VERSION}-win64.zip"
ZIP = os.path.join(DIST, ZIP_NAME)
BUILT_EXE = os.path.join(SOURCE, "build", "release", "program", "mildan.exe")
ENTRIES = ["mildan.exe", "README-ja.txt", "README-en.txt"]
BOM = b"\xef\xbb\xbf"


def source_date_epoch():
    """The time package.sh gives the entries: SOURCE_DATE_EPOCH, else the last commit's."""
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    return int(subprocess.run(["git", "-C", SOURCE, "log", "-1", "--format=%ct"], check=True,
                              capture_output=True, text=True).stdout)


class Unpacked(unittest.TestCase):
    """The zip unpacked by an independent tool into a fresh folder."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        subprocess.run(["unzip", "-q", ZIP, "-d", self.folder.name], check=True)

    def read(self, name):
        with open(os.path.join(self.folder.name, name), "rb") as file:
            return file.read()


class Zip(Unpacked):
    def test_dist_holds_the_zip_and_its_checksums_alone(self):
        self.assertEqual(sorted(os.listdir(DIST)), sorted([ZIP_NAME, "SHA256SUMS"]))

    def test_holds_the_program_and_the_two_guides_in_a_fixed_order(self):
        self.assertEqual(sorted(os.listdir(self.folder.name)), sorted(ENTRIES))
        with zipfile.ZipFile(ZIP) as archive:
            self.assertIsNone(archive.testzip())
            self.assertEqual(archive.namelist(), ENTRIES)

    def test_entries_carry_nothing_of_the_machine_that_made_them(self):
        # An entry's time counts in two-second steps from 1980 on.
        expected = time.gmtime(max(source_date_epoch(), 315532800) // 2 * 2)[:6]
        with zipfile.ZipFile(ZIP) as archive:
            for info in archive.infolist():
                with self.subTest(entry=info.filename):
                    self.assertEqual(info.date_time, expected)
                    self.assertEqual(info.extra, b"")
                    self.assertEqual(info.comment, b"")
                    self.assertEqual((info.create_system, info.external_attr), (0, 0x20))
                    self.assertEqual(info.compress_type, zipfile.ZIP_DEFLATED)

    def test_program_is_the_release_build_of_this_version(self):
        exe = self.read("mildan.exe")
        with open(BUILT_EXE, "rb") as built:
            self.assertEqual(exe, built.read())
        pe = pefile.PE(data=exe)
        self.assertEqual(pe.FILE_HEADER.TimeDateStamp, 0, "a time stamp makes every build differ")
        self.assertFalse(hasattr(pe, "DIRECTORY_ENTRY_DEBUG"), "no debug directory")
        strings = {key.decode(): value.decode() for table in pe.FileInfo[0] if table.Key == b"StringFileInfo"
                   for strings in table.StringTable for key, value in strings.entries.items()}
        self.assertEqual(strings["ProductVersion"], VERSION)
        self.assertNotIn(SOURCE.encode(), exe, "no source or build path in the program")


class Checksums(Unpacked):
    def setUp(self):
        super().setUp()
        with open(os.path.join(DIST, "SHA256SUMS"), "rb") as sums:
            self.text = sums.read()

    def test_list_the_zip_and_the_program_as_sha256sum_writes_them(self):
        lines = self.text.decode("ascii").split("\n")
        self.assertEqual(lines[-1], "", "ends with a newline")
        names = []
        for line in lines[:-1]:
            match = re.fullmatch(r"([0-9a-f]{64})  (\S+)", line)
            self.assertIsNotNone(match, line)
            names.append(match.group(2))
        self.assertEqual(names, [ZIP_NAME, "mildan.exe"])

    def test_values_are_those_of_the_files(self):
        with open(ZIP, "rb") as archive:
            digests = {ZIP_NAME: hashlib.sha256(archive.read()).hexdigest(),
                       "mildan.exe": hashlib.sha256(self.read("mildan.exe")).hexdigest()}
        listed = dict(reversed(line.split("  ")) for line in self.text.decode("ascii").splitlines())
        self.assertEqual(listed, digests)

    def test_sha256sum_checks_the_download_and_the_unpacked_program(self):
        os.symlink(ZIP, os.path.join(self.folder.name, ZIP_NAME))
        checked = subprocess.run(["sha256sum", "-c", os.path.join(DIST, "SHA256SUMS")], cwd=self.folder.name,
                                 capture_output=True, text=True, env=dict(os.environ, LC_ALL="C"))
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)
        self.assertEqual(checked.stdout.split("\n")[:2], [f"{ZIP_NAME}: OK", "mildan.exe: OK"])


class Guides(Unpacked):
    CASES = [
        # (file, its heading in README.md, text only that guide has, the other guide's heading)
        ("README-ja.txt", "## 利用者向けガイド (日本語)", "パスワードを設定してください（空白無効）",
         "## User guide (English)"),
        ("README-en.txt", "## User guide (English)", "Checking a download", "## 利用者向けガイド (日本語)"),
    ]

    def readme_section(self, heading):
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as readme:
            lines = readme.read().split("\n")
        start = lines.index(heading)
        end = next((i for i in range(start + 1, len(lines)) if lines[i].startswith("## ")), len(lines))
        return [line for line in lines[start:end] if line.strip() and not line.lstrip().startswith("![")]

    def test_utf8_with_a_bom_and_crlf_line_ends(self):
        for name, *_ in self.CASES:
            with self.subTest(guide=name):
                data = self.read(name)
                self.assertTrue(data.startswith(BOM), "Notepad takes UTF-8 only with the byte-order mark")
                self.assertEqual(data.count(BOM), 1)
                data[3:].decode("utf-8")  # raises on anything else
                self.assertTrue(data.endswith(b"\r\n"))
                self.assertEqual(data.count(b"\n"), data.count(b"\r\n"), "a line end without CR")
                self.assertEqual(data.count(b"\r"), data.count(b"\r\n"), "a CR alone")

    def test_each_is_its_whole_readme_guide_without_pictures(self):
        for name, heading, own, other in self.CASES:
            with self.subTest(guide=name):
                text = self.read(name)[3:].decode("utf-8")
                lines = text.split("\r\n")
                section = self.readme_section(heading)
                self.assertEqual(lines[0], heading)
                self.assertEqual([line for line in lines if line.strip()][-1], section[-1], "cut short")
                self.assertEqual([line for line in lines if line.startswith("## ")], [heading])
                self.assertIn(own, text)
                self.assertNotIn(other, text)
                self.assertNotIn("![", text)
                self.assertNotIn("docs/images/", text)

    def test_japanese_guide_holds_the_programs_texts(self):
        text = self.read("README-ja.txt")[3:].decode("utf-8")
        for phrase in ["ミルダンは「ゆるい」画面ロックです。", "ミルダンのパスワードを入力してください。",
                       "パスワードが一致しません", "スタートアップに登録しますか？"]:
            self.assertIn(phrase, text)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[4:], verbosity=2)
