"""One candidate on the real simulation server: a server in lockstep on free ports of its own,
the match recorder on its monitor port with a trainer script, and one player walking with the
candidate's parameters. Everything started here is stopped here, by its process id."""
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

from .confs import format_value, number, read_values, set_values
from .fitness import EvaluationError, read_frames, turn_of, walk_and_turn_fitness, walk_of

# The robot's shirt number, and where the trainer puts it, in its team's own view: far enough
# from the centre circle's ball and from every line that ten seconds of walking meet neither.
# The server's move turns the robot's forward axis (its body's +y) from +y, so -90 faces it
# towards the opponents' goal.
UNUM = 9
START = (-6.0, 0.0, -90.0)
# The trainer's timetable, in seconds of the recorder's clock, which starts when the robot has
# its number: the kick-off ends the player's beaming, the robot is then put on its start and
# stands a while before play is on.
KICK_OFF_AT = 0.5
PLACE_AT = 1.0
PLAY_ON_AT = 2.5
# Frames past the window, so that its last one is surely in the truth: in lockstep as fast as
# it goes, the server applies a trainer command up to a second of game time after it was sent.
TAIL = 3.0
# The trial's speed when the walk file does not say what the player's walking asks for.
DEFAULT_SPEED = 0.5
# The turning trial's speed (deg/s, anticlockwise) when the walk file does not say what the
# player's turning asks for.
DEFAULT_TURN_SPEED = 90.0


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def trainer_script():
    x, y, angle = START
    return (f"{KICK_OFF_AT} playmode KickOff_Left\n"
            f"{PLACE_AT} move left {UNUM} {x:g} {y:g} {angle:g}\n"
            f"{PLAY_ON_AT} playmode PlayOn\n")


def walking_settings(agent_conf_text, walk_file, speed, seconds, turn=0.0):
    """The player's settings with our walk engine on, the candidate's parameters, and a walking
    trial: in play the player walks straight ahead at `speed` (m/s) and turns at `turn`
    (deg/s) for `seconds`. The keys are added at the end of the list, so a player that does not
    know them still applies every other setting before it stops reading."""
    if any(c.isspace() or c in "();" for c in walk_file):
        raise EvaluationError(f"a walk file path the settings cannot hold: {walk_file}")
    trial = f"{format_value(speed)} 0 {format_value(turn)} {format_value(seconds)}"
    return set_values(agent_conf_text, {"own_motions": "yes", "walk_file": walk_file,
                                        "walk_trial": trial}, append=True)


def trial_speed(walk_text, default, key="walk_speed"):
    """The speed the player's own walking (or turning, with key turn_speed) asks for, when the
    walk file sets it: the gait is judged at the speed the player will use, and the search may
    tune that speed too."""
    value = number(read_values(walk_text).get(key, ""))
    return default if value is None else value


def stop_process(proc, grace=5.0):
    """Gives the process `grace` seconds to end by itself (a player ends with its server and
    stores its learning state on the way out), then asks it to, then forces it."""
    if proc is None:
        return
    for stop in (lambda: None, proc.terminate, proc.kill):
        stop()
        try:
            proc.wait(grace)
            return
        except subprocess.TimeoutExpired:
            pass


