#!/usr/bin/python3
"""Content check of the game art: maps, towers, monsters, the elf, the snowman, bonuses.

Usage: check_game_art.py <assets folder>. Exits non-zero with a list of what is wrong:
- every picture name exists with exact case as .png or .jpg;
- every sheet's pixel size divides into its frames (tower frames square);
- map.dat and the five cell files read as the program reads them; exit, pile and home of
  every map are walkable and reach one another; at least 20 buildable cells (3 x 3 of
  walkable ground) lie along the routes between them; no cell reaches into the HUD edges;
- the placing ghost ("tower_st" and "1_0" drawn in the game's faint grey or refused tint) turns
  clearly redder over a snow tile where no tower may stand.
"""
import math
import sys
from collections import deque

from PIL import Image

from shared_checks import assets_folder, picture_in, report

# name (folder/name, no extension) -> (columns, rows) of its frame grid
SHEETS = {}


def _add(folder, names, grid=(1, 1)):
    for n in names:
        SHEETS[f"{folder}/{n}"] = grid


TOWER_GRID = {
    "1_0": (1, 1), "1_1": (1, 1), "1_2": (8, 2), "1_3": (8, 1), "1_1_1": (1, 1), "1_1_2": (2, 8),
    "1_1_3": (8, 8), "1_2_1": (8, 2), "1_2_2": (2, 8), "1_2_3": (1, 1), "1_3_1": (8, 1), "1_3_2": (8, 1),
    "1_3_3": (8, 8), "1_1_1_u": (1, 1), "1_1_2_u": (2, 8), "1_1_3_u": (8, 8), "1_2_1_u": (8, 2),
    "1_2_2_u": (2, 8), "1_2_3_u": (1, 1), "1_3_1_u": (8, 1), "1_3_2_u": (8, 1), "1_3_3_u": (8, 8),
}
UPGRADES = [11, 12, 13, 111, 112, 113, 121, 122, 123, 131, 132, 133,
            1110, 1120, 1130, 1210, 1220, 1230, 1310, 1320, 1330]

_add("tex/map", ["ingamef_back", "ground_01", "ground_02", "ground_03", "ground_04", "trees_01", "trees_02",
                 "trees_03", "trees_04", "sanki", "spark", "tower_radius", "tower_radius2"]
     + [f"ingamef{i}" for i in range(8)])
_add("tex/map", ["present_anim"], (6, 1))
_add("tex/map", ["oleni"], (8, 3))
_add("tex/towers", ["tower_st", "shadow", "rocket0", "rocket1"])
_add("tex/towers", ["lighting1"], (5, 1))
_add("tex/towers", ["star_111u", "star_121u", "star_131u"], (8, 1))
for _n, _g in TOWER_GRID.items():
    _add("tex/towers", [_n], _g)
_add("tex/hud", [f"button_t_{t}" for t in UPGRADES] + ["big"])
_add("tex/enemy", [f"char{i}" for i in range(4)] + [f"char{i}_a" for i in range(4)] + ["elf"], (8, 8))
_add("tex/enemy", ["snowman"], (8, 3))
_add("tex/enemy", ["ddm"], (8, 2))
_add("tex/enemy", ["enemy_sh", "term0", "term1", "sled", "kristall", "sled_elf", "sled_troll",
                   "sled_gremlin", "sled_gnom"])
_add("tex/bonus", [f"bonus{i}" for i in range(5)] + [f"bonus{i}a" for i in range(5)] + ["is_ok"])
_add("tex/bonus", ["bonus0anim", "bonus1anim", "bonus3anim"], (8, 1))
_add("tex/bonus", ["bonus2anim", "bonus4anim"], (6, 1))

# HUD edges that hold no cells (logical units): left, top, right, bottom of the playable area,
# and the in-game HUD's top-left strip (with its lights) and top-right clock corner.
PLAY_AREA = (0.0, 0.12, 1.65, 1.27)
HUD_RECTS = [(0.0, 0.0, 0.6992, 0.1808), (1.52, 0.0, 2.0, 0.2402)]
S, OX, OY = 0.095, 1.025, -0.73


def ints(path):
    out = []
    for tok in path.read_text().split():
        out.append(int(tok))
    return out


def read_map_dat(path):
    """[(exit, pile, home)] per map line, as the balance loader reads map.dat."""
    v = ints(path)
    n = v[0]
    if n > 32 or len(v) < 1 + 6 * n:
        raise ValueError(f"{path}: {n} map lines announced, {len(v) - 1} numbers follow")
    return [((v[1 + 6 * i], v[2 + 6 * i]), (v[3 + 6 * i], v[4 + 6 * i]), (v[5 + 6 * i], v[6 + 6 * i]))
            for i in range(n)]


def read_cells(path):
    """The walkable cells of a cell file: the count, then that many pairs (at most 1400 are kept)."""
    v = ints(path)
    n = v[0]
    if n < 0 or n > 1400 or len(v) < 1 + 2 * n:
        raise ValueError(f"{path}: count {n} with {len(v) - 1} numbers after it")
    return {(v[1 + 2 * i], v[2 + 2 * i]) for i in range(n)
            if 0 <= v[1 + 2 * i] < 40 and 0 <= v[2 + 2 * i] < 40}


def campaign_maps(data, count, problems):
    """(index, file name, walkable cells) of each of the first `count` map files
    (at most five) that can be read; one that cannot is a problem."""
    for i in range(min(count, 5)):
        name = f"data/maps/map{i}.dat"
        try:
            yield i, name, read_cells(data / "maps" / f"map{i}.dat")
        except (OSError, ValueError) as e:
            problems.append(f"{name}: {e}")


