#!/usr/bin/env python3
"""Kicking the ball towards the goal on the real server, in lockstep, with the recorder as truth.

Each try puts the ball somewhere in the middle of the field and the robot (number 2, alone) 3 m
from it, on the side of the ball away from the opponents' goal (within 90 degrees of straight
behind it), facing a random way; then play starts and the player plays as its settings say for
SECONDS. Printed per try: when the ball was first kicked (it moved faster than KICK_SPEED),
how far off the direction to the goal's centre it went, how far it went, the robot's falls and
the times two of its limbs touched (the server then holds them for a second);
then the count of tries in which the ball went within ANGLE degrees of the goal's centre within
LIMIT seconds (at most SECONDS).

  scripts/kick-trial.py [--play yes|no] [--tries 10] [--seed 1] [--seconds 15] [--limit S]
                        [--angle 20] [--trace] [--json] [--walk-file FILE]
  scripts/kick-trial.py --play yes --place X Y HEADING BALL_X BALL_Y   one try from that start

The player gets a copy of bin/conf/agent.conf with (own_motions yes) and (play_ball ...).
"""
import argparse
import importlib.machinery
import json
import math
import os
import random
import sys
import tempfile
import types

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The helpers of the walking trial: its file name is no module name, so it is loaded by path.
_WALK_TRIAL = os.path.join(HERE, "scripts", "walk-trial.py")
walk_trial = types.ModuleType("walk_trial")
walk_trial.__file__ = _WALK_TRIAL
importlib.machinery.SourceFileLoader("walk_trial", _WALK_TRIAL).exec_module(walk_trial)

MOVE_AT = 0.5
# Time is counted from the robot's placing.
PLAY_AT = MOVE_AT + 0.1
# Watched after the time allowed, so that a kick at its end is seen travelling.
AFTER = 2.5
GOAL = (15.0, 0.0)
DISTANCE = 3.0
# The ball counts as kicked once it moves faster than this (m/s); a walking robot's foot pushes
# it at well under this. Its direction is taken over the next TRAVEL_TIME seconds.
KICK_SPEED = 0.8
TRAVEL_TIME = 1.0


def start(rng):
    """Ball, robot place and heading of one try."""
    ball = (rng.uniform(-3.0, 5.0), rng.uniform(-4.0, 4.0))
    to_goal = math.atan2(GOAL[1] - ball[1], GOAL[0] - ball[0])
    bearing = to_goal + math.pi + math.radians(rng.uniform(-90.0, 90.0))
    robot = (ball[0] + DISTANCE * math.cos(bearing), ball[1] + DISTANCE * math.sin(bearing))
    return ball, robot, rng.uniform(-180.0, 180.0)


def read_frames(path):
    return [(rec["time"], rec["playmode"], rec["ball"], me["torso_quat"] if me else None)
            for rec, me in walk_trial.truth_records(path)]


def analyse(frames, ball):
    # Time counts from the frame that shows the ball where it was put: the placing itself moves
    # the ball, and the frames lag the script's clock by some cycles.
    placed = [f for f in frames if f[1] == "PlayOn" and
              math.hypot(f[2][0] - ball[0], f[2][1] - ball[1]) < 0.05]
    if not placed:
        return {"error": "the ball was never placed"}
    t0 = placed[0][0]
    play = [f for f in frames if f[0] >= t0]
    result = {"kicked_at": None, "off_goal_deg": None, "travel_m": None}
    falls, down = 0, False
    for f in play:
        lying = f[3] is not None and walk_trial.tilt_deg(f[3]) > walk_trial.FALL_TILT_DEG
        falls += 1 if lying and not down else 0
        down = lying
    result["falls"] = falls
    for a, b in zip(play, play[1:]):
        dt = b[0] - a[0]
        if dt <= 0 or math.hypot(b[2][0] - a[2][0], b[2][1] - a[2][1]) / dt < KICK_SPEED:
            continue
        later = [g for g in play if g[0] >= a[0] + TRAVEL_TIME]
        end = later[0] if later else play[-1]
        travel = (end[2][0] - a[2][0], end[2][1] - a[2][1])
        to_goal = math.atan2(GOAL[1] - a[2][1], GOAL[0] - a[2][0])
        off = math.degrees(math.atan2(travel[1], travel[0]) - to_goal)
        result.update(kicked_at=round(a[0] - t0, 2), off_goal_deg=round((off + 180) % 360 - 180, 1),
                      travel_m=round(math.hypot(*travel), 2))
        break
    return result


