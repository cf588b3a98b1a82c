"""The settings files' syntax: one list of (key value) pairs, ';' to the end of a line is a
comment. Values are read and replaced line by line, so that comments, layout and keys this
program does not know stay as they were."""
import math
import re

from .genetics import GeneRange

PAIR = re.compile(r"\(\s*([A-Za-z_][A-Za-z0-9_]*)((?:\s+[^\s()]+)+)\s*\)")


class ConfError(Exception):
    pass


def split_comment(line):
    """(code, comment) of one line; the comment keeps its ';'."""
    at = line.find(";")
    return (line, "") if at < 0 else (line[:at], line[at:])


def read_pairs(text):
    """Every (key, [words]) of the text, in order; comments are skipped."""
    pairs = []
    for line in text.splitlines():
        code, _ = split_comment(line)
        for found in PAIR.finditer(code):
            pairs.append((found.group(1), found.group(2).split()))
    return pairs


def read_values(text):
    """The one-word values by key (the last one given wins, as the player reads them)."""
    return {key: words[0] for key, words in read_pairs(text) if len(words) == 1}


def number(word):
    """The word's finite number, or None."""
    try:
        value = float(word)
    except ValueError:
        return None
    return value if math.isfinite(value) else None


def format_value(value, integer=False):
    """A number as the player's reader takes it: plain decimals, no exponent."""
    if integer:
        return str(int(round(value)))
    text = f"{value:.6f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def set_values(text, values, append=False):
    """The text with the value of every key in `values` (key -> words) replaced where it
    stands. Keys the text lacks are added before the list's closing parenthesis when `append`
    is set (after every pair the text has, where a reader that stops at an unknown key still
    applies all the others), else they are an error."""
    seen = set()
    lines = text.splitlines(keepends=True)
    for i, line in enumerate(lines):
        code, comment = split_comment(line)

        def replace(found):
            key = found.group(1)
            if key not in values:
                return found.group(0)
            seen.add(key)
            # Only the value's own text changes, not the spaces before it.
            start, end = found.start(2) - found.start(0), found.end(2) - found.start(0)
            whole = found.group(0)
            old = whole[start:end]
            return whole[:start] + old[:len(old) - len(old.lstrip())] + values[key] + whole[end:]

        lines[i] = PAIR.sub(replace, code) + comment
    missing = [key for key in values if key not in seen]
    if not missing:
        return "".join(lines)
    if not append:
        raise ConfError("no pair for " + ", ".join(missing))
    return insert_before_close("".join(lines), [f"({key} {values[key]})" for key in missing])


def insert_before_close(text, pairs):
    """The pairs, one a line, before the last ')' outside comments (the list's end)."""
    lines = text.splitlines(keepends=True)
    for i in range(len(lines) - 1, -1, -1):
        code, comment = split_comment(lines[i])
        at = code.rfind(")")
        if at < 0:
            continue
        if code[:at].strip() == "":
            # The closing parenthesis has a line of its own: the pairs go above it.
            added = "".join(f"  {pair}\n" for pair in pairs)
            lines[i] = added + lines[i]
        else:
            lines[i] = code[:at] + " " + " ".join(pairs) + code[at:] + comment
        return "".join(lines)
    raise ConfError("no list to add to")


def read_ranges(text, turning=False):
    """The searched keys of a ranges file: "(key min max)", "(key min max integer)", and with
    a last word "turning" a key that only a search rating turning too (`turning`) searches."""
    ranges = []
    for key, words in read_pairs(text):
        low, high = (number(w) for w in words[:2]) if len(words) >= 2 else (None, None)
        marks = words[2:]
        if (len(words) < 2 or low is None or high is None or low > high
                or marks not in ([], ["integer"], ["turning"], ["integer", "turning"])):
            raise ConfError(f"({key} {' '.join(words)}): not (key min max [integer] [turning])")
        if any(r.name == key for r in ranges):
            raise ConfError(f"{key} has two ranges")
        if "turning" in marks and not turning:
            continue
        ranges.append(GeneRange(key, low, high, "integer" in marks))
    if not ranges:
        raise ConfError("no ranges")
    return ranges
