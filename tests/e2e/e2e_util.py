"""Shared pieces of the real-window tests: a private Xvfb, finding a window by
title, screenshots and pixels, pointer moves and clicks, and the test programs
that print their events."""
import os
import shutil
import subprocess
import tempfile
import threading
import time

from PIL import Image
from Xlib import X, display as xdisplay, protocol


ASSETS = os.path.join(os.environ.get("FROSTMARROW_SOURCE",
                                     os.path.join(os.path.dirname(__file__), "../..")), "assets")
WINDOWED_SETTINGS = ("profile {\n  width 1024\n  height 768\n  fullscreen 0\n"
                     "  sound 1.000\n  music 1.000\n}\n")


class Display:
    """A private X server for one test, and a private home for the player's
    files (HOME and XDG_DATA_HOME), so that the runner's own are never touched;
    both go on exit. Unless first_run is asked for, the home holds one profile
    "e2e" that plays in a 1024 x 768 window."""

    def __init__(self, size="1280x1024x24", first_run=False):
        self.size = size
        self.proc = None
        self.name = None
        self.home = tempfile.mkdtemp(prefix="frostmarrow-home-")
        self.data_home = os.path.join(self.home, "data")
        self.player_folder = os.path.join(self.data_home, "Quorvale")
        if not first_run:
            os.makedirs(self.player_folder, mode=0o700)
            self.write_player_file("profiles.dat", "1 0\ne2e\n")
            self.write_player_file("e2e.s", WINDOWED_SETTINGS)

    def write_player_file(self, name, content):
        mode = "wb" if isinstance(content, bytes) else "w"
        with open(os.path.join(self.player_folder, name), mode) as f:
            f.write(content)

    def read_player_file(self, name, binary=False):
        path = os.path.join(self.player_folder, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb" if binary else "r") as f:
            return f.read()

    def __enter__(self):
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.size, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        with os.fdopen(read_fd, "rb") as f:
            while not number.endswith(b"\n"):
                chunk = f.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        self.name = ":" + number.decode().strip()
        return self

    def __exit__(self, *exc):
        if self.proc:
            self.proc.terminate()
            self.proc.wait(timeout=10)
        shutil.rmtree(self.home, ignore_errors=True)

    def env(self, **extra):
        env = dict(os.environ)
        env.update(DISPLAY=self.name, LIBGL_ALWAYS_SOFTWARE="1", ALSOFT_DRIVERS="null",
                   HOME=self.home, XDG_DATA_HOME=self.data_home)
        env.update(extra)
        return env

    def run(self, *args, check=True):
        return subprocess.run(list(args), env=self.env(), check=check,
                              capture_output=True, text=True)

    def find_window(self, title, timeout=15.0):
        """The id of the first visible window with exactly this title, or None."""
        end = time.time() + timeout
        while time.time() < end:
            r = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$", check=False)
            ids = r.stdout.split()
            if ids:
                return ids[0]
            time.sleep(0.2)
        return None

    def geometry(self, window):
        """(x, y, width, height) of a window's client area on the screen."""
        r = self.run("xwininfo", "-id", window)
        info = {}
        for line in r.stdout.splitlines():
            if ":" in line:
                key, _, value = line.strip().partition(":")
                info[key.strip()] = value.strip()
        return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
                int(info["Width"]), int(info["Height"]))

    def screenshot(self, path, crop=None):
        """The screen, or the crop (width, height, x, y) of it, saved at path and
        returned. The picture is written to a file of this process first and
        then moved into place, so that a test reading it never meets a file that
        another run is still writing."""
        args = ["import", "-window", "root"]
        if crop:
            w, h, x, y = crop
            args += ["-crop", f"{w}x{h}+{x}+{y}"]
        private = f"{path}.{os.getpid()}.png"
        self.run(*args, private)
        image = Image.open(private).convert("RGB")
        os.replace(private, path)
        return image

    def move(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y))

    def click(self, hold=0.15):
        """A click as a hand makes it: held over a few frames, since the game
        polls its buttons once a frame."""
        self.run("xdotool", "mousedown", "1")
        time.sleep(hold)
        self.run("xdotool", "mouseup", "1")


def program(name):
    """Path of a built program: the game, or one of tests/e2e/programs."""
    build = os.environ.get("FROSTMARROW_BUILD", os.path.join(os.path.dirname(__file__), "../../build"))
    for sub in ("", "tests"):
        path = os.path.join(build, sub, name)
        if os.path.exists(path):
            return path
    raise FileNotFoundError(name)


def artifacts_dir():
    """Where screenshots are kept for a person to look at."""
    path = os.environ.get("FROSTMARROW_E2E_OUT", os.path.join(tempfile.gettempdir(), "frostmarrow-e2e"))
    os.makedirs(path, exist_ok=True)
    return path


def close_all(proc, timeout=5):
    if proc.poll() is None:
        proc.kill()
        proc.wait(timeout=timeout)


def end_program(proc):
    """Ends the program if it still runs, then prints what it wrote."""
    close_all(proc)
    output = proc.stdout.read().decode(errors="replace") if proc.stdout else ""
    if output.strip():
        print("program output:\n" + output)


