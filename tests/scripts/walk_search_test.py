#!/usr/bin/env python3
"""scripts/walk-search.py: the genetic operators, whole searches against a scripted evaluator,
the rewrite of the walk file, the progress plot, the learning state and the fitness read from
the recorder's truth."""

import contextlib
import csv
import io
import json
import math
import os
import random
import runpy
import subprocess
import sys
import tempfile
import textwrap
import unittest
import xml.etree.ElementTree as ET

# The source tree stays as it is: no bytecode caches beside the scripts.
sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "walk-search.py")
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from walksearch import confs, fitness, genetics, plot, realrun, search, state  # noqa: E402
from walksearch.genetics import GeneRange, Rates  # noqa: E402

RANGES = [GeneRange("a", 0.0, 1.0), GeneRange("b", -5.0, 5.0), GeneRange("n", 2, 9, True),
          GeneRange("c", 0.1, 0.2)]


def genomes(rng, count):
    return [genetics.random_genome(rng, RANGES) for _ in range(count)]


def within(genome):
    return all(r.low <= v <= r.high and (not r.integer or v == int(v))
               for r, v in zip(RANGES, genome))


class CrossoverTest(unittest.TestCase):
    def test_rates_at_their_extremes(self):
        # pair rate, gene rate, whether the children swap every gene (else they are copies)
        cases = [(0.0, 1.0, False), (1.0, 0.0, False), (0.0, 0.0, False), (1.0, 1.0, True)]
        rng = random.Random(3)
        for rate, gene_rate, swapped in cases:
            with self.subTest(rate=rate, gene_rate=gene_rate):
                for a, b in zip(genomes(rng, 50), genomes(rng, 50)):
                    c, d = genetics.crossover(rng, a, b, rate, gene_rate)
                    self.assertEqual((c, d), (b, a) if swapped else (a, b))

    def test_genes_keep_their_place_and_rates_hold_between(self):
        rng = random.Random(4)
        pairs, genes, crossed_pairs = 4000, 0, 0
        for _ in range(pairs):
            a, b = genomes(rng, 2)
            c, d = genetics.crossover(rng, a, b, 0.7, 0.25)
            for i in range(len(RANGES)):
                # A child's gene is its parents' gene of the same key, and the two children
                # share out the pair's genes between them.
                self.assertIn((c[i], d[i]), [(a[i], b[i]), (b[i], a[i])])
            swapped = sum(c[i] != a[i] for i in range(len(RANGES)))
            crossed_pairs += swapped > 0
            genes += swapped
            self.assertTrue(within(c) and within(d))
        # Of the pairs that cross (0.7), those that swap no gene at all are 0.75 ** 4.
        self.assertAlmostEqual(crossed_pairs / pairs, 0.7 * (1 - 0.75 ** 4), delta=0.03)
        self.assertAlmostEqual(genes / (pairs * len(RANGES)), 0.7 * 0.25, delta=0.02)


class MutationTest(unittest.TestCase):
    def test_rates_at_their_extremes(self):
        # genome rate, gene rate, whether every gene changes (else none does)
        cases = [(0.0, 1.0, False), (1.0, 0.0, False), (1.0, 1.0, True)]
        rng = random.Random(5)
        middle = [0.5, 0.0, 5.0, 0.15]
        for rate, gene_rate, changed in cases:
            with self.subTest(rate=rate, gene_rate=gene_rate):
                for _ in range(200):
                    child = genetics.mutate(rng, middle, RANGES, rate, gene_rate)
                    if changed:
                        self.assertTrue(all(c != m for c, m in zip(child, middle)), child)
                    else:
                        self.assertEqual(child, middle)

    def test_mutants_stay_within_ranges_and_integers_stay_whole(self):
        rng = random.Random(6)
        edges = [[r.low for r in RANGES], [r.high for r in RANGES]]
        for start in edges + genomes(rng, 20):
            for _ in range(100):
                child = genetics.mutate(rng, start, RANGES, 1.0, 1.0)
                self.assertTrue(within(child), child)
        # An integer gene always moves by a whole step at least, never by a rounded-away one.
        moved = {genetics.mutate(rng, [0.5, 0.0, 5.0, 0.15], RANGES, 1.0, 1.0)[2]
                 for _ in range(200)}
        self.assertNotIn(5.0, moved)

    def test_rates_hold_between_the_extremes(self):
        rng = random.Random(7)
        middle = [0.5, 0.0, 5.0, 0.15]
        trials, mutants, genes = 4000, 0, 0
        for _ in range(trials):
            child = genetics.mutate(rng, middle, RANGES, 0.2, 0.5)
            changed = sum(c != m for c, m in zip(child, middle))
            mutants += changed > 0
            genes += changed
        self.assertAlmostEqual(mutants / trials, 0.2 * (1 - 0.5 ** 4), delta=0.02)
        self.assertAlmostEqual(genes / (trials * len(RANGES)), 0.2 * 0.5, delta=0.015)


