#!/usr/bin/python3
"""Full screen under a window manager, on a 16:9 desktop (1920 x 1080) and a
5:4 one (1280 x 1024): the 4:3 picture is scaled to the largest size that fits,
centred between black bars, and a click lands on the button drawn under the
pointer. A settings file edited to another shape (1280 x 720) changes none of
it: the logical screen is 4:3 whatever the back buffer's size."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import (WINDOWED_SETTINGS, Display, GameRun, close_all, mean_difference,  # noqa: E402
                      start_window_manager)

# Screen, settings size, and the picture: on 1920 x 1080, 1440 x 1080 from
# x = 240; on 1280 x 1024, 1280 x 960 from y = 32.
CASES = (
    ((1920, 1080), (1024, 768), (240, 0, 1680, 1080)),
    ((1920, 1080), (1280, 720), (240, 0, 1680, 1080)),
    ((1280, 1024), (1280, 720), (0, 32, 1280, 992)),
)
# Centres on the logical 2 x 1.5 screen, as the layout places them.
CHANGE_BUTTON = (0.21, 0.19)
PROFILES_PANEL = (0.1, 0.24, 0.75, 1.325)


def settings(width, height):
    return (WINDOWED_SETTINGS.replace("fullscreen 0", "fullscreen 1")
            .replace("width 1024", f"width {width}").replace("height 768", f"height {height}"))


def black_share(image, box):
    pixels = list(image.crop(box).getdata())
    return sum(1 for p in pixels if max(p) <= 8) / len(pixels)


def bars(screen, picture):
    """The two black bars beside or above and below the picture."""
    left, top, right, bottom = picture
    if left > 0:
        return (("left", (0, 0, left, bottom)), ("right", (right, 0, screen[0], bottom)))
    return (("top", (0, 0, right, top)), ("bottom", (0, bottom, right, screen[1])))


def edges(picture):
    """Strips just inside the picture along its bars."""
    left, top, right, bottom = picture
    if left > 0:
        return (("left", (left, top, left + 8, bottom)), ("right", (right - 8, top, right, bottom)))
    return (("top", (left, top, right, top + 8)), ("bottom", (left, bottom - 8, right, bottom)))


class Letterboxed(GameRun):
    """The run with its logical points placed in the picture, not the screen."""

    picture = None

    def at(self, lx, ly):
        left, top, right, bottom = self.picture
        return (int(self.x + left + lx * (right - left) / 2),
                int(self.y + top + ly * (bottom - top) / 1.5))

    def region(self, l, t, r, b):
        (x0, y0), (x1, y1) = self.at(l, t), self.at(r, b)
        return (x0 - self.x, y0 - self.y, x1 - self.x, y1 - self.y)


def run_case(screen, size, picture):
    failures = []
    with Display(size=f"{screen[0]}x{screen[1]}x24") as d:
        d.write_player_file("e2e.s", settings(*size))
        manager = start_window_manager(d)
        try:
            Letterboxed.picture = picture
            run = Letterboxed(d, f"fullscreen_{screen[0]}x{screen[1]}_{size[0]}x{size[1]}")
            try:
                if (run.x, run.y, run.w, run.h) != (0, 0) + screen:
                    failures.append(f"full screen covers {run.w}x{run.h} at {run.x},{run.y}")
                menu = run.shot("menu")
                for name, box in bars(screen, picture):
                    share = black_share(menu, box)
                    if share < 1.0:
                        failures.append(f"the {name} bar is {share:.1%} black")
                # The picture reaches both bars: the menu's background is drawn to its edges.
                for name, box in edges(picture):
                    if black_share(menu, box) > 0.5:
                        failures.append(f"the picture does not reach its {name} edge")

                # "change" clicked where it is drawn opens the profiles panel.
                run.click(CHANGE_BUTTON)
                time.sleep(1.5)
                panel = run.shot("profiles")
                if mean_difference(menu, panel, run.region(*PROFILES_PANEL)) < 10:
                    failures.append("a click on the drawn \"change\" did not open the profiles panel")
                if any(black_share(panel, box) < 1.0 for _, box in bars(screen, picture)):
                    failures.append("the bars are not black with the panel open")
            finally:
                problem = run.close()
                if problem:
                    failures.append(problem)
        finally:
            close_all(manager)
    return [f"{screen[0]}x{screen[1]} screen, {size[0]}x{size[1]} settings: {f}" for f in failures]


def main():
    failures = []
    for screen, size, picture in CASES:
        failures += run_case(screen, size, picture)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
