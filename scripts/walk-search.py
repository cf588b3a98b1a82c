#!/usr/bin/env python3
"""Genetic search over the walk engine's parameters (bin/conf/walk.conf).

Each candidate is a walk file whose searched keys (those with a range in the ranges file,
bin/conf/walk-search.conf) take the candidate's values; its fitness is the distance the robot
walks towards the opponents' goal in a window of game time on the real simulation server, less
a heavy penalty when it falls. With --turn-weight each candidate also turns on the spot in a
second run, and every radian it turns adds that many metres (one penalty if either run falls).
The population size and the mutation and crossover rates are the walking_* settings of
agent.conf. After each generation a row goes to OUT/progress.csv; at the end the best values
are written into the walk file in place, its fitness into the player's learning state, and the
progress is drawn as OUT/progress.svg.

  scripts/walk-search.py --generations N [--population N] [--seed S] [--game-time S] ...
  scripts/walk-search.py --evaluate WALK_FILE     run one candidate, print its fitness
  scripts/walk-search.py --plot PROGRESS.csv [--svg OUT.svg]
"""
import argparse
import math
import os
import random
import signal
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)

from walksearch.confs import ConfError, number, read_ranges, read_values  # noqa: E402
from walksearch.fitness import EvaluationError, walk_and_turn_fitness  # noqa: E402
from walksearch.genetics import Rates  # noqa: E402
from walksearch.plot import plot  # noqa: E402
from walksearch.realrun import DEFAULT_SPEED, RealEvaluator  # noqa: E402
from walksearch.search import (ProgressFile, Search, SearchError, command_evaluator,  # noqa: E402
                               replace_file, write_evaluations)
from walksearch.state import store_best_fitness  # noqa: E402

CONF = os.path.join(ROOT, "bin", "conf")
# The player's own defaults for settings its file leaves out.
SETTING_DEFAULTS = {"walking_population": 50, "walking_mutation_rate": 0.2,
                    "walking_mutation_rate_genes": 0.02, "walking_crossover_rate": 0.0,
                    "walking_crossover_rate_genes": 0.0}


def log(text):
    print(f"walk-search: {text}", file=sys.stderr, flush=True)


def read_text(path):
    try:
        with open(path, encoding="utf-8") as f:
            return f.read()
    except OSError as e:
        raise ConfError(f"cannot read {path}: {e.strerror}")


def learning_settings(path):
    """(population, Rates) from the agent settings."""
    values = read_values(read_text(path))
    got = {}
    for key, default in SETTING_DEFAULTS.items():
        value = number(values[key]) if key in values else default
        if value is None:
            raise ConfError(f"{path}: {key} is no number")
        got[key] = value
    rates = Rates(got["walking_mutation_rate"], got["walking_mutation_rate_genes"],
                  got["walking_crossover_rate"], got["walking_crossover_rate_genes"])
    for name, rate in vars(rates).items():
        if not 0 <= rate <= 1:
            raise ConfError(f"{path}: the {name} rate {rate:g} is not between 0 and 1")
    return int(got["walking_population"]), rates


def start_genome(walk_text, ranges, path):
    """The walk file's own values of the searched keys: the first candidate."""
    values = read_values(walk_text)
    genome = []
    for r in ranges:
        value = number(values.get(r.name, ""))
        if value is None:
            raise ConfError(f"{path}: no number for the searched key {r.name}")
        genome.append(value)
    return genome


def find_program(build, name):
    for folder, _, files in os.walk(build):
        if name in files and os.access(os.path.join(folder, name), os.X_OK):
            return os.path.join(folder, name)
    raise ConfError(f"no {name} below {build} (build it: cmake --build {build} --target {name})")


def real_evaluator(args, work_dir):
    return RealEvaluator(ROOT, args.agent_conf, find_program(args.build, "tarnvik_player"),
                         find_program(args.build, "tarnvik_recorder"), args.game_time, work_dir,
                         keep=args.keep_runs, log=log, speed=args.speed,
                         sideways_weight=args.sideways_weight, turn_weight=args.turn_weight,
                         repeats=args.repeats)


def evaluate_one(args):
    os.makedirs(args.out, exist_ok=True)
    evaluator = real_evaluator(args, args.out)
    walk = evaluator.walk(args.evaluate)
    log(f"{walk.gain:.3f} m ahead, {walk.drift:.3f} m sideways in {walk.seconds:.2f} s" +
        (", fell" if walk.fell else ""))
    if args.turn_weight is None:
        print(f"{walk.fitness:.6g}")
        return 0
    turn = evaluator.turn(args.evaluate)
    log(f"turned {math.degrees(turn.turned):.1f} degrees in {turn.seconds:.2f} s" +
        (", fell" if turn.fell else ""))
    print(f"{walk_and_turn_fitness(walk, turn, args.turn_weight):.6g}")
    return 0


