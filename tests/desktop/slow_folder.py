# SPDX-License-Identifier: MIT
"""A folder on a FUSE mount of the test's own, whose picture file reads slowly (see slow_files.py), for the life
of one test."""

import os
import subprocess
import sys
import tempfile
import threading

from xserver import wait_for

# The window waits 2 s for a read: a delay past that makes it give up and show the message.
STALLED, SLOW, HUNG = 3.0, 0.3, "forever"


def slow_folder(test, fill, delay, together=False, reports=None):
    """A mounted folder that serves what `fill(source)` puts in a folder, reading MRB_Bck1.bmp with the delay; one
    request at a time, or each as it comes when `together`. Each read of the picture adds "held" to the list
    `reports`, when given, as it begins to wait, and "ended" as it returns. The test is skipped where the machine can mount no FUSE folder."""
    if not os.path.exists("/dev/fuse"):
        test.skipTest("this machine offers no FUSE, so no slow folder can be made")
    source = test.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-slow-source-"))
    mountpoint = test.enterContext(tempfile.TemporaryDirectory(prefix="mirebolt-slow-"))
    fill(source)
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "slow_files.py"),
                               source, str(delay), mountpoint, *(["together"] if together else []),
                               *(["report"] if reports is not None else [])],
                              stdout=subprocess.PIPE if reports is not None else None, stderr=subprocess.DEVNULL, text=True)
    if reports is not None:
        threading.Thread(target=lambda: reports.extend(line.strip() for line in server.stdout), daemon=True).start()
    test.addCleanup(unmount, server, mountpoint)
    wait_for(lambda: os.listdir(mountpoint) or server.poll() is not None, "the slow folder never came up")
    if server.poll() is not None:
        test.skipTest(f"no FUSE folder can be mounted here (the server ended with {server.returncode})")
    return mountpoint


def unmount(server, mountpoint):
    # The server goes first: with it go the reads it holds, and the reader the program left waiting on one.
    server.kill()
    server.wait()
    wait_for(lambda: subprocess.run(["fusermount", "-u", mountpoint], stderr=subprocess.DEVNULL).returncode == 0
             or subprocess.run(["umount", mountpoint], stderr=subprocess.DEVNULL).returncode == 0,
             "the slow folder stayed busy")
