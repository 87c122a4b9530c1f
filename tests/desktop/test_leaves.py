# SPDX-License-Identifier: MIT
"""The leave rules run when the focus really goes to another control: by mouse, Tab and button clicks, and never
by menus, message boxes, lists or other windows."""

import unittest

from calculator import DesktopTest
from xserver import wait_for

OVER_THE_BOUND = "999999"


class LeavingAField(DesktopTest):
    def type_too_many_clans(self):
        self.calc.enter("txtMaxDps", "0")
        self.calc.enter("txtDefClans", OVER_THE_BOUND)
        self.assertEqual(self.calc.text("txtMaxDps"), "0")

    def assert_not_left(self, how):
        self.assertEqual((self.calc.text("txtDefClans"), self.calc.text("txtMaxDps")), (OVER_THE_BOUND, "0"),
                         f"{how} ran the clans field's leave rule")
        self.assertEqual(self.calc.focused(), "txtDefClans", f"{how} moved the focus away from the clans field")

    def assert_left(self, how):
        self.assertEqual((self.calc.text("txtDefClans"), self.calc.text("txtMaxDps")), ("100000", "366"),
                         f"{how} did not run the clans field's leave rule")

    def test_by_tab_shift_tab_and_mouse(self):
        leaves = {"Tab": lambda: self.calc.key("Tab"), "Shift+Tab": lambda: self.calc.key("shift+Tab"),
                  "a click on another field": lambda: self.calc.click("cboRaceDef"),
                  "a click on the result line": lambda: self.calc.click("TxtResult")}
        for how, leave in leaves.items():
            with self.subTest(how=how):
                self.type_too_many_clans()
                leave()
                self.assert_left(how)

    # Alt hands the focus to the menu bar without leaving the field; it is left once the focus goes on from there
    # to another control.
    def test_by_another_control_after_the_menu_bar(self):
        self.type_too_many_clans()
        self.calc.key("alt")
        self.calc.click("txtAttClans")
        self.assert_left("a click on another field from the menu bar")

    # The leave runs before the click: the emptied ratio is set back to 1 before the search reads it.
    def test_before_a_button_click(self):
        self.calc.enter("txtDefClans", "100")
        self.calc.enter("txtMaxDps", "0")
        self.calc.enter("cboAttRatio", "0")
        self.calc.click("cmdAttReq")
        self.assertEqual((self.calc.text("cboAttRatio"), self.calc.text("txtAttClans")), ("1", "101"))

    def test_never_by_the_menus(self):
        self.type_too_many_clans()
        self.calc.key("alt")  # highlights the menu bar
        self.calc.key("Escape")
        self.assert_not_left("Alt and Escape")
        self.calc.key("alt", "Right", "Left", "Escape")
        self.assert_not_left("Alt, the arrows along the menu bar and Escape")
        self.calc.click_at(self.calc.menu_title("File"))
        self.calc.key("Escape", "Escape")
        self.calc.give_keyboard()
        self.assert_not_left("opening the File menu by mouse and closing it by Escape")
        self.calc.key("alt", "Right", "Down", "Down", "Return")  # Help, How to use, About
        box = self.calc.box_with_keyboard()
        self.assertEqual(box.title, "About Mirebolt v2.2...")
        self.calc.key("Return")
        wait_for(self.calc.no_box, "the About box did not close")
        self.calc.give_keyboard()
        self.assert_not_left("choosing About by Alt and the arrows")
        self.calc.key("Tab")
        self.assert_left("Tab after using the menus")

    def test_never_by_a_message_box(self):
        self.type_too_many_clans()
        self.calc.key("ctrl+h")
        self.calc.box_with_keyboard()
        self.calc.key("Return")
        wait_for(self.calc.no_box, "the guide did not close")
        self.calc.give_keyboard()
        self.assert_not_left("opening and closing the guide")

    def test_never_by_its_own_list(self):
        self.calc.enter("cboAttRatio", "0")
        self.calc.key("alt+Down")
        self.calc.key("Escape")
        self.assertEqual(self.calc.text("cboAttRatio"), "0", "opening the ratio's own list ran its leave rule")

    def test_never_by_another_window(self):
        self.type_too_many_clans()
        other = self.x.another_program_window()
        self.addCleanup(other.close)
        self.calc.give_keyboard(other.window)
        self.assertEqual(self.x.focused_window(), other.window.id, "the other program did not get the keyboard")
        self.calc.give_keyboard()
        self.assert_not_left("another program taking the keyboard")


if __name__ == "__main__":
    unittest.main()
