#!/usr/bin/python3
"""The game itself in a real window: it opens "Frostmarrow" with a 1024 x 768
client area, shows its two splash pictures, loads and opens the main menu,
draws its own cursor sprite where the pointer is, and ends with exit code 0
when the window manager asks the window to close."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import (ASSETS, Display, artifacts_dir, end_program, mean_difference, program,  # noqa: E402
                      send_delete_window)

WIDTH, HEIGHT = 1024, 768


def black_share(image, box):
    crop = image.crop(box)
    pixels = list(crop.getdata())
    return sum(1 for p in pixels if max(p) <= 8) / len(pixels)


def wait_until(start, seconds):
    left = start + seconds - time.time()
    if left > 0:
        time.sleep(left)


def main():
    out = artifacts_dir()
    failures = []
    with Display() as d:
        proc = subprocess.Popen([program("frostmarrow")], cwd=ASSETS, env=d.env(),
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        try:
            start = time.time()
            window = d.find_window("Frostmarrow", timeout=15)
            if window is None:
                print("no window titled Frostmarrow within 15 s")
                return 1
            shown = time.time()
            print(f"window {window} found after {shown - start:.2f} s")
            x, y, w, h = d.geometry(window)
            if (w, h) != (WIDTH, HEIGHT):
                failures.append(f"client area {w}x{h}, expected {WIDTH}x{HEIGHT}")
            client = (x, y, x + w, y + h)
            # The drawn cursor hangs right and down from the pointer: out of the way.
            d.move(x + w - 1, y)

            def shot(name):
                path = os.path.join(out, name + ".png")
                image = d.screenshot(path)
                image.crop(client).save(path)
                print("screenshot:", path)
                return image

            # Each splash fades in over 1 s, holds 2 s and fades out over 1 s.
            wait_until(shown, 1.8)
            first = shot("window_splash2")
            if black_share(first, client) > 0.5:
                failures.append("no splash picture in the first seconds")
            wait_until(shown, 5.8)
            second = shot("window_splash1")
            if mean_difference(first, second, client) < 10:
                failures.append("the second splash looks like the first")

            # Then the boot load and the main menu.
            # A busy machine takes longer over the boot load: look again until the
            # menu stands there, a minute at most.
            wait_until(shown, 11.0)
            menu = shot("window_menu")
            end = time.time() + 60
            while time.time() < end and (min(mean_difference(menu, first, client),
                                             mean_difference(menu, second, client)) < 10
                                         or black_share(menu, client) > 0.2):
                time.sleep(0.5)
                menu = shot("window_menu")
            for name, splash in (("first", first), ("second", second)):
                if mean_difference(menu, splash, client) < 10:
                    failures.append(f"the menu looks like the {name} splash")
            if black_share(menu, client) > 0.2:
                failures.append("the menu is mostly black")

            # The frame draws its own cursor sprite where the pointer is.
            # The pointer away, then over the menu: the next frames draw the sprite
            # there (a slow frame rate takes a while; ten seconds at most).
            px, py = x + 300, y + 250
            cursor = (px, py, px + 40, py + 40)  # 0.08 of the logical width: 41 pixels
            time.sleep(0.5)
            without = shot("window_no_cursor")
            d.move(px, py)
            time.sleep(0.5)
            with_cursor = shot("window_cursor")
            end = time.time() + 10
            while time.time() < end and mean_difference(with_cursor, without, cursor) < 15:
                time.sleep(0.5)
                with_cursor = shot("window_cursor")
            if mean_difference(with_cursor, without, cursor) < 15:
                failures.append("no cursor sprite at the pointer")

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
            end_program(proc)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
