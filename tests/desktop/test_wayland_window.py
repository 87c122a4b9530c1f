# SPDX-License-Identifier: MIT
"""The window natively on Wayland, on Weston and on sway: the menus' shortcuts and their boxes, Ctrl+E ending the
program well, no graphics driver loaded for a window drawn into shared memory, and on Weston, which gives the
window a keyboard from the start, the focus where it starts."""

import os
import re
import unittest

from test_boxes import ABOUT, GUIDE
from wayland import SwayTest, WestonTest
from xserver import wait_for

# What drawing with EGL loads: the toolkit's EGL integration, the vendor's EGL and GLX, the graphics drivers. (The
# EGL dispatcher itself, libEGL.so.1, the toolkit links against, and it loads nothing until asked.)
GRAPHICS = re.compile(r"^(libQt6WaylandEgl.*|libEGL_.*|libGLX_.*|libgbm\..*|libwayland-egl\..*|.*_dri\.so)$")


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

    def test_no_graphics_driver_is_loaded_nor_anything_said(self):
        with open(f"/proc/{self.calc.process.pid}/maps") as maps:
            loaded = {os.path.basename(line.split()[-1]) for line in maps if line.rstrip().endswith(".so") or ".so." in line}
        self.assertEqual(sorted(name for name in loaded if GRAPHICS.match(name)), [])
        with open(self.calc.log.name) as log:
            self.assertEqual(log.read(), "")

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
