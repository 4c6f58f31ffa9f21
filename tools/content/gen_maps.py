"""The five maps: one description each, from which the cell files and the pictures are made.

Grid: 40 x 40 iso cells, cell size S = 0.095, origin (1.025, -0.73) in logical screen units
(2.0 x 1.5, y down). Descriptions are in screen units so that they read like the pictures.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import game_drawing
from game_drawing import Canvas, mix, shade, rgba, fir_tree, SNOW, SNOW_SHADE, NIGHT, NIGHT_LIGHT, ICE, ICE_DARK
from game_drawing import LANTERN, LANTERN_DARK, OUTLINE, WOOD, WOOD_DARK, STONE, STONE_DARK, PRESENT_RED

S = 0.095
OX, OY = 1.025, -0.73
N = 40
HALF_W, HALF_H = S * 0.5, S * 0.41  # half diagonals of a cell's diamond

# Where the HUD may sit: no cell's diamond may reach into these edges.
SAFE_X0, SAFE_X1, SAFE_Y0, SAFE_Y1 = 0.03, 1.64, 0.13, 1.265
# The in-game HUD's top-left strip with its lights and its top-right corner with the clock.
HUD_RECTS = [(0.0, 0.0, 0.7, 0.181), (1.52, 0.0, 2.0, 0.2403)]


def cell_centre(x, y):
    h = S * 0.5
    a = x * S - h
    b = y * S - h
    return ((a - b) * 0.5 + OX, (a + b) * 0.41 + OY)


def point_uv(px, py):
    u = ((px - OX) * 2 + (py - OY) * 2.439) / S * 0.5
    v = ((py - OY) * 2.439 - (px - OX) * 2) / S * 0.5
    return u, v


def cell_from_point(px, py):
    u, v = point_uv(px, py)
    return (min(39, max(0, math.ceil(u))), min(39, max(0, math.ceil(v))))


def diamond(x, y):
    cx, cy = cell_centre(x, y)
    return [(cx, cy - HALF_H), (cx + HALF_W, cy), (cx, cy + HALF_H), (cx - HALF_W, cy)]


def in_safe_area(x, y):
    cx, cy = cell_centre(x, y)
    if any(cx + HALF_W > x0 and cx - HALF_W < x1 and cy + HALF_H > y0 and cy - HALF_H < y1
           for x0, y0, x1, y1 in HUD_RECTS):
        return False
    return (cx - HALF_W >= SAFE_X0 and cx + HALF_W <= SAFE_X1 and
            cy - HALF_H >= SAFE_Y0 and cy + HALF_H <= SAFE_Y1)


def _seg_dist(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    L = dx * dx + dy * dy
    t = 0.0 if L == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / L))
    return math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy)


def rasterise(desc):
    """The set of walkable cells of a description.

    roads: (screen polyline, width in cells); plazas: (screen centre, radius in cells);
    holes: (screen centre, radius in screen units) cut out again.
    """
    cells = set()
    roads = [([point_uv(*p) for p in pts], w) for pts, w in desc["roads"]]
    plazas = [(point_uv(*c), r) for c, r in desc.get("plazas", [])]
    for x in range(N):
        for y in range(N):
            if not in_safe_area(x, y):
                continue
            c = (x - 0.5, y - 0.5)
            ok = False
            for pts, w in roads:
                for i in range(len(pts) - 1):
                    if _seg_dist(c, pts[i], pts[i + 1]) <= w * 0.5:
                        ok = True
                        break
                if ok:
                    break
            if not ok:
                ok = any(math.hypot(c[0] - pc[0], c[1] - pc[1]) <= r for pc, r in plazas)
            if ok:
                sx, sy = cell_centre(x, y)
                if any(math.hypot(sx - hx, (sy - hy) / 0.82) < hr for (hx, hy), hr in desc.get("holes", [])):
                    continue
                cells.add((x, y))
    return cells


# The sleigh points of maps 0-3 (the code draws the sleigh there); the pile sits by the sleigh.
SLEIGH = [(1.3809, 0.9844), (1.5527, 0.9375), (1.6191, 0.8389), (1.595, 1.0228)]

MAPS = [
    # Map 0: one gentle road from the sleigh to the cave in the upper left; a lane to the hut.
    {
        "pile": (1.44, 1.02), "exit": (0.22, 0.42), "home": (0.98, 0.56),
        "roads": [([(1.48, 1.02), (1.1, 1.04), (0.72, 0.96), (0.45, 0.72), (0.22, 0.42)], 6),
                  ([(0.98, 0.56), (0.92, 0.8)], 3)],
        "pond": (1.25, 0.45, 0.22, 0.1), "seed": "map0",
    },
    # Map 1: a long switchback in three legs.
    {
        "pile": (1.52, 1.0), "exit": (0.2, 0.3), "home": (0.86, 0.57),
        "roads": [([(1.55, 1.02), (1.0, 1.12), (0.32, 1.06), (0.22, 0.86), (0.4, 0.7), (1.0, 0.68),
                    (1.4, 0.62), (1.42, 0.38), (1.1, 0.28), (0.55, 0.27), (0.2, 0.3)], 5)],
        "pond": (0.8, 0.88, 0.2, 0.06), "seed": "map1",
    },
    # Map 2: two ways round a frozen lake, meeting again on the stretches by the pile and by the
    # cave that both ways share.
    {
        "pile": (1.55, 0.85), "exit": (0.12, 0.5), "home": (0.9, 1.0),
        "roads": [([(1.58, 0.85), (1.36, 0.8), (1.2, 0.56), (0.95, 0.48), (0.7, 0.52), (0.52, 0.7),
                    (0.12, 0.5)], 4),
                  ([(1.36, 0.8), (1.2, 1.02), (0.9, 1.04), (0.64, 0.93), (0.52, 0.7)], 4)],
        "pond": (0.9, 0.75, 0.2, 0.08), "seed": "map2",
    },
    # Map 3: a long road with a middle shortcut and a loop around a hill.
    {
        "pile": (1.52, 1.06), "exit": (0.2, 0.24), "home": (0.8, 0.55),
        "roads": [([(1.55, 1.06), (1.0, 1.14), (0.3, 1.1), (0.2, 0.8), (0.55, 0.64), (1.0, 0.68),
                    (1.38, 0.56), (1.3, 0.3), (0.8, 0.24), (0.2, 0.24)], 5),
                  ([(1.2, 1.1), (1.38, 0.56)], 4)],
        # the road narrows under the HUD by the exit: a patch of snow there takes towers
        "plazas": [((0.34, 0.30), 2.6)],
        "pond": (0.7, 0.82, 0.2, 0.07), "seed": "map3",
    },
    # Map 4: the monsters come out of the woods (lower left) and go for the pile by the snowman.
    {
        "pile": None, "pile_cell": (19, 8), "exit": (0.2, 1.14), "home": (1.15, 0.95),
        "roads": [([(0.2, 1.14), (0.75, 1.16), (1.25, 1.02), (1.45, 0.7), (1.5, 0.42), (1.57, 0.32)], 5),
                  ([(0.45, 1.12), (0.5, 0.72), (0.92, 0.6), (1.3, 0.42), (1.57, 0.32)], 4)],
        "plazas": [((1.45, 0.32), 3.2)],
        "holes": [((1.36, 0.19), 0.06), ((1.12, 0.27), 0.09)],
        "seed": "map4",
    },
]


UPPER = [(-1, -1), (-1, 0), (0, -1), (-2, -2), (-2, -1), (-1, -2)]


def snap_below_open(cells, point):
    """The walkable cell nearest a point whose ground behind it (up the screen) is open,
    so that a hut or a cave can stand there without covering walkable ground."""
    px, py = point
    best = None
    for c in sorted(cells, key=lambda c: (math.dist(cell_centre(*c), point), c)):
        if all((c[0] + dx, c[1] + dy) not in cells for dx, dy in UPPER):
            return c
        if best is None:
            best = c
    return best


def map_cells(i):
    """(walkable cells, exit, pile, home) of map i."""
    desc = MAPS[i]
    cells = rasterise(desc)
    exit_c = snap_below_open(cells, desc["exit"])
    pile = desc.get("pile_cell") or cell_from_point(*desc["pile"])
    home = snap_below_open(cells, desc["home"])
    return cells, exit_c, pile, home


# ---- pictures ---------------------------------------------------------------------------------

W, H = 1024, 768
U = 512  # pixels per logical unit


def walk_mask(cells, scale=1):
    """Boolean mask of the walkable diamonds at scale x 1024 x 768."""
    im = Image.new("L", (W * scale, H * scale), 0)
    d = ImageDraw.Draw(im)
    for x, y in cells:
        cx, cy = cell_centre(x, y)
        pts = [(cx + (px - cx) * 1.03, cy + (py - cy) * 1.03) for px, py in diamond(x, y)]
        d.polygon([(px * U * scale, py * U * scale) for px, py in pts], fill=255)
    return im


class Free:
    """Answers whether a screen rectangle keeps clear of the walkable ground (and of taken spots)."""

    def __init__(self, mask_im, grow_px=6, up=0.0):
        m = mask_im.filter(ImageFilter.MaxFilter(2 * (grow_px // 2) + 1))
        a = np.asarray(m) > 0
        if up > 0:
            # a picture in front must not hide the monsters standing above it either
            k = int(up * U)
            b = a.copy()
            for s in range(1, k + 1, 2):
                b[:-s, :] |= a[s:, :]
            a = b
        self.a = a

    def ok(self, x0, y0, x1, y1):
        X0, Y0 = max(0, int(x0 * U)), max(0, int(y0 * U))
        X1, Y1 = min(W, int(math.ceil(x1 * U))), min(H, int(math.ceil(y1 * U)))
        if X1 <= X0 or Y1 <= Y0:
            return True
        return not self.a[Y0:Y1, X0:X1].any()

    def take(self, x0, y0, x1, y1):
        X0, Y0 = max(0, int(x0 * U)), max(0, int(y0 * U))
        X1, Y1 = min(W, int(math.ceil(x1 * U))), min(H, int(math.ceil(y1 * U)))
        self.a[Y0:Y1, X0:X1] = True


def terrain(name, top=(34, 52, 98), bottom=(56, 82, 136)):
    """The open snowfield off the paths: night blue with soft drifts."""
    t = np.linspace(0, 1, H)[:, None, None]
    base = np.array(top, np.float32) + (np.array(bottom, np.float32) - np.array(top, np.float32)) * t
    base = np.broadcast_to(base, (H, W, 3)).copy()
    n1 = game_drawing.smooth_noise(name + "n1", W, H, 10)[:, :, None]
    n2 = game_drawing.smooth_noise(name + "n2", W, H, 48)[:, :, None]
    drift = np.array((92, 122, 178), np.float32)
    dark = np.array((24, 36, 74), np.float32)
    base = base + (drift - base) * np.clip((n1 - 0.55) * 1.6, 0, 0.55)
    base = base + (dark - base) * np.clip((0.4 - n1) * 1.4, 0, 0.4)
    base *= (0.94 + 0.12 * n2)
    return Image.fromarray(np.clip(base, 0, 255).astype(np.uint8), "RGB").convert("RGBA")


def snow_ground(name, cells):
    """The walkable snow: bright, softly blue-shaded, with the diamond grid faintly shown."""
    t = np.linspace(0, 1, H)[:, None, None]
    top, bottom = np.array((214, 226, 246), np.float32), np.array((244, 248, 255), np.float32)
    base = np.broadcast_to(top + (bottom - top) * t, (H, W, 3)).copy()
    n = game_drawing.smooth_noise(name + "snow", W, H, 30)[:, :, None]
    blue = np.array(SNOW_SHADE, np.float32)
    base = base + (blue - base) * np.clip((n - 0.45) * 0.9, 0, 0.35)
    im = Image.fromarray(np.clip(base, 0, 255).astype(np.uint8), "RGB").convert("RGBA")
    tiles = Image.new("RGBA", (W * 2, H * 2), (0, 0, 0, 0))
    d = ImageDraw.Draw(tiles)
    for x, y in cells:
        pts = [(px * U * 2, py * U * 2) for px, py in diamond(x, y)]
        if (x + y) % 2:
            d.polygon(pts, fill=(120, 150, 210, 16))
        d.line(pts + [pts[0]], fill=(150, 176, 222, 70), width=2)
    im.alpha_composite(tiles.resize((W, H), Image.BOX))
    return im


def house(cv, x, y, w, name, roof=PRESENT_RED):
    """A log hut standing with its door sill at (x, y) (pixels), w wide."""
    h = w * 0.62
    cv.glow(x, y - h * 0.3, w * 1.4, LANTERN, 60)
    cv.grad_poly([(x - w / 2, y), (x - w / 2, y - h), (x + w / 2, y - h), (x + w / 2, y)], WOOD,
                 WOOD_DARK, OUTLINE, max(1, w / 40))
    for i in range(1, 5):
        yy = y - h * i / 5
        cv.line([(x - w / 2 + 1, yy), (x + w / 2 - 1, yy)], WOOD_DARK, max(1, w / 70))
    ry = y - h
    cv.poly([(x - w * 0.62, ry + w * 0.04), (x, ry - w * 0.42), (x + w * 0.62, ry + w * 0.04)], shade(roof, 0.8),
            OUTLINE, max(1, w / 40))
    cv.poly([(x - w * 0.66, ry + w * 0.06), (x - w * 0.58, ry - w * 0.02), (x, ry - w * 0.46),
             (x + w * 0.58, ry - w * 0.02), (x + w * 0.66, ry + w * 0.06), (x + w * 0.3, ry - w * 0.08),
             (x, ry - w * 0.3), (x - w * 0.3, ry - w * 0.08)], SNOW, SNOW_SHADE, max(1, w / 60))
    cv.rect(x - w * 0.12, y - h * 0.62, x + w * 0.12, y, WOOD_DARK, OUTLINE, max(1, w / 50), radius=w * 0.05)
    cv.ellipse(x + w * 0.07, y - h * 0.3, w * 0.02, w * 0.02, LANTERN)
    for wx in (-0.32, 0.32):
        cv.rect(x + w * wx - w * 0.09, y - h * 0.72, x + w * wx + w * 0.09, y - h * 0.42, LANTERN,
                OUTLINE, max(1, w / 60))
        cv.line([(x + w * wx, y - h * 0.72), (x + w * wx, y - h * 0.42)], LANTERN_DARK, max(1, w / 90))
    cv.rect(x + w * 0.18, ry - w * 0.34, x + w * 0.3, ry - w * 0.12, STONE_DARK, OUTLINE, max(1, w / 60))
    # snow heaped at the foot
    cv.ellipse(x - w * 0.4, y, w * 0.16, w * 0.04, SNOW)
    cv.ellipse(x + w * 0.42, y, w * 0.14, w * 0.035, SNOW)


def cave(cv, x, y, w):
    """An ice cave whose mouth opens onto the ground at (x, y) (pixels)."""
    h = w * 0.75
    cv.grad_ellipse(x, y - h * 0.45, w * 0.62, h * 0.6, (170, 200, 235), STONE_DARK, OUTLINE, max(1, w / 40))
    cv.poly([(x - w * 0.55, y - h * 0.62), (x - w * 0.2, y - h * 1.02), (x + w * 0.25, y - h * 1.0),
             (x + w * 0.56, y - h * 0.66), (x + w * 0.2, y - h * 0.78), (x - w * 0.2, y - h * 0.8)], SNOW,
            SNOW_SHADE, max(1, w / 60))
    cv.grad_ellipse(x, y - h * 0.2, w * 0.3, h * 0.34, (6, 10, 26), (30, 44, 86), OUTLINE, max(1, w / 40))
    cv.rect(x - w * 0.36, y - h * 0.2, x + w * 0.36, y + h * 0.05, None)
    for i, ix in enumerate((-0.22, -0.08, 0.06, 0.18)):
        cv.poly([(x + w * ix, y - h * 0.5), (x + w * (ix + 0.05), y - h * 0.5), (x + w * (ix + 0.025),
                 y - h * (0.32 - 0.04 * (i % 2)))], ICE, ICE_DARK, 1)
    for ex in (-0.12, 0.1):
        cv.ellipse(x + w * ex, y - h * 0.25, w * 0.03, w * 0.02, (255, 90, 70))


def lantern(cv, x, y, h):
    cv.glow(x, y - h * 0.9, h * 1.1, LANTERN, 90)
    cv.rect(x - h * 0.04, y - h * 0.85, x + h * 0.04, y, (40, 44, 60), OUTLINE, 1)
    cv.rect(x - h * 0.12, y - h * 1.05, x + h * 0.12, y - h * 0.8, LANTERN, OUTLINE, max(1, h / 30), radius=h * 0.03)
    cv.poly([(x - h * 0.16, y - h * 1.05), (x, y - h * 1.18), (x + h * 0.16, y - h * 1.05)], SNOW, OUTLINE, 1)


def rock(cv, x, y, w):
    cv.grad_ellipse(x, y - w * 0.25, w * 0.5, w * 0.3, STONE, STONE_DARK, OUTLINE, max(1, w / 25))
    cv.ellipse(x - w * 0.05, y - w * 0.42, w * 0.32, w * 0.12, SNOW)


def pond(cv, cx, cy, rx, ry):
    cv.grad_ellipse(cx, cy, rx * 1.08, ry * 1.12, (200, 220, 245), (150, 180, 220))
    cv.grad_ellipse(cx, cy, rx, ry, (90, 170, 215), (40, 100, 160), ICE_DARK, 1.5)
    for i in range(5):
        a = -0.6 + i * 0.3
        cv.line([(cx + rx * (a - 0.15), cy - ry * 0.2 + i * ry * 0.12),
                 (cx + rx * (a + 0.1), cy - ry * 0.35 + i * ry * 0.12)], (200, 240, 255, 150), 1.2)


def scatter(r, free, n, box, size_rng, make, tries=60):
    """Random spots inside box where make's footprint is free; returns (x, y, size) in screen units."""
    out = []
    x0, y0, x1, y1 = box
    for _ in range(n * tries):
        if len(out) >= n:
            break
        x = x0 + r.random() * (x1 - x0)
        y = y0 + r.random() * (y1 - y0)
        s = size_rng[0] + r.random() * (size_rng[1] - size_rng[0])
        fb = make(x, y, s)
        if free.ok(*fb):
            free.take(*fb)
            out.append((x, y, s))
    return out


