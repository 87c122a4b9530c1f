# SPDX-License-Identifier: MIT
"""What a screen reader says of each field: the label that names it, and its own name and description."""

import unittest

from gi.repository import GLib

from calculator import BOXES, SPOKEN, DesktopTest, pyatspi
from xserver import wait_for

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


class Announcements(DesktopTest):
    """What a screen reader hears unasked: it speaks a notification as it shows, and no other object's news but
    the focused one's."""

    def setUp(self):
        # Listening from before the program starts, which then knows at once that it has a listener.
        self.heard = []
        atspi = pyatspi()
        atspi.Registry.registerEventListener(self.hear, "object:state-changed:showing")
        self.addCleanup(atspi.Registry.deregisterEventListener, self.hear, "object:state-changed:showing")
        super().setUp()

    def hear(self, event):
        if event.detail1 and event.source.getRole() == pyatspi().ROLE_NOTIFICATION:
            self.heard.append(event.source.name)

    def wait_to_hear(self, text):
        def heard():
            while GLib.MainContext.default().iteration(False):
                pass
            return text in self.heard
        wait_for(heard, f"a screen reader never heard {text!r}; it heard {self.heard}")

    def test_a_command_tells_what_it_wrote_and_the_focus_stays(self):
        self.calc.enter("txtDefClans", "1000")
        self.calc.enter("txtAttClans", "400")
        for button, field in (("cmdResult", "TxtResult"), ("cmdAttReq", "txtAttClans")):
            with self.subTest(button=button):
                self.calc.click(button)
                self.wait_to_hear(self.calc.text(field))
                self.assertEqual(self.calc.focused(), button)
        self.assertNotIn("", self.heard, "a notification without text was shown")


if __name__ == "__main__":
    unittest.main()
