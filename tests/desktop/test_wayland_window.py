# SPDX-License-Identifier: MIT
"""The window natively on Wayland (Weston): the focus where it starts, the menus' shortcuts and their boxes, and
Ctrl+E ending the program well."""

import unittest

from test_boxes import ABOUT, GUIDE
from wayland import WestonTest
from xserver import wait_for


class WaylandWindow(WestonTest):
    def test_the_focus_starts_in_the_defence_ratio(self):
        self.assertEqual(self.calc.focused(), "cboDefRatio")

    def test_the_shortcuts_open_their_boxes(self):
        for keys, (title, text) in (("ctrl+h", GUIDE), ("ctrl+a", ABOUT)):
            with self.subTest(keys=keys):
                self.calc.key(keys)
                box = self.calc.box()
                self.assertEqual((box.title, box.text), (title, text))
                self.calc.key("Return")
                wait_for(self.calc.no_box, "Return did not close the box")
                wait_for(lambda: self.calc.focused() is not None, "the window did not get the keyboard back")

    def test_ctrl_e_ends_it_well(self):
        self.calc.key("ctrl+e")
        self.assertEqual(self.calc.process.wait(timeout=20), 0)


if __name__ == "__main__":
    unittest.main()