def tree_box(x, y, h):
    return (x - h * 0.33, y - h, x + h * 0.33, y + h * 0.02)


def draw_trees(cv, spots, name, dark=0.0):
    for i, (x, y, h) in enumerate(sorted(spots, key=lambda t: t[1])):
        fir_tree(cv, x * U, y * U, h * U, f"{name}{i}", dark=dark + (0.25 if y < 0.2 else 0.0))


def paint_ground(name, cells, exit_c, home, desc, props_free=None, cave_at_exit=True):
    """The background: snowfield, the walkable snow, huts, cave, lanterns and trees behind the paths."""
    r = game_drawing.style.rng(name)
    base = terrain(name)
    mask = walk_mask(cells)
    soft = mask.filter(ImageFilter.GaussianBlur(1.2))
    rim = mask.filter(ImageFilter.MaxFilter(9)).filter(ImageFilter.GaussianBlur(5))
    shadow = Image.new("RGBA", (W, H), (12, 18, 44, 255))
    base = Image.composite(shadow, base, rim.point(lambda v: int(v * 0.55)))
    snow = snow_ground(name, cells)
    base = Image.composite(snow, base, soft)
    # a soft blue inner shade along the path edges gives the snow some depth
    edge = ImageChops_subtract(soft, mask.filter(ImageFilter.MinFilter(7)).filter(ImageFilter.GaussianBlur(3)))
    base = Image.composite(Image.new("RGBA", (W, H), (150, 176, 224, 255)), base, edge.point(lambda v: int(v * 0.5)))
    cv = Canvas(W, H)
    cv.img = base.resize((W * 2, H * 2), Image.BICUBIC)
    cv.d = ImageDraw.Draw(cv.img)
    free = Free(mask, grow_px=8)
    # distant dark wood along the top edge
    for i in range(26):
        x = -0.04 + i * 0.08 + r.random() * 0.03
        h = 0.1 + r.random() * 0.08
        if free.ok(x - h * 0.3, 0.0, x + h * 0.3, 0.13):
            fir_tree(cv, x * U, (0.1 + r.random() * 0.03) * U, h * U, f"{name}far{i}", snow=0.6, dark=0.45)
    for px, py, rx, ry in desc.get("ponds", [desc["pond"]] if desc.get("pond") else []):
        for k in (1.0, 0.85, 0.7, 0.55, 0.4):
            if free.ok(px - rx * k, py - ry * k, px + rx * k, py + ry * k):
                pond(cv, px * U, py * U, rx * k * U, ry * k * U)
                free.take(px - rx * k, py - ry * k, px + rx * k, py + ry * k)
                break
    hx, hy = cell_centre(*home)
    hw = 0.13
    house(cv, hx * U, (hy - HALF_H * 0.4) * U, hw * U, name + "hut")
    free.take(hx - hw * 0.7, hy - hw * 1.1, hx + hw * 0.7, hy)
    if cave_at_exit:
        ex, ey = cell_centre(*exit_c)
        cave(cv, ex * U, (ey - HALF_H * 0.3) * U, 0.14 * U)
        free.take(ex - 0.1, ey - 0.14, ex + 0.1, ey)
    # lanterns along the path edges
    edge_cells = [c for c in sorted(cells) if (c[0] - 1, c[1] - 1) not in cells]
    r.shuffle(edge_cells)
    placed = 0
    for c in edge_cells:
        if placed >= 5:
            break
        cx, cy = cell_centre(*c)
        lx, ly = cx, cy - HALF_H * 1.6
        if free.ok(lx - 0.02, ly - 0.07, lx + 0.02, ly) and all(math.dist((lx, ly), q) > 0.35 for q in
                                                              getattr(free, "lamps", [])):
            lantern(cv, lx * U, ly * U, 0.06 * U)
            free.take(lx - 0.03, ly - 0.08, lx + 0.03, ly)
            free.lamps = getattr(free, "lamps", []) + [(lx, ly)]
            placed += 1
    rocks = scatter(r, free, 10, (0.0, 0.15, 2.0, 1.5), (0.02, 0.05), lambda x, y, s: (x - s / 2, y - s / 2, x + s / 2, y))
    for x, y, s in rocks:
        rock(cv, x * U, y * U, s * U)
    trees = scatter(r, free, 70, (-0.05, 0.16, 2.05, 1.35), (0.07, 0.17), tree_box)
    draw_trees(cv, trees, name + "t")
    # glints on the snow
    for i in range(120):
        x, y = r.random() * W, r.random() * H
        if np.asarray(mask)[int(y), int(x)]:
            game_drawing.sparkle(cv, x, y, 1.5 + r.random() * 1.5, (255, 255, 255), 200)
    return cv.result()


