# SPDX-License-Identifier: MIT
"""The window natively on Wayland, on Weston and on sway: the menus' shortcuts and their boxes, Ctrl+E ending the
program well, no graphics driver loaded for a window drawn into shared memory, and on Weston, which gives the
window a keyboard from the start, the focus where it starts and the keyboard left where the player puts it after a
box."""

import os
import re
import tempfile
import time
import unittest

from test_boxes import ABOUT, GUIDE
from wayland import SwayTest, WaylandCalculator, WestonTest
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


# How long after a box the window looks whether anything of it has the keyboard (message_box.cpp), and takes it
# back where a kiosk gave it to no one.
KEYBOARD_BACK_S = 0.25


class WestonWindow(WindowRows, WestonTest):
    def test_the_focus_starts_in_the_defence_ratio(self):
        self.assertEqual(self.calc.focused(), "cboDefRatio")

    def test_after_a_box_the_keyboard_stays_with_the_program_the_player_turned_to(self):
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-run-"))
        other = WaylandCalculator(self.weston, os.environ["MIREBOLT_PROGRAM"], folder)  # another program
        self.addCleanup(other.close)
        wait_for(lambda: self.calc.focused() is None, "the program that came up second did not get the keyboard")
        self.turn_to(self.calc, other)
        places = self.weston.window_area()
        self.calc.key("ctrl+a")
        self.calc.box()
        self.calc.key("Return")
        wait_for(self.calc.no_box, "Return did not close the box")
        turned = time.monotonic()
        self.turn_to(other, self.calc)  # at once, as a player who has read the box goes back to other work
        # Past the window's look at the keyboard: its timer is due, and two answers later it has run.
        time.sleep(max(0.0, turned + KEYBOARD_BACK_S - time.monotonic()))
        self.calc.answer_time()
        self.calc.answer_time()
        with self.subTest("the windows stay where they were"):
            self.assertEqual(self.weston.window_area(), places, "the window was mapped anew elsewhere")
        with self.subTest("keys typed next reach the other program"):
            self.assertIsNone(self.calc.focused(), "the calculator took the keyboard from the other program")
            before = self.calc.texts()
            self.assertEqual(other.type_a_digit(other.focused()), "17")
            self.assertEqual(self.calc.texts(), before, "a key for the other program reached the calculator")

    def turn_to(self, program, away_from):
        """Weston's Super+Tab, which with two windows gives the keyboard to the one that lacks it."""
        self.calc.key("super+Tab")
        wait_for(lambda: program.focused() is not None and away_from.focused() is None,
                 "Super+Tab did not hand the keyboard over")


class SwayWindow(WindowRows, SwayTest):
    pass


if __name__ == "__main__":
    unittest.main()
