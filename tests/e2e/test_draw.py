#!/usr/bin/python3
"""Real-window drawing check: PNG and JPEG pictures, a turned sprite, a picture
that failed to load and a line of bitmap text land where their logical
coordinates say, in the right colours, both in the GL read-back and on the
screen."""
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, artifacts_dir, close_all, near, program  # noqa: E402

WIDTH, HEIGHT = 1024, 768

FONT_DESCRIPTION_HEAD = "fontfix {\n  texture fonttex\n  sizex 16\n  sizey 8\n  data coords 256 4{\n"


def make_fixtures(folder):
    Image.new("RGB", (4, 4), (255, 0, 0)).save(os.path.join(folder, "red.png"))
    Image.new("RGB", (16, 16), (0, 200, 0)).save(os.path.join(folder, "green.jpg"), quality=95)
    arrow = Image.new("RGBA", (8, 4), (0, 0, 255, 255))
    arrow.paste((255, 255, 0, 255), (4, 0, 8, 4))  # right half yellow
    arrow.save(os.path.join(folder, "arrow.png"))
    # Two glyphs: 'I' a full white square, 'L' white on its top half only.
    font = Image.new("RGBA", (16, 8), (0, 0, 0, 0))
    font.paste((255, 255, 255, 255), (0, 0, 8, 8))
    font.paste((255, 255, 255, 255), (8, 0, 16, 4))
    font.save(os.path.join(folder, "fonttex.png"))
    rows = []
    for code in range(256):
        if code == ord("I"):
            rows.append("0.0 0.0 0.5 1.0")
        elif code == ord("L"):
            rows.append("0.5 0.0 0.5 1.0")
        else:
            rows.append("0 0 0 0")
    with open(os.path.join(folder, "fontfix.s"), "w") as f:
        f.write(FONT_DESCRIPTION_HEAD + "".join("    %s\n" % r for r in rows) + "  }\n}\n")


def to_pixel(lx, ly):
    """Logical point to client pixel under the device's projection (0..1.9999 x 0..1.49999)."""
    return int(lx * WIDTH / 1.9999), int(ly * HEIGHT / 1.49999)


BLACK, RED, GREEN = (0, 0, 0), (255, 0, 0), (0, 200, 0)
BLUE, YELLOW, MAGENTA = (0, 0, 255), (255, 255, 0), (255, 0, 255)

# (what, logical x, logical y, colour, tolerance)
CHECKS = [
    ("png inside", 0.3, 0.25, RED, 4),
    ("png left edge outside", 0.09, 0.25, BLACK, 4),
    ("png left edge inside", 0.11, 0.25, RED, 4),
    ("png under a transparent quad", 0.2, 0.25, RED, 4),
    ("png bottom edge inside", 0.3, 0.39, RED, 4),
    ("png bottom edge outside", 0.3, 0.41, BLACK, 4),
    ("jpeg inside", 0.8, 0.25, GREEN, 12),
    ("jpeg right edge outside", 1.01, 0.25, BLACK, 4),
    ("jpeg right edge inside", 0.99, 0.25, GREEN, 12),
    # The sprite 1.3..1.7 x 0.2..0.4, turned 90 degrees counter-clockwise about its
    # centre (1.5, 0.3): the yellow right half now stands above the pivot.
    ("turned sprite top is yellow", 1.5, 0.15, YELLOW, 4),
    ("turned sprite bottom is blue", 1.5, 0.45, BLUE, 4),
    ("turned sprite is narrow now (left)", 1.35, 0.3, BLACK, 4),
    ("turned sprite is narrow now (right)", 1.65, 0.3, BLACK, 4),
    ("turned sprite reaches up to 0.1", 1.5, 0.11, YELLOW, 4),
    ("turned sprite ends above 0.1", 1.5, 0.09, BLACK, 4),
    ("missing picture is a plain rectangle", 0.25, 1.2, BLUE, 4),
    # "IL I" at height 0.1 from (0.1, 0.8): I 0.1..0.2, L 0.201..0.301, I 0.313..0.413.
    ("text I", 0.15, 0.85, MAGENTA, 4),
    ("text gap after I", 0.2005, 0.85, BLACK, 60),
    ("text L top", 0.25, 0.82, MAGENTA, 4),
    ("text L bottom is transparent", 0.25, 0.88, BLACK, 4),
    ("text blank", 0.307, 0.85, BLACK, 4),
    ("text second I", 0.36, 0.85, MAGENTA, 4),
    ("text ends", 0.43, 0.85, BLACK, 4),
    ("text top", 0.15, 0.79, BLACK, 4),
    ("background", 1.0, 1.0, BLACK, 4),
    # Pictures taking turns, drawn in their order.
    ("first red", 1.2, 0.9, RED, 4),
    ("green over red", 1.35, 0.9, GREEN, 12),
    ("red again over green", 1.5, 0.8, RED, 4),
    ("green beside it", 1.5, 0.95, GREEN, 12),
    # Green at half alpha: added to red, then blended over red.
    ("added", 1.2, 1.2, (255, 100, 0), 12),
    ("red between", 1.4, 1.2, RED, 4),
    ("blended", 1.6, 1.2, (128, 100, 0), 12),
]


def check(image, offset, label):
    failures = []
    for what, lx, ly, colour, tol in CHECKS:
        px, py = to_pixel(lx, ly)
        got = image.getpixel((px + offset[0], py + offset[1]))[:3]
        if not near(got, colour, tol):
            failures.append("%s: %s at (%.3f, %.3f) pixel (%d, %d): got %s, want %s"
                            % (label, what, lx, ly, px, py, got, colour))
    return failures


def main():
    out = artifacts_dir()
    failures = []
    with tempfile.TemporaryDirectory() as folder, Display() as display:
        make_fixtures(folder)
        ppm = os.path.join(folder, "readback.ppm")
        proc = subprocess.Popen([program("draw_check"), folder, ppm, "6"], env=display.env(),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            window = display.find_window("draw_check")
            if window is None:
                failures.append("the window never showed")
            else:
                time.sleep(1.0)
                x, y, w, h = display.geometry(window)
                shot = display.screenshot(os.path.join(out, "draw_check.png"))
                if (w, h) != (WIDTH, HEIGHT):
                    failures.append("client area is %dx%d" % (w, h))
                failures += check(shot, (x, y), "screen")
            rc = proc.wait(timeout=60)
            if rc != 0:
                failures.append("draw_check exited with %d: %s" % (rc, proc.stderr.read().decode()))
        finally:
            close_all(proc)
        if os.path.exists(ppm):
            back = Image.open(ppm).convert("RGB")
            back.save(os.path.join(out, "draw_check_readback.png"))
            failures += check(back, (0, 0), "read-back")
        else:
            failures.append("no read-back written")
    for f in failures:
        print("FAIL", f)
    print("screenshots in", out)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
