# SPDX-License-Identifier: MIT
"""The Windows resource of the program in the zip, read back as Windows reads it (with icoutils' wrestool): the
icon the program shows in Explorer and on the task bar, and the version its Properties give."""

import os
import struct
import subprocess
import tempfile
import unittest
import zipfile

ZIP = os.environ.get("MIREBOLT_WINDOWS_ZIP", "")
INSTALLER = os.environ.get("MIREBOLT_WINDOWS_INSTALLER", "")
VERSION = os.environ.get("MIREBOLT_VERSION", "")
ICON = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "mirebolt.ico")
FIXED_FILE_INFO = struct.pack("<I", 0xFEEF04BD)


def images_of(ico):
    """The images of an .ico file, in its directory's order."""
    count, = struct.unpack_from("<H", ico, 4)
    entries = [struct.unpack_from("<II", ico, 6 + 16 * index + 8) for index in range(count)]
    return [ico[offset:offset + size] for size, offset in entries]


class WindowsResource(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        folder = tempfile.TemporaryDirectory(prefix="mirebolt-resource-")
        cls.addClassCleanup(folder.cleanup)
        with zipfile.ZipFile(ZIP) as archive:
            (name,) = [name for name in archive.namelist() if name.endswith("/mirebolt.exe")]
            cls.program = archive.extract(name, folder.name)

    def resource(self, kind, program=None):
        return subprocess.run(["wrestool", "--extract", "--raw", f"--type={kind}", program or self.program],
                              capture_output=True, check=True).stdout

    def test_the_icon_is_the_project_s(self):
        with open(ICON, "rb") as source:
            images = images_of(source.read())
        self.assertEqual(self.resource(3), b"".join(images))  # 3: the icons' images, one after the other

    def test_the_icon_has_every_size_windows_asks_for(self):
        group = self.resource(14)  # 14: the icon group, the images' directory
        count, = struct.unpack_from("<H", group, 4)
        sizes = {struct.unpack_from("<B", group, 6 + 14 * index)[0] or 256 for index in range(count)}
        self.assertEqual(sizes, {16, 24, 32, 48, 256})

    def test_the_manifest_names_windows_10_and_the_scale_awareness(self):
        manifest = self.resource(24).decode()  # 24: the manifest
        self.assertIn('<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>', manifest)  # Windows 10 and 11
        self.assertIn(">PerMonitorV2</dpiAwareness>", manifest)  # what the toolkit sets at start
        self.assertIn('level="asInvoker"', manifest)

    def test_the_installer_is_named_and_aware_of_the_scale(self):
        self.assert_version(self.resource(16, INSTALLER))
        self.assertIn("<dpiAware", self.resource(24, INSTALLER).decode())

    def test_the_version_is_the_project_s(self):
        self.assert_version(self.resource(16))

    def assert_version(self, info):
        """The version resource gives the project's version, in its fixed part and as text."""
        at = info.find(FIXED_FILE_INFO)
        self.assertGreaterEqual(at, 0, "the version resource has no fixed part")
        high, low = struct.unpack_from("<II", info, at + 8)
        major, minor, patch = (int(part) for part in VERSION.split("."))
        self.assertEqual((high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF), (major, minor, patch, 0))
        strings = info.decode("utf-16-le", "replace")
        for name in ("FileVersion", "ProductVersion"):
            with self.subTest(name=name):
                self.assertRegex(strings, f"{name}\0+{VERSION}\0")


if __name__ == "__main__":
    unittest.main()
