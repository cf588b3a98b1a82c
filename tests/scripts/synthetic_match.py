#!/usr/bin/env python3
"""A made-up match in the truth form, for measuring and testing the replay page: two teams of
eleven on the 30 x 20 field, every robot on a smooth path facing the way it goes, a ball, play
modes and goals, one robot falling on its back every 20 s and one on its side every 30 s, the
right team's 11 joining late, and the logs of two players whose beliefs stray from the truth.
The players' clocks run 1.37 s ahead of the truth's, as a player's does of the recorder's.

    tests/scripts/synthetic_match.py FOLDER [--minutes M] [--rate FRAMES_PER_SECOND]

writes FOLDER/truth.jsonl and FOLDER/player-TEAM-N.log.
"""

import argparse
import math
import os

TEAMS = {"left": "Solvane", "right": "Rivals"}
KICK_OFF = 5.0
GOALS = ((200.0, "left"), (400.0, "right"))
LOGGED = (("left", 2), ("right", 3))
PLAYER_CLOCK_AHEAD = 1.37
LATE = ("right", 11, 30.0)  # side, number, joins at


def n4(v):
    text = f"{v:.4f}"
    return "0.0000" if text == "-0.0000" else text


def quat_multiply(a, b):
    aw, ax, ay, az = a
    bw, bx, by, bz = b
    return (aw * bw - ax * bx - ay * by - az * bz, aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx, aw * bz + ax * by - ay * bx + az * bw)


def about(axis, degrees):
    h = math.radians(degrees) / 2
    return (math.cos(h),) + tuple(math.sin(h) * c for c in axis)


def play_state(t):
    """(play mode, game time, score) at time t."""
    if t < KICK_OFF:
        return "BeforeKickOff", 0.0, (0, 0)
    score = [0, 0]
    mode = "KickOff_Left" if t < KICK_OFF + 2 else "PlayOn"
    for at, side in GOALS:
        if t >= at:
            score[0 if side == "left" else 1] += 1
            if t < at + 3:
                mode = "Goal_Left" if side == "left" else "Goal_Right"
            elif t < at + 5:
                mode = "KickOff_Right" if side == "left" else "KickOff_Left"
            else:
                mode = "PlayOn"
    return mode, t - KICK_OFF, tuple(score)


def robot(side, unum, t):
    """(x, y) in the field frame, heading in degrees, torso height and orientation."""
    phase = 0.7 * unum + (1.3 if side == "right" else 0.0)
    bx = -13.0 + 1.25 * (unum - 1)
    by = -8.0 + 1.6 * (unum - 1)
    wx = 2 * math.pi / (40.0 + unum)
    wy = 2 * math.pi / (55.0 + 2 * unum)
    x = bx + 3.0 * math.sin(wx * t + phase)
    y = by + 2.0 * math.sin(wy * t + 2 * phase)
    vx = 3.0 * wx * math.cos(wx * t + phase)
    vy = 2.0 * wy * math.cos(wy * t + 2 * phase)
    if side == "right":
        x, y, vx, vy = -x, -y, -vx, -vy
    heading = math.degrees(math.atan2(vy, vx))
    quat = about((0.0, 0.0, 1.0), heading)
    z = 0.38
    if side == "left" and unum == 7 and t % 20.0 >= 10.0 and t % 20.0 < 13.0:
        quat = quat_multiply(quat, about((0.0, 1.0, 0.0), -90.0))  # on its back
        z = 0.10
    elif side == "right" and unum == 4 and t % 30.0 >= 15.0 and t % 30.0 < 17.0:
        quat = quat_multiply(quat, about((1.0, 0.0, 0.0), 90.0))  # on its right side
        z = 0.12
    return x, y, heading, z, quat


def player_json(side, unum, t):
    x, y, heading, z, q = robot(side, unum, t)
    sign = -1.0 if side == "right" else 1.0
    facing = (heading + (180.0 if side == "right" else 0.0) + 180.0) % 360.0 - 180.0
    quat = ",".join(n4(c) for c in q)
    return (f'{{"team":"{TEAMS[side]}","side":"{side}","unum":{unum},'
            f'"torso":[{n4(x)},{n4(y)},{n4(z)}],"torso_quat":[{quat}],'
            f'"camera":[{n4(x)},{n4(y)},{n4(z + 0.17)}],"camera_quat":[{quat}],'
            f'"own":[{n4(sign * x)},{n4(sign * y)},{n4(facing)}],'
            f'"joints":{{"hj1":{n4(30.0 * math.sin(t))},"hj2":0.0000}}}}')


def belief(side, unum, t):
    """A player's belief of its place in the field frame: off by a wobble and a bias."""
    x, y, _, z, _ = robot(side, unum, t)
    return x + 0.4 * math.sin(t / 7.0), y - 0.25, z


def write(folder, minutes=10.0, rate=50):
    frames = int(round(minutes * 60 * rate)) + 1
    logs = {key: open(os.path.join(folder, f"player-{TEAMS[key[0]]}-{key[1]}.log"), "w")
            for key in LOGGED}
    with open(os.path.join(folder, "truth.jsonl"), "w") as truth:
        for i in range(frames):
            t = i / rate
            mode, game, score = play_state(t)
            ball = (12.0 * math.sin(2 * math.pi * t / 97.0), 7.0 * math.sin(2 * math.pi * t / 61.0))
            players = [player_json(side, unum, t) for side in ("left", "right")
                       for unum in range(1, 12)
                       if not (side, unum) == LATE[:2] or t >= LATE[2]]
            truth.write(f'{{"time":{n4(t)},"gametime":{n4(game)},"playmode":"{mode}",'
                        f'"ball":[{n4(ball[0])},{n4(ball[1])},0.0420],'
                        f'"players":[{",".join(players)}],"score":[{score[0]},{score[1]}]}}\n')
            for (side, unum), log in logs.items():
                bx, by, bz = belief(side, unum, t)
                log.write(f"(Time {t + PLAYER_CLOCK_AHEAD:.2f} {game:.2f})\n"
                          f"(ball {ball[0]:.2f} {ball[1]:.2f} 0.04)\n"
                          f"(agent (pos ({bx:.2f} {by:.2f} {bz:.2f})) "
                          "(dir (1.00 0.00 0.00 0.00)) )\n"
                          f"{'_' * 59}\n")
    for log in logs.values():
        log.close()
    return os.path.join(folder, "truth.jsonl")


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Writes a made-up match in the truth form.")
    parser.add_argument("folder")
    parser.add_argument("--minutes", type=float, default=10.0)
    parser.add_argument("--rate", type=int, default=50)
    args = parser.parse_args()
    print(write(args.folder, args.minutes, args.rate))
