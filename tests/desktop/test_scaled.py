# SPDX-License-Identifier: MIT
"""The window at a scale between whole numbers, as a desktop at 144 dots per inch has it: the result line's frame
shows on all four sides, as it does at 1 and 2. At twice the size on a small screen, the boxes stay on it whole."""

from calculator import DesktopTest, pyatspi
from test_boxes import ABOUT, GUIDE
from xserver import wait_for

FRAME = (93, 93, 93)  # the editors' grey frame
SCALE = 1.5


class Scaled(DesktopTest):
    environment = {"QT_SCALE_FACTOR": str(SCALE)}

    def test_the_result_line_is_framed_all_round(self):
        # A screen reader is told where the box is in the toolkit's own units, which the scale turns into pixels.
        extents = self.calc.controls["TxtResult"].queryComponent().getExtents(pyatspi().DESKTOP_COORDS)
        left, top = round(extents.x * SCALE), round(extents.y * SCALE)
        width, height = round(extents.width * SCALE) + 4, round(extents.height * SCALE) + 4
        # Two pixels either side of each edge, as a scale of 1.5 may put a line on either.
        shot = self.x.grab(left - 2, top - 2, width, height)
        sides = {
            "left": [[shot[y][x] for x in range(0, 5)] for y in range(6, height - 6)],
            "right": [[shot[y][x] for x in range(width - 5, width)] for y in range(6, height - 6)],
            "top": [[shot[y][x] for y in range(0, 5)] for x in range(6, width - 6)],
            "bottom": [[shot[y][x] for y in range(height - 5, height)] for x in range(6, width - 6)],
        }
        for side, bands in sides.items():
            framed = sum(FRAME in band for band in bands)
            self.assertGreater(framed, 0.9 * len(bands), f"the result line's {side} side is not framed")


class Doubled(DesktopTest):
    """Twice the size on a screen of 1024 by 768: the guide's and the About box's texts are wider than half of it."""

    environment = {"QT_SCALE_FACTOR": "2"}

    def on_the_screen(self, window):
        screen = self.x.root.get_geometry()
        corner = window.translate_coords(self.x.root, 0, 0)
        size = window.get_geometry()
        left, top = -corner.x, -corner.y
        return left >= 0 and top >= 0 and left + size.width <= screen.width and top + size.height <= screen.height

    def test_the_boxes_stay_whole_on_the_screen(self):
        for keys, (title, _) in (("ctrl+h", GUIDE), ("ctrl+a", ABOUT)):
            with self.subTest(box=title):
                self.calc.key(keys)
                self.calc.box_with_keyboard()
                window = self.calc.box_window(title)
                wait_for(lambda: self.on_the_screen(window), "the box reaches past the screen")
                self.calc.key("Return")
                wait_for(self.calc.no_box, "the box did not close")
                self.calc.give_keyboard()
