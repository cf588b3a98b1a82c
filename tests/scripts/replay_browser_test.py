#!/usr/bin/env python3
"""The replay page as a user sees it: headless Chromium opens pages written by scripts/replay.py
and the test reads from the rendered page where the markers stand, against the truth: a
made-up 10-minute match of 22 robots at 50 frames a second (with two players' logs) and the
recorder's truth of a recorded real-server stream. Screenshots of the first and a late frame
are kept in ARTEFACTS.

    replay_browser_test.py RECORDER ARTEFACTS

Exits with 77 (skipped) and one line where Chromium is not installed.
"""

import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

# The source tree stays as it is: no bytecode caches beside the scripts.
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import headless  # noqa: E402
import synthetic_match  # noqa: E402

RECORDER = ""
ARTEFACTS = ""
# Where a marker may stand off the truth: centimetres of packing and sub-pixel drawing.
PLACE_TOLERANCE = 0.05
HEADING_TOLERANCE = 2.0
# A page of a 10-minute match that takes longer than this to load is not one to open smoothly.
PAGE_BUDGET = 10 * 1024 * 1024

browser = None
work = ""

# Everything the page shows of its frame, with screen positions of the markers' centres.
MEASURE = """(() => {
  const centre = (el) => { const r = el.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2]; };
  const shown = (el) => getComputedStyle(el).display !== 'none';
  const box = document.getElementById('field-boundary').getBoundingClientRect();
  const text = (id) => document.getElementById(id).textContent;
  return {
    box: [box.left, box.top, box.width, box.height],
    robots: [...document.querySelectorAll('g.robot')].map((g) => ({
      side: g.dataset.side, unum: Number(g.dataset.unum), shown: shown(g),
      body: centre(g.querySelector('.body')), nose: centre(g.querySelector('.nose')),
      fallen: shown(g.querySelector('.fallen-mark')) })),
    beliefs: [...document.querySelectorAll('circle.belief')].map((c) => ({
      side: c.dataset.side, unum: Number(c.dataset.unum), shown: shown(c), dot: centre(c) })),
    ball: centre(document.querySelector('circle.ball')),
    time: text('clock-time'), game: text('game-time'), mode: text('play-mode'),
    score: text('score'), frame: text('frame-number'),
  };
})()"""


def run(args, timeout):
    done = subprocess.run(args, capture_output=True, text=True, timeout=timeout)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(args)}: exit {done.returncode}\n{done.stderr}")
    return done.stdout


def make_page(truth, out, *options):
    run([sys.executable, os.path.join(ROOT, "scripts", "replay.py"), truth, "-o", out,
         *options], timeout=300)
    return out


class Truth:
    """A truth file's lines by time, read when asked for."""

    def __init__(self, path):
        self.path = path
        self.offsets = {}
        with open(path, "rb") as f:
            offset = 0
            for line in f:
                found = re.search(rb'"time":(-?[0-9.]+)', line)
                self.offsets[round(float(found.group(1)) * 100)] = offset
                offset += len(line)

    def at(self, seconds):
        with open(self.path, "rb") as f:
            f.seek(self.offsets[round(seconds * 100)])
            return json.loads(f.readline())


def rotate(q, v):
    """v turned by the quaternion q (w, x, y, z), as the rotation matrix of q does it."""
    w, x, y, z = q
    m = [[1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)],
         [2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)],
         [2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)]]
    return [sum(m[r][c] * v[c] for c in range(3)) for r in range(3)]


def expected_pose(player):
    """Heading on the ground (the head's side for a robot on its back or front) and whether
    the robot lies: up axis beyond 60 degrees from vertical or torso below 0.2 m."""
    up = rotate(player["torso_quat"], [0, 0, 1])
    ahead = rotate(player["torso_quat"], [1, 0, 0])
    if math.hypot(ahead[0], ahead[1]) < 0.3:
        ahead = up
    fallen = up[2] < 0.5 or player["torso"][2] < 0.2
    return math.degrees(math.atan2(ahead[1], ahead[0])), fallen


def angle_between(a, b):
    return abs((a - b + 180.0) % 360.0 - 180.0)


