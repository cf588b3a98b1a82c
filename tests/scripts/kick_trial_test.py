#!/usr/bin/env python3
"""scripts/kick-trial.py and scripts/ball-match.py: what they read from the recorder's truth, on
made-up frames: when the ball was kicked and how far off the goal it went, falls, and how long
robots lay on the ground against the server's limits."""

import json
import math
import os
import runpy
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
KICK = runpy.run_path(os.path.join(ROOT, "scripts", "kick-trial.py"))
MATCH = runpy.run_path(os.path.join(ROOT, "scripts", "ball-match.py"))

UPRIGHT = [1.0, 0.0, 0.0, 0.0]
# Turned 90 degrees about the x axis: lying.
LYING = [math.cos(math.pi / 4), math.sin(math.pi / 4), 0.0, 0.0]


def kick_frames(events, until=20.0, step=0.04):
    """Frames of a try: the ball at the centre until it is placed at PLACE (at 0.6 s), then
    rolling as the (time, velocity) events say; the robot lying in the given spans."""
    frames, ball, vel = [], [0.0, 0.0, 0.04], (0.0, 0.0)
    t = 0.0
    while t < until:
        if abs(t - 0.6) < step / 2:
            ball = list(events["place"]) + [0.04]
        for at, v in events.get("rolls", []):
            if abs(t - at) < step / 2:
                vel = v
        ball = [ball[0] + vel[0] * step, ball[1] + vel[1] * step, ball[2]]
        vel = (vel[0] * 0.9, vel[1] * 0.9)
        down = any(a <= t < b for a, b in events.get("lying", []))
        frames.append((round(t, 2), "PlayOn", ball, LYING if down else UPRIGHT))
        t += step
    return frames


class KickAnalysis(unittest.TestCase):
    def analyse(self, events):
        return KICK["analyse"](kick_frames(events), events["place"])

    def test_kick_time_direction_and_travel(self):
        # From (1, 0) the goal's centre lies straight ahead along x.
        cases = [("straight", (3.0, 0.0), 0.0), ("30 left", (3 * math.cos(math.pi / 6),
                                                          3 * math.sin(math.pi / 6)), 30.0),
                 ("25 right", (3 * math.cos(-0.436), 3 * math.sin(-0.436)), -25.0)]
        for name, vel, off in cases:
            with self.subTest(name):
                r = self.analyse({"place": (1.0, 0.0), "rolls": [(8.0, vel)]})
                self.assertAlmostEqual(r["kicked_at"], 8.0 - 0.6, delta=0.1)
                self.assertAlmostEqual(r["off_goal_deg"], off, delta=1.0)
                self.assertGreater(r["travel_m"], 0.5)

    def test_placing_and_a_walking_push_are_no_kick(self):
        r = self.analyse({"place": (2.0, 3.0), "rolls": [(5.0, (0.3, 0.0))]})
        self.assertIsNone(r["kicked_at"])
        r = self.analyse({"place": (2.0, 3.0), "rolls": [(5.0, (0.3, 0.0)), (9.0, (2.5, 0.0))]})
        self.assertAlmostEqual(r["kicked_at"], 9.0 - 0.6, delta=0.1)

    def test_direction_is_taken_from_where_the_ball_was_kicked(self):
        # Pushed 0.2 m to the left of the line to the goal first, then kicked along x: the kick
        # goes about a degree to the left of the goal's centre as seen from there.
        r = self.analyse({"place": (5.0, 0.0), "rolls": [(3.0, (0.0, 0.5)), (9.0, (3.0, 0.0))]})
        self.assertAlmostEqual(r["off_goal_deg"], 1.1, delta=0.3)

    def test_falls_are_counted_once_each(self):
        r = self.analyse({"place": (1.0, 0.0), "lying": [(2.0, 4.0), (6.0, 6.5)]})
        self.assertEqual(r["falls"], 2)

    def test_success_needs_time_and_angle(self):
        args = type("Args", (), {"limit": 15.0, "angle": 20.0})
        for kicked, off, ok in [(14.0, 19.0, True), (15.5, 0.0, False), (10.0, -21.0, False),
                                (None, None, False)]:
            with self.subTest(kicked=kicked, off=off):
                self.assertEqual(KICK["success"]({"kicked_at": kicked, "off_goal_deg": off},
                                                 args), ok)


