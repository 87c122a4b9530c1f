# SPDX-License-Identifier: MIT
"""Updating the installed program as a Windows player does, under Wine: the release before installed, then this
one's installer run by hand or silently while the calculator is open, or while another program holds one of the
program's files; and the uninstaller run while the calculator is open. An update replaces the version before whole
or leaves it whole, registered and startable from its Start-menu entry."""

import glob
import hashlib
import os
import re
import shutil
import signal
import subprocess
import unittest
import zipfile

from test_windows_program import INSTALLER, START_MENU_ENTRY, UNINSTALL_KEY, ZIP, InteractiveInstaller
from wine import WINE, WineTest
from xserver import TIMEOUT, wait_for

PREVIOUS = os.environ.get("MIREBOLT_PREVIOUS_PACKAGES", "")
FILE_HOLDER = os.environ.get("MIREBOLT_FILE_HOLDER", "")
NOTHING_CHANGED = "nothing may change while the program is open"


def package(folder, kind):
    found = glob.glob(os.path.join(folder, f"Mirebolt-*-windows-x64.{kind}"))
    assert len(found) == 1, f"not one {kind} in {folder}: {found}"
    return found[0]


def version_of(zip_path):
    return re.search(r"Mirebolt-(.+)-windows-x64", os.path.basename(zip_path)).group(1)


def digest(data):
    return hashlib.sha256(data).hexdigest()


def files_of(zip_path):
    """The zip's files by their path in the program's folder, and their SHA-256."""
    with zipfile.ZipFile(zip_path) as archive:
        return {name.split("/", 1)[1]: digest(archive.read(name)) for name in archive.namelist()
                if not name.endswith("/")}


