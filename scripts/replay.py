#!/usr/bin/env python3
"""Writes the replay page of a match: one HTML file that any browser opens without a server or
the network, showing the field, the ball, every robot (numbered, in its team's colour, with its
heading, marked when fallen) and, for each player whose log holds its world-model dump, its
belief of its place joined to its true place, frame by frame.

    scripts/replay.py TRUTH [--logs DIR] [--field 18x12|30x20] [--step S] [-o PAGE]

TRUTH is a truth file of the stand-in (tarnvik_sim --truth) or of the match recorder
(tarnvik_recorder -o). Logs are DIR/player-TEAM-N.log at log level 4. Frames are kept every S
seconds (default 0.04, the recorder's rate: a 10-minute match of the stand-in halves). Without
-o the page goes beside the truth file, with the extension .html.
"""

import argparse
import base64
import html
import json
import math
import os
import re
import statistics
import sys
from array import array

PAGE_PARTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "replay")

# Field sizes (metres) of the stand-in's default and of today's server; the goals and penalty
# areas are the same on both.
FIELDS = {"18x12": (18.0, 12.0), "30x20": (30.0, 20.0)}
GOAL_WIDTH, GOAL_DEPTH = 2.1, 0.6
PENALTY_LENGTH, PENALTY_WIDTH = 1.8, 3.9

# A robot lies when its torso's up axis leans more than 60 degrees from the vertical or its
# torso centre is below 0.2 m (standing: about 0.4 m on both servers).
FALLEN_UP_Z = math.cos(math.radians(60.0))
FALLEN_HEIGHT = 0.2

# Positions travel as whole centimetres in 16 bits; this marks a frame without a belief.
NO_BELIEF = -32768

TIME_KEY = re.compile(r'"time"\s*:\s*(-?[0-9.]+(?:[eE][-+]?[0-9]+)?)')
LOG_TIME = re.compile(r"\(Time (-?[0-9.]+) (-?[0-9.]+)\)")
LOG_AGENT = re.compile(r"\(agent \(pos \((-?[0-9.]+) (-?[0-9.]+) ")


class ReplayError(Exception):
    pass


def rotate(q, v):
    """The vector v turned by the unit quaternion q = (w, x, y, z)."""
    w, x, y, z = q
    vx, vy, vz = v
    # t = 2 (q_v x v); v' = v + w t + q_v x t
    tx = 2.0 * (y * vz - z * vy)
    ty = 2.0 * (z * vx - x * vz)
    tz = 2.0 * (x * vy - y * vx)
    return (vx + w * tx + (y * tz - z * ty),
            vy + w * ty + (z * tx - x * tz),
            vz + w * tz + (x * ty - y * tx))


def pose(player):
    """(x, y, heading in degrees, fallen) of a truth player in the field frame. The heading is
    where the torso's forward axis points on the ground; for a robot lying on its front or back,
    whose forward axis points at the sky or the ground, where its head lies."""
    x, y, z = player["torso"]
    q = player["torso_quat"]
    norm = math.sqrt(sum(c * c for c in q)) or 1.0
    q = [c / norm for c in q]
    up = rotate(q, (0.0, 0.0, 1.0))
    ahead = rotate(q, (1.0, 0.0, 0.0))
    if math.hypot(ahead[0], ahead[1]) < 0.3:
        ahead = up
    heading = math.degrees(math.atan2(ahead[1], ahead[0]))
    fallen = up[2] < FALLEN_UP_Z or z < FALLEN_HEIGHT
    return x, y, heading, fallen


def read_truth(path, step):
    """The frames kept, every `step` seconds of the truth's own clock (the first and the last
    always), as dicts with the robots reduced to their pose."""
    frames = []
    last_line = None
    next_time = None
    try:
        source = open(path, encoding="utf-8")
    except OSError as e:
        raise ReplayError(f"cannot read {path}: {e.strerror}")
    with source:
        for number, line in enumerate(source, 1):
            if not line.strip():
                continue
            found = TIME_KEY.search(line)
            if found is None:
                raise ReplayError(f"{path}:{number}: no time in this line")
            t = float(found.group(1))
            if next_time is not None and t < next_time - 1e-6:
                last_line = (number, line)
                continue
            frames.append(parse_frame(path, number, line))
            last_line = None
            next_time = t + step
    if last_line is not None:
        frames.append(parse_frame(path, *last_line))
    if not frames:
        raise ReplayError(f"{path}: no frames")
    return frames


