#!/usr/bin/python3
"""Screenshots of the screen layouts in the real window, under a private Xvfb.

    /usr/bin/python3 tools/view_layouts.py [out_folder]

Runs tools/programs/layout_viewer from assets/ for each screen as it opens and
for its panels and dialogs, and saves one <name>.png per view (see SHOTS) into
out_folder (default /tmp/frostmarrow-layouts). The build folder is taken
from FROSTMARROW_BUILD (default build/).
"""
import importlib.util
import os
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

spec = importlib.util.spec_from_file_location("e2e_util", os.path.join(ROOT, "tests/e2e/e2e_util.py"))
e2e_util = importlib.util.module_from_spec(spec)
spec.loader.exec_module(e2e_util)

TOWER_TIP = ("Price 100  Damage 10  Range 40|Plain snowball damage|Needs free snow all around|"
             "Slows monsters down|Poisons monsters")
MAIN_BUTTONS = ["-game", "-survive", "-settings", "-scores", "-exit"]

# (picture name, layout, viewer words): each screen as it opens, then its panels.
SHOTS = [
    ("main_menu", "main_menu", []),
    ("main_menu_campaign", "main_menu", MAIN_BUTTONS + ["continue", "newgame", "ngback"]),
    ("main_menu_profiles", "main_menu", ["empty_bg", "profiles_bg", "new", "apply", "del", "cancel"]),
    ("main_menu_scores", "main_menu", ["sc_bg", "sc_lightsA"]
     + [f"sc{i}=Player {i + 1}" for i in range(10)] + [f"sct{i}=0:{12 + i}:{3 * i}" for i in range(10)]),
    ("settings", "settings", []),
    ("ingame", "ingame", []),
    ("ingame_tooltips", "ingame", ["twr1", "twr2", "twr3", "towerhelp0", f"towerhelptext0={TOWER_TIP}",
                                   "towerhelp_img0", "towerhelp_img1", "towerhelp_img2", "bonus_help0",
                                   "bonus_text0=Towers deal double damage"]),
    ("ingame_help", "ingame", ["help:1_intro.s"]),
    ("ingame_help_waiting", "ingame", ["help:3_settower_one.s"]),
    ("ingame_menu", "ingame", ["empty_bg", "gamemenu0", "gamemenu_lightsA", "continue", "replay",
                               "settings", "exita"]),
    ("ingame_settings", "ingame", ["empty_bg", "gamemenuset", "back_set", "fullscreen", "scroll0",
                                   "scroll1", "bs0", "bs1"]),
    ("ingame_win", "ingame", ["win_bg", "win_continue"]),
    ("ingame_lose", "ingame", ["lose_bg", "lose_replay"]),
] + [(page, page, []) for page in ("intro", "story0", "story1", "story2", "story3", "final")]
SETTLE_SECONDS = 2.5  # the layouts' fades last at most about a second


def built_tool(name):
    """The path of a developer program in the build, or an exit saying it is not built."""
    build = os.environ.get("FROSTMARROW_BUILD", os.path.join(ROOT, "build"))
    path = os.path.abspath(os.path.join(build, "tools", name))
    if not os.path.exists(path):
        sys.exit(f"not built: {path}")
    return path


def shoot(display, program, layout, words, out):
    args = [program, layout] + words
    proc = subprocess.Popen(args, cwd=os.path.join(ROOT, "assets"), env=display.env(),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        window = display.find_window("Frostmarrow")
        if window is None:
            raise RuntimeError(f"{layout}: no window")
        x, y, w, h = display.geometry(window)
        # The drawn cursor hangs right and down from the pointer: park it in the
        # top right corner, where it stays out of the picture and hovers nothing.
        display.move(x + w - 1, y)
        time.sleep(SETTLE_SECONDS)
        if proc.poll() is not None:
            raise RuntimeError(f"{layout}: viewer ended: {proc.stderr.read()}")
        shot = display.screenshot(out + ".full.png").crop((x, y, x + w, y + h))
        os.remove(out + ".full.png")
        shot.save(out + ".png")
    finally:
        e2e_util.close_all(proc)
    complaints = proc.stderr.read().strip()
    if complaints:
        print(complaints, file=sys.stderr)
    return out + ".png"


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "/tmp/frostmarrow-layouts"
    os.makedirs(out_dir, exist_ok=True)
    program = built_tool("layout_viewer")
    with e2e_util.Display() as display:
        for name, layout, words in SHOTS:
            print(shoot(display, program, layout, words, os.path.join(out_dir, name)))


if __name__ == "__main__":
    main()
