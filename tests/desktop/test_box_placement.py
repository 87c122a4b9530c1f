# SPDX-License-Identifier: MIT
"""Where a message box opens: centred on the calculator's window, and whole on the screen with its title bar, even
when it is taller than the window at the top of the screen (the About box is)."""

from calculator import DesktopTest

SCREEN = (1024, 768)


class BoxPlacement(DesktopTest):
    def test_the_about_box_opens_whole_on_the_screen(self):
        self.calc.key("ctrl+a")
        box = self.calc.box()
        window = self.calc.box_window(box.title)
        self.calc.settle()
        origin = window.translate_coords(self.x.root, 0, 0)
        left, top = -origin.x, -origin.y
        geometry = window.get_geometry()
        frame_left, frame_right, frame_top, frame_bottom = self.x.frame_extents(window)
        self.assertGreaterEqual(top - frame_top, 0, "the box's title bar is above the screen")
        self.assertGreaterEqual(left - frame_left, 0, "the box reaches past the screen's left")
        self.assertLessEqual(left + geometry.width + frame_right, SCREEN[0], "the box reaches past the screen's right")
        # Centred as frame on frame, within what the toolkit's own guess of the frame's width may miss.
        main = self.calc.window
        main_origin = main.translate_coords(self.x.root, 0, 0)
        main_left, main_right = self.x.frame_extents(main)[:2]
        main_centre = -main_origin.x - main_left + (main.get_geometry().width + main_left + main_right) / 2
        box_centre = left - frame_left + (geometry.width + frame_left + frame_right) / 2
        self.assertLessEqual(abs(box_centre - main_centre), 2, "the box is not centred on the window")
        self.calc.click_at(self.calc.centre_of(box.ok))
