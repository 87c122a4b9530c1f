# SPDX-License-Identifier: MIT
"""Background files that cost far more than their size says, pictures cut short in other formats, and a file
rewritten while it is read: the window answers throughout, its memory stays near its usual, and it shows a whole
picture or the message, never a mix."""

import os
import struct
import subprocess
import sys
import time
import unittest
import zlib

from calculator import DesktopTest
from test_background import MISSING_TEXT, MISSING_TITLE
from test_hostile_clipboard import ANSWER_S, memory_kb
from xserver import wait_for

MEMORY_KB = 10 * 1024  # how far memory may stray from the usual


def png_bomb(side):
    """A PNG of side by side black pixels, which compresses to a thousandth of what it decodes to."""
    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))
    packer = zlib.compressobj(9)
    row = b"\0" * (1 + 3 * side)
    data = b"".join(packer.compress(row) for _ in range(side)) + packer.flush()
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", data) + chunk(b"IEND", b""))


def bitmap_headers(width, height, bits, compression, colours, pixel_bytes):
    offset = 14 + 40 + 4 * colours
    return (b"BM" + struct.pack("<IHHI", offset + pixel_bytes, 0, 0, offset)
            + struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, pixel_bytes, 2835, 2835,
                          colours, 0))


def rle_bomb():
    """Two kilobytes that claim 5000 by 5000 pixels: the runs jump up to the top 250 rows and fill those."""
    pixels = b"\x00\x02\x00\xfa" * 19 + b"\xfa\x01\xfa\x01\x00\x00" * 250 + b"\x00\x01"
    palette = b"\x00\x00\x00\x00" + b"\x1e\xc8\x0a\x00" + bytes(4 * 254)
    return bitmap_headers(5000, 5000, 8, 1, 256, len(pixels)) + palette + pixels


