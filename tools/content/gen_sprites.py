"""The particle pictures of "tex/sprite/".

Particles are tinted by their own colour, so most pictures are light (white, ice, lantern) with the
shape carried by alpha; soft edges keep additive glows from showing square borders. Each picture is
drawn at 2x and downsampled.
"""
import math
import pathlib

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

import style

SS = style.SUPERSAMPLE
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


# ---------------------------------------------------------------- helpers

def grid(size):
    """Pixel-centre coordinates at 2x, in -1..1 (y down), and the radius."""
    n = size * SS
    c = (np.arange(n) + 0.5) / n * 2.0 - 1.0
    x, y = np.meshgrid(c, c)
    return x, y, np.sqrt(x * x + y * y)


def smooth(e0, e1, v):
    t = np.clip((v - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def from_fields(rgb, alpha, size):
    """rgb: (3,) colour or (n, n, 3) field in 0..255; alpha: (n, n) in 0..1. Downsampled to size."""
    n = size * SS
    if np.ndim(rgb) == 1:
        rgb = np.broadcast_to(np.asarray(rgb, dtype=np.float64), (n, n, 3))
    a = np.clip(alpha, 0.0, 1.0)
    # premultiply for the downsample so dark fringes don't appear at soft edges
    pre = np.dstack([rgb * a[..., None], a * 255.0])
    img = Image.fromarray(np.clip(pre + 0.5, 0, 255).astype(np.uint8), "RGBA")
    img = img.resize((size, size), Image.BOX)
    arr = np.asarray(img).astype(np.float64)
    al = arr[..., 3:4]
    col = np.where(al > 0, arr[..., :3] * 255.0 / np.maximum(al, 1), 0)
    out = np.dstack([np.clip(col, 0, 255), al]).astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def down(img, size):
    """A 2x RGBA drawing downsampled with premultiplied alpha."""
    arr = np.asarray(img.convert("RGBA")).astype(np.float64)
    return from_fields(arr[..., :3], arr[..., 3] / 255.0, size)


def mix(c0, c1, t):
    t = np.asarray(t)[..., None]
    return np.asarray(c0, float) * (1 - t) + np.asarray(c1, float) * t


def value_noise(n, cells, seed):
    """Smooth deterministic noise in 0..1 over an n x n field."""
    rs = np.random.RandomState(seed)
    g = rs.rand(cells + 1, cells + 1)
    c = np.linspace(0, cells, n, endpoint=False)
    i = c.astype(int)
    f = c - i
    f = f * f * (3 - 2 * f)
    a = g[i][:, i]
    b = g[i][:, i + 1]
    cc = g[i + 1][:, i]
    d = g[i + 1][:, i + 1]
    fx = f[None, :]
    fy = f[:, None]
    return (a * (1 - fx) + b * fx) * (1 - fy) + (cc * (1 - fx) + d * fx) * fy


def star_alpha(x, y, points, inner, outer, rot=0.0):
    """A soft star: radius limit varies with angle between inner and outer."""
    ang = np.arctan2(y, x) + rot
    k = np.abs(np.cos(ang * points / 2.0)) ** 6
    lim = inner + (outer - inner) * k
    r = np.sqrt(x * x + y * y)
    return smooth(lim, lim * 0.55, r)


def blank(size):
    return Image.new("RGBA", (size * SS, size * SS), (0, 0, 0, 0))


def glow(r, core, edge):
    """Bright core fading out by the edge radius."""
    return np.clip(smooth(edge, core, r), 0, 1)


# ---------------------------------------------------------------- pictures

def p_snowball():
    size = 64
    x, y, r = grid(size)
    ball = smooth(0.86, 0.80, r)
    # light from the upper left, blue shade lower right, dark outline ring
    lx, ly = -0.45, -0.5
    lit = np.clip(1.0 - np.sqrt((x - lx) ** 2 + (y - ly) ** 2) / 1.5, 0, 1)
    col = mix(style.SNOW_SHADE, style.SNOW, lit)
    n = value_noise(size * SS, 6, 11)
    col = col - (n[..., None] - 0.5) * 18
    rim = smooth(0.70, 0.84, r) * ball
    col = mix(col, style.ICE_DARK, rim * 0.55)
    halo = smooth(1.0, 0.82, r) * 0.25
    return from_fields(col, np.maximum(ball, halo), size)


def p_death():
    # a burst of icy shards with a bright core: the monster turns to frost and vanishes
    size = 64
    x, y, r = grid(size)
    a = star_alpha(x, y, 8, 0.35, 0.95, rot=0.2)
    core = glow(r, 0.1, 0.55)
    col = mix(style.ICE, style.SNOW, core)
    return from_fields(col, np.maximum(a * 0.85, core), size)


def p_laser0():
    # soft round glow
    size = 32
    x, y, r = grid(size)
    a = glow(r, 0.0, 1.0) ** 1.6
    col = mix((255, 120, 200), style.SNOW, glow(r, 0.0, 0.5))
    return from_fields(col, a, size)


def p_laser1():
    # four-point spark
    size = 32
    x, y, r = grid(size)
    cross = np.maximum(smooth(0.12, 0.0, np.abs(x)) * smooth(1.0, 0.2, np.abs(y)),
                       smooth(0.12, 0.0, np.abs(y)) * smooth(1.0, 0.2, np.abs(x)))
    a = np.maximum(cross, glow(r, 0.05, 0.45))
    return from_fields(style.SNOW, a, size)


def p_laser2():
    # a short streak, long along x
    size = 32
    x, y, r = grid(size)
    a = smooth(0.25, 0.0, np.abs(y)) * smooth(1.0, 0.1, np.abs(x))
    col = mix((255, 150, 220), style.SNOW, smooth(0.12, 0.0, np.abs(y)))
    return from_fields(col, a, size)


def p_wind():
    # a wisp of cold air: stretched noisy cloud with streaks
    size = 64
    x, y, r = grid(size)
    n = value_noise(size * SS, 5, 21)
    streak = 0.5 + 0.5 * np.sin(y * 11.0 + n * 4.0)
    shape = smooth(1.0, 0.35, np.sqrt((x * 0.75) ** 2 + (y * 1.4) ** 2))
    a = shape * (0.35 + 0.65 * streak) * (0.6 + 0.4 * n)
    col = mix(style.ICE, style.SNOW, n)
    return from_fields(col, a * 0.9, size)


def p_rocket_stars():
    # a warm five-point star spark
    size = 32
    x, y, r = grid(size)
    a = np.maximum(star_alpha(x, y, 5, 0.3, 0.95, rot=-math.pi / 2), glow(r, 0.0, 0.4))
    col = mix(style.LANTERN, (255, 250, 220), glow(r, 0.0, 0.5))
    return from_fields(col, a, size)


def p_noise0():
    # an expanding pressure ring, soft on both sides
    size = 128
    x, y, r = grid(size)
    a = np.exp(-((r - 0.78) / 0.09) ** 2) + 0.25 * np.exp(-((r - 0.6) / 0.05) ** 2)
    return from_fields(style.SNOW, np.clip(a, 0, 1) * smooth(1.0, 0.9, r), size)


def p_sound0():
    # a music note: reads the same whichever way the sound cone points
    size = 64
    img = blank(size)
    d = ImageDraw.Draw(img)
    font = ImageFont.truetype(FONT_SANS, 56 * SS)
    d.text((32 * SS, 34 * SS), "\u266a", font=font, anchor="mm", fill=style.SNOW + (255,),
           stroke_width=2 * SS, stroke_fill=style.ICE_DARK + (255,))
    return down(img, size)


def p_plank(name, colour, dark):
    size = 32
    img = blank(size)
    d = ImageDraw.Draw(img)
    s = SS
    d.rounded_rectangle([4 * s, 11 * s, 28 * s, 21 * s], radius=2 * s, fill=colour + (255,),
                        outline=style.OUTLINE + (255,), width=s)
    for gx in (10, 17, 23):
        d.line([gx * s, 13 * s, gx * s + s, 19 * s], fill=dark + (255,), width=s)
    return down(img.rotate(25, resample=Image.BICUBIC), size)


def p_stroika01():
    return p_plank("stroika01", (196, 140, 84), (130, 86, 46))


def p_stroika02():
    # an ice block with a highlight
    size = 32
    img = blank(size)
    d = ImageDraw.Draw(img)
    s = SS
    d.rectangle([7 * s, 7 * s, 25 * s, 25 * s], fill=style.ICE + (235,),
                outline=style.ICE_DARK + (255,), width=s)
    d.polygon([(9 * s, 9 * s), (17 * s, 9 * s), (9 * s, 17 * s)], fill=style.SNOW + (230,))
    return down(img.rotate(-15, resample=Image.BICUBIC), size)


def p_stroika03():
    # a nail
    size = 32
    img = blank(size)
    d = ImageDraw.Draw(img)
    s = SS
    d.rectangle([14 * s, 8 * s, 17 * s, 26 * s], fill=(170, 180, 200, 255),
                outline=style.OUTLINE + (255,), width=s)
    d.rectangle([10 * s, 5 * s, 21 * s, 8 * s], fill=(200, 208, 225, 255),
                outline=style.OUTLINE + (255,), width=s)
    d.polygon([(14 * s, 26 * s), (17 * s, 26 * s), (15.5 * s, 30 * s)], fill=(170, 180, 200, 255))
    return down(img.rotate(40, resample=Image.BICUBIC), size)


def p_stroika1():
    # a puff of snow dust kicked up by the work
    size = 64
    x, y, r = grid(size)
    n = value_noise(size * SS, 4, 31)
    a = smooth(0.95, 0.3, r + (n - 0.5) * 0.5)
    col = mix(style.SNOW_SHADE, style.SNOW, n)
    return from_fields(col, a * 0.85, size)


def p_stroika21():
    # a hammer
    size = 32
    img = blank(size)
    d = ImageDraw.Draw(img)
    s = SS
    d.rounded_rectangle([14 * s, 10 * s, 18 * s, 29 * s], radius=s, fill=(190, 130, 70, 255),
                        outline=style.OUTLINE + (255,), width=s)
    d.rounded_rectangle([6 * s, 4 * s, 26 * s, 11 * s], radius=s, fill=(150, 160, 180, 255),
                        outline=style.OUTLINE + (255,), width=s)
    return down(img.rotate(-30, resample=Image.BICUBIC), size)


def p_stroika22():
    # a wrench
    size = 32
    img = blank(size)
    d = ImageDraw.Draw(img)
    s = SS
    steel = (175, 186, 206, 255)
    d.rounded_rectangle([14 * s, 10 * s, 18 * s, 28 * s], radius=s, fill=steel,
                        outline=style.OUTLINE + (255,), width=s)
    d.ellipse([9 * s, 2 * s, 23 * s, 14 * s], fill=steel, outline=style.OUTLINE + (255,), width=s)
    d.rectangle([14 * s, 1 * s, 18 * s, 8 * s], fill=(0, 0, 0, 0))
    return down(img.rotate(35, resample=Image.BICUBIC), size)


def p_stroika31():
    # a small golden spark
    size = 32
    x, y, r = grid(size)
    a = np.maximum(star_alpha(x, y, 4, 0.2, 0.95), glow(r, 0.0, 0.35))
    col = mix(style.LANTERN, (255, 255, 230), glow(r, 0.0, 0.4))
    return from_fields(col, a, size)


def confetti(colour, seed):
    size = 32
    img = blank(size)
    d = ImageDraw.Draw(img)
    s = SS
    d.rectangle([9 * s, 12 * s, 23 * s, 20 * s], fill=colour + (255,),
                outline=tuple(int(c * 0.6) for c in colour) + (255,), width=s)
    return down(img.rotate(seed, resample=Image.BICUBIC), size)


def p_stroika32():
    return confetti(style.PRESENT_RED, 20)


def p_stroika33():
    return confetti(style.PRESENT_GREEN, -35)


def p_poisson0():
    # a sickly green bubble with a highlight
    size = 32
    x, y, r = grid(size)
    ring = smooth(0.9, 0.8, r)
    inner = 0.35 + 0.65 * smooth(0.5, 0.85, r)
    hl = glow(np.sqrt((x + 0.35) ** 2 + (y + 0.35) ** 2), 0.05, 0.25)
    col = mix((120, 220, 90), (235, 255, 220), hl)
    return from_fields(col, np.maximum(ring * inner, hl) * ring, size)


def p_poisson1():
    # a drip
    size = 32
    x, y, r = grid(size)
    dist = np.sqrt(x * x + np.maximum(y - 0.2, 0) ** 2 * 0 + (y - 0.25) ** 2)
    body = smooth(0.6, 0.5, dist)
    tip = smooth(0.0, 0.02, 0.55 * (y + 0.85) - np.abs(x)) * (y < 0.3) * (y > -0.85)
    a = np.maximum(body, tip)
    hl = glow(np.sqrt((x + 0.2) ** 2 + (y - 0.05) ** 2), 0.03, 0.18)
    col = mix((100, 200, 70), (230, 255, 210), hl)
    return from_fields(col, a, size)


def p_power_up0():
    # a glowing up chevron
    size = 64
    img = blank(size)
    d = ImageDraw.Draw(img)
    s = SS
    pts = [(32, 6), (58, 34), (46, 34), (46, 58), (18, 58), (18, 34), (6, 34)]
    d.polygon([(px * s, py * s) for px, py in pts], fill=style.LANTERN + (255,),
              outline=style.LANTERN_DARK + (255,))
    d.polygon([(px * s, py * s) for px, py in [(32, 14), (48, 31), (38, 31), (38, 52), (26, 52),
                                               (26, 31), (16, 31)]], fill=(255, 240, 170, 255))
    halo = img.filter(ImageFilter.GaussianBlur(5 * s))
    out = Image.alpha_composite(halo, img)
    return down(out, size)


def p_slow0():
    # a frost crystal: six thin arms
    size = 64
    img = blank(size)
    d = ImageDraw.Draw(img)
    s = SS
    c = 32 * s
    for k in range(6):
        ang = k * math.pi / 3
        ex, ey = c + math.cos(ang) * 27 * s, c + math.sin(ang) * 27 * s
        d.line([c, c, ex, ey], fill=style.SNOW + (255,), width=3 * s)
        for f in (0.55, 0.8):
            bx, by = c + math.cos(ang) * 27 * s * f, c + math.sin(ang) * 27 * s * f
            for side in (-1, 1):
                a2 = ang + side * 0.8
                d.line([bx, by, bx + math.cos(a2) * 7 * s, by + math.sin(a2) * 7 * s],
                       fill=style.SNOW + (255,), width=2 * s)
    halo = img.filter(ImageFilter.GaussianBlur(3 * s))
    tint = Image.new("RGBA", img.size, style.ICE + (0,))
    tint.putalpha(halo.getchannel("A"))
    return down(Image.alpha_composite(tint, img), size)


def p_bpart0():
    # a golden flash ring with a sparkle
    size = 64
    x, y, r = grid(size)
    ring = np.exp(-((r - 0.62) / 0.14) ** 2)
    spark = star_alpha(x, y, 4, 0.12, 0.98)
    a = np.clip(np.maximum(ring * 0.8, spark), 0, 1)
    col = mix(style.LANTERN, (255, 250, 225), spark)
    return from_fields(col, a, size)


def p_snow():
    # a soft storm flake
    size = 32
    x, y, r = grid(size)
    a = glow(r, 0.25, 0.95) ** 1.3
    return from_fields(style.SNOW, a, size)


def p_z():
    # the letter Z of a sleeper
    size = 64
    img = blank(size)
    d = ImageDraw.Draw(img)
    font = ImageFont.truetype(FONT_BOLD, 54 * SS)
    d.text((32 * SS, 33 * SS), "Z", font=font, anchor="mm", fill=style.SNOW + (255,),
           stroke_width=3 * SS, stroke_fill=style.ICE_DARK + (255,))
    return down(img, size)


def bolt(size, seed, width):
    """A jagged lightning stroke from top to bottom with a blue halo."""
    rs = style.rng(seed)
    img = blank(size)
    d = ImageDraw.Draw(img)
    s = SS
    pts = []
    steps = 7
    for i in range(steps + 1):
        t = i / steps
        jx = 0 if i in (0, steps) else rs.uniform(-0.15, 0.15) * size
        pts.append(((size / 2 + jx) * s, (2 + t * (size - 4)) * s))
    d.line(pts, fill=(255, 255, 255, 255), width=int(width * s), joint="curve")
    halo = img.filter(ImageFilter.GaussianBlur(width * 1.6 * s))
    tint = Image.new("RGBA", img.size, (130, 190, 255, 0))
    tint.putalpha(halo.getchannel("A").point(lambda v: min(255, v * 3)))
    return down(Image.alpha_composite(tint, img), size)


def p_ligh1():
    # electric glow
    size = 64
    x, y, r = grid(size)
    a = glow(r, 0.0, 1.0) ** 2.2
    col = mix((110, 170, 255), (245, 250, 255), glow(r, 0.0, 0.45))
    return from_fields(col, a, size)


def p_ligh2():
    return bolt(64, "ligh2", 3)


def p_ligh01():
    return bolt(32, "ligh01", 2)


def p_ligh02():
    # a crackling spark
    size = 32
    x, y, r = grid(size)
    a = np.maximum(star_alpha(x, y, 6, 0.12, 1.0, rot=0.3), glow(r, 0.0, 0.3))
    col = mix((150, 200, 255), (255, 255, 255), glow(r, 0.0, 0.5))
    return from_fields(col, a, size)


def p_ligh03():
    # a small zigzag
    return bolt(32, "ligh03", 1.5)


def p_smoke():
    # a soft grey-white smoke puff
    size = 64
    x, y, r = grid(size)
    n = value_noise(size * SS, 5, 41)
    n2 = value_noise(size * SS, 11, 43)
    a = smooth(0.98, 0.2, r + (n - 0.5) * 0.45) * (0.65 + 0.35 * n2)
    col = mix((170, 176, 190), (240, 243, 250), n)
    return from_fields(col, a * 0.9, size)


def p_star02():
    # a twinkle: long four-point star
    size = 64
    x, y, r = grid(size)
    a = np.maximum(star_alpha(x, y, 4, 0.08, 1.0, rot=math.pi / 4), glow(r, 0.0, 0.3))
    col = mix((200, 235, 255), (255, 255, 255), glow(r, 0.0, 0.4))
    return from_fields(col, a, size)


def p_snow_03():
    # The storm's flake. The storm lays thousands of these over the whole map at once (eight every
    # 10 ms, each up to 0.37 units wide and fading over 3 s), so the picture keeps almost all of
    # its alpha in a small bright core: the flakes read as a driving blizzard of white specks in a
    # light icy veil, and the map stays in sight between them. The six arms are only a breath of
    # frost that shows on the biggest, nearest flakes.
    size = 128
    x, y, r = grid(size)
    core = 0.92 * np.exp(-(r / 0.06) ** 2)
    halo = 0.26 * np.exp(-(r / 0.21) ** 2)
    arms = np.zeros_like(r)
    for k in range(6):
        a = k * math.pi / 3 + math.pi / 6
        ca, sa = math.cos(a), math.sin(a)
        along = x * ca + y * sa
        across = np.abs(-x * sa + y * ca)
        arm = smooth(0.035, 0.0, across) * smooth(0.72, 0.5, along) * (along > 0)
        for f, ln in ((0.32, 0.18), (0.52, 0.13)):
            for side in (-1, 1):
                b = a + side * 1.0
                cb, sb = math.cos(b), math.sin(b)
                bx, by = x - ca * f, y - sa * f
                t = bx * cb + by * sb
                off = np.abs(-bx * sb + by * cb)
                twig = smooth(0.03, 0.0, off) * smooth(ln, ln * 0.6, t) * (t > 0)
                arm = np.maximum(arm, twig)
        arms = np.maximum(arms, arm)
    arms = arms * 0.09 * smooth(0.8, 0.1, r)
    alpha = 1.0 - (1.0 - core) * (1.0 - halo) * (1.0 - arms)
    col = mix(style.ICE, style.SNOW, smooth(0.35, 0.05, r) * 0.7 + 0.3)
    return from_fields(col, alpha, size)


SPRITES = [
    "snowball", "death", "laser0", "laser1", "laser2", "wind", "rocket_stars", "noise0", "sound0",
    "stroika01", "stroika02", "stroika03", "stroika1", "stroika21", "stroika22", "stroika31",
    "stroika32", "stroika33", "poisson0", "poisson1", "power_up0", "slow0", "bpart0", "snow", "z",
    "ligh1", "ligh2", "ligh01", "ligh02", "ligh03", "smoke", "star02", "snow_03",
]


def generate(assets):
    out = pathlib.Path(assets) / "tex" / "sprite"
    out.mkdir(parents=True, exist_ok=True)
    for name in SPRITES:
        img = globals()["p_" + name]()
        img.save(out / (name + ".png"), "PNG", optimize=True)