def ImageChops_subtract(a, b):
    from PIL import ImageChops
    return ImageChops.subtract(a, b)


def paint_trees(name, cells):
    """The foreground: big firs in front of the scene that hide no walkable ground or walker."""
    r = game_drawing.style.rng(name)
    mask = walk_mask(cells)
    free = Free(mask, grow_px=10, up=0.22)
    cv = Canvas(W, H)
    spots = scatter(r, free, 8, (-0.05, 1.34, 2.05, 1.62), (0.2, 0.34), tree_box)
    spots += scatter(r, free, 10, (-0.05, 0.3, 2.05, 1.4), (0.16, 0.28), tree_box)
    draw_trees(cv, spots, name + "f")
    # snow mounds along the bottom edge
    for i in range(14):
        x = i * 0.15 + r.random() * 0.05
        w = 0.12 + r.random() * 0.1
        if free.ok(x - w, 1.44, x + w, 1.5):
            cv.grad_ellipse(x * U, 1.52 * U, w * U, 0.05 * U, SNOW, SNOW_SHADE, OUTLINE, 1)
    return cv.result()


def clear_bonus_sockets(img, left, top, w, h):
    """Clears a foreground picture drawn over (left, top, w, h) where the bonus tray is see-through:
    the game draws a bonus's flash before the foreground, and it must show in the sockets."""
    mask = Image.new("L", (img.width * game_drawing.SS, img.height * game_drawing.SS), 0)
    sx, sy = mask.width / w, mask.height / h
    for x0, y0, x1, y1, rad in game_drawing.style.bonus_sockets():
        ImageDraw.Draw(mask).rounded_rectangle([(x0 - left) * sx, (y0 - top) * sy, (x1 - left) * sx, (y1 - top) * sy],
                                               rad * sx, fill=255)
    mask = mask.resize(img.size, Image.BOX)
    a = np.asarray(img.getchannel("A"), np.float64) * (1.0 - np.asarray(mask, np.float64) / 255.0)
    out = img.copy()
    out.putalpha(Image.fromarray(np.round(a).astype(np.uint8), "L"))
    return out


