"""Drawing helpers for the game art: maps, towers, monsters, bonuses.

Everything is drawn at SUPERSAMPLE times the final size on a Canvas whose
coordinates are in final pixels, then shrunk with a box filter.
"""
import math
import pathlib

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

import style
from style import (NIGHT, NIGHT_LIGHT, ICE, ICE_DARK, LANTERN, LANTERN_DARK, PRESENT_RED,
                   PRESENT_GREEN, SNOW, SNOW_SHADE, OUTLINE, SUPERSAMPLE)

SS = SUPERSAMPLE
WOOD = (120, 74, 42)
WOOD_DARK = (74, 44, 26)
STONE = (120, 134, 160)
STONE_DARK = (74, 86, 116)
GOLD = (250, 200, 70)
GOLD_DARK = (170, 110, 20)
FIR = (22, 74, 78)
FIR_DARK = (12, 44, 52)
VIOLET = (150, 110, 230)

# Screen directions of the facing rows: 0 down, 1 down-left, 2 left, 3 up-left, 4 up,
# 5 up-right, 6 right, 7 down-right (y grows downwards).
DIRS = [(0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1), (1, 0), (1, 1)]


def dir_vec(d, squash=0.6):
    """Unit ground direction of facing d, projected with the ground squash."""
    sx, sy = DIRS[d % 8]
    gx, gy = sx, sy / squash
    n = math.hypot(gx, gy)
    return gx / n, gy / n * squash


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def shade(c, f):
    """Darker (f < 1) or lighter (f > 1, toward white) version of a colour."""
    if f <= 1:
        return tuple(int(v * f) for v in c[:3]) + tuple(c[3:])
    return mix(c[:3], (255, 255, 255), min(1.0, f - 1)) + tuple(c[3:])


def rgba(c, a=255):
    return tuple(c[:3]) + (a,)


def outline_of(c):
    return mix(c[:3], OUTLINE, 0.7)