def search(args):
    ranges = read_ranges(read_text(args.ranges), turning=args.turn_weight is not None)
    population, rates = learning_settings(args.agent_conf)
    population = args.population or population
    if population < 2:
        raise ConfError(f"a population of {population} cannot breed")
    walk_text = read_text(args.walk_file)
    genome = start_genome(walk_text, ranges, args.walk_file)
    os.makedirs(args.out, exist_ok=True)
    if args.evaluator:
        fitness = command_evaluator(args.evaluator, 300 + 30 * args.game_time)
    else:
        fitness = real_evaluator(args, args.out).fitness
    progress = ProgressFile(os.path.join(args.out, "progress.csv"), ranges)

    def done(g):
        progress.add(g)
        log(f"generation {g.number}: best {g.best:.4g}, mean {g.mean:.4g}, worst {g.worst:.4g}")

    run = Search(ranges, rates, population, random.Random(args.seed), fitness, walk_text,
                 args.out, log)
    try:
        last = run.run(args.generations, genome, done)
    finally:
        write_evaluations(os.path.join(args.out, "evaluations.csv"), ranges, run.evaluations)
    best_text = run.walk_text_of(last.genome)
    with open(os.path.join(args.out, "best-walk.conf"), "w", encoding="utf-8") as f:
        f.write(best_text)
    replace_file(args.walk_file, best_text)
    store_best_fitness(args.learning_file, last.best)
    for svg in [os.path.join(args.out, "progress.svg")] + ([args.svg] if args.svg else []):
        plot(progress.path, svg)
    log(f"best fitness {last.best:.4g} after {len(run.evaluations)} runs; its parameters are "
        f"in {args.walk_file}, the progress in {progress.path}")
    return 0


def options(argv):
    parser = argparse.ArgumentParser(prog="walk-search.py", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--generations", type=int, default=10,
                        help="generations, the first made of the walk file and random genomes "
                             "(default 10)")
    parser.add_argument("--population", type=int,
                        help="genomes a generation (default: walking_population of agent.conf)")
    parser.add_argument("--seed", type=int, default=1, help="seed of the random numbers (1)")
    parser.add_argument("--game-time", type=float, default=10.0,
                        help="seconds of play a candidate walks (default 10)")
    parser.add_argument("--sideways-weight", type=float, default=0.0,
                        help="metres of gain each metre strayed sideways costs (0)")
    parser.add_argument("--turn-weight", type=float,
                        help="also turn each candidate on the spot at its turn_speed, and add "
                             "this many metres for every radian turned; the ranges marked "
                             "turning are searched too (default: walking only)")
    parser.add_argument("--repeats", type=int, default=1,
                        help="rate each candidate by the mean of this many rounds of runs (1)")
    parser.add_argument("--speed", type=float, default=DEFAULT_SPEED,
                        help="forward speed (m/s) a candidate is asked to walk when its walk file "
                             f"has no walk_speed (default {DEFAULT_SPEED:g})")
    parser.add_argument("--walk-file", default=os.path.join(CONF, "walk.conf"),
                        help="walk parameters to start from and to write the best into")
    parser.add_argument("--ranges", default=os.path.join(CONF, "walk-search.conf"),
                        help="the searched keys' ranges")
    parser.add_argument("--agent-conf", default=os.path.join(CONF, "agent.conf"),
                        help="agent settings: the search's rates and the players' settings")
    parser.add_argument("--learning-file", default=os.path.join(ROOT, "bin", "learning", "1.txt"),
                        help="the player's learning state, which gets the best fitness")
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "walk-search"),
                        help="folder of the progress, the runs' records and the plot")
    parser.add_argument("--evaluator",
                        help="command run with a candidate walk file's path that prints its "
                             "fitness (default: a run on the real server)")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"),
                        help="build folder with tarnvik_player and tarnvik_recorder")
    parser.add_argument("--keep-runs", action="store_true",
                        help="keep each real run's folder (truth, settings, outputs) in --out")
    parser.add_argument("--svg", help="also draw the progress here (e.g. docs/walk-search.svg)")
    parser.add_argument("--evaluate", metavar="WALK_FILE",
                        help="only run this walk file on the real server and print its fitness")
    parser.add_argument("--plot", metavar="PROGRESS_CSV", help="only draw this progress file")
    args = parser.parse_args(argv)
    if args.generations < 1:
        parser.error("--generations must be 1 or more")
    if args.repeats < 1:
        parser.error("--repeats must be 1 or more")
    if args.population is not None and args.population < 2:
        parser.error("--population must be 2 or more")
    if not args.sideways_weight >= 0:
        parser.error("--sideways-weight must be 0 or more")
    if args.turn_weight is not None and not args.turn_weight >= 0:
        parser.error("--turn-weight must be 0 or more")
    if not args.game_time > 0:
        parser.error("--game-time must be more than 0")
    if not args.speed > 0:
        parser.error("--speed must be more than 0")
    return args


def main(argv=None):
    args = options(argv)
    # A stop from outside unwinds like an error, so that the server and the player of the
    # run in progress are stopped too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        if args.plot:
            svg = args.svg or os.path.splitext(args.plot)[0] + ".svg"
            log(f"{plot(args.plot, svg)} generations drawn in {svg}")
            return 0
        if args.evaluate:
            return evaluate_one(args)
        return search(args)
    except (ConfError, EvaluationError, SearchError, OSError, ValueError) as e:
        log(str(e))
        return 1


if __name__ == "__main__":
    sys.exit(main())
