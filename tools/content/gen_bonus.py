"""Bonuses (buttons, spent buttons, pickups on the map, the picked mark) and the small map
pieces: sparkle, tower rings, the present sheet, the sleigh and its reindeer.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageEnhance

import game_drawing
from game_drawing import (Canvas, mix, shade, rgba, present_box, snowball, star, sparkle, SNOW, SNOW_SHADE, ICE, ICE_DARK,
                  LANTERN, LANTERN_DARK, PRESENT_RED, PRESENT_GREEN, OUTLINE, WOOD, WOOD_DARK, GOLD, GOLD_DARK,
                  NIGHT, NIGHT_LIGHT)


def coin(cv, cx, cy, r, turn=1.0):
    rx = max(1.0, r * abs(turn))
    cv.grad_ellipse(cx, cy, rx, r, shade(GOLD, 1.2), GOLD_DARK, OUTLINE, max(1, r / 7), horizontal=True)
    if abs(turn) > 0.4:
        cv.ellipse(cx, cy, rx * 0.68, r * 0.68, None, LANTERN_DARK, max(1, r / 10))
        star(cv, cx, cy, r * 0.4 * abs(turn), LANTERN_DARK)


def symbol(cv, kind, cx, cy, s, phase=0.0):
    """The picture of a bonus kind, about s pixels across."""
    if kind == 0:  # TowerUp: a golden arrow over a star
        star(cv, cx, cy + s * 0.12, s * 0.36, GOLD, outline=OUTLINE)
        lift = math.sin(phase * 2 * math.pi) * s * 0.05
        cv.grad_poly([(cx, cy - s * 0.46 + lift), (cx + s * 0.24, cy - s * 0.16 + lift), (cx + s * 0.09, cy - s * 0.16 + lift),
                      (cx + s * 0.09, cy + s * 0.08 + lift), (cx - s * 0.09, cy + s * 0.08 + lift),
                      (cx - s * 0.09, cy - s * 0.16 + lift), (cx - s * 0.24, cy - s * 0.16 + lift)],
                     (120, 255, 140), PRESENT_GREEN, OUTLINE, max(1, s / 20))
    elif kind == 1:  # MonsterSlow: an icy hourglass
        w, h = s * 0.3, s * 0.42
        cv.rect(cx - w - 2, cy - h - 3, cx + w + 2, cy - h + 1, WOOD, OUTLINE, max(1, s / 24))
        cv.rect(cx - w - 2, cy + h - 1, cx + w + 2, cy + h + 3, WOOD, OUTLINE, max(1, s / 24))
        cv.poly([(cx - w, cy - h), (cx + w, cy - h), (cx + 2, cy), (cx + w, cy + h), (cx - w, cy + h), (cx - 2, cy)],
                (210, 240, 255), ICE_DARK, max(1, s / 22))
        f = (phase * 0.8) % 1.0
        cv.poly([(cx - w * (1 - f) * 0.8, cy - h * (1 - f) * 0.8), (cx + w * (1 - f) * 0.8, cy - h * (1 - f) * 0.8),
                 (cx, cy)], ICE)
        cv.poly([(cx - w * 0.85, cy + h * 0.95), (cx + w * 0.85, cy + h * 0.95), (cx, cy + h * (0.95 - f * 0.7))], ICE)
        sparkle(cv, cx + w * 0.9, cy - h * 0.6, s * 0.12, (255, 255, 255))
    elif kind == 2:  # SnowStorm: a cloud shedding snowflakes
        for i in range(5):
            t = (phase + i / 5) % 1.0
            fx = cx - s * 0.3 + i * s * 0.15
            fy = cy + s * (0.0 + t * 0.45)
            sparkle(cv, fx, fy, s * 0.07, (255, 255, 255), int(255 * (1 - t)))
        cv.grad_ellipse(cx - s * 0.15, cy - s * 0.1, s * 0.22, s * 0.17, SNOW, SNOW_SHADE)
        cv.grad_ellipse(cx + s * 0.14, cy - s * 0.14, s * 0.24, s * 0.2, SNOW, SNOW_SHADE)
        cv.grad_ellipse(cx, cy - s * 0.24, s * 0.2, s * 0.16, SNOW, SNOW_SHADE)
        cv.line([(cx - s * 0.36, cy - s * 0.02), (cx + s * 0.37, cy - s * 0.02)], ICE_DARK, max(1, s / 24))
    elif kind == 3:  # MoneyUp: a sack of coins with a plus
        cv.grad_ellipse(cx, cy + s * 0.1, s * 0.3, s * 0.28, (200, 150, 90), WOOD, OUTLINE, max(1, s / 20))
        cv.poly([(cx - s * 0.12, cy - s * 0.16), (cx + s * 0.12, cy - s * 0.16), (cx + s * 0.2, cy - s * 0.32),
                 (cx - s * 0.2, cy - s * 0.32)], (200, 150, 90), OUTLINE, max(1, s / 20))
        cv.line([(cx - s * 0.13, cy - s * 0.15), (cx + s * 0.13, cy - s * 0.15)], PRESENT_RED, max(1, s / 14))
        coin(cv, cx + s * 0.25, cy + s * 0.25, s * 0.15, math.cos(phase * 2 * math.pi))
        cv.line([(cx - s * 0.08, cy + s * 0.1), (cx + s * 0.08, cy + s * 0.1)], GOLD, max(1, s / 10))
        cv.line([(cx, cy + s * 0.02), (cx, cy + s * 0.18)], GOLD, max(1, s / 10))
    else:  # money: one coin
        coin(cv, cx, cy, s * 0.38, math.cos(phase * 2 * math.pi))


GLASS_CENTRE, GLASS_EDGE = 0.3, 0.1  # alpha of the button's glass around its picture


def glass(size, top, bottom, light):
    """The button's field: dark glass, denser behind the picture and clearest towards the rim, so
    the flash the game draws under the HUD shines through it; tinted by the bonus's light."""
    n = size * game_drawing.SS
    c = (np.arange(n) + 0.5) / n * 2.0 - 1.0
    x, y = np.meshgrid(c, c)
    r = np.sqrt(x * x + y * y)
    t = np.clip(r / 0.95, 0.0, 1.0)
    t = t * t * (3 - 2 * t)
    rgb = np.asarray(top, float) + (np.asarray(bottom, float) - np.asarray(top, float)) * ((y + 1) / 2)[..., None]
    rgb = rgb + (np.asarray(light, float) - rgb) * (0.35 * (1 - t))[..., None]
    alpha = GLASS_CENTRE + (GLASS_EDGE - GLASS_CENTRE) * t
    px = np.dstack([rgb, alpha * 255]).clip(0, 255).astype(np.uint8)
    return Image.fromarray(px, "RGBA")