class GenerationTest(unittest.TestCase):
    def test_the_best_survives_unchanged_whatever_the_rates(self):
        rng = random.Random(8)
        for rates in (Rates(1, 1, 1, 1), Rates(0, 0, 0, 0), Rates(0.2, 0.02, 0.7, 0.5)):
            with self.subTest(rates=rates):
                population = genomes(rng, 9)
                scored = [(-abs(g[0] - 0.3), g) for g in population]
                best = max(scored)[1]
                after = genetics.next_generation(rng, scored, RANGES, rates, 9)
                self.assertEqual(after[0], best)
                self.assertEqual(len(after), 9)
                self.assertTrue(all(within(g) for g in after))

    def test_without_crossover_or_mutation_children_are_parents(self):
        rng = random.Random(9)
        population = genomes(rng, 6)
        scored = [(g[1], g) for g in population]
        after = genetics.next_generation(rng, scored, RANGES, Rates(0, 0, 0, 0), 7)
        self.assertTrue(all(g in population for g in after))
        # Tournaments favour the fitter: the worst genome can never win one against another.
        worst = min(scored)[1]
        picks = [genetics.tournament(rng, scored) for _ in range(500)]
        self.assertLess(picks.count(worst), 500 / 6 / 2)


def bowl(peak):
    """A fitness whose top is at `peak` (by key), falling off with the distance in each range."""
    def value(values):
        return -sum(((values[r.name] - peak[r.name]) / (r.high - r.low)) ** 2 for r in RANGES)
    return value


WALK = textwrap.dedent("""\
    ; a walk file
    (
      ; the first key
      (a 0.9)   ; trailing comment (b 4)
      (b -4.5)
      (unknown_key 7)
      (n 3) (c 0.11)
      (name with_words)
    )
    """)


class SearchTest(unittest.TestCase):
    PEAK = {"a": 0.2, "b": 3.0, "n": 7, "c": 0.17}

    def run_search(self, seed, generations=12, size=12, rates=Rates(0.6, 0.5, 0.7, 0.5)):
        score = bowl(self.PEAK)
        calls = []

        def evaluate(path):
            with open(path) as f:
                values = {k: float(v) for k, v in confs.read_values(f.read()).items()
                          if confs.number(v) is not None}
            calls.append(values)
            return score(values)

        rows = []
        with tempfile.TemporaryDirectory() as work:
            run = search.Search(RANGES, rates, size, random.Random(seed), evaluate, WALK, work,
                                log=lambda text: None)
            run.run(generations, [0.9, -4.5, 3, 0.11], rows.append)
        return rows, calls

    def test_the_search_climbs_towards_the_peak(self):
        rows, calls = self.run_search(seed=11)
        self.assertEqual([r.number for r in rows], list(range(1, 13)))
        start = bowl(self.PEAK)({"a": 0.9, "b": -4.5, "n": 3, "c": 0.11})
        # The first candidate is the walk file's own; elitism never loses the best.
        self.assertEqual(calls[0], {"a": 0.9, "b": -4.5, "unknown_key": 7.0, "n": 3, "c": 0.11})
        self.assertGreaterEqual(rows[0].best, start)
        for before, after in zip(rows, rows[1:]):
            self.assertGreaterEqual(after.best, before.best)
        self.assertGreater(rows[-1].best, 0.1 * rows[0].best)  # less than a tenth of the way off
        self.assertGreater(rows[-1].mean, rows[0].mean)
        best = dict(zip([r.name for r in RANGES], rows[-1].genome))
        self.assertLess(abs(best["b"] - 3.0), 1.5)
        self.assertLess(abs(best["a"] - 0.2), 0.2)

    def test_the_same_seed_gives_the_same_run_and_another_seed_another(self):
        first, calls = self.run_search(seed=21, generations=5)
        again, calls_again = self.run_search(seed=21, generations=5)
        other, _ = self.run_search(seed=22, generations=5)
        self.assertEqual(first, again)
        self.assertEqual(calls, calls_again)
        self.assertNotEqual([r.genome for r in first], [r.genome for r in other])

    def test_a_genome_bred_again_is_not_run_again(self):
        # Without crossover or mutation every child is a parent: only the first generation runs.
        rows, calls = self.run_search(seed=31, generations=4, size=6, rates=Rates(0, 0, 0, 0))
        self.assertEqual(len(calls), 6)
        self.assertEqual(len(rows), 4)


