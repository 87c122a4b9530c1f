# SPDX-License-Identifier: MIT
"""The Windows program's picture file on a mount that reads slowly or hangs, under Wine, as test_slow_read has it
for Linux: what the player does during the read is kept, and a hung read holds up neither the window nor the end."""

import os
import unittest
import zipfile

from slow_folder import HUNG, STALLED, slow_folder
from test_windows_program import ZIP
from wine import WineTest
from xserver import wait_for

ERROR_TITLE = "**Deferred Error **"


class SlowRead(WineTest):
    # The mount serves every other request while a read of the picture waits: Wine's C library, as a program
    # ends, looks for a .NET run-time in the program's folder (Windows' own looks among the loaded modules), so a
    # folder where every look hangs would hold up Wine's end, which Windows does not have.
    def start_from_slow_folder(self, delay, reports=None):
        def fill(source):
            with zipfile.ZipFile(ZIP) as archive:
                archive.extractall(source)
        mountpoint = slow_folder(self, fill, delay, together=True, reports=reports)
        (top,) = os.listdir(mountpoint)  # the zip holds one folder
        self.calc = self.start(os.path.join(mountpoint, top, "mirebolt.exe"))

    def switch_on_slowly(self):
        self.calc.key("ctrl+b", "ctrl+b")  # off, then on: the file is read

    def answer_the_message(self):
        box = wait_for(lambda: self.x.top_windows(self.calc.pid).get(ERROR_TITLE), "no message came")
        wait_for(lambda: self.x.focused_window() == box.id, "the message never got the keyboard")
        self.calc.key("Return")
        wait_for(lambda: ERROR_TITLE not in self.x.top_windows(self.calc.pid), "the message did not close")

    def test_typing_during_a_failed_read_reaches_the_field(self):
        self.start_from_slow_folder(STALLED)
        self.calc.enter("txtDefClans", "")
        self.switch_on_slowly()
        self.calc.type("7")
        self.answer_the_message()
        self.assertEqual(self.calc.text("txtDefClans"), "7", "what was typed during the read was lost")

    def test_exit_during_a_failed_read_ends_the_program(self):
        ways = {"a click on Exit": lambda: self.calc.click("cmdExit"), "Ctrl+E": lambda: self.calc.key("ctrl+e")}
        for way, end in ways.items():
            with self.subTest(way=way):
                self.start_from_slow_folder(STALLED)
                self.switch_on_slowly()
                end()
                self.answer_the_message()
                self.assertEqual(self.calc.ended(), 0, f"{way} during the read did not end the program")

    # The read that the window gave up on ends after the message, with nobody waiting for it any more: the window
    # goes on, and the next switch-on reads anew.
    def test_a_read_that_ends_after_the_wait_changes_nothing(self):
        reports = []
        self.start_from_slow_folder(STALLED, reports)
        for switch_on in (1, 2):
            # A switch-on that comes while the loading thread is still done with the late read is refused, as one
            # whose read is stuck, without reading: it is made again until it reads.
            def reads():
                self.switch_on_slowly()
                self.answer_the_message()
                return reports.count("held") >= switch_on
            wait_for(reads, "no switch-on read the file")
            wait_for(lambda: reports.count("ended") >= switch_on, "the held read never returned")
        self.calc.enter("txtDefClans", "")
        self.calc.type("7")
        self.assertEqual(self.calc.text("txtDefClans"), "7", "the window took no typing after the late reads")
        self.calc.key("ctrl+e")
        self.assertEqual(self.calc.ended(), 0, "Ctrl+E after the late reads did not end the program")

    # The first switch-on gives up on the hung mount and leaves its read there; every later one gets the message
    # without starting another, and the program ends at once.
    def test_a_hung_mount_holds_up_neither_the_window_nor_the_end(self):
        self.start_from_slow_folder(HUNG)
        threads = len(os.listdir(f"/proc/{self.calc.pid}/task"))
        for _ in range(5):
            self.switch_on_slowly()
            self.answer_the_message()
            self.assertTrue(self.x.answers_ping(self.calc.window, lambda: self.calc.process.poll() is None),
                            "the window stopped answering")
        self.assertLessEqual(len(os.listdir(f"/proc/{self.calc.pid}/task")), threads + 1,
                             "reads piled up on the hung mount")
        self.calc.click("cmdExit")
        self.assertEqual(self.calc.ended(), 0, "ending the program waited on the hung mount")


if __name__ == "__main__":
    unittest.main()
