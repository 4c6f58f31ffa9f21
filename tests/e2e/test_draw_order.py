#!/usr/bin/python3
"""Moving quads back into earlier runs changes no pixel: draw_order_check draws
frames of the main menu and of the heavy survive match twice from the same
device calls, as the OpenGL device groups them and in runs as they came, and
compares the read-backs. Every channel of every pixel must be within 1 (the
grouping reorders only quads that share no pixel, so none should differ)."""
import os
import re
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, artifacts_dir, close_all, program  # noqa: E402

LINE = re.compile(r"^(menu|match) (\d+) differ (\d+) most (\d+) lit (\d+)$")


def main():
    out = artifacts_dir()
    failures = []
    with tempfile.TemporaryDirectory() as folder, Display(size="1024x768x24") as display:
        proc = subprocess.Popen([program("draw_order_check"), folder], env=display.env(),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            stdout, stderr = proc.communicate(timeout=150)
        finally:
            close_all(proc)
        print(stdout, end="")
        frames = [LINE.match(line) for line in stdout.splitlines()]
        frames = [m for m in frames if m]
        for what in ("menu", "match"):
            seen = [m for m in frames if m.group(1) == what]
            if len(seen) != 3:
                failures.append("%s: %d frames compared, want 3" % (what, len(seen)))
            for m in seen:
                if int(m.group(4)) > 1:
                    failures.append("%s frame %s: a channel differs by %s" % (what, m.group(2), m.group(4)))
                if int(m.group(5)) < 1024 * 768 // 2:
                    failures.append("%s frame %s: only %s pixels lit" % (what, m.group(2), m.group(5)))
        if proc.returncode != 0:
            failures.append("draw_order_check exited with %d: %s" % (proc.returncode, stderr))
        for name in ("menu_grouped", "menu_in_order", "match_grouped", "match_in_order"):
            path = os.path.join(folder, name + ".ppm")
            if os.path.exists(path):
                Image.open(path).save(os.path.join(out, "draw_order_" + name + ".png"))
            else:
                failures.append("no %s picture written" % name)
    for f in failures:
        print("FAIL", f)
    print("pictures in", out)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