def parse_frame(path, number, line):
    try:
        raw = json.loads(line)
        players = []
        for p in raw["players"]:
            x, y, heading, fallen = pose(p)
            players.append({"team": p["team"], "side": p["side"], "unum": int(p["unum"]),
                            "x": x, "y": y, "heading": heading, "fallen": fallen})
        score = raw.get("score")
        return {"time": float(raw["time"]), "gametime": float(raw["gametime"]),
                "playmode": str(raw["playmode"]), "ball": raw["ball"][:2], "players": players,
                "score": tuple(score) if score else None}
    except (ValueError, KeyError, TypeError, IndexError) as e:
        raise ReplayError(f"{path}:{number}: not a truth frame ({e})")


def read_beliefs(path):
    """(simulation time, game time, x, y) of each world-model dump in a player's log, in the
    player's own view."""
    entries = []
    clock = None
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            if "(Time " in line:
                found = LOG_TIME.search(line)
                clock = (float(found.group(1)), float(found.group(2))) if found else None
            elif clock is not None and "(agent (pos (" in line:
                found = LOG_AGENT.search(line)
                if found:
                    entries.append((clock[0], clock[1], float(found.group(1)),
                                    float(found.group(2))))
                clock = None
    return entries


def centis(t):
    return int(round(t * 100.0))


def clock_offset(frames, entries):
    """Seconds to add to the truth's time to get the player's simulation time. The stand-in's
    truth runs on simulation time itself, the recorder's from its first frame; once the game
    time runs, truth and log share it, so the first moment of each game time in both gives the
    offset (the median, against a cycle's lag of the stream). None when they share none."""
    first_truth = {}
    for f in frames:
        if f["gametime"] > 0:
            first_truth.setdefault(centis(f["gametime"]), f["time"])
    first_log = {}
    for t, g, _, _ in entries:
        if g > 0:
            first_log.setdefault(centis(g), t)
    shared = [first_log[g] - first_truth[g] for g in first_truth if g in first_log]
    return statistics.median(shared) if shared else None


def beliefs_by_frame(frames, entries, offset):
    """The belief (own view) at each frame: the dump of the player's cycle at the frame's time
    on the player's clock, within one cycle; None where there is none."""
    by_time = {}
    for t, _, x, y in entries:
        by_time[centis(t)] = (x, y)
    out = []
    for f in frames:
        key = centis(f["time"] + offset)
        found = None
        for d in (0, -1, 1, -2, 2):
            found = by_time.get(key + d)
            if found is not None:
                break
        out.append(found)
    return out


def choose_field(frames, name):
    if name:
        return name
    # What does not fit on the small field with a margin is on today's.
    length, width = FIELDS["18x12"]
    for f in frames:
        points = [f["ball"]] + [(p["x"], p["y"]) for p in f["players"]]
        for x, y in points:
            if abs(x) > length / 2 + 0.7 or abs(y) > width / 2 + 0.5:
                return "30x20"
    return "18x12"


def packed(values, code):
    a = array(code, values)
    if sys.byteorder != "little":
        a.byteswap()
    return base64.b64encode(a.tobytes()).decode("ascii")


def centimetres(v):
    return max(-32767, min(32767, int(round(v * 100.0))))


