#!/usr/bin/python3
"""Monsters and the snowman in the real window, with the shipped content.

Map 0: monsters sled from cell to cell, leave tracks, are worn down and frozen
by a thrower's snowballs and die. Map 4: the snowman sleeps until a click on it
while a monster is in its reach, then throws."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, EventProgram  # noqa: E402


class Sandbox(EventProgram):
    """The sandbox program on one map, its event lines collected as they come."""

    def __init__(self, display, map_number):
        super().__init__(display, "monster_sandbox", map_number)
        if self.window:
            self.display.move(*self.pixel(1.95, 1.45))  # the cursor out of the way

    @property
    def events(self):
        """(time, name, value) of each line."""
        return [(t, words[0], int(words[1]) if len(words) > 1 else 0) for t, words in list(self.lines) if words]

    def count(self, name, since=0.0):
        return sum(1 for t, n, _ in self.events if n == name and t >= since)

    def last(self, name):
        values = [v for _, n, v in self.events if n == name]
        return values[-1] if values else None

    def wait_for(self, name, timeout):
        end = time.time() + timeout
        while time.time() < end:
            if self.count(name):
                return True
            time.sleep(0.05)
        return False


def changed_pixels(a, b, box):
    x0, y0, x1, y1 = box
    return sum(1 for x in range(x0, x1, 3) for y in range(y0, y1, 3)
               if sum(abs(p - q) for p, q in zip(a.getpixel((x, y)), b.getpixel((x, y)))) > 90)


def map0(display, failures):
    box = Sandbox(display, 0)
    try:
        if not box.window:
            failures.append("map 0: window not found")
            return
        time.sleep(3.0)
        first = box.screenshot("monsters_map0_a.png")
        time.sleep(2.0)
        second = box.screenshot("monsters_map0_b.png")
        box.wait_for("killed", 15)
        box.screenshot("monsters_map0_c.png")
    finally:
        box.close()
    for name, least in (("spawn", 3), ("leg", 10), ("frozen", 1), ("killed", 1)):
        if box.count(name) < least:
            failures.append(f"map 0: {box.count(name)} '{name}' events, wanted at least {least}")
    if not (box.last("tracks") or 0) > 0:
        failures.append("map 0: no sled tracks on the ground")
    # The upper left of the path, where the monsters come out and are hit.
    moved = changed_pixels(first, second, (0, 60, box.w // 2, box.h // 2))
    print(f"map 0: {moved} sampled pixels changed in two seconds")
    if moved < 50:
        failures.append("map 0: nothing moves on the path")


def map4(display, failures):
    box = Sandbox(display, 4)
    try:
        if not box.window:
            failures.append("map 4: window not found")
            return
        if not box.wait_for("in_reach", 20):
            failures.append("map 4: no monster came within the snowman's reach")
            return
        time.sleep(0.5)
        box.screenshot("monsters_map4_asleep.png")
        if box.count("woke") or box.count("throw"):
            failures.append("map 4: the snowman woke without a click")
        box.display.move(*box.pixel(1.36, 0.18))
        time.sleep(0.2)
        clicked = time.time()
        box.display.click()
        time.sleep(0.75)
        box.screenshot("monsters_map4_throwing.png")
        time.sleep(1.5)
        box.screenshot("monsters_map4_later.png")
    finally:
        box.close()
    if not box.count("woke", since=clicked - 0.5):
        failures.append("map 4: the click did not wake the snowman")
    if box.count("throw", since=clicked) < 2:
        failures.append(f"map 4: {box.count('throw', since=clicked)} throws after the click")


def main():
    failures = []
    with Display() as display:
        map0(display, failures)
    with Display() as display:
        map4(display, failures)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
