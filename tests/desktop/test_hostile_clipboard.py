# SPDX-License-Identifier: MIT
"""Another program that holds the clipboard or the primary selection and answers badly, or never: the window keeps
answering, a paste that does not come within a second pastes nothing, and a huge text costs only what the field
keeps."""

import os
import subprocess
import sys
import threading
import time
import unittest

from calculator import DesktopTest
from xserver import wait_for

OWNER = os.path.join(os.path.dirname(__file__), "selection_owner.py")
# The window must answer within 100 ms; a loaded machine adds its own delays to every ping, and the toolkit's own
# wait is 5 s a request, so the bound sits between the two.
ANSWER_S = 0.5
FIELD, BOX = 32767, 65536  # what a number field and the result line keep
LONGEST_DROP_S = 30  # the longest the rest of a paste past the room is taken and dropped


class SelectionOwner:
    """A program that holds a selection, run by `command`, and what it says of the askers it has served."""

    def __init__(self, command, selection, env=None):
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)
        self.lines = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        wait_for(lambda: "ready" in self.lines, f"the {selection} owner never took it")

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.strip())

    def asked(self):
        return self.lines.count("asked")

    def asked_for(self):
        """The types the text was asked for in, where the owner tells them."""
        return [line.split(" ", 1)[1] for line in list(self.lines) if line.startswith("for ")]

    def hung_up(self):
        return "gone" in self.lines

    def sent(self):
        counts = [int(line.split()[1]) for line in list(self.lines) if line.startswith("sent ")]
        return max(counts, default=0)

    def release(self):
        """Tells an owner that holds its answer to send it."""
        self.process.stdin.write("send\n")
        self.process.stdin.flush()

    def close(self):
        self.process.kill()
        self.process.wait()
        self.reader.join()


def memory_kb(pid, figure="VmRSS"):
    """A memory figure of a process: VmRSS what it holds now, VmHWM the most it ever held."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(figure + ":"):
                return int(line.split()[1])
    raise AssertionError(f"no {figure} for the program")


def window_thread_cpu_s(pid):
    """The CPU time the program's first thread, the window's, has used: what a freeze costs the program itself,
    however busy the machine is, unlike a ping's round trip, which waits its turn for a CPU too."""
    with open(f"/proc/{pid}/task/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")  # utime and stime


def window_work_s(calc, act):
    """The CPU time the window's thread spends on an act, which ends by waiting for the window's answer."""
    before = window_thread_cpu_s(calc.process.pid)
    act()
    return window_thread_cpu_s(calc.process.pid) - before


