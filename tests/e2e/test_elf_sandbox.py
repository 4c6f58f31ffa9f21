#!/usr/bin/python3
"""The elf, pickups and bonuses in the real window over the match HUD, with the
shipped content: the elf walks from site to site and builds, marked pickups
carry their tick until the elf fetches them and hands them in at home (a fourth
mark is refused until then), the bonus buttons flash while their bonus acts,
the snow storm brings its flakes, and the tower buttons' tooltips appear on
hover."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from e2e_util import Display, EventProgram, artifacts_dir  # noqa: E402
PRESENT = 100


class Sandbox(EventProgram):
    def __init__(self, display):
        super().__init__(display, "elf_sandbox")
        if self.window:
            self.park()

    def events(self, name):
        return [words[1:] for _, words in list(self.lines) if words and words[0] == name]

    def wait_for(self, name, value=None, count=1, timeout=20.0):
        end = time.time() + timeout
        while time.time() < end:
            found = [e for e in self.events(name) if value is None or e == value]
            if len(found) >= count:
                return True
            time.sleep(0.05)
        return False

    def move(self, lx, ly):
        self.display.move(*self.pixel(lx, ly))

    def park(self):
        """The cursor out of the way, over the empty right edge of the map."""
        self.move(1.99, 0.75)

    def hold(self, lx, ly, seconds=0.3):
        """The left button held over a point, and the pointer kept there a while
        after, so that slow frames (under the storm, or just after a
        screenshot) see the press and the release both over it."""
        self.move(lx, ly)
        time.sleep(0.2)
        self.display.click(hold=seconds)
        time.sleep(0.3)


def region(image, box, step=0.004):
    """Pixels of a logical box (x0, y0, x1, y1), sampled."""
    w, h = image.size
    out = []
    y = box[1]
    while y < box[3]:
        x = box[0]
        while x < box[2]:
            out.append(image.getpixel((min(w - 1, int(x / 2 * w)), min(h - 1, int(y / 1.5 * h)))))
            x += step
        y += step
    return out


def changed(a, b, level=60):
    """How many sampled pixels differ clearly between two samples."""
    return sum(1 for p, q in zip(a, b) if sum(abs(x - y) for x, y in zip(p, q)) > level)


def bright(pixels, level=680):
    return sum(1 for p in pixels if sum(p) > level)


def run(box):
    failures = []

    def check(ok, what):
        print(("ok: " if ok else "FAIL: ") + what)
        if not ok:
            failures.append(what)

    if not box.window:
        return ["window not found"]
    if not box.wait_for("button", count=8, timeout=10) or not box.wait_for("pickup", count=6, timeout=5):
        return ["the sandbox did not report its HUD and pickups"]
    pickups = {int(t): (int(x) / 1000, int(y) / 1000) for t, x, y in box.events("pickup")}
    buttons = {n: (int(x) / 1000, int(y) / 1000) for n, x, y in box.events("button")}
    home = [int(v) / 1000 for v in box.events("home")[0]]

    # The elf sets out for the first site: the ground around home changes.
    around_home = (home[0] - 0.35, home[1] - 0.35, home[0] + 0.35, home[1] + 0.35)
    walk = [region(box.screenshot(f"elf_walk_{i}.png"), around_home) for i in range(4) if not time.sleep(0.35)]
    check(max(changed(walk[0], w) for w in walk[1:]) > 10, "the elf moves about its home")

    # Three marks while the elf is busy building; the fourth is refused.
    def tick_box(kind):
        x, y = pickups[kind]
        return (x, y, x + 0.03, y + 0.03)

    before = box.screenshot("pickups_before.png")
    for kind in (PRESENT, 0, 3, 1):
        box.hold(pickups[kind][0], pickups[kind][1] + 0.01)
    box.park()
    time.sleep(0.3)
    marked = box.screenshot("pickups_marked.png")
    for kind in (PRESENT, 0, 3):
        check(box.wait_for("marked", [str(kind)], timeout=2), f"pickup {kind} marked")
        check(changed(region(before, tick_box(kind), 0.002), region(marked, tick_box(kind), 0.002)) > 5,
              f"pickup {kind} shows its tick")
    check(not box.events("marked") or ["1"] not in box.events("marked"), "a fourth mark is refused")

    check(box.wait_for("built", count=3, timeout=15), "the elf builds the three sites")
    for kind in (PRESENT, 0, 3):
        check(box.wait_for("delivered", [str(kind)], timeout=30), f"pickup {kind} fetched and handed in")
    check(box.wait_for("charges", ["2", "1", "1", "2"], timeout=3), "TowerUp and MoneyUp gained a charge")
    box.hold(pickups[1][0], pickups[1][1] + 0.01)
    check(box.wait_for("marked", ["1"], timeout=2), "marking works again once delivered")
    box.park()
    check(box.wait_for("built", ["12"], timeout=20), "the elf upgrades the first tower")
    box.screenshot("elf_after_work.png")

    # Tooltips on hover, with their text.
    tx, ty = buttons["tower"]
    tip = (0.03, 0.92, 0.7, 1.2)
    quiet = region(box.screenshot("tooltip_none.png"), tip)
    box.move(tx, ty)
    time.sleep(0.6)
    check(changed(quiet, region(box.screenshot("tooltip_tower.png"), tip)) > 50, "the tower tooltip shows")
    box.park()
    time.sleep(0.6)
    ux, uy = buttons["twr2"]
    box.move(ux, uy)
    time.sleep(0.6)
    check(changed(quiet, region(box.screenshot("tooltip_upgrade.png"), tip)) > 50, "the upgrade tooltip shows")
    box.park()
    time.sleep(0.6)
    bonus_tip = (1.45, 1.2, 1.98, 1.28)
    quiet = region(box.screenshot("tooltip_bonus_none.png"), bonus_tip)
    box.move(*buttons["bonus3"])
    time.sleep(0.6)
    check(changed(quiet, region(box.screenshot("tooltip_bonus.png"), bonus_tip)) > 20, "the MoneyUp tooltip shows")
    box.park()
    time.sleep(0.6)

    # TowerUp: power over every tower at the click; its button flashes while it acts.
    sites = [(int(x) / 1000, int(y) / 1000) for x, y in box.events("site")]
    over_towers = [(x - 0.06, y - 0.16, x + 0.06, y - 0.02) for x, y in sites]
    plain = box.screenshot("towerup_before.png")
    box.hold(*buttons["bonus0"])
    powered = box.screenshot("towerup_power.png")
    box.park()
    check(box.wait_for("bonus", ["0", "on"], timeout=3), "TowerUp acts after its button's click")
    lit_towers = sum(1 for r in over_towers if changed(region(plain, r, 0.003), region(powered, r, 0.003)) > 8)
    check(lit_towers >= 2, f"power shows over the towers ({lit_towers} of {len(sites)})")
    time.sleep(4.0)
    check(len([e for e in box.events("flash") if e == ["0"]]) >= 3, "the TowerUp button flashes every 1.2 s")

    # The storm: "buran" at once at the top, flakes over the dark edges from 40 percent.
    edge = (1.55, 0.3, 1.95, 1.05)
    calm = box.screenshot("storm_before.png")
    sx, sy = buttons["bonus2"]
    box.hold(sx, sy)
    box.park()
    check(box.wait_for("bonus", ["2", "on"], timeout=3), "the storm starts")

    def flakes():
        return [int(e[0]) for e in box.events("flakes") if e]
    reports_before_storm = len(flakes())
    time.sleep(1.0)
    early = box.screenshot("storm_buran.png")
    check(changed(region(calm, (0.5, 0.0, 1.5, 0.35)), region(early, (0.5, 0.0, 1.5, 0.35))) > 20,
          "the storm cloud shows at the top")
    # The flakes show as soft glows over the dark edges from 40 percent of the
    # storm on; how many stand there follows the frame rate. The sandbox counts
    # them on the map every 2 s: once it reports some, the best of three looks
    # differs from the calm picture there.
    end = time.time() + 15
    while time.time() < end and not any(n > 0 for n in flakes()[reports_before_storm:]):
        time.sleep(0.1)
    check(max(flakes() or [0]) > 0, f"the storm makes flakes (flakes on the map, every 2 s: {flakes()})")
    calm_edge = region(calm, edge, 0.002)
    storm_changed = 0
    for i in range(3):
        storm = box.screenshot(f"storm_flakes{i}.png")
        storm_changed = max(storm_changed, changed(calm_edge, region(storm, edge, 0.002)))
        time.sleep(0.2)
    check(storm_changed > 100, f"storm flakes fall over the edges ({storm_changed} samples changed)")

    if box.proc.poll() is not None:
        failures.append(f"the sandbox ended with {box.proc.returncode}")
    return failures


def main():
    with Display() as display:
        box = Sandbox(display)
        try:
            failures = run(box)
        finally:
            box.close()
    if failures:
        print("FAILED:", "; ".join(failures))
        return 1
    print("elf sandbox: all checks passed; screenshots in", artifacts_dir())
    return 0


if __name__ == "__main__":
    sys.exit(main())