class CommandLineTest(unittest.TestCase):
    """The whole program with an outside evaluator, on copies of the files it changes."""

    AGENT = textwrap.dedent("""\
        (
          (agent_model rsg/agent/nao/nao.rsg)
          (walking_mutation_rate_genes 0.4)
          (walking_mutation_rate 0.6)
          (walking_crossover_rate_genes 0.5)
          (walking_crossover_rate 0.7)
          (walking_population 3)
        )
        """)
    RANGES = "(\n  (a 0 1)\n  (b -5 5)\n  (n 2 9 integer) ; whole numbers\n  (c 0.1 0.2)\n)\n"

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.addCleanup(self.dir.cleanup)
        self.walk = self.write("walk.conf", WALK)
        self.files = ["--walk-file", self.walk, "--ranges", self.write("ranges.conf", self.RANGES),
                      "--agent-conf", self.write("agent.conf", self.AGENT),
                      "--learning-file", self.path("learning/1.txt"), "--out", self.path("out")]

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def write(self, name, text):
        with open(self.path(name), "w") as f:
            f.write(text)
        return self.path(name)

    def evaluator(self, body):
        """A command that prints a fitness for the walk file it gets."""
        script = self.write("evaluate.py", textwrap.dedent(f"""\
            import sys
            sys.path.insert(0, {os.path.join(ROOT, "scripts")!r})
            from walksearch.confs import read_values
            v = {{k: float(w) for k, w in read_values(open(sys.argv[1]).read()).items()
                 if k != "name"}}
            """) + textwrap.dedent(body))
        return f"{sys.executable} {script}"

    def main(self, *options):
        err = io.StringIO()
        with contextlib.redirect_stderr(err), contextlib.redirect_stdout(io.StringIO()):
            code = runpy.run_path(SCRIPT)["main"](self.files + list(options))
        return code, err.getvalue()

    def progress(self):
        with open(self.path("out/progress.csv")) as f:
            return list(csv.DictReader(f))

    def test_a_search_leaves_its_best_in_the_walk_file_the_state_and_the_plot(self):
        code, err = self.main("--generations", "15", "--population", "10", "--seed", "5",
                              "--evaluator", self.evaluator("""\
                                  print(-(v["a"] - 0.3) ** 2 - ((v["b"] - 2) / 10) ** 2
                                        - ((v["n"] - 6) / 7) ** 2)
                              """), "--svg", self.path("plot.svg"))
        self.assertEqual(code, 0, err)
        rows = self.progress()
        self.assertEqual([int(r["generation"]) for r in rows], list(range(1, 16)))
        self.assertEqual(list(rows[0])[4:], ["a", "b", "n", "c"])
        last = rows[-1]
        self.assertGreater(float(last["best"]), float(rows[0]["best"]))
        with open(self.walk) as f:
            written = f.read()
        # The best values stand where the old ones stood; every other line is as it was.
        expected = WALK
        for key, old in (("a", "0.9"), ("b", "-4.5"), ("n", "3"), ("c", "0.11")):
            expected = expected.replace(f"({key} {old})", f"({key} {last[key]})")
        self.assertEqual(written, expected)
        self.assertRegex(last["n"], r"^\d$")
        with open(self.path("learning/1.txt")) as f:
            self.assertEqual(f.read(), "-6\n0\n0\n0\n" + last["best"])
        with open(self.path("out/best-walk.conf")) as f:
            self.assertEqual(f.read(), written)
        for svg in (self.path("plot.svg"), self.path("out/progress.svg")):
            self.assertEqual(len(ET.parse(svg).getroot().findall(
                "{http://www.w3.org/2000/svg}circle[@class='best']")), 15)
        with open(self.path("out/evaluations.csv")) as f:
            runs = list(csv.DictReader(f))
        self.assertEqual(max(float(r["fitness"]) for r in runs), float(last["best"]))

    def test_population_comes_from_the_agent_settings(self):
        code, err = self.main("--generations", "2", "--evaluator", self.evaluator('print(v["a"])'))
        self.assertEqual(code, 0, err)
        with open(self.path("out/evaluations.csv")) as f:
            first = [r for r in csv.DictReader(f) if r["generation"] == "1"]
        self.assertEqual(len(first), 3)

    def test_failed_runs_rank_last_and_a_string_of_them_stops_the_search(self):
        # Candidates with a small `a` cannot be run at all; the others can.
        code, err = self.main("--generations", "3", "--population", "8", "--seed", "2",
                              "--evaluator", self.evaluator("""\
                                  if v["a"] < 0.25:
                                      sys.exit("no server today")
                                  print(v["a"])
                              """))
        self.assertEqual(code, 0, err)
        self.assertIn("no server today", err)
        rows = self.progress()
        self.assertEqual(float(rows[0]["worst"]), search.FAILED_FITNESS)
        self.assertGreaterEqual(float(rows[-1]["best"]), 0.25)

        with open(self.walk) as f:
            before = f.read()
        code, err = self.main("--generations", "3", "--population", "8", "--evaluator",
                              self.evaluator('print("no number here")'))
        self.assertEqual(code, 1)
        self.assertIn("3 candidates in a row could not be run", err)
        with open(self.walk) as f:
            self.assertEqual(f.read(), before)

    def test_turning_ranges_are_searched_only_with_a_turn_weight(self):
        self.write("walk.conf", WALK.replace("(n 3)", "(n 3) (turn_step 35)"))
        self.write("ranges.conf", self.RANGES.replace("(c 0.1 0.2)",
                                                      "(c 0.1 0.2)\n  (turn_step 10 50 turning)"))
        rate = self.evaluator('print(v["a"] + v["turn_step"] / 100)')
        for options, keys in [((), ["a", "b", "n", "c"]),
                              (("--turn-weight", "0.3"), ["a", "b", "n", "c", "turn_step"])]:
            with self.subTest(options=options):
                code, err = self.main("--generations", "2", "--population", "4", "--seed", "3",
                                      "--evaluator", rate, *options)
                self.assertEqual(code, 0, err)
                rows = self.progress()
                self.assertEqual(list(rows[0])[4:], keys)
                with open(self.path("out/evaluations.csv")) as f:
                    steps = {r.get("turn_step") for r in csv.DictReader(f)}
                # Searched, the key takes values of its own; else it stays at the file's.
                self.assertEqual(len(steps) > 1, "turn_step" in keys)

    def test_bad_inputs_are_refused_before_any_run(self):
        never = self.evaluator('raise SystemExit("ran")')
        cases = [
            ("a searched key missing from the walk file", "walk.conf", "(\n  (a 0.5)\n)\n"),
            ("a rate beyond 1", "agent.conf",
             "(\n  (walking_mutation_rate 1.5)\n  (walking_population 4)\n)\n"),
            ("a population too small to breed", "agent.conf", "((walking_population 1))"),
            ("a range upside down", "ranges.conf", "((a 1 0))"),
        ]
        for name, file, text in cases:
            with self.subTest(name):
                self.setUp()
                self.write(file, text)
                code, err = self.main("--generations", "2", "--evaluator", never)
                self.assertEqual(code, 1)
                self.assertNotIn("ran", err)


