#!/usr/bin/env python3
"""One walking trial on the real server, in lockstep, with the recorder as truth.

The robot (number 2, alone) is moved to (-5, 0) facing the far goal, play is started by the
trainer, and the player walks as asked for SECONDS of play, then is told to stop. Printed: one
line of figures (forward speed, turning speed, fall, how long stopping took, drift while
standing, the times two of its limbs touched and the server held them) and, with --json, the
same as JSON.

  scripts/walk-trial.py forward [--own yes|no] [--walk-file FILE] [--speed 0.5] [--seconds 20]
  scripts/walk-trial.py turn    [--own yes|no] [--walk-file FILE] [--speed 90]  [--seconds 20]
  scripts/walk-trial.py walk F S T ...   any command: forward m/s, sideways m/s, turn deg/s
  --run N (N > 0) moves the start a little (up to 5 cm, 5 degrees, 0.3 s), the same for the same N.

The player's command line gets -a with a copy of bin/conf/agent.conf that adds
(own_motions ...), (walk_file ...) and (walk_trial F S T SECONDS).
"""
import argparse
import json
import math
import os
import random
import signal
import socket
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# When play starts after the recorder's clock has started, and when the robot is put in place.
MOVE_AT = 0.5
PLAY_AT = 1.5
# Seconds watched after the stop command: stopping and standing still.
AFTER_STOP = 3.0
# A torso whose up axis leans more than this from the vertical has fallen.
FALL_TILT_DEG = 60.0
# Standing still: the torso moves slower than this (m/s) over a window of this many seconds.
STILL_SPEED = 0.05
STILL_WINDOW = 0.2


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def walk_file_option(walk_file):
    """The settings line that names WALK_FILE, or nothing without one."""
    return "  (walk_file %s)\n" % os.path.abspath(walk_file) if walk_file else ""


def agent_conf(folder, own, walk_file, command, seconds):
    extra = "  (own_motions %s)\n" % own + walk_file_option(walk_file)
    extra += "  (walk_trial %g %g %g %g)\n" % (command[0], command[1], command[2], seconds)
    return conf_with(folder, extra)


def conf_with(folder, extra):
    """A copy of the shipped settings in FOLDER with the options EXTRA added at their end."""
    with open(os.path.join(HERE, "bin", "conf", "agent.conf")) as f:
        text = f.read()
    # The options list ends with the file's last closing parenthesis.
    cut = text.rstrip().rfind(")")
    path = os.path.join(folder, "agent.conf")
    with open(path, "w") as f:
        f.write(text[:cut] + extra + text[cut:])
    return path


def tilt_deg(q):
    w, x, y, z = q
    up_z = 1 - 2 * (x * x + y * y)
    return math.degrees(math.acos(max(-1.0, min(1.0, up_z))))


def truth_records(path):
    """The records of a truth file, each with our robot (number 2 of the left team) or None;
    lines that are no record are passed over."""
    with open(path) as f:
        for line in f:
            try:
                rec = json.loads(line)
            except ValueError:
                continue
            me = [p for p in rec.get("players", [])
                  if p.get("unum") == 2 and p.get("side", "left") == "left"]
            yield rec, (me[0] if me else None)


def read_truth(path):
    frames = []
    for rec, p in truth_records(path):
        if p is not None:
            frames.append((rec["time"], rec["playmode"], p["torso"], p["torso_quat"],
                           p["own"][2]))
    return frames


def unwrap(angles):
    out = [angles[0]]
    for a in angles[1:]:
        d = (a - out[-1] + 180) % 360 - 180
        out.append(out[-1] + d)
    return out


