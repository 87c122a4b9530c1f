# SPDX-License-Identifier: MIT
"""The Windows program as a Windows player gets it, under Wine: the zip unpacked anywhere, and the installer run
silently and page by page, the installed program started from the Start menu and the desktop, then uninstalled.
Keys, clicks and pastes go through the X server.

Rows of the native suite that do not run here, and why:
- what a screen reader is told (test_screen_reader, and every row that reads a control by AT-SPI): Wine tells
  screen readers nothing of a Windows program;
- the X and Wayland selections' hostile owners, the primary selection and the middle button (test_hostile_clipboard,
  test_wayland_*): Windows has one clipboard, which Wine's own driver fetches and serves;
- the compose key and the input method (test_keys' composed text): Wine composes text itself, not Qt;
- desktop entry and command line rows (test_desktop_entry, test_command_line): they test the Linux install and its
  man page, which the Windows build does not have; the picture file's slow, hung and rewritten reads have rows of
  their own (test_windows_slow_read, test_windows_rewritten_picture);
- other window managers and scales (test_window_manager, test_scaled, test_enlarged, test_maximised): Wine draws
  the frame's buttons from the window's Windows styles, which the border row below checks."""

import os
import subprocess
import tempfile
import unittest
import zipfile

from bitmap import read_bitmap
from calculator import TITLE, XInput
from test_background import BLACK, strip_of
from wine import WINE, WineTest
from xserver import TIMEOUT, wait_for

ZIP = os.environ.get("MIREBOLT_WINDOWS_ZIP", "")
INSTALLER = os.environ.get("MIREBOLT_WINDOWS_INSTALLER", "")
RESOURCES = os.path.join(os.path.dirname(__file__), "..", "..", "resources")
KNOWN_TABLE = os.path.join(os.path.dirname(__file__), "..", "cli")
FILE_PICTURE = strip_of(read_bitmap(os.path.join(RESOURCES, "MRB_Bck1.bmp")))
INCOMPLETE = "Complete all entries to get a result!"
ABOUT_TITLE = "About Mirebolt v2.2..."

UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Mirebolt"
SETUP_TITLE = "Mirebolt Setup"
START_MENU_ENTRY = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Mirebolt\Mirebolt.lnk"
DESKTOP_SHORTCUT = r"C:\users\Public\Desktop\Mirebolt.lnk"

# The notices that travel with the program, and a phrase of each.
NOTICES = {
    "LICENSE.txt": "Permission is hereby granted",
    "licenses/Qt-LGPL-3.txt": "GNU LESSER GENERAL PUBLIC LICENSE",
    "licenses/GPL-3.txt": "GNU GENERAL PUBLIC LICENSE",
    "licenses/Qt.txt": "qt6-base",
    "licenses/MinGW-libstdc++-libgcc.txt": "GCC RUNTIME LIBRARY EXCEPTION",
    "licenses/MinGW-winpthreads.txt": "winpthreads",
}

# The libraries whose code the Qt DLLs show by its own strings: the Qt build's record of the third-party code built
# into it (MIREBOLT_QT_NOTICES, which scripts/windows-qt writes) must hold them at least.
SEEN_IN_THE_DLLS = ("zlib", "pcre2", "freetype", "harfbuzz-ng", "libpng", "doubleconversion", "md4c")

# Motif window manager hints, as Wine gives them from the window's styles.
MWM_FUNC_RESIZE, MWM_FUNC_MAXIMIZE, MWM_DECOR_MAXIMIZE = 0x02, 0x10, 0x40


def assert_notices_in(test, folder):
    for name, phrase in NOTICES.items():
        with open(os.path.join(folder, *name.split("/")), encoding="utf-8") as notice:
            test.assertIn(phrase, notice.read(), f"{name} is not the notice it should be")
    recorded_notices = os.environ["MIREBOLT_QT_NOTICES"]
    built_in = sorted(os.listdir(recorded_notices))
    missing = {f"{library}.txt" for library in SEEN_IN_THE_DLLS} - set(built_in)
    test.assertFalse(missing, f"the Qt build's record of its third-party code lacks {sorted(missing)}")
    for name in built_in:
        with open(os.path.join(recorded_notices, name), "rb") as recorded:
            shipped = os.path.join(folder, "licenses", "Qt-third-party", name)
            test.assertTrue(os.path.isfile(shipped), f"the notice of the code of Qt's {name} is not shipped")
            with open(shipped, "rb") as notice:
                test.assertEqual(notice.read(), recorded.read(), f"the notice of Qt's {name} is not the source's")


