#!/usr/bin/python3
"""Pictures of every tutorial page on its map in the real window, for a person to look at:

    /usr/bin/python3 tools/view_help_pages.py [out_folder [map ...]]    # default /tmp/frostmarrow-help, maps 0 1 4

Runs the developer program help_pages (tools/programs) under its own Xvfb for maps 0, 1 and 4
(the maps with pages) and keeps one picture per page, named after the map and the page's file.
`FROSTMARROW_BUILD` names the build folder (default `build/`).
"""
import os
import subprocess
import sys
import threading
import time
import importlib.util

from view_layouts import built_tool

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
spec = importlib.util.spec_from_file_location("e2e_util", os.path.join(ROOT, "tests/e2e/e2e_util.py"))
e2e_util = importlib.util.module_from_spec(spec)
spec.loader.exec_module(e2e_util)

FILES = ["1_intro", "2_tower", "3_settower_one", "4_elf_complete", "5_monsters", "6_present", "7_present_set",
         "8_money", "9_bonus", "10_settower_two", "12_firstmonster", "13_bonus_set", "11_snowman", "14_snowman2"]


def shoot_map(display, number, out):
    proc = subprocess.Popen([built_tool("help_pages"), str(number)], cwd=os.path.join(ROOT, "assets"),
                            env=display.env(), stdout=subprocess.PIPE)
    lines = []
    threading.Thread(target=lambda: [lines.append(l.decode().split()) for l in proc.stdout], daemon=True).start()
    window = display.find_window("Frostmarrow")
    x0, y0, w, h = display.geometry(window)
    display.move(x0 + w - 3, y0 + h - 3)
    taken, end = set(), time.time() + 200
    while time.time() < end:
        for words in list(lines):
            if words[:1] == ["page"] and words[1] not in taken:
                taken.add(words[1])
                path = os.path.join(out, f"map{number}_{FILES[int(words[1])]}.png")
                pages_before = sum(1 for l in lines if l[:1] == ["page"])
                display.screenshot(path, crop=(w, h, x0, y0))
                late = sum(1 for l in lines if l[:1] == ["page"]) > pages_before
                print(path, "(late: the next page may show)" if late else "")
        if ["done"] in lines:
            break
        time.sleep(0.05)
    proc.terminate()
    proc.wait(timeout=10)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/frostmarrow-help"
    os.makedirs(out, exist_ok=True)
    for number in [int(a) for a in sys.argv[2:]] or (0, 1, 4):
        with e2e_util.Display() as display:
            shoot_map(display, number, out)


if __name__ == "__main__":
    main()