class WalkFileTest(unittest.TestCase):
    def test_values_are_replaced_in_place(self):
        text = confs.set_values(WALK, {"a": "0.25", "n": "8", "c": "0.2"})
        self.assertEqual(text, WALK.replace("(a 0.9)", "(a 0.25)").replace(
            "(n 3) (c 0.11)", "(n 8) (c 0.2)"))
        # Pairs inside comments are not pairs.
        self.assertIn("; trailing comment (b 4)", confs.set_values(WALK, {"b": "1"}))
        self.assertEqual(confs.read_values(WALK)["b"], "-4.5")

    def test_spacing_and_keys_with_digits_survive(self):
        text = "(\n  (  k2   2 )\n\t(x2 0.5)\n  (many 1  2 3)\n)\n"
        self.assertEqual(confs.set_values(text, {"k2": "3", "x2": "0.75", "many": "4 5"}),
                         "(\n  (  k2   3 )\n\t(x2 0.75)\n  (many 4 5)\n)\n")

    def test_missing_keys_are_an_error_or_added_at_the_end(self):
        with self.assertRaises(confs.ConfError):
            confs.set_values(WALK, {"a": "1", "absent": "2"})
        added = confs.set_values(WALK, {"a": "1", "absent": "2"}, append=True)
        self.assertEqual(confs.read_pairs(added)[-1], ("absent", ["2"]))
        self.assertTrue(added.endswith("  (absent 2)\n)\n"))
        # A list closed on the line of its last pair.
        self.assertEqual(confs.set_values("((a 1)) ; end\n", {"b": "2"}, append=True),
                         "((a 1) (b 2)) ; end\n")

    def test_the_players_settings_take_the_walk_engine_and_keep_every_other_setting(self):
        with open(os.path.join(ROOT, "bin", "conf", "agent.conf")) as f:
            shipped = f.read()
        text = realrun.walking_settings(shipped, "/tmp/run-1/walk.conf", 0.35, 13.0)
        pairs = confs.read_pairs(text)
        walking = {"own_motions": ["yes"], "walk_file": ["/tmp/run-1/walk.conf"],
                   "walk_trial": ["0.35", "0", "0", "13"]}
        self.assertEqual({k: v for k, v in pairs if k in walking}, walking)
        # The shipped file's own pairs stay, in their order; the engine's keys it lacked come last.
        shipped_pairs = confs.read_pairs(shipped)
        self.assertEqual([(k, v) for k, v in pairs if k not in walking],
                         [(k, v) for k, v in shipped_pairs if k not in walking])
        self.assertEqual(len(pairs), len(shipped_pairs) + len(
            [k for k in walking if k not in dict(shipped_pairs)]))
        # A copy that has the keys already gets the candidate's in their place.
        again = realrun.walking_settings(text, "/tmp/run-2/walk.conf", 0.5, 4.0)
        self.assertEqual(confs.read_pairs(again)[-2:], [("walk_file", ["/tmp/run-2/walk.conf"]),
                                                        ("walk_trial", ["0.5", "0", "0", "4"])])
        self.assertEqual(len(confs.read_pairs(again)), len(pairs))
        with self.assertRaises(fitness.EvaluationError):
            realrun.walking_settings(shipped, "/tmp/a folder/walk.conf", 0.5, 4.0)

    def test_the_trial_asks_for_the_walk_files_own_speed(self):
        self.assertEqual(realrun.trial_speed("((walk_speed 0.3) (step_time 0.2))", 0.5), 0.3)
        self.assertEqual(realrun.trial_speed("((step_time 0.2)) ; (walk_speed 0.3)", 0.5), 0.5)

    def test_numbers_are_written_as_the_player_reads_them(self):
        cases = [(0.3, False, "0.3"), (1e-7, False, "0"), (-0.0000001, False, "0"),
                 (0.0123456789, False, "0.012346"), (20.0, False, "20"), (6.6, True, "7"),
                 (-3.2, True, "-3")]
        for value, integer, text in cases:
            with self.subTest(value=value):
                self.assertEqual(confs.format_value(value, integer), text)

    def test_ranges_file(self):
        self.assertEqual(confs.read_ranges("((a 0 1) ; x\n (n 2 9 integer))"),
                         [GeneRange("a", 0, 1), GeneRange("n", 2, 9, True)])
        # A range marked turning counts only for a search that turns too.
        text = "((a 0 1) (t 10 50 turning) (n 2 9 integer turning))"
        self.assertEqual(confs.read_ranges(text), [GeneRange("a", 0, 1)])
        self.assertEqual(confs.read_ranges(text, turning=True),
                         [GeneRange("a", 0, 1), GeneRange("t", 10, 50),
                          GeneRange("n", 2, 9, True)])
        for bad in ["((a 1 0))", "((a x 1))", "((a 0))", "((a 0 1 whole))", "((a 0 1 2 3))",
                    "((a 0 1) (a 0 2))", "; nothing\n", "((t 0 1 turning integer))",
                    "((t 0 1 turning))"]:
            with self.subTest(bad):
                with self.assertRaises(confs.ConfError):
                    confs.read_ranges(bad)

    def test_the_shipped_ranges_hold_the_shipped_walk(self):
        with open(os.path.join(ROOT, "bin", "conf", "walk-search.conf")) as f:
            ranges = confs.read_ranges(f.read(), turning=True)
        with open(os.path.join(ROOT, "bin", "conf", "walk.conf")) as f:
            values = confs.read_values(f.read())
        for r in ranges:
            with self.subTest(r.name):
                self.assertIn(r.name, values)
                self.assertTrue(r.low <= float(values[r.name]) <= r.high)


