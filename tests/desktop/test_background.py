# SPDX-License-Identifier: MIT
"""The background toggle with a good, a missing and a damaged picture file beside the program."""

import os
import struct
import unittest

from bitmap import read_bitmap
from calculator import DesktopTest, pyatspi
from xserver import wait_for

RESOURCES = os.path.join(os.path.dirname(__file__), "..", "..", "resources")
MISSING_TEXT = "File not found : MRB_Bck1.bmp\nThe background file must be in same path as MRB!\n"
MISSING_TITLE = "**Deferred Error **"


def translucent_bitmap(width, height, rgba):
    """A 32-bit bitmap of one colour with the given opacity, its alpha mask in a version 4 header."""
    red, green, blue, alpha = rgba
    pixels = bytes((blue, green, red, alpha)) * (width * height)
    masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    info = (struct.pack("<IiiHHIIiiII", 108, width, height, 1, 32, 3, len(pixels), 2835, 2835, 0, 0) + masks
            + struct.pack("<I", 0x73524742) + bytes(48))  # sRGB: no end points, no gamma
    offset = 14 + len(info)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + pixels


def strip_of(picture):
    """The band of a 500 by 250 picture that the calculator leaves uncovered."""
    return [row[:500] for row in picture[152:216]]


BLACK = [[(0, 0, 0)] * 500 for _ in range(64)]


def open_files(pid):
    """What a process holds open: its files, pipes and sockets."""
    return [os.readlink(f"/proc/{pid}/fd/{fd}") for fd in os.listdir(f"/proc/{pid}/fd")]


class BackgroundToggle(DesktopTest):
    def setUp(self):
        pass  # each test starts the program where its file is

    def toggle(self):
        self.calc.key("ctrl+b")

    def assert_shows(self, expected, what):
        self.calc.wait_for_picture(expected, f"the window does not show {what}")

    def assert_message_then_black(self):
        box = self.calc.box_with_keyboard()
        self.assertEqual((box.title, box.text), (MISSING_TITLE, MISSING_TEXT))
        self.calc.key("Return")
        wait_for(self.calc.no_box, "the message did not close")
        self.calc.give_keyboard()
        self.assert_shows(BLACK, "an empty background after the message")

    def test_with_the_file_beside_the_program(self):
        self.calc = self.start()
        self.assert_shows(strip_of(read_bitmap(os.path.join(RESOURCES, "background.bmp"))), "the built-in picture")
        self.toggle()
        self.assert_shows(BLACK, "an empty background once switched off")
        self.toggle()
        self.assert_shows(strip_of(read_bitmap(os.path.join(RESOURCES, "MRB_Bck1.bmp"))), "the file's picture")
        self.assertTrue(self.calc.no_box(), "a message came up although the file is there")

    # Each switch-on starts a reader and hears from it through a pipe, none of which stays open after it: a program
    # that kept one would refuse every switch-on once it ran out of them.
    def test_switch_ons_leave_nothing_open(self):
        self.calc = self.start()
        file_picture = strip_of(read_bitmap(os.path.join(RESOURCES, "MRB_Bck1.bmp")))

        def switch_off_and_on():
            self.toggle()
            self.assert_shows(BLACK, "an empty background once switched off")
            self.toggle()
            self.assert_shows(file_picture, "the file's picture")

        switch_off_and_on()  # the first brings up what stays: the loading thread, the decoder
        before = open_files(self.calc.process.pid)
        for _ in range(20):
            switch_off_and_on()
        after = open_files(self.calc.process.pid)
        self.assertEqual(len(after), len(before), f"switch-ons left files open: {sorted(set(after) - set(before))}")

    # A program copied into a folder of the player's own, with the picture file but not the reader beside it, reads
    # the file itself.
    def test_a_program_copied_without_its_reader(self):
        with open(os.path.join(RESOURCES, "MRB_Bck1.bmp"), "rb") as delivered:
            program = self.copy_program(background=delivered.read())
        os.remove(os.path.join(os.path.dirname(program), "mirebolt-picture-reader"))
        self.calc = self.start(program)
        self.toggle()
        self.assert_shows(BLACK, "an empty background once switched off")
        self.toggle()
        self.assert_shows(strip_of(read_bitmap(os.path.join(RESOURCES, "MRB_Bck1.bmp"))), "the file's picture")
        self.assertTrue(self.calc.no_box(), "a message came up although the file is there")

    def test_without_the_file(self):
        self.calc = self.start(self.copy_program(background=None))
        for press in range(4):
            self.toggle()
            if press % 2 == 1:
                self.assert_message_then_black()
            else:
                self.assertTrue(self.calc.no_box(), "switching off showed a message")
                self.assert_shows(BLACK, "an empty background once switched off")

    # The folder's name is Latin-1, as older systems make them: its odd byte must survive the way to the file.
    def test_from_a_folder_whose_name_is_not_utf8(self):
        with open(os.path.join(RESOURCES, "MRB_Bck1.bmp"), "rb") as delivered:
            program = self.copy_program(background=delivered.read(), folder_name=b"caf\xe9")
        self.calc = self.start(program)
        self.toggle()
        self.toggle()
        self.assertTrue(self.calc.no_box(), "the file was not found in a folder named in Latin-1")
        self.assert_shows(strip_of(read_bitmap(os.path.join(RESOURCES, "MRB_Bck1.bmp"))), "the file's picture")

    # A named pipe in the file's place never blocks the window: it is no picture.
    def test_with_a_named_pipe_in_its_place(self):
        program = self.copy_program(background=None)
        os.mkfifo(os.path.join(os.path.dirname(program), "MRB_Bck1.bmp"))
        self.calc = self.start(program)
        self.toggle()
        self.toggle()
        self.assert_message_then_black()

    # A translucent picture is drawn over black once: the repaints beneath a hovered button build nothing up.
    def test_translucent_picture_stays_as_first_drawn(self):
        self.calc = self.start(self.copy_program(background=translucent_bitmap(500, 250, (10, 200, 30, 128))))
        self.toggle()
        self.toggle()
        self.assertTrue(self.calc.no_box(), "the translucent picture was refused")
        corners = [self.corner_of(button) for button in ("cmdAttReq", "cmdResult", "cmdExit")]
        beside = lambda: [self.x.grab(x, y, 1, 1)[0][0] for x, y in corners]

        def drawn_over_black():
            shown = beside()
            half_green = all(abs(got - want) <= 1 for pixel in shown for got, want in zip(pixel, (5, 100, 15)))
            return shown if half_green else None

        over_black = wait_for(drawn_over_black, "the picture is never drawn over black")
        for _ in range(5):
            for x, y in corners:
                self.calc.xdotool("mousemove", str(x + 20), str(y + 8))
                self.calc.settle()
            self.calc.xdotool("mousemove", "700", "700")
            self.calc.settle()
        self.assertEqual(beside(), over_black,
                         "hovering the buttons changed the picture beside them")

    def corner_of(self, control):
        extents = self.calc.controls[control].queryComponent().getExtents(pyatspi().DESKTOP_COORDS)
        return extents.x, extents.y

    def test_with_a_file_that_is_no_picture(self):
        self.calc = self.start(self.copy_program(background=b"BM" + bytes(range(256)) * 40))
        self.toggle()
        self.toggle()
        self.assert_message_then_black()


if __name__ == "__main__":
    unittest.main()
