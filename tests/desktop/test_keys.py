# SPDX-License-Identifier: MIT
"""Every kind of key in every field and box, typed through the X server."""

import unittest

from calculator import DesktopTest
from xserver import wait_for

NUMERIC = {"txtDefClans": 6, "txtAttClans": 6, "txtMaxDps": 3, "cboDefRatio": 2, "cboAttRatio": 2}

# (what the row shows, text before, keys — a list of xdotool key names, or a string typed as it stands —,
#  text after); the clipboard offers "9" throughout.
NUMERIC_KEYS = [
    ("digits stop at the field's length", "", "1234567", None),
    ("letters, signs and points are swallowed", "1", "a-.,+x", "1"),
    ("Backspace is swallowed", "12", ["BackSpace"], "12"),
    ("Delete deletes the character after the cursor", "12", ["Home", "Delete"], "2"),
    ("Delete deletes a Shift+Home selection", "12", ["End", "shift+Home", "Delete"], ""),
    ("the arrows move the cursor", "12", ["Left", "3"], None),
    ("Home and End move the cursor", "12", ["Home", "3", "End"], None),
    ("Ctrl+X, Ctrl+V and Ctrl+Z type nothing", "12", ["shift+Home", "ctrl+x", "ctrl+v", "ctrl+z"], "12"),
    ("Shift+Insert pastes", "", ["shift+Insert"], "9"),
    ("Insert types nothing", "12", ["Insert"], "12"),
    ("Return and Escape type nothing", "12", ["Return", "KP_Enter", "Escape"], "12"),
    ("keypad digits type digits", "", ["KP_1", "KP_2"], "12"),
]


def expected_digits(before, keys, limit):
    """What typing digits gives where the row leaves it to the field's length."""
    if isinstance(keys, str):
        return (before + keys)[:limit]
    if len(before) >= limit:
        return before  # a full field takes no digit, wherever the cursor is
    return {"Left": "132", "Home": "312"}[keys[0]]


class KeysInNumericFields(DesktopTest):
    def test_each_kind_of_key(self):
        self.calc.offer("9")
        for field, limit in NUMERIC.items():
            for shows, before, keys, after in NUMERIC_KEYS:
                with self.subTest(field=field, row=shows):
                    self.calc.enter(field, before)
                    if isinstance(keys, str):
                        self.calc.type(keys)
                    else:
                        self.calc.key(*keys)
                    wanted = after if after is not None else expected_digits(before, keys, limit)
                    if "shift+Insert" in keys:  # the pasted text comes once the clipboard's owner has handed it over
                        wait_for(lambda: self.calc.text(field) == wanted, f"{shows}: {field} took no paste")
                    self.assertEqual(self.calc.text(field), wanted,
                                     f"{shows}: {field} showed {before!r}, then {keys!r}")
                    self.assertEqual(self.calc.focused(), field, f"{shows}: the focus left {field}")
        self.assertEqual(self.calc.text("TxtResult"), "", "a key in a field ran a command")

    # An input method (here a compose sequence) may hand over several characters at once: each is judged alone.
    def test_composed_characters_are_judged_one_by_one(self):
        for field, after in (("txtDefClans", "1599"), ("cboAttRatio", "15")):
            with self.subTest(field=field):
                self.calc.enter(field, "1")
                self.calc.key("Multi_key", "m", "b")  # commits "5-9e9x"
                self.assertEqual(self.calc.text(field), after)

    def test_a_copy_by_ctrl_c_keeps_the_clipboard(self):
        self.calc.offer("9")
        self.calc.enter("txtDefClans", "12")
        self.calc.key("shift+Home", "ctrl+c")
        self.calc.enter("txtAttClans", "")
        self.calc.key("shift+Insert")
        # The pasted text comes once the clipboard's owner has handed it over.
        pasted = wait_for(lambda: self.calc.text("txtAttClans"), "Shift+Insert pasted nothing")
        self.assertEqual(pasted, "9", "Ctrl+C is swallowed like any control character")


class KeysInOtherControls(DesktopTest):
    # The race boxes and the result line take any text; none of it runs a handler.
    def test_race_boxes_take_typed_text_as_it_is(self):
        for box, ratio in (("cboRaceDef", "cboDefRatio"), ("cboRaceAtt", "cboAttRatio")):
            with self.subTest(box=box):
                self.calc.enter(box, "Lizard")
                self.calc.key("BackSpace", "Left", "Delete", "Home", "shift+Right", "Delete")
                self.assertEqual(self.calc.text(box), "iza")
                self.calc.key("Return", "KP_Enter", "Escape")
                self.assertEqual(self.calc.text(box), "iza", "Return or Escape changed the typed race")
                self.assertEqual(self.calc.text(ratio), "1", "keys in a race box changed its side's ratio")

    def test_result_line_is_freely_editable(self):
        self.calc.enter("TxtResult", "")
        self.calc.type("any text 12")
        self.calc.key("BackSpace", "Return", "KP_5")
        self.assertEqual(self.calc.text("TxtResult"), "any text 1\n5")
        self.assertEqual(self.calc.focused(), "TxtResult")
        self.assertEqual(self.calc.text("txtAttClans"), "0", "Return in the result line ran a command")

    def test_tab_and_shift_tab_walk_the_focus_order(self):
        order = ["cboAttRatio", "txtDefClans", "txtAttClans", "txtMaxDps", "cmdExit", "cboRaceAtt", "cboRaceDef",
                 "cmdResult", "TxtResult", "cmdAttReq", "cboDefRatio"]
        self.assertEqual(self.calc.focused(), "cboDefRatio", "the focus does not start in the defence ratio")
        for following in order:
            self.calc.key("Tab")
            self.assertEqual(self.calc.focused(), following, "Tab broke the focus order")
        for previous in reversed(order[:-1]):
            self.calc.key("shift+Tab")
            self.assertEqual(self.calc.focused(), previous, "Shift+Tab broke the focus order")

    def test_return_presses_no_button(self):
        for button in ("cmdResult", "cmdAttReq"):
            with self.subTest(button=button):
                self.calc.enter("txtDefClans", "100")
                self.calc.key("Tab")
                for _ in range(12):
                    if self.calc.focused() == button:
                        break
                    self.calc.key("Tab")
                self.assertEqual(self.calc.focused(), button, f"Tab never reached {button}")
                self.calc.key("Return", "KP_Enter")
                self.assertEqual(self.calc.text("TxtResult"), "")
                self.assertEqual(self.calc.text("txtAttClans"), "0")


if __name__ == "__main__":
    unittest.main()
