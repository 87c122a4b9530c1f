# SPDX-License-Identifier: MIT
"""What a window manager may do with the calculator's window of fixed size: it offers no maximising or resizing, and
asking it to maximise the window (what a title bar's maximise button does) leaves its size as it is."""

from Xlib import Xatom
from Xlib.protocol import event

from calculator import DesktopTest
from xserver import wait_for

REMOVE, ADD = 0, 1  # _NET_WM_STATE's actions
NORMAL_SOURCE = 1  # a request from a program, not from a pager


def ask_for_states(x, window, action, first, second=None):
    """What a pager or a title bar's button asks of the window manager: one or two states added or removed."""
    states = [x.display.intern_atom(first), x.display.intern_atom(second) if second else 0]
    request = event.ClientMessage(window=window, client_type=x.display.intern_atom("_NET_WM_STATE"),
                                  data=(32, [action, *states, NORMAL_SOURCE, 0]))
    x.root.send_event(request, event_mask=0x180000)  # SubstructureRedirect | SubstructureNotify
    x.display.flush()


class WindowManager(DesktopTest):
    def atom(self, name):
        return self.x.display.intern_atom(name)

    def state_request(self, first, second=None):
        ask_for_states(self.x, self.calc.window, ADD, first, second)

    def states(self):
        held = self.calc.window.get_full_property(self.atom("_NET_WM_STATE"), Xatom.ATOM)
        return {self.x.display.get_atom_name(state) for state in (held.value if held is not None else [])}

    def test_it_offers_no_maximising(self):
        allowed = wait_for(lambda: self.calc.window.get_full_property(self.atom("_NET_WM_ALLOWED_ACTIONS"),
                                                                         Xatom.ATOM),
                           "the window manager never said what it allows the window")
        names = {self.x.display.get_atom_name(action) for action in allowed.value}
        self.assertIn("_NET_WM_ACTION_CLOSE", names)
        for action in ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"):
            self.assertNotIn(action, names)

    def test_a_request_to_maximise_leaves_its_size(self):
        size = self.calc.window.get_geometry()
        self.state_request("_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
        # The window manager takes requests in turn: once it has put the window above, it has dealt with the first.
        self.state_request("_NET_WM_STATE_ABOVE")
        wait_for(lambda: "_NET_WM_STATE_ABOVE" in self.states(), "the window manager never took the requests")
        self.calc.settle()
        self.assertNotIn("_NET_WM_STATE_MAXIMIZED_VERT", self.states())
        now = self.calc.window.get_geometry()
        self.assertEqual((now.width, now.height), (size.width, size.height), "the window was maximised")
