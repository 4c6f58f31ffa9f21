#!/usr/bin/python3
"""The campaign in the real window: "newgame" shows the intro, its "continue"
map 0; the in-game menu opened over the tutorial page holds the page and the
match, even against clicks where the page's buttons stick out of the menu;
Esc opens the in-game menu; a slider let go changes the volume and
"back_set" writes it to the settings file; "replay" starts the map again;
"exita" saves the progress and the main menu's "continue" resumes the map."""
import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from Xlib import X, display as xdisplay  # noqa: E402

from e2e_util import ASSETS, Display, GameRun, mean_difference  # noqa: E402

# Centres of the buttons on the logical 2 x 1.5 screen, as the layouts place them.
MENU_GAME = (1.71, 0.515)
MENU_CONTINUE = (1.71, 0.645)
MENU_NEWGAME = (1.71, 0.775)
STORY_CONTINUE = (1.43, 1.355)
GAME_CONTINUE = (1.0, 0.475)
GAME_REPLAY = (1.0, 0.615)
GAME_SETTINGS = (1.0, 0.755)
GAME_EXITA = (1.0, 0.895)
BACK_SET = (1.0, 1.03)
WIN_CONTINUE = (1.0, 0.875)
# The effects slider: its bar from x 0.6477, 0.7031 wide, at y 0.736.
EFFECTS_SLIDER = (0.6477, 0.7031, 0.736)
MENU_PANEL = (0.72, 0.32, 1.28, 1.08)
STORY_PICTURE = (0.4, 0.1, 1.6, 0.75)


def layout_boxes(name):
    """(left, top, right, bottom) of every element of a layout, by name."""
    boxes, values = {}, {}
    with open(os.path.join(ASSETS, "data", name + ".s")) as f:
        for line in f:
            words = line.split()
            if words == ["}"] and "name" in values:
                left = float(values.get("x", 0)) + float(values.get("animposx", 0))
                top = float(values.get("y", 0)) + float(values.get("animposy", 0))
                boxes[values["name"]] = (left, top, left + float(values.get("width", 0)),
                                         top + float(values.get("height", 0)))
                values = {}
            elif len(words) == 2:
                values[words[0]] = words[1]
    return boxes


def inside(point, box):
    return box[0] <= point[0] <= box[2] and box[1] <= point[1] <= box[3]


def centre(box):
    l, t, r, b = box
    return ((l + r) / 2, (t + b) / 2)


def bare_point(boxes, name, over, menu_buttons):
    """A point on the middle line of a button outside the box `over`, or, when
    none is, one inside it but off the menu's own buttons."""
    l, t, r, b = boxes[name]
    line = [(l + (r - l) * (i + 0.5) / 12, (t + b) / 2) for i in range(12)]
    out = [p for p in line if not inside(p, boxes[over])]
    return (out or [p for p in line if not any(inside(p, boxes[m]) for m in menu_buttons)])[0]


class Run(GameRun):
    """One run of the game on the display, up to its main menu."""

    def __init__(self, d):
        super().__init__(d, "campaign")
        # The last key released is kept until someone takes it: an Esc that
        # came after the splashes would open the in-game menu of the first match.
        self.key("x")
        time.sleep(0.3)

    def click(self, point, settle=1.5):
        super().click(point, settle)

    def drag(self, start, end):
        self.d.move(*self.at(*start))
        time.sleep(0.3)
        self.d.run("xdotool", "mousedown", "1")
        time.sleep(0.3)
        for i in range(1, 6):
            self.d.move(*self.at(start[0] + (end[0] - start[0]) * i / 5, start[1]))
            time.sleep(0.1)
        time.sleep(0.3)
        self.d.run("xdotool", "mouseup", "1")
        time.sleep(0.3)