def build_data(frames, field, logs_dir, title, warn):
    slots = sorted({(p["side"], p["unum"]) for f in frames for p in f["players"]},
                   key=lambda s: (s[0] != "left", s[1]))
    index = {s: i for i, s in enumerate(slots)}
    teams = {}
    for f in frames:
        for p in f["players"]:
            teams[(p["side"], p["unum"])] = p["team"]
    sides = {}
    for (side, _), team in teams.items():
        sides.setdefault(side, team)

    # Each slot's beliefs: players localise in the field frame, whichever side they play on.
    belief_slots, belief_rows = [], []
    for slot in slots:
        if not logs_dir:
            break
        _, unum = slot
        log = os.path.join(logs_dir, f"player-{teams[slot]}-{unum}.log")
        if not os.path.isfile(log):
            continue
        entries = read_beliefs(log)
        if not entries:
            continue
        offset = clock_offset(frames, entries)
        if offset is None:
            warn(f"{os.path.basename(log)}: no game time in common with the truth; its beliefs "
                 "are matched by the truth's time as it is")
            offset = 0.0
        row = [None if b is None else (b[0], b[1])
               for b in beliefs_by_frame(frames, entries, offset)]
        if any(b is not None for b in row):
            belief_slots.append(index[slot])
            belief_rows.append(row)
    if logs_dir and not belief_slots:
        warn(f"no player log in {logs_dir} held beliefs of these players")

    modes = []
    mode_index = {}
    times, gametimes, playmodes, scores, ball = [], [], [], [], []
    pos, heading, state, belief = [], [], [], []
    score = None
    has_score = any(f["score"] is not None for f in frames)
    for i, f in enumerate(frames):
        times.append(f["time"])
        gametimes.append(f["gametime"])
        if f["playmode"] not in mode_index:
            mode_index[f["playmode"]] = len(modes)
            modes.append(f["playmode"])
        playmodes.append(mode_index[f["playmode"]])
        score = f["score"] or score
        scores.extend(min(255, max(0, int(s))) for s in (score or (0, 0)))
        ball.extend(centimetres(v) for v in f["ball"])
        here = {(p["side"], p["unum"]): p for p in f["players"]}
        for slot in slots:
            p = here.get(slot)
            if p is None:
                pos.extend((0, 0))
                heading.append(0)
                state.append(0)
                continue
            pos.extend((centimetres(p["x"]), centimetres(p["y"])))
            heading.append(int(round(p["heading"] * 100.0)))
            state.append(1 | (2 if p["fallen"] else 0))
        for row in belief_rows:
            b = row[i]
            belief.extend((NO_BELIEF, NO_BELIEF) if b is None else
                          (centimetres(b[0]), centimetres(b[1])))

    length, width = FIELDS[field]
    return {
        "title": title,
        "field": {"length": length, "width": width, "goalWidth": GOAL_WIDTH,
                  "goalDepth": GOAL_DEPTH, "penaltyLength": PENALTY_LENGTH,
                  "penaltyWidth": PENALTY_WIDTH, "circle": 2.0 if length > 20 else 1.8},
        "teams": {"left": sides.get("left", ""), "right": sides.get("right", "")},
        "slots": [{"side": s, "unum": n, "team": teams[(s, n)]} for s, n in slots],
        "beliefSlots": belief_slots,
        "playmodes": modes,
        "hasScore": has_score,
        "frames": len(frames),
        "arrays": {
            "time": packed(times, "f"), "gametime": packed(gametimes, "f"),
            "playmode": packed(playmodes, "B"), "score": packed(scores, "B"),
            "ball": packed(ball, "h"), "pos": packed(pos, "h"), "heading": packed(heading, "h"),
            "state": packed(state, "B"), "belief": packed(belief, "h"),
        },
    }


def page(data):
    def part(name):
        with open(os.path.join(PAGE_PARTS, name), encoding="utf-8") as f:
            return f.read()

    # "<" never reaches the page raw, so no team name can close the data's script element.
    values = {
        "TITLE": html.escape(data["title"]),
        "STYLE": part("replay.css"),
        "SCRIPT": part("replay.js"),
        "DATA": json.dumps(data, separators=(",", ":")).replace("<", "\\u003c"),
    }
    return re.sub(r"@@(TITLE|STYLE|SCRIPT|DATA)@@", lambda m: values[m.group(1)],
                  part("replay.html"))


def main(argv=None):
    parser = argparse.ArgumentParser(
        prog="replay.py", description="Writes the replay page of a match's truth file.")
    parser.add_argument("truth", help="truth file of the stand-in or the match recorder")
    parser.add_argument("--logs", help="folder of the players' logs, player-TEAM-N.log")
    parser.add_argument("--field", choices=sorted(FIELDS),
                        help="the field (default: the smaller one the robots and ball fit in)")
    parser.add_argument("--step", type=float, default=0.04,
                        help="seconds between the frames kept (default 0.04)")
    parser.add_argument("-o", "--out", help="the page (default: TRUTH with .html)")
    args = parser.parse_args(argv)
    if not args.step >= 0:
        parser.error("--step must be 0 or more")
    out = args.out or os.path.splitext(args.truth)[0] + ".html"

    def warn(text):
        print(f"replay: {text}", file=sys.stderr)

    try:
        frames = read_truth(args.truth, args.step)
        field = choose_field(frames, args.field)
        data = build_data(frames, field, args.logs, os.path.basename(args.truth), warn)
        text = page(data)
        with open(out, "w", encoding="utf-8") as f:
            f.write(text)
    except (ReplayError, OSError) as e:
        print(f"replay: {e}", file=sys.stderr)
        return 1
    seconds = frames[-1]["time"] - frames[0]["time"]
    print(f"replay page: {out} ({len(frames)} frames over {seconds:.1f} s, "
          f"{len(data['slots'])} robots, {len(data['beliefSlots'])} with beliefs, "
          f"field {field}, {os.path.getsize(out)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
