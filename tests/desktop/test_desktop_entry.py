# SPDX-License-Identifier: MIT
"""What a task bar or dock reads to match the window to the program's desktop entry."""

import configparser
import os
import unittest

from calculator import DesktopTest

# The entry installed beside the program, or the one in the sources for the built program.
ENTRY = os.environ.get("MIREBOLT_DESKTOP_ENTRY", "../../resources/org.mirebolt.Mirebolt.desktop")


class DesktopEntry(DesktopTest):
    def test_the_window_class_is_the_entrys(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        self.assertEqual(entry.read(ENTRY, encoding="utf-8"), [ENTRY], f"no desktop entry at {ENTRY}")
        startup_class = entry["Desktop Entry"].get("StartupWMClass")
        self.assertIsNotNone(startup_class, "the desktop entry names no window class")
        instance, window_class = self.calc.window.get_wm_class()
        self.assertEqual(window_class, startup_class, f"WM_CLASS is {instance!r}, {window_class!r}")


if __name__ == "__main__":
    unittest.main()
