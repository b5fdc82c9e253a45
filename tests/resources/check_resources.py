"""mildan.exe's resources read by an independent PE reader (pefile), on the host.

Usage: check_resources.py MILDAN_EXE RESOURCES_DIR [unittest arguments, e.g. a class name]
Needs Debian's python3-pefile (run it with /usr/bin/python3).
"""
import os
import sys
import unittest
import xml.etree.ElementTree as ElementTree

import pefile

EXE, RESOURCES = sys.argv[1], sys.argv[2]
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, RESOURCES)
import make_icon  # noqa: E402  (the generator that wrote the committed .ico)

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
LANG_JAPANESE = 0x0411


def load_pe():
    return pefile.PE(EXE)  # parses the resources and the version record


def resources(pe, type_id):
    """{name or id: [(language, bytes)]} of one resource type."""
    found = {}
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != type_id:
            continue
        for named in entry.directory.entries:
            key = str(named.name) if named.name is not None else named.id
            for language in named.directory.entries:
                data = language.data.struct
                found.setdefault(key, []).append(
                    (language.id, pe.get_data(data.OffsetToData, data.Size)))
    return found


def icon_source():
    with open(os.path.join(RESOURCES, "MainIcon.txt"), encoding="ascii") as source:
        return make_icon.parse(source.read())


class VersionRecord(unittest.TestCase):
    def setUp(self):
        self.pe = load_pe()

    def test_one_record_in_japanese(self):
        records = resources(self.pe, RT_VERSION)
        self.assertEqual(list(records), [1])
        self.assertEqual([language for language, _ in records[1]], [LANG_JAPANESE])

    def test_fixed_part(self):
        fixed = self.pe.VS_FIXEDFILEINFO[0]
        self.assertEqual((fixed.FileVersionMS, fixed.FileVersionLS), (0x00010002, 0))
        self.assertEqual((fixed.ProductVersionMS, fixed.ProductVersionLS), (0x00010002, 0))
        self.assertEqual(fixed.FileFlags & fixed.FileFlagsMask, 0)
        self.assertEqual(fixed.FileOS, 0x00040004)  # VOS_NT_WINDOWS32
        self.assertEqual(fixed.FileType, 1)  # VFT_APP

    def test_strings_and_translation(self):
        tables, translations = [], []
        for info in self.pe.FileInfo[0]:
            if info.Key == b"StringFileInfo":
                tables += info.StringTable
            elif info.Key == b"VarFileInfo":
                translations += [var.entry for var in info.Var]
        self.assertEqual([table.LangID for table in tables], [b"041103A4"])
        self.assertEqual({key.decode(): value.decode() for key, value in tables[0].entries.items()}, {
            "FileVersion": "1.2.0.0",
            "ProductVersion": "1.20",
            "FileDescription": "Windowsをパスワードでロックします。",
            "ProductName": "ミルダン",
            "InternalName": "mildan",
            "OriginalFilename": "mildan.exe",
        })
        self.assertEqual(translations, [{b"Translation": "0x0411 0x03a4"}])


class MainIcon(unittest.TestCase):
    def setUp(self):
        self.pe = load_pe()
        self.palette, self.images = icon_source()

    def test_group_and_images_are_the_text_source(self):
        groups = resources(self.pe, RT_GROUP_ICON)
        self.assertEqual(list(groups), ["MAINICON"])
        group = groups["MAINICON"][0][1]
        self.assertEqual(group[:6], b"\0\0\1\0\2\0")
        icons = {name: data for name, [(_, data)] in resources(self.pe, RT_ICON).items()}
        self.assertEqual(len(icons), 2)
        for i, (size, rows) in enumerate(self.images):
            with self.subTest(size=size):
                entry = group[6 + 14 * i:6 + 14 * (i + 1)]
                width, height, colours, _, planes, bits = entry[0], entry[1], entry[2], entry[3], \
                    int.from_bytes(entry[4:6], "little"), int.from_bytes(entry[6:8], "little")
                length = int.from_bytes(entry[8:12], "little")
                icon_id = int.from_bytes(entry[12:14], "little")
                self.assertEqual((width, height, colours, planes, bits), (size, size, 16, 1, 4))
                expected = make_icon.image_bytes(self.palette, size, rows)
                self.assertEqual(length, len(expected))
                self.assertEqual(icons[icon_id], expected)
        self.assertEqual([size for size, _ in self.images], [32, 16])

    def test_committed_ico_is_the_text_source(self):
        with open(os.path.join(RESOURCES, "mildan.ico"), "rb") as ico:
            self.assertEqual(ico.read(), make_icon.ico_bytes(self.palette, self.images),
                             "run resources/make_icon.py MainIcon.txt mildan.ico")


class Manifest(unittest.TestCase):
    ASM_V1 = "{urn:schemas-microsoft-com:asm.v1}"
    ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
    COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
    SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
    SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"

    def setUp(self):
        manifests = resources(load_pe(), RT_MANIFEST)
        self.assertEqual(list(manifests), [1], "one manifest, id 1 (the process manifest)")
        self.text = manifests[1][0][1]
        # Raises on anything that is not well-formed XML.
        self.root = ElementTree.fromstring(self.text)

    def one(self, path):
        found = self.root.findall(path)
        self.assertEqual(len(found), 1, path)
        return found[0]

    def test_root_and_identity(self):
        self.assertTrue(self.text.startswith(b'<?xml version="1.0" encoding="UTF-8"'))
        self.assertEqual(self.root.tag, self.ASM_V1 + "assembly")
        self.assertEqual(self.root.get("manifestVersion"), "1.0")
        identity = self.one(self.ASM_V1 + "assemblyIdentity")
        self.assertEqual(identity.get("name"), "mildan")
        self.assertEqual(identity.get("version"), "1.2.0.0")

    def test_runs_as_invoker(self):
        level = self.one(f"{self.ASM_V3}trustInfo/{self.ASM_V3}security/"
                         f"{self.ASM_V3}requestedPrivileges/{self.ASM_V3}requestedExecutionLevel")
        self.assertEqual(level.attrib, {"level": "asInvoker", "uiAccess": "false"})

    def test_per_monitor_dpi_aware_with_the_system_aware_fallback(self):
        settings = f"{self.ASM_V3}application/{self.ASM_V3}windowsSettings/"
        self.assertEqual(self.one(settings + self.SETTINGS_2005 + "dpiAware").text, "true/pm")
        # Windows takes the first value of the list it knows: PerMonitorV2 from 10 1703, system before.
        awareness = self.one(settings + self.SETTINGS_2016 + "dpiAwareness").text
        self.assertEqual([value.strip() for value in awareness.split(",")], ["PerMonitorV2", "system"])

    def test_supports_windows_10_and_11(self):
        systems = self.root.findall(
            f"{self.COMPATIBILITY}compatibility/{self.COMPATIBILITY}application/"
            f"{self.COMPATIBILITY}supportedOS")
        self.assertEqual([os_.get("Id") for os_ in systems],
                         ["{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"])

    def test_common_controls_6(self):
        identity = self.one(f"{self.ASM_V1}dependency/{self.ASM_V1}dependentAssembly/"
                            f"{self.ASM_V1}assemblyIdentity")
        self.assertEqual(identity.attrib, {
            "type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
            "processorArchitecture": "*", "publicKeyToken": "6595b64144ccf1df", "language": "*"})


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