class MatchSummary(unittest.TestCase):
    def summary(self, lying):
        """A match of two robots, the goalkeeper and number 5 of one team, lying in the spans
        given per number; the game starts at 1 s."""
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "truth.jsonl")
            with open(path, "w") as f:
                for i in range(0, 60 * 25):
                    t = i * 0.04
                    players = [{"team": "A", "unum": n, "torso": [0, 0, 0.3],
                                "torso_quat": LYING if any(a <= t < b for a, b in lying.get(n, []))
                                else UPRIGHT} for n in (1, 5)]
                    frame = {"time": t, "gametime": max(0.0, t - 1), "ball": [t * 0.1, 0, 0.04],
                             "playmode": "BeforeKickOff" if t < 1 else "PlayOn",
                             "players": players}
                    if t > 30:
                        frame["score"] = [1, 0]
                    f.write(json.dumps(frame) + "\n")
            return MATCH["summary"](path)

    def test_ground_limits_of_field_players_and_goalkeepers(self):
        r = self.summary({1: [(5.0, 25.0)], 5: [(10.0, 26.5)]})
        self.assertEqual(list(r["over_ground_limit"]), ["A 5"])
        self.assertAlmostEqual(r["longest_down_s"], 20.0, delta=0.1)
        r = self.summary({1: [(5.0, 36.0)], 5: [(10.0, 20.0), (21.0, 30.0)]})
        self.assertEqual(list(r["over_ground_limit"]), ["A 1"])

    def test_score_and_the_ball(self):
        r = self.summary({})
        self.assertEqual(r["score"], [1, 0])
        self.assertEqual(r["over_ground_limit"], {})
        self.assertAlmostEqual(r["ball_travel_m"], 0.1 * (60 - 1), delta=0.2)


class SelfCollisions(unittest.TestCase):
    """The server's log lines of limbs that touch, read into touches: a robot's run of cycles in
    contact is one touch, another robot's contact in the same cycles is another."""

    LOG = """(SoccerRuleAspect) something else
ANALYSECOLLISIONS: Collision GTime 9.70003 Team 1 Pl 2 llowerarm lthigh
ANALYSECOLLISIONS: Collision GTime 9.70003 Team 1 Pl 2 rlowerarm rthigh
ANALYSECOLLISIONS: Collision GTime 9.72003 Team 1 Pl 2 llowerarm lthigh
ANALYSECOLLISIONS: Collision GTime 9.72003 Team 2 Pl 7 lfoot rfoot
ANALYSECOLLISIONS: Collision GTime 9.74003 Team 1 Pl 2 llowerarm lthigh
ANALYSECOLLISIONS: Collision GTime 12.80004 Team 1 Pl 2 llowerarm lshank
ANALYSECOLLISIONS: Collision GTime broken Team 1 Pl 2 llowerarm lshank
ANALYSECOLLISIONS: Collision
"""

    def test_runs_of_cycles_are_one_touch_per_robot(self):
        touches = KICK["walk_trial"].self_collisions(self.LOG.splitlines(True))
        self.assertEqual(touches, [(9.70003, "1", "2", "llowerarm-lthigh"),
                                   (9.72003, "2", "7", "lfoot-rfoot"),
                                   (12.80004, "1", "2", "llowerarm-lshank")])

    def test_a_trials_folder_gives_the_count_and_the_limbs(self):
        walk_trial = KICK["walk_trial"]
        with tempfile.TemporaryDirectory() as folder:
            self.assertEqual(walk_trial.self_collision_figures(folder), {})
            with open(os.path.join(folder, "self-collisions.txt"), "w") as f:
                f.write(self.LOG)
            self.assertEqual(walk_trial.self_collision_figures(folder),
                             {"self_collisions": 3,
                              "touching": "lfoot-rfoot,llowerarm-lshank,llowerarm-lthigh"})
            open(os.path.join(folder, "self-collisions.txt"), "w").close()
            self.assertEqual(walk_trial.self_collision_figures(folder),
                             {"self_collisions": 0, "touching": "-"})

    def test_kept_from_the_log_in_the_servers_folder(self):
        """The server's folder is where its process runs; this test's own process stands in."""
        walk_trial = KICK["walk_trial"]
        here = os.getcwd()
        with tempfile.TemporaryDirectory() as run, tempfile.TemporaryDirectory() as folder:
            kept = os.path.join(folder, "self-collisions.txt")
            try:
                os.chdir(run)
                walk_trial.keep_self_collisions(os.getpid(), folder)
                self.assertFalse(os.path.exists(kept))
                with open(os.path.join(run, "server.log"), "w") as f:
                    f.write(self.LOG)
                walk_trial.keep_self_collisions(os.getpid(), folder)
            finally:
                os.chdir(here)
            with open(kept) as f:
                lines = f.readlines()
            self.assertEqual(len(lines), 8)
            self.assertTrue(all(line.startswith("ANALYSECOLLISIONS:") for line in lines))


if __name__ == "__main__":
    unittest.main()
