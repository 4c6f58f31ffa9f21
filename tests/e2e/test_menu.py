#!/usr/bin/python3
"""The main menu in the real window, as a player reaches it: Esc skips the
splashes, the loading picture shows while the game loads, then the menu with
its snow and lanterns answers the pointer; "Campaign" opens the campaign
sub-menu, its "Back" closes it, "Survive" starts a match whose in-game menu
leads back to the main menu, and "Exit" ends the program with exit code 0.
Prints the time from the start to the interactive menu."""
import os
import subprocess
import sys
import time

from PIL import Image, ImageChops, ImageStat
from Xlib import X, display as xdisplay

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import ASSETS, Display, artifacts_dir, end_program, program, wait_for  # noqa: E402

# Buttons of the layout "main_menu" on the 2.0 x 1.5 logical screen: x, y, width, height.
BUTTONS = {
    "game": (1.48, 0.46, 0.4609, 0.1094),
    "survive": (1.48, 0.59, 0.4609, 0.1094),
    "scores": (1.48, 0.85, 0.4609, 0.1094),
    "exit": (1.48, 0.98, 0.4609, 0.1094),
}
SUBMENU = {"continue": BUTTONS["survive"], "ngback": BUTTONS["scores"]}
# The match's "Menu" button and the in-game menu's way back to the main menu (layout "ingame").
TOMENU = (1.545, 0.083, 0.2207, 0.0742)
EXITA = (0.7693, 0.84, 0.4609, 0.1094)
# The game polls its buttons once a frame, and a loaded machine draws few frames.
CLICK_HOLD = 0.5
# How often a wait looks at the screen again, in seconds.
POLL = 0.01
# Open sky, where only the snow moves: left of the moon, and right of the title.
SKIES = ((0.02, 0.24, 0.4, 0.5), (1.6, 0.02, 0.38, 0.4))


class Screen:
    """Fast reads of the client area straight from the X server."""

    def __init__(self, name, x, y, w, h):
        self.d = xdisplay.Display(name)
        self.root = self.d.screen().root
        self.x, self.y, self.w, self.h = x, y, w, h

    def box(self, logical):
        lx, ly, lw, lh = logical
        return (self.x + int(lx / 2 * self.w), self.y + int(ly / 1.5 * self.h),
                max(1, int(lw / 2 * self.w)), max(1, int(lh / 1.5 * self.h)))

    def pixels(self, logical):
        x, y, w, h = self.box(logical)
        raw = self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF).data
        return [(raw[i + 2], raw[i + 1], raw[i]) for i in range(0, len(raw), 4)]

    def mean(self, logical):
        px = self.pixels(logical)
        return tuple(sum(p[k] for p in px) / len(px) for k in range(3))

    def image(self):
        """The whole client area at once, quicker than a screenshot tool."""
        raw = self.root.get_image(self.x, self.y, self.w, self.h, X.ZPixmap, 0xFFFFFFFF).data
        return Image.frombytes("RGB", (self.w, self.h), bytes(raw), "raw", "BGRX")

    def centre(self, logical):
        x, y, w, h = self.box(logical)
        return x + w // 2, y + h // 2

    def close(self):
        self.d.close()


def difference(a, b):
    return sum(abs(x - y) for p, q in zip(a, b) for x, y in zip(p, q)) / (3 * len(a))


def changed_pixels(a, b):
    return sum(1 for p, q in zip(a, b) if max(abs(x - y) for x, y in zip(p, q)) > 40)


def looks_like_campaign_button(c):
    # Red with the white of its text, unlike the dark sky or the red title behind it.
    return c[0] > 120 and c[1] > 80 and c[0] > c[2] + 10


def looks_like_loading_picture(screen, picture, seen):
    # The picture drawn over the whole client area, as the file has it.
    image = screen.image()
    if ImageStat.Stat(ImageChops.difference(image, picture)).mean < [12, 12, 12]:
        seen.append(image)
    return bool(seen)


