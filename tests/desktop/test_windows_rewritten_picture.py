# SPDX-License-Identifier: MIT
"""The Windows program's picture file rewritten in place by another Windows program while it is read, under Wine,
whose share modes hold between Windows programs alone: the window shows a whole picture or the message, never a
mix, as test_hostile_pictures has it for Linux."""

import os
import subprocess
import tempfile
import unittest
import zipfile

from test_hostile_pictures import filled_bitmap
from test_windows_program import ZIP
from test_windows_slow_read import ERROR_TITLE
from wine import WINE, WineTest
from xserver import wait_for

REWRITER = os.environ.get("MIREBOLT_PICTURE_REWRITER", "")


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class RewrittenPicture(WineTest):
    def test_a_file_rewritten_while_read_is_never_shown_mixed(self):
        red, green = (200, 10, 30), (10, 200, 30)
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-zip-"))
        with zipfile.ZipFile(ZIP) as archive:
            archive.extractall(folder)
        (top,) = os.listdir(folder)
        program = os.path.join(folder, top, "mirebolt.exe")
        picture = os.path.join(folder, top, "MRB_Bck1.bmp")
        other = os.path.join(folder, "other.bmp")
        for path, colour in ((picture, red), (other, green)):
            with open(path, "wb") as file:
                file.write(filled_bitmap(colour))
        writer = subprocess.Popen([WINE, REWRITER, windows_path(picture), windows_path(other)], env=self.prefix.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(writer.wait)
        self.addCleanup(writer.kill)
        calc = self.start(program)
        left, top = calc.client_origin()

        def strip():
            return {pixel for row in calc.x.grab(left, top + 152, 500, 64) for pixel in row}

        shown = 0
        for _ in range(30):
            calc.key("ctrl+b")
            wait_for(lambda: strip() == {(0, 0, 0)}, "the window never went black")
            calc.key("ctrl+b")
            # The window answers while the load goes on, black until it ends with the message or a picture,
            # which Wine may draw a piece at a time: a whole one has no black left.
            colours = wait_for(lambda: "message" if ERROR_TITLE in self.x.top_windows(calc.pid)
                               else (lambda now: now if (0, 0, 0) not in now else None)(strip()),
                               "the load never ended")
            if colours == "message":
                box = self.x.top_windows(calc.pid)[ERROR_TITLE]
                wait_for(lambda: self.x.focused_window() == box.id, "the message never got the keyboard")
                calc.key("Return")
                wait_for(lambda: ERROR_TITLE not in self.x.top_windows(calc.pid), "the message did not close")
                # The window, black behind the message, must hold the keyboard again before the next Ctrl+B: one
                # sent sooner is lost, and the one after it would switch the picture off, not on.
                wait_for(lambda: self.x.focused_window() == calc.window.id, "the window never got the keyboard back")
                continue
            self.assertIn(colours, ({red}, {green}), "the window showed a mix of the old and the new picture")
            shown += 1
        self.assertGreater(shown, 0, "no reading between the rewrites was ever shown")


if __name__ == "__main__":
    unittest.main()