def analyse(frames, seconds):
    play = [f for f in frames if f[1] == "PlayOn"]
    if not play:
        return {"error": "play never started"}
    t0 = play[0][0]
    t_stop = t0 + seconds
    fall_at = next((f[0] - t0 for f in play if tilt_deg(f[3]) > FALL_TILT_DEG), None)
    # Speeds are those of the walk before any fall.
    until = t_stop if fall_at is None else min(t_stop, t0 + fall_at)
    walk = [f for f in play if f[0] <= until]
    start, end = walk[0], walk[-1]
    facing0 = math.radians(start[4])
    dx, dy = end[2][0] - start[2][0], end[2][1] - start[2][1]
    span = max(end[0] - start[0], 1e-9)
    turned = unwrap([f[4] for f in walk])
    result = {
        "fell": fall_at is not None,
        "fall_at": None if fall_at is None else round(fall_at, 2),
        "forward_mps": round((dx * math.cos(facing0) + dy * math.sin(facing0)) / span, 3),
        "sideways_mps": round((-dx * math.sin(facing0) + dy * math.cos(facing0)) / span, 3),
        "turn_dps": round((turned[-1] - turned[0]) / span, 1),
        "walked_s": round(span, 2),
    }
    after = [f for f in play if f[0] > t_stop]
    result.update(stopping(after, t_stop))
    return result


def stopping(after, t_stop):
    """How long after the stop command the torso came to rest, and how far it drifted after."""
    if len(after) < 3:
        return {"stop_s": None, "drift_m": None}
    for i, f in enumerate(after):
        window = [g for g in after[i:] if g[0] - f[0] <= STILL_WINDOW]
        if window[-1][0] - f[0] < STILL_WINDOW - 0.05:
            break
        moved = math.hypot(window[-1][2][0] - f[2][0], window[-1][2][1] - f[2][1])
        if moved / STILL_WINDOW < STILL_SPEED:
            last = after[-1]
            return {"stop_s": round(f[0] - t_stop, 2),
                    "drift_m": round(math.hypot(last[2][0] - f[2][0], last[2][1] - f[2][1]), 3),
                    "standing_tilt": round(tilt_deg(last[3]), 1)}
    return {"stop_s": None, "drift_m": None}


# The server's own log, in the folder it runs in, tells each cycle in which two limbs of one
# robot touch: it then holds every joint of both for a second. A line reads
# "ANALYSECOLLISIONS: Collision GTime 9.70003 Team 1 Pl 2 llowerarm lthigh".
SELF_COLLISION_MARK = "ANALYSECOLLISIONS:"
# Cycles of one touch follow each other closer than this (s); a later one is a new touch.
SELF_COLLISION_GAP = 0.1


def keep_self_collisions(server_pid, folder):
    """Copies the server's self-collision lines into FOLDER/self-collisions.txt (nothing when the
    server keeps no log where it runs)."""
    try:
        with open(os.path.join("/proc", str(server_pid), "cwd", "server.log"),
                  errors="replace") as log:
            lines = [line for line in log if line.startswith(SELF_COLLISION_MARK)]
    except OSError:
        return
    with open(os.path.join(folder, "self-collisions.txt"), "w") as out:
        out.writelines(lines)


def self_collisions(lines):
    """The touches in the server's self-collision lines: each robot's run of cycles in contact
    is one touch, as (game time, team, player, limbs) of its first cycle."""
    touches, last = [], {}
    for line in lines:
        words = line.split()
        if len(words) < 10 or words[0] != SELF_COLLISION_MARK:
            continue
        try:
            t = float(words[3])
        except ValueError:
            continue
        robot = (words[5], words[7])
        if robot not in last or t - last[robot] > SELF_COLLISION_GAP:
            touches.append((t, words[5], words[7], words[8] + "-" + words[9]))
        last[robot] = t
    return touches


def self_collision_figures(folder):
    """How many touches the server saw in a trial's folder, and between which limbs."""
    try:
        with open(os.path.join(folder, "self-collisions.txt")) as f:
            touches = self_collisions(f)
    except OSError:
        return {}
    return {"self_collisions": len(touches),
            "touching": ",".join(sorted({limbs for _, _, _, limbs in touches})) or "-"}


