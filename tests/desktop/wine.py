# SPDX-License-Identifier: MIT
"""The Windows program under Wine, on the test's X server. Wine tells screen readers nothing of a Windows
program's controls, so the rows read back only what a person can: a field's text through its context menu's Copy
and the clipboard, a message box's text by Ctrl+C (a message box on Windows copies itself), and the screen's
pixels. Controls are found where the design puts them."""

import atexit
import os
import shutil
import signal
import subprocess
import tempfile
import unittest

from Xlib import X

from calculator import TITLE, XInput
from xserver import TIMEOUT, XServer, wait_for

WINE = os.environ.get("MIREBOLT_WINE", "/usr/lib/wine/wine64")
WINESERVER = os.path.join(os.path.dirname(os.path.realpath(WINE)), "wineserver")

# Where the design puts each control in the window's client area, below the menu bar: (left, top, width, height).
CONTROLS = {
    "cboRaceDef": (24, 23, 157, 27), "cboDefRatio": (195, 23, 58, 27), "txtDefClans": (264, 23, 100, 27),
    "txtMaxDps": (371, 23, 67, 27), "cboRaceAtt": (24, 80, 157, 27), "cboAttRatio": (195, 80, 58, 27),
    "txtAttClans": (264, 79, 100, 27), "TxtResult": (24, 120, 448, 27), "cmdAttReq": (24, 224, 121, 19),
    "cmdResult": (192, 224, 160, 19), "cmdExit": (408, 224, 67, 19),
}
CLIENT_HEIGHT = 250
UNSET = "nothing copied yet"


