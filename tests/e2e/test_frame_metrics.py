#!/usr/bin/python3
"""The window's frame in the mouse reading: with a frame around the window
(set here as a window manager sets it), the client origin computed from the
measured metrics is the real one; after the switch to full screen, where the
program drops its metrics to 0, it is the picture's top left corner."""
import os
import subprocess
import sys

from Xlib import X, display

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, close_all, program  # noqa: E402

LEFT, RIGHT, TOP, BOTTOM = 4, 4, 24, 4


def set_frame_extents(display_name, window_id):
    d = display.Display(display_name)
    win = d.create_resource_object("window", int(window_id))
    win.change_property(d.intern_atom("_NET_FRAME_EXTENTS"), d.intern_atom("CARDINAL"), 32,
                        [LEFT, RIGHT, TOP, BOTTOM], X.PropModeReplace)
    d.sync()
    return d


def main():
    failures = []
    with Display() as d:
        proc = subprocess.Popen([program("frame_metrics_check")], env=d.env(), text=True,
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT)
        sender = None
        try:
            if proc.stdout.readline().strip() != "ready":
                print("the program did not start")
                return 1
            window = d.find_window("frame_metrics_check", timeout=10)
            if window is None:
                print("no window")
                return 1
            sender = set_frame_extents(d.name, window)
            proc.stdin.write("go\n")
            proc.stdin.flush()
            lines = {}
            for _ in range(2):
                words = proc.stdout.readline().split()
                print(" ".join(words))
                if words:
                    lines[words[0]] = [int(v) for v in words[2:5] + words[6:8]]
            windowed, full = lines.get("windowed"), lines.get("fullscreen")
            if windowed is None or full is None:
                failures.append("no report")
            else:
                if windowed[:3] != [LEFT, BOTTOM, TOP - BOTTOM]:
                    failures.append(f"windowed metrics {windowed[:3]}")
                if windowed[3:] != [0, 0]:
                    failures.append(f"windowed origin off by {windowed[3:]}")
                if full[3:] != [0, 0]:
                    failures.append(f"full-screen origin off by {full[3:]}")
        finally:
            close_all(proc)
            if sender:
                sender.close()
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
