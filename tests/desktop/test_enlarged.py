# SPDX-License-Identifier: MIT
"""A window manager that enlarges the window of fixed size anyway, as some do when they maximise it: everything
beyond the design is black, the menu bar included."""

from calculator import DesktopTest
from xserver import wait_for

BLACK = (0, 0, 0)


def assert_black_beyond_design(test):
    """Everything of the test's window right of and below its design is black."""
    window = test.calc.window
    size = window.get_geometry()
    corner = window.translate_coords(test.x.root, 0, 0)
    left, top = -corner.x, -corner.y
    design_height = test.calc.centre_of(test.calc.controls["picture"])[1] - top + 125  # the picture's bottom
    for name, (x, y, width, height) in {
            "right of the design": (left + 510, top, size.width - 520, size.height - 10),
            "below the design": (left, top + design_height + 5, 500, size.height - design_height - 10)}.items():
        colours = {pixel for row in test.x.grab(x, y, width, height) for pixel in row}
        test.assertEqual(colours, {BLACK}, f"the window shows other colours {name}")


class Enlarged(DesktopTest):
    def test_what_lies_beyond_the_design_is_black(self):
        window = self.calc.window
        self.calc.xdotool("windowsize", str(window.id), "800", "500")  # as a window manager configures it
        wait_for(lambda: (window.get_geometry().width, window.get_geometry().height) == (800, 500),
                 "the window never took the size it was given")
        self.calc.settle()
        assert_black_beyond_design(self)
