#!/usr/bin/python3
"""A particle effect started at the centre of the screen visibly emits there."""
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, artifacts_dir, close_all, program  # noqa: E402

SPARKLE = """emitter sparkle
  interval 0 2000
  spread 360
  type sparks
    rate 400
    life 400 800
    speed 30 140
    size 10 4
    colour FFFFE080 40FF8020
    spin -180 180
    frames 32 32 spark.png
    intensive 1
  end
end
"""


def make_fixture(folder):
    os.makedirs(os.path.join(folder, "particles"))
    os.makedirs(os.path.join(folder, "tex", "sprite"))
    with open(os.path.join(folder, "particles", "sparkle.ptc"), "w") as f:
        f.write(SPARKLE)
    img = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    ImageDraw.Draw(img).ellipse((4, 4, 27, 27), fill=(255, 255, 255, 255))
    img.save(os.path.join(folder, "tex", "sprite", "spark.png"))


def bright(pixel):
    return sum(pixel) > 200


def main():
    with tempfile.TemporaryDirectory() as folder, Display() as display:
        make_fixture(folder)
        proc = subprocess.Popen([program("effect_demo")], cwd=folder, env=display.env())
        try:
            window = display.find_window("Frostmarrow")
            if not window:
                print("FAIL: window not found")
                return 1
            x0, y0, w, h = display.geometry(window)
            display.move(x0 + w - 5, y0 + h - 5)  # keep the cursor sprite out of the way
            time.sleep(1.5)
            shot = display.screenshot(os.path.join(artifacts_dir(), "effect.png"))
        finally:
            close_all(proc)
    cx, cy = x0 + w // 2, y0 + h // 2
    # Above and left of the centre: the cursor sprite hangs down and right of the pointer.
    near_centre = sum(bright(shot.getpixel((x, y)))
                      for x in range(cx - 60, cx - 2, 2) for y in range(cy - 60, cy - 2, 2))
    far_away = sum(bright(shot.getpixel((x, y)))
                   for x in range(x0 + 10, x0 + 200, 4) for y in range(y0 + 10, y0 + 200, 4))
    print(f"bright samples near the centre: {near_centre}, far away: {far_away}")
    if near_centre < 40 or far_away > 0:
        print("FAIL: the effect does not show where it was started")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
