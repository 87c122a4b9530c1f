# SPDX-License-Identifier: MIT
"""The program has no command line, and the toolkit's own options change nothing either."""

import unittest

from calculator import TITLE, DesktopTest


class CommandLine(DesktopTest):
    def setUp(self):
        pass  # the test starts the program with its arguments

    def test_toolkit_options_change_nothing(self):
        self.calc = self.start(arguments=["-reverse", "-qwindowtitle", "Renamed", "-qwindowgeometry", "300x200+40+40"])
        self.assertEqual(self.calc.window.get_wm_name(), TITLE)
        left_to_right = [self.calc.centre_of(self.calc.controls[name])[0] for name in ("cmdAttReq", "cmdResult", "cmdExit")]
        self.assertEqual(left_to_right, sorted(left_to_right), "the layout is mirrored")
        self.assertLess(self.calc.menu_title("File")[0], self.calc.menu_title("Help")[0], "the menu bar is mirrored")
        geometry = self.calc.window.get_geometry()
        self.assertEqual((geometry.width, geometry.height), (500, 269), "the window took another size")


if __name__ == "__main__":
    unittest.main()