class PlotTest(unittest.TestCase):
    NS = "{http://www.w3.org/2000/svg}"

    def points(self, rows):
        """The marks of each series, checked to lie on its line."""
        root = ET.fromstring(plot.svg(rows))
        self.assertEqual(root.tag, self.NS + "svg")
        points = {}
        for name in ("best", "mean"):
            points[name] = [(float(c.get("cx")), float(c.get("cy")))
                            for c in root.iter(self.NS + "circle") if c.get("class") == name]
            lines = [p for p in root.iter(self.NS + "polyline") if p.get("class") == name]
            self.assertEqual(len(lines), 1)
            self.assertEqual([tuple(float(v) for v in p.split(","))
                              for p in lines[0].get("points").split()], points[name])
        return points

    def test_one_point_per_generation_for_best_and_mean(self):
        rows = [(g, -10 + g * 0.5, -12 + g * 0.4) for g in range(1, 31)]
        points = self.points(rows)
        for name in ("best", "mean"):
            self.assertEqual(len(points[name]), 30)
            xs = [x for x, _ in points[name]]
            self.assertEqual(xs, sorted(xs))
            self.assertEqual(len(set(xs)), 30)
        # A higher fitness is drawn higher up: the best above the mean in every generation,
        # and each rising from left to right.
        for (_, best_y), (_, mean_y) in zip(points["best"], points["mean"]):
            self.assertLess(best_y, mean_y)
        self.assertGreater(points["best"][0][1], points["best"][-1][1])

    def test_flat_and_single_generations_are_drawn(self):
        for rows in ([(1, 0.5, 0.5)], [(1, 2.0, 2.0), (2, 2.0, 2.0)], [(1, -20.0, -20.0)]):
            with self.subTest(rows=rows):
                points = self.points(rows)
                self.assertEqual(len(points["best"]), len(rows))
                for x, y in points["best"] + points["mean"]:
                    self.assertTrue(plot.LEFT <= x <= plot.W - plot.RIGHT)
                    self.assertTrue(plot.TOP <= y <= plot.H - plot.BOTTOM)

    def test_the_command_line_draws_a_progress_file(self):
        with tempfile.TemporaryDirectory() as d:
            progress = os.path.join(d, "progress.csv")
            with open(progress, "w") as f:
                f.write("generation,best,mean,worst,a\n1,0.1,-3,-10,0.5\n2,0.4,-1,-10,0.25\n")
            done = subprocess.run([sys.executable, SCRIPT, "--plot", progress],
                                  capture_output=True, text=True, timeout=60)
            self.assertEqual(done.returncode, 0, done.stderr)
            circles = ET.parse(os.path.join(d, "progress.svg")).getroot().iter(
                self.NS + "circle")
            self.assertEqual(len(list(circles)), 4)


