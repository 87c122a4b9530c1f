# SPDX-License-Identifier: MIT
"""The built mirebolt-battle as a player's script runs it: the known table from a file and through a pipe, one battle
at a time from a script that waits for each answer, and the exit statuses."""

import os
import select
import subprocess
import sys
import unittest

TOOL = os.environ["MIREBOLT_BATTLE"]
HERE = os.path.dirname(os.path.abspath(__file__))
BATTLES = os.path.join(HERE, "known_battles.csv")
with open(os.path.join(HERE, "known_answers.csv"), "rb") as known:
    ANSWERS = known.read()
ANSWER_WAIT_S = 30  # a bound for a hang, far above any answer's time


class BattleTool(unittest.TestCase):
    def run_tool(self, *args, stdin=None):
        return subprocess.run([TOOL, *args], input=stdin, capture_output=True, timeout=ANSWER_WAIT_S)

    def test_the_known_table_from_a_file_and_from_a_pipe(self):
        from_file = self.run_tool(BATTLES)
        with open(BATTLES, "rb") as battles:
            from_pipe = self.run_tool(stdin=battles.read())
        for done in (from_file, from_pipe):
            self.assertEqual((done.returncode, done.stdout, done.stderr), (0, ANSWERS, b""))

    def test_a_script_gets_each_answer_before_it_writes_the_next_battle(self):
        tool = subprocess.Popen([TOOL], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.addCleanup(tool.kill)
        lines = ANSWERS.splitlines(keepends=True)
        with open(BATTLES, "rb") as battles:
            for number, battle in enumerate(battles):
                tool.stdin.write(battle)
                tool.stdin.flush()
                ready, _, _ = select.select([tool.stdout], [], [], ANSWER_WAIT_S)
                self.assertTrue(ready, f"no answer to line {number + 1} while the script waited for it")
                self.assertEqual(tool.stdout.readline(), lines[number])
        tool.stdin.close()
        self.assertEqual(tool.wait(timeout=ANSWER_WAIT_S), 0)

    def test_the_exit_status_says_what_failed(self):
        bad_line = self.run_tool(stdin=b"def_clans\n54\nmany\n")
        self.assertEqual(bad_line.returncode, 1)
        self.assertEqual(bad_line.stdout.count(b"\n"), 2, "the good line was not answered, or the bad one was")
        self.assertEqual(bad_line.stderr, b"line 3: def_clans: 'many' is not a number\n")
        missing = self.run_tool("/nonexistent/battles.csv")
        self.assertEqual((missing.returncode, missing.stdout), (1, b""))
        wrong = self.run_tool("--posts")
        self.assertEqual((wrong.returncode, wrong.stdout), (2, b""))
        self.assertIn(b"--posts needs a value", wrong.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