def near(colour, expected, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def mean_difference(a, b, box):
    """Mean absolute difference per channel of two pictures inside a box."""
    pa, pb = list(a.crop(box).getdata()), list(b.crop(box).getdata())
    return sum(abs(x - y) for p, q in zip(pa, pb) for x, y in zip(p, q)) / (3 * len(pa))


def wait_for(predicate, seconds, step=0.1):
    """Whether the predicate holds within the time, tried every step."""
    end = time.time() + seconds
    while time.time() < end:
        if predicate():
            return True
        time.sleep(step)
    return predicate()


def send_delete_window(display_name, window_id):
    """What a window manager does when the user closes a window. Returns the
    connection it used: keep it open until the program has gone, as a window
    manager does (Xvfb can stop answering the game when the sender disconnects
    right after sending)."""
    d = xdisplay.Display(display_name)
    win = d.create_resource_object("window", int(window_id))
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    assert delete in (win.get_wm_protocols() or []), "the window does not take WM_DELETE_WINDOW"
    event = protocol.event.ClientMessage(window=win, client_type=protocols,
                                         data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    win.send_event(event, event_mask=X.NoEventMask)
    d.sync()
    return d


class GameRun:
    """One run of the game itself from assets/ on a display, its splash
    pictures skipped with Esc and its boot waited out, up to the main menu.
    Points are logical (2 x 1.5); screenshots are of the client area, kept as
    "<prefix>_<name>.png"."""

    def __init__(self, display, prefix):
        self.d = display
        self.prefix = prefix
        self.proc = subprocess.Popen([program("frostmarrow")], cwd=ASSETS, env=display.env(),
                                     stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        self.window = display.find_window("Frostmarrow", timeout=15)
        if self.window is None:
            raise RuntimeError("no window titled Frostmarrow")
        self.x, self.y, self.w, self.h = display.geometry(self.window)
        # Esc skips the splash pictures; then the boot load and the menu's fades.
        for _ in range(6):
            time.sleep(0.5)
            self.key("Escape")
        time.sleep(4)

    def at(self, lx, ly):
        """Screen pixel of a logical point."""
        return int(self.x + lx * self.w / 2), int(self.y + ly * self.h / 1.5)

    def region(self, l, t, r, b):
        """A logical box in a screenshot of the window."""
        return (int(l * self.w / 2), int(t * self.h / 1.5), int(r * self.w / 2), int(b * self.h / 1.5))

    def key(self, name):
        self.d.run("xdotool", "key", name, check=False)

    def click(self, point, settle=0.0):
        self.d.move(*self.at(*point))
        time.sleep(0.3)
        self.d.click()
        time.sleep(0.3)  # the frame that sees the release must still see the pointer there
        self.d.move(self.x + self.w - 1, self.y)
        time.sleep(settle)

    def shot(self, name):
        path = os.path.join(artifacts_dir(), f"{self.prefix}_{name}.png")
        image = self.d.screenshot(path, crop=(self.w, self.h, self.x, self.y))
        print("screenshot:", path)
        return image

    def close(self):
        """Closes the window as a user does and prints what the game wrote.
        What went wrong, or None when the game ended with exit code 0."""
        problem = None
        if self.proc.poll() is not None:
            problem = f"the program ended early with {self.proc.returncode}"
        else:
            sender = send_delete_window(self.d.name, self.window)
            try:
                code = self.proc.wait(timeout=5)
                if code != 0:
                    problem = f"exit code {code}"
            except subprocess.TimeoutExpired:
                problem = "still running after the window was closed"
            finally:
                sender.close()
        end_program(self.proc)
        return problem


class EventProgram:
    """One of tests/e2e/programs run from assets/ in the "Frostmarrow" window,
    its event lines collected as they come: `lines` holds (arrival time,
    words) for each. Without the window, `window` is None."""

    def __init__(self, display, name, *args):
        self.display = display
        self.proc = subprocess.Popen([program(name), *map(str, args)], cwd=ASSETS, env=display.env(),
                                     stdout=subprocess.PIPE, text=True)
        self.lines = []
        threading.Thread(target=self._read, daemon=True).start()
        self.window = display.find_window("Frostmarrow")
        if self.window:
            self.x0, self.y0, self.w, self.h = display.geometry(self.window)

    def _read(self):
        for line in self.proc.stdout:
            self.lines.append((time.time(), line.split()))

    def pixel(self, lx, ly):
        """Screen pixel of a logical point."""
        return self.x0 + int(lx * self.w / 2), self.y0 + int(ly * self.h / 1.5)

    def park_in_corner(self):
        """The cursor to the bottom right corner of the window, out of the pictures."""
        self.display.move(self.x0 + self.w - 3, self.y0 + self.h - 3)

    def screenshot(self, name):
        """The window's client area, kept under that name for a person to look at."""
        path = os.path.join(artifacts_dir(), name)
        return self.display.screenshot(path, crop=(self.w, self.h, self.x0, self.y0))

    def close(self):
        close_all(self.proc)


__all__ = ["ASSETS", "Display", "EventProgram", "GameRun", "program", "artifacts_dir", "close_all", "end_program",
           "near", "mean_difference", "send_delete_window", "wait_for", "shutil"]


def start_window_manager(display):
    """Debian's openbox on the display, as a desktop has a window manager: full
    screen needs one (under a bare X server the window keeps its size while its
    drawable takes the screen's). Returns once openbox manages the screen; end
    it with close_all."""
    proc = subprocess.Popen(["openbox", "--sm-disable"], env=display.env(),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    d = xdisplay.Display(display.name)
    try:
        check = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
        root = d.screen().root
        managed = wait_for(lambda: root.get_full_property(check, X.AnyPropertyType) is not None, 10)
    finally:
        d.close()
    if not managed:
        close_all(proc)
        raise RuntimeError("openbox did not take the screen")
    return proc
