# SPDX-License-Identifier: MIT
"""A private X server with a private accessibility bus, and what can be asked of it about a program's windows."""

import os
import struct
import subprocess
import tempfile
import time
import zlib

from gi.repository import Gio, GLib
from Xlib import X, Xatom, display, error, protocol

MULTI_KEY = 0xFF20  # the compose key's keysym

# Long enough for a loaded two-core machine; every wait ends as soon as its condition holds.
TIMEOUT = float(os.environ.get("MIREBOLT_DESKTOP_TIMEOUT", "20"))


def wait_for(condition, what, timeout=TIMEOUT):
    """Polls `condition` until it returns something true, and returns that; fails saying `what` did not happen."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise AssertionError(f"waited {timeout:.0f} s, but {what}")
        time.sleep(0.01)


class AccessibilityBus:
    """The bus that screen readers use, on the session bus this test program runs in. Its socket goes in a folder
    of its own rather than the user's home, where every test program would share it."""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory(prefix="mirebolt-bus-")
        self.process = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                        env=dict(os.environ, XDG_RUNTIME_DIR=self.folder.name),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Asked for its address before the launcher holds its name, the session bus knows of no such bus, and the
        # screen reader's library ends the asking program on the spot.
        session = Gio.bus_get_sync(Gio.BusType.SESSION)
        wait_for(lambda: self.process.poll() is not None or session.call_sync(
            "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
            GLib.Variant("(s)", ("org.a11y.Bus",)), None, Gio.DBusCallFlags.NONE, -1, None).unpack()[0],
                 "the accessibility bus never came up")
        if self.process.poll() is not None:
            raise RuntimeError("the accessibility bus launcher ended at once")

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.folder.cleanup()


