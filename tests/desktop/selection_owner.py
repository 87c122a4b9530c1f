# SPDX-License-Identifier: MIT
"""Another program that holds an X selection and answers the ones who ask for it badly, or not at all:

    python3 selection_owner.py SELECTION silent           never answers
    python3 selection_owner.py SELECTION formats          tells its formats, never sends the text
    python3 selection_owner.py SELECTION late SECONDS TEXT sends the text, SECONDS after it was asked
    python3 selection_owner.py SELECTION late-forms SECONDS TEXT
                                                          tells its formats SECONDS after it was asked, and sends
                                                          the text SECONDS after that
    python3 selection_owner.py SELECTION huge BYTES       sends BYTES of digits, in increments
    python3 selection_owner.py SELECTION retyped BYTES    as huge, but sends its second piece as STRING
    python3 selection_owner.py SELECTION endless          sends digits in increments, and never the last piece
    python3 selection_owner.py SELECTION held TEXT        sends the text when a line comes on its input
    python3 selection_owner.py SELECTION latin1 TEXT      offers only STRING, and leaves any other request unanswered
    python3 selection_owner.py SELECTION picture          lists a PNG first, and sends it whatever it is asked for

It prints "ready" once it holds the selection, "asked" at each request for the text (not for its formats), "sent N"
each time the text it has sent in all grows to N bytes, and "gone" when an asker's window goes."""

import select
import sys
import time

from Xlib import X, Xatom, display
from Xlib.protocol import event

PIECE = 65536


class Owner:
    def __init__(self, selection, mode, arguments):
        self.display = display.Display()
        self.window = self.display.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.selection = self.display.intern_atom(selection.upper())
        self.atom = {name: self.display.intern_atom(name) for name in ("TARGETS", "UTF8_STRING", "INCR", "image/png")}
        self.mode, self.arguments = mode, arguments
        self.late = []  # (when, request) to answer
        self.held = []  # requests to answer when told
        self.transfers = {}  # (requestor, property) -> bytes still to send
        self.sent = 0
        self.forms_told = None  # when, for "late-forms"

    def run(self):
        self.window.set_selection_owner(self.selection, X.CurrentTime)
        self.display.sync()
        print("ready", flush=True)
        while True:
            while self.display.pending_events():
                self.handle(self.display.next_event())
            now = time.monotonic()
            for when, request in [late for late in self.late if late[0] <= now]:
                self.late.remove((when, request))
                if request.target == self.atom["TARGETS"]:
                    self.tell_forms(request)
                    self.forms_told = now
                    for held in self.held:
                        self.late.append((now + float(self.arguments[0]), held))
                    self.held.clear()
                else:
                    self.answer(request, self.arguments[1].encode())
            wait = min((when for when, _ in self.late), default=now + 1) - now
            watched = [self.display.fileno()] + ([sys.stdin] if self.mode == "held" else [])
            if sys.stdin in select.select(watched, [], [], max(wait, 0))[0]:
                sys.stdin.readline()
                for request in self.held:
                    self.answer(request, self.arguments[0].encode())
                self.held.clear()

    def handle(self, happened):
        if happened.type == X.SelectionRequest:
            # Told when the asker's window goes, as it does when the asker gives up and hangs up.
            happened.requestor.change_attributes(event_mask=X.StructureNotifyMask | X.PropertyChangeMask)
            if happened.target == self.atom["TARGETS"]:
                if self.mode == "late-forms":
                    self.late.append((time.monotonic() + float(self.arguments[0]), happened))
                elif self.mode != "silent":
                    self.tell_forms(happened)
                return
            print("asked", flush=True)
            if self.mode == "latin1":
                if happened.target == Xatom.STRING:
                    self.reply(happened, Xatom.STRING, 8, self.arguments[0].encode("latin-1"))
            elif self.mode == "picture":
                self.reply(happened, self.atom["image/png"], 8, b"\x89PNG\r\n\x1a\n" + bytes(64))
            elif self.mode == "late":
                self.late.append((time.monotonic() + float(self.arguments[0]), happened))
            elif self.mode == "held" or (self.mode == "late-forms" and self.forms_told is None):
                self.held.append(happened)
            elif self.mode == "late-forms":
                self.late.append((self.forms_told + float(self.arguments[0]), happened))
            elif self.mode in ("huge", "retyped", "endless"):
                self.start_increments(happened)
        elif happened.type == X.PropertyNotify and happened.state == X.PropertyDelete:
            self.send_piece(happened.window, happened.atom)
        elif happened.type == X.DestroyNotify:
            print("gone", flush=True)

    def tell_forms(self, request):
        self.reply(request, Xatom.ATOM, 32, [self.atom["TARGETS"], *self.forms()])

    def forms(self):
        if self.mode == "latin1":
            return [Xatom.STRING]
        if self.mode == "picture":
            return [self.atom["image/png"], self.atom["UTF8_STRING"]]
        return [self.atom["UTF8_STRING"]]

    def reply(self, request, kind, format, data):
        request.requestor.change_property(request.property, kind, format, data)
        self.notify(request, request.property)

    def notify(self, request, property):
        request.requestor.send_event(event.SelectionNotify(time=request.time, requestor=request.requestor,
                                                   selection=request.selection, target=request.target,
                                                   property=property))
        self.display.flush()

    def answer(self, request, text):
        self.reply(request, self.atom["UTF8_STRING"], 8, text)
        self.count(len(text))

    def start_increments(self, request):
        endless = self.mode == "endless"
        size = PIECE if endless else int(self.arguments[0])
        # An endless owner says it has a piece's worth, and has always one more.
        self.transfers[(request.requestor.id, request.property)] = float("inf") if endless else size
        self.reply(request, self.atom["INCR"], 32, [size])

    def send_piece(self, window, property):
        left = self.transfers.get((window.id, property))
        if left is None:
            return
        piece = min(left, PIECE)
        retyped = self.mode == "retyped" and self.sent == PIECE  # the second piece, of the one transfer
        window.change_property(property, Xatom.STRING if retyped else self.atom["UTF8_STRING"], 8, b"7" * piece)
        self.display.flush()
        if piece == 0:
            del self.transfers[(window.id, property)]
        else:
            self.transfers[(window.id, property)] = left - piece
            self.count(piece)

    def count(self, more):
        self.sent += more
        print(f"sent {self.sent}", flush=True)


if __name__ == "__main__":
    Owner(sys.argv[1], sys.argv[2], sys.argv[3:]).run()