class Canvas:
    """An RGBA picture drawn at SS x the size; coordinates in final pixels."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), bg)
        self.d = ImageDraw.Draw(self.img)

    def s(self, pts):
        return [(x * SS, y * SS) for x, y in pts]

    def poly(self, pts, fill, outline=None, width=1.5):
        pts = self.s(pts)
        self.d.polygon(pts, fill=rgba(fill) if fill and len(fill) == 3 else fill)
        if outline is not None:
            self.d.line(pts + [pts[0]], fill=rgba(outline) if len(outline) == 3 else outline,
                        width=max(1, int(round(width * SS))), joint="curve")

    def box(self, x0, y0, x1, y1):
        (a, b), (c, d) = self.s([(x0, y0), (x1, y1)])
        return [a, b, c, d]

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, width=1.5):
        box = self.box(cx - rx, cy - ry, cx + rx, cy + ry)
        f = rgba(fill) if fill is not None and len(fill) == 3 else fill
        o = None if outline is None else (rgba(outline) if len(outline) == 3 else outline)
        self.d.ellipse(box, fill=f, outline=o, width=max(1, int(round(width * SS))) if o else 0)

    def line(self, pts, colour, width=1.5):
        self.d.line(self.s(pts), fill=rgba(colour) if len(colour) == 3 else colour,
                    width=max(1, int(round(width * SS))), joint="curve")

    def rect(self, x0, y0, x1, y1, fill, outline=None, width=1.5, radius=0):
        f = rgba(fill) if fill is not None and len(fill) == 3 else fill
        o = None if outline is None else (rgba(outline) if len(outline) == 3 else outline)
        self.d.rounded_rectangle(self.box(x0, y0, x1, y1), radius=radius * SS, fill=f,
                                 outline=o, width=max(1, int(round(width * SS))) if o else 0)

    def grad_poly(self, pts, top, bottom, outline=None, width=1.5, horizontal=False):
        """Polygon filled with a gentle two-colour gradient, then outlined."""
        mask = Image.new("L", self.img.size, 0)
        ImageDraw.Draw(mask).polygon(self.s(pts), fill=255)
        self._grad_fill(mask, pts, top, bottom, horizontal)
        if outline is not None:
            self.poly(pts, None, outline, width)

    def grad_ellipse(self, cx, cy, rx, ry, top, bottom, outline=None, width=1.5, horizontal=False):
        mask = Image.new("L", self.img.size, 0)
        ImageDraw.Draw(mask).ellipse(self.box(cx - rx, cy - ry, cx + rx, cy + ry), fill=255)
        self._grad_fill(mask, [(cx - rx, cy - ry), (cx + rx, cy + ry)], top, bottom, horizontal)
        if outline is not None:
            self.ellipse(cx, cy, rx, ry, None, outline, width)

    def _grad_fill(self, mask, pts, top, bottom, horizontal):
        bbox = mask.getbbox()
        if not bbox:
            return
        x0, y0, x1, y1 = bbox
        n = (x1 - x0) if horizontal else (y1 - y0)
        t = np.linspace(0.0, 1.0, max(n, 1))[:, None]
        a = np.array(top[:3], float)[None, :]
        b = np.array(bottom[:3], float)[None, :]
        ramp = (a + (b - a) * t).astype(np.uint8)
        if horizontal:
            arr = np.broadcast_to(ramp[None, :, :], (y1 - y0, n, 3))
        else:
            arr = np.broadcast_to(ramp[:, None, :], (n, x1 - x0, 3))
        g = Image.fromarray(np.ascontiguousarray(arr), "RGB").convert("RGBA")
        self.img.paste(g, (x0, y0), mask.crop(bbox))

    def glow(self, cx, cy, r, colour, alpha=120):
        """A soft round light."""
        layer = Image.new("RGBA", self.img.size, rgba(colour, 0))
        ImageDraw.Draw(layer).ellipse(self.box(cx - r * 0.55, cy - r * 0.55, cx + r * 0.55, cy + r * 0.55),
                                      fill=rgba(colour, alpha))
        layer = layer.filter(ImageFilter.GaussianBlur(r * 0.35 * SS))
        self.img.alpha_composite(layer)

    def paste(self, other, x, y):
        """Alpha-composites another canvas (same supersampling) at final-pixel (x, y)."""
        self.img.alpha_composite(other.img, (int(round(x * SS)), int(round(y * SS))))

    def result(self):
        return self.img.resize((self.w, self.h), Image.BOX)


def save(img, assets, rel):
    """Saves a picture under assets with forward-slash folders; PNG unless rel ends in .jpg."""
    path = pathlib.Path(assets) / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    if rel.endswith(".jpg"):
        img.convert("RGB").save(path, quality=88, optimize=True)
    else:
        img.save(path, optimize=True)


def sheet(cols, rows, fw, fh, draw, count=None):
    """A cols x rows sheet of fw x fh frames; draw(canvas, col, row, index) paints one frame."""
    out = Image.new("RGBA", (cols * fw, rows * fh), (0, 0, 0, 0))
    n = 0
    for r in range(rows):
        for c in range(cols):
            if count is not None and n >= count:
                break
            cv = Canvas(fw, fh)
            draw(cv, c, r, n)
            out.alpha_composite(cv.result(), (c * fw, r * fh))
            n += 1
    return out


def np_rng(name):
    return np.random.default_rng(style.rng(name).getrandbits(32))


def smooth_noise(name, w, h, cells):
    """Low-frequency noise in 0..1 of size w x h from a cells x cells lattice."""
    r = np_rng(name)
    small = (r.random((cells, int(cells * h / w) + 1)) * 255).astype(np.uint8)
    im = Image.fromarray(small.T, "L").resize((w, h), Image.BICUBIC)
    return np.asarray(im, np.float32) / 255.0


# ---- shared figures -------------------------------------------------------------------------

def fir_tree(cv, x, y, h, name="fir", snow=1.0, dark=0.0):
    """A snowy fir with its trunk foot at (x, y) and height h."""
    r = style.rng(name)
    w = h * 0.62
    body = mix(FIR, NIGHT, dark)
    body_dark = mix(FIR_DARK, NIGHT, dark)
    cv.rect(x - h * 0.04, y - h * 0.14, x + h * 0.04, y, WOOD_DARK, outline_of(WOOD_DARK), 1)
    tiers = 4
    for i in range(tiers):
        t0 = i / tiers
        top = y - h * (1.0 - t0 * 0.78)
        base = y - h * 0.12 - (tiers - 1 - i) * h * 0.2
        half = w * 0.5 * (0.45 + 0.55 * (i + 1) / tiers)
        pts = [(x, top), (x + half, base), (x + half * 0.3, base - h * 0.03), (x - half * 0.35, base - h * 0.02),
               (x - half, base)]
        cv.grad_poly(pts, body, body_dark, outline=OUTLINE, width=max(1.0, h / 60), horizontal=True)
        if snow > 0:
            sh = (base - top) * 0.45 * snow
            sw = half * 0.55
            cap = [(x, top), (x + sw, top + sh), (x + sw * 0.4, top + sh * 0.8 + r.random() * h * 0.02),
                   (x - sw * 0.2, top + sh * 1.05), (x - sw, top + sh)]
            cv.poly(cap, SNOW)
            cv.poly([(x + half * 0.9, base - h * 0.005), (x + half * 0.3, base - h * 0.04),
                     (x - half * 0.1, base - h * 0.035), (x - half * 0.9, base - h * 0.005),
                     (x - half * 0.4, base + h * 0.01), (x + half * 0.5, base + h * 0.012)], SNOW_SHADE)


def present_box(cv, cx, cy, s, colour=PRESENT_RED, ribbon=LANTERN, lid_lift=0.0):
    """A gift box centred at (cx, cy) of size s (iso cube with a bow)."""
    hw, hh = s * 0.5, s * 0.25
    top_y = cy - s * 0.25 - lid_lift
    left = [(cx - hw, cy - s * 0.2), (cx, cy - s * 0.2 + hh), (cx, cy + s * 0.45), (cx - hw, cy + s * 0.2)]
    right = [(cx, cy - s * 0.2 + hh), (cx + hw, cy - s * 0.2), (cx + hw, cy + s * 0.2), (cx, cy + s * 0.45)]
    cv.poly(left, colour, outline_of(colour), max(1, s / 16))
    cv.poly(right, shade(colour, 0.72), outline_of(colour), max(1, s / 16))
    top = [(cx - hw, top_y), (cx, top_y - hh), (cx + hw, top_y), (cx, top_y + hh)]
    cv.poly(top, shade(colour, 1.25), outline_of(colour), max(1, s / 16))
    rw = max(1.0, s * 0.09)
    cv.line([(cx - hw * 0.5, cy - s * 0.2 + hh * 0.5), (cx - hw * 0.5, cy + s * 0.33)], ribbon, rw)
    cv.line([(cx + hw * 0.5, cy - s * 0.2 + hh * 0.5), (cx + hw * 0.5, cy + s * 0.33)], ribbon, rw)
    cv.line([(cx - hw * 0.5, top_y - hh * 0.5), (cx + hw * 0.5, top_y + hh * 0.5)], ribbon, rw)
    cv.line([(cx + hw * 0.5, top_y - hh * 0.5), (cx - hw * 0.5, top_y + hh * 0.5)], ribbon, rw)
    cv.ellipse(cx - s * 0.12, top_y - s * 0.08, s * 0.12, s * 0.08, ribbon, outline_of(ribbon), max(1, s / 20))
    cv.ellipse(cx + s * 0.12, top_y - s * 0.08, s * 0.12, s * 0.08, ribbon, outline_of(ribbon), max(1, s / 20))


def snowball(cv, cx, cy, r, outline=True):
    cv.grad_ellipse(cx, cy, r, r, SNOW, SNOW_SHADE, outline=ICE_DARK if outline else None,
                    width=max(1, r / 5))
    cv.ellipse(cx - r * 0.35, cy - r * 0.35, r * 0.3, r * 0.25, (255, 255, 255))


def star(cv, cx, cy, r, colour=GOLD, points=5, inner=0.45, angle=-90, outline=None):
    pts = []
    for i in range(points * 2):
        a = math.radians(angle + i * 180 / points)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    cv.poly(pts, colour, outline, max(1, r / 8))


def sparkle(cv, cx, cy, r, colour=(255, 255, 255), alpha=255):
    """A four-pointed glint."""
    c = rgba(colour, alpha)
    cv.poly([(cx, cy - r), (cx + r * 0.18, cy - r * 0.18), (cx + r, cy), (cx + r * 0.18, cy + r * 0.18),
             (cx, cy + r), (cx - r * 0.18, cy + r * 0.18), (cx - r, cy), (cx - r * 0.18, cy - r * 0.18)], c)


def clip_round(img, inset, radius):
    """Cuts a picture to a rounded square (for buttons whose glow must not leak past the edge)."""
    m = Image.new("L", img.size, 0)
    ImageDraw.Draw(m).rounded_rectangle([inset, inset, img.width - inset, img.height - inset], radius, fill=255)
    a = np.minimum(np.asarray(img.getchannel("A")), np.asarray(m))
    out = img.copy()
    out.putalpha(Image.fromarray(a.astype(np.uint8), "L"))
    return out
