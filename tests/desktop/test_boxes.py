# SPDX-License-Identifier: MIT
"""Both information boxes: modal, with their exact title and text, closed every way a person closes them."""

import unittest

from calculator import DesktopTest
from xserver import wait_for

GUIDE = ("How to use Mirebolt v2.2...", "\n".join([
    "",
    "You can enter data in any order you like, but for",
    "best results use the following method...",
    "",
    "1.  Select races (for auto-ratio update)",
    "2.  Adjust Ratio's according to Hconfig settings",
    "3.  Enter number of clans on planet",
    "4.  The number Defense Posts is updated automatically or manually",
    "5.  Enter number of clans attacking the planet or click on 'Calc Att Clans' ",
    "6.  Run the simulation",
    "",
    "Tips:",
    "",
    "Don't enter text at 2,3,4, 0r 5 (Numerics only!), MRB ignores any text!",
    "Clicking the 'Calc Att Clans' button displays required attacking clans",
    "Copy the result to clipboard for pasting elsewhere",
]))
ABOUT = ("About Mirebolt v2.2...", "\n".join([
    "",
    "Mirebolt 2.3.0 by the Mirebolt project, December 2026",
    "E-mail: maintainers@mirebolt.invalid",
    "",
    "",
    "",
    "The purpose of MRB is to make it easier to",
    "calculate the outcome of planetary ground",
    "attacks in the excellent game, Starquay",
    "",
    "Apart from that its completely useless ;-)",
    "",
    "Disclaimer:",
    "You use this program entirely at your own risk",
    "",
    "Any comments, bugs reports to the above email",
]))
OPENERS = {"Ctrl+H": ("ctrl+h", GUIDE), "Ctrl+A": ("ctrl+a", ABOUT)}


class InformationBoxes(DesktopTest):
    def open(self, keys):
        self.calc.key(keys)
        return self.calc.box_with_keyboard()

    def test_exact_title_and_text(self):
        for opener, (keys, (title, text)) in OPENERS.items():
            with self.subTest(opener=opener):
                box = self.open(keys)
                self.assertEqual((box.title, box.text), (title, text))
                self.calc.click_at(self.calc.centre_of(box.ok))
                wait_for(self.calc.no_box, "clicking OK did not close the box")
                self.calc.give_keyboard()

    def test_closed_by_ok_return_escape_and_the_title_bar(self):
        closers = {
            "a click on OK": lambda box: self.calc.click_at(self.calc.centre_of(box.ok)),
            "Return": lambda box: self.calc.key("Return"),
            "the keypad's Enter": lambda box: self.calc.key("KP_Enter"),
            "Escape": lambda box: self.calc.key("Escape"),
            "the title bar": lambda box: self.x.close_by_title_bar(self.calc.box_window(box.title)),
        }
        for closer, close in closers.items():
            for opener, (keys, _) in OPENERS.items():
                with self.subTest(opener=opener, closer=closer):
                    close(self.open(keys))
                    wait_for(self.calc.no_box, f"{closer} did not close the box")
                    self.calc.give_keyboard()
                    self.assertIsNone(self.calc.process.poll(), f"{closer} on the box ended the program")
                    self.assertEqual(self.calc.focused(), "cboDefRatio", "the focus did not come back")

    # With no window manager to give a new window the keyboard, the window takes it as it first shows: typing
    # reaches the defence ratio at once.
    def test_the_window_takes_the_keyboard_at_start(self):
        self.calc.close()
        self.calc = self.start(keyboard=False)
        wait_for(lambda: self.x.focused_window() == self.calc.window.id, "the window never took the keyboard")
        wait_for(lambda: self.calc.focused() == "cboDefRatio", "the defence ratio never got the focus")
        self.calc.type("5")
        self.assertEqual(self.calc.text("cboDefRatio"), "15")

    # With no window manager to hand the keyboard back, the window takes it again when a box closes.
    def test_the_window_takes_the_keyboard_back(self):
        for closer in ("Return", "Escape"):
            with self.subTest(closer=closer):
                self.open("ctrl+a")
                self.calc.key(closer)
                wait_for(self.calc.no_box, f"{closer} did not close the box")
                wait_for(lambda: self.x.focused_window() == self.calc.window.id,
                         "the window did not take the keyboard back")
                self.calc.key("ctrl+h")
                self.assertEqual(self.calc.box_with_keyboard().title, GUIDE[0], "the shortcuts stayed dead after the box")
                self.calc.key("Escape")
                wait_for(self.calc.no_box, "Escape did not close the guide")

    # While a box is up the window takes no input, shortcuts included; they work again once it is closed.
    def test_modal(self):
        self.calc.enter("txtDefClans", "5")
        box = self.open("ctrl+h")
        # Dragged off the window first, as a person would to reach the window's buttons behind it.
        self.x.move_window(self.calc.box_window(box.title), 520, 300)
        wait_for(lambda: self.calc.centre_of(box.accessible)[0] > 520, "the box was never dragged off the window")
        self.calc.give_keyboard()  # even with the keyboard taken back by force
        self.calc.type("7")
        self.calc.key("ctrl+a", "ctrl+b")
        self.calc.click("cmdExit")
        self.calc.click("cmdResult")
        self.assertIsNone(self.calc.process.poll(), "the Exit button worked behind the box")
        self.assertEqual(self.calc.text("txtDefClans"), "5", "typing reached the window behind the box")
        self.assertEqual(self.calc.text("TxtResult"), "", "a button worked behind the box")
        self.assertEqual(self.calc.box().title, box.title, "another box opened behind the box")
        self.x.close_by_title_bar(self.calc.box_window(box.title))
        wait_for(self.calc.no_box, "the title bar did not close the box")
        self.calc.give_keyboard()
        self.calc.key("ctrl+a")
        self.assertEqual(self.calc.box().title, ABOUT[0], "the shortcuts did not come back")


if __name__ == "__main__":
    unittest.main()
