#!/usr/bin/python3
"""The game itself in a real window: it opens "Frostmarrow" with a 1024 x 768
client area, draws black frames with its own cursor sprite where the pointer is,
and ends with exit code 0 when the window manager asks the window to close."""
import os
import subprocess
import sys
import time

from Xlib import X, display, protocol

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, artifacts_dir, close_all, program  # noqa: E402

WIDTH, HEIGHT = 1024, 768


def send_delete_window(display_name, window_id):
    """What a window manager does when the user closes a window. Returns the
    connection it used: keep it open until the program has gone, as a window
    manager does (Xvfb can stop answering the game when the sender disconnects
    right after sending)."""
    d = display.Display(display_name)
    win = d.create_resource_object("window", int(window_id))
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    assert delete in (win.get_wm_protocols() or []), "the window does not take WM_DELETE_WINDOW"
    event = protocol.event.ClientMessage(window=win, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    win.send_event(event, event_mask=X.NoEventMask)
    d.sync()
    return d


def black_share(image, box):
    crop = image.crop(box)
    pixels = list(crop.getdata())
    return sum(1 for p in pixels if max(p) <= 8) / len(pixels)


def main():
    source = os.environ.get("FROSTMARROW_SOURCE", os.path.join(os.path.dirname(__file__), "../.."))
    assets = os.path.join(source, "assets")
    out = artifacts_dir()
    failures = []
    with Display() as d:
        proc = subprocess.Popen([program("frostmarrow")], cwd=assets, env=d.env(),
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        try:
            start = time.time()
            window = d.find_window("Frostmarrow", timeout=15)
            if window is None:
                print("no window titled Frostmarrow within 15 s")
                return 1
            print(f"window {window} found after {time.time() - start:.2f} s")
            x, y, w, h = d.geometry(window)
            if (w, h) != (WIDTH, HEIGHT):
                failures.append(f"client area {w}x{h}, expected {WIDTH}x{HEIGHT}")

            # The pointer over the client area; the frame draws the cursor sprite there.
            px, py = x + 300, y + 200
            d.move(px, py)
            time.sleep(1.0)
            shot = d.screenshot(os.path.join(out, "window.png"))
            print("screenshot:", os.path.join(out, "window.png"))

            client = (x, y, x + w, y + h)
            share = black_share(shot, client)
            # Frames are cleared to opaque black; only the cursor sprite is on them.
            if share < 0.95:
                failures.append(f"only {share:.1%} of the client area is black")
            cursor = (px, py, px + 40, py + 40)  # 0.08 of the logical width: 41 pixels
            if black_share(shot, cursor) > 0.8:
                failures.append("no cursor sprite at the pointer")
            # Far from the pointer nothing is drawn.
            if black_share(shot, (px + 200, py + 200, px + 300, py + 300)) < 1.0:
                failures.append("pixels drawn away from the cursor")

            if proc.poll() is not None:
                failures.append(f"the program ended early with {proc.returncode}")
            else:
                sender = send_delete_window(d.name, window)
                closed_at = time.time()
                try:
                    code = proc.wait(timeout=2)
                    print(f"exited with {code} after {time.time() - closed_at:.2f} s")
                    if code != 0:
                        failures.append(f"exit code {code} after WM_DELETE_WINDOW")
                except subprocess.TimeoutExpired:
                    failures.append("still running 2 s after WM_DELETE_WINDOW")
                finally:
                    sender.close()
        finally:
            close_all(proc)
            output = proc.stdout.read().decode(errors="replace") if proc.stdout else ""
            if output.strip():
                print("program output:\n" + output)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
