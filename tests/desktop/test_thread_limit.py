# SPDX-License-Identifier: MIT
"""With no room for one more thread or process (the user's process limit reached), switching the picture on is a
failed read and a paste pastes nothing: the window goes on taking every kind of input.

The limit holds only for an ordinary user, so the program runs as one of its own. Such a user cannot reach the
tests' accessibility bus, so these rows see the program through the X server alone: its windows, their titles,
which one has the keyboard, and how the program ends."""

import itertools
import os
import shutil
import subprocess
import tempfile
import unittest

from bitmap import read_bitmap
from calculator import TITLE, DesktopTest, XInput, copy_program_to
from test_background import strip_of
from xserver import wait_for

RESOURCES = os.path.join(os.path.dirname(__file__), "..", "..", "resources")


def unused_user_id():
    """A user id that no account names and no process runs as: all its processes are then the program's threads."""
    with open("/etc/passwd") as accounts:
        taken = {int(line.split(":")[2]) for line in accounts if line.count(":") >= 2}
    for entry in os.listdir("/proc"):
        try:
            taken.add(os.stat(f"/proc/{entry}").st_uid)
        except (FileNotFoundError, PermissionError):
            pass
    return next(user for user in range(4242, 65534) if user not in taken)


def hard_process_limit(pid):
    """The most that the process may raise its limit on the user's processes and threads to."""
    with open(f"/proc/{pid}/limits") as limits:
        return next(line.split()[3] for line in limits if line.startswith("Max processes"))


USER = unused_user_id()
AS_USER = ["setpriv", f"--reuid={USER}", f"--regid={USER}", "--clear-groups"]
BOX_TITLE = "**Deferred Error **"
PICTURE_HEIGHT = 250
FILE_PICTURE = strip_of(read_bitmap(os.path.join(RESOURCES, "MRB_Bck1.bmp")))


class LimitedCalculator(XInput):
    """The calculator run as the limited user from a folder of its own, beside the picture; its process limit is set
    to the threads it has once its window is up."""

    def __init__(self, x, folder):
        self.x = x
        os.chmod(folder, 0o755)
        program = copy_program_to(folder)
        shutil.copy2(os.path.join(RESOURCES, "MRB_Bck1.bmp"), folder)
        home = os.path.join(folder, "home")
        os.mkdir(home, 0o700)
        os.chown(home, USER, USER)
        self.log = open(os.path.join(folder, "program.log"), "w")
        # No session bus: one started for the user would outlive the test.
        env = {name: value for name, value in os.environ.items() if not name.startswith(("DBUS", "AT_SPI"))}
        env.update(QT_QPA_PLATFORM="xcb", HOME=home, XDG_RUNTIME_DIR=home, LANG="C.UTF-8",
                   DBUS_SESSION_BUS_ADDRESS=f"unix:path={home}/no-bus")
        self.process = subprocess.Popen(
            [*AS_USER, program],
            cwd=home, env=env, stdout=self.log, stderr=self.log)
        self.window = wait_for(lambda: self.x.top_windows(self.process.pid).get(TITLE) or self.process.poll() is not None,
                               "the calculator's window never showed")
        if self.process.poll() is not None:
            raise AssertionError(f"the calculator ended as it started, with {self.process.returncode}")
        threads = len(os.listdir(f"/proc/{self.process.pid}/task"))
        subprocess.run([*AS_USER, "prlimit", f"--pid={self.process.pid}", f"--nproc={threads}:"], check=True)
        self.xdotool("windowfocus", "--sync", str(self.window.id))
        self.settle()

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()

    def box(self):
        """The message box, once it is up and holds the keyboard."""
        return wait_for(lambda: (box := self.x.top_windows(self.process.pid).get(BOX_TITLE)) is not None
                        and self.x.focused_window() == box.id and box, "no message box took the keyboard")

    def no_box(self):
        return BOX_TITLE not in self.x.top_windows(self.process.pid)

    def picture_strip(self):
        """The band of background that no control covers: the picture fills the window below its menu bar."""
        corner = self.window.translate_coords(self.x.root, 0, 0)
        height = self.window.get_geometry().height
        return strip_of(self.x.grab(-corner.x, -corner.y + height - PICTURE_HEIGHT, 500, PICTURE_HEIGHT))

    def ended_well(self):
        try:
            return self.process.wait(timeout=20) == 0
        except subprocess.TimeoutExpired:
            return False


@unittest.skipUnless(os.geteuid() == 0, "only root can run the program as a user of its own")
class ThreadLimit(DesktopTest):
    def setUp(self):
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-limited-"))
        self.calc = LimitedCalculator(self.x, folder)
        self.addCleanup(self.calc.close)

    def test_a_switch_on_that_gets_no_thread_is_a_failed_read(self):
        answers = {"Return": lambda box: self.calc.key("Return"),
                   "Escape": lambda box: self.calc.key("Escape"),
                   "the box's title bar": lambda box: self.x.close_by_title_bar(box)}
        ends = {"Ctrl+E": lambda: self.calc.key("ctrl+e"),
                "the window's title bar": lambda: self.x.close_by_title_bar(self.calc.window)}
        for (answer, answer_box), (end, end_program) in zip(answers.items(), itertools.cycle(ends.items())):
            with self.subTest(answer=answer, end=end):
                if self.calc.process.poll() is not None:
                    self.setUp()
                self.calc.key("ctrl+b", "ctrl+b")  # off, then on: the file is read
                answer_box(self.calc.box())
                wait_for(self.calc.no_box, f"{answer} did not close the message")
                self.calc.key("ctrl+b", "ctrl+b")  # and again: the next switch-on tries anew
                self.calc.box()
                self.calc.key("Return")
                wait_for(self.calc.no_box, "the second message did not close")
                end_program()
                self.assertTrue(self.calc.ended_well(), f"{end} after the message did not end the program")

    # A switch-on that got no thread leaves nothing in the way of the next, once threads are to be had again.
    def test_the_switch_on_after_threads_come_back_reads_the_file(self):
        self.calc.key("ctrl+b", "ctrl+b")
        self.calc.box()
        self.calc.key("Return")
        wait_for(self.calc.no_box, "the message did not close")
        subprocess.run([*AS_USER, "prlimit", f"--pid={self.calc.process.pid}",
                        f"--nproc={hard_process_limit(self.calc.process.pid)}:"], check=True)
        self.calc.key("ctrl+b", "ctrl+b")
        wait_for(lambda: self.calc.picture_strip() == FILE_PICTURE or not self.calc.no_box(),
                 "the switch-on neither showed the file's picture nor a message")
        self.assertTrue(self.calc.no_box(), "the switch-on was refused, after one that got no thread")

    def test_a_paste_that_gets_no_thread_pastes_nothing(self):
        # The focus starts in the defence ratio; two tabs take it to the defending clans.
        for paste, field, tabs in (("ctrl+v", "the defence ratio", 0), ("shift+Insert", "the defence ratio", 0),
                                   ("ctrl+v", "the defending clans", 2)):
            with self.subTest(paste=paste, field=field):
                if self.calc.process.poll() is not None:
                    self.setUp()
                self.calc.key(*["Tab"] * tabs, paste)
                self.assertIsNone(self.calc.process.poll(), f"{paste} ended the program")
                self.calc.key("ctrl+e")
                self.assertTrue(self.calc.ended_well(), f"Ctrl+E after {paste} did not end the program")
