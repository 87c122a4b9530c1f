# SPDX-License-Identifier: MIT
"""Each menu shortcut from each kind of control, on a layout without Latin letters too, and every way to end the
program."""

import os
import subprocess
import tempfile
import unittest

from bitmap import read_bitmap
from calculator import DesktopTest
from test_background import RESOURCES, strip_of
from xserver import wait_for

BLACK_STRIP = [[(0, 0, 0)] * 500 for _ in range(64)]


class Shortcuts(DesktopTest):
    def put_focus_on(self, kind):
        """A numeric field, a ratio's and a race's text part, the result line, a button."""
        if kind == "cmdResult":
            self.calc.click("TxtResult")
            self.calc.key("shift+Tab")
        else:
            self.calc.click(kind)
        self.assertEqual(self.calc.focused(), kind)

    KINDS = ("txtDefClans", "cboAttRatio", "cboRaceDef", "TxtResult", "cmdResult")

    def test_from_each_kind_of_control(self):
        boxes = {"ctrl+h": "How to use Mirebolt v2.2...", "ctrl+a": "About Mirebolt v2.2..."}
        for kind in self.KINDS:
            with self.subTest(kind=kind):
                self.calc.close()
                self.calc = self.start()
                self.put_focus_on(kind)
                self.calc.key("ctrl+b")
                self.calc.wait_for_picture(BLACK_STRIP, f"Ctrl+B in {kind} left the picture on")
                for keys, title in boxes.items():
                    self.calc.key(keys)
                    self.assertEqual(self.calc.box_with_keyboard().title, title, f"{keys} in {kind}")
                    self.calc.key("Escape")
                    wait_for(self.calc.no_box, "the box did not close")
                    self.calc.give_keyboard()
                    self.assertEqual(self.calc.focused(), kind, f"the box took the focus from {kind} for good")
                self.calc.key("ctrl+e")
                self.assertEqual(self.calc.ended(), 0, f"Ctrl+E in {kind} did not end the program")


class WithoutLatinLetters(DesktopTest):
    """Russian as the only layout: the letter keys give Cyrillic letters alone."""

    def setUp(self):
        # The server's own keymap is put back whole afterwards: the tests that follow compose characters with it.
        keymap = os.path.join(self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-keymap-")), "keymap.xkb")
        subprocess.run(["xkbcomp", "-xkb", self.x.name, keymap], check=True, stderr=subprocess.DEVNULL)
        subprocess.run(["setxkbmap", "-display", self.x.name, "ru"], check=True)
        self.addCleanup(subprocess.run, ["xkbcomp", keymap, self.x.name], check=True, stderr=subprocess.DEVNULL)
        super().setUp()

    def test_the_shortcuts_and_access_letters_act_on_the_keys_of_their_latin_letters(self):
        # The keys B, A, H and E give и, ф, р and у.
        self.calc.key("ctrl+Cyrillic_i")
        self.calc.wait_for_picture(BLACK_STRIP, "Ctrl on the key B left the picture on")
        for keys, title in (("ctrl+Cyrillic_ef", "About Mirebolt v2.2..."),
                            ("ctrl+Cyrillic_er", "How to use Mirebolt v2.2...")):
            self.calc.key(keys)
            self.assertEqual(self.calc.box_with_keyboard().title, title, keys)
            self.calc.key("Escape")
            wait_for(self.calc.no_box, "the box did not close")
            self.calc.give_keyboard()
        self.calc.key("alt", "Down")
        wait_for(lambda: self.calc.showing_menu_entry("Background On\\Off"), "Alt, Down opened no File menu")
        self.calc.key("Cyrillic_i")
        self.calc.wait_for_picture(strip_of(read_bitmap(os.path.join(RESOURCES, "MRB_Bck1.bmp"))),
                                   "the access letter on the key B switched no picture on")
        self.calc.key("ctrl+Cyrillic_u")
        self.assertEqual(self.calc.ended(), 0, "Ctrl on the key E did not end the program")


class Ending(DesktopTest):
    def test_every_way_to_end(self):
        ways = {
            "a click on Exit": lambda: self.calc.click("cmdExit"),
            "Space on Exit": lambda: self.calc.key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab",
                                                   "shift+Tab", "space"),
            "File, Exit by mouse": self.file_exit_by_mouse,
            "Alt, Down and the access key E": lambda: self.calc.key("alt", "Down", "e"),
            "Ctrl+E": lambda: self.calc.key("ctrl+e"),
            "the title bar": lambda: self.x.close_by_title_bar(self.calc.window),
        }
        for way, end in ways.items():
            with self.subTest(way=way):
                self.calc.close()
                self.calc = self.start()
                end()
                self.assertEqual(self.calc.ended(), 0, f"{way} did not end the program cleanly")

    def file_exit_by_mouse(self):
        self.calc.click_at(self.calc.menu_title("File"))
        self.calc.click_at(wait_for(lambda: self.calc.showing_menu_entry("Exit"), "the File menu did not open"))


if __name__ == "__main__":
    unittest.main()
