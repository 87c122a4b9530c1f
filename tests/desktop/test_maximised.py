# SPDX-License-Identifier: MIT
"""Under fluxbox, whose window menu maximises even a window of fixed size: while enlarged, the window shows black
beyond its design, and no longer maximised it has its own size again."""

import unittest

from calculator import DesktopTest
from test_enlarged import assert_black_beyond_design
from test_window_manager import REMOVE, ask_for_states
from xserver import wait_for


class MaximisedByTheWindowMenu(DesktopTest):
    def test_maximised_by_the_window_menu_and_back(self):
        window = self.calc.window
        size = window.get_geometry()
        corner = window.translate_coords(self.x.root, 0, 0)
        _, _, frame_top, _ = self.x.frame_extents(window)
        menus = self.x.popups()
        self.calc.click_at((-corner.x + 100, -corner.y - frame_top // 2), button=3)  # on the title bar
        wait_for(lambda: len(self.x.popups()) > len(menus), "the window menu never opened")
        self.calc.key("Down", "Down", "Down", "Return")  # Shade, Stick, Maximize
        wait_for(lambda: window.get_geometry().width > size.width, "the window menu did not maximise the window")
        self.calc.settle()
        assert_black_beyond_design(self)
        # As a task bar asks: fluxbox's window menu opens on no maximised window's title bar.
        ask_for_states(self.x, window, REMOVE, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
        wait_for(lambda: (window.get_geometry().width, window.get_geometry().height) == (size.width, size.height),
                 "the window did not take its own size again")
        self.assertEqual(self.calc.text("cboDefRatio"), "1")


if __name__ == "__main__":
    unittest.main()