class PageCase(unittest.TestCase):
    field = (30.0, 20.0)

    def measure(self):
        return browser.evaluate(MEASURE)

    def to_field(self, shown, point):
        left, top, width, height = shown["box"]
        length, breadth = self.field
        return (-length / 2 + (point[0] - left) / width * length,
                breadth / 2 - (point[1] - top) / height * breadth)

    def assert_near(self, got, want, what):
        self.assertLess(math.dist(got, want), PLACE_TOLERANCE, f"{what}: {got} for {want}")

    def assert_frame(self, shown, frame, beliefs=None):
        """The page shows this truth frame: its clock, play mode and score, the ball and every
        robot where it stands, facing where it faces, marked when it lies; `beliefs` maps
        (side, unum) to the field-frame belief the player's log holds for the frame."""
        self.assertEqual(shown["time"], f"time {frame['time']:.2f} s")
        self.assertEqual(shown["game"], f"game time {frame['gametime']:.2f} s")
        self.assertEqual(shown["mode"], frame["playmode"])
        if "score" in frame:
            self.assertEqual(shown["score"], "score {} : {}".format(*frame["score"]))
        self.assert_near(self.to_field(shown, shown["ball"]), frame["ball"][:2], "ball")
        robots = {(r["side"], r["unum"]): r for r in shown["robots"]}
        for p in frame["players"]:
            key = (p["side"], p["unum"])
            robot = robots.pop(key)
            self.assertTrue(robot["shown"], key)
            body = self.to_field(shown, robot["body"])
            self.assert_near(body, p["torso"][:2], f"robot {key}")
            nose = self.to_field(shown, robot["nose"])
            heading, fallen = expected_pose(p)
            drawn = math.degrees(math.atan2(nose[1] - body[1], nose[0] - body[0]))
            self.assertLess(angle_between(drawn, heading), HEADING_TOLERANCE,
                            f"heading of {key}: {drawn} for {heading}")
            self.assertEqual(robot["fallen"], fallen, f"fallen mark of {key}")
        for key, robot in robots.items():
            self.assertFalse(robot["shown"], f"{key} is not on the field")
        dots = {(b["side"], b["unum"]): b for b in shown["beliefs"] if b["shown"]}
        self.assertEqual(set(dots), set(beliefs or {}))
        for key, want in (beliefs or {}).items():
            self.assert_near(self.to_field(shown, dots[key]["dot"]), want, f"belief of {key}")

    def rect_of(self, selector):
        return browser.evaluate(
            f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
            ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")


class SyntheticMatchPage(PageCase):
    """A made-up 10-minute match of 22 robots at 50 frames a second."""

    @classmethod
    def setUpClass(cls):
        cls.folder = os.path.join(work, "synthetic")
        os.mkdir(cls.folder)
        cls.truth = Truth(synthetic_match.write(cls.folder, minutes=10, rate=50))
        cls.page = make_page(cls.truth.path, os.path.join(cls.folder, "match.html"), "--logs",
                             cls.folder)
        print(f"\nreplay page of a 10-minute match of 22 robots: "
              f"{os.path.getsize(cls.page)} bytes", file=sys.stderr)
        browser.open(cls.page)
        cls.frames = browser.evaluate("tarnvikReplay.frames")
        cls.logs = {}
        for side, unum in synthetic_match.LOGGED:
            team = synthetic_match.TEAMS[side]
            cls.logs[(side, unum)] = cls.read_log(
                os.path.join(cls.folder, f"player-{team}-{unum}.log"))

    @staticmethod
    def read_log(path):
        """The belief (in the field frame) by the player's clock, in hundredths of a second."""
        out = {}
        with open(path) as log:
            for line in log:
                if line.startswith("(Time "):
                    clock = round(float(line.split()[1]) * 100)
                elif line.startswith("(agent (pos ("):
                    x, y = line[len("(agent (pos ("):].split()[:2]
                    out[clock] = (float(x), float(y))
        return out

    def beliefs_at(self, seconds):
        clock = round((seconds + synthetic_match.PLAYER_CLOCK_AHEAD) * 100)
        return {key: log[clock] for key, log in self.logs.items() if clock in log}

    def seek(self, seconds):
        browser.evaluate(f"tarnvikReplay.seek({seconds})")
        shown = self.measure()
        self.assertEqual(shown["time"], f"time {seconds:.2f} s", "the frame of that time is kept")
        return shown

    def shown_time(self, shown):
        return float(shown["time"].split()[1])

    def frame_number(self, shown):
        return int(shown["frame"].split()[1])

    def test_page_is_small_enough_to_open_smoothly(self):
        self.assertLess(os.path.getsize(self.page), PAGE_BUDGET)
        # Frames kept every 0.04 s: half of the 50 a second, the first and the last.
        self.assertEqual(self.frames, 10 * 60 * 25 + 1)

    def test_first_frame_stands_where_the_truth_says(self):
        browser.evaluate("tarnvikReplay.show(0)")
        shown = self.measure()
        self.assertEqual(shown["frame"], f"frame 1 of {self.frames}")
        self.assert_frame(shown, self.truth.at(0.0), self.beliefs_at(0.0))
        browser.screenshot(os.path.join(ARTEFACTS, "replay-first-frame.png"))

    def test_late_frames_with_fallen_robots(self):
        # Late in the match: robot 7 of the left team lies on its back, 4 of the right on its
        # side; both frames hold a fallen robot by the truth itself.
        for seconds in (591.0, 586.0):
            with self.subTest(seconds=seconds):
                frame = self.truth.at(seconds)
                self.assertTrue(any(expected_pose(p)[1] for p in frame["players"]))
                shown = self.seek(seconds)
                self.assert_frame(shown, frame, self.beliefs_at(seconds))
                if seconds == 591.0:
                    browser.screenshot(os.path.join(ARTEFACTS, "replay-late-frame.png"))

    def test_slider_moves_the_markers(self):
        before = self.seek(591.0)
        left, top, width, height = self.rect_of("#slider")
        browser.click(left + 0.3 * width, top + height / 2)
        after = self.measure()
        seconds = self.shown_time(after)
        self.assertLess(abs(self.frame_number(after) / self.frames - 0.3), 0.05, after["frame"])
        self.assert_frame(after, self.truth.at(seconds), self.beliefs_at(seconds))
        moved = [math.dist(a["body"], b["body"]) for a, b in
                 zip(before["robots"], after["robots"]) if a["shown"] and b["shown"]]
        self.assertGreater(max(moved), 10.0, "markers moved on the screen")

    def test_arrow_keys_step_one_frame(self):
        # On the slider the arrow keys are the slider's own; elsewhere the page's.
        for focus in ("#slider", "#legend"):
            with self.subTest(focus=focus):
                start = self.seek(300.0)
                left, top, width, height = self.rect_of(focus)
                if focus == "#slider":
                    browser.evaluate("document.getElementById('slider').focus()")
                else:
                    browser.click(left + 2, top + height / 2)
                    start = self.measure()
                for key, code, step in (("ArrowRight", 39, 1), ("ArrowLeft", 37, -1),
                                        ("ArrowLeft", 37, -1)):
                    browser.press(key, key, code)
                    shown = self.measure()
                    self.assertEqual(self.frame_number(shown), self.frame_number(start) + step)
                    seconds = self.shown_time(shown)
                    self.assert_frame(shown, self.truth.at(seconds), self.beliefs_at(seconds))
                    start = shown

    def test_play_runs_on_and_pause_holds(self):
        start = self.seek(100.0)
        left, top, width, height = self.rect_of("#play")
        browser.click(left + width / 2, top + height / 2)
        deadline = time.monotonic() + 10
        shown = start
        while shown["frame"] == start["frame"] and time.monotonic() < deadline:
            time.sleep(0.05)
            shown = self.measure()
        self.assertTrue(browser.evaluate("tarnvikReplay.playing()"))
        browser.click(left + width / 2, top + height / 2)
        paused = self.measure()
        self.assertFalse(browser.evaluate("tarnvikReplay.playing()"))
        self.assertGreater(self.frame_number(paused), self.frame_number(start))
        time.sleep(0.3)
        self.assertEqual(self.measure()["frame"], paused["frame"], "pause holds the frame")
        seconds = self.shown_time(paused)
        self.assert_frame(paused, self.truth.at(seconds), self.beliefs_at(seconds))


class RecordedMatchPage(PageCase):
    """The recorder's truth of a recorded real-server stream: two keepers on the 30 x 20 field,
    with the score."""

    @classmethod
    def setUpClass(cls):
        folder = os.path.join(work, "recorded")
        os.mkdir(folder)
        truth = os.path.join(folder, "truth.jsonl")
        run([RECORDER, "--replay", os.path.join(ROOT, "tests", "tools", "recorder",
                                                "monitor-stream.txt"), "-o", truth], timeout=60)
        with open(truth) as f:
            cls.lines = [json.loads(line) for line in f]
        browser.open(make_page(truth, os.path.join(folder, "match.html"), "--field", "30x20"))

    def test_first_and_last_frames_stand_where_the_truth_says(self):
        for index in (0, len(self.lines) - 1):
            with self.subTest(frame=index):
                browser.evaluate(f"tarnvikReplay.show({index})")
                self.assert_frame(self.measure(), self.lines[index])


def setUpModule():
    global browser, work
    work = tempfile.mkdtemp(prefix="tarnvik-replay-test-")
    browser = headless.Chromium(headless.find_chromium())


def tearDownModule():
    if browser is not None:
        browser.close()
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print("usage: replay_browser_test.py RECORDER ARTEFACTS", file=sys.stderr)
        sys.exit(2)
    RECORDER, ARTEFACTS = sys.argv[1], sys.argv[2]
    if headless.find_chromium() is None:
        print("replay browser test skipped: Chromium is not installed "
              "(scripts/browser-deps.sh installs Debian's chromium)")
        sys.exit(77)
    os.makedirs(ARTEFACTS, exist_ok=True)
    print(f"screenshots in {ARTEFACTS}", file=sys.stderr)
    unittest.main(argv=[sys.argv[0], "-v"])
