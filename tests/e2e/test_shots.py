#!/usr/bin/python3
"""The shots sandbox in the real window: snowballs fly, the laser's sparks arch
over its beam, the lightning strip reaches toward its target, rockets climb on
their arc and splash on landing, and the sleigh's reindeer run."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, artifacts_dir, close_all, program  # noqa: E402

SHOTS = 20        # screenshots at least
DEADLINE = 90.0   # seconds of sampling at most


def lit(pixel, level=240):
    return sum(pixel) > level


class Frame:
    """One screenshot, read in the game's logical units (2.0 by 1.5)."""

    def __init__(self, image, geometry):
        self.image = image
        self.x0, self.y0, self.w, self.h = geometry

    def pixel(self, lx, ly):
        return self.image.getpixel((self.x0 + int(lx / 2.0 * self.w), self.y0 + int(ly / 1.5 * self.h)))

    def count(self, x0, y0, x1, y1, level=240, step=0.004):
        n = 0
        y = y0
        while y < y1:
            x = x0
            while x < x1:
                n += lit(self.pixel(x, y), level)
                x += step
            y += step
        return n

    def signature(self, x0, y0, x1, y1, step=0.006):
        """The region's pixels, coarsely sampled, to tell frames apart."""
        out = []
        y = y0
        while y < y1:
            x = x0
            while x < x1:
                out.append(self.pixel(x, y))
                x += step
            y += step
        return out


def sightings(frame):
    """Lit samples of each moving thing in one frame, by name."""
    # Regions clear of the targets, the sleigh and the sparkles along the bottom.
    return {
        # From (0.15, 0.5) toward the target at (0.8, 0.5).
        "snowball": frame.count(0.2, 0.45, 0.7, 0.55),
        # Sparks arching up to 0.09 above the beam from (1.1, 0.5) to (1.8, 0.5).
        "laser sparks": frame.count(1.25, 0.38, 1.7, 0.46),
        # 0.9 of the way from (0.15, 1.25) toward (0.8, 1.25): a strip along the lane.
        "lightning strip": frame.count(0.2, 1.2, 0.7, 1.29),
        # The arc from (1.1, 1.25) to (1.8, 1.25) rises 0.25 above the line.
        "rocket on its arc": frame.count(1.2, 0.95, 1.7, 1.15),
        # The splash at the rocket's target: far brighter than the target alone.
        "rocket splash": frame.count(1.72, 1.12, 1.88, 1.3, level=700),
    }


def seen_counts(counts):
    """Per name, the lit samples of every frame; the splash over the darkest frame."""
    seen = {name: [c[name] for c in counts] for name in counts[0]}
    seen["rocket splash"] = [n - min(seen["rocket splash"]) for n in seen["rocket splash"]]
    return seen


def all_shown(counts):
    return bool(counts) and all(any(n >= 8 for n in c) for c in seen_counts(counts).values())


def main():
    source = os.environ.get("FROSTMARROW_SOURCE", os.path.join(os.path.dirname(__file__), "../.."))
    assets = os.path.join(source, "assets")
    out = artifacts_dir()
    frames = []
    counts = []
    with Display() as display:
        proc = subprocess.Popen([program("shots_sandbox")], cwd=assets, env=display.env())
        try:
            window = display.find_window("Frostmarrow")
            if not window:
                print("FAIL: window not found")
                return 1
            geometry = display.geometry(window)
            x0, y0, w, h = geometry
            display.move(x0 + w - 3, y0 + h - 3)  # the cursor sprite out of the way
            # The first pictures are drawn a moment after the window shows.
            first = time.time() + 20
            while time.time() < first:
                frame = Frame(display.screenshot(os.path.join(out, "shots_first.png")), geometry)
                if frame.count(0.02, 0.02, 0.45, 0.35) >= 100:
                    break
                time.sleep(0.2)
            time.sleep(0.5)
            # The sparks, the arcs and the splashes come and go with the shots'
            # own timing and chance, and a busy machine takes longer over each
            # screenshot: sample until each has shown once (or the deadline),
            # never fewer than SHOTS pictures.
            end = time.time() + DEADLINE
            i = 0
            while i < SHOTS or (time.time() < end and not all_shown(counts)):
                image = display.screenshot(os.path.join(out, f"shots_{i:02d}.png"))
                frames.append(Frame(image, geometry))
                counts.append(sightings(frames[-1]))
                i += 1
                time.sleep(0.25)
            if proc.poll() is not None:
                print(f"FAIL: the sandbox ended with {proc.returncode}")
                return 1
        finally:
            close_all(proc)

    seen = seen_counts(counts)
    failed = False
    for name, counts in seen.items():
        shown = sum(1 for n in counts if n >= 8)
        print(f"{name}: shown in {shown} of {len(frames)} screenshots (lit samples {counts})")
        if shown == 0:
            print(f"FAIL: no {name} in the window")
            failed = True

    # The sleigh is always there; its reindeer change their frames while they run.
    sleigh = [f.count(0.02, 0.02, 0.45, 0.35) for f in frames]
    if min(sleigh) < 100:
        print(f"FAIL: the sleigh is missing (lit samples {sleigh})")
        failed = True
    reindeer = [f.signature(0.18, 0.1, 0.45, 0.35) for f in frames]
    changes = sum(1 for a, b in zip(reindeer, reindeer[1:]) if a != b)
    print(f"sleigh: lit samples {min(sleigh)} or more; reindeer changed between {changes} screenshot pairs")
    if changes == 0:
        print("FAIL: the reindeer never move")
        failed = True
    print(f"screenshots in {out}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