class LearningStateTest(unittest.TestCase):
    def test_only_the_best_fitness_changes(self):
        # what the file held (None: no file), the fitness stored, what it holds after
        cases = [(None, 1.25, "-6\n0\n0\n0\n1.25"),
                 ("4 8 30 20 0.75", -3.5, "4\n8\n30\n20\n-3.5"),
                 ("4\n8\n30\n20\n0.75", 0.123456789, "4\n8\n30\n20\n0.123457"),
                 ("4 8", 2.0, "4\n8\n0\n0\n2")]
        for before, value, after in cases:
            with self.subTest(before=before), tempfile.TemporaryDirectory() as d:
                path = os.path.join(d, "learning", "1.txt")
                if before is not None:
                    os.makedirs(os.path.dirname(path))
                    with open(path, "w") as f:
                        f.write(before)
                state.store_best_fitness(path, value)
                with open(path) as f:
                    self.assertEqual(f.read(), after)
                self.assertEqual(os.listdir(os.path.dirname(path)), ["1.txt"])


def frame(gametime, playmode, *players):
    """A truth line; each player is (side, unum, torso) or (side, unum, torso, heading in
    radians), the heading given as the torso's quaternion, upright."""
    def player(side, unum, torso, heading=0.0):
        return {"team": "T", "side": side, "unum": unum, "torso": torso,
                "torso_quat": [math.cos(heading / 2), 0, 0, math.sin(heading / 2)]}

    return json.dumps({"time": gametime, "gametime": gametime, "playmode": playmode,
                       "ball": [0, 0, 0.04], "players": [player(*p) for p in players]})