def button(kind, size=64, spent=False):
    cv = Canvas(size, size)
    top, bottom = (NIGHT_LIGHT, NIGHT) if not spent else ((60, 64, 80), (30, 32, 44))
    light = [LANTERN, ICE, (150, 200, 255), GOLD, GOLD][kind] if not spent else (90, 96, 110)
    m = Image.new("L", cv.img.size, 0)
    ImageDraw.Draw(m).rounded_rectangle([3 * game_drawing.SS, 3 * game_drawing.SS, (size - 3) * game_drawing.SS,
                                         (size - 3) * game_drawing.SS], 12 * game_drawing.SS, fill=255)
    cv.img.paste(glass(size, top, bottom, light), (0, 0), m)
    # an opaque rim: dark, icy, dark
    cv.rect(3, 3, size - 3, size - 3, None, OUTLINE, 3.5, radius=12)
    cv.rect(3.5, 3.5, size - 3.5, size - 3.5, None, ICE if not spent else (110, 116, 130), 2, radius=11.5)
    symbol(cv, kind, size / 2, size / 2 + 2, size * 0.8, 0.15)
    img = game_drawing.clip_round(cv.result(), 2, 13)
    if spent:
        rgb = ImageEnhance.Color(img).enhance(0.1)
        img = ImageEnhance.Brightness(rgb).enhance(0.7)
    return img


