"""The search loop: a population evaluated generation after generation, bred by the genetic
operators, with the progress written after each generation."""
import csv
import os
import shlex
import subprocess
from dataclasses import dataclass

from .confs import format_value, set_values
from .fitness import FALL_PENALTY, EvaluationError
from .genetics import best_of, fitted, next_generation, random_genome

# A candidate whose runs all failed ranks below every fall; the fault is the run's, but the
# search must go on.
FAILED_FITNESS = -2 * FALL_PENALTY
ATTEMPTS = 3
# This many failed candidates in a row mean the runs themselves are broken.
FAILURES_IN_A_ROW = 3


class SearchError(Exception):
    pass


@dataclass
class Generation:
    number: int
    best: float
    mean: float
    worst: float
    genome: list  # the best


def command_evaluator(command, timeout):
    """An outside command that gets a walk file's path as its last argument and prints the
    fitness as the last word of its output."""
    words = shlex.split(command)

    def fitness(walk_file):
        try:
            done = subprocess.run(words + [walk_file], capture_output=True, text=True,
                                  timeout=timeout)
        except (OSError, subprocess.TimeoutExpired) as e:
            raise EvaluationError(f"evaluator: {e}")
        if done.returncode != 0:
            lines = done.stderr.strip().splitlines() or ["no message"]
            raise EvaluationError(f"evaluator exit code {done.returncode}: {lines[-1]}")
        try:
            return float(done.stdout.split()[-1])
        except (IndexError, ValueError):
            raise EvaluationError(f"evaluator printed no fitness: {done.stdout.strip()!r}")

    return fitness


class Search:
    def __init__(self, ranges, rates, size, rng, fitness_of_file, walk_text, work_dir,
                 log=print):
        self.ranges, self.rates, self.size, self.rng = ranges, rates, size, rng
        self.fitness_of_file = fitness_of_file
        self.walk_text = walk_text
        self.candidate = os.path.join(work_dir, "candidate-walk.conf")
        self.log = log
        self.known = {}  # genome -> fitness: a genome bred again is not run again
        self.failures = 0
        self.evaluations = []  # (generation, fitness, genome) of every run

    def walk_text_of(self, genome):
        return set_values(self.walk_text, {r.name: format_value(v, r.integer)
                                           for r, v in zip(self.ranges, genome)})

    def fitness(self, genome, generation):
        key = tuple(genome)
        if key not in self.known:
            with open(self.candidate, "w", encoding="utf-8") as f:
                f.write(self.walk_text_of(genome))
            self.known[key] = self.attempt(genome)
            self.evaluations.append((generation, self.known[key], list(genome)))
        return self.known[key]

    def attempt(self, genome):
        for i in range(ATTEMPTS):
            try:
                value = self.fitness_of_file(self.candidate)
                self.failures = 0
                return value
            except EvaluationError as e:
                self.log(f"run {i + 1} of {ATTEMPTS} failed: {e}")
        self.failures += 1
        if self.failures >= FAILURES_IN_A_ROW:
            raise SearchError(f"{self.failures} candidates in a row could not be run")
        return FAILED_FITNESS

    def run(self, generations, start_genome, on_generation=lambda g: None):
        """Runs the generations, the first of them made of the start genome and random ones;
        returns the last Generation."""
        population = [fitted(self.ranges, start_genome)]
        while len(population) < self.size:
            population.append(random_genome(self.rng, self.ranges))
        generation = None
        for number in range(1, generations + 1):
            scored = [(self.fitness(g, number), g) for g in population]
            values = [s[0] for s in scored]
            best, genome = best_of(scored)
            generation = Generation(number, best, sum(values) / len(values), min(values),
                                    list(genome))
            on_generation(generation)
            if number < generations:
                population = next_generation(self.rng, scored, self.ranges, self.rates,
                                             self.size)
        return generation


class ProgressFile:
    """The progress CSV: one row a generation, written as soon as the generation is done."""

    def __init__(self, path, ranges):
        self.path, self.ranges = path, ranges
        with open(path, "w", newline="", encoding="utf-8") as f:
            csv.writer(f).writerow(["generation", "best", "mean", "worst"] +
                                   [r.name for r in ranges])

    def add(self, g):
        with open(self.path, "a", newline="", encoding="utf-8") as f:
            csv.writer(f).writerow([g.number, f"{g.best:.6g}", f"{g.mean:.6g}", f"{g.worst:.6g}"]
                                   + [format_value(v, r.integer)
                                      for r, v in zip(self.ranges, g.genome)])


def write_evaluations(path, ranges, evaluations):
    with open(path, "w", newline="", encoding="utf-8") as f:
        out = csv.writer(f)
        out.writerow(["generation", "fitness"] + [r.name for r in ranges])
        for generation, fitness, genome in evaluations:
            out.writerow([generation, f"{fitness:.6g}"] +
                         [format_value(v, r.integer) for r, v in zip(ranges, genome)])


def replace_file(path, text):
    """Writes the whole text beside the file and renames it over, so that a player starting
    meanwhile reads the old parameters or the new ones, never half of them."""
    temp = f"{path}.new-{os.getpid()}"
    with open(temp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(temp, path)