# Map 4's props and foregrounds: name -> (left, top, width, height, pixel size).
PROPS = {
    "ingamef0": (0.0, 0.885792, 0.226563, 0.529297, (116, 271)),
    "ingamef5": (0.736328, 0.841797, 1.263672, 0.658203, (647, 337)),
    "ingamef1": (0.76875, 0.0, 0.515625, 0.423828, (264, 217)),
    "ingamef3": (1.783203, 0.396226, 0.216797, 0.330078, (111, 169)),
    "ingamef4": (0.0, 1.339623, 0.195313, 0.160156, (100, 82)),
    "ingamef6": (0.0, 0.0, 0.884766, 1.007813, (453, 516)),
    "ingamef7": (1.205078, 0.0, 0.794922, 0.337891, (407, 173)),
    "ingamef2": (0.76875, 0.025157, 0.371094, 0.400391, (190, 205)),
}


class PropCanvas(Canvas):
    """A canvas of one prop whose drawing coordinates are screen pixels (1024 x 768)."""

    def __init__(self, rect):
        left, top, w, h, (pw, ph) = rect
        super().__init__(pw, ph)
        self.sx, self.sy = pw / (w * U), ph / (h * U)
        self.ox, self.oy = left * U, top * U

    def s(self, pts):
        return [((x - self.ox) * self.sx * game_drawing.SS, (y - self.oy) * self.sy * game_drawing.SS) for x, y in pts]


