#!/usr/bin/python3
"""F1 and F12 held together in the real window are seen by the game's held-key
query; one of them alone is not, and letting go ends it."""
import os
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, close_all, program  # noqa: E402


def main():
    failures = []
    with Display() as d:
        proc = subprocess.Popen([program("held_keys_check")], env=d.env(), stdout=subprocess.PIPE, text=True)
        lines = []
        threading.Thread(target=lambda: [lines.append(l.strip()) for l in proc.stdout], daemon=True).start()
        try:
            window = d.find_window("Frostmarrow")
            if not window:
                failures.append("window not found")
            else:
                d.run("xdotool", "windowfocus", "--sync", window, check=False)
                time.sleep(1.0)

                def seen(text, timeout=3.0):
                    end = time.time() + timeout
                    while time.time() < end:
                        if lines and lines[-1] == text:
                            return True
                        time.sleep(0.05)
                    return False

                if not seen("held 0"):
                    failures.append(f"no first report: {lines}")
                d.run("xdotool", "keydown", "F1")
                time.sleep(0.5)
                if lines[-1:] != ["held 0"]:
                    failures.append(f"F1 alone counted: {lines}")
                d.run("xdotool", "keydown", "F12")
                if not seen("held 1"):
                    failures.append(f"F1 and F12 held not seen: {lines}")
                d.run("xdotool", "keyup", "F12")
                if not seen("held 0"):
                    failures.append(f"letting go of F12 not seen: {lines}")
                d.run("xdotool", "keyup", "F1")
        finally:
            close_all(proc)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
