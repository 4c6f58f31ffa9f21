"""Menu, HUD, splash and story pictures (fsdata/, tex/, tex/hud/, tex/menu/, tex/story/).

Sizes are the 1:1 pixel sizes at 1024 x 768 of the rectangles the layouts give them
(one logical unit = 512 px), so nothing is scaled much on screen.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

import style
from style import (ICE, ICE_DARK, LANTERN, LANTERN_DARK, NIGHT, NIGHT_LIGHT, OUTLINE, PRESENT_GREEN,
                   PRESENT_RED, SNOW, SNOW_SHADE, mix, rgba)

S = style.SUPERSAMPLE

# Button triples: texture stem -> (caption, size in px, base colour)
BIG = (236, 56)
SMALL = (154, 41)
MID = (205, 51)
BUTTONS = {
    "game": ("Campaign", BIG, PRESENT_RED),
    "survive": ("Survive", BIG, PRESENT_RED),
    "settings": ("Settings", BIG, ICE_DARK),
    "scores": ("Best times", BIG, ICE_DARK),
    "exit": ("Exit", BIG, ICE_DARK),
    "back": ("Back", BIG, ICE_DARK),
    "ng": ("New game", BIG, PRESENT_GREEN),
    "continue": ("Continue", BIG, PRESENT_GREEN),
    "apply": ("OK", SMALL, PRESENT_GREEN),
    "change": ("Change", SMALL, ICE_DARK),
    "new": ("New", SMALL, ICE_DARK),
    "del": ("Delete", SMALL, PRESENT_RED),
    "cancel": ("Cancel", SMALL, ICE_DARK),
    "exita": ("Main menu", BIG, ICE_DARK),
    "replay": ("Play again", BIG, PRESENT_RED),
    "disable": ("No more tips", SMALL, ICE_DARK),
}
HUD_BUTTONS = {"menu": ("Menu", (113, 38), ICE_DARK)}

# Centres of the six menu lanterns in px (their 60 px glow squares are fixed by the program).
LANTERN_TOPLEFT = [(0.7715, 0.4902), (1.1426, 0.481), (1.0781, 0.6172), (1.2676, 0.7422),
                   (0.8477, 0.8203), (0.6836, 1.0508)]
LANTERN_CENTRES = [((x + 0.05859375) * 512, (y + 0.05859375) * 512) for x, y in LANTERN_TOPLEFT]


# --------------------------------------------------------------------------- scenes
def sky(W, H, g, moon=True):
    img = style.vgradient(W, H, rgba((8, 14, 38)), rgba((38, 66, 118)))
    d = ImageDraw.Draw(img)
    for _ in range(W * H // (2600 * S * S)):
        x, y = g.uniform(0, W), g.uniform(0, H * 0.6)
        r = g.uniform(0.6, 1.8) * S
        c = mix(SNOW, ICE, g.random() * 0.5)
        d.ellipse((x - r, y - r, x + r, y + r), fill=rgba(c, g.randint(120, 255)))
    if moon:
        mx, my, mr = W * g.uniform(0.12, 0.3), H * g.uniform(0.1, 0.2), H * 0.06
        glow = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        ImageDraw.Draw(glow).ellipse((mx - mr * 2.5, my - mr * 2.5, mx + mr * 2.5, my + mr * 2.5),
                                     fill=(160, 200, 255, 60))
        img = Image.alpha_composite(img, glow.filter(ImageFilter.GaussianBlur(mr)))
        d = ImageDraw.Draw(img)
        d.ellipse((mx - mr, my - mr, mx + mr, my + mr), fill=rgba((244, 248, 255)))
        d.ellipse((mx - mr * 0.5, my - mr * 0.4, mx - mr * 0.2, my - mr * 0.1), fill=rgba(SNOW_SHADE))
    return img


def hill(img, base_y, amp, g, top, bottom, W, H):
    xs = np.arange(0, W + 8 * S, 8 * S)
    p1, p2 = g.uniform(0, 6.28), g.uniform(0, 6.28)
    ys = base_y + amp * (np.sin(xs / W * 5.0 + p1) * 0.6 + np.sin(xs / W * 11.0 + p2) * 0.4)
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).polygon([(0, H)] + list(zip(xs.tolist(), ys.tolist())) + [(W, H)], fill=255)
    img.paste(style.vgradient(W, H, rgba(top), rgba(bottom)), (0, 0), mask)
    d = ImageDraw.Draw(img)
    d.line(list(zip(xs.tolist(), ys.tolist())), fill=rgba(mix(top, SNOW, 0.5)), width=S * 2)
    return ys


def pine(d, x, y, h, shade=0.0):
    w = h * 0.42
    dark = mix((22, 70, 60), NIGHT, 0.35 + shade)
    for k in range(3):
        ty = y - h + k * h * 0.26
        by = ty + h * 0.42
        ww = w * (0.55 + 0.22 * k)
        d.polygon([(x, ty), (x - ww, by), (x + ww, by)], fill=rgba(dark), outline=rgba(OUTLINE))
        d.polygon([(x, ty), (x - ww * 0.8, by - h * 0.1), (x - ww * 0.2, by - h * 0.06),
                   (x + ww * 0.3, by - h * 0.12), (x + ww * 0.8, by - h * 0.1)],
                  fill=rgba(mix(SNOW, SNOW_SHADE, 0.3 + shade)))
    d.rectangle((x - w * 0.08, y - h * 0.04, x + w * 0.08, y), fill=rgba((60, 40, 30)))


def house(d, x, y, w, h, g):
    wall = mix((80, 60, 70), NIGHT, 0.4)
    d.rectangle((x, y - h, x + w, y), fill=rgba(wall), outline=rgba(OUTLINE), width=S)
    d.polygon([(x - w * 0.12, y - h), (x + w / 2, y - h * 1.7), (x + w * 1.12, y - h)],
              fill=rgba(SNOW), outline=rgba(OUTLINE))
    d.polygon([(x + w * 0.1, y - h * 1.05), (x + w / 2, y - h * 1.55), (x + w * 0.95, y - h * 1.05)],
              fill=rgba(SNOW_SHADE))
    for k in range(2):
        wx = x + w * (0.18 + 0.44 * k)
        lit = g.random() < 0.8
        c = LANTERN if lit else NIGHT_LIGHT
        d.rectangle((wx, y - h * 0.72, wx + w * 0.22, y - h * 0.38), fill=rgba(c), outline=rgba(OUTLINE))
        d.line((wx + w * 0.11, y - h * 0.72, wx + w * 0.11, y - h * 0.38), fill=rgba(LANTERN_DARK), width=S)


def present(d, x, y, s, col, ribbon=None):
    ribbon = ribbon or (LANTERN if col != LANTERN else PRESENT_RED)
    d.rectangle((x, y - s, x + s, y), fill=rgba(col), outline=rgba(OUTLINE), width=S)
    d.rectangle((x + s * 0.42, y - s, x + s * 0.58, y), fill=rgba(ribbon))
    d.rectangle((x, y - s * 0.58, x + s, y - s * 0.42), fill=rgba(ribbon))
    d.ellipse((x + s * 0.25, y - s * 1.22, x + s * 0.5, y - s * 0.98), outline=rgba(ribbon), width=S * 2)
    d.ellipse((x + s * 0.5, y - s * 1.22, x + s * 0.75, y - s * 0.98), outline=rgba(ribbon), width=S * 2)


def present_pile(d, x, y, s, g):
    cols = [PRESENT_RED, PRESENT_GREEN, ICE_DARK, LANTERN, (150, 60, 160)]
    for row in range(3):
        n = 3 - row
        for k in range(n):
            ss = s * g.uniform(0.8, 1.0)
            present(d, x + (k + row * 0.5) * s * 1.05, y - row * s * 0.95, ss, g.choice(cols))


def snowfall(img, g, n, W, H):
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    for _ in range(n):
        x, y, r = g.uniform(0, W), g.uniform(0, H), g.uniform(0.8, 2.6) * S
        d.ellipse((x - r, y - r, x + r, y + r), fill=(255, 255, 255, g.randint(120, 230)))
    return Image.alpha_composite(img, layer.filter(ImageFilter.GaussianBlur(S * 0.6)))


def dawn_sky(W, H, g):
    """Morning: the night fading upwards, a rosy horizon and the sun coming up behind the hills."""
    img = style.vgradient(W, H, rgba((44, 70, 130)), rgba((250, 190, 150)))
    d = ImageDraw.Draw(img)
    for _ in range(W * H // (9000 * S * S)):
        x, y = g.uniform(0, W), g.uniform(0, H * 0.2)
        r = g.uniform(0.5, 1.2) * S
        d.ellipse((x - r, y - r, x + r, y + r), fill=rgba(SNOW, g.randint(60, 140)))
    sx, sy, sr = W * 0.74, H * 0.6, H * 0.11
    glow = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    ImageDraw.Draw(glow).ellipse((sx - sr * 2.6, sy - sr * 2.6, sx + sr * 2.6, sy + sr * 2.6),
                                 fill=(255, 220, 150, 110))
    img = Image.alpha_composite(img, glow.filter(ImageFilter.GaussianBlur(sr)))
    ImageDraw.Draw(img).ellipse((sx - sr, sy - sr, sx + sr, sy + sr), fill=rgba((255, 226, 130)),
                                outline=rgba((255, 170, 90)), width=2 * S)
    return img


def windmill(d, x, y, h):
    """The old mill on the far hill: a tapered tower, a snowy cap and four still sails."""
    bw, tw = h * 0.2, h * 0.13
    wall = mix((120, 96, 84), NIGHT, 0.35)
    d.polygon([(x - bw, y), (x - tw, y - h), (x + tw, y - h), (x + bw, y)], fill=rgba(wall), outline=rgba(OUTLINE))
    d.rectangle((x - h * 0.05, y - h * 0.28, x + h * 0.05, y), fill=rgba((50, 36, 34)), outline=rgba(OUTLINE))
    d.rectangle((x - h * 0.04, y - h * 0.62, x + h * 0.04, y - h * 0.52), fill=rgba(LANTERN), outline=rgba(OUTLINE))
    d.polygon([(x - tw * 1.35, y - h), (x, y - h * 1.22), (x + tw * 1.35, y - h)], fill=rgba(SNOW),
              outline=rgba(OUTLINE))
    hx, hy, arm = x, y - h * 0.98, h * 0.62
    for k in range(4):
        a = math.radians(20 + 90 * k)
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy, ux
        d.line((hx, hy, hx + ux * arm, hy + uy * arm), fill=rgba(OUTLINE), width=3 * S)
        p0, p1 = arm * 0.25, arm * 0.97
        sw = h * 0.09
        d.polygon([(hx + ux * p0, hy + uy * p0), (hx + ux * p1, hy + uy * p1),
                   (hx + ux * p1 + vx * sw, hy + uy * p1 + vy * sw), (hx + ux * p0 + vx * sw, hy + uy * p0 + vy * sw)],
                  fill=rgba(mix(SNOW_SHADE, NIGHT, 0.15)), outline=rgba(OUTLINE))
    d.ellipse((hx - 4 * S, hy - 4 * S, hx + 4 * S, hy + 4 * S), fill=rgba(OUTLINE))


def village(w, h, name, houses=True, pile=True, trees=6, dawn=False, backdrop=None):
    W, H = w * S, h * S
    g = style.rng(name)
    img = dawn_sky(W, H, g) if dawn else sky(W, H, g)
    hill(img, H * 0.62, H * 0.05, g, (150, 175, 215), (90, 120, 175), W, H)
    d = ImageDraw.Draw(img)
    for _ in range(trees):
        pine(d, g.uniform(0, W), H * g.uniform(0.6, 0.68), H * g.uniform(0.12, 0.2), shade=0.3)
    if backdrop:
        backdrop(d, W, H)
    if houses:
        for k in range(3):
            house(d, W * (0.08 + 0.3 * k + g.uniform(0, 0.08)), H * 0.72, W * 0.1, H * 0.1, g)
    hill(img, H * 0.8, H * 0.03, g, (235, 242, 255), (175, 195, 230), W, H)
    d = ImageDraw.Draw(img)
    for _ in range(trees // 2):
        pine(d, g.uniform(0, W), H * g.uniform(0.86, 0.95), H * g.uniform(0.2, 0.3))
    if pile:
        present_pile(d, W * 0.62, H * 0.9, H * 0.06, g)
    return img, d, g


def title_text(img, xy, text, size, fill_top=(255, 160, 120), fill_bottom=PRESENT_RED, outline=(50, 6, 14)):
    """Big gradient title with dark outline and a snow cap (2x canvas coordinates)."""
    W, H = img.size
    fnt = ImageFont.truetype(style.FONT_SERIF_BOLD, size)
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).text(xy, text, font=fnt, fill=255, anchor="mm")
    omask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(omask).text(xy, text, font=fnt, fill=255, anchor="mm", stroke_width=max(3, size // 14),
                               stroke_fill=255)
    shadow = omask.filter(ImageFilter.GaussianBlur(size // 10))
    img.paste(Image.new("RGBA", (W, H), (0, 0, 20, 160)), (0, size // 16), shadow)
    img.paste(Image.new("RGBA", (W, H), rgba(outline)), (0, 0), omask)
    bbox = mask.getbbox() or (0, 0, W, H)
    grad = style.vgradient(W, bbox[3] - bbox[1] + 2, rgba(fill_top), rgba(fill_bottom))
    full = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    full.paste(grad, (0, bbox[1]))
    img.paste(full, (0, 0), mask)
    # snow on top of the letters: the mask minus itself shifted down
    m = np.asarray(mask, dtype=np.int16)
    shifted = np.zeros_like(m)
    k = max(2, size // 22)
    shifted[k:] = m[:-k]
    cap = (m - shifted).clip(0, 255).astype("uint8")
    img.paste(Image.new("RGBA", (W, H), rgba(SNOW)), (0, 0), Image.fromarray(cap, "L"))
    return img


# --------------------------------------------------------------------------- fsdata and tex
def make_splashes(assets):
    img, d, g = village(1024, 768, "splash2", pile=False)
    img = snowfall(img, g, 300, *img.size)
    dark = Image.new("RGBA", img.size, (6, 10, 30, 120))
    img = Image.alpha_composite(img, dark)
    title_text(img, (img.width // 2, img.height * 0.42), "Quorvale", 150 * S // 2,
               fill_top=(230, 250, 255), fill_bottom=(90, 170, 230), outline=(8, 20, 60))
    d = ImageDraw.Draw(img)
    f = ImageFont.truetype(style.FONT_BOLD, 30 * S)
    style.text_outlined(d, (img.width // 2, img.height * 0.56), "presents", f, rgba(SNOW), rgba(OUTLINE), 3 * S)
    style.save_jpg(style.finish(img), assets / "fsdata" / "splash2.jpg")

    img, d, g = village(1024, 768, "splash1")
    img = snowfall(img, g, 400, *img.size)
    title_text(img, (img.width // 2, img.height * 0.3), "Frostmarrow", 130 * S)
    d = ImageDraw.Draw(img)
    f = ImageFont.truetype(style.FONT_BOLD, 28 * S)
    style.text_outlined(d, (img.width // 2, img.height * 0.44), "Guard the presents of winter", f,
                        rgba(SNOW), rgba(OUTLINE), 3 * S)
    style.save_jpg(style.finish(img), assets / "fsdata" / "splash1.jpg")

    for name, bright in (("logo_na", 0.0), ("logo_a", 0.35)):
        w, h = 200, 80
        c = style.canvas(w, h)
        pl = style.panel(w, h, top=mix(NIGHT_LIGHT, ICE, bright), bottom=mix(NIGHT, ICE_DARK, bright),
                         border=LANTERN if bright else ICE, radius=14, name="logo")
        c = pl.resize((w * S, h * S), Image.LANCZOS)
        dd = ImageDraw.Draw(c)
        style.snowflake(dd, 38 * S, 42 * S, 22 * S, rgba(SNOW), 3 * S)
        f = ImageFont.truetype(style.FONT_BOLD, 24 * S)
        style.text_outlined(dd, (122 * S, 34 * S), "Quorvale", f, rgba(SNOW), rgba(OUTLINE), 2 * S)
        f2 = ImageFont.truetype(style.FONT_SANS, 14 * S)
        style.text_outlined(dd, (122 * S, 58 * S), "our website", f2, rgba(LANTERN), rgba(OUTLINE), S)
        style.save_png(style.finish(c), assets / "fsdata" / (name + ".png"))


def make_tex_root(assets):
    img, d, g = village(1024, 768, "loading", pile=True)
    img = snowfall(img, g, 250, *img.size)
    title_text(img, (img.width // 2, img.height * 0.3), "Frostmarrow", 120 * S)
    d = ImageDraw.Draw(img)
    f = ImageFont.truetype(style.FONT_BOLD, 34 * S)
    style.text_outlined(d, (img.width // 2, img.height * 0.47), "Loading...", f, rgba(LANTERN), rgba(OUTLINE), 3 * S)
    style.save_jpg(style.finish(img), assets / "tex" / "loading.jpg")

    # translucent night backdrop over a screen
    style.save_png(Image.new("RGBA", (16, 16), rgba(NIGHT, 150)), assets / "tex" / "empty.png")

    # focused profile-name field: a soft icy bar
    w, h = 282, 28
    c = style.canvas(w, h)
    dd = ImageDraw.Draw(c)
    dd.rounded_rectangle((S, S, w * S - S, h * S - S), 12 * S, fill=rgba(ICE_DARK, 170), outline=rgba(ICE), width=2 * S)
    style.save_png(style.finish(c), assets / "tex" / "selected.png")

    # credits logo
    w, h = 200, 107
    c = style.canvas(w, h)
    dd = ImageDraw.Draw(c)
    style.snowflake(dd, 100 * S, 38 * S, 30 * S, rgba(ICE), 4 * S)
    style.snowflake(dd, 100 * S, 38 * S, 30 * S, rgba(SNOW), 2 * S)
    f = ImageFont.truetype(style.FONT_BOLD, 28 * S)
    style.text_outlined(dd, (100 * S, 88 * S), "Quorvale", f, rgba(SNOW), rgba(OUTLINE), 3 * S)
    style.save_png(style.finish(c), assets / "tex" / "zeblogo.png")


# --------------------------------------------------------------------------- hud
def lights_strip(w, h, phase, name, colours=(PRESENT_RED, LANTERN, PRESENT_GREEN, ICE)):
    """A garland of bulbs along a gently sagging wire; phase 0/1 lights alternate bulbs."""
    W, H = w * S, h * S
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    glow = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d, gd = ImageDraw.Draw(img), ImageDraw.Draw(glow)
    n = max(4, w // 26)
    pts = []
    for i in range(81):
        t = i / 80
        x = W * (0.02 + 0.96 * t)
        sag = abs(math.sin(t * n / 2 * math.pi))
        pts.append((x, H * 0.25 + H * 0.22 * sag))
    d.line(pts, fill=rgba((20, 40, 30)), width=2 * S)
    r = min(H * 0.2, 6 * S)
    for k in range(n):
        t = (k + 0.5) / n
        x = W * (0.02 + 0.96 * t)
        sag = abs(math.sin(t * n / 2 * math.pi))
        y = H * 0.25 + H * 0.22 * sag + r * 1.2
        col = colours[k % len(colours)]
        lit = (k + phase) % 2 == 0
        if lit:
            gd.ellipse((x - r * 2.2, y - r * 2.2, x + r * 2.2, y + r * 2.2), fill=rgba(col, 150))
        c = mix(col, SNOW, 0.35) if lit else mix(col, OUTLINE, 0.55)
        d.rectangle((x - r * 0.35, y - r * 1.5, x + r * 0.35, y - r * 0.8), fill=rgba((60, 70, 60)))
        d.ellipse((x - r * 0.75, y - r, x + r * 0.75, y + r * 1.1), fill=rgba(c), outline=rgba(OUTLINE), width=S)
    glow = glow.filter(ImageFilter.GaussianBlur(r))
    return style.finish(Image.alpha_composite(glow, img))


def make_hud(assets):
    hud = assets / "tex" / "hud"
    # cursor: an icy pointer whose tip is the top-left corner (the hot spot)
    w = 41
    c = style.canvas(w, w)
    d = ImageDraw.Draw(c)
    pts = [(2 * S, 2 * S), (2 * S, 34 * S), (11 * S, 26 * S), (18 * S, 39 * S), (24 * S, 36 * S),
           (17 * S, 23 * S), (29 * S, 22 * S)]
    d.polygon(pts, fill=rgba(OUTLINE))
    inner = [(5 * S, 8 * S), (5 * S, 28 * S), (12 * S, 21 * S), (19 * S, 34 * S), (21 * S, 33 * S),
             (14 * S, 20 * S), (23 * S, 20 * S)]
    d.polygon(inner, fill=rgba(SNOW))
    d.polygon([(5 * S, 8 * S), (5 * S, 20 * S), (14 * S, 18 * S)], fill=rgba(ICE))
    style.save_png(style.finish(c), hud / "hand.png")

    # target dot: a red ring with a snow core
    w = 32
    c = style.canvas(w, w)
    d = ImageDraw.Draw(c)
    d.ellipse((2 * S, 2 * S, 30 * S, 30 * S), outline=rgba(OUTLINE), width=6 * S)
    d.ellipse((3 * S, 3 * S, 29 * S, 29 * S), outline=rgba(PRESENT_RED), width=4 * S)
    d.ellipse((12 * S, 12 * S, 20 * S, 20 * S), fill=rgba(SNOW), outline=rgba(OUTLINE), width=S)
    style.save_png(style.finish(c), hud / "dot.png")

    # tutorial arrow, pointing down
    w, h = 44, 60
    c = style.canvas(w, h)
    d = ImageDraw.Draw(c)
    pts = [(14 * S, 2 * S), (30 * S, 2 * S), (30 * S, 32 * S), (41 * S, 32 * S), (22 * S, 57 * S),
           (3 * S, 32 * S), (14 * S, 32 * S)]
    d.polygon(pts, fill=rgba(OUTLINE))
    pts2 = [(17 * S, 5 * S), (27 * S, 5 * S), (27 * S, 35 * S), (35 * S, 35 * S), (22 * S, 52 * S),
            (9 * S, 35 * S), (17 * S, 35 * S)]
    d.polygon(pts2, fill=rgba(LANTERN))
    d.polygon([(17 * S, 5 * S), (21 * S, 5 * S), (21 * S, 38 * S), (13 * S, 38 * S)], fill=rgba((255, 236, 160)))
    style.save_png(style.finish(c), hud / "arrow.png")

    for name, phase in (("ingamelights_a", 0), ("ingamelights_b", 1)):
        style.save_png(lights_strip(358, 26, phase, name), hud / (name + ".png"))
    for name, phase in (("ingamelights_a1", 0), ("ingamelights_b1", 1)):
        style.save_png(lights_strip(338, 26, phase, name), hud / (name + ".png"))

    for stem, (cap, (bw, bh), base) in HUD_BUTTONS.items():
        for st in style.BUTTON_STATES:
            style.save_png(style.button(bw, bh, cap, st, base, stem), hud / f"{stem}_{st}.png")

    def dialog_panel(name, w, h, title, colour, pic):
        pl = style.panel(w, h, name=name)
        c = pl.resize((w * S, h * S), Image.LANCZOS)
        title_text(c, (w * S // 2, 48 * S), title, 44 * S,
                   fill_top=mix(colour, SNOW, 0.5), fill_bottom=colour, outline=mix(colour, OUTLINE, 0.8))
        d = ImageDraw.Draw(c)
        g = style.rng(name)
        if pic == "win":
            present_pile(d, w * S * 0.36, h * S * 0.62, 34 * S, g)
            for _ in range(14):
                x, y = g.uniform(0.1, 0.9) * w * S, g.uniform(0.25, 0.7) * h * S
                d.polygon(style.star_points(x, y, 7 * S, 3 * S), fill=rgba(LANTERN), outline=rgba(OUTLINE))
        else:
            # an empty sack and a few flakes
            cx, cy = w * S * 0.5, h * S * 0.55
            d.ellipse((cx - 60 * S, cy - 30 * S, cx + 60 * S, cy + 30 * S), fill=rgba((140, 100, 70)),
                      outline=rgba(OUTLINE), width=2 * S)
            d.polygon([(cx - 20 * S, cy - 26 * S), (cx + 20 * S, cy - 26 * S), (cx, cy - 50 * S)],
                      fill=rgba((120, 85, 60)), outline=rgba(OUTLINE))
            for _ in range(10):
                style.snowflake(d, g.uniform(0.1, 0.9) * w * S, g.uniform(0.3, 0.75) * h * S, 8 * S,
                                rgba(SNOW), S)
        return style.finish(c)

    style.save_png(dialog_panel("win0", 461, 307, "Well done!", PRESENT_GREEN, "win"), hud / "win0.png")
    style.save_png(dialog_panel("lose0", 461, 307, "Game over", PRESENT_RED, "lose"), hud / "lose0.png")

    # hover highlight for the square HUD buttons and the pressed glow of the bonus buttons
    for name, col, width in (("button_select", LANTERN, 4), ("bonus_active", ICE, 6)):
        w = 52
        c = style.canvas(w, w)
        glow = Image.new("RGBA", c.size, (0, 0, 0, 0))
        ImageDraw.Draw(glow).rounded_rectangle((3 * S, 3 * S, 49 * S, 49 * S), 10 * S, outline=rgba(col, 200),
                                              width=width * S)
        c = Image.alpha_composite(c, glow.filter(ImageFilter.GaussianBlur(2 * S)))
        ImageDraw.Draw(c).rounded_rectangle((4 * S, 4 * S, 48 * S, 48 * S), 9 * S, outline=rgba(mix(col, SNOW, 0.5)),
                                           width=2 * S)
        style.save_png(style.finish(c), hud / (name + ".png"))

    style.save_png(style.panel(369, 184, alpha=230, name="towerhelp", radius=16), hud / "towerhelp.png")
    style.save_png(style.panel(287, 51, alpha=230, name="bonus_help", radius=12, frost=False), hud / "bonus_help.png")
    style.save_png(style.panel(430, 287, alpha=240, name="dialog", radius=20), hud / "dialog.png")

    # HUD frame pieces: a = top-left bar (money, waves, presents); b = clock face;
    # c = bottom-left tray (build and upgrade buttons); d = bottom-right tray (bonuses);
    # e = top-right plate under the clock and menu button; f = slider track.
    top_left = style.panel(358, 77, name="hud_a", radius=18)
    c = top_left.resize((358 * S, 77 * S), Image.LANCZOS)
    d = ImageDraw.Draw(c)
    # a lantern-gold coin in front of the money counter
    cx, cy, r = 30 * S, 40 * S, 15 * S
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=rgba(LANTERN), outline=rgba(OUTLINE), width=2 * S)
    d.ellipse((cx - r * 0.6, cy - r * 0.6, cx + r * 0.6, cy + r * 0.6), outline=rgba(LANTERN_DARK), width=2 * S)
    d.polygon(style.star_points(cx, cy, r * 0.45, r * 0.2), fill=rgba(LANTERN_DARK))
    style.save_png(style.finish(c), hud / "hud_a.png")

    w = 102
    c = style.canvas(w, w)
    d = ImageDraw.Draw(c)
    R = w * S / 2
    d.ellipse((2 * S, 2 * S, w * S - 2 * S, w * S - 2 * S), fill=rgba(OUTLINE))
    d.ellipse((5 * S, 5 * S, w * S - 5 * S, w * S - 5 * S), fill=rgba(ICE_DARK))
    face = style.vgradient(w * S, w * S, rgba(SNOW), rgba(SNOW_SHADE))
    m = Image.new("L", c.size, 0)
    ImageDraw.Draw(m).ellipse((10 * S, 10 * S, w * S - 10 * S, w * S - 10 * S), fill=255)
    c.paste(face, (0, 0), m)
    d = ImageDraw.Draw(c)
    for k in range(12):
        a = math.radians(k * 30)
        r1, r2 = R - 14 * S, R - (22 if k % 3 == 0 else 18) * S
        d.line((R + r1 * math.sin(a), R - r1 * math.cos(a), R + r2 * math.sin(a), R - r2 * math.cos(a)),
               fill=rgba(NIGHT), width=(3 if k % 3 == 0 else 2) * S)
    d.polygon(style.star_points(R, 14 * S, 5 * S, 2 * S), fill=rgba(PRESENT_RED))
    style.save_png(style.finish(c), hud / "hud_b.png")

    style.save_png(style.panel(338, 102, name="hud_c", radius=20), hud / "hud_c.png")
    style.save_png(bonus_tray(), hud / "hud_d.png")
    style.save_png(style.panel(246, 123, name="hud_e", radius=22), hud / "hud_e.png")
    track = style.canvas(360, 20)
    d = ImageDraw.Draw(track)
    d.rounded_rectangle((S, 4 * S, 359 * S, 16 * S), 6 * S, fill=rgba(OUTLINE))
    tg = style.vgradient(360 * S, 20 * S, rgba(NIGHT), rgba(ICE_DARK))
    m = Image.new("L", track.size, 0)
    ImageDraw.Draw(m).rounded_rectangle((3 * S, 6 * S, 357 * S, 14 * S), 4 * S, fill=255)
    track.paste(tg, (0, 0), m)
    style.save_png(style.finish(track), hud / "hud_f.png")

    # clock hands, pointing up from the face's centre (the image box is the clock face)
    for name, length, width, col in (("hour", 26, 7, NIGHT), ("minuts", 38, 4, PRESENT_RED)):
        c = style.canvas(w, w)
        d = ImageDraw.Draw(c)
        cx = cy = w * S / 2
        ww = width * S / 2
        pts = [(cx - ww, cy + 6 * S), (cx - ww, cy - length * S + ww * 2), (cx, cy - length * S),
               (cx + ww, cy - length * S + ww * 2), (cx + ww, cy + 6 * S)]
        d.polygon(pts, fill=rgba(col), outline=rgba(OUTLINE))
        d.ellipse((cx - 5 * S, cy - 5 * S, cx + 5 * S, cy + 5 * S), fill=rgba(OUTLINE))
        style.save_png(style.finish(c), hud / (name + ".png"))

    # counter icons
    c = style.canvas(36, 36)
    d = ImageDraw.Draw(c)
    present(d, 6 * S, 32 * S, 24 * S, PRESENT_RED, LANTERN)
    style.save_png(style.finish(c), hud / "hud_presents.png")
    c = style.canvas(36, 36)
    d = ImageDraw.Draw(c)
    # a little sled: the waves of raiders
    d.rounded_rectangle((4 * S, 14 * S, 32 * S, 24 * S), 4 * S, fill=rgba(PRESENT_RED), outline=rgba(OUTLINE), width=S)
    d.line((3 * S, 29 * S, 33 * S, 29 * S), fill=rgba(OUTLINE), width=4 * S)
    d.line((3 * S, 29 * S, 33 * S, 29 * S), fill=rgba(ICE), width=2 * S)
    d.line((9 * S, 24 * S, 9 * S, 29 * S), fill=rgba(OUTLINE), width=2 * S)
    d.line((27 * S, 24 * S, 27 * S, 29 * S), fill=rgba(OUTLINE), width=2 * S)
    d.ellipse((12 * S, 3 * S, 24 * S, 15 * S), fill=rgba(PRESENT_GREEN), outline=rgba(OUTLINE), width=S)
    style.save_png(style.finish(c), hud / "hud_waves.png")


def bonus_tray():
    """The bottom-right tray with a sunken socket under each bonus button. The game draws a
    bonus's flash under the HUD, so each socket is open: clear where its button lies (the button's
    own glass tints it) and a dark smoked glass in the rim around it, where the flash glows past
    the button's edge."""
    tx, ty, tw, th = style.BONUS_TRAY
    U = style.PX_PER_UNIT
    tray = style.panel(tw, th, name="hud_d", radius=20)
    cut = Image.new("L", (tw * S, th * S), 0)
    over = Image.new("RGBA", (tw * S, th * S), (0, 0, 0, 0))
    dc, do = ImageDraw.Draw(cut), ImageDraw.Draw(over)
    inset = 3.2  # the open area inside a socket ends under its button's rim
    for (x, y, w, h), (sx0, sy0, sx1, sy1, rad) in zip(style.BONUS_BUTTONS, style.bonus_sockets()):
        bx, by, bw, bh = (x - tx) * U, (y - ty) * U, w * U, h * U
        sock = [(sx0 - tx) * U * S, (sy0 - ty) * U * S, (sx1 - tx) * U * S, (sy1 - ty) * U * S]
        hole = [(bx + inset) * S, (by + inset) * S, (bx + bw - inset) * S, (by + bh - inset) * S]
        rs, rh = rad * U * S, (bw * 12 / 64 - inset) * S
        dc.rounded_rectangle(sock, rs, fill=255)
        ring = Image.new("L", cut.size, 0)
        ImageDraw.Draw(ring).rounded_rectangle(sock, rs, fill=255)
        ImageDraw.Draw(ring).rounded_rectangle(hole, rh, fill=0)
        over.paste(Image.new("RGBA", cut.size, rgba(OUTLINE, 96)), (0, 0), ring)
        do.rounded_rectangle(sock, rs, outline=rgba(OUTLINE), width=int(1.5 * S))
        # sunken: the socket's lower edge catches the light
        lit = Image.new("L", cut.size, 0)
        edge = [sock[0] + 1.5 * S, sock[1] + 1.5 * S, sock[2] - 1.5 * S, sock[3] - 1.5 * S]
        ImageDraw.Draw(lit).rounded_rectangle(edge, rs - 1.5 * S, outline=170, width=S)
        rows = np.clip((np.arange(th * S) - (sock[1] + sock[3]) / 2) / ((sock[3] - sock[1]) / 2), 0, 1)
        lit = Image.fromarray((np.asarray(lit, np.float64) * rows[:, None]).astype(np.uint8), "L")
        over.paste(Image.new("RGBA", cut.size, rgba(ICE)), (0, 0), lit)
    cut = cut.resize((tw, th), Image.BOX)
    a = np.asarray(tray.getchannel("A"), np.float64) * (1.0 - np.asarray(cut, np.float64) / 255.0)
    tray.putalpha(Image.fromarray(np.round(a).astype(np.uint8), "L"))
    return Image.alpha_composite(tray, over.resize((tw, th), Image.BOX))


