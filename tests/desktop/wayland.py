# SPDX-License-Identifier: MIT
"""The calculator as a person meets it on a Wayland desktop, natively: on Weston, in a window of the test's X server
whose keys it takes from XTest, and on sway with a headless output, whose keys come from virtual keyboards (wtype).
What the window shows is read back through AT-SPI."""

import atexit
import glob
import os
import signal
import subprocess
import tempfile
import time
import unittest

from calculator import BOXES, SPOKEN, TITLE, Box, DesktopTest, application_of, controls_of, open_box_of, pyatspi, walk
from test_hostile_clipboard import SelectionOwner
from xserver import TIMEOUT, XServer, wait_for

class Compositor:
    """A Wayland compositor the tests started, with its folder, its log and the socket its programs use."""

    def __init__(self, name, config_file, config):
        """Makes the compositor's folder, with its runtime folder and its configuration, and opens its log."""
        self.folder = tempfile.TemporaryDirectory(prefix=f"mirebolt-{name}-")
        self.runtime = os.path.join(self.folder.name, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.config = os.path.join(self.folder.name, config_file)
        with open(self.config, "w") as out:
            out.write(config)
        self.log = open(os.path.join(self.folder.name, f"{name}.log"), "w")
        # Cursors looked for in an empty folder: the compositor and the programs draw the cursor library's own, not
        # the host's theme (KDE's Breeze is much larger), which the rows' look at the output would take for a window.
        self.cursors = os.path.join(self.folder.name, "cursors")
        os.mkdir(self.cursors)

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.log.close()
        self.folder.cleanup()

    def environment(self):
        """What a program needs to show its windows on this compositor."""
        return {"WAYLAND_DISPLAY": self.display, "QT_QPA_PLATFORM": "wayland", "XCURSOR_PATH": self.cursors}


class Weston(Compositor):
    """Weston's desktop shell in a window of the test's X server, whose keyboard and pointer it takes, so that keys
    and clicks reach it through XTest."""

    BACKGROUND = bytes((0x60, 0x40, 0x20))  # the desktop's plain colour, as the X server's pixels hold it
    # Smaller than the X screen, which has room for the pointer beside it. Weston takes the pointer when it comes
    # onto the output, and one that lay on it already, or came while Weston was starting, moves there unseen and
    # reaches no window.
    WIDTH, HEIGHT = 1000, 740

    def __init__(self, x, shell="desktop-shell.so"):
        # No panel, no on-screen keyboard popping up under a focused field, a plain desktop, against which the
        # windows stand out, and no animation: a window is where it is shown at once, and gone when it goes.
        super().__init__("weston", "weston.ini",
                         "[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-image=\n"
                         "background-color=0xff204060\nanimation=none\nclose-animation=none\n"
                         "startup-animation=none\nfocus-animation=none\n[input-method]\npath=\n")
        self.x = x
        self.pointer = None
        self.process = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", f"--shell={shell}", "--use-pixman", f"--width={self.WIDTH}",
             f"--height={self.HEIGHT}",
             "--socket=wayland-0", f"--config={self.config}"],
            env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime, XCURSOR_PATH=self.cursors), stdout=self.log,
            stderr=subprocess.STDOUT)
        self.display = os.path.join(self.runtime, "wayland-0")
        try:
            self.window = wait_for(self._output_window, "Weston never showed its output")
            subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True)
            if shell == "desktop-shell.so":  # the kiosk's own desktop sets no pointer to draw, and the rows use none
                wait_for(self._take_pointer, "Weston never took the pointer")
        except BaseException:
            self.close()
            raise

    def output_origin(self):
        """Where Weston's output lies on the X screen."""
        output = self.x.display.create_resource_object("window", int(self.window))
        place = output.translate_coords(self.x.root, 0, 0)
        return -place.x, -place.y

    def pointer_to(self, x, y):
        """Moves the pointer to a point of a window of the output, and waits until Weston has drawn it there: a click
        that follows a move at once can reach no program at all."""
        if (x, y) == self.pointer:
            return
        before = self._pixels_at(x, y)
        self._move(x, y)
        wait_for(lambda: self._pixels_at(x, y) != before, f"Weston never drew the pointer at {x}, {y}")

    def _take_pointer(self):
        """Brings the pointer onto the output from beside it; whether Weston took it, and draws it over its desktop."""
        left, top = self.output_origin()
        subprocess.run(["xdotool", "mousemove", str(left + self.WIDTH + 10), str(top + self.HEIGHT + 10)], check=True)
        middle = (self.WIDTH // 2, self.HEIGHT // 2)
        before = self._pixels_at(*middle)
        self._move(*middle)
        try:
            return wait_for(lambda: self._pixels_at(*middle) != before, "", timeout=1)
        except AssertionError:
            return False  # it came too early: once more

    def _move(self, x, y):
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y)], check=True)
        self.pointer = (x, y)

    def _pixels_at(self, x, y):
        """The few pixels right of and below a point of the output, where the pointer's arrow lies."""
        left, top = self.output_origin()
        width, height = min(4, self.WIDTH - x), min(4, self.HEIGHT - y)
        return self.x.root.get_image(left + x, top + y, width, height, 2, 0xFFFFFFFF).data  # 2: ZPixmap

    def click(self, x, y):
        """Clicks a point of the output."""
        self.pointer_to(x, y)
        subprocess.run(["xdotool", "click", "1"], check=True)

    def drag(self, start, end):
        """Drags with the left button held, as a person does, from one point of the output to another."""
        self.pointer_to(*start)
        subprocess.run(["xdotool", "mousedown", "1"], check=True)
        for step in range(1, 11):
            self.pointer_to(start[0] + (end[0] - start[0]) * step // 10, start[1] + (end[1] - start[1]) * step // 10)
        subprocess.run(["xdotool", "mouseup", "1"], check=True)

    def shown_area(self):
        """The rectangle of the output, (left, top, width, height), that holds everything it shows besides the
        desktop, or None when it shows nothing. Weston draws the pointer into the output, so it is put in the output's
        last corner first, beyond which its arrow lies but for its tip; until Weston has moved it there, the arrow may
        show where it was."""
        self._move(self.WIDTH - 1, self.HEIGHT - 1)
        shown = self._differing_pixels()
        for row in range(self.HEIGHT - 4, self.HEIGHT):  # where the tip shows
            shown.get(row, set()).difference_update(range(self.WIDTH - 4, self.WIDTH))
        shown = {row: columns for row, columns in shown.items() if columns}
        if not shown:
            return None
        left = min(min(columns) for columns in shown.values())
        right = max(max(columns) for columns in shown.values())
        return left, min(shown), right - left + 1, max(shown) - min(shown) + 1

    def window_area(self):
        """The shown area once a window shows, alike in two looks one after the other."""
        def steady():
            first = self.shown_area()
            return first if first is not None and first == self.shown_area() else None
        return wait_for(steady, "Weston shows no window")

    def _differing_pixels(self):
        """The output's pixels that are not the desktop's colour, as the set of their columns by row."""
        left, top = self.output_origin()
        width, height = self.WIDTH, self.HEIGHT
        data = self.x.root.get_image(left, top, width, height, 2, 0xFFFFFFFF).data  # 2: ZPixmap
        plain = [bytes((channel,)) * width for channel in self.BACKGROUND]
        differing = {}
        for row in range(height):
            pixels = data[row * width * 4:(row + 1) * width * 4]
            if any(pixels[channel::4] != plain[channel] for channel in range(3)):
                differing[row] = {column for column in range(width)
                                  if pixels[column * 4:column * 4 + 3] != self.BACKGROUND}
        return differing

    def _output_window(self):
        found = subprocess.run(["xdotool", "search", "--class", "^Weston Compositor$"], capture_output=True, text=True)
        return found.stdout.split()[0] if found.stdout.split() and os.path.exists(self.display) else None


class Sway(Compositor):
    """sway with one headless output. It will not run as root, so as root the tests run it as nobody."""

    NOBODY = 65534

    def __init__(self):
        super().__init__("sway", "config", "output HEADLESS-1 resolution 1024x768\nxwayland disable\n")
        as_nobody = []
        if os.geteuid() == 0:
            if not os.stat(os.path.dirname(self.folder.name)).st_mode & 0o001:
                raise AssertionError(f"sway, run as nobody, cannot reach {self.folder.name}: give TMPDIR o+x")
            os.chmod(self.folder.name, 0o755)
            os.chown(self.runtime, self.NOBODY, self.NOBODY)
            as_nobody = ["setpriv", f"--reuid={self.NOBODY}", f"--regid={self.NOBODY}", "--clear-groups"]
        env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env.update(XDG_RUNTIME_DIR=self.runtime, HOME=self.folder.name, WLR_BACKENDS="headless",
                   WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman", XCURSOR_PATH=self.cursors)
        self.process = subprocess.Popen([*as_nobody, "sway", "-c", self.config], env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.display = os.path.join(self.runtime, "wayland-1")
        wait_for(lambda: os.path.exists(self.display + ".lock"), "sway never started")
        self.ipc_socket = wait_for(lambda: next(iter(glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))), None),
                                   "sway never opened its command socket")

    def command(self, *words):
        """What swaymsg answers to a command or a question."""
        return subprocess.run(["swaymsg", "--socket", self.ipc_socket, *words], capture_output=True, text=True,
                              check=True).stdout


def wtype_words(keys):
    """xdotool's key names ("ctrl+v", "shift+Home", "7") as wtype's arguments."""
    words = []
    for combination in keys:
        *modifiers, key = combination.split("+")
        for modifier in modifiers:
            words += ["-M", modifier]
        words += ["-k", key]
        for modifier in reversed(modifiers):
            words += ["-m", modifier]
    return words


class WaylandCalculator:
    """One run of the program on the test's compositor."""

    def __init__(self, compositor, program, folder, environment=None):
        self.compositor = compositor
        self.log = open(os.path.join(folder, "program.log"), "w")
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG="C.UTF-8", XDG_RUNTIME_DIR=folder,
                   **compositor.environment(), **(environment or {}))
        env.pop("LC_ALL", None)
        env.pop("DISPLAY", None)  # nothing of it may reach an X server but through the compositor
        self.owners = []
        self.process = subprocess.Popen([program], cwd=folder, env=env, stdout=self.log, stderr=self.log)
        try:
            self.app = wait_for(lambda: application_of(self.process.pid),
                                "the calculator never showed up for screen readers")
            self.controls = controls_of(self.app)
            self.meet()
        except BaseException:
            self.close()
            raise

    def close(self):
        for owner in self.owners:
            owner.close()
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()

    def meet(self):
        wait_for(lambda: self.focused() is not None, "no control of the window has the keyboard")

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "5", *keys], check=True)

    def tab_to(self, control):
        """Moves the focus with Tab, as a person without a mouse does, until it reaches the control."""
        for _ in range(len(self.controls)):
            now = self.focused()
            if now == control:
                return
            self.key("Tab")
            wait_for(lambda: self.focused() not in (now, None), "Tab moved the focus nowhere")
        raise AssertionError(f"Tab never reached {control}")

    def text(self, control):
        return self.controls[control].queryText().getText(0, -1)

    def texts(self):
        return {control: self.text(control) for control in SPOKEN}

    def box(self):
        """The message box that is up, once it is up."""
        return Box(wait_for(lambda: open_box_of(self.app), "no message box came up"))

    def no_box(self):
        return open_box_of(self.app) is None

    def focused(self):
        for control, accessible in self.controls.items():
            holder = accessible.parent if control in BOXES else accessible
            for candidate in (accessible, holder):
                candidate.clear_cache()
                if candidate.getState().contains(pyatspi().STATE_FOCUSED):
                    return control
        return None

    def window(self):
        """The main window as a screen reader finds it."""
        return next(child for child in self.app if child is not None and child.name == TITLE)

    @staticmethod
    def title_bar_buttons(window):
        """The buttons of the title bar that the program drew on one of its windows and shows, by name, with their
        rectangles in the window, left to right; empty when it drew none."""
        bars = [child for child in walk(window) if child.getRoleName() == "filler" and child.name == window.name]
        buttons = [button for bar in bars for button in walk(bar) if button.getRoleName() == "push button"
                   and button.getState().contains(pyatspi().STATE_SHOWING)]
        places = {button.name: button.queryComponent().getExtents(pyatspi().WINDOW_COORDS) for button in buttons}
        return dict(sorted(places.items(), key=lambda item: item[1].x))

    def type_a_digit(self, field):
        """Types a 7 into a field that has the keyboard, and gives back the field's text once it holds it."""
        before = self.text(field)
        self.key("7")
        return wait_for(lambda: self.text(field) if self.text(field) != before else None, "the 7 never landed")

    def answer_time(self):
        """How long the window's thread takes to answer a screen reader."""
        started = time.monotonic()
        self.controls["TxtResult"].queryText().getText(0, -1)
        return time.monotonic() - started

    def own(self, *mode):
        """Another program takes the clipboard, and answers as `mode` says (see wayland_clipboard_owner.cpp)."""
        alone = self.compositor.window_area()
        owner = SelectionOwner([os.environ["MIREBOLT_WAYLAND_OWNER"], *mode], "clipboard",
                               env=dict(os.environ, **self.compositor.environment()))
        self.owners.append(owner)
        # Weston keeps a copy of every text put on the clipboard, which it asks for at once.
        wait_for(lambda: owner.asked() > 0, "Weston never asked for its copy")
        # Back from the other program, a person clicks the calculator: on the picture between the result line and the
        # buttons (the bottom 250 pixels are the design's), which takes no focus from the field. (Weston mostly hands
        # the keyboard back by itself as the other window closes, but not always on a busy machine.) The other
        # window goes from the screen first: a busy Weston may still show it, where the click would land.
        wait_for(lambda: self.compositor.shown_area() == alone, "the other program's window never went")
        left, top, width, height = alone
        self.compositor.click(left + width // 2, top + height - 250 + 184)
        wait_for(lambda: self.focused() is not None, "the window never got the keyboard back")
        return owner


class SwayCalculator(WaylandCalculator):
    """The program on sway. Each run of wtype brings a virtual keyboard of its own, which goes again at its end, and
    the headless seat has no pointer: so a control is given the focus as a screen reader moves it, and each act is
    typed in one run. The toolkit misses a new keyboard's first key while it takes in the keymap: a lone Shift goes
    first."""

    def meet(self):
        pass  # without a keyboard, no control has it

    def key(self, *keys):
        subprocess.run(["wtype", "-k", "Shift_L", *wtype_words(keys)],
                       env=dict(os.environ, **self.compositor.environment()), check=True)

    def focus(self, control):
        self.controls[control].queryComponent().grabFocus()

    def pipes(self):
        """The pipes the program holds open, by their inodes: it reads another program's text through one."""
        folder = f"/proc/{self.process.pid}/fd"
        held = set()
        for name in os.listdir(folder):
            try:
                target = os.readlink(os.path.join(folder, name))
            except FileNotFoundError:
                continue  # closed while it was looked at
            if target.startswith("pipe:"):
                held.add(target)
        return held

    def primary_selection(self):
        """What the primary selection holds now, as another program reads it."""
        return subprocess.run(["wl-paste", "--primary", "--no-newline"], capture_output=True, text=True,
                              env=dict(os.environ, **self.compositor.environment())).stdout

    def own(self, *mode):
        """Another program takes the clipboard through sway's clipboard manager interface, and answers as `mode`
        says (see wayland_clipboard_owner.cpp)."""
        owner = SelectionOwner([os.environ["MIREBOLT_WAYLAND_OWNER"], *mode], "clipboard",
                               env=dict(os.environ, **self.compositor.environment()))
        self.owners.append(owner)
        return owner

    def copy(self, text=None, source=None, primary=False):
        """Another program copies text (or selects it), as wl-copy does through sway's clipboard manager interface."""
        owner = WlCopy(self.compositor, text, source, ["--primary"] if primary else [])
        self.owners.append(owner)
        return owner


class WlCopy:
    """wl-copy holding a text; stopped, it is an owner that never answers."""

    def __init__(self, compositor, text, source, which):
        self.env = dict(os.environ, **compositor.environment())
        self.which = which
        # Told the type: left to guess it, wl-copy asks the desktop's xdg-mime, which on KDE's gives no type.
        self.process = subprocess.Popen(["wl-copy", "--foreground", "--type", "text/plain;charset=utf-8", *which,
                                         *([text] if text is not None else [])],
                                        stdin=source or subprocess.DEVNULL, env=self.env)
        wait_for(lambda: self._offered(text), "wl-copy never took the selection")

    def _offered(self, text):
        """Whether the selection is wl-copy's: it holds the text, not what was there before (which may be text
        too); a text too long to read back is known by its types."""
        if text is not None:
            return subprocess.run(["wl-paste", "--no-newline", *self.which], capture_output=True, text=True,
                                  env=self.env).stdout == text
        types = subprocess.run(["wl-paste", "--list-types", *self.which], capture_output=True, text=True,
                               env=self.env)
        return "text/plain;charset=utf-8" in types.stdout.split()

    def stop(self):
        os.kill(self.process.pid, signal.SIGSTOP)

    def close(self):
        """Ends it as another copy would: wl-copy then removes what it kept of its standard input (in /tmp,
        whatever TMPDIR says), which it leaves behind when it is killed."""
        if self.process.poll() is not None:
            return  # done already, as an owner is once another program takes the selection
        os.kill(self.process.pid, signal.SIGCONT)
        subprocess.run(["wl-copy", "--clear", *self.which], env=self.env, check=True)
        try:
            self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def test_desktop():
    """The test program's X server, and with it the accessibility bus that sway's programs use too."""
    if DesktopTest.x is None:
        DesktopTest.x = XServer()
        atexit.register(DesktopTest.x.close)
    return DesktopTest.x


class WestonTest(unittest.TestCase):
    """A fresh calculator for each test, on one Weston for the test program."""

    weston = None

    @classmethod
    def setUpClass(cls):
        if WestonTest.weston is None:
            WestonTest.weston = Weston(test_desktop())
            atexit.register(WestonTest.weston.close)

    def setUp(self):
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-run-"))
        self.calc = WaylandCalculator(self.weston, os.environ["MIREBOLT_PROGRAM"], folder)
        self.addCleanup(self.calc.close)


class SwayTest(unittest.TestCase):
    """A fresh calculator for each test, on one sway for the test program, with `program_environment` added to
    its environment."""

    sway = None
    program_environment = {}

    @classmethod
    def setUpClass(cls):
        test_desktop()
        if SwayTest.sway is None:
            SwayTest.sway = Sway()
            atexit.register(SwayTest.sway.close)

    def setUp(self):
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-run-"))
        self.calc = SwayCalculator(self.sway, os.environ["MIREBOLT_PROGRAM"], folder, self.program_environment)
        self.addCleanup(self.calc.close)