def main():
    out = artifacts_dir()
    failures = []
    with Display() as d:
        started = time.time()
        proc = subprocess.Popen([program("frostmarrow")], cwd=ASSETS, env=d.env(),
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        screen = None
        try:
            window = d.find_window("Frostmarrow", timeout=15)
            if window is None:
                print("no window titled Frostmarrow within 15 s")
                return 1
            x, y, w, h = d.geometry(window)
            screen = Screen(d.name, x, y, w, h)

            def shot(name):
                path = os.path.join(out, name + ".png")
                d.screenshot(path).crop((x, y, x + w, y + h)).save(path)
                print("screenshot:", path)

            # The pointer inside the window gives it the keyboard; Esc skips the splashes.
            d.move(x + w - 1, y)
            d.run("xdotool", "key", "Escape")
            loading = Image.open(os.path.join(ASSETS, "tex", "loading.jpg")).convert("RGB").resize((w, h))
            seen = []
            loading_seen = wait_for(lambda: looks_like_loading_picture(screen, loading, seen), 5, 0.002)
            if wait_for(lambda: looks_like_campaign_button(screen.mean(BUTTONS["game"])), 20, POLL):
                print(f"menu up {time.time() - started:.2f} s after the start")
            else:
                failures.append("no main menu within 20 s of Esc")
            if loading_seen:
                seen[0].save(os.path.join(out, "menu_loading.png"))
            print("loading picture seen:", loading_seen)
            time.sleep(1.5)  # the buttons' fades
            shot("menu")

            # "Campaign": the sub-menu takes the place of the main buttons.
            def click_on(logical):
                # Held, and let go where it was pressed, over a few frames each.
                d.move(*screen.centre(logical))
                time.sleep(0.3)
                d.click(hold=CLICK_HOLD)
                time.sleep(0.3)

            before_survive = screen.pixels(BUTTONS["survive"])
            click_on(BUTTONS["game"])
            time.sleep(1.5)
            shot("menu_campaign")
            if looks_like_campaign_button(screen.mean(BUTTONS["game"])):
                failures.append("the campaign button stayed after its click")
            if difference(before_survive, screen.pixels(SUBMENU["continue"])) < 10:
                failures.append("no continue button where survive was")

            # "Back": the main buttons again.
            click_on(SUBMENU["ngback"])
            d.move(x + w - 1, y)
            if not wait_for(lambda: looks_like_campaign_button(screen.mean(BUTTONS["game"])), 3, POLL):
                failures.append("the main buttons did not come back after ngback")
            time.sleep(1.0)
            shot("menu_back")

            # Snow falls, flakes the size of a few pixels: the sky changes from frame to frame.
            skies = [screen.pixels(box) for box in SKIES]
            time.sleep(1.0)
            moved = sum(changed_pixels(sky, screen.pixels(box)) for sky, box in zip(skies, SKIES))
            print("sky pixels changed in 1 s:", moved)
            if moved < 20:
                failures.append("nothing moves in the sky: no snow")

            # "Survive": a match, then back through the in-game menu.
            before_tomenu = screen.pixels(TOMENU)
            click_on(BUTTONS["survive"])
            time.sleep(1.5)
            shot("menu_survive")
            if looks_like_campaign_button(screen.mean(BUTTONS["game"])):
                failures.append("the main menu stayed after survive")
            if difference(before_tomenu, screen.pixels(TOMENU)) < 10:
                failures.append("no match display after survive")
            click_on(TOMENU)
            time.sleep(1.0)
            shot("menu_ingame_menu")
            click_on(EXITA)
            d.move(x + w - 1, y)
            if not wait_for(lambda: looks_like_campaign_button(screen.mean(BUTTONS["game"])), 5, POLL):
                failures.append("no main menu after the in-game menu's exit")
            time.sleep(1.0)
            shot("menu_after_match")

            # "Exit": the program ends with exit code 0.
            click_on(BUTTONS["exit"])
            try:
                code = proc.wait(timeout=5)
                print(f"exited with {code}")
                if code != 0:
                    failures.append(f"exit code {code} after exit")
            except subprocess.TimeoutExpired:
                failures.append("still running 5 s after exit was clicked")
        finally:
            if screen:
                screen.close()
            end_program(proc)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
