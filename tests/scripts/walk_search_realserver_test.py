#!/usr/bin/env python3
"""scripts/walk-search.py against the real simulation server: one candidate run end to end and
a search of one small generation. Skipped (exit code 77) where the server is not installed.
Usage: walk_search_realserver_test.py BUILD_FOLDER"""

import csv
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "walk-search.py")
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from walksearch import confs, fitness, realrun  # noqa: E402
from walksearch.realrun import alive  # noqa: E402

BUILD = None


def server_installed():
    return subprocess.run(["bash", os.path.join(ROOT, "scripts", "real-server.sh"), "installed"],
                          capture_output=True).returncode == 0


class RealServerRunTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="walk-search-")
        self.addCleanup(shutil.rmtree, self.dir, ignore_errors=True)
        self.walk = os.path.join(self.dir, "walk.conf")
        shutil.copy(os.path.join(ROOT, "bin", "conf", "walk.conf"), self.walk)

    def run_script(self, *options):
        done = subprocess.run([sys.executable, SCRIPT, "--build", BUILD, "--out",
                               os.path.join(self.dir, "out"), *options],
                              capture_output=True, text=True, timeout=500)
        # Every server the script started is gone when it ends.
        for pid in re.findall(r"server (\d+) on ports", done.stderr):
            self.assertFalse(alive(int(pid)), f"server {pid} still runs")
        return done

    def test_one_candidate_is_placed_watched_and_scored(self):
        done = self.run_script("--evaluate", self.walk, "--keep-runs", "--game-time", "4")
        self.assertEqual(done.returncode, 0, done.stderr)
        printed = float(done.stdout.split()[-1])
        runs = glob.glob(os.path.join(self.dir, "out", "run-*"))
        self.assertEqual(len(runs), 1)
        with open(os.path.join(runs[0], "agent.conf")) as f:
            settings = dict(confs.read_pairs(f.read()))
        self.assertEqual(settings["walk_file"], [self.walk])
        self.assertEqual(settings["own_motions"], ["yes"])
        # The robot walks straight on past the window.
        self.assertEqual(settings["walk_trial"][1:3], ["0", "0"])
        self.assertGreater(float(settings["walk_trial"][0]), 0)
        self.assertGreater(float(settings["walk_trial"][3]), 4.0)
        frames = list(fitness.read_frames(os.path.join(runs[0], "truth.jsonl")))
        start = next(fitness.find_player(f, "left", realrun.UNUM) for f in frames
                     if f["playmode"] == "PlayOn" and fitness.find_player(f, "left", realrun.UNUM))
        # Put where the trainer put it, facing the opponents' goal; the script's fitness is
        # the one its truth gives.
        self.assertAlmostEqual(start["torso"][0], -6.0, delta=0.1)
        self.assertAlmostEqual(start["torso"][1], 0.0, delta=0.1)
        self.assertAlmostEqual(start["own"][2], 0.0, delta=5.0)
        walk = fitness.walk_of(frames, "left", realrun.UNUM, 4.0)
        self.assertAlmostEqual(walk.fitness, printed, places=4)
        if walk.fell:
            self.assertLess(walk.seconds, 4.0)
        else:
            self.assertAlmostEqual(walk.seconds, 4.0, delta=0.05)

    def test_a_small_search_runs_on_the_server(self):
        learning = os.path.join(self.dir, "learning", "1.txt")
        done = self.run_script("--generations", "2", "--population", "2", "--game-time", "2",
                               "--walk-file", self.walk, "--learning-file", learning)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(os.path.join(self.dir, "out", "progress.csv")) as f:
            rows = list(csv.DictReader(f))
        self.assertEqual(len(rows), 2)
        with open(learning) as f:
            self.assertEqual(float(f.read().split()[4]), float(rows[-1]["best"]))
        with open(self.walk) as f:
            values = confs.read_values(f.read())
        self.assertEqual(values["step_time"], rows[-1]["step_time"])


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    BUILD = sys.argv.pop(1)
    if not server_installed():
        print("the real simulation server is not installed (scripts/real-server.sh install)")
        sys.exit(77)
    unittest.main()
