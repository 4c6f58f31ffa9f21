#!/usr/bin/python3
"""A match in the real window, reached through the boot and the set-ups of the
game: survive with the map, the HUD, the turning clock hand, the blinking
lights and the sparkles, left through the in-game menu for the main menu; map 0
with its first tutorial page; map 4 with the pile, its presents and its props;
a lost map 1 whose in-game menu opens over the lose dialog, drawn above it, and
whose "continue" leaves the dialog up."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, EventProgram, artifacts_dir, mean_difference  # noqa: E402
from test_campaign import layout_boxes  # noqa: E402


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


def lost_map_menu(failures):
    """The in-game menu over the running map, then over the lose dialog: the
    menu's panel looks the same both times (the dialog does not show through),
    and after "continue" the dialog shows as before the menu."""
    boxes = layout_boxes("ingame")

    def region(m, name):
        l, t, r, b = boxes[name]
        return m.box(l, t, r - l, b - t)

    with Display() as d:
        m = Match(d, "map", "1", "lose")
        try:
            check(m.window is not None, "lost map: no window", failures)
            if not m.window:
                return
            check(m.wait_for(lambda: m.values("match") == [1], 40), "lost map: no match", failures)
            m.display.run("xdotool", "key", "Escape")
            check(m.wait_for(lambda: m.values("menu")[-1:] == [1], 5), "lost map: Esc opened no menu", failures)
            m.park_in_corner()
            time.sleep(1.5)
            menu_over_map = m.screenshot("match_lost_menu_over_map.png")
            l, t, r, b = boxes["continue"]
            go_on = ((l + r) / 2, (t + b) / 2)
            m.click(*go_on)
            check(m.wait_for(lambda: m.values("dialog")[-1:] == [1], 10), "lost map: no lose dialog", failures)
            m.park_in_corner()
            time.sleep(1.5)
            dialog = m.screenshot("match_lost_dialog.png")
            m.display.run("xdotool", "key", "Escape")
            check(m.wait_for(lambda: m.values("menu")[-1:] == [1], 5), "lost map: Esc opened no menu over the dialog",
                  failures)
            time.sleep(1.5)
            menu_over_dialog = m.screenshot("match_lost_menu_over_dialog.png")
            panel = region(m, "gamemenu0")
            check(mean_difference(menu_over_map, menu_over_dialog, panel) < 8,
                  f"lost map: the dialog shows through the menu "
                  f"({mean_difference(menu_over_map, menu_over_dialog, panel):.1f})", failures)
            check(mean_difference(dialog, menu_over_dialog, panel) > 15, "lost map: the menu is not drawn", failures)
            m.click(*go_on)
            check(m.wait_for(lambda: m.values("menu")[-1:] == [0], 5), "lost map: continue left the menu up", failures)
            m.park_in_corner()
            time.sleep(1.5)
            after = m.screenshot("match_lost_dialog_after_continue.png")
            check(m.values("dialog")[-1:] == [1], "lost map: the dialog went with the menu", failures)
            lose = region(m, "lose_bg")
            check(mean_difference(dialog, after, lose) < 8, "lost map: the dialog looks different after continue",
                  failures)
        finally:
            m.close()


def main():
    failures = []
    lost_map_menu(failures)
    survive(failures)
    campaign_map(0, failures)
    campaign_map(4, failures)
    for f in failures:
        print("FAIL:", f)
    print("screenshots in", artifacts_dir())
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
