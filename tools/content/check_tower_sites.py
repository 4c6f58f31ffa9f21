#!/usr/bin/python3
"""Content check of where towers may stand: every stretch of road can be guarded.

Usage: check_tower_sites.py <assets folder>. For every map it finds the cells where a tower
may stand on the empty map (the cell and the eight around it walkable, as the game's
buildable test asks) and fails the map when some walkable cell (road, lane or plaza: the
monsters may walk any of them) has no such cell within a snowball tower's range, the radius
of the first tower row of data/gameset.s measured as the towers measure it. Prints one line
per map: the buildable cells, the walkable cells, and the farthest any road cell lies from
its nearest tower site, against the range.
"""
import math
import sys

from check_game_art import buildable, campaign_maps, centre, read_map_dat
from shared_checks import assets_folder, report

ISO = 1.5129  # the towers' range test squeezes vertical distances by this factor


def snowball_range(gameset_text):
    """The radius of the first tower block of gameset.s, or None."""
    in_tower = False
    for line in gameset_text.splitlines():
        words = line.split()
        if not words:
            continue
        if words[0] == "tower" and words[-1] == "{":
            in_tower = True
        elif in_tower and words[0] == "radius" and len(words) == 2:
            return float(words[1])
        elif words[0] == "}":
            in_tower = False
    return None


def farthest_from_sites(cells, sites):
    """(distance, cell) of the walkable cell farthest from its nearest site."""
    points = [centre(*s) for s in sites]
    worst = (0.0, None)
    for c in sorted(cells):
        x, y = centre(*c)
        d = min((math.sqrt((x - px) ** 2 + ISO * (y - py) ** 2) for px, py in points), default=math.inf)
        if d > worst[0]:
            worst = (d, c)
    return worst


def uncovered(cells, sites, reach):
    points = [centre(*s) for s in sites]
    out = []
    for c in sorted(cells):
        x, y = centre(*c)
        if not any(math.sqrt((x - px) ** 2 + ISO * (y - py) ** 2) < reach for px, py in points):
            out.append(c)
    return out


def check(assets, problems, lines):
    data = assets / "data"
    try:
        reach = snowball_range((data / "gameset.s").read_text())
        count = len(read_map_dat(data / "map.dat"))
    except (OSError, ValueError) as e:
        problems.append(f"data/gameset.s or data/map.dat: {e}")
        return
    if not reach:
        problems.append("data/gameset.s: no radius in the first tower block")
        return
    for i, name, cells in campaign_maps(data, count, problems):
        sites = [c for c in cells if buildable(cells, c)]
        far, cell = farthest_from_sites(cells, sites)
        lines.append(f"map {i}: {len(sites)} tower sites on {len(cells)} walkable cells, "
                     f"farthest road cell {far:.3f} from a site (range {reach:.3f})")
        bad = uncovered(cells, sites, reach)
        if bad:
            problems.append(f"{name}: {len(bad)} road cells out of a snowball tower's reach from any "
                            f"tower site, e.g. {bad[:4]}")


def main(argv):
    assets = assets_folder(argv)
    if assets is None:
        return 2
    problems, lines = [], []
    check(assets, problems, lines)
    for line in lines:
        print(line)
    return report(problems, "the tower sites", "tower sites ok: every road cell is in reach of a tower site")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