def paint_map4(assets, cells, exit_c, home):
    desc = MAPS[4]
    name = "map4"
    r = game_drawing.style.rng("map4props")
    mask = walk_mask(cells)
    back = paint_ground(name, cells, exit_c, home, {**desc, "pond": (0.62, 0.34, 0.2, 0.08)})
    game_drawing.save(back, assets, "tex/map/ingamef_back.jpg")
    free = Free(mask, grow_px=8)
    free_front = Free(mask, grow_px=10, up=0.22)
    # keep the fixed figures of the pile clear: the pile figure, the snowman, the presents
    for fb in [(1.0, 0.17, 1.23, 0.39), (1.28, 0.08, 1.44, 0.27), (1.44, 0.2, 1.82, 0.42)]:
        free.take(*fb)
        free_front.take(*fb)

    def inside(rect, fb):
        left, top, w, h, _ = rect
        return fb[0] >= left and fb[2] <= left + w and fb[1] >= top and fb[3] <= top + h

    out = {}
    for pname, rect in PROPS.items():
        cv = PropCanvas(rect)
        left, top, w, h, _ = rect
        front = pname in ("ingamef0", "ingamef5")
        fr = free_front if front else free
        if pname == "ingamef1":
            # the workshop behind the pile figure
            house(cv, 1.12 * U, 0.21 * U, 0.17 * U, "workshop", roof=(40, 120, 80))
            house(cv, 0.94 * U, 0.16 * U, 0.13 * U, "shed")
            for fb in [(0.98, 0.0, 1.26, 0.21), (0.85, 0.03, 1.03, 0.17)]:
                free.take(*fb)
        if pname == "ingamef2":
            lantern(cv, 0.84 * U, 0.39 * U, 0.07 * U)
        if pname == "ingamef7":
            for i in range(9):
                x = 1.25 + i * 0.085
                fir_tree(cv, x * U, (0.17 + (i % 2) * 0.03) * U, (0.14 + (i % 3) * 0.02) * U, f"f7{i}", dark=0.2)
            # a string of coloured lights hung across the firs
            pts = [(1.22 + i * 0.02, 0.06 + 0.025 * math.sin(i * 0.45)) for i in range(39)]
            cv.line([(x * U, y * U) for x, y in pts], (30, 30, 50), 1)
            cols = [PRESENT_RED, LANTERN, (80, 200, 120), ICE]
            for i, (x, y) in enumerate(pts[::2]):
                cv.glow(x * U, (y + 0.008) * U, 10, cols[i % 4], 110)
                cv.ellipse(x * U, (y + 0.008) * U, 2.2, 2.8, cols[i % 4], OUTLINE, 0.8)
        spots = []
        n = {"ingamef6": 26, "ingamef0": 4, "ingamef5": 9, "ingamef3": 3, "ingamef4": 0}.get(pname, 0)
        sizes = (0.2, 0.32) if front else (0.09, 0.18)
        for _ in range(n * 80):
            if len(spots) >= n:
                break
            x = left + r.random() * w
            y = top + h * (0.35 if front else 0.2) + r.random() * h * (0.65 if front else 0.8)
            s = sizes[0] + r.random() * (sizes[1] - sizes[0])
            fb = tree_box(x, y, s)
            if inside(rect, fb) and fr.ok(*fb):
                fr.take(*fb)
                spots.append((x, y, s))
        draw_trees(cv, spots, pname)
        if pname == "ingamef4":
            rock(cv, 0.08 * U, 1.47 * U, 0.1 * U)
            rock(cv, 0.15 * U, 1.49 * U, 0.06 * U)
        if pname == "ingamef6":
            house(cv, 0.3 * U, 0.36 * U, 0.15 * U, "cottage", roof=(90, 60, 150))
        out[pname] = cv.result()
        if front:
            out[pname] = clear_bonus_sockets(out[pname], left, top, w, h)
        game_drawing.save(out[pname], assets, f"tex/map/{pname}.png")
    return back, out


def write_data(assets):
    import pathlib
    root = pathlib.Path(assets) / "data"
    (root / "maps").mkdir(parents=True, exist_ok=True)
    lines = [f"{len(MAPS)}\n"]
    for i in range(len(MAPS)):
        cells, e, p, h = map_cells(i)
        lines.append(f"{e[0]} {e[1]} {p[0]} {p[1]} {h[0]} {h[1]}\n")
        body = [f"{len(cells)}\n"] + [f"{x} {y}\n" for x, y in sorted(cells)]
        (root / "maps" / f"map{i}.dat").write_text("".join(body))
    (root / "map.dat").write_text("".join(lines))


def generate(assets):
    write_data(assets)
    for i in range(4):
        cells, e, p, h = map_cells(i)
        g = paint_ground(f"map{i}", cells, e, h, MAPS[i])
        game_drawing.save(g, assets, f"tex/map/ground_0{i + 1}.jpg")
        trees = clear_bonus_sockets(paint_trees(f"trees{i}", cells), 0.0, 0.0, W / U, H / U)
        game_drawing.save(trees, assets, f"tex/map/trees_0{i + 1}.png")
    cells, e, p, h = map_cells(4)
    paint_map4(assets, cells, e, h)
