#!/usr/bin/python3
"""The player's files in the real window, in a private home: a first run asks
for a name, typed as fast as the keyboard goes, and writes the profile list and
the settings file; the next run
knows the player; the best-times panel lists a seeded file; the full-screen
switch of the settings screen rewrites the settings file; a huge settings
file is kept aside and begun anew."""
import os
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import WINDOWED_SETTINGS, Display, GameRun, mean_difference, wait_for  # noqa: E402

FIRST_SETTINGS = ("profile {\n  width 1024\n  height 768\n  fullscreen 1\n"
                  "  sound 1.000\n  music 1.000\n}\n")
# Centres of the buttons on the logical 2 x 1.5 screen, as the layouts place them.
CHANGE_BUTTON = (0.21, 0.19)
CANCEL_BUTTON = (0.58, 1.255)
PROFILES_PANEL = (0.1, 0.24, 0.75, 1.325)
SETTINGS_BUTTON = (1.71, 0.775)
SCORES_BUTTON = (1.71, 0.905)
FULLSCREEN_SWITCH = (0.688, 0.907)
SCORES_PANEL = (0.55, 0.42, 1.35, 1.32)


def score(name, hours, minutes, seconds):
    return name.encode().ljust(64, b"\0") + struct.pack("<iii", minutes, hours, seconds)


SEEDED_SCORES = struct.pack("<i", 3) + score("ann", 0, 7, 5) + score("bob", 1, 0, 0) + \
    score("cyd", 0, 59, 59)


class Run(GameRun):
    """One run of the game on the display, up to its menu; what goes wrong is
    a failure under the run's name."""

    def __init__(self, d, name, failures):
        super().__init__(d, "players")
        self.name, self.failures = name, failures

    def close(self):
        problem = super().close()
        if problem:
            self.failures.append(f"{self.name}: {problem}")


def main():
    failures = []
    with Display(first_run=True) as d:
        # A first run: no profile, the panel asks for a name with its field focused.
        run = Run(d, "first run", failures)
        try:
            if d.read_player_file("profiles.dat") != "0 -1\n":
                failures.append(f"fresh list file: {d.read_player_file('profiles.dat')!r}")
            run.shot("first_run")
            # The name and its Enter with no pause between the keys: several
            # arrive between two frames, and every one counts, in order.
            d.run("xdotool", "type", "--delay", "0", "player1")
            d.run("xdotool", "key", "Return")
            if not wait_for(lambda: d.read_player_file("profiles.dat") == "1 0\nplayer1\n", 5):
                failures.append(f"list after Enter: {d.read_player_file('profiles.dat')!r}")
            if d.read_player_file("player1.s") != FIRST_SETTINGS:
                failures.append(f"player1.s: {d.read_player_file('player1.s')!r}")
            time.sleep(0.5)
            run.shot("first_run_applied")
        finally:
            run.close()

        # The player makes the game windowed by hand; a best-times file from
        # earlier survive matches is there.
        d.write_player_file("player1.s", WINDOWED_SETTINGS)
        d.write_player_file("defaultplayer.dat", SEEDED_SCORES)
        run = Run(d, "second run", failures)
        try:
            menu = run.shot("restart")
            if (run.w, run.h) != (1024, 768):
                failures.append(f"second run: client area {run.w}x{run.h}, expected 1024x768")
            # The profiles panel lists the player, and "cancel" closes it.
            run.click(CHANGE_BUTTON)
            time.sleep(1.5)
            panel = run.shot("profiles")
            if mean_difference(menu, panel, run.region(*PROFILES_PANEL)) < 10:
                failures.append("the profiles panel did not open")
            run.click(CANCEL_BUTTON)
            time.sleep(1.5)
            run.click(SCORES_BUTTON)
            time.sleep(1.5)
            scores = run.shot("scores")
            if mean_difference(menu, scores, run.region(*SCORES_PANEL)) < 10:
                failures.append("the best-times panel did not open")
            # The menu's buttons answer: no profiles panel holds them.
            run.click(SETTINGS_BUTTON)
            time.sleep(1.5)
            run.shot("settings")
            run.click(FULLSCREEN_SWITCH)
            if not wait_for(lambda: "  fullscreen 1\n" in (d.read_player_file("player1.s") or ""), 5):
                failures.append(f"player1.s after the switch: {d.read_player_file('player1.s')!r}")
            time.sleep(1)
            run.shot("settings_switched")
            if d.read_player_file("profiles.dat") != "1 0\nplayer1\n":
                failures.append(f"list after the second run: {d.read_player_file('profiles.dat')!r}")
            if d.read_player_file("defaultplayer.dat", binary=True) != SEEDED_SCORES:
                failures.append("the best-times file changed without a match")
        finally:
            run.close()

        # A settings file far larger than any the game writes is kept aside
        # unread; the game starts on the defaults and writes a new one.
        huge = WINDOWED_SETTINGS[:-2] + "  k 1\n" * 400000 + "}\n"
        d.write_player_file("player1.s", huge)
        run = Run(d, "huge settings", failures)
        try:
            run.shot("huge_settings")
            if d.read_player_file("player1.s.damaged-1") != huge:
                failures.append("the huge settings file was not kept aside")
            if d.read_player_file("player1.s") != FIRST_SETTINGS:
                failures.append(f"player1.s after the huge one: {d.read_player_file('player1.s')!r}")
        finally:
            run.close()
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
