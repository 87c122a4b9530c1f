# SPDX-License-Identifier: MIT
"""Each menu shortcut from each kind of control, and every way to end the program."""

import unittest

from calculator import DesktopTest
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
