"""The player's walking learning state: five numbers (knee domain, hip domain, best knee, best
hip, best fitness), one a line without an end of line after the last. The search owns only
the last; the other four are kept as the file has them."""
import os
import tempfile

# What the player assumes when the file is missing.
DEFAULTS = [-6.0, 0.0, 0.0, 0.0, -1000.0]


def number_text(value):
    """A number the way the player writes it: six significant digits, no trailing zeros."""
    text = f"{value:.6g}"
    return "0" if text == "-0" else text


def read_state(path):
    try:
        with open(path, encoding="utf-8") as f:
            words = f.read().split()
    except FileNotFoundError:
        return list(DEFAULTS)
    values = []
    for word in words[:5]:
        try:
            values.append(float(word))
        except ValueError:
            values.append(0.0)  # the player reads a word that is no number as 0
    return values + [0.0] * (5 - len(values))


def store_best_fitness(path, fitness):
    """Sets the best fitness, whole file written beside and renamed over the old one, as the
    player does, so that a player starting meanwhile never reads half a file."""
    values = read_state(path)
    values[4] = fitness
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    fd, temp = tempfile.mkstemp(dir=folder, prefix=os.path.basename(path) + ".")
    try:
        with os.fdopen(fd, "w", encoding="utf-8") as f:
            f.write("\n".join(number_text(v) for v in values))
        os.chmod(temp, 0o644)
        os.replace(temp, path)
    except BaseException:
        if os.path.exists(temp):
            os.remove(temp)
        raise
