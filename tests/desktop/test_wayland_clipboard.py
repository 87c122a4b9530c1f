# SPDX-License-Identifier: MIT
"""Pastes on Wayland: the text comes from its owner through a pipe, read on a thread, so an owner that never writes
holds up nothing, a paste that does not come within a second pastes nothing, and a huge text costs only what the
field keeps. Weston serves a program's pastes only to the toolkit's own connection objects; there the toolkit
reads them on the window's thread, and the rows check that pastes land, and that a silent owner holds the window
for the one second a paste may take, not one for each form of text the toolkit would try."""

import re
import tempfile
import time
import unittest

from test_hostile_clipboard import ANSWER_S, BOX, FIELD, memory_kb, window_work_s
from wayland import SwayTest, WestonTest
from xserver import wait_for

# (how, keys, field). The context menu is left to the rows on X11: the key that chooses its Paste must wait until
# the menu has the keyboard, which Wayland shows no other program. Its paste goes the same way as these.
WAYS = [("Ctrl+V", ("ctrl+v",), "TxtResult"), ("Shift+Insert", ("shift+Insert",), "txtDefClans")]


class WestonClipboard(WestonTest):
    def test_a_paste_lands(self):
        for how, keys, field in WAYS:
            with self.subTest(how=how, field=field):
                self.calc.tab_to(field)
                self.calc.key("End", "shift+Home", "Delete", "7", "shift+Home")
                wait_for(lambda: self.calc.text(field) == "7", f"{field} never showed the 7 typed")
                owner = self.calc.own("text", "54")
                self.calc.key(*keys)
                wait_for(lambda: self.calc.text(field) == "54", f"a paste by {how} never landed in {field}")
                owner.close()

    def test_a_silent_owner_holds_the_window_a_second_at_most(self):
        self.calc.tab_to("txtDefClans")
        self.calc.key("End", "shift+Home", "Delete", "7")
        wait_for(lambda: self.calc.text("txtDefClans") == "7", "txtDefClans never showed the 7 typed")
        owner = self.calc.own("silent")
        asked = owner.asked()
        self.calc.key("shift+Insert")
        wait_for(lambda: owner.asked() > asked, "the window never asked for the text")
        wait_for(owner.hung_up, "the window never hung up on the silent owner")
        self.calc.answer_time()  # the window answers again
        # The toolkit waits its second for each form it asks for: one form asked for is one second held.
        self.assertEqual(owner.asked(), asked + 1, "the toolkit asked for more than one form of the text")
        self.assertEqual(self.calc.text("txtDefClans"), "7", "a paste that never came changed the field")
        owner.close()


