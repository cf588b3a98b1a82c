"""A candidate's fitness from the recorder's truth: how far the robot's torso moved towards the
opponents' goal in a window of game time that starts when play is on, less a share of how far
it strayed sideways, less a heavy penalty when it fell; and, for a search that rates turning
too, how far the robot turned on the spot in such a window."""
import json
import math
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


def play_window(frames, side, unum, game_time, fall_height):
    """[(seconds, player)] of player `unum` of `side` from the first frame in play that shows
    it until `game_time` seconds later, or until its torso is lower than `fall_height`; and
    whether it fell."""
    start, window = None, []
    for frame in frames:
        p = find_player(frame, side, unum)
        if p is None:
            continue
        if start is None:
            if frame.get("playmode") != "PlayOn":
                continue
            start = frame["gametime"]
        seconds = frame["gametime"] - start
        window.append((seconds, p))
        if p["torso"][2] < fall_height:
            return window, True
        if seconds >= game_time - TIME_SLACK:
            return window, False
    if start is None:
        raise EvaluationError(f"player {unum} of the {side} team never seen in play")
    raise EvaluationError(f"the truth ends {seconds:.2f} s into the {game_time:g} s of play")


def walk_of(frames, side="left", unum=9, game_time=10.0, fall_height=FALL_HEIGHT,
            fall_penalty=FALL_PENALTY, sideways_weight=0.0):
    """The walk of player `unum` of `side` in the frames: from the first frame in play that
    shows it until `game_time` seconds later, or until its torso is lower than
    `fall_height`. Each metre strayed sideways costs `sideways_weight` metres of the gain: a
    gait that veers walks less far towards a goal the longer it walks."""
    ahead = 1.0 if side == "left" else -1.0  # the right team attacks towards -x
    window, fell = play_window(frames, side, unum, game_time, fall_height)
    first, (seconds, last) = window[0][1], window[-1]
    gain = ahead * (last["torso"][0] - first["torso"][0])
    drift = abs(last["torso"][1] - first["torso"][1])
    ahead_less_drift = gain - sideways_weight * drift
    return Walk(gain, drift, fell, seconds,
                ahead_less_drift - fall_penalty if fell else ahead_less_drift)


@dataclass
class Turn:
    turned: float  # radians, anticlockwise seen from above
    fell: bool
    seconds: float


def yaw(q):
    """The heading (radians) of the torso's own x axis, from its quaternion (w, x, y, z)."""
    w, x, y, z = q
    return math.atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z))


def turn_of(frames, side="left", unum=9, game_time=10.0, fall_height=FALL_HEIGHT):
    """How far player `unum` of `side` turned in the same window as `walk_of`: the sum of the
    heading's changes from frame to frame, each taken the short way round, so that turns past
    half a circle add up instead of wrapping to the other side."""
    window, fell = play_window(frames, side, unum, game_time, fall_height)
    headings = [yaw(p["torso_quat"]) for _, p in window]
    turned = sum(math.remainder(b - a, 2 * math.pi) for a, b in zip(headings, headings[1:]))
    return Turn(turned, fell, window[-1][0])


def walk_and_turn_fitness(walk, turn, turn_weight, fall_penalty=FALL_PENALTY):
    """A gait rated on a walk and on a turn on the spot: the walk's gain less its drift, plus
    `turn_weight` metres for every radian turned the way asked (`turned` counts anticlockwise,
    the way a positive turn goes), less the fall penalty once when either run fell."""
    fell = walk.fell or turn.fell
    ahead = walk.fitness + (fall_penalty if walk.fell else 0.0)
    return ahead + turn_weight * turn.turned - (fall_penalty if fell else 0.0)
