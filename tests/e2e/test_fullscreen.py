#!/usr/bin/python3
"""Full screen on a 16:9 desktop (1920 x 1080, under a window manager): the
4:3 picture is scaled to the largest size that fits, centred between black
bars, and a click lands on the button drawn under the pointer."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import (WINDOWED_SETTINGS, Display, GameRun, close_all, mean_difference,  # noqa: E402
                      start_window_manager)

SCREEN = (1920, 1080)
FULLSCREEN_SETTINGS = WINDOWED_SETTINGS.replace("fullscreen 0", "fullscreen 1")
# The picture: 1440 x 1080 from x = 240; bars of 240 on either side.
PICTURE = (240, 0, 1680, 1080)
# Centres on the logical 2 x 1.5 screen, as the layout places them.
CHANGE_BUTTON = (0.21, 0.19)
PROFILES_PANEL = (0.1, 0.24, 0.75, 1.325)


def black_share(image, box):
    pixels = list(image.crop(box).getdata())
    return sum(1 for p in pixels if max(p) <= 8) / len(pixels)


class Letterboxed(GameRun):
    """The run with its logical points placed in the picture, not the screen."""

    def at(self, lx, ly):
        left, top, right, bottom = PICTURE
        return (int(self.x + left + lx * (right - left) / 2),
                int(self.y + top + ly * (bottom - top) / 1.5))

    def region(self, l, t, r, b):
        (x0, y0), (x1, y1) = self.at(l, t), self.at(r, b)
        return (x0 - self.x, y0 - self.y, x1 - self.x, y1 - self.y)


def main():
    failures = []
    with Display(size=f"{SCREEN[0]}x{SCREEN[1]}x24") as d:
        d.write_player_file("e2e.s", FULLSCREEN_SETTINGS)
        manager = start_window_manager(d)
        try:
            run = Letterboxed(d, "fullscreen")
            try:
                if (run.x, run.y, run.w, run.h) != (0, 0) + SCREEN:
                    failures.append(f"full screen covers {run.w}x{run.h} at {run.x},{run.y}")
                menu = run.shot("menu")
                left, top, right, bottom = PICTURE
                for name, box in (("left", (0, 0, left, bottom)), ("right", (right, 0, SCREEN[0], bottom))):
                    share = black_share(menu, box)
                    if share < 1.0:
                        failures.append(f"the {name} bar is {share:.1%} black")
                # The picture reaches both bars: the menu's background is drawn to its edges.
                for name, box in (("left", (left, 0, left + 8, bottom)), ("right", (right - 8, 0, right, bottom))):
                    if black_share(menu, box) > 0.5:
                        failures.append(f"the picture does not reach its {name} edge")

                # "change" clicked where it is drawn opens the profiles panel.
                run.click(CHANGE_BUTTON)
                time.sleep(1.5)
                panel = run.shot("profiles")
                if mean_difference(menu, panel, run.region(*PROFILES_PANEL)) < 10:
                    failures.append("a click on the drawn \"change\" did not open the profiles panel")
                if black_share(panel, (0, 0, left, bottom)) < 1.0 or black_share(panel, (right, 0, SCREEN[0], bottom)) < 1.0:
                    failures.append("the bars are not black with the panel open")
            finally:
                problem = run.close()
                if problem:
                    failures.append(problem)
        finally:
            close_all(manager)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