class FitnessTest(unittest.TestCase):
    def walk_through(self, path, side="left", **kw):
        """Frames every 0.04 s: before play, then play on; `path(t)` gives the torso at play
        time t."""
        lines = [frame(0.0, "BeforeKickOff", (side, 9, [-12.0, 3.0, 0.36]))]
        lines.append(frame(0.5, "KickOff_Left", (side, 9, [-6.0, 0.0, 0.36]),
                           ("right", 9, [6.0, 0.0, 0.1])))
        for i in range(int(kw.pop("seconds", 12) / 0.04) + 1):
            t = round(i * 0.04, 2)
            lines.append(frame(2.0 + t, "PlayOn", (side, 9, path(t)),
                               ("right" if side == "left" else "left", 9, [6.0, 0.0, 0.1])))
        return fitness.walk_of((json.loads(line) for line in lines), side, 9,
                               kw.pop("game_time", 10.0),
                               sideways_weight=kw.pop("sideways_weight", 0.0))

    def test_distance_ahead_and_falls(self):
        def walker(speed, fall_at=None, side_sign=1.0):
            def torso(t):
                down = fall_at is not None and t >= fall_at
                return [side_sign * (-6.0 + speed * t), 0.01 * t, 0.08 if down else 0.35]
            return torso

        # name, torso over time, side, expected gain, fell, fitness
        cases = [
            ("stands still", walker(0.0), "left", 0.0, False, 0.0),
            ("walks ahead", walker(0.1), "left", 1.0, False, 1.0),
            ("walks back", walker(-0.05), "left", -0.5, False, -0.5),
            ("falls after walking", walker(0.1, fall_at=4.0), "left", 0.4, True, 0.4 - 10),
            ("falls at once", walker(0.1, fall_at=0.0), "left", 0.0, True, -10.0),
            ("falls after the window", walker(0.1, fall_at=10.2), "left", 1.0, False, 1.0),
            ("right team walks towards -x", walker(0.1, side_sign=-1.0), "right", 1.0, False,
             1.0),
        ]
        for name, path, side, gain, fell, value in cases:
            with self.subTest(name):
                walk = self.walk_through(path, side)
                self.assertAlmostEqual(walk.gain, gain, places=6)
                self.assertEqual(walk.fell, fell)
                self.assertAlmostEqual(walk.fitness, value, places=6)

    def test_straying_sideways_costs_its_share(self):
        def veering(ahead, sideways, fall_at=None):
            return lambda t: [-6.0 + ahead * t, sideways * t,
                              0.08 if fall_at is not None and t >= fall_at else 0.35]

        # name, torso over time, weight, expected drift, fitness
        cases = [
            ("straight, weighed", veering(0.1, 0.0), 2.0, 0.0, 1.0),
            ("veers left, not weighed", veering(0.1, 0.05), 0.0, 0.5, 1.0),
            ("veers left", veering(0.1, 0.05), 2.0, 0.5, 0.0),
            ("veers right alike", veering(0.1, -0.05), 2.0, 0.5, 0.0),
            ("all sideways", veering(0.0, 0.1), 1.0, 1.0, -1.0),
            ("veers, then falls", veering(0.1, 0.05, fall_at=4.0), 2.0, 0.2, 0.4 - 0.4 - 10),
        ]
        for name, path, weight, drift, value in cases:
            with self.subTest(name):
                walk = self.walk_through(path, sideways_weight=weight)
                self.assertAlmostEqual(walk.drift, drift, places=6)
                self.assertAlmostEqual(walk.fitness, value, places=6)

    def test_the_window_is_game_time_from_the_start_of_play(self):
        walk = self.walk_through(lambda t: [-6.0 + 0.2 * t, 0.0, 0.35], game_time=3.0)
        self.assertAlmostEqual(walk.seconds, 3.0, places=6)
        self.assertAlmostEqual(walk.fitness, 0.6, places=6)

    def test_runs_that_show_no_walk_are_errors(self):
        with self.assertRaisesRegex(fitness.EvaluationError, "ends 5.00 s into"):
            self.walk_through(lambda t: [-6.0, 0.0, 0.35], seconds=5.0)
        never_in_play = [json.loads(frame(t, "BeforeKickOff", ("left", 9, [-6, 0, 0.35])))
                         for t in (0.0, 0.04)]
        with self.assertRaisesRegex(fitness.EvaluationError, "never seen in play"):
            fitness.walk_of(never_in_play, "left", 9, 10.0)
        with tempfile.TemporaryDirectory() as d:
            truth = os.path.join(d, "truth.jsonl")
            with open(truth, "w") as f:
                f.write(frame(0.0, "PlayOn", ("left", 9, [0, 0, 0.35])) + "\n{broken\n")
            with self.assertRaisesRegex(fitness.EvaluationError, "truth.jsonl:2"):
                list(fitness.read_frames(truth))


def turning_frames(heading, height=lambda t: 0.35, place=lambda t: (-6.0, 0.0), seconds=12):
    """Frames every 0.04 s of player 9 of the left team: before play facing away, then in
    play with `heading(t)` (radians, any number of turns), torso `height(t)` and place
    `place(t)` at play time t."""
    lines = [frame(0.5, "KickOff_Left", ("left", 9, [-6.0, 0.0, 0.36], 2.0))]
    for i in range(int(seconds / 0.04) + 1):
        t = round(i * 0.04, 2)
        lines.append(frame(2.0 + t, "PlayOn", ("left", 9, [*place(t), height(t)], heading(t)),
                           ("right", 9, [6.0, 0.0, 0.35], -t)))
    return [json.loads(line) for line in lines]


