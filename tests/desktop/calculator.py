# SPDX-License-Identifier: MIT
"""The calculator as a person meets it on an X desktop: keys, clicks, the wheel and pastes go through the X server
(XTest, by xdotool); what it shows is read back the way a screen reader or an eye would, through AT-SPI and the
screen's pixels."""

import atexit
import os
import shutil
import subprocess
import tempfile
import unittest

from gi.repository import GLib

from xserver import TIMEOUT, XServer, wait_for

TITLE = "STQY Mirebolt"

# The fields and boxes by the names a screen reader gives them.
SPOKEN = {
    "cboRaceDef": "Defending race",
    "cboDefRatio": "Defence ratio",
    "txtDefClans": "Number of defending clans",
    "txtMaxDps": "Defence posts",
    "cboRaceAtt": "Attacking race",
    "cboAttRatio": "Attack ratio",
    "txtAttClans": "Number of attacking clans",
    "TxtResult": "Battle result",
}
BUTTONS = {"cmdAttReq": "Calc Att Clans", "cmdResult": "Run Battle Simulation", "cmdExit": "Exit"}
BOXES = ("cboRaceDef", "cboDefRatio", "cboRaceAtt", "cboAttRatio")

RED, YELLOW, GREEN = (255, 0, 0), (255, 255, 0), (0, 255, 0)

# A compose sequence that commits several characters at once, as an input method may.
COMPOSE_RULES = '<Multi_key> <m> <b> : "5-9e9x"\n'


def pyatspi():
    import pyatspi as module  # only once the accessibility bus is up

    return module


class Box:
    """A message box as a screen reader finds it."""

    def __init__(self, accessible):
        atspi = pyatspi()
        self.accessible = accessible
        self.title = accessible.name
        labels = [child for child in walk(accessible) if child.getRole() == atspi.ROLE_LABEL]
        self.text = "\n".join(label.name for label in labels if label.name)
        self.modal = accessible.getState().contains(atspi.STATE_MODAL)
        self.ok = next(child for child in walk(accessible)
                       if child.getRole() == atspi.ROLE_PUSH_BUTTON and child.name.replace("&", "") == "OK")


def walk(accessible):
    yield accessible
    for child in accessible:
        if child is not None:
            yield from walk(child)


def centre(accessible):
    extents = accessible.queryComponent().getExtents(pyatspi().DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def application_of(pid):
    """The program as a screen reader finds it, once its window is up."""
    for application in pyatspi().Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            if any(child.name == TITLE for child in application if child is not None):
                return application
    return None


def controls_of(application):
    """The window's controls by their names in the code, found by the names a screen reader gives them."""
    controls = {}
    for accessible in walk(application):
        role, name = accessible.getRoleName(), accessible.name
        for control, spoken in SPOKEN.items():
            if role == "text" and name == spoken:
                controls[control] = accessible
        for control, label in BUTTONS.items():
            if role == "push button" and name == label:
                controls[control] = accessible
        if role == "filler" and "picture" not in controls:
            controls["picture"] = accessible
    missing = (set(SPOKEN) | set(BUTTONS)) - set(controls)
    if missing:
        raise AssertionError(f"a screen reader finds no control named for {sorted(missing)}")
    return controls


def open_box_of(application):
    """The program's message box that is up, if one is."""
    atspi = pyatspi()
    for child in application:
        try:
            if child is not None and child.getRole() in (atspi.ROLE_ALERT, atspi.ROLE_DIALOG):
                child.clear_cache()
                if child.getState().contains(atspi.STATE_SHOWING):
                    return child
        except GLib.GError:
            pass  # a box that closed while it was looked at is no open box
    return None


class XInput:
    """Keys and text for a program's window through the X server, each act waited for: the program has handled
    it once the window answers a ping. (`x`, `window` and `process` are the program run's.)"""

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], check=True)

    def settle(self):
        """Waits until the program has handled everything sent so far; fails if it stopped answering."""
        running = lambda: self.process.poll() is None
        if running() and not self.x.answers_ping(self.window, running) and running():
            raise AssertionError("the calculator stopped answering: the window hangs")

    def key(self, *keys):
        self.xdotool("key", "--delay", "5", *keys)
        self.settle()

    def type(self, text):
        self.xdotool("type", "--delay", "5", "--", text)
        self.settle()


