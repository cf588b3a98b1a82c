"""A candidate's fitness from the recorder's truth: how far the robot's torso moved towards the
opponents' goal in a window of game time that starts when play is on, less a share of how far
it strayed sideways, less a heavy penalty when it fell."""
import json
from dataclasses import dataclass

# A standing robot's torso is about 0.35 m high; below this it is down.
FALL_HEIGHT = 0.25
# More than any robot walks in a window, so that every fall ranks below every stand, while the
# distance made before the fall still ranks one faller above another.
FALL_PENALTY = 10.0
# Frames of the monitor stream are 0.04 s of game time apart.
TIME_SLACK = 0.001


class EvaluationError(Exception):
    """The run did not show what a fitness needs: a failure of the run, not of the gait."""


@dataclass
class Walk:
    gain: float  # metres towards the opponents' goal
    drift: float  # metres sideways, either way, at the end of the window
    fell: bool
    seconds: float  # game time from the start of play to the last frame looked at
    fitness: float


def find_player(frame, side, unum):
    for p in frame.get("players", []):
        if p.get("side") == side and p.get("unum") == unum:
            return p
    return None


def read_frames(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.strip():
                try:
                    yield json.loads(line)
                except json.JSONDecodeError as e:
                    raise EvaluationError(f"{path}:{number}: not a truth line ({e.msg})")


def walk_of(frames, side="left", unum=9, game_time=10.0, fall_height=FALL_HEIGHT,
            fall_penalty=FALL_PENALTY, sideways_weight=0.0):
    """The walk of player `unum` of `side` in the frames: from the first frame in play that
    shows it until `game_time` seconds later, or until its torso is lower than
    `fall_height`. Each metre strayed sideways costs `sideways_weight` metres of the gain: a
    gait that veers walks less far towards a goal the longer it walks."""
    ahead = 1.0 if side == "left" else -1.0  # the right team attacks towards -x
    start = None
    for frame in frames:
        p = find_player(frame, side, unum)
        if p is None:
            continue
        if start is None:
            if frame.get("playmode") != "PlayOn":
                continue
            start = (frame["gametime"], p["torso"][0], p["torso"][1])
        seconds = frame["gametime"] - start[0]
        gain = ahead * (p["torso"][0] - start[1])
        drift = abs(p["torso"][1] - start[2])
        ahead_less_drift = gain - sideways_weight * drift
        if p["torso"][2] < fall_height:
            return Walk(gain, drift, True, seconds, ahead_less_drift - fall_penalty)
        if seconds >= game_time - TIME_SLACK:
            return Walk(gain, drift, False, seconds, ahead_less_drift)
    if start is None:
        raise EvaluationError(f"player {unum} of the {side} team never seen in play")
    raise EvaluationError(f"the truth ends {seconds:.2f} s into the {game_time:g} s of play")
