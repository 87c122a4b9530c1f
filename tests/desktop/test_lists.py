# SPDX-License-Identifier: MIT
"""Choosing from the race lists by mouse and by keyboard, against typing a name; and the mouse wheel."""

import unittest

from calculator import DesktopTest, pyatspi, walk
from xserver import wait_for

SIDES = {"cboRaceDef": ("cboDefRatio", {"Fed": "1", "Lizard": "10", "Birdmen": "5", "Fascist": "5"}),
         "cboRaceAtt": ("cboAttRatio", {"Fed": "1", "Lizard": "30", "Birdmen": "1", "Fascist": "15"})}


class ChoosingARace(DesktopTest):
    def open_list(self, box):
        self.calc.click_at(self.calc.arrow_of(box))
        return wait_for(lambda: self.showing_entries(box), f"the list of {box} did not open")

    def showing_entries(self, box):
        atspi = pyatspi()
        combo = self.calc.controls[box].parent
        entries = {}
        for entry in walk(combo):
            entry.clear_cache()
            if entry.getRole() == atspi.ROLE_LIST_ITEM and entry.getState().contains(atspi.STATE_SHOWING):
                entries[entry.name] = entry
        return entries if len(entries) == 11 else None

    def test_by_mouse(self):
        for box, (ratio, defaults) in SIDES.items():
            for race in ("Lizard", "Birdmen", "Fascist", "Fed"):
                with self.subTest(box=box, race=race):
                    entries = self.open_list(box)
                    self.calc.click_at(self.calc.centre_of(entries[race]))
                    self.assertEqual(self.calc.text(box), race)
                    self.assertEqual(self.calc.text(ratio), defaults[race], f"choosing {race} set the wrong ratio")

    # At start no race is current, so the first step down the list chooses its first race.
    def test_by_keyboard(self):
        for box, (ratio, defaults) in SIDES.items():
            with self.subTest(box=box):
                self.calc.click(box)
                self.calc.key("Down")
                self.assertEqual(self.calc.text(box), "Fed", "the first Down arrow skipped the first race")
                self.calc.enter(ratio, "7")
                self.calc.click(box)
                self.calc.key("Down")
                self.assertEqual((self.calc.text(box), self.calc.text(ratio)), ("Lizard", defaults["Lizard"]))
                self.calc.key("Down", "Up")
                self.assertEqual((self.calc.text(box), self.calc.text(ratio)), ("Lizard", defaults["Lizard"]))
                self.calc.key("alt+Down")
                self.open_list_is_showing(box)
                self.calc.key("Down", "Down", "Return")
                self.assertEqual((self.calc.text(box), self.calc.text(ratio)), ("Fascist", defaults["Fascist"]))

    # An open list is drawn in its box's colours, the side's text on black, not in the style's light menu look.
    def test_an_open_list_wears_its_sides_colours(self):
        for box, text in (("cboRaceDef", lambda red, green, blue: red > 200 and green < 80 and blue < 80),
                          ("cboRaceAtt", lambda red, green, blue: red > 200 and green > 200 and blue < 80)):
            with self.subTest(box=box):
                entry = self.open_list(box)["Cyborg"]  # far from the pointer, so not highlighted
                extents = entry.queryComponent().getExtents(pyatspi().DESKTOP_COORDS)
                pixels = [pixel for row in self.calc.x.grab(extents.x, extents.y, extents.width, extents.height)
                          for pixel in row]
                self.assertGreater(pixels.count((0, 0, 0)), len(pixels) // 2, f"the list of {box} is not black")
                self.assertTrue(any(text(*pixel) for pixel in pixels), f"the list of {box} shows no text in its colour")
                self.calc.key("Escape")

    def open_list_is_showing(self, box):
        wait_for(lambda: self.showing_entries(box), f"Alt+Down did not open the list of {box}")

    # Typing a race's name is no choice: the name stays as typed and the ratio as it was, however the
    # typing ends.
    def test_typing_a_name_chooses_nothing(self):
        endings = {"Tab": lambda: self.calc.key("Tab"), "Return": lambda: self.calc.key("Return"),
                   "a click elsewhere": lambda: self.calc.click("txtAttClans")}
        for box, (ratio, _) in SIDES.items():
            for typed in ("Lizard", "lizard", "Fascist"):
                for ending, finish in endings.items():
                    with self.subTest(box=box, typed=typed, ending=ending):
                        self.calc.enter(ratio, "7")
                        self.calc.enter(box, typed)
                        finish()
                        self.assertEqual(self.calc.text(box), typed)
                        self.assertEqual(self.calc.text(ratio), "7", f"typing {typed} and {ending} set the ratio")


class TheWheel(DesktopTest):
    # A closed box without the focus ignores the wheel, and the wheel gives it no focus.
    def test_boxes_without_the_focus_ignore_it(self):
        self.calc.enter("cboAttRatio", "7")
        self.calc.enter("txtDefClans", "5")
        for box in ("cboRaceDef", "cboRaceAtt", "cboDefRatio", "cboAttRatio"):
            with self.subTest(box=box):
                before = self.calc.texts()
                for down in (True, False, True):
                    self.calc.wheel(box, down=down, steps=2)
                self.assertEqual(self.calc.texts(), before, f"the wheel over {box} changed a field")
                self.assertEqual(self.calc.focused(), "txtDefClans", f"the wheel gave {box} the focus")

    def test_a_focused_race_box_steps_through_its_list(self):
        for box, (ratio, defaults) in SIDES.items():
            with self.subTest(box=box):
                self.calc.click(box)
                self.calc.wheel(box, down=True)
                self.assertEqual(self.calc.text(box), "Fed")
                self.calc.wheel(box, down=True)
                self.assertEqual((self.calc.text(box), self.calc.text(ratio)), ("Lizard", defaults["Lizard"]))


if __name__ == "__main__":
    unittest.main()