class Calculator(XInput):
    """One run of the program on the test's X server."""

    def __init__(self, x, program, folder, environment=None, arguments=(), keyboard=True):
        self.x = x
        self.folder = folder
        self.log = open(os.path.join(self.folder, "program.log"), "w")
        compose = os.path.join(self.folder, "Compose")
        with open(compose, "w") as rules:
            rules.write(COMPOSE_RULES)
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_IM_MODULE="compose",
                   XCOMPOSEFILE=compose, LANG="C.UTF-8", XDG_RUNTIME_DIR=self.folder, **(environment or {}))
        env.pop("LC_ALL", None)
        # Started from a folder of its own, so that nothing depends on the working directory.
        self.selections = []
        self.process = subprocess.Popen([program, *arguments], cwd=self.folder, env=env, stdout=self.log, stderr=self.log)
        try:
            self._meet(keyboard)
        except BaseException:
            self.close()  # a program that did not come up must not outlive the test
            raise

    def _meet(self, keyboard):
        """Waits for the window, finds its controls as a screen reader does, and gives it the keyboard (as a click
        on its title bar does) unless told not to."""
        shown = wait_for(lambda: self.x.top_windows(self.process.pid).get(TITLE) or self.process.poll() is not None,
                         "the calculator's window never showed")
        if self.process.poll() is not None:
            raise AssertionError(f"the calculator ended as it started, with {self.process.returncode}")
        self.window = shown
        self.app = wait_for(self._find_application, "the calculator never showed up for screen readers")
        self.controls = controls_of(self.app)
        if keyboard:
            self.give_keyboard()

    def _find_application(self):
        return application_of(self.process.pid)

    def close(self):
        for selection in self.selections:
            selection.kill()
            selection.wait()
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()

    # Input, through the X server.

    def give_keyboard(self, window=None):
        """What clicking a window's title bar does: the window gets the keyboard."""
        window = window or self.window
        if self.x.focused_window() == window.id:
            self.x.drop_keyboard()  # so that the window hears it get the keyboard
        self.xdotool("windowfocus", "--sync", str(window.id))
        self.settle()
        if window.id == self.window.id and self.no_box():
            # The toolkit gives a control the focus only once it has seen the window become active, which may come
            # after the ping that settle waits for. (Behind a message box, none of the window's controls gets it.)
            wait_for(lambda: self.focused() is not None, "the window took the keyboard, but no control has the focus")

    def click_at(self, point, button=1, repeat=1):
        self.xdotool("mousemove", str(point[0]), str(point[1]))
        self.xdotool("click", "--repeat", str(repeat), "--delay", "5", str(button))
        self.settle()

    def click(self, control, button=1):
        self.click_at(self.point_in(control), button)

    def point_in(self, control):
        """Where a person clicks a control: a box on its text, not on its arrow."""
        accessible = self.controls[control]
        extents = accessible.queryComponent().getExtents(pyatspi().DESKTOP_COORDS)
        return extents.x + min(extents.width // 2, 20), extents.y + extents.height // 2

    def menu_title(self, title):
        atspi = pyatspi()
        for accessible in walk(self.app):
            if accessible.getRole() == atspi.ROLE_MENU_ITEM and accessible.parent.getRole() == atspi.ROLE_MENU_BAR:
                if accessible.name == title:
                    return centre(accessible)
        raise AssertionError(f"the menu bar has no {title!r}")

    def showing_menu_entry(self, entry):
        """Where a menu's entry is, once its menu is open."""
        atspi = pyatspi()
        for accessible in walk(self.app):
            if accessible.getRole() == atspi.ROLE_MENU_ITEM and accessible.name.replace("&", "") == entry:
                accessible.clear_cache()
                if accessible.getState().contains(atspi.STATE_SHOWING):
                    return centre(accessible)
        return None

    def centre_of(self, accessible):
        return centre(accessible)

    def arrow_of(self, box):
        combo = self.controls[box].parent
        extents = combo.queryComponent().getExtents(pyatspi().DESKTOP_COORDS)
        return extents.x + extents.width - 6, extents.y + extents.height // 2

    def wheel(self, control, down=True, steps=1):
        self.click_at(self.point_in(control), button=5 if down else 4, repeat=steps)

    def enter(self, control, text):
        """Replaces a field's text as a person does: click into it, select it all, delete, type."""
        self.click(control)
        self.key("End", "shift+Home", "Delete")
        if text:
            self.type(text)

    def offer(self, text, selection="clipboard"):
        """Puts text on the clipboard (or the primary selection), as another program's copy does."""
        owner = subprocess.Popen(["xclip", "-quiet", "-selection", selection, "-i"], stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        self.selections.append(owner)
        wait_for(lambda: subprocess.run(["xclip", "-o", "-selection", selection], capture_output=True).stdout
                 == text.encode(), f"the {selection} never offered {text!r}")

    def context_menu_choose(self, control, access_key):
        """Opens a control's context menu with the right button and chooses an entry by its underlined letter.
        Screen readers are told of no context menu's entries, so the menu is found as the window it opens."""
        self.click(control, button=3)
        wait_for(lambda: "" in self.x.top_windows(self.process.pid), f"{control} showed no context menu")
        self.key(access_key)
        wait_for(lambda: "" not in self.x.top_windows(self.process.pid), "the context menu did not close")

    # What a person sees, through the screen reader's eyes and the screen's pixels.

    def text(self, control):
        accessible = self.controls[control]
        return accessible.queryText().getText(0, -1)

    def texts(self):
        return {control: self.text(control) for control in SPOKEN}

    def focused(self):
        atspi = pyatspi()
        for control, accessible in self.controls.items():
            holder = accessible.parent if control in BOXES else accessible
            for candidate in (accessible, holder):
                candidate.clear_cache()
                if candidate.getState().contains(atspi.STATE_FOCUSED):
                    return control
        return None

    def box(self):
        """The message box that is up, once it is up."""
        return Box(wait_for(self._open_box, "no message box came up"))

    def box_with_keyboard(self):
        """The message box that is up, once it is up and holds the keyboard, so that keys sent now go to it."""
        box = self.box()
        window = self.box_window(box.title)
        wait_for(lambda: self.x.focused_window() == window.id, "the box did not come to the foreground with the keyboard")
        return box

    def _open_box(self):
        return open_box_of(self.app)

    def no_box(self):
        return self._open_box() is None

    def box_window(self, title):
        return wait_for(lambda: self.x.top_windows(self.process.pid).get(title), f"no window titled {title!r}")

    def colours(self, control):
        """How many pixels of each colour a control shows."""
        accessible = self.controls[control]
        extents = accessible.queryComponent().getExtents(pyatspi().DESKTOP_COORDS)
        counts = {}
        for row in self.x.grab(extents.x, extents.y, extents.width, extents.height):
            for pixel in row:
                counts[pixel] = counts.get(pixel, 0) + 1
        return counts

    def wait_for_picture(self, strip, what):
        """Waits until the band of background that no control covers shows `strip`. The window answers pings while
        a picture loads, so only the screen itself tells that the load has been drawn."""
        wait_for(lambda: self.picture_strip() == strip, what)

    def picture_strip(self):
        """The background in the band between the result line and the buttons, which no control covers."""
        extents = self.controls["picture"].queryComponent().getExtents(pyatspi().DESKTOP_COORDS)
        return self.x.grab(extents.x, extents.y + 152, 500, 64)

    def ended(self):
        """The program's exit code, once it has ended; None if it is still running after the wait."""
        try:
            return self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return None


def program_under_test():
    return os.environ["MIREBOLT_PROGRAM"]


def copy_program_to(folder):
    """Copies the program, with what lies beside it for it (its picture file's reader, its Wayland module), into the
    folder; the copy's path."""
    program = os.path.realpath(program_under_test())
    for companion in ("mirebolt-picture-reader", "libmirebolt-wayland.so"):
        if os.path.exists(os.path.join(os.path.dirname(program), companion)):
            shutil.copy2(os.path.join(os.path.dirname(program), companion), folder)
    return shutil.copy2(program, os.path.join(folder, "mirebolt"))


class DesktopTest(unittest.TestCase):
    """A fresh calculator for each test, on one X server for the test program; a failing test leaves a screenshot
    beside the program's log."""

    x = None

    @classmethod
    def setUpClass(cls):
        if DesktopTest.x is None:
            DesktopTest.x = XServer()
            atexit.register(DesktopTest.x.close)

    # What every calculator of the test class starts with, besides the test program's own environment.
    environment = {}

    def start(self, program=None, folder=None, arguments=(), keyboard=True):
        folder = folder or self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-run-"))
        try:
            calculator = Calculator(self.x, program or program_under_test(), folder, environment=self.environment,
                                    arguments=arguments, keyboard=keyboard)
        except BaseException:
            self._keep_failure(os.path.join(folder, "program.log"))  # a program that never came up, as it was
            raise
        self.addCleanup(calculator.close)
        self.addCleanup(self._keep_screenshot_on_failure, calculator)
        return calculator

    def setUp(self):
        self.calc = self.start()

    def _keep_screenshot_on_failure(self, calculator):
        outcome = getattr(self, "_outcome", None)
        failed = outcome is not None and not outcome.success
        if failed:
            self._keep_failure(calculator.log.name)

    def _keep_failure(self, program_log):
        folder = os.environ.get("MIREBOLT_DESKTOP_SHOTS") or tempfile.mkdtemp(prefix="mirebolt-failure-")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, f"{self.id()}.png")
        self.x.save_screenshot(path)
        log = shutil.copy(program_log, os.path.join(folder, f"{self.id()}.log"))
        print(f"\nscreenshot of the failure: {path}\nprogram log: {log}")

    def copy_program(self, background=None, folder_name=b"program"):
        """The program in a folder of its own (named with the file system's own bytes), beside the given
        background file's bytes or none."""
        parent = self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-copy-"))
        folder = os.path.join(os.fsencode(parent), folder_name)
        os.mkdir(folder)
        folder = os.fsdecode(folder)
        target = copy_program_to(folder)
        if background is not None:
            with open(os.path.join(folder, "MRB_Bck1.bmp"), "wb") as out:
                out.write(background)
        return target
