#!/usr/bin/env python3
"""Draws CSV traces of motion_trace as SVG: one plot per file, angle over time per leg joint,
dashed lines at the phase ends. Usage: plot_motions.py OUT_DIR FILE.csv..."""
import csv
import os
import sys

COLOURS = ["#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b"]
DASHES = ["", "6,3"]  # left solid, right dashed
W, H, LEFT, RIGHT, TOP, BOTTOM = 760, 420, 60, 130, 40, 50


def read(path):
    title, ends, rows = os.path.basename(path), [], []
    with open(path) as f:
        first = f.readline().strip()
        if first.startswith("#"):
            words = first[1:].split()
            title = words[0]
            ends = [float(w) for w in words[3:]]
        else:
            f.seek(0)
        reader = csv.reader(f)
        names = next(reader)[1:]
        for row in reader:
            rows.append([float(v) for v in row])
    return title, ends, names, rows


def nice_range(lo, hi, step):
    return step * (lo // step), step * (-(-hi // step))


def plot(path, out_dir):
    title, ends, names, rows = read(path)
    t = [r[0] for r in rows]
    t0, t1 = min(t + [0.0]), max(t)
    values = [v for r in rows for v in r[1:]]
    a0, a1 = nice_range(min(values + [0.0]), max(values + [0.0]), 20)
    sx = lambda x: LEFT + (x - t0) / ((t1 - t0) or 1) * (W - LEFT - RIGHT)
    sy = lambda y: TOP + (a1 - y) / ((a1 - a0) or 1) * (H - TOP - BOTTOM)
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
           f'font-family="sans-serif" font-size="12">',
           f'<rect width="{W}" height="{H}" fill="white"/>',
           f'<text x="{W / 2}" y="22" text-anchor="middle" font-size="15">{title}: leg joints</text>']
    a = a0
    while a <= a1 + 1e-9:
        svg.append(f'<line x1="{LEFT}" y1="{sy(a):.1f}" x2="{W - RIGHT}" y2="{sy(a):.1f}" '
                   f'stroke="#ddd"/><text x="{LEFT - 6}" y="{sy(a) + 4:.1f}" '
                   f'text-anchor="end">{a:g}</text>')
        a += 20
    tick = 0.5 if t1 - t0 <= 4 else 1.0
    x = tick * -(-t0 // tick)
    while x <= t1 + 1e-9:
        svg.append(f'<text x="{sx(x):.1f}" y="{H - BOTTOM + 16}" text-anchor="middle">{x:g}</text>')
        x += tick
    for e in [0.0] + ends:
        if t0 <= e <= t1:
            svg.append(f'<line x1="{sx(e):.1f}" y1="{TOP}" x2="{sx(e):.1f}" y2="{H - BOTTOM}" '
                       f'stroke="#999" stroke-dasharray="2,4"/>')
    svg.append(f'<rect x="{LEFT}" y="{TOP}" width="{W - LEFT - RIGHT}" '
               f'height="{H - TOP - BOTTOM}" fill="none" stroke="black"/>')
    svg.append(f'<text x="{(LEFT + W - RIGHT) / 2}" y="{H - 12}" text-anchor="middle">'
               f'time since the start (s)</text>')
    svg.append(f'<text x="16" y="{(TOP + H - BOTTOM) / 2}" text-anchor="middle" '
               f'transform="rotate(-90 16 {(TOP + H - BOTTOM) / 2})">angle (degrees)</text>')
    for i, name in enumerate(names):
        colour, dash = COLOURS[(i // 2) % len(COLOURS)], DASHES[i % 2]
        points = " ".join(f"{sx(r[0]):.1f},{sy(r[i + 1]):.1f}" for r in rows)
        style = f' stroke-dasharray="{dash}"' if dash else ""
        svg.append(f'<polyline points="{points}" fill="none" stroke="{colour}" '
                   f'stroke-width="1.8"{style}/>')
        y = TOP + 14 + 18 * i
        svg.append(f'<line x1="{W - RIGHT + 12}" y1="{y}" x2="{W - RIGHT + 40}" y2="{y}" '
                   f'stroke="{colour}" stroke-width="1.8"{style}/>'
                   f'<text x="{W - RIGHT + 46}" y="{y + 4}">{name}</text>')
    svg.append("</svg>")
    out = os.path.join(out_dir, os.path.splitext(os.path.basename(path))[0] + ".svg")
    with open(out, "w") as f:
        f.write("\n".join(svg) + "\n")
    return out


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    os.makedirs(sys.argv[1], exist_ok=True)
    for p in sys.argv[2:]:
        print(plot(p, sys.argv[1]))