def fade_to_rim(cv, inner=0.36, outer=0.49):
    """Alpha falls smoothly to nothing towards the frame's rim, so no light ends at its edge."""
    a = np.asarray(cv.img).astype(float)
    n = a.shape[0]
    c = (np.arange(n) + 0.5) / n - 0.5
    x, y = np.meshgrid(c, c)
    t = np.clip((np.sqrt(x * x + y * y) - inner) / (outer - inner), 0.0, 1.0)
    a[..., 3] *= 1.0 - t * t * (3 - 2 * t)
    cv.img = Image.fromarray(a.clip(0, 255).astype(np.uint8), "RGBA")


def pickup_sheet(kind, frames, fs):
    """A pickup lies on pale snow: a dark halo behind a pulsing coloured glow makes its picture
    stand out, and everything fades out before the frame's edge."""
    light = [LANTERN, ICE, (150, 200, 255), GOLD, GOLD][kind]

    def draw(cv, c, r, n):
        ph = c / frames
        bob = math.sin(ph * 2 * math.pi) * fs * 0.05
        cv.glow(fs / 2, fs / 2 + bob, fs * 0.66, (12, 18, 48), 255)
        cv.glow(fs / 2, fs / 2 + bob, fs * 0.42, light, 60 + int(40 * math.sin(ph * 6.28)))
        cv.ellipse(fs / 2, fs / 2 + bob, fs * 0.33, fs * 0.33, None, rgba(light, 200), max(1, fs / 22))
        symbol(cv, kind, fs / 2, fs / 2 + bob, fs * 0.7, ph)
        fade_to_rim(cv)
    return game_drawing.sheet(frames, 1, fs, fs, draw)


def present_sheet():
    fs = 32

    def draw(cv, c, r, n):
        ph = c / 6
        lift = max(0.0, math.sin(ph * 2 * math.pi)) * 2.5
        cv.ellipse(16, 28, 10, 3, (10, 20, 50, 90))
        present_box(cv, 16, 17 - lift * 0.4, 22, PRESENT_RED, LANTERN, lid_lift=lift)
        if c in (2, 3):
            sparkle(cv, 24, 6, 3.5, (255, 255, 255))
    return game_drawing.sheet(6, 1, fs, fs, draw)


def is_ok():
    cv = Canvas(24, 24)
    cv.ellipse(12, 12, 10.5, 10.5, PRESENT_GREEN, OUTLINE, 1.4)
    cv.line([(6.5, 12.5), (10.5, 16.5), (17.5, 7.5)], (255, 255, 255), 2.6)
    return cv.result()


def spark():
    cv = Canvas(16, 16)
    cv.glow(8, 8, 14, (200, 230, 255), 120)
    sparkle(cv, 8, 8, 7.5, (255, 255, 255))
    return cv.result()


def ring(size, dashes, width, colour, inner_glow=True):
    cv = Canvas(size, size)
    c = size / 2
    r = c - width - 2
    if inner_glow:
        cv.ellipse(c, c, r, r, rgba(colour, 26))
    box = cv.box(c - r, c - r, c + r, c + r)
    for i in range(dashes):
        a0 = i * 360 / dashes
        cv.d.arc(box, a0, a0 + 360 / dashes * 0.62, fill=rgba(colour, 220), width=int(width * game_drawing.SS))
    # small bright marks that make the turn visible
    for i in range(4):
        a = math.radians(i * 90 + 20)
        sparkle(cv, c + math.cos(a) * r, c + math.sin(a) * r, width * 2.2, (255, 255, 255))
    return cv.result()


def sleigh():
    cv = Canvas(80, 80)
    # runners
    cv.line([(6, 60), (60, 72), (72, 66), (74, 58)], GOLD_DARK, 2.6)
    cv.line([(14, 54), (64, 64), (74, 58)], GOLD_DARK, 2.2)
    # body
    cv.grad_poly([(8, 34), (52, 46), (66, 40), (70, 50), (58, 62), (12, 52)], PRESENT_RED, (130, 20, 30), OUTLINE, 1.6)
    cv.grad_poly([(8, 34), (12, 52), (4, 44)], shade(PRESENT_RED, 0.6), (100, 16, 24), OUTLINE, 1.2)
    cv.line([(10, 44), (58, 56)], GOLD, 1.8)
    # the heap of presents in the back
    for (x, y, s, col) in ((22, 32, 16, PRESENT_GREEN), (36, 34, 15, (60, 110, 220)), (28, 22, 14, PRESENT_RED),
                           (44, 26, 12, LANTERN_DARK), (18, 18, 11, (150, 90, 200))):
        present_box(cv, x, y, s, col, LANTERN if col != LANTERN_DARK else PRESENT_RED)
    cv.line([(66, 40), (74, 32)], GOLD_DARK, 2)
    cv.ellipse(74, 31, 2.5, 2.5, GOLD, OUTLINE, 0.8)
    return cv.result()