def on_server(build, folder, conf, duration, player_args=()):
    """One run of player number 2 with the settings CONF on a server of its own in lockstep, with
    the recorder playing FOLDER/trainer.script and writing the truth to FOLDER/truth.jsonl for
    DURATION seconds of its clock; PLAYER_ARGS are added to the player's command line."""
    agent_port, monitor_port = free_port(), free_port()
    server = subprocess.run([os.path.join(HERE, "scripts", "real-server.sh"), "start", "sync",
                             str(agent_port), str(monitor_port)],
                            capture_output=True, text=True)
    if server.returncode != 0:
        sys.exit("trial: the server did not start: " + server.stderr[-400:])
    server_pid = server.stdout.split()[-1]
    player = recorder = None
    try:
        recorder = subprocess.Popen(
            [os.path.join(build, "tools", "recorder", "tarnvik_recorder"), "-p",
             str(monitor_port), "-o", os.path.join(folder, "truth.jsonl"), "--script",
             os.path.join(folder, "trainer.script"), "--start-robots", "1", "--duration",
             str(duration), "--idle", "30"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(0.3)
        with open(os.path.join(folder, "player.out"), "w") as out:
            player = subprocess.Popen(
                [os.path.join(build, "src", "Agent", "tarnvik_player"), "-p", str(agent_port),
                 "-n", "2", "-a", conf, "-sync", "yes"] + list(player_args), stdout=out, stderr=subprocess.STDOUT)
            recorder.wait(timeout=duration + 60)
    finally:
        for proc in (player, recorder):
            if proc is not None and proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    proc.kill()
        keep_self_collisions(server_pid, folder)
        subprocess.run([os.path.join(HERE, "scripts", "real-server.sh"), "stop", server_pid],
                       capture_output=True)


def run(args, command):
    folder = tempfile.mkdtemp(prefix="walk-trial-")
    conf = agent_conf(folder, args.own, args.walk_file, command, args.seconds)
    with open(os.path.join(folder, "trainer.script"), "w") as f:
        # The trainer turns a robot from facing the left touch line: -90 faces the far goal. In
        # lockstep the server repeats a run exactly, so a run of its own draws a little noise into
        # the place, the facing and the moment play starts, as a beam would.
        rng = random.Random(args.run)
        jitter = (0, 0, 0, 0) if args.run == 0 else (rng.uniform(-0.05, 0.05),
                                                      rng.uniform(-0.05, 0.05),
                                                      rng.uniform(-5, 5), rng.uniform(0, 0.3))
        f.write("%g move left 2 %.3f %.3f %.2f\n%g playmode PlayOn\n"
                % (MOVE_AT, -5 + jitter[0], jitter[1], -90 + jitter[2], PLAY_AT + jitter[3]))
    truth = os.path.join(folder, "truth.jsonl")
    on_server(args.build, folder, conf, PLAY_AT + 0.5 + args.seconds + AFTER_STOP)
    result = analyse(read_truth(truth), args.seconds)
    result.update(self_collision_figures(folder))
    result["folder"] = folder
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kind", choices=["forward", "turn", "walk"])
    parser.add_argument("command", nargs="*", type=float, help="walk: forward sideways turn")
    parser.add_argument("--own", choices=["yes", "no"], default="yes")
    parser.add_argument("--walk-file", default="")
    parser.add_argument("--speed", type=float, default=None)
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--build", default=os.path.join(HERE, "build"))
    parser.add_argument("--json", action="store_true")
    parser.add_argument("--run", type=int, default=0,
                        help="a run number above 0 draws the start's noise from it")
    args = parser.parse_args()
    if args.kind == "forward":
        command = (0.5 if args.speed is None else args.speed, 0.0, 0.0)
    elif args.kind == "turn":
        command = (0.0, 0.0, 90.0 if args.speed is None else args.speed)
    elif len(args.command) == 3:
        command = tuple(args.command)
    else:
        parser.error("walk needs forward, sideways and turn")
    result = run(args, command)
    if args.json:
        print(json.dumps(result))
    else:
        print(" ".join("%s=%s" % (k, v) for k, v in result.items()))


if __name__ == "__main__":
    main()