def neighbours(c):
    x, y = c
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            if dx or dy:
                yield (x + dx, y + dy)


def bfs(cells, start):
    prev = {start: None}
    q = deque([start])
    while q:
        c = q.popleft()
        for n in neighbours(c):
            if n in cells and n not in prev:
                prev[n] = c
                q.append(n)
    return prev


def route(prev, goal):
    out = []
    while goal is not None:
        out.append(goal)
        goal = prev[goal]
    return out


def buildable(cells, c):
    return all((c[0] + dx, c[1] + dy) in cells for dx in (-1, 0, 1) for dy in (-1, 0, 1))


def centre(x, y):
    a, b = x * S - S / 2, y * S - S / 2
    return (a - b) * 0.5 + OX, (a + b) * 0.41 + OY


def under_hud(cx, cy):
    """True when a cell's diamond centred at (cx, cy) reaches under a HUD piece."""
    hw, hh = S / 2, S * 0.41
    left, top, right, bottom = PLAY_AREA
    if cx - hw < left or cx + hw > right or cy - hh < top or cy + hh > bottom:
        return True
    return any(cx + hw > x0 and cx - hw < x1 and cy + hh > y0 and cy - hh < y1 for x0, y0, x1, y1 in HUD_RECTS)


def check_maps(assets, problems):
    data = assets / "data"
    try:
        table = read_map_dat(data / "map.dat")
    except (OSError, ValueError) as e:
        problems.append(f"data/map.dat: {e}")
        return
    if len(table) < 5:
        problems.append(f"data/map.dat: {len(table)} map lines, 5 needed")
    for i, name, cells in campaign_maps(data, len(table), problems):
        exit_c, pile, home = table[i]
        for role, c in (("exit", exit_c), ("pile", pile), ("home", home)):
            if c not in cells:
                problems.append(f"{name}: {role} cell {c} is not walkable")
        if any(c not in cells for c in (exit_c, pile, home)):
            continue
        prev = bfs(cells, pile)
        for role, c in (("exit", exit_c), ("home", home)):
            if c not in prev:
                problems.append(f"{name}: {role} {c} is not reachable from the pile {pile}")
        if exit_c not in prev or home not in prev:
            continue
        path = set(route(prev, exit_c)) | set(route(prev, home)) | set(route(bfs(cells, home), exit_c))
        near = [c for c in cells if buildable(cells, c)
                and any(max(abs(c[0] - p[0]), abs(c[1] - p[1])) <= 2 for p in path)]
        if len(near) < 20:
            problems.append(f"{name}: only {len(near)} buildable cells along the routes (20 needed)")
        left, top, right, bottom = PLAY_AREA
        hud = [c for c in cells if under_hud(*centre(*c))]
        if hud:
            problems.append(f"{name}: {len(hud)} cells reach into the HUD edges, e.g. {sorted(hud)[:4]}")


def check_pictures(assets, problems):
    for rel, (cols, rows) in SHEETS.items():
        folder, stem = rel.rsplit("/", 1)
        path = picture_in(assets / folder, stem)
        if path is None:
            problems.append(f"{rel}: missing (.png or .jpg, exact case)")
            continue
        try:
            with Image.open(path) as im:
                w, h = im.size
        except OSError as e:
            problems.append(f"{rel}: unreadable ({e})")
            continue
        if w % cols or h % rows:
            problems.append(f"{rel}: {w}x{h} does not divide into {cols}x{rows} frames")
        elif folder == "tex/towers" and stem in TOWER_GRID and w // cols != h // rows:
            problems.append(f"{rel}: tower frames must be square, got {w // cols}x{h // rows}")


# The ghost's two tints as the game draws them (picture x colour, alpha x colour alpha), the snow
# of a road tile under it, and how much redder (red minus the mean of green and blue, averaged
# over the picture's solid pixels) the refused ghost must read than the allowed one.
GHOST_TINTS = ((200, 200, 210, 100), (255, 150, 160, 100))
ROAD_SNOW = (222, 230, 244)
GHOST_REDDER = 25.0


def ghost_redness(pixels, tint):
    shown = total = 0.0
    for r, g, b, a in pixels:
        if a <= 128:
            continue
        k = a / 255 * tint[3] / 255
        mixed = [bg * (1 - k) + c * t / 255 * k for bg, c, t in zip(ROAD_SNOW, (r, g, b), tint)]
        shown += mixed[0] - (mixed[1] + mixed[2]) / 2
        total += 1
    return shown / total if total else 0.0


def check_ghost_tint(assets, problems):
    for stem in ("tower_st", "1_0"):
        path = picture_in(assets / "tex/towers", stem)
        if path is None:
            continue  # reported with the pictures
        with Image.open(path) as im:
            pixels = list(im.convert("RGBA").getdata())
        allowed, refused = (ghost_redness(pixels, t) for t in GHOST_TINTS)
        if refused - allowed < GHOST_REDDER:
            problems.append(f"tex/towers/{stem}: the refused ghost reads only {refused - allowed:.1f} redder "
                            f"than the allowed one (at least {GHOST_REDDER:.0f}): lighter, greyer surfaces show "
                            "the tint")


def main(argv):
    assets = assets_folder(argv)
    if assets is None:
        return 2
    problems = []
    check_pictures(assets, problems)
    check_maps(assets, problems)
    check_ghost_tint(assets, problems)
    return report(problems, "the game art", f"game art ok: {len(SHEETS)} pictures, 5 maps")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
