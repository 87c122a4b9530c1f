# SPDX-License-Identifier: MIT
"""What a screen reader says of each field: the label that names it, and its own name and description."""

import unittest

from calculator import BOXES, SPOKEN, DesktopTest, pyatspi

DESCRIBED = {
    "cboRaceDef": "Defending race", "cboDefRatio": "Hconfig defense ratio", "txtDefClans": "No. of defending clans",
    "txtMaxDps": "Max no. of Defense Posts", "cboRaceAtt": "Attacking race", "cboAttRatio": "Hconfig attack ratio",
    "txtAttClans": "No. of attacking clans",
}


class ScreenReader(DesktopTest):
    def test_every_field_is_labelled_by_its_label(self):
        atspi = pyatspi()
        for control, description in DESCRIBED.items():
            with self.subTest(control=control):
                text_part = self.calc.controls[control]
                field = text_part.parent if control in BOXES else text_part
                labels = [relation.getTarget(index) for relation in field.getRelationSet()
                          if relation.getRelationType() == atspi.RELATION_LABELLED_BY
                          for index in range(relation.getNTargets())]
                self.assertEqual([label.name for label in labels], [SPOKEN[control]],
                                 f"a screen reader does not hear which field {control} is")
                self.assertEqual((text_part.name, text_part.description), (SPOKEN[control], description))
                self.assertEqual(field.description, description)

    def test_names_tell_the_sides_apart(self):
        names = [self.calc.controls[control].name for control in SPOKEN]
        self.assertEqual(len(set(names)), len(names), f"two fields sound alike: {names}")


if __name__ == "__main__":
    unittest.main()