class XServer:
    """Xvfb on a free display, with a D-Bus accessibility bus for it, for the life of one test program."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = f":{number}"
        os.environ["DISPLAY"] = self.name
        self.display = display.Display(self.name)
        self.display.set_error_handler(lambda *_: None)  # windows of an ended program go away at any time
        self.root = self.display.screen().root
        self.root.change_attributes(event_mask=X.StructureNotifyMask)  # where pings come back
        self.atoms = {name: self.display.intern_atom(name)
                      for name in ("_NET_WM_PING", "_NET_WM_PID", "WM_PROTOCOLS", "WM_DELETE_WINDOW")}
        self.bind_compose_key()
        self.bus = AccessibilityBus()
        # A window manager of the test's choosing, or none, with a home of its own for what it keeps (openbox a log,
        # fluxbox its whole configuration).
        self.window_manager = None
        if os.environ.get("MIREBOLT_WINDOW_MANAGER"):
            self.manager_home = tempfile.TemporaryDirectory(prefix="mirebolt-manager-")
            home = self.manager_home.name
            self.window_manager = subprocess.Popen(
                [os.environ["MIREBOLT_WINDOW_MANAGER"]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                env=dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                         XDG_CACHE_HOME=os.path.join(home, ".cache"), XDG_DATA_HOME=os.path.join(home, ".local")))
            check = self.display.intern_atom("_NET_SUPPORTING_WM_CHECK")
            wait_for(lambda: self.root.get_full_property(check, Xatom.WINDOW), "the window manager never started")

    def bind_compose_key(self):
        """Gives the compose key a key of its own before any program starts. Without one, xdotool maps a spare key to
        it for a single press and straight back, and a program that reads the changed keyboard map late misses it."""
        first = self.display.display.info.min_keycode
        mapping = self.display.get_keyboard_mapping(first, self.display.display.info.max_keycode - first + 1)
        spare = next(first + index for index, symbols in enumerate(mapping) if not any(symbols))
        self.display.change_keyboard_mapping(spare, [(MULTI_KEY,) + (X.NoSymbol,) * (len(mapping[0]) - 1)])
        self.display.sync()

    def close(self):
        if self.window_manager is not None:
            self.window_manager.kill()  # fluxbox 1.3.5 hangs in its handler of SIGTERM
            self.window_manager.wait()
            self.manager_home.cleanup()
        self.bus.close()
        self.xvfb.terminate()
        self.xvfb.wait()

    def windows_of(self, pid):
        """The mapped top-level windows of a process: the root's children, or under a window manager the windows
        inside the frames it has put them in."""
        windows = []
        try:
            for frame in self.root.query_tree().children:
                for window in [frame, *self._inside(frame)]:
                    owner = window.get_full_property(self.atoms["_NET_WM_PID"], Xatom.CARDINAL)
                    if owner is not None and owner.value[0] == pid and \
                            window.get_attributes().map_state == X.IsViewable:
                        windows.append(window)
                        break
        except error.BadWindow:
            pass  # a window went away while it was looked at; the next look sees the rest
        return windows

    def top_windows(self, pid):
        """The mapped top-level windows of a process, by title."""
        try:
            return {window.get_wm_name() or "": window for window in self.windows_of(pid)}
        except error.BadWindow:
            return {}  # a window went away while it was looked at; the next look sees the rest

    def _inside(self, frame, depth=3):
        if depth == 0:
            return []
        children = frame.query_tree().children
        return [descendant for child in children for descendant in (child, *self._inside(child, depth - 1))]

    def move_window(self, window, x, y):
        """Moves a window as a person dragging it does: through the window manager when there is one."""
        if self.window_manager is None:
            window.configure(x=x, y=y)
        else:
            north_west, given_x_y, from_a_pager = 1, 0x300, 2 << 12
            request = protocol.event.ClientMessage(
                window=window, client_type=self.display.intern_atom("_NET_MOVERESIZE_WINDOW"),
                data=(32, [north_west | given_x_y | from_a_pager, x, y, 0, 0]))
            self.root.send_event(request, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.display.flush()

    def popups(self):
        """The windows shown above all others without the window manager's frame: menus and tool tips."""
        shown = []
        try:
            for window in self.root.query_tree().children:
                attributes = window.get_attributes()
                if attributes.override_redirect and attributes.map_state == X.IsViewable:
                    shown.append(window.id)
        except error.BadWindow:
            pass  # one went away while it was looked at
        return shown

    def frame_extents(self, window):
        """How far the window manager's frame reaches beyond the window on each side: left, right, top, bottom."""
        extents = window.get_full_property(self.display.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
        return tuple(extents.value) if extents is not None else (0, 0, 0, 0)

    def another_program_window(self):
        """A window of another X client, as another program on the desktop has."""
        return OtherProgram(self.name)

    def drop_keyboard(self):
        self.display.set_input_focus(X.NONE, X.RevertToNone, X.CurrentTime)
        self.display.sync()

    def focused_window(self):
        """The id of the window that has the keyboard (0 for none, 1 for the one under the pointer)."""
        focus = self.display.get_input_focus().focus
        return focus if isinstance(focus, int) else focus.id

    def answers_ping(self, window, alive, timeout=TIMEOUT):
        """Whether the program answers the window manager's ping on `window`: a window that does not is hung.
        It answers only after every event sent before the ping, so it is also the barrier after input. Stops
        waiting once `alive` says the program is gone."""
        stamp = int(time.monotonic() * 1000) & 0xFFFFFFFF
        ping = protocol.event.ClientMessage(
            window=window, client_type=self.atoms["WM_PROTOCOLS"],
            data=(32, [self.atoms["_NET_WM_PING"], stamp, window.id, 0, 0]))
        window.send_event(ping, event_mask=X.NoEventMask)
        self.display.flush()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and alive():
            while self.display.pending_events():
                event = self.display.next_event()
                if (event.type == X.ClientMessage and event.client_type == self.atoms["WM_PROTOCOLS"]
                        and event.data[1][0] == self.atoms["_NET_WM_PING"] and event.data[1][1] == stamp):
                    return True
            time.sleep(0.002)
        return False

    def close_by_title_bar(self, window):
        """What a window manager does when the title bar's close button is clicked."""
        message = protocol.event.ClientMessage(
            window=window, client_type=self.atoms["WM_PROTOCOLS"],
            data=(32, [self.atoms["WM_DELETE_WINDOW"], X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        self.display.flush()

    def grab(self, left, top, width, height):
        """The screen's pixels in a rectangle, as rows of (red, green, blue)."""
        image = self.root.get_image(left, top, width, height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        return [[(data[(row * width + column) * 4 + 2], data[(row * width + column) * 4 + 1],
                  data[(row * width + column) * 4]) for column in range(width)] for row in range(height)]

    def save_screenshot(self, path):
        geometry = self.root.get_geometry()
        write_png(path, self.grab(0, 0, geometry.width, geometry.height))


class OtherProgram:
    def __init__(self, name):
        self.display = display.Display(name)
        screen = self.display.screen()
        self.window = screen.root.create_window(600, 400, 200, 100, 0, screen.root_depth,
                                                background_pixel=screen.white_pixel)
        self.window.set_wm_name("another program")
        self.window.map()
        self.display.sync()
        wait_for(lambda: self.window.get_attributes().map_state == X.IsViewable, "another program's window never showed")

    def close(self):
        self.display.close()


def write_png(path, rows):
    """Writes rows of (red, green, blue) as a PNG file."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel) for row in rows)

    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
