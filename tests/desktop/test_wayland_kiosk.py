# SPDX-License-Identifier: MIT
"""The program on Weston's kiosk shell, which shows every window full screen, unasked: the window and its boxes
run there as anywhere, and the keyboard comes back to the window after a box. A Weston of its own, on an X server
of its own: two Westons' outputs would cover each other."""

import os
import tempfile
import unittest

from test_boxes import ABOUT
from wayland import Weston, WaylandCalculator, test_desktop
from xserver import TIMEOUT, wait_for


class FullScreenByKiosk(unittest.TestCase):
    """Weston's kiosk shell."""

    @classmethod
    def setUpClass(cls):
        cls.weston = Weston(test_desktop(), shell="kiosk-shell.so")
        cls.addClassCleanup(cls.weston.close)

    def test_the_program_and_its_box_run_full_screen(self):
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-run-"))
        calc = WaylandCalculator(self.weston, os.environ["MIREBOLT_PROGRAM"], folder)
        self.addCleanup(calc.close)
        # Shown full screen, as kiosk shows it: centred on the output, which is plain around it.
        left, top, width, height = self.weston.window_area()
        self.assertLessEqual(abs(left * 2 + width - Weston.WIDTH) + abs(top * 2 + height - Weston.HEIGHT), 2)
        # Full screen, the window can be neither minimised nor moved: its title bar offers Close alone.
        wait_for(lambda: list(calc.title_bar_buttons(calc.window())) == ["Close"],
                 "the title bar offers more than Close on the kiosk")
        typed = calc.type_a_digit("cboDefRatio")
        calc.key("ctrl+a")
        self.assertEqual((calc.box().title, calc.box().text), ABOUT)
        calc.key("Return")
        wait_for(calc.no_box, "Return did not close the box")
        self.assertIsNone(calc.process.poll())
        self.assertEqual(calc.text("cboDefRatio"), typed)

    # The kiosk gives the keyboard to a window as it maps, and to nobody when a box has gone: the window takes it
    # back, to the control that had it, and its shortcuts work on without a click into it.
    def test_the_window_takes_the_keyboard_back_after_a_box(self):
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-run-"))
        calc = WaylandCalculator(self.weston, os.environ["MIREBOLT_PROGRAM"], folder)
        self.addCleanup(calc.close)
        calc.key("ctrl+a")
        calc.box()
        calc.key("Return")
        wait_for(calc.no_box, "Return did not close the box")
        wait_for(lambda: calc.focused() == "cboDefRatio", "the window never got the keyboard back")
        calc.key("ctrl+e")
        self.assertEqual(calc.process.wait(timeout=TIMEOUT), 0, "Ctrl+E did not end the program")


if __name__ == "__main__":
    unittest.main()