class RealEvaluator:
    def __init__(self, root, agent_conf, player, recorder, game_time, work_dir, keep=False,
                 log=None, speed=DEFAULT_SPEED, sideways_weight=0.0, turn_weight=None,
                 repeats=1):
        self.server_script = os.path.join(root, "scripts", "real-server.sh")
        with open(agent_conf, encoding="utf-8") as f:
            self.agent_conf_text = f.read()
        self.player, self.recorder = player, recorder
        self.game_time, self.speed = game_time, speed
        self.sideways_weight = sideways_weight
        self.turn_weight = turn_weight  # None: only the walk is run and rated
        # One run's outcome varies by as much as a whole search gains: a candidate's fitness
        # is the mean of this many rounds.
        self.repeats = repeats
        self.work_dir, self.keep = work_dir, keep
        self.log = log or (lambda text: None)

    def fitness(self, walk_file):
        return sum(self.one_round(walk_file) for _ in range(self.repeats)) / self.repeats

    def one_round(self, walk_file):
        if self.turn_weight is None:
            return self.walk(walk_file).fitness
        return walk_and_turn_fitness(self.walk(walk_file), self.turn(walk_file),
                                     self.turn_weight)

    def walk(self, walk_file):
        return self.run(walk_file, False, lambda frames: walk_of(
            frames, "left", UNUM, self.game_time, sideways_weight=self.sideways_weight))

    def turn(self, walk_file):
        """The candidate turning on the spot, anticlockwise, at its walk file's turn_speed."""
        return self.run(walk_file, True,
                        lambda frames: turn_of(frames, "left", UNUM, self.game_time))

    def run(self, walk_file, turning, measure):
        """`measure` of the frames of one run's truth, read before the run's folder goes."""
        run = tempfile.mkdtemp(prefix="run-", dir=self.work_dir)
        try:
            return measure(read_frames(self.run_in(run, os.path.abspath(walk_file), turning)))
        finally:
            if not self.keep:
                shutil.rmtree(run, ignore_errors=True)

    def run_in(self, run, walk_file, turning):
        conf = os.path.join(run, "agent.conf")
        with open(walk_file, encoding="utf-8") as f:
            walk_text = f.read()
        speed, turn = trial_speed(walk_text, self.speed), 0.0
        if turning:
            speed = 0.0
            turn = abs(trial_speed(walk_text, DEFAULT_TURN_SPEED, "turn_speed"))
        duration = PLAY_ON_AT + self.game_time + TAIL
        # The robot walks on past the window, so that the window never sees it stop.
        with open(conf, "w", encoding="utf-8") as f:
            f.write(walking_settings(self.agent_conf_text, walk_file, speed,
                                     self.game_time + TAIL, turn))
        script = os.path.join(run, "trainer.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write(trainer_script())
        truth = os.path.join(run, "truth.jsonl")
        pid, agent_port, monitor_port = self.start_server(run)
        recorder = player = None
        outputs = [open(os.path.join(run, name), "w")
                   for name in ("recorder.err", "player.out", "player.err")]
        try:
            recorder = subprocess.Popen(
                [self.recorder, "-p", str(monitor_port), "-o", truth, "--start-robots", "1",
                 "--duration", f"{duration:g}", "--script", script, "--connect-wait", "10"],
                stdout=subprocess.DEVNULL, stderr=outputs[0])
            player = subprocess.Popen(
                [self.player, "-a", conf, "-p", str(agent_port), "-n", str(UNUM), "-sync", "yes"],
                stdout=outputs[1], stderr=outputs[2])
            # Lockstep runs faster than real time on an idle machine; a busy one gets ample room.
            try:
                recorder.wait(120 + 10 * duration)
            except subprocess.TimeoutExpired:
                raise EvaluationError(f"the recorder did not see {duration:g} s within its time")
        finally:
            self.stop_server(pid)
            stop_process(player)
            stop_process(recorder)
            for f in outputs:
                f.close()
        if recorder.returncode != 0:
            raise EvaluationError("the recorder failed: " + last_line(outputs[0].name))
        return truth

    def start_server(self, run):
        # A free port can be taken by someone else before the server binds it: try again.
        report = ""
        for _ in range(3):
            agent_port = free_port()
            monitor_port = free_port()
            if monitor_port == agent_port:
                continue
            done = subprocess.run(
                ["bash", self.server_script, "start", "sync-fast", str(agent_port),
                 str(monitor_port)], capture_output=True, text=True, timeout=90)
            lines = done.stdout.strip().splitlines()
            if done.returncode == 0 and lines and lines[-1].isdigit():
                self.log(f"server {lines[-1]} on ports {agent_port} and {monitor_port}")
                return int(lines[-1]), agent_port, monitor_port
            report = (done.stderr.strip().splitlines() or lines or ["no output"])[-1]
        raise EvaluationError(f"the server did not start: {report}")

    def stop_server(self, pid):
        env = dict(os.environ, CLEAN_RUNDIR="1")
        subprocess.run(["bash", self.server_script, "stop", str(pid)], capture_output=True,
                       env=env, timeout=60)
        deadline = time.monotonic() + 10
        while alive(pid) and time.monotonic() < deadline:
            time.sleep(0.1)
        if alive(pid):
            os.kill(pid, signal.SIGKILL)


def last_line(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = f.read().strip().splitlines()
    return lines[-1] if lines else "no message"


def alive(pid):
    """True while the process runs; one that ended but is nobody's child to reap counts as
    gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            stat = f.read()
    except OSError:
        return False
    state = stat[stat.rfind(")") + 2:][:1]
    return state not in ("Z", "X", "")