def long_runs_bomb():
    """A 64 MiB RLE bitmap of the largest side taken, which jumps up to its top 250 rows, the ones the window shows,
    and runs on in each of them far past its side, 255 pixels a run: a step a pixel would take seconds."""
    side = 4 * 7680
    climb = side - 250
    jumps = b"\x00\x02\x00\xff" * (climb // 255) + b"\x00\x02\x00" + bytes([climb % 255])
    palette = b"\x00\x00\x00\x00" + b"\x1e\xc8\x0a\x00" + bytes(4 * 254)
    row_room = (64 * 1024 * 1024 - len(bitmap_headers(0, 0, 8, 1, 256, 0)) - len(palette) - len(jumps) - 2) // 250
    row = b"\xfa\x01\xfa\x01" + b"\xff\x00" * ((row_room - 6) // 2) + b"\x00\x00"
    pixels = jumps + row * 250 + b"\x00\x01"
    return bitmap_headers(side, side, 8, 1, 256, len(pixels)) + palette + pixels


def large_bitmap(width, height):
    """A whole 24-bit bitmap of one colour, as large as the loader takes."""
    row = b"\x1e\xc8\x0a" * width + bytes((-3 * width) % 4)
    return bitmap_headers(width, height, 24, 0, 0, len(row) * height) + row * height


def filled_bitmap(colour):
    """A 500 by 250 24-bit bitmap of one colour."""
    red, green, blue = colour
    return large_bitmap(500, 250).replace(b"\x1e\xc8\x0a", bytes((blue, green, red)))


def xbm_cut():
    lines = ["#define p_width 500", "#define p_height 250", "static char p_bits[] = {"]
    lines += ["0xff," * 63 for _ in range(250)]
    return "\n".join(lines).encode()[:4000]  # cut well before its closing brace


def gif_cut():
    """A GIF of one colour, its pixel data cut off: each code stands alone after a clear code."""
    body = bytearray()
    for _ in range(500 * 250 // 126):
        codes = [256] + [1] * 126  # clear, then colour 1 as 9-bit codes
        bits = 0
        value = 0
        for code in codes:
            value |= code << bits
            bits += 9
        body += value.to_bytes((bits + 7) // 8, "little")
    blocks = b"".join(bytes([min(255, len(body) - at)]) + body[at:at + 255] for at in range(0, len(body), 255))
    whole = (b"GIF89a" + struct.pack("<HHBBB", 500, 250, 0x80, 0, 0) + b"\0\0\0\x1e\xc8\x0a"
             + b"," + struct.pack("<HHHHB", 0, 0, 500, 250, 0) + b"\x08" + blocks + b"\0;")
    return whole[:len(whole) // 2]


class HostilePictures(DesktopTest):
    def setUp(self):
        pass  # each test starts the program where its file is

    def toggle(self):
        self.calc.key("ctrl+b")

    def answer_message(self):
        box = self.calc.box_with_keyboard()
        self.assertEqual((box.title, box.text), (MISSING_TITLE, MISSING_TEXT))
        self.calc.key("Return")
        wait_for(self.calc.no_box, "the message did not close")
        self.calc.give_keyboard()

    def switch_on_watched(self, what):
        """Switches the background off and on while the window is pinged; the slowest answer, in seconds."""
        self.toggle()
        slowest = 0.0
        self.calc.xdotool("key", "ctrl+b")
        deadline = time.monotonic() + 1.5
        while time.monotonic() < deadline:
            started = time.monotonic()
            self.calc.settle()
            slowest = max(slowest, time.monotonic() - started)
        self.assertLess(slowest, ANSWER_S, f"the window froze over {what}")
        return slowest

    def test_bombs_cost_only_what_is_shown(self):
        # (what, bytes, refused)
        bombs = [("a PNG of 5790 by 5790 pixels", png_bomb(5790), True),
                 ("an RLE bitmap of two kilobytes claiming 5000 by 5000", rle_bomb(), False),
                 ("a 64 MiB RLE bitmap of long runs", long_runs_bomb(), False),
                 ("a 62 MB bitmap", large_bitmap(4096, 5000), False)]
        for what, data, refused in bombs:
            with self.subTest(what=what):
                self.calc = self.start(self.copy_program(background=data))
                usual = memory_kb(self.calc.process.pid)
                self.switch_on_watched(what)
                if refused:
                    self.answer_message()
                else:
                    self.assertTrue(self.calc.no_box(), f"{what} was refused")
                    wait_for(lambda: self.calc.picture_strip()[0][0] == (10, 200, 30), f"{what} is not shown")
                grown = memory_kb(self.calc.process.pid) - usual
                self.assertLess(grown, MEMORY_KB, f"{what} kept {grown} KB more")
                self.calc.close()

    def test_other_formats_cut_short_get_the_message(self):
        for what, data in (("GIF", gif_cut()), ("XBM", xbm_cut())):
            with self.subTest(format=what):
                self.calc = self.start(self.copy_program(background=data))
                self.toggle()
                self.toggle()
                self.answer_message()
                self.calc.close()

    # Another program rewrites the file in place, row by row, over and over, between two pictures of one colour.
    def test_a_file_rewritten_while_read_is_never_shown_mixed(self):
        red, green = (200, 10, 30), (10, 200, 30)
        program = self.copy_program(background=filled_bitmap(red))
        path = os.path.join(os.path.dirname(program), "MRB_Bck1.bmp")
        with open(os.path.join(os.path.dirname(program), "other.bmp"), "wb") as other:
            other.write(filled_bitmap(green))
        writer = subprocess.Popen([sys.executable, "-c", REWRITER, path, other.name])
        self.addCleanup(writer.wait)
        self.addCleanup(writer.kill)
        self.calc = self.start(program)
        shown = 0
        for _ in range(30):
            self.toggle()
            self.toggle()
            # The window answers while the load goes on, black until it ends with a picture or the message.
            colours = wait_for(lambda: {pixel for row in self.calc.picture_strip() for pixel in row} - {(0, 0, 0)}
                               or not self.calc.no_box(), "the load never ended")
            # The message box opens over the picture, and may show on the screen before a screen reader is told of
            # it: then the strip holds colours of neither picture. A mix holds the two pictures' colours.
            if colours is True or colours - {red, green}:
                self.answer_message()
                continue
            self.assertIn(colours, ({red}, {green}), "the window showed a mix of the old and the new picture")
            shown += 1
        self.assertGreater(shown, 0, "no reading between the rewrites was ever shown")


# Writes one picture's rows over the other's, a row at a time with a pause after each, then the other way round,
# resting between the two long enough for a reader to take a whole picture. Its pauses within a picture stay far
# below the time the window waits for a file to be still, its rests between pictures far above it.
REWRITER = """
import sys, time
path, other = sys.argv[1:3]
pictures = [open(path, "rb").read(), open(other, "rb").read()]
turn = 0
with open(path, "r+b", buffering=0) as file:
    while True:
        turn ^= 1
        for at in range(0, len(pictures[turn]), 1500):
            file.seek(at)
            file.write(pictures[turn][at:at + 1500])
            time.sleep(0.0005)
        time.sleep(0.4)
"""


if __name__ == "__main__":
    unittest.main()
