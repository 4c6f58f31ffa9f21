#!/usr/bin/python3
"""Towers in the real window, with the shipped content: a building site and a
tower of every type beside the path of map 1. Every family fires at the
monsters; the towers that must face their target turn one notch at a time; the
stars of the three final snowball towers blink."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, EventProgram  # noqa: E402

FAMILIES = {
    "single snowball": (1, 11, 111, 1110), "double snowball": (12, 121, 1210),
    "triple snowball": (13, 131, 1310), "rocket": (112, 1120), "laser": (113, 1130),
    "cold wind": (122, 1220), "lightning": (123, 1230), "noise burst": (132, 1320),
    "sound cone": (133, 1330),
}
# They never snap to their target: every change of facing is a turning tick.
TURN_ONLY = (112, 1120, 113, 1130, 122, 1220, 133, 1330, 132, 1320)
STARS = (1110, 1210, 1310)


class Sandbox(EventProgram):
    def __init__(self, display):
        super().__init__(display, "tower_sandbox")
        if self.window:
            self.park_in_corner()

    def events(self, name):
        return [[int(v) for v in words[1:]] for _, words in list(self.lines) if words and words[0] == name]

    def image_pixel(self, lx, ly):
        """Pixel of a logical point in a screenshot of the window."""
        return int(lx * self.w / 2), int(ly * self.h / 1.5)


def brightness(image, box):
    x0, y0, x1, y1 = box
    return sum(sum(image.getpixel((x, y))) for x in range(x0, x1) for y in range(y0, y1))


def main():
    failures = []
    with Display() as display:
        box = Sandbox(display)
        try:
            if not box.window:
                print("FAIL: window not found")
                return 1
            time.sleep(3.0)
            frames = []
            for i in range(10):  # a little over a second
                frames.append(box.screenshot(f"towers_{i}.png"))
                time.sleep(0.1)
            end = time.time() + 25
            while time.time() < end:
                fired = {t for (t,) in box.events("fire")}
                if all(fired & set(types) for types in FAMILIES.values()):
                    break
                time.sleep(0.25)
            box.screenshot("towers_later.png")
        finally:
            box.close()

    towers = {t: (x / 1000, y / 1000) for t, x, y in box.events("tower")}
    if len(towers) != 23 or 0 not in towers:
        failures.append(f"{len(towers)} towers placed, wanted a building site and all 22 types")
    fired = {t for (t,) in box.events("fire")}
    for family, types in FAMILIES.items():
        if not fired & set(types):
            failures.append(f"no {family} tower fired")
    print(f"{len(fired)} of 22 types fired: {sorted(fired)}")

    turns = box.events("turn")
    single = [t for t, n in turns if t in TURN_ONLY and n in (1, 7)]
    jumps = [(t, n) for t, n in turns if t in TURN_ONLY and n not in (1, 7)]
    print(f"{len(turns)} turns, {len(single)} single notches of the turning towers")
    if jumps:
        failures.append(f"towers that only turn jumped: {jumps}")
    if len(single) < 5:
        failures.append("the towers hardly turn")

    # The upper part of each star tower's picture, where its star sits.
    for t in STARS:
        if t not in towers:
            continue
        x, y = towers[t]
        left, top = box.image_pixel(x - 0.03, y - 0.0951 - 0.085)
        right, bottom = box.image_pixel(x + 0.03, y - 0.0951 - 0.035)
        values = [brightness(f, (left, top, right, bottom)) for f in frames]
        spread = (max(values) - min(values)) / max(1, max(values))
        print(f"star of {t}: brightness varies by {spread:.0%} over a second")
        if spread < 0.05:
            failures.append(f"the star of {t} does not blink")

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
