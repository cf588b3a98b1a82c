"""The progress CSV drawn as SVG: the best and the mean fitness of every generation."""
import csv
import math

W, H, LEFT, RIGHT, TOP, BOTTOM = 760, 420, 70, 130, 40, 50
SERIES = [("best", "#1f77b4", ""), ("mean", "#ff7f0e", "6,3")]


def read_progress(path):
    """(generation, best, mean) of every row."""
    with open(path, newline="", encoding="utf-8") as f:
        return [(int(row["generation"]), float(row["best"]), float(row["mean"]))
                for row in csv.DictReader(f)]


def nice_step(span, most):
    """A step of 1, 2 or 5 times a power of ten that cuts the span into at most `most`."""
    span = span or 1.0
    power = 10 ** math.floor(math.log10(span / most))
    for factor in (1, 2, 5, 10):
        if span / (factor * power) <= most:
            return factor * power
    return 10 * power


def svg(rows, title="walk-parameter search"):
    generations = [r[0] for r in rows]
    g0, g1 = min(generations), max(generations)
    if g1 == g0:
        g0, g1 = g0 - 1, g1 + 1
    values = [v for r in rows for v in r[1:]]
    step = nice_step(max(values) - min(values), 8)
    f0, f1 = step * math.floor(min(values) / step), step * math.ceil(max(values) / step)
    if f1 == f0:
        f0, f1 = f0 - step, f1 + step
    sx = lambda g: LEFT + (g - g0) / (g1 - g0) * (W - LEFT - RIGHT)
    sy = lambda f: TOP + (f1 - f) / (f1 - f0) * (H - TOP - BOTTOM)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{W}" height="{H}" fill="white"/>',
           f'<text x="{W / 2}" y="22" text-anchor="middle" font-size="15">{title}</text>']
    for i in range(round((f1 - f0) / step) + 1):
        f = f0 + i * step
        out.append(f'<line x1="{LEFT}" y1="{sy(f):.1f}" x2="{W - RIGHT}" y2="{sy(f):.1f}" '
                   f'stroke="#ddd"/><text x="{LEFT - 6}" y="{sy(f) + 4:.1f}" '
                   f'text-anchor="end">{f:.4g}</text>')
    tick = max(1, int(nice_step(g1 - g0, 10)))
    for g in range(tick * math.ceil(g0 / tick), g1 + 1, tick):
        out.append(f'<text x="{sx(g):.1f}" y="{H - BOTTOM + 16}" text-anchor="middle">{g}</text>')
    out.append(f'<rect x="{LEFT}" y="{TOP}" width="{W - LEFT - RIGHT}" '
               f'height="{H - TOP - BOTTOM}" fill="none" stroke="black"/>')
    out.append(f'<text x="{(LEFT + W - RIGHT) / 2}" y="{H - 12}" text-anchor="middle">'
               f'generation</text>')
    out.append(f'<text x="16" y="{(TOP + H - BOTTOM) / 2}" text-anchor="middle" '
               f'transform="rotate(-90 16 {(TOP + H - BOTTOM) / 2})">fitness (m)'
               f'</text>')
    for i, (name, colour, dash) in enumerate(SERIES):
        points = [(sx(r[0]), sy(r[1 + i])) for r in rows]
        style = f' stroke-dasharray="{dash}"' if dash else ""
        out.append(f'<polyline class="{name}" points="'
                   + " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
                   + f'" fill="none" stroke="{colour}" stroke-width="1.8"{style}/>')
        out.extend(f'<circle class="{name}" cx="{x:.1f}" cy="{y:.1f}" r="2.5" fill="{colour}"/>'
                   for x, y in points)
        y = TOP + 14 + 18 * i
        out.append(f'<line x1="{W - RIGHT + 12}" y1="{y}" x2="{W - RIGHT + 40}" y2="{y}" '
                   f'stroke="{colour}" stroke-width="1.8"{style}/>'
                   f'<text x="{W - RIGHT + 46}" y="{y + 4}">{name}</text>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def plot(csv_path, svg_path):
    rows = read_progress(csv_path)
    if not rows:
        raise ValueError(f"{csv_path}: no generations")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg(rows))
    return len(rows)
