#!/usr/bin/env python3
"""scripts/replay.py without a browser: how a robot's pose and fall are read from the truth,
how a player's beliefs are matched to the truth's frames, and what the page carries."""

import base64
import contextlib
import io
import json
import math
import os
import re
import shutil
import sys
import tempfile
import unittest
from array import array

# The source tree stays as it is: no bytecode caches beside the scripts.
sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import replay  # noqa: E402


def about(axis, degrees):
    h = math.radians(degrees) / 2
    return [math.cos(h)] + [math.sin(h) * c for c in axis]


def times(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return [aw * bw - ax * bx - ay * by - az * bz, aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx, aw * bz + ax * by - ay * bx + az * bw]


Z, Y, X = (0, 0, 1), (0, 1, 0), (1, 0, 0)


class PoseTest(unittest.TestCase):
    def test_heading_and_fall_from_the_torso(self):
        # name, torso orientation, torso height, heading, fallen
        cases = [
            ("upright facing ahead", about(Z, 0), 0.38, 0.0, False),
            ("upright facing left", about(Z, 90), 0.38, 90.0, False),
            ("upright facing back right", about(Z, -135), 0.40, -135.0, False),
            ("leaning 20 degrees forward", times(about(Z, 30), about(Y, 20)), 0.36, 30.0, False),
            # On its back the head lies behind where it faced; on its front, ahead.
            ("on its back", times(about(Z, 40), about(Y, -90)), 0.10, -140.0, True),
            ("on its front", times(about(Z, 40), about(Y, 90)), 0.10, 40.0, True),
            ("on its side", times(about(Z, 40), about(X, 90)), 0.12, 40.0, True),
            ("tilted 70 degrees, still high", times(about(Z, 0), about(X, 70)), 0.30, 0.0, True),
            ("upright but low", about(Z, 10), 0.15, 10.0, True),
            ("a quaternion not of unit length", [2, 0, 0, 0], 0.38, 0.0, False),
        ]
        for name, quat, height, heading, fallen in cases:
            with self.subTest(name):
                x, y, got_heading, got_fallen = replay.pose(
                    {"torso": [1.5, -2.0, height], "torso_quat": quat})
                self.assertEqual((x, y), (1.5, -2.0))
                self.assertAlmostEqual((got_heading - heading + 180) % 360 - 180, 0, places=6)
                self.assertEqual(got_fallen, fallen)


def truth_frame(t, game, players=(), ball=(0.0, 0.0), mode="PlayOn", score=None):
    """A truth line; players as (team, side, unum, x, y)."""
    frame = {"time": round(t, 4), "gametime": round(game, 4), "playmode": mode,
             "ball": [ball[0], ball[1], 0.042], "players": [
                 {"team": team, "side": side, "unum": unum, "torso": [x, y, 0.38],
                  "torso_quat": [1, 0, 0, 0], "camera": [x, y, 0.55],
                  "camera_quat": [1, 0, 0, 0], "own": [x, y, 0], "joints": {}}
                 for team, side, unum, x, y in players]}
    if score is not None:
        frame["score"] = list(score)
    return frame


class BeliefClockTest(unittest.TestCase):
    """The truth's clock and a player's meet through the game time."""

    @staticmethod
    def match(truth_step, ahead, kick_off, pause=None, seconds=8.0):
        """Frames of a truth every truth_step, and a player's log every 0.02 s on a clock
        `ahead` of the truth's; the game time runs from kick_off, standing still in `pause`."""
        def game(t):
            if kick_off is None or t < kick_off:
                return 0.0
            if pause and t >= pause[0]:
                return pause[0] - kick_off + max(0.0, t - pause[1])
            return t - kick_off
        frames = [truth_frame(i * truth_step, game(i * truth_step))
                  for i in range(int(seconds / truth_step) + 1)]
        entries = []
        for i in range(int(seconds / 0.02) + 1):
            t = i * 0.02
            # The belief names its own cycle, so a wrong match shows.
            entries.append((round(t + ahead, 2), round(game(t), 2), i * 0.02, -1.0))
        return frames, entries

    def test_offset_and_matched_beliefs(self):
        # name, truth's frame step, player's clock ahead, kick-off, pause of the game time
        cases = [
            ("stand-in: one clock", 0.02, 0.0, 3.0, None),
            ("recorder: frames every 0.04 s, the player 2.46 s ahead", 0.04, 2.46, 3.0, None),
            ("the game time stands still for a goal", 0.04, 1.3, 2.0, (4.0, 5.0)),
        ]
        for name, step, ahead, kick_off, pause in cases:
            with self.subTest(name):
                frames, entries = self.match(step, ahead, kick_off, pause)
                offset = replay.clock_offset(frames, entries)
                self.assertAlmostEqual(offset, ahead, places=6)
                beliefs = replay.beliefs_by_frame(frames, entries, offset)
                # Before the kick-off as after it: the cycle at the frame's time.
                for frame, belief in zip(frames, beliefs):
                    self.assertAlmostEqual(belief[0], frame["time"], places=6)

    def test_without_a_shared_game_time_there_is_no_offset(self):
        frames, entries = self.match(0.04, 1.0, None)
        self.assertIsNone(replay.clock_offset(frames, entries))

    def test_a_frame_without_a_cycle_near_it_has_no_belief(self):
        frames, entries = self.match(0.04, 0.0, 1.0, seconds=4.0)
        del entries[50:60]  # 1.00 to 1.18 s of the player's clock
        beliefs = replay.beliefs_by_frame(frames, entries, 0.0)
        # 1.00 takes the cycle at 0.98 and 1.20 its own: both within one cycle.
        missing = [f["time"] for f, b in zip(frames, beliefs) if b is None]
        self.assertEqual(missing, [1.04, 1.08, 1.12, 1.16])

    def test_log_dump_is_read_with_its_clock(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "player.log")
            with open(path, "w") as f:
                f.write('Agent: "(beam -3.00 0.00 0.00)"\n'
                        "(agent (pos (9.00 9.00 0.50)) (dir (1.00 0.00 0.00 0.00)) )\n"
                        "(Time 12.34 5.60)\n(ball 1.00 2.00 0.04)\n"
                        "(agent (pos (-3.10 0.25 0.55)) (dir (1.00 0.00 0.00 0.00)) )\n"
                        "(score (us 0) (them 0))\n" + "_" * 59 + "\n(Time 12.36 5.62)\n")
            self.assertEqual(replay.read_beliefs(path), [(12.34, 5.60, -3.10, 0.25)])


class PageTest(unittest.TestCase):
    """What the written page carries, read back from its data."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="tarnvik-replay-unit-")
        self.addCleanup(shutil.rmtree, self.folder)

    def write_truth(self, frames):
        path = os.path.join(self.folder, "truth.jsonl")
        with open(path, "w") as f:
            for frame in frames:
                f.write(json.dumps(frame) + "\n")
        return path

    def make(self, frames, *options):
        out = os.path.join(self.folder, "page.html")
        errors = io.StringIO()
        with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(errors):
            code = replay.main([self.write_truth(frames), "-o", out, *options])
        self.assertEqual(code, 0, errors.getvalue())
        with open(out, encoding="utf-8") as f:
            self.html = f.read()
        found = re.search(r'<script id="replay-data" type="application/json">(.*?)</script>',
                          self.html, re.S)
        data = json.loads(found.group(1))
        codes = {"time": "f", "gametime": "f", "playmode": "B", "score": "B", "ball": "h",
                 "pos": "h", "heading": "h", "state": "B", "belief": "h"}
        for name, code in codes.items():
            values = array(code, base64.b64decode(data["arrays"][name]))
            if sys.byteorder != "little":
                values.byteswap()
            data[name] = list(values)
        return data

    def test_frames_kept_every_step(self):
        # frames a second, --step, the times kept
        cases = [
            (50, [], [0.0, 0.04, 0.08, 0.12, 0.16, 0.18]),
            (25, [], [0.0, 0.04, 0.08, 0.12, 0.16]),
            (50, ["--step", "0"], [0.0, 0.02, 0.04, 0.06, 0.08, 0.1, 0.12, 0.14, 0.16, 0.18]),
            (50, ["--step", "0.1"], [0.0, 0.1, 0.18]),
        ]
        for rate, options, kept in cases:
            with self.subTest(rate=rate, options=options):
                frames = [truth_frame(i / rate, 0.0) for i in range(int(0.19 * rate) + 1)]
                data = self.make(frames, *options)
                self.assertEqual(data["frames"], len(kept))
                self.assertEqual([round(t, 4) for t in data["time"]], kept)

    def test_robots_ball_and_clock_of_each_frame(self):
        frames = [
            truth_frame(0.0, 0.0, [("A", "left", 1, -8.0, 0.5)], (0.5, -0.25),
                        "BeforeKickOff", (0, 0)),
            truth_frame(0.04, 0.0, [("A", "left", 1, -8.0, 0.5), ("B", "right", 2, 3.333, -4.0),
                                    ("A", "left", 3, 1.0, 1.0)], (0.5, -0.25),
                        "KickOff_Left"),
            truth_frame(0.08, 0.04, [("B", "right", 2, 3.2, -4.1)], (1.0, 2.0), "PlayOn", (1, 0)),
        ]
        data = self.make(frames)
        self.assertEqual(data["slots"], [{"side": "left", "unum": 1, "team": "A"},
                                         {"side": "left", "unum": 3, "team": "A"},
                                         {"side": "right", "unum": 2, "team": "B"}])
        self.assertEqual(data["teams"], {"left": "A", "right": "B"})
        self.assertEqual([data["playmodes"][m] for m in data["playmode"]],
                         ["BeforeKickOff", "KickOff_Left", "PlayOn"])
        self.assertEqual([round(g, 4) for g in data["gametime"]], [0.0, 0.0, 0.04])
        # The score of a frame without one is the last given.
        self.assertTrue(data["hasScore"])
        self.assertEqual(data["score"], [0, 0, 0, 0, 1, 0])
        self.assertEqual(data["ball"], [50, -25, 50, -25, 100, 200])
        # Per frame and slot: centimetres, and whether the robot is on the field.
        self.assertEqual(data["state"], [1, 0, 0, 1, 1, 1, 0, 0, 1])
        self.assertEqual(data["pos"][0:2], [-800, 50])
        self.assertEqual(data["pos"][6:12], [-800, 50, 100, 100, 333, -400])
        self.assertEqual(data["pos"][16:18], [320, -410])

    def test_beliefs_in_the_field_frame(self):
        frames = [truth_frame(i * 0.04, max(0.0, i * 0.04 - 0.2),
                              [("A", "left", 1, -8.0, 0.5), ("B", "right", 4, 2.0, 1.0),
                               ("B", "right", 5, 6.0, 1.0)]) for i in range(10)]
        logs = os.path.join(self.folder, "logs")
        os.mkdir(logs)
        # Both players, A 1 on the left and B 4 on the right, localise in the field frame, as
        # the landmarks are named by the field; B 5 has no log. The players' clocks run 0.5 s
        # ahead of the truth's.
        for name, x, y in (("A-1", -7.5, 0.25), ("B-4", 2.25, 1.5)):
            with open(os.path.join(logs, f"player-{name}.log"), "w") as f:
                for i in range(40):
                    t = i * 0.02
                    f.write(f"(Time {t + 0.5:.2f} {max(0.0, t - 0.2):.2f})\n"
                            f"(agent (pos ({x + t:.2f} {y:.2f} 0.55)) (dir (1 0 0 0)) )\n")
        data = self.make(frames, "--logs", logs)
        self.assertEqual(data["beliefSlots"], [0, 1])
        for i in range(10):
            t = i * 0.04
            self.assertEqual(data["belief"][4 * i:4 * i + 4],
                             [round((-7.5 + t) * 100), 25, round((2.25 + t) * 100), 150], i)

    def test_field_from_the_robots_unless_given(self):
        # farthest robot x, --field, the field's length and width
        cases = [
            (8.5, [], (18.0, 12.0)),
            (-12.0, [], (30.0, 20.0)),
            (-12.0, ["--field", "18x12"], (18.0, 12.0)),
            (8.5, ["--field", "30x20"], (30.0, 20.0)),
        ]
        for x, options, size in cases:
            with self.subTest(x=x, options=options):
                data = self.make([truth_frame(0.0, 0.0, [("A", "left", 1, x, 0.0)])], *options)
                self.assertEqual((data["field"]["length"], data["field"]["width"]), size)

    def test_page_needs_nothing_outside_itself(self):
        data = self.make([truth_frame(0.0, 0.0, [("</script><b>x", "left", 1, 0.0, 0.0)])])
        self.assertEqual(data["slots"][0]["team"], "</script><b>x")
        # Two script elements, each closed once: no name can close one early.
        self.assertEqual(self.html.count("</script>"), 2)
        # The SVG namespace is a name, not an address to fetch.
        local = self.html.replace("http://www.w3.org/2000/svg", "")
        self.assertNotRegex(local, r"(src|href)=|https?:|@import|url\(|<link")

    def test_bad_input_is_refused(self):
        # name, truth file's text, options, exit code
        cases = [
            ("no such file", None, [], 1),
            ("empty", "", [], 1),
            ("a line without a time", '{"gametime": 0}\n', [], 1),
            ("not JSON", '{"time": 0.0, "players": [\n', [], 1),
            ("a frame without players", '{"time":0.0,"gametime":0.0,"playmode":"x",'
                                         '"ball":[0,0,0]}\n', [], 1),
            ("unknown field", json.dumps(truth_frame(0.0, 0.0)) + "\n", ["--field", "9x6"], 2),
        ]
        for name, text, options, code in cases:
            with self.subTest(name):
                truth = os.path.join(self.folder, "bad.jsonl")
                if text is not None:
                    with open(truth, "w") as f:
                        f.write(text)
                elif os.path.exists(truth):
                    os.remove(truth)
                errors = io.StringIO()
                with contextlib.redirect_stdout(io.StringIO()), \
                        contextlib.redirect_stderr(errors):
                    try:
                        got = replay.main([truth, "-o", os.path.join(self.folder, "bad.html"),
                                           *options])
                    except SystemExit as e:
                        got = e.code
                self.assertEqual(got, code)
                self.assertIn("replay", errors.getvalue())


if __name__ == "__main__":
    unittest.main()
