# SPDX-License-Identifier: MIT
"""The windows' decorations natively on Wayland. Weston leaves them to each program, and the program draws a title
bar of its own with no maximise button: the toolkit's drawn one offers it, and Weston ends a program whose window of
fixed size it was asked to maximise. sway draws them itself. Neither sway's full screen nor a player's move of the
window ends anything."""

import json
import os
import shutil
import tempfile
import unittest

from calculator import walk
from wayland import SwayTest, WaylandCalculator, Weston, WestonTest
from xserver import wait_for

DESKTOP_ENTRY = os.path.join(os.path.dirname(__file__), "..", "..", "resources", "org.mirebolt.Mirebolt.desktop")


def centre(extents):
    return extents.x + extents.width // 2, extents.y + extents.height // 2


class OwnTitleBar(WestonTest):
    def test_the_window_shows_its_own_title_bar_with_minimise_and_close_only(self):
        self.assertEqual(list(self.calc.title_bar_buttons(self.calc.window())), ["Minimise", "Close"])
        # Nothing of the toolkit's decorations around it: what Weston shows is the window, bar and all.
        size = self.calc.window().queryComponent().getSize()
        self.assertEqual(self.weston.window_area()[2:], tuple(size))

    def test_close_ends_the_program_well(self):
        left, top, _, _ = self.weston.window_area()
        x, y = centre(self.calc.title_bar_buttons(self.calc.window())["Close"])
        self.weston.click(left + x, top + y)
        self.assertEqual(self.calc.process.wait(timeout=20), 0)

    def test_minimise_hides_the_window_and_keeps_the_program(self):
        # Typed into a number field: a box's list of matches would take the next click to close itself.
        self.calc.tab_to("txtDefClans")
        typed = self.calc.type_a_digit("txtDefClans")
        left, top, _, _ = self.weston.window_area()
        x, y = centre(self.calc.title_bar_buttons(self.calc.window())["Minimise"])
        self.weston.click(left + x, top + y)
        wait_for(lambda: self.weston.shown_area() is None, "the window is still shown")
        self.assertIsNone(self.calc.process.poll())
        self.assertEqual(self.calc.text("txtDefClans"), typed)

    def test_the_title_bar_moves_the_window(self):
        left, top, width, height = self.weston.window_area()
        # Towards the output's middle, so that the window stays whole on it wherever Weston first put it.
        right = 120 if left + width // 2 < Weston.WIDTH // 2 else -120
        down = 80 if top + height // 2 < Weston.HEIGHT // 2 else -80
        title = (left + width // 3, top + 12)  # on the title, left of the buttons
        self.weston.drag(title, (title[0] + right, title[1] + down))
        wait_for(lambda: self.weston.shown_area() == (left + right, top + down, width, height),
                 "the window did not follow the drag")
        self.assertIsNone(self.calc.process.poll())

    def test_a_box_shows_its_title_and_close_only_and_closes_by_it(self):
        self.calc.key("ctrl+a")
        box = self.calc.box()
        self.assertTrue(box.title.startswith("About"))
        buttons = self.calc.title_bar_buttons(box.accessible)
        self.assertEqual(list(buttons), ["Close"])
        # Pressed as a screen reader presses it: the box stands wherever Weston put it.
        close = next(child for child in walk(box.accessible)
                     if child.getRoleName() == "push button" and child.name == "Close")
        close.queryAction().doAction(0)
        wait_for(self.calc.no_box, "Close did not close the box")
        self.assertIsNone(self.calc.process.poll())


class WithoutTheModule(WestonTest):
    """The program copied into a folder without its Wayland module: nothing then tells it whether the compositor
    decorates its window."""

    def setUp(self):
        folder = self.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-run-"))
        program = shutil.copy2(os.path.realpath(os.environ["MIREBOLT_PROGRAM"]), os.path.join(folder, "mirebolt"))
        self.calc = WaylandCalculator(self.weston, program, folder)
        self.addCleanup(self.calc.close)

    def test_the_window_still_offers_no_maximise_and_it_says_what_it_does_without(self):
        self.assertEqual(list(self.calc.title_bar_buttons(self.calc.window())), ["Minimise", "Close"])
        size = self.calc.window().queryComponent().getSize()
        self.assertEqual(self.weston.window_area()[2:], tuple(size), "the toolkit's decorations are around it")
        # Said before the window showed.
        with open(self.calc.log.name) as log:
            said = [line for line in log if "libmirebolt-wayland.so could not be loaded" in line]
        self.assertEqual(len(said), 1, said)

class SwayDecorations(SwayTest):
    def node(self):
        """The window as sway's tree holds it."""
        tree = json.loads(self.sway.command("--raw", "--type", "get_tree"))
        return next(node for node in walk_tree(tree) if node.get("pid") == self.calc.process.pid)

    # A dock or a task bar matches the window to the desktop entry by the name the window gives itself.
    def test_the_window_is_named_for_its_desktop_entry(self):
        self.assertEqual(self.node()["app_id"] + ".desktop", os.path.basename(DESKTOP_ENTRY))
        self.assertTrue(os.path.isfile(DESKTOP_ENTRY))

    def test_sway_draws_the_title_bar(self):
        self.assertEqual(self.calc.title_bar_buttons(self.calc.window()), {})
        self.assertNotEqual(self.node()["border"], "csd")

    def test_full_screen_and_back_keeps_the_program_and_its_size(self):
        size = tuple(self.calc.window().queryComponent().getSize())
        self.calc.focus("cboDefRatio")
        typed = self.calc.type_a_digit("cboDefRatio")
        for state in ("enable", "disable"):
            self.sway.command(f"[pid={self.calc.process.pid}]", "fullscreen", state)
            wait_for(lambda: self.node()["fullscreen_mode"] == (1 if state == "enable" else 0),
                     f"sway did not {state} full screen")
        wait_for(lambda: tuple(self.calc.window().queryComponent().getSize()) == size,
                 "the window did not take its size again")
        self.assertIsNone(self.calc.process.poll())
        self.assertEqual(self.calc.text("cboDefRatio"), typed)


def walk_tree(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from walk_tree(child)


if __name__ == "__main__":
    unittest.main()
