# SPDX-License-Identifier: MIT
"""What the player does while the picture file reads slowly is kept, and handed on once the read has ended."""

import os
import shutil
import subprocess
import tempfile
import threading
import unittest

from calculator import DesktopTest, copy_program_to, pyatspi
from slow_folder import HUNG, SLOW, STALLED, slow_folder
from test_boxes import GUIDE
from test_hostile_clipboard import memory_kb
from xserver import wait_for

RESOURCES = os.path.join(os.path.dirname(__file__), "..", "..", "resources")
STALL_TOLD = "The background file was not read within"


class SlowRead(DesktopTest):
    def setUp(self):
        pass  # each test starts the program from a slow folder

    def start_from_slow_folder(self, delay, reports=None):
        def fill(source):
            copy_program_to(source)
            shutil.copy2(os.path.join(RESOURCES, "MRB_Bck1.bmp"), source)
        self.calc = self.start(os.path.join(slow_folder(self, fill, delay, reports=reports), "mirebolt"))

    def switch_on_slowly(self):
        self.calc.key("ctrl+b", "ctrl+b")  # off, then on: the file is read

    def answer_the_message(self):
        box = self.calc.box_with_keyboard()
        self.assertEqual(box.title, "**Deferred Error **")
        self.calc.key("Return")
        wait_for(self.calc.no_box, "the message did not close")

    def test_typing_reaches_the_field(self):
        for delay in (SLOW, STALLED):
            with self.subTest(delay=delay):
                self.start_from_slow_folder(delay)
                self.calc.enter("txtDefClans", "")
                self.switch_on_slowly()
                self.calc.type("42")
                if delay == STALLED:
                    self.answer_the_message()
                # The window answers the desktop while it waits, so the typing may still be kept here.
                wait_for(lambda: self.calc.text("txtDefClans") == "42", "what was typed during the read was lost")
                self.assertTrue(self.calc.no_box(), "a message came up after all")
                # The log tells a maintainer a file system that stalled from a missing file, which look alike.
                with open(self.calc.log.name) as log:
                    told = STALL_TOLD in log.read()
                self.assertEqual(told, delay == STALLED, "the log misreports how the read ended")

    # A menu's shortcut or a click on a button during the read waits until the switch-on has ended: run at once, it
    # would run inside the switch-on, ahead of the message that the read failed.
    def test_a_shortcut_or_a_click_during_the_read_waits_for_it(self):
        acts = {"Ctrl+H": lambda: self.calc.key("ctrl+h"), "a click on Run": lambda: self.calc.click("cmdResult")}
        for way, act in acts.items():
            with self.subTest(way=way):
                self.start_from_slow_folder(STALLED)
                self.calc.enter("txtDefClans", "5")
                self.switch_on_slowly()
                act()
                box = self.calc.box_with_keyboard()
                self.assertEqual(box.title, "**Deferred Error **", f"{way} ran inside the switch-on")
                self.assertEqual(self.calc.text("TxtResult"), "", f"{way} ran inside the switch-on")
                self.calc.key("Return")
                if way == "Ctrl+H":
                    self.assertEqual(self.calc.box_with_keyboard().title, GUIDE[0], "Ctrl+H was lost")
                    self.calc.key("Return")
                    wait_for(self.calc.no_box, "the guide did not close")
                else:
                    wait_for(lambda: self.calc.text("TxtResult") != "", "the click was lost")

    # A press on one button and a release over another during the read click neither, as at any other time, and
    # let the first go again.
    def test_a_press_and_a_release_over_another_button_click_nothing(self):
        self.start_from_slow_folder(STALLED)
        self.calc.enter("txtDefClans", "5")
        attackers = self.calc.text("txtAttClans")
        self.switch_on_slowly()
        self.calc.xdotool("mousemove", *map(str, self.calc.point_in("cmdResult")))
        self.calc.xdotool("mousedown", "1")
        self.calc.xdotool("mousemove", *map(str, self.calc.point_in("cmdAttReq")))
        self.calc.xdotool("mouseup", "1")
        self.answer_the_message()
        pressed = pyatspi().STATE_PRESSED
        run = self.calc.controls["cmdResult"]
        wait_for(lambda: run.clear_cache() or not run.getState().contains(pressed), "Run Battle Simulation stayed down")
        self.calc.settle()
        self.assertEqual((self.calc.text("TxtResult"), self.calc.text("txtAttClans")), ("", attackers),
                         "a button was clicked")

    # A stalled read that the window gave up on ends later, and its loading thread with it: that wakes nothing of
    # the switch-on, which is over, and the window goes on.
    def test_a_read_that_ends_after_the_wait_changes_nothing(self):
        reports = []
        self.start_from_slow_folder(STALLED, reports)
        threads = threads_of(self.calc.process.pid)
        self.switch_on_slowly()
        self.answer_the_message()
        wait_for(lambda: "ended" in reports, "the stalled read never ended")
        wait_for(lambda: self.calc.process.poll() is not None or threads_of(self.calc.process.pid) <= threads,
                 "the loading thread never ended")
        self.assertIsNone(self.calc.process.poll(), "the program ended as the late read did")
        self.calc.enter("txtDefClans", "5")
        wait_for(lambda: self.calc.text("txtDefClans") == "5", "the window took no more typing")

    # Ctrl+B held down through a read that fails: the key that the desktop repeats meanwhile switches nothing more,
    # and one message comes, not one for every second repeat.
    def test_holding_ctrl_b_through_a_failed_read_gives_one_message(self):
        self.start_from_slow_folder(STALLED)
        self.calc.enter("txtDefClans", "")
        self.calc.key("ctrl+b")  # off
        self.calc.xdotool("keydown", "ctrl+b")  # on, and held until the message comes
        box = self.calc.box_with_keyboard()
        self.calc.xdotool("keyup", "ctrl+b")
        self.assertEqual(box.title, "**Deferred Error **")
        self.calc.key("Return")
        wait_for(self.calc.no_box, "the message did not close, or the repeated Ctrl+B brought another at once")
        # A digit typed now is handled after every key kept during the read: once it shows, they have all been.
        self.calc.type("7")
        wait_for(lambda: self.calc.text("txtDefClans") == "7", "the digit typed after the message never arrived")
        self.assertTrue(self.calc.no_box(), "the repeated Ctrl+B brought another message")

    def test_exit_and_the_title_bar_end_the_program(self):
        ways = {"a click on Exit": lambda: self.calc.click("cmdExit"),
                "Ctrl+E": lambda: self.calc.key("ctrl+e"),
                "the title bar": lambda: self.x.close_by_title_bar(self.calc.window)}
        for way, end in ways.items():
            with self.subTest(way=way):
                self.start_from_slow_folder(STALLED)
                self.switch_on_slowly()
                end()
                self.answer_the_message()
                self.assertEqual(self.calc.ended(), 0, f"{way} during the read did not end the program")


    # On a mount that never answers, the first switch-on gives up after its wait and leaves one reader stuck there;
    # every later one gets the message without trying the mount again, in a reader or in a thread that would wait
    # there, and the program still ends, though its reader never comes back.
    def test_a_hung_mount_holds_up_neither_the_window_nor_the_end(self):
        self.start_from_slow_folder(HUNG)
        usual = memory_kb(self.calc.process.pid)
        self.switch_on_slowly()
        self.answer_the_message()
        stuck = set(readers_of(self.calc.process.pid))
        threads = threads_of(self.calc.process.pid)
        for _ in range(10):
            started = set()
            self.switch_on_slowly()
            # A reader started now would live on until the window gave up on it, seconds later: it is seen.
            wait_for(lambda: started.update(set(readers_of(self.calc.process.pid)) - stuck) or not self.calc.no_box(),
                     "the switch-on brought no message")
            self.assertEqual(started, set(), "a switch-on started another reader on the hung mount")
            self.answer_the_message()
        self.assertLessEqual(len(living_children(self.calc.process.pid)), 1, "readers piled up on the hung mount")
        self.assertLessEqual(threads_of(self.calc.process.pid), threads, "loads piled up on the hung mount")
        grown = memory_kb(self.calc.process.pid) - usual
        self.assertLess(grown, 10 * 1024, f"switch-ons on the hung mount kept {grown} KB more")
        self.calc.click("cmdExit")
        self.assertEqual(self.calc.ended(), 0, "the program did not end, or waited on its reader")

    # The calculator ended from outside while its reader waits its turn on a mount held up by another reading: the
    # reader goes with it, not on by itself until the mount answers, here never.
    def test_the_reader_ends_with_the_program(self):
        reports = []
        mountpoint = slow_folder(self, lambda source: shutil.copy2(os.path.join(RESOURCES, "MRB_Bck1.bmp"), source),
                                 HUNG, reports=reports)
        picture = os.path.join(mountpoint, "MRB_Bck1.bmp")
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-beside-"))
        os.symlink(picture, os.path.join(folder, "MRB_Bck1.bmp"))
        self.calc = self.start(copy_program_to(folder))
        threading.Thread(target=hold_up, args=(picture,), daemon=True).start()
        wait_for(lambda: "held" in reports, "the mount never began to hold a read")
        reader = self.reader_caught_waiting()
        self.calc.process.terminate()
        self.assertIsNotNone(self.calc.ended(), "the program did not end")
        wait_for(lambda: not alive(reader), "the reader lived on after the program")

    def reader_caught_waiting(self):
        """The reader of a switch-on, caught before the window gives up on it and ends it itself: on a loaded
        machine the wait may pass first, and then the next switch-on is tried."""
        for _ in range(5):
            self.switch_on_slowly()
            caught = wait_for(lambda: readers_of(self.calc.process.pid) or not self.calc.no_box(),
                              "the program started no reader and showed no message")
            if caught is not True:
                return caught[0]
            self.answer_the_message()
        self.fail("the window gave up on every reader before it was seen")


def living_children(pid):
    children = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            if int(fields[1]) == pid and fields[0] != "Z":
                children.append(int(entry))
    return children


def threads_of(pid):
    return len(os.listdir(f"/proc/{pid}/task"))


def readers_of(pid):
    def reads_pictures(child):
        try:
            return os.path.basename(os.readlink(f"/proc/{child}/exe")) == "mirebolt-picture-reader"
        except OSError:
            return False
    return [child for child in living_children(pid) if reads_pictures(child)]


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def hold_up(path):
    """Reads the file in a process of its own, which holds up the mount's one server for as long as the read waits;
    a thread of the test's would leave its file open in every process the test starts meanwhile, and each would hang
    closing it."""
    subprocess.run(["cat", path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

if __name__ == "__main__":
    unittest.main()
