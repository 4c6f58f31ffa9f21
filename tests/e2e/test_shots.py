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

SHOTS = 20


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


def main():
    source = os.environ.get("FROSTMARROW_SOURCE", os.path.join(os.path.dirname(__file__), "../.."))
    assets = os.path.join(source, "assets")
    out = artifacts_dir()
    frames = []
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
            time.sleep(0.5)
            for i in range(SHOTS):
                image = display.screenshot(os.path.join(out, f"shots_{i:02d}.png"))
                frames.append(Frame(image, geometry))
                time.sleep(0.25)
            if proc.poll() is not None:
                print(f"FAIL: the sandbox ended with {proc.returncode}")
                return 1
        finally:
            close_all(proc)

    # Regions clear of the targets, the sleigh and the sparkles along the bottom.
    seen = {
        # From (0.15, 0.5) toward the target at (0.8, 0.5).
        "snowball": [f.count(0.2, 0.45, 0.7, 0.55) for f in frames],
        # Sparks arching up to 0.09 above the beam from (1.1, 0.5) to (1.8, 0.5).
        "laser sparks": [f.count(1.25, 0.38, 1.7, 0.46) for f in frames],
        # 0.9 of the way from (0.15, 1.25) toward (0.8, 1.25): a strip along the lane.
        "lightning strip": [f.count(0.2, 1.2, 0.7, 1.29) for f in frames],
        # The arc from (1.1, 1.25) to (1.8, 1.25) rises 0.25 above the line.
        "rocket on its arc": [f.count(1.2, 0.95, 1.7, 1.15) for f in frames],
    }
    # The splash at the rocket's target: far brighter than the target alone.
    splash = [f.count(1.72, 1.12, 1.88, 1.3, level=700) for f in frames]
    seen["rocket splash"] = [n - min(splash) for n in splash]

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