class HostileClipboard(DesktopTest):
    def own(self, selection, *mode):
        owner = SelectionOwner([sys.executable, OWNER, selection, *mode], selection)
        self.addCleanup(owner.close)
        return owner

    def answer_time(self, act):
        """How long the window takes to answer the window manager once the act has been sent."""
        started = time.monotonic()
        act()  # each act ends by waiting for the window's answer
        return time.monotonic() - started

    def paste(self, how, field):
        if how == "Ctrl+V":
            self.calc.key("ctrl+v")
        elif how == "Shift+Insert":
            self.calc.key("shift+Insert")
        elif how == "the middle button":
            self.calc.click(field, button=2)
        else:
            self.calc.context_menu_choose(field, "p")  # &Paste

    # (how, field, the selection that way pastes)
    WAYS = [("Ctrl+V", "TxtResult", "clipboard"), ("Shift+Insert", "txtDefClans", "clipboard"),
            ("the middle button", "cboDefRatio", "primary"), ("the context menu", "txtAttClans", "clipboard")]

    def test_an_owner_that_never_answers(self):
        for mode in (("silent",), ("formats",), ("late", "1.5", "999")):
            for how, field, selection in self.WAYS:
                with self.subTest(mode=mode[0], how=how, field=field):
                    self.calc.enter(field, "12")
                    self.calc.key("shift+Home")  # a paste would replace it
                    owner = self.own(selection, *mode)  # after the selecting, which takes the primary selection
                    asked = owner.asked()
                    taken = self.answer_time(lambda: self.paste(how, field))
                    wait_for(lambda: owner.asked() > asked, f"the window never asked for the {selection}")
                    self.assertLess(taken, ANSWER_S, f"a paste by {how} held the window up")
                    # Pings in the second it waits for the text: the window goes on answering.
                    for _ in range(5):
                        self.assertLess(self.answer_time(self.calc.settle), ANSWER_S, "the window froze while it waited")
                    # Once the window has given up on the text, it has pasted nothing.
                    wait_for(owner.hung_up, "the window never gave up on the text")
                    if mode[0] == "late":
                        wait_for(lambda: owner.sent() > 0, "the late owner never sent its text")
                    self.calc.settle()
                    self.assertEqual(self.calc.text(field), "12", f"a paste by {how} that never came changed {field}")
                    owner.close()

    def test_an_owner_with_forms_of_its_own(self):
        # One offers Latin-1 text alone, and leaves a request for UTF-8 unanswered; one lists a picture first and
        # sends it, whatever it is asked for, which is no text to paste.
        for mode, pasted in ((("latin1", "Caf\u00e9 12"), "Caf\u00e9 12"), (("picture",), "12")):
            with self.subTest(mode=mode[0]):
                self.calc.enter("TxtResult", "12")
                self.calc.key("shift+Home")  # a paste replaces it
                owner = self.own("clipboard", *mode)
                self.paste("the context menu", "TxtResult")
                wait_for(owner.hung_up, "the window never finished with the clipboard")
                self.calc.settle()
                self.assertEqual(self.calc.text("TxtResult"), pasted)
                owner.close()

    def test_an_owner_that_lists_its_forms_late(self):
        # The window asks for the text without the list once the list is late; the list then comes ahead of the
        # text, and is no answer to the request for it. List and text come within the second a paste may take.
        self.calc.enter("TxtResult", "12")
        self.calc.key("shift+Home")
        self.own("clipboard", "late-forms", "0.3", "54")
        self.paste("the context menu", "TxtResult")
        wait_for(lambda: self.calc.text("TxtResult") == "54", "the text that came after the late list never landed")

    def test_increments_that_change_form_midway_paste_nothing(self):
        # Its second piece comes as Latin-1 text, unlike the first: what came is no whole text in either form.
        self.calc.enter("TxtResult", "12")
        self.calc.key("shift+Home")
        owner = self.own("clipboard", "retyped", str(3 * 65536))
        self.paste("the context menu", "TxtResult")
        wait_for(owner.hung_up, "the window never finished with the clipboard")
        self.calc.settle()
        self.assertEqual(self.calc.text("TxtResult"), "12", "a text in two forms was pasted")

    def test_only_the_last_of_two_quick_pastes_lands(self):
        # The first, by the middle button, is answered late; the second, by Shift+Insert, at once.
        self.calc.enter("TxtResult", "")
        late = self.own("primary", "late", "0.5", "first")
        self.own("clipboard", "late", "0", "second")
        self.paste("the middle button", "TxtResult")
        self.paste("Shift+Insert", "TxtResult")
        wait_for(lambda: late.sent() > 0, "the late owner never sent its text")
        wait_for(late.hung_up, "the window never finished with the primary selection")
        self.calc.settle()
        self.assertEqual(self.calc.text("TxtResult"), "second")

    def test_the_program_ends_while_a_paste_is_under_way(self):
        # The owner answers as the window goes, or after it has gone: the text has nowhere to land.
        for answered in ("as the window goes", "never"):
            with self.subTest(answered=answered):
                if self.calc.process.poll() is not None:
                    self.calc = self.start()
                owner = self.own("clipboard", "held", "54")
                self.calc.enter("txtDefClans", "")
                self.paste("Shift+Insert", "txtDefClans")
                wait_for(lambda: owner.asked() > 0, "the window never asked for the clipboard")
                if answered != "never":
                    owner.release()
                self.calc.xdotool("key", "ctrl+e")
                self.assertEqual(self.calc.ended(), 0, f"the program did not end well with the paste answered {answered}")
                owner.close()

    def test_a_paste_lands_where_it_was_asked(self):
        # The text comes a moment after the key. Meanwhile the window may lose the keyboard, as when another
        # window opens: the text still lands. Moving on to another control takes the paste away from the field.
        cases = [(field, meanwhile, lands) for field in ("txtDefClans", "TxtResult")
                 for meanwhile, lands in (("the window loses the keyboard", True), ("Tab moves on", False))]
        for field, meanwhile, lands in cases:
            with self.subTest(field=field, meanwhile=meanwhile):
                self.calc.give_keyboard()
                self.calc.enter(field, "12")
                self.calc.key("shift+Home")
                owner = self.own("clipboard", "held", "54")
                self.calc.key("shift+Insert")
                wait_for(lambda: owner.asked() > 0, "the window never asked for the clipboard")
                if lands:
                    self.x.drop_keyboard()
                    wait_for(lambda: self.calc.focused() is None, "the window never let the keyboard go")
                else:
                    self.calc.key("Tab")
                    wait_for(lambda: self.calc.focused() not in (None, field), f"Tab never moved on from {field}")
                owner.release()
                wait_for(lambda: owner.sent() > 0, "the owner never sent its text")
                wait_for(owner.hung_up, "the window never took the text")
                self.calc.settle()
                self.assertEqual(self.calc.text(field), "54" if lands else "12")
                owner.close()

    def test_a_context_menu_opens_at_once(self):
        owner = self.own("clipboard", "silent")
        taken = self.answer_time(lambda: self.calc.click("txtMaxDps", button=3))
        self.assertLess(taken, ANSWER_S, "opening the context menu held the window up")
        wait_for(lambda: "" in self.x.top_windows(self.calc.process.pid), "no context menu showed")
        self.assertEqual(owner.asked(), 0, "opening the menu asked for the clipboard")
        self.calc.key("Escape")

    def test_texts_shorter_than_the_room_and_wide_ones_keep_what_fits(self):
        # (what, the owner: its way or the text that xclip holds, the field, what the field then holds): a text sent
        # in increments ends with an empty piece; characters of two and four bytes fill a field as far as a field
        # counts them (a four-byte one in two halves, kept whole).
        rows = [("an incremental text", ("huge", "20000"), "txtAttClans", "7" * 20000),
                ("two-byte characters", "\u00e9" * 100_000, "txtDefClans", "\u00e9" * FIELD),
                ("four-byte characters", "\U0001F600" * 100_000, "TxtResult", "\U0001F600" * (BOX // 2))]
        for what, owner, field, kept in rows:
            with self.subTest(what=what, field=field):
                self.calc.enter(field, "")
                if isinstance(owner, tuple):
                    self.addCleanup(self.own("clipboard", *owner).close)
                else:
                    self.calc.offer(owner)
                self.paste("the context menu", field)
                wait_for(lambda: self.calc.text(field) == kept, f"{what} did not fill {field}")

    def test_a_huge_text_costs_only_what_is_kept(self):
        size = 100_000_000
        for field, keeps in (("TxtResult", BOX), ("txtDefClans", FIELD), ("cboRaceAtt", FIELD)):
            with self.subTest(field=field):
                owner = self.own("clipboard", "huge", str(size))
                self.calc.enter(field, "")
                before = memory_kb(self.calc.process.pid, "VmHWM")
                # A number field's key rules take Ctrl+V for typing.
                work = window_work_s(self.calc, lambda: self.calc.key("shift+Insert"))
                self.assertLess(work, ANSWER_S, f"a huge paste into {field} held the window's thread for {work:.2f} s")
                wait_for(lambda: len(self.calc.text(field)) == keeps, f"{field} never took the paste")
                # The rest is taken and dropped meanwhile, so that the owner is free again; the window answers.
                while owner.sent() < size:
                    self.assertLess(self.answer_time(self.calc.settle), ANSWER_S, "the window froze while the rest came")
                grown = memory_kb(self.calc.process.pid, "VmHWM") - before
                self.assertLess(grown, 10 * 1024, f"a huge paste into {field} took {grown} KB more")
                owner.close()


    # An owner that goes on sending after the field is full is left once the rest of the paste has taken its bounded
    # time or bytes, as every other owner that answers is, so that it holds no thread and connection of the paste's
    # for as long as it likes.
    def test_an_owner_that_never_stops_sending_is_left(self):
        owner = self.own("clipboard", "endless")
        self.calc.enter("txtDefClans", "")
        self.calc.key("shift+Insert")
        wait_for(lambda: len(self.calc.text("txtDefClans")) == FIELD, "the field never took the paste")
        # The paste's own bound is 30 s in all; this wait is only a last resort far above it.
        wait_for(owner.hung_up, "the paste went on taking the owner's pieces", timeout=LONGEST_DROP_S + 60)


if __name__ == "__main__":
    unittest.main()
