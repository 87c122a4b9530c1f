# SPDX-License-Identifier: MIT
"""The result line in the design's font: a result too long for its line wraps, and keeps the design's size; and a
line near its limit still takes each key within a frame."""

from gi.repository import GLib

from calculator import DesktopTest, pyatspi
from test_hostile_clipboard import window_work_s
from xserver import wait_for

LONG_RACE = "The Grand Federation of the Outer Rim Colonies"
KEY_S = 0.016  # the window's time a key may take: a frame's


class ResultLine(DesktopTest):
    def result_extents(self):
        """The first and the last character of the result line, where they are drawn: (x, y, width, height)."""
        text = self.calc.text("TxtResult")
        characters = self.calc.controls["TxtResult"].queryText()
        coordinates = pyatspi().DESKTOP_COORDS
        return characters.getCharacterExtents(0, coordinates), characters.getCharacterExtents(len(text) - 1, coordinates)

    def simulate(self, attackers):
        self.calc.enter("cboRaceAtt", attackers)
        self.calc.enter("txtAttClans", "100000")
        self.calc.enter("txtDefClans", "1")
        self.calc.click("cmdResult")
        self.assertEqual(self.calc.text("TxtResult"), f"ATTACKING: {attackers} win with  99998 clans surviving the battle")

    def test_a_long_result_wraps_at_the_design_size(self):
        self.simulate("Privateer")
        short_first, short_last = self.result_extents()
        self.assertEqual(short_last[1], short_first[1], "a result the design has room for left its line")
        self.simulate(LONG_RACE)
        first, last = self.result_extents()
        self.assertEqual(first[3], short_first[3], "the long result was drawn smaller than the design's size")
        self.assertGreater(last[1], first[1], "the long result did not wrap onto the next line")

    def length_of_result(self):
        """The result line's length, or nothing while the screen reader's question goes unanswered: a busy machine
        may still be carrying the window's news of the thousand keys."""
        try:
            return len(self.calc.text("TxtResult"))
        except GLib.GError:
            return None

    def test_typing_at_the_end_of_a_long_line(self):
        # One unbroken line, laid out whole at every key: 1000 keys bring it to 60,000 characters.
        self.calc.offer("7" * 59_000)
        self.calc.enter("TxtResult", "")
        self.calc.context_menu_choose("TxtResult", "p")
        wait_for(lambda: self.length_of_result() == 59_000, "the result line did not take the paste")
        self.calc.key("ctrl+End")

        def type_a_thousand_keys():
            self.calc.xdotool("type", "--delay", "5", "--", "5" * 1000)
            # Up to the bound below for each key, on a machine busy enough to give the window a tenth of a core.
            wait_for(lambda: self.length_of_result() == 60_000, "the result line did not take the thousand keys",
                     timeout=1000 * KEY_S * 10)
            self.calc.settle()

        work = window_work_s(self.calc, type_a_thousand_keys)
        self.assertLess(work / 1000, KEY_S, f"a thousand keys took {work:.2f} s of the window's time")
