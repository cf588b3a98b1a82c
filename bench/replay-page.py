#!/usr/bin/env python3
"""How big the replay page of a 10-minute match of 22 robots at 50 frames a second is, how long
headless Chromium takes to open it, to show one frame, and how evenly it plays.

    bench/replay-page.py [--minutes M] [--rate FRAMES_PER_SECOND] [--keep FOLDER]

Needs Chromium (scripts/browser-deps.sh). Prints one line per figure.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "scripts"))
import headless  # noqa: E402
import synthetic_match  # noqa: E402

# One frame shown and laid out, over many frames spread over the match.
DRAW = """(() => {
  const n = tarnvikReplay.frames, count = 2000;
  const marker = document.querySelector('g.robot');
  const start = performance.now();
  for (let k = 0; k < count; ++k) {
    tarnvikReplay.show((k * 7919) % n);
    marker.getBoundingClientRect();
  }
  return (performance.now() - start) / count;
})()"""

# Playing for a while at a speed: the screen refreshes seen, the frames shown and the longest
# time between two refreshes.
PLAY = """new Promise((done) => {
  document.getElementById('speed').value = '%s';
  tarnvikReplay.show(0);
  const gaps = [];
  const frames = new Set();
  let last = 0;
  const until = performance.now() + %d;
  function tick(now) {
    if (last) gaps.push(now - last);
    last = now;
    frames.add(tarnvikReplay.frame());
    if (now < until) requestAnimationFrame(tick);
    else {
      document.getElementById('play').click();
      done({ refreshes: gaps.length, shown: frames.size, longest: Math.max(...gaps),
             mean: gaps.reduce((a, b) => a + b, 0) / gaps.length });
    }
  }
  document.getElementById('play').click();
  requestAnimationFrame(tick);
})"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--minutes", type=float, default=10.0)
    parser.add_argument("--rate", type=int, default=50)
    parser.add_argument("--keep", help="write the match and its page here and keep them")
    args = parser.parse_args()
    program = headless.find_chromium()
    if program is None:
        print("replay page bench: Chromium is not installed (scripts/browser-deps.sh)")
        return 1
    folder = args.keep or tempfile.mkdtemp(prefix="tarnvik-replay-bench-")
    os.makedirs(folder, exist_ok=True)
    try:
        truth = synthetic_match.write(folder, args.minutes, args.rate)
        page = os.path.join(folder, "replay.html")
        start = time.monotonic()
        subprocess.run([sys.executable, os.path.join(ROOT, "scripts", "replay.py"), truth,
                        "--logs", folder, "-o", page], check=True, stdout=subprocess.DEVNULL)
        written = time.monotonic() - start
        print(f"truth file: {os.path.getsize(truth)} bytes")
        print(f"page: {os.path.getsize(page)} bytes, written in {written:.1f} s")
        with headless.Chromium(program, timeout=120) as browser:
            opened = []
            for _ in range(3):
                start = time.monotonic()
                browser.open(page)
                browser.evaluate("tarnvikReplay.frames")
                opened.append(time.monotonic() - start)
            print(f"page opened (load event, first frame drawn): best {min(opened):.2f} s, "
                  f"worst {max(opened):.2f} s of {len(opened)}")
            print(f"one frame shown and laid out: {browser.evaluate(DRAW):.3f} ms")
            for speed in ("1", "16"):
                got = browser.evaluate(PLAY % (speed, 5000))
                print(f"playing at {speed}x for 5 s: {got['refreshes']} screen refreshes "
                      f"(mean {got['mean']:.1f} ms, longest {got['longest']:.1f} ms), "
                      f"{got['shown']} frames shown")
    finally:
        if not args.keep:
            shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