def reindeer(cv, row, col):
    """A reindeer facing down-right; row 0 nods and stamps, row 1 tosses its head."""
    s = 80
    t = math.sin(col / 8 * math.pi)
    body, dark = (150, 100, 64), (96, 60, 36)
    bx, by = 38, 44
    nod = t * 6 if row == 0 else -t * 5
    stamp = t * 4 if row == 0 else 0
    legs = [(28, 0), (34, stamp), (46, 0), (52, -stamp * 0.5)]
    for i, (lx, lift) in enumerate(legs):
        cv.line([(lx, by + 6), (lx + 1, by + 24 - lift)], dark if i % 2 else body, 3)
        cv.ellipse(lx + 1, by + 24 - lift, 2.2, 1.5, OUTLINE)
    cv.grad_ellipse(bx, by, 18, 10, shade(body, 1.15), dark, OUTLINE, 1.3)
    cv.ellipse(bx - 16, by - 4, 4, 3, SNOW, OUTLINE, 0.8)
    # neck and head
    hx, hy = 58, 28 + nod
    cv.poly([(48, by - 6), (hx - 2, hy + 2), (hx + 4, hy + 6), (54, by + 2)], body, OUTLINE, 1.2)
    cv.grad_ellipse(hx + 2, hy, 7, 6, shade(body, 1.2), body, OUTLINE, 1.2)
    cv.ellipse(hx + 8, hy + 3, 3.2, 3, PRESENT_RED if row == 1 else (60, 40, 30), OUTLINE, 0.8)
    cv.ellipse(hx + 1, hy - 1.5, 1.2, 1.4, OUTLINE)
    for side in (-1, 1):
        ax = hx - 1 + side * 3
        cv.line([(ax, hy - 5), (ax - 3 + side * 2, hy - 14), (ax - 6 + side * 4, hy - 18)], (220, 200, 160), 1.6)
        cv.line([(ax - 3 + side * 2, hy - 14), (ax + 1 + side * 3, hy - 19)], (220, 200, 160), 1.4)
    # harness with a little bell
    cv.line([(46, by - 4), (46, by + 8)], PRESENT_RED, 2.2)
    cv.ellipse(46, by + 9, 2, 2, GOLD, OUTLINE, 0.7)


def generate(assets):
    for k in range(5):
        game_drawing.save(button(k), assets, f"tex/bonus/bonus{k}.png")
        game_drawing.save(button(k, spent=True), assets, f"tex/bonus/bonus{k}a.png")
    for k, (frames, fs) in enumerate(((8, 32), (8, 36), (6, 42), (8, 36), (6, 32))):
        game_drawing.save(pickup_sheet(k, frames, fs), assets, f"tex/bonus/bonus{k}anim.png")
    game_drawing.save(is_ok(), assets, "tex/bonus/is_ok.png")
    game_drawing.save(spark(), assets, "tex/map/spark.png")
    game_drawing.save(ring(160, 12, 3.0, ICE), assets, "tex/map/tower_radius.png")
    game_drawing.save(ring(256, 24, 3.0, (170, 230, 255)), assets, "tex/map/tower_radius2.png")
    game_drawing.save(present_sheet(), assets, "tex/map/present_anim.png")
    game_drawing.save(sleigh(), assets, "tex/map/sanki.png")
    game_drawing.save(game_drawing.sheet(8, 3, 80, 80, lambda cv, c, r, n: reindeer(cv, r % 2, c if r < 2 else 0)),
              assets, "tex/map/oleni.png")
