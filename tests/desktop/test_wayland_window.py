# SPDX-License-Identifier: MIT
"""The window natively on Wayland, on Weston and on sway: the menus' shortcuts and their boxes, Ctrl+E ending the
program well, and on Weston, which gives the window a keyboard from the start, the focus where it starts."""

import unittest

from test_boxes import ABOUT, GUIDE
from wayland import SwayTest, WestonTest
from xserver import wait_for


class WindowRows:
    """What holds on every compositor."""

    def test_the_shortcuts_open_their_boxes(self):
        for keys, (title, text) in (("ctrl+h", GUIDE), ("ctrl+a", ABOUT)):
            with self.subTest(keys=keys):
                self.calc.key(keys)
                box = self.calc.box()
                self.assertEqual((box.title, box.text), (title, text))
                self.calc.key("Return")
                wait_for(self.calc.no_box, "Return did not close the box")
                self.calc.meet()  # the window has the keyboard again

    def test_ctrl_e_ends_it_well(self):
        self.calc.key("ctrl+e")
        self.assertEqual(self.calc.process.wait(timeout=20), 0)


class WestonWindow(WindowRows, WestonTest):
    def test_the_focus_starts_in_the_defence_ratio(self):
        self.assertEqual(self.calc.focused(), "cboDefRatio")


class SwayWindow(WindowRows, SwayTest):
    pass


if __name__ == "__main__":
    unittest.main()
