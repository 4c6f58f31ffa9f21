#!/usr/bin/python3
"""A campaign map in the real window, played with the mouse. Map 0: the intro
page holds the game with a bobbing arrow; the tower button and a click on a
cell place a building site; the elf walks there, builds, and the finished tower
is selected with its rings. Map 1: the same build shows the upgrade buttons,
and with a tower in hand a click on the map behind the in-game menu (Esc)
builds nothing."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, EventProgram, artifacts_dir  # noqa: E402
TOWER_BUTTON = (0.03 + 0.065, 1.335 + 0.065)  # centre of "tower" in the layout "ingame"


class Match(EventProgram):
    def __init__(self, display, map_number):
        super().__init__(display, "map_match", map_number)
        self.map = map_number
        if self.window:
            self.park_in_corner()

    def events(self, name):
        return [[int(v) for v in words[1:]] for _, words in list(self.lines) if words and words[0] == name]

    def wait(self, name, timeout=20.0, where=None):
        end = time.time() + timeout
        while time.time() < end:
            found = [e for e in self.events(name) if where is None or where(e)]
            if found:
                return found[-1]
            time.sleep(0.05)
        return None

    def click(self, lx, ly):
        self.display.move(*self.pixel(lx, ly))
        time.sleep(0.15)
        self.display.click()
        time.sleep(0.15)


def difference(a, b, box):
    x0, y0, x1, y1 = box
    total = 0
    for x in range(x0, x1, 2):
        for y in range(y0, y1, 2):
            total += sum(abs(p - q) for p, q in zip(a.getpixel((x, y)), b.getpixel((x, y))))
    return total / (((x1 - x0) // 2) * ((y1 - y0) // 2) * 3)


def box_around(match, lx, ly, half_w, up, down):
    x0, y0 = match.pixel(lx - half_w, ly - up)
    x1, y1 = match.pixel(lx + half_w, ly + down)
    return (x0 - match.x0, y0 - match.y0, x1 - match.x0, y1 - match.y0)


def build_one(match, failures, prefix):
    """The tower button, then the named cell; the elf builds. The site's point."""
    site = match.wait("site")
    if site is None:
        failures.append(f"{prefix}: no site named")
        return None
    sx, sy = site[0] / 1000, site[1] / 1000
    before = match.screenshot(f"{prefix}_before.png")
    match.click(*TOWER_BUTTON)
    if match.wait("placing", 5) is None:
        failures.append(f"{prefix}: the tower button gave no tower in hand")
        return None
    match.display.move(*match.pixel(sx, sy))
    time.sleep(0.4)
    match.screenshot(f"{prefix}_ghost.png")
    match.display.click()
    placed = match.wait("placed", 5)
    if placed is None:
        failures.append(f"{prefix}: the click on the cell placed nothing")
        return None
    match.park_in_corner()
    time.sleep(0.5)
    site_shot = match.screenshot(f"{prefix}_site.png")
    area = box_around(match, sx, sy, 0.06, 0.12, 0.04)
    if difference(before, site_shot, area) < 3:
        failures.append(f"{prefix}: no building site shows at the cell")
    return (sx, sy, before, area)


def look_at_map0(display, failures):
    match = Match(display, 0)
    try:
        if not match.window:
            failures.append("map 0: window not found")
            return
        if match.wait("page", 10, lambda e: e[0] == 0) is None:
            failures.append("map 0: no intro page")
        time.sleep(1.0)
        match.screenshot("map0_intro_a.png")
        time.sleep(0.3)
        match.screenshot("map0_intro_b.png")
        arrow = [y for (y, _) in match.events("arrow")]
        print(f"map 0: the arrow's heights {min(arrow, default=0)} to {max(arrow, default=0)} "
              f"over {len(arrow)} samples")
        if len(arrow) < 5 or max(arrow) - min(arrow) < 100:
            failures.append("map 0: the intro page's arrow does not bob")
        if match.events("paused")[-1:] != [[1, 0]]:
            failures.append("map 0: the intro page does not hold the game")
        start_cell = match.events("elf")[-1:]
        built = build_one(match, failures, "map0")
        if built is None:
            return
        sx, sy, before, area = built
        if match.wait("paused", 5, lambda e: e[0] == 0) is None:
            failures.append("map 0: placing the tower did not let the game go on")
        if match.wait("working", 20) is None:
            failures.append("map 0: the elf never started work")
        else:
            cells = match.events("elf")
            print(f"map 0: the elf went from {start_cell} over {len(cells)} cells")
            if len(cells) < 4:
                failures.append("map 0: the elf did not walk to the site")
            time.sleep(0.3)
            match.screenshot("map0_working.png")
        if match.wait("built", 10) is None:
            failures.append("map 0: the tower was never finished")
        if match.wait("selected", 5, lambda e: e[0] == 1) is None:
            failures.append("map 0: the finished tower is not selected")
        time.sleep(0.8)
        done = match.screenshot("map0_selected.png")
        # The rings about the tower reach well beyond its own cell.
        ring_area = box_around(match, sx, sy, 0.25, 0.2, 0.2)
        if difference(before, done, ring_area) < 6:
            failures.append("map 0: no tower and rings show")
        if match.events("upgrades")[-1:] == [[1, 0]]:
            failures.append("map 0: upgrade buttons show on a map without upgrades")
    finally:
        match.close()


def look_at_map1(display, failures):
    match = Match(display, 1)
    try:
        if not match.window:
            failures.append("map 1: window not found")
            return
        time.sleep(1.5)
        if build_one(match, failures, "map1") is None:
            return
        if match.wait("built", 30) is None:
            failures.append("map 1: the tower was never finished")
        if match.wait("upgrades", 5, lambda e: e[0] == 1) is None:
            failures.append("map 1: the selected tower shows no upgrade buttons")
        time.sleep(0.8)
        match.screenshot("map1_selected.png")

        # A tower in hand, the menu opened with Esc, then a click on a free cell.
        site = match.wait("site", 5, lambda e: len(match.events("site")) >= 2)
        match.click(*TOWER_BUTTON)
        if match.wait("placing", 5) is None:
            failures.append("map 1: the tower button gave no second tower in hand")
            return
        match.park_in_corner()
        match.display.run("xdotool", "windowfocus", "--sync", match.window, check=False)
        match.display.run("xdotool", "key", "Escape")
        if match.wait("menu", 5, lambda e: e[0] == 1) is None:
            failures.append("map 1: Esc did not open the in-game menu")
            return
        placed = match.events("placed")
        match.click(site[0] / 1000, site[1] / 1000)
        time.sleep(1.0)
        match.screenshot("map1_menu_click.png")
        if len(match.events("placed")) != len(placed):
            failures.append("map 1: a click behind the in-game menu placed a tower")
    finally:
        match.close()


def main():
    failures = []
    with Display() as display:
        look_at_map0(display, failures)
        look_at_map1(display, failures)
    for f in failures:
        print("FAIL:", f)
    print(f"screenshots in {artifacts_dir()}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
