# SPDX-License-Identifier: MIT
"""A folder whose picture file reads slowly, as on a stalling network mount: a FUSE file system that serves the
files of another folder read-only and waits before every read of MRB_Bck1.bmp: DELAY seconds, or for good when
DELAY is "forever", as a mount whose server has hung. It serves one request at a time, so that while a read waits
every other use of the folder waits too; or, with "together", each request as it comes, so that only the picture's
reads wait. With "report", it prints "held" as each read of the picture begins to wait, and "ended" as it returns.

    python3 slow_files.py SOURCE DELAY MOUNTPOINT [together] [report]"""

import ctypes
import errno
import os
import signal
import sys
import threading
import time

import fuse

PR_SET_PDEATHSIG = 1

fuse.fuse_python_api = (0, 2)


class SlowFiles(fuse.Fuse):
    def __init__(self, source, delay, report, *arguments, **options):
        super().__init__(*arguments, **options)
        self.source, self.delay, self.report = source, delay, report

    def getattr(self, path):
        try:
            return os.lstat(self.source + path)
        except OSError as error:
            return -error.errno

    def readdir(self, path, offset):
        for name in [".", ".."] + os.listdir(self.source + path):
            yield fuse.Direntry(name)

    def open(self, path, flags):
        return 0 if os.path.isfile(self.source + path) else -errno.ENOENT

    def read(self, path, size, offset):
        if os.path.basename(path) == "MRB_Bck1.bmp":
            if self.report:
                print("held", flush=True)
            if self.delay is None:
                threading.Event().wait()
            time.sleep(self.delay)
        with open(self.source + path, "rb") as source:
            source.seek(offset)
            piece = source.read(size)
        if self.report and os.path.basename(path) == "MRB_Bck1.bmp":
            print("ended", flush=True)
        return piece


if __name__ == "__main__":
    # FUSE takes SIGINT for itself and waits for the request it serves, which may never end: the server goes
    # with the test that started it instead, however that ends, and does not hold a test run open.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
    source, delay, mountpoint = sys.argv[1:4]
    together, report = "together" in sys.argv[4:], "report" in sys.argv[4:]
    files = SlowFiles(source, None if delay == "forever" else float(delay), report, dash_s_do="setsingle")
    files.multithreaded = together
    files.parse(["slow_files", "-f", mountpoint] + ([] if together else ["-s"]), errex=1)
    files.main()