class TurnTest(unittest.TestCase):
    def test_turns_add_up_across_the_half_circle(self):
        # name, heading over time, radians turned in the 10 s window
        cases = [
            ("stands", lambda t: 1.0, 0.0),
            ("anticlockwise, past +-180 degrees more than once", lambda t: 3.0 + 1.5 * t, 15.0),
            ("clockwise from just below -180", lambda t: -3.1 - 0.8 * t, -8.0),
            ("sways back and forth about 180", lambda t: math.pi + 0.3 * math.sin(5 * t),
             0.3 * math.sin(50)),
            ("quaternion's sign flips at a full turn", lambda t: 2 * math.pi * t / 5, 4 * math.pi),
        ]
        for name, heading, turned in cases:
            with self.subTest(name):
                turn = fitness.turn_of(turning_frames(heading), "left", 9, 10.0)
                self.assertAlmostEqual(turn.turned, turned, places=6)
                self.assertFalse(turn.fell)
                self.assertAlmostEqual(turn.seconds, 10.0, places=6)

    def test_a_fall_ends_the_turn(self):
        turn = fitness.turn_of(turning_frames(lambda t: 3.0 + 1.5 * t,
                                              height=lambda t: 0.1 if t >= 4.0 else 0.35),
                               "left", 9, 10.0)
        self.assertTrue(turn.fell)
        self.assertAlmostEqual(turn.seconds, 4.0, places=6)
        self.assertAlmostEqual(turn.turned, 6.0, places=6)

    def test_walk_and_turn_share_one_fall_penalty(self):
        def walk(gain, fell):
            return fitness.Walk(gain, 0.0, fell, 10.0, gain - (10.0 if fell else 0.0))

        # walk, turn (radians, fell), weight, fitness
        cases = [
            ("both stand", walk(3.0, False), (6.0, False), 0.5, 3.0 + 3.0),
            ("no weight, no turn", walk(3.0, False), (6.0, False), 0.0, 3.0),
            ("turned the wrong way", walk(3.0, False), (-2.0, False), 0.5, 3.0 - 1.0),
            ("falls turning", walk(3.0, False), (2.0, True), 0.5, 3.0 + 1.0 - 10.0),
            ("falls walking", walk(1.0, True), (6.0, False), 0.5, 1.0 + 3.0 - 10.0),
            ("falls in both, penalised once", walk(1.0, True), (2.0, True), 0.5,
             1.0 + 1.0 - 10.0),
        ]
        for name, walked, (turned, fell), weight, value in cases:
            with self.subTest(name):
                self.assertAlmostEqual(fitness.walk_and_turn_fitness(
                    walked, fitness.Turn(turned, fell, 10.0), weight), value, places=9)


class TwoRunEvaluatorTest(unittest.TestCase):
    """The real evaluator's choice of runs and of fitness, with hand-made truth in place of the
    server's."""

    def evaluator(self, turn_weight, turn_falls=False, repeats=1):
        # Walks 3 m ahead and strays 0.1 m in the window, turning a little; turns 12 radians
        # on the spot, unless it falls half way. With rounds repeated, every second turn falls.
        def turn_truth(falls):
            return turning_frames(lambda t: 1.2 * t,
                                  height=lambda t: 0.1 if falls and t >= 5.0 else 0.35)

        walk_truth = turning_frames(lambda t: 0.05 * t,
                                    place=lambda t: (-6.0 + 0.3 * t, 0.01 * t))
        ev = realrun.RealEvaluator(ROOT, os.path.join(ROOT, "bin", "conf", "agent.conf"),
                                   "player", "recorder", 10.0, "/nonexistent",
                                   sideways_weight=2.0, turn_weight=turn_weight,
                                   repeats=repeats)
        runs = []

        def run(walk_file, turning, measure):
            runs.append(turning)
            if not turning:
                return measure(iter(walk_truth))
            return measure(iter(turn_truth(turn_falls or runs.count(True) % 2 == 0)))

        ev.run = run
        return ev, runs

    def test_without_a_turn_weight_only_the_walk_is_run_and_rated(self):
        ev, runs = self.evaluator(None)
        self.assertAlmostEqual(ev.fitness("walk.conf"), 3.0 - 2.0 * 0.1, places=6)
        self.assertEqual(runs, [False])

    def test_with_a_turn_weight_the_turn_on_the_spot_counts_too(self):
        # weight, whether the turn run falls, fitness
        cases = [(0.25, False, 3.0 - 0.2 + 0.25 * 12.0), (0.0, False, 3.0 - 0.2),
                 (0.25, True, 3.0 - 0.2 + 0.25 * 6.0 - 10.0)]
        for weight, falls, value in cases:
            with self.subTest(weight=weight, falls=falls):
                ev, runs = self.evaluator(weight, falls)
                self.assertAlmostEqual(ev.fitness("walk.conf"), value, places=6)
                self.assertEqual(runs, [False, True])

    def test_repeated_rounds_give_the_mean_fitness(self):
        ev, runs = self.evaluator(0.25, repeats=2)
        standing = 3.0 - 0.2 + 0.25 * 12.0
        falling = 3.0 - 0.2 + 0.25 * 6.0 - 10.0
        self.assertAlmostEqual(ev.fitness("walk.conf"), (standing + falling) / 2, places=6)
        self.assertEqual(runs, [False, True, False, True])

    def test_the_turning_run_asks_for_the_walk_files_turn_speed(self):
        with open(os.path.join(ROOT, "bin", "conf", "agent.conf")) as f:
            text = realrun.walking_settings(f.read(), "/tmp/w.conf", 0.0, 13.0, 75.0)
        self.assertEqual(dict(confs.read_pairs(text))["walk_trial"], ["0", "0", "75", "13"])
        self.assertEqual(realrun.trial_speed("((turn_speed 120))", 90.0, "turn_speed"), 120.0)
        self.assertEqual(realrun.trial_speed("((walk_speed 0.3))", 90.0, "turn_speed"), 90.0)


if __name__ == "__main__":
    unittest.main()