class ScreenSampler:
    """Boxes of the window read straight from the screen, fast enough to watch
    them ten times a second (a screenshot takes seconds on a busy machine)."""

    def __init__(self, run):
        self.run = run
        self.conn = xdisplay.Display(run.d.name)
        self.root = self.conn.screen().root

    def grab(self, box):
        l, t, r, b = self.run.region(*box)
        return self.root.get_image(self.run.x + l, self.run.y + t, r - l, b - t, X.ZPixmap, 0xFFFFFFFF).data

    @staticmethod
    def changed(a, b):
        """The share of the pixels of two grabs of one box that differ."""
        return sum(1 for i in range(0, len(a), 4) if a[i:i + 3] != b[i:i + 3]) / max(1, len(a) // 4)

    def lights_change(self, boxes, seconds=1.5):
        """The largest share of the display's strips of lights that changed
        within the time. They swap on the game clock every 1.2 s, so they keep
        still only while it does."""
        strips = [boxes[n] for n in ("img_leftA", "img_bottomA")]
        first = [self.grab(box) for box in strips]
        most = 0.0
        end = time.time() + seconds
        while time.time() < end:
            time.sleep(0.1)
            most = max([most] + [self.changed(a, self.grab(box)) for a, box in zip(first, strips)])
        return most

    def close(self):
        self.conn.close()


def finish(run, failures):
    """Closes the window as a user does; the game ends with code 0."""
    problem = run.close()
    if problem:
        failures.append(problem)


def progress(d):
    data = d.read_player_file("e2e.dat", binary=True)
    return struct.unpack("<i", data[:4])[0] if data and len(data) >= 4 else None


def main():
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    with Display() as d:
        run = Run(d)
        try:
            menu = run.shot("menu")
            run.click(MENU_GAME)
            run.click(MENU_NEWGAME, settle=2.5)
            intro = run.shot("intro")
            check(mean_difference(menu, intro, run.region(*STORY_PICTURE)) > 20,
                  "newgame did not show the intro page")
            run.click(STORY_CONTINUE, settle=2.5)
            map0 = run.shot("map0")
            check(mean_difference(intro, map0, run.region(*STORY_PICTURE)) > 20,
                  "the intro's continue did not start the map")
            check(progress(d) == 0, f"progress after map 0 began: {progress(d)}")

            # The in-game menu over the first tutorial page: the page's buttons
            # take no click, not even where they stick out of the menu's panel.
            boxes = layout_boxes("ingame")
            screen = ScreenSampler(run)
            page_alone = screen.grab(boxes["help_bg"])
            run.key("Escape")
            time.sleep(1.5)
            page_under_menu = screen.grab(boxes["help_bg"])
            menu_buttons = ("continue", "replay", "settings", "exita")
            for name in ("help_disable", "help_continue"):
                run.click(bare_point(boxes, name, "gamemenu0", menu_buttons), settle=0.2)
            time.sleep(0.5)
            run.shot("menu_over_page")
            check(screen.changed(page_under_menu, screen.grab(boxes["help_bg"])) < 0.01,
                  "a click on the tutorial page's buttons behind the menu changed the page")
            moved = screen.lights_change(boxes)
            check(moved < 0.01, f"the match ran on behind the menu ({moved:.0%} of its lights changed)")
            # "continue" leaves the page up, and the match paused under it.
            run.click(GAME_CONTINUE, settle=1.5)
            check(screen.changed(page_alone, screen.grab(boxes["help_bg"])) < 0.01,
                  "the tutorial page went with the menu")
            moved = screen.lights_change(boxes)
            check(moved < 0.01, f"the match ran on under the page ({moved:.0%} of its lights changed)")

            # The page's buttons work again; the tutorial is switched off.
            run.click(centre(boxes["help_disable"]))
            moved = screen.lights_change(boxes)
            check(moved > 0.05, f"the match did not run on once the page had gone ({moved:.0%})")
            screen.close()
            playing = run.shot("map0_playing")

            run.key("Escape")
            time.sleep(1.5)
            game_menu = run.shot("game_menu")
            check(mean_difference(playing, game_menu, run.region(*MENU_PANEL)) > 20,
                  "Esc did not open the in-game menu")
            run.key("Escape")  # a second Esc keeps it open
            time.sleep(1.5)
            again = run.shot("game_menu_again")
            check(mean_difference(game_menu, again, run.region(*MENU_PANEL)) < 8,
                  "a second Esc changed the menu")

            run.click(GAME_SETTINGS)
            left, width, y = EFFECTS_SLIDER
            run.drag((left + width * 0.9, y), (left + width * 0.3, y))
            time.sleep(0.5)
            run.shot("game_settings_dragged")
            check("sound 1.000" in (d.read_player_file("e2e.s") or ""),
                  "the slider wrote the file before back_set")
            run.click(BACK_SET)
            settings = d.read_player_file("e2e.s") or ""
            sound = [line for line in settings.splitlines() if line.strip().startswith("sound ")]
            check(sound and 0.2 < float(sound[0].split()[1]) < 0.45,
                  f"back_set wrote no lowered effects volume: {settings!r}")

            run.click(GAME_REPLAY, settle=2.5)
            replayed = run.shot("replayed")
            check(mean_difference(game_menu, replayed, run.region(*MENU_PANEL)) > 20,
                  "replay left the menu up")
            check(run.proc.poll() is None, "the game ended on replay")

            # Leaving writes the progress again (it was taken away meanwhile).
            saved = os.path.join(d.player_folder, "e2e.dat")
            deadline = time.time() + 10
            while not os.path.exists(saved) and time.time() < deadline:
                time.sleep(0.1)
            check(os.path.exists(saved), "the campaign wrote no progress when it started")
            if os.path.exists(saved):
                os.remove(saved)
            run.key("Escape")
            time.sleep(1.5)
            run.click(GAME_EXITA, settle=2.5)
            left_menu = run.shot("exita")
            check(progress(d) == 0, f"exita saved no progress: {progress(d)}")
            check(mean_difference(menu, left_menu, run.region(1.45, 0.4, 1.97, 1.1)) < 15,
                  "exita did not lead to the main menu")
            run.click(MENU_GAME)
            run.click(MENU_CONTINUE, settle=2.5)
            resumed = run.shot("resumed")
            check(mean_difference(left_menu, resumed, run.region(*STORY_PICTURE)) > 20,
                  "the main menu's continue did not resume the map")
        finally:
            finish(run, failures)

        # The campaign continues on its last map; F1 and F12 held win it.
        d.write_player_file("e2e.dat", struct.pack("<i", 4))
        run = Run(d)
        try:
            run.click(MENU_GAME)
            run.click(MENU_CONTINUE, settle=2.5)
            map4 = run.shot("map4")
            d.run("xdotool", "keydown", "F1", "keydown", "F12")
            time.sleep(0.5)
            d.run("xdotool", "keyup", "F12", "keyup", "F1")
            time.sleep(1.5)
            won = run.shot("map4_won")
            check(mean_difference(map4, won, run.region(*MENU_PANEL)) > 20, "no win dialog on map 4")
            run.click(WIN_CONTINUE, settle=2.5)
            final = run.shot("final_page")
            check(mean_difference(won, final, run.region(*STORY_PICTURE)) > 20,
                  "the win dialog did not lead to the final page")
            run.click(STORY_CONTINUE, settle=5)
            credits = run.shot("credits")
            check(mean_difference(final, credits, run.region(0, 0, 2, 1.5)) > 20,
                  "the final page did not lead to the credits")
            run.key("Escape")
            time.sleep(2.5)
            after = run.shot("after_credits")
            check(mean_difference(menu, after, run.region(1.45, 0.4, 1.97, 1.1)) < 15,
                  "Esc did not end the credits in the main menu")
        finally:
            finish(run, failures)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
