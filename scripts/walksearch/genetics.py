"""The genetic operators. A genome is a list of numbers, one per searched key, each within its
key's range; every random choice comes from the one generator handed in, so that a seed and the
same fitnesses give the same run."""
from dataclasses import dataclass

# A mutated gene moves by a normal step of this share of its range.
MUTATION_STEP = 0.1
# Parents are the better of this many genomes drawn at random.
TOURNAMENT = 2


@dataclass(frozen=True)
class GeneRange:
    name: str
    low: float
    high: float
    integer: bool = False

    def clamp(self, value):
        value = min(max(value, self.low), self.high)
        return float(round(value)) if self.integer else value


@dataclass(frozen=True)
class Rates:
    """Chances per genome (or pair) and per gene, each from 0 to 1."""
    mutation: float
    mutation_genes: float
    crossover: float
    crossover_genes: float


def random_genome(rng, ranges):
    return [r.clamp(rng.uniform(r.low, r.high)) for r in ranges]


def fitted(ranges, genome):
    """The genome brought into its ranges (a start from a file may lie outside them)."""
    return [r.clamp(v) for r, v in zip(ranges, genome)]


def crossover(rng, a, b, rate, gene_rate):
    """Two children of a pair: with chance `rate` the pair crosses, and then each gene is
    swapped with chance `gene_rate`; otherwise the children are copies."""
    a, b = list(a), list(b)
    if rng.random() >= rate:
        return a, b
    for i in range(len(a)):
        if rng.random() < gene_rate:
            a[i], b[i] = b[i], a[i]
    return a, b


def mutate(rng, genome, ranges, rate, gene_rate):
    """With chance `rate` the genome mutates, and then each gene with chance `gene_rate`."""
    genome = list(genome)
    if rng.random() >= rate:
        return genome
    for i, r in enumerate(ranges):
        if rng.random() < gene_rate:
            step = rng.gauss(0.0, MUTATION_STEP * (r.high - r.low))
            if r.integer and abs(step) < 1 and r.high > r.low:
                # A step that rounds away would leave an integer gene where it was.
                step = 1.0 if step >= 0 else -1.0
            genome[i] = r.clamp(genome[i] + step)
    return genome


def tournament(rng, scored):
    """One parent: the fitter of TOURNAMENT genomes drawn from the (fitness, genome) pairs."""
    drawn = [scored[rng.randrange(len(scored))] for _ in range(TOURNAMENT)]
    return max(drawn, key=lambda s: s[0])[1]


def best_of(scored):
    """The (fitness, genome) pair of highest fitness; the first of equals."""
    return max(scored, key=lambda s: s[0])


def next_generation(rng, scored, ranges, rates, size):
    """The next population of `size` genomes from the scored one: the best unchanged first
    (elitism), then children of tournament parents, crossed and mutated."""
    population = [list(best_of(scored)[1])]
    while len(population) < size:
        a, b = crossover(rng, tournament(rng, scored), tournament(rng, scored), rates.crossover,
                         rates.crossover_genes)
        for child in (a, b):
            if len(population) < size:
                population.append(mutate(rng, child, ranges, rates.mutation,
                                         rates.mutation_genes))
    return population
