#!/usr/bin/python3
"""A match in the real window, reached through the boot and the set-ups of the
game: survive with the map, the HUD, the turning clock hand, the blinking
lights and the sparkles, left through the in-game menu for the main menu; map 0
with its first tutorial page; map 4 with the pile, its presents and its props."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, EventProgram, artifacts_dir  # noqa: E402


class Match(EventProgram):
    """match_view on one set-up, its event lines collected as they come."""

    def __init__(self, display, *args):
        super().__init__(display, "match_view", *args)
        if self.window:
            self.point(1.0, 1.0)

    @property
    def events(self):
        """(name, value) of each line."""
        return [(words[0], int(words[1]) if len(words) > 1 else 0) for _, words in list(self.lines) if words]

    def point(self, lx, ly):
        self.display.move(*self.pixel(lx, ly))

    def click(self, lx, ly):
        self.point(lx, ly)
        time.sleep(0.2)
        self.display.click()

    def values(self, name):
        return [v for n, v in self.events if n == name]

    def wait_for(self, test, timeout):
        end = time.time() + timeout
        while time.time() < end:
            if test():
                return True
            time.sleep(0.05)
        return test()

    def box(self, lx, ly, lw, lh):
        """A region of a screenshot in logical units."""
        x, y = int(lx * self.w / 2), int(ly * self.h / 1.5)
        return (x, y, x + int(lw * self.w / 2), y + int(lh * self.h / 1.5))


def changed_pixels(a, b, box):
    pa, pb = a.crop(box).getdata(), b.crop(box).getdata()
    return sum(1 for p, q in zip(pa, pb) if sum(abs(x - y) for x, y in zip(p, q)) > 60)


def check(condition, message, failures):
    if not condition:
        failures.append(message)


def survive(failures):
    with Display() as d:
        m = Match(d, "survive")
        try:
            check(m.window is not None, "survive: no window", failures)
            if not m.window:
                return
            check(m.wait_for(lambda: m.values("match") == [4], 40), "survive: no match on map 4", failures)
            time.sleep(1.0)
            first = m.screenshot("match_survive_1.png")
            start = max(m.values("clock") or [0])
            m.wait_for(lambda: max(m.values("clock") or [0]) >= start + 4, 10)
            second = m.screenshot("match_survive_2.png")
            seconds = m.values("clock")
            check(seconds[:1] == [0] and max(seconds) >= 4, f"survive: the clock does not count: {seconds}", failures)
            hand = m.box(1.785, 0.02, 0.1992, 0.1992)
            check(changed_pixels(first, second, hand) > 30, "survive: the clock hand did not turn", failures)
            check(len(m.values("lights")) >= 3, f"survive: the lights do not blink: {m.values('lights')}", failures)
            bursts = m.values("sparkles")
            check(len(bursts) >= 2 and max(bursts) >= 50, f"survive: no sparkle bursts: {bursts}", failures)

            # Leaving: the in-game menu, then its exit to the main menu.
            m.click(1.545 + 0.11, 0.083 + 0.037)
            time.sleep(1.0)
            m.screenshot("match_survive_menu.png")
            m.click(0.7693 + 0.23, 0.84 + 0.055)
            check(m.wait_for(lambda: m.values("left") != [] or ("left", 0) in m.events, 5),
                  "survive: leaving did not end the match", failures)
            time.sleep(1.0)
            m.screenshot("match_survive_left.png")
            check(m.proc.poll() is None, "survive: the program ended on leaving", failures)
        finally:
            m.close()


def campaign_map(number, failures):
    with Display() as d:
        m = Match(d, "map", str(number))
        try:
            check(m.window is not None, f"map {number}: no window", failures)
            if not m.window:
                return
            check(m.wait_for(lambda: m.values("match") == [number], 40), f"map {number}: no match", failures)
            check(m.wait_for(lambda: m.values("help") == [1], 5), f"map {number}: no tutorial page", failures)
            time.sleep(2.0)
            m.screenshot(f"match_map{number}.png")
            check(m.values("clock") == [35 + 5 * number],
                  f"map {number}: the clock should stand at its set-up seconds: {m.values('clock')}", failures)
        finally:
            m.close()


def main():
    failures = []
    survive(failures)
    campaign_map(0, failures)
    campaign_map(4, failures)
    for f in failures:
        print("FAIL:", f)
    print("screenshots in", artifacts_dir())
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