class SwayClipboard(SwayTest):
    # sway also has a primary selection, which Ctrl+Shift+Insert pastes: (how, keys, field, primary)
    WAYS = [(*way, False) for way in WAYS] + [("Ctrl+Shift+Insert", ("ctrl+shift+Insert",), "cboDefRatio", True)]

    def select(self, field, text):
        """Gives a field the text, selected, so that a paste would replace it."""
        self.calc.focus(field)
        self.calc.key("End", "shift+Home", "Delete", *text, "shift+Home")
        wait_for(lambda: self.calc.text(field) == text, f"{field} never showed {text!r}")
        if text:
            # Selecting takes the primary selection, and another program's selecting must come after it.
            wait_for(lambda: self.calc.primary_selection() == text, "the window never took the primary selection")

    def test_a_paste_lands(self):
        for how, keys, field, primary in self.WAYS:
            with self.subTest(how=how, field=field):
                self.select(field, "7")
                self.calc.copy("54", primary=primary)  # after the selecting, which takes the primary selection
                self.calc.key(*keys)
                wait_for(lambda: self.calc.text(field) == "54", f"a paste by {how} never landed in {field}")

    def test_an_owner_that_never_answers(self):
        for how, keys, field, primary in self.WAYS:
            with self.subTest(how=how, field=field):
                self.select(field, "12")
                owner = self.calc.copy("999", primary=primary)
                owner.stop()
                before = self.calc.pipes()
                self.calc.key(*keys)
                asked = wait_for(lambda: self.calc.pipes() - before, f"the window never asked for the text by {how}")
                # In the second it waits for the text, the window goes on answering, and then it hangs up.
                while asked & self.calc.pipes():
                    self.assertLess(self.calc.answer_time(), ANSWER_S, f"the window froze after a paste by {how}")
                    time.sleep(0.02)
                self.assertEqual(self.calc.text(field), "12", f"a paste by {how} that never came changed {field}")
                owner.close()

    def test_an_empty_clipboard_pastes_nothing(self):
        # The owner writes nothing and closes its end: the window reads an empty text, and goes on.
        for how, keys, field, _ in self.WAYS[:2]:
            with self.subTest(how=how, field=field):
                self.select(field, "12")
                owner = self.calc.own("text", "")
                pipes = self.calc.pipes()
                asked = owner.asked()
                self.calc.key(*keys)
                wait_for(lambda: owner.asked() > asked, f"the window never asked for the text by {how}")
                wait_for(lambda: not self.calc.pipes() - pipes, "the window never finished with the empty text")
                self.calc.answer_time()  # after what the reading thread handed on
                self.assertIsNone(self.calc.process.poll(), f"an empty paste by {how} ended the program")
                self.assertEqual(self.calc.text(field), "12", f"an empty paste by {how} changed {field}")
                owner.close()

    def test_the_text_is_asked_for_in_a_type_of_text(self):
        # A picture offered first is passed over; an X program's text comes through Xwayland as UTF8_STRING alone.
        for offers, asked_for in (("image/png,text/plain;charset=utf-8", "text/plain;charset=utf-8"),
                                  ("UTF8_STRING", "UTF8_STRING")):
            with self.subTest(offers=offers):
                self.select("txtDefClans", "12")
                owner = self.calc.own("--offers", offers, "text", "54")
                self.calc.key("shift+Insert")
                wait_for(lambda: self.calc.text("txtDefClans") == "54",
                         f"a paste offered as {offers} never landed (the owner said {owner.lines})")
                self.assertEqual(owner.asked_for(), [asked_for])
                owner.close()

    def test_an_owner_that_writes_for_ever_is_left(self):
        # The window reads what the field keeps and closes its end; the owner, writing on, finds the pipe shut.
        self.select("txtDefClans", "")
        owner = self.calc.own("huge", str(10**15))
        pipes = self.calc.pipes()
        before = memory_kb(self.calc.process.pid, "VmHWM")
        self.calc.key("shift+Insert")
        wait_for(lambda: len(self.calc.text("txtDefClans")) == FIELD, "the field never took what it keeps")
        wait_for(owner.hung_up, "the window never closed its end of the pipe")
        wait_for(lambda: not self.calc.pipes() - pipes, "the window kept the pipe open")
        grown = memory_kb(self.calc.process.pid, "VmHWM") - before
        self.assertLess(grown, 10 * 1024, f"the paste took {grown} KB more")
        owner.close()

    def test_an_owner_that_shuts_the_first_pipe(self):
        # The first asker's pipe closes at once; a second asker would be kept waiting, or fed without end. No
        # second asker comes: the window pastes nothing and goes on answering.
        for then in (("shut-silent",), ("shut-huge", str(10**12))):
            with self.subTest(then=then[0]):
                self.select("txtDefClans", "12")
                owner = self.calc.own(*then)
                before = memory_kb(self.calc.process.pid, "VmHWM")
                pipes = self.calc.pipes()
                self.calc.key("shift+Insert")
                wait_for(lambda: owner.asked() > 0, "the window never asked for the text")
                wait_for(lambda: not self.calc.pipes() - pipes, "the window went on reading the text")
                for _ in range(5):
                    self.assertLess(self.calc.answer_time(), ANSWER_S, f"the window froze after {then[0]}")
                self.assertEqual(owner.asked(), 1, "the window asked again")
                self.assertEqual(self.calc.text("txtDefClans"), "12")
                grown = memory_kb(self.calc.process.pid, "VmHWM") - before
                self.assertLess(grown, 10 * 1024, f"the paste took {grown} KB more")
                owner.close()

    def test_a_huge_text_costs_only_what_is_kept(self):
        size = 100_000_000
        with tempfile.TemporaryFile() as digits:
            digits.write(b"7" * size)
            digits.seek(0)
            owner = self.calc.copy(source=digits)
        for field, keeps in (("TxtResult", BOX), ("txtDefClans", FIELD)):
            with self.subTest(field=field):
                self.select(field, "")
                before = memory_kb(self.calc.process.pid, "VmHWM")

                def paste():
                    self.calc.key("shift+Insert")  # a number field's key rules take Ctrl+V for typing
                    wait_for(lambda: len(self.calc.text(field)) == keeps, f"{field} never took the paste")

                work = window_work_s(self.calc, paste)
                self.assertLess(work, ANSWER_S, f"a huge paste into {field} held the window's thread for {work:.2f} s")
                grown = memory_kb(self.calc.process.pid, "VmHWM") - before
                self.assertLess(grown, 10 * 1024, f"a huge paste into {field} took {grown} KB more")
        owner.close()


class SwaySelectionChanges(SwayTest):
    # The toolkit writes every message that passes between the program and the compositor into the program's log.
    program_environment = {"WAYLAND_DEBUG": "client"}
    OFFERS = ("wl_data_offer", "zwp_primary_selection_offer_v1")

    def live_offers(self):
        """The offers of a selection that the compositor has made for the program and the program still holds, by
        their kind: the toolkit's and the window's own alike."""
        live = {kind: set() for kind in self.OFFERS}
        kinds = "|".join(self.OFFERS)
        with open(self.calc.log.name) as log:
            for line in log:
                if made := re.search(rf"new id ({kinds})@(\d+)", line):
                    live[made[1]].add(made[2])
                elif gone := re.search(rf"({kinds})@(\d+)\.destroy\(\)", line):
                    live[gone[1]].discard(gone[2])
        return {kind: len(held) for kind, held in live.items()}

    def test_selection_changes_leave_no_offers_behind(self):
        # Each change brings the program new offers; those of the change before are done with. The last
        # text of each selection is pasted into the result line (which starts empty, so nothing is selected there,
        # which would take the primary selection): once it lands, every change has come.
        self.calc.focus("TxtResult")
        for primary, key, last, shown in ((False, "shift+Insert", "54", "54"),
                                          (True, "ctrl+shift+Insert", "76", "5476")):
            for change in range(30):
                self.calc.copy(str(change), primary=primary).close()
            self.calc.copy(last, primary=primary)
            self.calc.key(key)
            wait_for(lambda: self.calc.text("TxtResult") == shown, "the last text never landed")
        for kind, live in self.live_offers().items():
            self.assertLessEqual(live, 2, f"{live} offers of the {kind} kind are held, where the toolkit and the "
                                          "window need the current one alone")


if __name__ == "__main__":
    unittest.main()