def assert_battle_tool_answers(test, prefix, exe):
    """The console program beside the window's answers the known table, read from standard input, line by line
    (in the Windows way, each line ending in CR LF)."""
    with open(os.path.join(KNOWN_TABLE, "known_battles.csv"), "rb") as battles:
        answer = prefix.run(exe, stdin=battles, stdout=subprocess.PIPE)
    with open(os.path.join(KNOWN_TABLE, "known_answers.csv"), encoding="utf-8") as known:
        test.assertEqual(answer.stdout.decode().replace("\r\n", "\n"), known.read())
    test.assertEqual(answer.returncode, 0)


def shows(calc, picture, what):
    """Waits until the background between the result line and the buttons, which no control covers, shows the
    picture: Wine draws a window's new look a moment after the program has answered the ping."""
    left, top = calc.client_origin()
    wait_for(lambda: calc.x.grab(left, top + 152, 500, 64) == picture, f"the window never showed {what}")


class ZipProgram(WineTest):
    def unpacked(self, folder_name):
        """The zip unpacked into a folder of the given name, and the program in it."""
        parent = self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-zip-"))
        folder = os.path.join(parent, folder_name)
        with zipfile.ZipFile(ZIP) as archive:
            archive.extractall(folder)
        (top,) = os.listdir(folder)  # the zip holds one folder, named as the zip is
        return os.path.join(folder, top, "mirebolt.exe")

    def test_carries_the_notices(self):
        assert_notices_in(self, os.path.dirname(self.unpacked("Mirebolt")))

    def test_carries_the_battle_tool(self):
        assert_battle_tool_answers(self, self.prefix, os.path.join(os.path.dirname(self.unpacked("Mirebolt")),
                                                                   "mirebolt-battle.exe"))

    def test_runs_from_any_folder(self):
        # The program finds its background file beside itself by the folder Windows gives it, whatever its name.
        for name in ("Mirebolt", "café", "Программа"):
            with self.subTest(folder=name):
                calc = self.start(self.unpacked(name))
                calc.key("ctrl+b")
                shows(calc, BLACK, "an empty background after Ctrl+B")
                calc.key("ctrl+b")
                shows(calc, FILE_PICTURE, f"the file's picture from {name}")
                calc.click("cmdExit")
                self.assertEqual(calc.ended(), 0)

    def test_keys_reach_the_fields_as_on_linux(self):
        calc = self.start(self.unpacked("Mirebolt"))
        calc.enter("txtDefClans", "5a4")
        self.assertEqual(calc.text("txtDefClans"), "54", "a letter got into a number field")
        calc.click("txtDefClans")
        calc.key("End", "BackSpace")
        self.assertEqual(calc.text("txtDefClans"), "54", "Backspace took a digit")
        calc.key("Home", "Delete")
        self.assertEqual(calc.text("txtDefClans"), "4", "Delete took no digit")
        calc.click("cboRaceDef")
        calc.key("Down")
        self.assertEqual(calc.text("cboRaceDef"), "Fed")
        calc.key("Down", "Down", "Up")
        self.assertEqual(calc.text("cboRaceDef"), "Lizard")

    def test_the_wheel_and_pastes(self):
        calc = self.start(self.unpacked("Mirebolt"))
        attackers = calc.text("cboRaceAtt")
        calc.enter("txtDefClans", "5")
        calc.wheel("cboRaceAtt", steps=2)
        self.assertEqual(calc.text("cboRaceAtt"), attackers, "the wheel moved a box without the focus")
        calc.click("cboRaceDef")
        calc.wheel("cboRaceDef")
        calc.wheel("cboRaceDef")
        self.assertEqual((calc.text("cboRaceDef"), calc.text("cboDefRatio")), ("Lizard", "10"))
        # Another program's text, pasted by the two keys that paste into a number field and the result line.
        for keys, field in (("shift+Insert", "txtAttClans"), ("ctrl+v", "TxtResult")):
            with self.subTest(keys=keys):
                calc.enter(field, "")
                calc.offer("54")
                calc.key(keys)
                self.assertEqual(calc.text(field), "54")

    def test_results_and_boxes(self):
        calc = self.start(self.unpacked("Mirebolt"))
        calc.click("cmdResult")
        self.assertEqual(calc.text("TxtResult"), INCOMPLETE)
        calc.open_menu("alt", "Right", "Down")  # Help, open on its first entry
        calc.key("Down", "Return")  # its second entry: About
        text = calc.box_text(ABOUT_TITLE)
        self.assertIn(ABOUT_TITLE, text)  # a copied box begins with its title
        self.assertIn("Any comments, bugs reports to the above email", text)
        calc.key("Return")
        # A click on the window while the box is still going reaches nothing.
        wait_for(lambda: ABOUT_TITLE not in self.x.top_windows(calc.pid), "the box did not close")
        calc.click("cmdExit")
        self.assertEqual(calc.ended(), 0)

    def test_every_way_out_ends_with_code_0(self):
        program = self.unpacked("Mirebolt")
        ways = {
            "a click on Exit": lambda calc: calc.click("cmdExit"),
            "Alt, Down and the access key E": lambda calc: calc.key("alt", "Down", "e"),
            "Ctrl+E": lambda calc: calc.key("ctrl+e"),
            "the title bar's close box": lambda calc: self.x.close_by_title_bar(calc.window),
            "Alt+F4": lambda calc: calc.key("alt+F4"),
        }
        for way, end in ways.items():
            with self.subTest(way=way):
                calc = self.start(program)
                end(calc)
                self.assertEqual(calc.ended(), 0, f"{way} did not end the program with code 0")

    def test_a_fixed_single_border(self):
        # The window can be moved and minimised, not resized nor maximised.
        calc = self.start(self.unpacked("Mirebolt"))
        _, functions, decorations, *_ = calc.window_property("_MOTIF_WM_HINTS")
        self.assertEqual(functions & (MWM_FUNC_RESIZE | MWM_FUNC_MAXIMIZE), 0, "the frame offers a resize")
        self.assertEqual(decorations & MWM_DECOR_MAXIMIZE, 0, "the frame has a maximise box")