# --------------------------------------------------------------------------- menu
def radial_glow(w, colour, peak):
    """A 2x canvas holding a round glow that fades to nothing a pixel inside the inscribed
    circle, so no square edge shows where the picture ends."""
    n = w * S
    yy, xx = np.mgrid[0:n, 0:n].astype(np.float64)
    r = np.hypot(xx + 0.5 - n / 2, yy + 0.5 - n / 2) / (n / 2 - 2 * S)
    a = np.clip(1.0 - r, 0.0, 1.0) ** 1.4 * peak
    px = np.zeros((n, n, 4), np.uint8)
    px[..., :3] = colour
    px[..., 3] = np.round(a).astype(np.uint8)
    return Image.fromarray(px, "RGBA")


def make_menu(assets):
    menu = assets / "tex" / "menu"
    for stem, (cap, (bw, bh), base) in BUTTONS.items():
        for st in style.BUTTON_STATES:
            style.save_png(style.button(bw, bh, cap, st, base, stem), menu / f"{stem}_{st}.png")

    # background: a snowy village square with six lamp posts carrying the lanterns
    img, d, g = village(1024, 768, "background", pile=True, trees=8)
    for cx, cy in LANTERN_CENTRES:
        x, y = cx * S, cy * S
        base = max(y + 120 * S, 0.7 * 768 * S)
        d.rectangle((x - 3 * S, y + 12 * S, x + 3 * S, base), fill=rgba((30, 34, 50)), outline=rgba(OUTLINE))
        d.ellipse((x - 16 * S, base - 5 * S, x + 16 * S, base + 6 * S), fill=rgba(SNOW_SHADE))
        d.polygon([(x - 11 * S, y - 10 * S), (x + 11 * S, y - 10 * S), (x + 8 * S, y + 12 * S), (x - 8 * S, y + 12 * S)],
                  fill=rgba((90, 80, 60)), outline=rgba(OUTLINE))
        d.rectangle((x - 6 * S, y - 6 * S, x + 6 * S, y + 9 * S), fill=rgba(mix(LANTERN, LANTERN_DARK, 0.6)))
        d.polygon([(x - 14 * S, y - 10 * S), (x, y - 20 * S), (x + 14 * S, y - 10 * S)], fill=rgba(SNOW),
                  outline=rgba(OUTLINE))
    img = snowfall(img, g, 220, *img.size)
    style.save_jpg(style.finish(img), menu / "background.jpg")

    # lantern glows drawn over the lamp heads
    for k in range(6):
        w = 60
        c = radial_glow(w, LANTERN, 170)
        d = ImageDraw.Draw(c)
        d.rectangle((24 * S, 24 * S, 36 * S, 39 * S), fill=rgba((255, 244, 190)))
        d.ellipse((26 * S, 27 * S, 34 * S, 36 * S), fill=rgba((255, 255, 240)))
        style.save_png(style.finish(c), menu / f"fanar_0{k + 1}.png")

    for k, (w, arms) in enumerate(((20, 6), (24, 6), (16, 6), (20, 0))):
        c = style.canvas(w, w)
        d = ImageDraw.Draw(c)
        if arms:
            style.snowflake(d, w * S / 2, w * S / 2, w * S / 2 - 2 * S, rgba(SNOW, 240), 2 * S)
        else:
            soft = Image.new("RGBA", c.size, (0, 0, 0, 0))
            ImageDraw.Draw(soft).ellipse((4 * S, 4 * S, (w - 4) * S, (w - 4) * S), fill=rgba(SNOW, 230))
            c = soft.filter(ImageFilter.GaussianBlur(2 * S))
        style.save_png(style.finish(c), menu / f"sneg_0{k + 1}.png")

    # title banner ("bg") and its two light states
    w, h = 560, 170
    c = style.canvas(w, h)
    title_text(c, (w * S // 2, 80 * S), "Frostmarrow", 70 * S)
    style.save_png(style.finish(c), menu / "menu_img.png")
    style.save_png(lights_strip(560, 40, 0, "menu_lightsA"), menu / "menu_lightsA.png")
    style.save_png(lights_strip(560, 40, 1, "menu_lightsB"), menu / "menu_lightsB.png")

    def titled_panel(name, w, h, title, alpha=235):
        pl = style.panel(w, h, name=name, alpha=alpha, radius=24)
        c = pl.resize((w * S, h * S), Image.LANCZOS)
        if title:
            d = ImageDraw.Draw(c)
            f = ImageFont.truetype(style.FONT_BOLD, 30 * S)
            style.text_outlined(d, (w * S // 2, 36 * S), title, f, rgba(LANTERN), rgba(OUTLINE), 3 * S)
        return c

    style.save_png(style.finish(titled_panel("scores_bg", 410, 461, "Best times")), menu / "scores_bg.png")
    style.save_png(lights_strip(410, 30, 0, "scores_lightsA"), menu / "scores_lightsA.png")
    style.save_png(lights_strip(410, 30, 1, "scores_lightsB"), menu / "scores_lightsB.png")
    style.save_png(style.finish(titled_panel("profile_bg", 333, 512, "Players")), menu / "profile_bg.png")
    style.save_png(lights_strip(333, 30, 0, "profile_lightsA"), menu / "profile_lightsA.png")
    style.save_png(lights_strip(333, 30, 1, "profile_lightsB"), menu / "profile_lightsB.png")

    # settings panel: title, and the two slider grooves and the check box baked in, so the
    # in-game settings (which shows only this picture) has its tracks too
    c = titled_panel("settings_bg", 461, 410, "Settings")
    d = ImageDraw.Draw(c)
    for ty in (131, 223):  # track centres, px in the panel (see the layouts)
        d.rounded_rectangle((50 * S, (ty - 6) * S, 410 * S, (ty + 6) * S), 6 * S, fill=rgba(OUTLINE))
        d.rounded_rectangle((52 * S, (ty - 4) * S, 408 * S, (ty + 4) * S), 4 * S, fill=rgba(ICE_DARK))
    d.rounded_rectangle((50 * S, 290 * S, 91 * S, 331 * S), 8 * S, fill=rgba(NIGHT), outline=rgba(ICE), width=3 * S)
    # the captions live in the picture: the in-game variant can show no labels of its own
    f = ImageFont.truetype(style.FONT_BOLD, 22 * S)
    for text, (tx, ty) in (("Music", (50, 100)), ("Sound effects", (50, 192)), ("Full screen", (106, 311))):
        style.text_outlined(d, (tx * S, ty * S), text, f, rgba(SNOW), rgba(OUTLINE), 2 * S, anchor="lm")
    style.save_png(style.finish(c), menu / "settings_bg.png")

    c = titled_panel("gamemenu0", 307, 410, "Paused")
    style.save_png(style.finish(c), menu / "gamemenu0.png")

    # slider thumb: a snowflake knob
    w, h = 31, 41
    c = style.canvas(w, h)
    d = ImageDraw.Draw(c)
    d.rounded_rectangle((3 * S, 3 * S, 28 * S, 38 * S), 9 * S, fill=rgba(OUTLINE))
    d.rounded_rectangle((5 * S, 5 * S, 26 * S, 36 * S), 7 * S, fill=rgba(ICE))
    style.snowflake(d, 15.5 * S, 20.5 * S, 8 * S, rgba(SNOW), 2 * S)
    style.save_png(style.finish(c), menu / "runner.png")

    # check mark
    w = 41
    c = style.canvas(w, w)
    d = ImageDraw.Draw(c)
    pts = [(7 * S, 21 * S), (17 * S, 32 * S), (35 * S, 8 * S)]
    d.line(pts, fill=rgba(OUTLINE), width=10 * S, joint="curve")
    d.line(pts, fill=rgba(PRESENT_GREEN), width=6 * S, joint="curve")
    style.save_png(style.finish(c), menu / "check.png")


# --------------------------------------------------------------------------- story
STORY_PICS = ["intro_pic", "story0_pic", "story1_pic", "story2_pic", "story3_pic", "final_pic"]


def creature(d, x, y, s, body, eyes=LANTERN):
    d.ellipse((x - s, y - s * 1.6, x + s, y), fill=rgba(body), outline=rgba(OUTLINE), width=S)
    d.ellipse((x - s * 0.7, y - s * 2.6, x + s * 0.7, y - s * 1.3), fill=rgba(body), outline=rgba(OUTLINE), width=S)
    d.polygon([(x - s * 0.6, y - s * 2.3), (x - s * 0.9, y - s * 3.0), (x - s * 0.2, y - s * 2.5)], fill=rgba(body))
    d.polygon([(x + s * 0.6, y - s * 2.3), (x + s * 0.9, y - s * 3.0), (x + s * 0.2, y - s * 2.5)], fill=rgba(body))
    for ex in (-0.3, 0.3):
        d.ellipse((x + s * ex - s * 0.12, y - s * 2.1, x + s * ex + s * 0.12, y - s * 1.85), fill=rgba(eyes))


def elf(d, x, y, s):
    d.polygon([(x - s * 0.7, y), (x + s * 0.7, y), (x, y - s * 1.8)], fill=rgba(PRESENT_GREEN), outline=rgba(OUTLINE))
    d.ellipse((x - s * 0.45, y - s * 2.4, x + s * 0.45, y - s * 1.5), fill=rgba((250, 214, 190)), outline=rgba(OUTLINE))
    d.polygon([(x - s * 0.5, y - s * 2.1), (x + s * 0.5, y - s * 2.1), (x + s * 0.9, y - s * 3.2)],
              fill=rgba(PRESENT_RED), outline=rgba(OUTLINE))
    d.ellipse((x + s * 0.75, y - s * 3.35, x + s * 1.05, y - s * 3.05), fill=rgba(SNOW))


def make_story(assets):
    story = assets / "tex" / "story"
    w, h = 666, 384
    for k, name in enumerate(STORY_PICS):
        mill = (lambda d, W, H: windmill(d, W * 0.62, H * 0.66, H * 0.3)) if name == "story2_pic" else None
        img, d, g = village(w, h, name, houses=(k != 4), pile=(k not in (1,)), dawn=(name == "final_pic"),
                            backdrop=mill)
        W, H = img.size
        if name == "intro_pic":
            elf(d, W * 0.45, H * 0.9, 30 * S)
            for i in range(3):
                creature(d, W * (0.1 + 0.07 * i), H * 0.95, 16 * S, (90, 140, 80))
        elif name == "story0_pic":
            elf(d, W * 0.5, H * 0.92, 30 * S)
            for i in range(4):
                present(d, W * (0.58 + 0.06 * i), H * 0.95, 22 * S, g.choice([PRESENT_RED, PRESENT_GREEN]))
        elif name == "story1_pic":
            for i in range(5):
                creature(d, W * (0.55 + 0.08 * i), H * (0.9 + 0.01 * i), 14 * S, (120, 100, 150))
            elf(d, W * 0.3, H * 0.92, 30 * S)
        elif name == "story2_pic":
            creature(d, W * 0.78, H * 0.95, 30 * S, (110, 120, 140), eyes=PRESENT_RED)
            elf(d, W * 0.35, H * 0.92, 28 * S)
        elif name == "story3_pic":
            # the snowman by the great pile
            x, y = W * 0.3, H * 0.95
            for r, yy in ((46, 0), (34, -70), (24, -125)):
                d.ellipse((x - r * S, y + yy * S - 2 * r * S, x + r * S, y + yy * S), fill=rgba(SNOW),
                          outline=rgba(OUTLINE), width=S)
            d.polygon([(x, y - 147 * S), (x + 26 * S, y - 141 * S), (x, y - 137 * S)], fill=rgba((240, 130, 40)))
            d.rectangle((x - 20 * S, y - 178 * S, x + 20 * S, y - 170 * S), fill=rgba(OUTLINE))
            d.rectangle((x - 13 * S, y - 205 * S, x + 13 * S, y - 178 * S), fill=rgba(OUTLINE))
        else:
            elf(d, W * 0.4, H * 0.9, 32 * S)
            elf(d, W * 0.5, H * 0.92, 26 * S)
        img = snowfall(img, g, 120, W, H)
        d = ImageDraw.Draw(img)
        d.rectangle((0, 0, W - 1, H - 1), outline=rgba(OUTLINE), width=4 * S)
        d.rectangle((4 * S, 4 * S, W - 4 * S, H - 4 * S), outline=rgba(ICE), width=2 * S)
        style.save_jpg(style.finish(img), story / (name + ".jpg"), quality=85)


def generate(assets):
    make_splashes(assets)
    make_tex_root(assets)
    make_hud(assets)
    make_menu(assets)
    make_story(assets)