class WinePrefix:
    """A Wine prefix of the test program's own, made fresh, so that what an installer leaves is the installer's.
    Wine's menu builder, which copies a prefix's Start menu into the desktop's own menus, stays off, and the home
    folder is the prefix's own: the user's desktop never hears of the prefix."""

    def __init__(self, x):
        self.folder = tempfile.TemporaryDirectory(prefix="mirebolt-wine-")
        home = os.path.join(self.folder.name, "home")
        os.mkdir(home)
        self.env = {name: value for name, value in os.environ.items() if not name.startswith("XDG_")}
        self.env.update(WINEPREFIX=os.path.join(self.folder.name, "prefix"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="winemenubuilder.exe=d", HOME=home, DISPLAY=x.name)
        self.run("wineboot", "--init")
        self.wait()

    def run(self, *command, **options):
        options.setdefault("stdout", subprocess.DEVNULL)
        return subprocess.run([WINE, *command], env=self.env, stderr=subprocess.DEVNULL, timeout=300, **options)

    def wait(self):
        """Until every program of the prefix has ended, the helpers Wine starts by itself too."""
        subprocess.run([WINESERVER, "-w"], env=self.env, timeout=300, check=True)

    def drive_c(self, *path):
        return os.path.join(self.env["WINEPREFIX"], "drive_c", *path)

    def programs(self, exe):
        """The processes of a Windows program that runs in this prefix, by its file's name (Wine gives it its
        Windows command line); those of other prefixes, as other suites run at the same time, are theirs."""
        found = set()
        mine = b"WINEPREFIX=" + os.fsencode(self.env["WINEPREFIX"])
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                        first = cmdline.read().split(b"\0")[0].decode(errors="replace")
                    with open(f"/proc/{entry}/environ", "rb") as environ:
                        prefix_of_it = mine in environ.read().split(b"\0")
                except OSError:
                    continue
                if prefix_of_it and first.lower().endswith("\\" + exe.lower()):
                    found.add(int(entry))
        return found

    def program(self, exe, other_than=()):
        """A process of that program in this prefix other than those given, or None."""
        return next(iter(self.programs(exe) - set(other_than)), None)

    def close(self):
        subprocess.run([WINESERVER, "-k"], env=self.env, stderr=subprocess.DEVNULL)
        self.folder.cleanup()


class WineCalculator(XInput):
    """One run of the Windows program: started by its exe, as from its folder, or by a shortcut (its Windows
    path), as from the Start menu. The shell starts a shortcut's program apart from the one who asked, and
    `start /wait` waits for it and ends with its exit code."""

    def __init__(self, x, prefix, program, shortcut=None):
        self.x = x
        command = [WINE, program] if shortcut is None else [WINE, "start", "/wait", shortcut]
        # (a run that has just ended may not have left yet)
        earlier = prefix.programs(os.path.basename(program))
        self.process = subprocess.Popen(command, cwd=os.path.dirname(program), env=prefix.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.pid = self.process.pid
        try:
            if shortcut is not None:
                self.pid = wait_for(lambda: prefix.program(os.path.basename(program), earlier),
                                    "the shortcut started no program", timeout=3 * TIMEOUT)
            self.window = wait_for(self._shown, "the calculator's window never showed", timeout=3 * TIMEOUT)
            self.give_keyboard()
        except BaseException:
            self.close()
            raise

    def _shown(self):
        """The calculator's window once it shows; a program started by its exe that has ended before it does is
        told at once."""
        if self.pid == self.process.pid and self.process.poll() is not None:
            raise AssertionError(f"the calculator ended with {self.process.returncode} before its window showed")
        return self.x.top_windows(self.pid).get(TITLE)

    def close(self):
        if self.pid != self.process.pid and self.process.poll() is None:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass  # it ended meanwhile
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def ended(self):
        """The program's exit code, once it has ended."""
        try:
            return self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return None

    # Input, through the X server.

    def give_keyboard(self):
        self.xdotool("windowactivate", "--sync", str(self.window.id))
        wait_for(lambda: self.x.focused_window() == self.window.id, "the window never got the keyboard")
        self.settle()

    def client_origin(self):
        """Where the design's client area begins on the screen: below the menu bar, which tops the window."""
        corner = self.window.translate_coords(self.x.root, 0, 0)
        height = self.window.get_geometry().height
        return -corner.x, -corner.y + height - CLIENT_HEIGHT

    def point_in(self, control):
        left, top = self.client_origin()
        x, y, width, height = CONTROLS[control]
        return left + x + width // 2, top + y + height // 2

    def click(self, control, button=1, repeat=1):
        x, y = self.point_in(control)
        # (xdotool's own wait for the move waits long for a pointer that is already there)
        self.xdotool("mousemove", str(x), str(y))
        wait_for(lambda: (lambda at: (at.root_x, at.root_y) == (x, y))(self.x.root.query_pointer()),
                 "the pointer never got there")
        self.xdotool("click", "--repeat", str(repeat), "--delay", "5", str(button))
        self.settle()

    def wheel(self, control, down=True, steps=1):
        self.click(control, button=5 if down else 4, repeat=steps)

    def offer(self, text):
        """Another program copies text: xclip holds the clipboard until another program takes it."""
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text, text=True, check=True)
        wait_for(lambda: self.clipboard() == text, "xclip never took the clipboard")

    def enter(self, control, text):
        """Replaces a field's text as a person does: click into it, select it all, delete, type."""
        self.click(control)
        self.key("End", "shift+Home", "Delete")
        if text:
            self.type(text)

    # What a person reads back.

    def clipboard(self):
        return subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True).stdout

    def copied(self, act):
        """What the clipboard holds once an act has copied something to it."""
        self.offer(UNSET)
        act()
        return wait_for(lambda: (lambda held: held if held != UNSET else None)(self.clipboard()),
                        "nothing was copied")

    def context_menu(self, control, access_key):
        """Opens a control's context menu with the right button and chooses an entry by its underlined letter."""
        before = set(self.x.top_windows(self.pid))
        self.click(control, button=3)
        wait_for(lambda: set(self.x.top_windows(self.pid)) - before, f"{control} showed no context menu")
        self.key(access_key)
        wait_for(lambda: set(self.x.top_windows(self.pid)) == before, "the context menu did not close")

    def text(self, control):
        """A control's text, selected whole by its keys and copied by its context menu. (The menu's Select All has
        no access key; and in the result line Ctrl+A is the About box's.)"""
        self.click(control)
        self.key(*(("ctrl+End", "ctrl+shift+Home") if control == "TxtResult" else ("End", "shift+Home")))
        return self.copied(lambda: self.context_menu(control, "c"))

    def box_with_keyboard(self, title):
        """The message box of that title, once it is up and holds the keyboard, so that keys sent now go to it."""
        box = wait_for(lambda: self.x.top_windows(self.pid).get(title), f"no box titled {title!r} came up")
        wait_for(lambda: self.x.focused_window() == box.id, f"the box {title!r} never got the keyboard")
        return box

    def box_text(self, title):
        """The text of the message box of that title, as Ctrl+C copies it once the box holds the keyboard."""
        self.box_with_keyboard(title)
        return self.copied(lambda: self.key("ctrl+c"))

    def open_menu(self, *keys):
        """Sends the keys that open a menu, and waits until it is open: the keys sent next go to it."""
        before = set(self.x.top_windows(self.pid))
        self.key(*keys)
        wait_for(lambda: set(self.x.top_windows(self.pid)) - before, f"{' '.join(keys)} opened no menu")

    def window_property(self, name):
        found = self.window.get_full_property(self.x.display.intern_atom(name), X.AnyPropertyType)
        return list(found.value) if found is not None else []


class WineTest(unittest.TestCase):
    """One X server with a window manager, and one fresh Wine prefix, for the test program. Wine waits for a
    window manager to take each window it hides, a second each time without one."""

    x = None
    prefix = None

    @classmethod
    def setUpClass(cls):
        if WineTest.x is None:
            os.environ.setdefault("MIREBOLT_WINDOW_MANAGER", shutil.which("openbox"))
            WineTest.x = XServer()
            atexit.register(WineTest.x.close)
            # Wine answers a ping to those who hear the root window's substructure only.
            WineTest.x.root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
            WineTest.prefix = WinePrefix(WineTest.x)
            atexit.register(WineTest.prefix.close)  # first, while its display is there

    def start(self, program, shortcut=None):
        calculator = WineCalculator(self.x, self.prefix, program, shortcut)
        self.addCleanup(calculator.close)
        return calculator
