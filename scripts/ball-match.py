#!/usr/bin/env python3
"""A match of two teams of ours on the real server, in lockstep, with the recorder as truth.

Both teams (11 players each, started by scripts/start-team.sh) play with the settings of
bin/conf/agent.conf plus the options given with --options (default: our own motions and ball
play). The recorder starts the game once all 22 robots have their numbers and watches it for
SECONDS of game time. Printed: the score the server counted, how far the ball went and how often
it was moved, and for every robot the longest time it lay on the ground (torso tilted more than
60 degrees) beside the server's limit (GroundMaxTime, 15 s for field players, 30 s for the
goalkeepers), and how often two limbs of one robot touched so that the server held them.

  scripts/ball-match.py [--seconds 120] [--options "(own_motions yes)(play_ball yes)"]
"""
import argparse
import importlib.machinery
import json
import math
import os
import subprocess
import sys
import tempfile
import types
import time

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The helpers of the walking trial: its file name is no module name, so it is loaded by path.
_WALK_TRIAL = os.path.join(HERE, "scripts", "walk-trial.py")
walk_trial = types.ModuleType("walk_trial")
walk_trial.__file__ = _WALK_TRIAL
importlib.machinery.SourceFileLoader("walk_trial", _WALK_TRIAL).exec_module(walk_trial)

TEAMS = ("Solvane", "Brattli")
# Every player beams to its place before the kick-off, the last one shortly after it joins.
KICK_OFF_AT = 3.0
# The server's limits for lying on the ground (naosoccersim.rb, GroundMaxTime).
GROUND_LIMIT = {"field": 15.0, "goalie": 30.0}
# The ball counts as moved by a player once it moves faster than this (m/s).
MOVED_SPEED = 0.3


def start_teams(build, folder, port, conf):
    env = dict(os.environ, TARNVIK_PLAYER=os.path.join(build, "src", "Agent", "tarnvik_player"),
               TARNVIK_TEAM_DIR=folder)
    for team in TEAMS:
        subprocess.run([os.path.join(HERE, "scripts", "start-team.sh"), "127.0.0.1", str(port),
                        team, "-a", conf, "-sync", "yes"], env=env, check=True,
                       stdout=subprocess.DEVNULL)


def kill_teams(folder):
    env = dict(os.environ, TARNVIK_TEAM_DIR=folder)
    for team in TEAMS:
        subprocess.run([os.path.join(HERE, "scripts", "kill-team.sh"), team], env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def summary(path):
    frames = []
    with open(path) as f:
        for line in f:
            try:
                frames.append(json.loads(line))
            except ValueError:
                pass
    play = [r for r in frames if r["playmode"] != "BeforeKickOff"]
    if not play:
        return {"error": "the game never started"}
    score = next((r["score"] for r in reversed(frames) if "score" in r), None)
    travel, moves, moving = 0.0, 0, False
    for a, b in zip(play, play[1:]):
        dt = b["time"] - a["time"]
        step = math.hypot(b["ball"][0] - a["ball"][0], b["ball"][1] - a["ball"][1])
        fast = dt > 0 and step / dt > MOVED_SPEED
        moves += 1 if fast and not moving else 0
        moving = fast
        travel += step if step < 1.0 else 0.0  # a jump is the server placing the ball
    lying = {}
    longest = {}
    for r in play:
        for p in r["players"]:
            key = (p["team"], p["unum"])
            down = walk_trial.tilt_deg(p["torso_quat"]) > walk_trial.FALL_TILT_DEG
            if down:
                lying.setdefault(key, r["time"])
                longest[key] = max(longest.get(key, 0.0), r["time"] - lying[key])
            else:
                lying.pop(key, None)
                longest.setdefault(key, 0.0)
    over = {"%s %d" % k: round(v, 1) for k, v in longest.items()
            if v > GROUND_LIMIT["goalie" if k[1] == 1 else "field"]}
    return {"game_s": round(play[-1]["gametime"], 1), "score": score,
            "modes": sorted({r["playmode"] for r in play}), "ball_travel_m": round(travel, 1),
            "ball_moved_times": moves, "robots": len(longest),
            "longest_down_s": round(max(longest.values(), default=0.0), 1),
            "over_ground_limit": over,
            "falls_down_over_5s": sum(1 for v in longest.values() if v > 5)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=120.0)
    parser.add_argument("--options", default="(own_motions yes)(play_ball yes)")
    parser.add_argument("--build", default=os.path.join(HERE, "build"))
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="ball-match-")
    conf = walk_trial.conf_with(folder, "  %s\n" % args.options)
    with open(os.path.join(folder, "trainer.script"), "w") as f:
        f.write("%g playmode KickOff_Left\n" % KICK_OFF_AT)
    agent_port, monitor_port = walk_trial.free_port(), walk_trial.free_port()
    server = subprocess.run([os.path.join(HERE, "scripts", "real-server.sh"), "start", "sync",
                             str(agent_port), str(monitor_port)], capture_output=True, text=True)
    if server.returncode != 0:
        sys.exit("ball-match: the server did not start: " + server.stderr[-400:])
    server_pid = server.stdout.split()[-1]
    recorder = None
    try:
        recorder = subprocess.Popen(
            [os.path.join(args.build, "tools", "recorder", "tarnvik_recorder"), "-p",
             str(monitor_port), "-o", os.path.join(folder, "truth.jsonl"), "--script",
             os.path.join(folder, "trainer.script"), "--start-robots", "22", "--duration",
             str(KICK_OFF_AT + args.seconds + 0.5), "--idle", "120", "--connect-wait", "30"],
            stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "recorder.err"), "w"))
        time.sleep(0.3)
        start_teams(args.build, folder, agent_port, conf)
        recorder.wait(timeout=args.seconds * 20 + 600)
    finally:
        if recorder is not None and recorder.poll() is None:
            recorder.terminate()
            recorder.wait(timeout=10)
        kill_teams(folder)
        walk_trial.keep_self_collisions(server_pid, folder)
        subprocess.run([os.path.join(HERE, "scripts", "real-server.sh"), "stop", server_pid],
                       capture_output=True)
    result = summary(os.path.join(folder, "truth.jsonl"))
    result.update(walk_trial.self_collision_figures(folder))
    result["folder"] = folder
    print(json.dumps(result))


if __name__ == "__main__":
    main()
