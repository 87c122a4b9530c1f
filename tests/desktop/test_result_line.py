# SPDX-License-Identifier: MIT
"""The result line in the design's font: a result too long for its line wraps, and keeps the design's size."""

from calculator import DesktopTest, pyatspi

LONG_RACE = "The Grand Federation of the Outer Rim Colonies"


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
