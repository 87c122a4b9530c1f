# SPDX-License-Identifier: MIT
"""The window where the design's font is missing, as in a build of one's own on a machine without Comic Neue:
the font system is told to hide it, and whatever it gives instead keeps the longest result whole on its line."""

import os

from calculator import DesktopTest, pyatspi


class WithoutDesignFont(DesktopTest):
    environment = {"FONTCONFIG_FILE": os.environ["MIREBOLT_FONTS_WITHOUT_DESIGN"]}

    def test_the_longest_result_stays_whole_on_its_line(self):
        self.calc.enter("cboRaceAtt", "Privateer")
        self.calc.enter("txtAttClans", "100000")
        self.calc.enter("txtDefClans", "1")
        self.calc.click("cmdResult")
        text = self.calc.text("TxtResult")
        self.assertEqual(text, "ATTACKING: Privateer win with  99998 clans surviving the battle")
        box = self.calc.controls["TxtResult"]
        room = box.queryComponent().getExtents(pyatspi().DESKTOP_COORDS)
        characters = box.queryText()
        first = characters.getCharacterExtents(0, pyatspi().DESKTOP_COORDS)
        last = characters.getCharacterExtents(len(text) - 1, pyatspi().DESKTOP_COORDS)
        self.assertEqual(last[1], first[1], "the result ran onto a second line")
        self.assertLessEqual(last[0] + last[2], room.x + room.width, "the result ran past the box")
