# SPDX-License-Identifier: MIT
"""Pastes by the context menu, the middle button and Shift+Insert: text that is pasted is not typed, so it lands
as it is, and the leave rules pull it back inside the field's bounds."""

import os
import unittest

from calculator import DesktopTest, pyatspi
from test_hostile_clipboard import ANSWER_S, window_work_s
from xserver import wait_for

# (field, pasted, after leaving the field)
ROWS = [
    ("txtDefClans", "999999x", "100000"),
    ("txtAttClans", "12.5 clans", "12.5 clans"),
    ("txtMaxDps", "400", "366"),
    ("cboDefRatio", "-5", "1"),
    ("cboAttRatio", "abc", "1"),
    ("cboRaceAtt", "Lizard", "Lizard"),
    ("TxtResult", "any words", "any words"),
]


class Pasting(DesktopTest):
    def paste(self, how, field, text):
        if how == "the middle button":
            self.calc.offer(text, selection="primary")
            self.calc.click(field, button=2)
        elif how == "Shift+Insert":
            self.calc.offer(text)
            self.calc.key("shift+Insert")
        else:
            self.calc.offer(text)
            self.calc.context_menu_choose(field, "p")  # &Paste

    def test_each_way_into_each_field(self):
        for how in ("the context menu", "the middle button", "Shift+Insert"):
            for field, pasted, left in ROWS:
                with self.subTest(how=how, field=field):
                    self.calc.enter(field, "")
                    self.paste(how, field, pasted)
                    wait_for(lambda: self.calc.text(field) == pasted, f"pasting by {how} into {field} pasted nothing")
                    self.calc.click("cboRaceDef")
                    self.assertEqual(self.calc.text(field), left, f"leaving {field} after a paste by {how}")
                    if field == "cboRaceAtt":
                        self.assertEqual(self.calc.text("cboAttRatio"), "1", "a pasted race name chose a race")

    # The middle button pastes where it is let go, in place of nothing: here past the end of the text, with the
    # text selected and the cursor at its start.
    def test_the_middle_button_pastes_where_it_is_let_go(self):
        for field in ("txtAttClans", "TxtResult"):
            with self.subTest(field=field):
                self.calc.enter(field, "1234")
                self.calc.key("shift+Home")
                self.calc.offer("56", selection="primary")  # after the selecting, which takes the primary selection
                extents = self.calc.controls[field].queryComponent().getExtents(pyatspi().DESKTOP_COORDS)
                self.calc.click_at((extents.x + extents.width - 4, extents.y + extents.height // 2), button=2)
                wait_for(lambda: self.calc.text(field) != "1234", f"the middle button pasted nothing into {field}")
                self.assertEqual(self.calc.text(field), "123456")

    # A hundred megabytes into the result line: what fits lands in under 100 ms of the window's own time.
    def test_a_hundred_megabytes_land_without_a_freeze(self):
        self.calc.offer("7" * 100_000_000)
        self.calc.enter("TxtResult", "")
        work = window_work_s(self.calc, lambda: (
            self.calc.context_menu_choose("TxtResult", "p"),
            wait_for(lambda: len(self.calc.text("TxtResult")) == 65536, "the result line did not keep what fits")))
        self.assertLess(work, 0.1, "the paste froze the window")

    # Ten megabytes from another program's clipboard: the window takes what its controls hold and keeps answering.
    def test_ten_megabytes_keep_the_window_answering(self):
        self.calc.offer("7" * 10_000_000)
        for field in ("TxtResult", "cboRaceAtt", "txtDefClans"):
            with self.subTest(field=field):
                self.calc.enter(field, "")
                self.calc.context_menu_choose(field, "p")  # &Paste
                kept = 65536 if field == "TxtResult" else 32767
                wait_for(lambda: len(self.calc.text(field)) == kept, f"{field} did not keep what fits")
                for act in (lambda: self.calc.key("End", "5"), lambda: self.calc.click("cmdResult")):
                    work = window_work_s(self.calc, act)
                    self.assertLess(work, ANSWER_S, f"with {kept} characters in {field} the window froze")

    # Everything of the program's that speaks Wayland is loaded only on Wayland: an X11 window, pasting from another
    # program, maps no Wayland library at all.
    def test_no_wayland_library_on_x11(self):
        self.calc.offer("42")
        self.calc.enter("txtDefClans", "")
        self.calc.key("shift+Insert")
        wait_for(lambda: self.calc.text("txtDefClans") == "42", "the paste pasted nothing")
        with open(f"/proc/{self.calc.process.pid}/maps", encoding="utf-8") as maps:
            mapped = {os.path.basename(line.split()[-1]) for line in maps if "/" in line}
        self.assertFalse({name for name in mapped if "wayland" in name or name.startswith("libffi")},
                         "an X11 window mapped a Wayland library")


if __name__ == "__main__":
    unittest.main()
