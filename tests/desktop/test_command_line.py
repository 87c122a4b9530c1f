# SPDX-License-Identifier: MIT
"""The program has no command line, and the toolkit's own options change nothing either; started where there is
no display, or with too little memory for the window, it says so in one line and ends with an error code."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

from calculator import TITLE, DesktopTest, program_under_test
from xserver import TIMEOUT

NO_DISPLAY = (b"mirebolt: no display was found to show the window on; where there is none, start it on a virtual "
              b"display: xvfb-run mirebolt\n")
TOO_LITTLE_MEMORY = re.compile(rb"\Amirebolt: too little memory to make the window: its address space is limited to 100 "
                               rb"MiB \(ulimit -v\), and it needs at least \d+ MiB\n\Z")
MIB = 1024 * 1024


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


    def test_without_a_display_it_says_so_and_ends_with_1(self):
        home = self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-home-"))
        plain = {"PATH": os.environ["PATH"], "HOME": home, "LANG": "C.UTF-8"}
        # No display named, an X display that is not there, and Wayland asked for with no compositor.
        for kind, display in {"none": {}, "a gone X server": {"DISPLAY": ":4242"},
                              "no compositor": {"QT_QPA_PLATFORM": "wayland", "XDG_RUNTIME_DIR": home}}.items():
            with self.subTest(display=kind):
                ended = subprocess.run([program_under_test()], env={**plain, **display}, capture_output=True,
                                       timeout=TIMEOUT)
                self.assertEqual((ended.returncode, ended.stderr), (1, NO_DISPLAY))

    # The limit is on the address space (ulimit -v): the toolkit once sat for good without a window under 100 MiB.
    def test_with_too_little_memory_it_says_so_and_ends_with_1(self):
        ended = subprocess.run(["prlimit", f"--as={100 * MIB}", "--", program_under_test()], capture_output=True,
                               timeout=TIMEOUT)
        self.assertEqual(ended.returncode, 1, ended.stderr)
        self.assertRegex(ended.stderr, TOO_LITTLE_MEMORY)

    def test_with_room_enough_the_window_comes_up_under_a_limit(self):
        self.calc = self.start(shutil.which("prlimit"), arguments=[f"--as={512 * MIB}", "--", program_under_test()])
        self.assertEqual(self.calc.window.get_wm_name(), TITLE)


if __name__ == "__main__":
    unittest.main()
