#!/usr/bin/python3
"""A layout with an image, a button and a label in the real window: the button
shows its hover picture under the pointer and calls back when clicked."""
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, artifacts_dir, close_all, near, program  # noqa: E402

BLUE, RED, GREEN, YELLOW, WHITE = (40, 60, 200), (220, 30, 30), (30, 200, 60), (240, 220, 20), (255, 255, 255)

LAYOUT = """image {
  name panel
  texture1 panel
  x 0.1
  y 0.1
  width 0.5
  height 0.5
}
button {
  name go
  texture1 go_up
  texture2 go_mark
  texture3 go_down
  x 1.0
  y 0.6
  width 0.5
  height 0.2
}
label {
  name caption
  font f0
  text Hi_there
  x 0.1
  y 1.0
  width 1.5
  height 0.1
}
"""


def font_file():
    rows = "\n".join("    0 0 1 1" for _ in range(256))
    return f"font {{\n  texture glyphs\n  sizex 16\n  sizey 16\n  data coords 256 4{{\n{rows}\n  }}\n}}\n"


def make_fixture(folder):
    os.makedirs(os.path.join(folder, "tex"))
    os.makedirs(os.path.join(folder, "data"))
    for name, colour in (("panel", BLUE), ("go_up", RED), ("go_mark", GREEN), ("go_down", YELLOW),
                         ("glyphs", WHITE)):
        Image.new("RGBA", (16, 16), colour + (255,)).save(os.path.join(folder, "tex", name + ".png"))
    with open(os.path.join(folder, "data", "check.s"), "w") as f:
        f.write(LAYOUT)
    with open(os.path.join(folder, "data", "font.s"), "w") as f:
        f.write(font_file())


def main():
    failures = []
    with tempfile.TemporaryDirectory() as folder, Display() as display:
        make_fixture(folder)
        proc = subprocess.Popen([program("ui_check")], cwd=folder, env=display.env(),
                                stdout=subprocess.PIPE, text=True)
        try:
            window = display.find_window("Frostmarrow")
            if not window:
                print("window not found")
                return 1
            x0, y0, w, h = display.geometry(window)
            px = lambda lx, ly: (x0 + int(lx * w / 2), y0 + int(ly * h / 1.5))  # noqa: E731
            display.move(*px(1.9, 1.4))
            time.sleep(1.0)
            shot = display.screenshot(os.path.join(artifacts_dir(), "ui_idle.png"))
            checks = [("panel", px(0.3, 0.3), BLUE), ("button up", px(1.1, 0.65), RED),
                      ("label glyph", px(0.11, 1.05), WHITE)]
            for what, point, colour in checks:
                if not near(shot.getpixel(point), colour):
                    failures.append(f"{what}: {shot.getpixel(point)} at {point}, wanted {colour}")
            display.move(*px(1.4, 0.75))
            time.sleep(1.0)
            shot = display.screenshot(os.path.join(artifacts_dir(), "ui_hover.png"))
            if not near(shot.getpixel(px(1.1, 0.65)), GREEN):
                failures.append(f"hover picture not shown: {shot.getpixel(px(1.1, 0.65))}")
            display.click()
            time.sleep(1.0)
        finally:
            close_all(proc)
        out = proc.stdout.read()
        if "clicked" not in out:
            failures.append("the click callback did not run")
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