class Update(WineTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.previous = {"zip": package(PREVIOUS, "zip"), "exe": package(PREVIOUS, "exe")}
        cls.folder = cls.prefix.drive_c("Program Files", "Mirebolt")

    def setUp(self):
        self.addCleanup(self.remove_every_version)
        self.assertEqual(self.prefix.run(self.previous["exe"], "/S").returncode, 0)
        self.prefix.wait()
        self.assert_whole(self.previous["zip"])

    def remove_every_version(self):
        for exe in ("mirebolt.exe", "file_holder.exe"):  # what a failed row left running
            for pid in self.prefix.programs(exe):
                os.kill(pid, signal.SIGKILL)
        self.prefix.wait()
        uninstaller = os.path.join(self.folder, "Uninstall.exe")
        if os.path.exists(uninstaller):
            self.prefix.run(uninstaller, "/S")
            self.prefix.wait()
        shutil.rmtree(self.folder, ignore_errors=True)  # what a failed row left, kept from the next

    def installed(self):
        """The program folder's files by their path in it, and their SHA-256; the uninstaller, which the zip does
        not have, apart."""
        found = {}
        for folder, _, names in os.walk(self.folder):
            for name in names:
                path = os.path.join(folder, name)
                with open(path, "rb") as data:
                    found[os.path.relpath(path, self.folder).replace(os.sep, "/")] = digest(data.read())
        found.pop("Uninstall.exe", None)
        return found

    def registered_version(self):
        answer = self.prefix.run("reg", "query", UNINSTALL_KEY, "/v", "DisplayVersion", stdout=subprocess.PIPE)
        return answer.stdout.decode(errors="replace").split()[-1] if answer.returncode == 0 else None

    def assert_whole(self, zip_path, why=None):
        """The folder holds that version's files, each one as its zip has it, and no other, with an uninstaller;
        the version is the one registered."""
        found, wanted = self.installed(), files_of(zip_path)
        if found != wanted:
            self.fail("{}: not as {}: {}; missing: {}; not its own: {}".format(
                why or "the installed folder", os.path.basename(zip_path),
                sorted(name for name in wanted.keys() & found.keys() if wanted[name] != found[name]),
                sorted(wanted.keys() - found.keys()), sorted(found.keys() - wanted.keys())))
        self.assertTrue(os.path.isfile(os.path.join(self.folder, "Uninstall.exe")), "no uninstaller")
        self.assertEqual(self.registered_version(), version_of(zip_path), why)

    def open_program(self):
        return self.start(os.path.join(self.folder, "mirebolt.exe"), shortcut=START_MENU_ENTRY)

    def assert_starts_from_the_start_menu(self):
        calc = self.open_program()
        calc.key("ctrl+e")
        self.assertEqual(calc.ended(), 0)

    def run_installer_to_its_question(self):
        """This installer run by hand, its pages taken as they stand, up to the box it shows before installing."""
        installer = InteractiveInstaller(self.x, self.prefix)
        self.addCleanup(installer.close)
        installer.first_page = installer.left_panel()
        for _page in ("welcome", "licence", "folder", "Start-menu folder"):
            installer.press("Return")
        box = wait_for(lambda: self.question(installer), "the installer asked nothing", timeout=3 * TIMEOUT)
        return installer, box

    def question(self, installer):
        """The installer's message box, if one is up."""
        return next((window for window in self.x.windows_of(installer.process.pid)
                     if window.id != installer.window.id), None)

    def answer(self, installer, box, key):
        """A key for the installer's box, once the box holds the keyboard (which a program closed meanwhile may
        have left elsewhere)."""
        installer.xdotool("windowactivate", str(box.id))
        wait_for(lambda: self.x.focused_window() == box.id, "the installer's question never got the keyboard")
        installer.xdotool("key", key)  # (the box goes, and the ping that waits for a key's handling with it)
        wait_for(lambda: box.id not in [window.id for window in self.x.windows_of(installer.process.pid)],
                 f"{key} did not answer the installer's question")

    def test_by_hand_it_waits_for_the_program_to_close_then_replaces_it_whole(self):
        calc = self.open_program()
        installer, box = self.run_installer_to_its_question()
        self.assert_whole(self.previous["zip"], NOTHING_CHANGED)
        calc.give_keyboard()
        calc.key("ctrl+e")
        self.assertEqual(calc.ended(), 0)
        # Until its process has gone, the ended program's exe is still held, and Retry would be asked again.
        wait_for(lambda: not self.prefix.programs("mirebolt.exe"), "the closed program never went")
        self.answer(installer, box, "Return")  # Retry
        came = wait_for(lambda: ("asked again" if self.question(installer) is not None else
                                 "the last page" if installer.left_panel() == installer.first_page else None),
                        "the installer never came to its last page", timeout=3 * TIMEOUT)
        self.assertEqual(came, "the last page", "Retry, with the program closed, asked again")
        installer.press("alt+r")  # the last page's "Run Mirebolt", not wanted here
        installer.key("Return")
        self.assertEqual(installer.process.wait(timeout=60), 0)
        self.prefix.wait()
        self.assert_whole(ZIP)
        self.assert_starts_from_the_start_menu()

    def test_by_hand_cancel_leaves_the_version_before(self):
        calc = self.open_program()
        installer, box = self.run_installer_to_its_question()
        self.answer(installer, box, "Escape")  # Cancel
        self.assertEqual(installer.process.wait(timeout=TIMEOUT), 2, "Cancel did not end the installer")
        calc.give_keyboard()
        calc.key("ctrl+e")
        self.assertEqual(calc.ended(), 0)
        self.prefix.wait()
        self.assert_whole(self.previous["zip"], "Cancel changed the installed version")
        self.assert_starts_from_the_start_menu()

    def test_silently_it_changes_nothing_while_the_program_is_open(self):
        calc = self.open_program()
        self.assertNotEqual(self.prefix.run(INSTALLER, "/S").returncode, 0, "a silent update said it succeeded")
        self.assert_whole(self.previous["zip"], NOTHING_CHANGED)
        calc.give_keyboard()
        calc.key("ctrl+e")
        self.assertEqual(calc.ended(), 0)
        self.assert_starts_from_the_start_menu()

    def test_the_uninstaller_changes_nothing_while_the_program_is_open(self):
        calc = self.open_program()
        # Run where it lies, as a script runs it for its exit code, else it runs on from a copy of itself. Its
        # folder follows "_?=" unquoted, to the end of the command line, which only a script's line can give.
        script = self.prefix.drive_c("uninstall-in-place.cmd")
        with open(script, "w") as lines:
            lines.write('"C:\\Program Files\\Mirebolt\\Uninstall.exe" /S _?=C:\\Program Files\\Mirebolt\r\n'
                        "exit /b %errorlevel%\r\n")
        self.addCleanup(os.remove, script)
        answer = self.prefix.run("cmd", "/c", r"C:\uninstall-in-place.cmd")
        self.assertNotEqual(answer.returncode, 0, "the uninstaller said it succeeded")
        self.assert_whole(self.previous["zip"], NOTHING_CHANGED)
        calc.give_keyboard()
        calc.key("ctrl+e")
        self.assertEqual(calc.ended(), 0)

    def test_a_file_that_another_program_holds_leaves_the_version_before(self):
        holder = subprocess.Popen([WINE, FILE_HOLDER, r"C:\Program Files\Mirebolt\LICENSE.txt"], env=self.prefix.env,
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.addCleanup(holder.wait)
        self.addCleanup(holder.stdin.close)
        self.assertEqual(holder.stdout.readline(), b"held\r\n")
        self.assertNotEqual(self.prefix.run(INSTALLER, "/S").returncode, 0, "a failed update said it succeeded")
        self.assert_whole(self.previous["zip"], "a failed update left a part of either version")
        self.assert_starts_from_the_start_menu()
        holder.stdin.close()
        self.assertEqual(holder.wait(timeout=TIMEOUT), 0)
        self.assertEqual(self.prefix.run(INSTALLER, "/S").returncode, 0)
        self.assert_whole(ZIP)


if __name__ == "__main__":
    unittest.main()