class InteractiveInstaller(XInput):
    """The installer started as a player starts it, its pages and boxes answered by keys; its window's look tells
    when a page has changed."""

    def __init__(self, x, prefix):
        self.x = x
        self.process = subprocess.Popen([WINE, INSTALLER], env=prefix.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.window = wait_for(lambda: self.x.top_windows(self.process.pid).get(SETUP_TITLE),
                               "the installer never showed")
        self.xdotool("windowactivate", "--sync", str(self.window.id))
        wait_for(lambda: self.x.focused_window() == self.window.id, "the installer never got the keyboard")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def look(self):
        corner = self.window.translate_coords(self.x.root, 0, 0)
        size = self.window.get_geometry()
        return self.x.grab(-corner.x, -corner.y, size.width, size.height)

    def press(self, key):
        """A key, and the page or the box it changes."""
        before = self.look()
        self.key(key)
        wait_for(lambda: self.process.poll() is not None or self.look() != before, f"{key} changed nothing")

    def left_panel(self):
        """The picture down the left of the first and the last page, above the buttons."""
        return [row[:160] for row in self.look()[:280]]


class Installer(WineTest):
    def files(self):
        every = set()
        for folder, _, names in os.walk(self.prefix.drive_c()):
            every.update(os.path.relpath(os.path.join(folder, name), self.prefix.drive_c()) for name in names)
        return every

    def registered(self):
        """Whether the machine's registry knows the program: its uninstaller, where it is installed, and its maker."""
        keys = [UNINSTALL_KEY, r"HKLM\Software\The Mirebolt project\Mirebolt", r"HKLM\Software\The Mirebolt project"]
        return [self.prefix.run("reg", "query", key).returncode == 0 for key in keys]

    def uninstall_entry(self, value):
        """A value of the program's entry in the list of installed apps: its kind and its data, as reg prints them."""
        answer = self.prefix.run("reg", "query", UNINSTALL_KEY, "/v", value, stdout=subprocess.PIPE)
        kind, data = answer.stdout.decode(errors="replace").split(value, 1)[-1].split(None, 1)
        return kind, data.strip()

    def test_installs_for_the_machine_and_uninstalls_clean(self):
        before = self.files()
        self.assertEqual(self.prefix.run(INSTALLER, "/S").returncode, 0)
        self.prefix.wait()
        folder = self.prefix.drive_c("Program Files", "Mirebolt")
        self.assertTrue(os.path.isfile(os.path.join(folder, "mirebolt.exe")))
        start_menu = self.prefix.drive_c("ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", "Mirebolt")
        self.assertEqual(sorted(os.listdir(start_menu)), ["Mirebolt.lnk", "Uninstall.lnk"])
        self.assertEqual(self.registered(), [True, True, True], "the program is not registered for the machine")
        self.assertEqual(self.uninstall_entry("InstallLocation"), ("REG_SZ", r"C:\Program Files\Mirebolt"))
        kind, size = self.uninstall_entry("EstimatedSize")
        self.assertEqual(kind, "REG_DWORD")
        self.assertGreater(int(size, 16), 10_000, "the list of installed apps gives no size (in KB)")
        assert_notices_in(self, folder)
        assert_battle_tool_answers(self, self.prefix, os.path.join(folder, "mirebolt-battle.exe"))

        self.assertFalse(os.path.exists(self.windows_file(DESKTOP_SHORTCUT)), "a silent install made a desktop shortcut")

        # Started as the Start menu starts it.
        calc = self.start(os.path.join(folder, "mirebolt.exe"), shortcut=START_MENU_ENTRY)
        calc.key("ctrl+b", "ctrl+b")
        shows(calc, FILE_PICTURE, "the file's picture from where it was installed")
        calc.key("ctrl+e")
        self.assertEqual(calc.ended(), 0)

        self.assertEqual(self.prefix.run(os.path.join(folder, "Uninstall.exe"), "/S").returncode, 0)
        self.prefix.wait()  # the uninstaller runs on from a copy of itself
        self.assertEqual(self.registered(), [False, False, False], "the program is still registered")
        self.assertEqual(self.files() - before, set(), "the uninstaller left files behind")
        self.assertFalse(os.path.exists(folder))

    def windows_file(self, path):
        return self.prefix.drive_c(*path.split("\\")[1:])

    def run_interactively(self):
        installer = InteractiveInstaller(self.x, self.prefix)
        self.addCleanup(installer.close)
        return installer

    def uninstall(self):
        self.assertEqual(self.prefix.run(self.prefix.drive_c("Program Files", "Mirebolt", "Uninstall.exe"),
                                         "/S").returncode, 0)
        self.prefix.wait()

    # Its pages taken with Return, as they stand: the licence agreed to, the folder and the Start-menu folder as
    # offered. The last page starts the program unless told not to, and makes a desktop shortcut only when asked.
    def test_the_last_page_offers_a_desktop_shortcut(self):
        installer = self.run_interactively()
        first_page = installer.left_panel()
        for _page in ("welcome", "licence", "folder", "Start-menu folder"):
            installer.press("Return")
        wait_for(lambda: installer.left_panel() == first_page, "the installer never came to its last page",
                 timeout=3 * TIMEOUT)
        installer.press("alt+d")  # the last page's "Create a desktop shortcut", not ticked until now
        installer.key("Return")
        self.assertEqual(installer.process.wait(timeout=60), 0)
        started = wait_for(lambda: self.prefix.program("mirebolt.exe"), "the last page did not start the program",
                           timeout=3 * TIMEOUT)
        window = wait_for(lambda: self.x.top_windows(started).get(TITLE), "the started program showed no window",
                          timeout=3 * TIMEOUT)  # as long as any Windows program's window is waited for
        self.x.close_by_title_bar(window)
        self.prefix.wait()
        self.assertTrue(os.path.exists(self.windows_file(DESKTOP_SHORTCUT)), "no desktop shortcut was made")
        calc = self.start(self.prefix.drive_c("Program Files", "Mirebolt", "mirebolt.exe"), shortcut=DESKTOP_SHORTCUT)
        calc.key("ctrl+e")
        self.assertEqual(calc.ended(), 0)
        self.uninstall()
        self.assertFalse(os.path.exists(self.windows_file(DESKTOP_SHORTCUT)), "the uninstaller left the shortcut")

    def test_an_older_installer_asks_before_replacing_a_newer_version(self):
        self.assertEqual(self.prefix.run(INSTALLER, "/S").returncode, 0)
        self.prefix.wait()
        self.addCleanup(self.uninstall)
        self.prefix.run("reg", "add", UNINSTALL_KEY, "/v", "DisplayVersion", "/d", "9.0.0", "/f")
        # Wine's message boxes copy nothing, so the question is told from the first page by its size, and by its
        # answer: N is No there, and Next on the first page.
        installer = self.run_interactively()
        self.assertLess(installer.window.get_geometry().height, 200, "the installer showed its first page, unasked")
        installer.xdotool("key", "n")  # (the box goes, and the ping that waits for a key's handling with it)
        wait_for(lambda: installer.process.poll() is not None, "No did not end the installer")
        self.assertEqual(self.uninstall_entry("DisplayVersion"), ("REG_SZ", "9.0.0"), "the newer version was replaced")


if __name__ == "__main__":
    unittest.main()