def one_try(args, ball, robot, heading):
    folder = tempfile.mkdtemp(prefix="kick-trial-")
    extra = "  (own_motions yes)\n  (play_ball %s)\n" % args.play
    conf = walk_trial.conf_with(folder, extra + walk_trial.walk_file_option(args.walk_file))
    with open(os.path.join(folder, "trainer.script"), "w") as f:
        # Play starts first: before the kick-off the server holds the ball on the centre spot and
        # keeps robots out of the centre circle. The trainer turns a robot from facing the left
        # touch line: -90 faces the far goal.
        f.write("%g playmode PlayOn\n%g move left 2 %.3f %.3f %.2f\n%g ball %.3f %.3f\n"
                % (MOVE_AT, MOVE_AT + 0.1, robot[0], robot[1], heading - 90.0, MOVE_AT + 0.1,
                   ball[0], ball[1]))
    # With --trace the player writes its decisions of every cycle to player.log.
    trace = ["-l", "7", "-o", os.path.join(folder, "player.log")] if args.trace else []
    walk_trial.on_server(args.build, folder, conf, PLAY_AT + args.seconds + AFTER, trace)
    result = analyse(read_frames(os.path.join(folder, "truth.jsonl")), ball)
    result.update(walk_trial.self_collision_figures(folder))
    result["folder"] = folder
    return result


def success(result, args):
    return (result.get("kicked_at") is not None and result["kicked_at"] <= args.limit
            and abs(result["off_goal_deg"]) <= args.angle)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--play", choices=["yes", "no"], default="yes")
    parser.add_argument("--tries", type=int, default=10)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--seconds", type=float, default=15.0)
    parser.add_argument("--limit", type=float, default=None,
                        help="seconds within which a kick counts (default: --seconds)")
    parser.add_argument("--angle", type=float, default=20.0)
    parser.add_argument("--place", type=float, nargs=5, default=None,
                        metavar=("X", "Y", "HEADING", "BALL_X", "BALL_Y"))
    parser.add_argument("--build", default=os.path.join(HERE, "build"))
    parser.add_argument("--walk-file", default=None,
                        help="the walk's parameters (default: the shipped bin/conf/walk.conf)")
    parser.add_argument("--json", action="store_true")
    parser.add_argument("--trace", action="store_true")
    args = parser.parse_args()
    args.limit = args.seconds if args.limit is None else min(args.limit, args.seconds)
    rng = random.Random(args.seed)
    if args.place:
        starts = [((args.place[3], args.place[4]), tuple(args.place[:2]), args.place[2])]
    else:
        starts = [start(rng) for _ in range(args.tries)]
    print("# play_ball %s, %d tries, seed %d, %g s each" % (args.play, len(starts), args.seed,
                                                             args.seconds))
    sys.stdout.flush()
    wins = 0
    for i, (ball, robot, heading) in enumerate(starts):
        result = one_try(args, ball, robot, heading)
        result.update(ball=[round(v, 2) for v in ball], robot=[round(v, 2) for v in robot],
                      heading=round(heading, 1), success=success(result, args))
        wins += 1 if result["success"] else 0
        print(json.dumps(result) if args.json else
              "try %d: " % (i + 1) + " ".join("%s=%s" % kv for kv in result.items()))
        sys.stdout.flush()
    print("# %d of %d kicked within %g degrees of the goal's centre within %g s"
          % (wins, len(starts), args.angle, args.limit))


if __name__ == "__main__":
    main()
