"""Towers: the 22 type pictures with their sheets, the star overlays, foundation, shadow,
rockets, the lightning strip, and the upgrade icons of the HUD.

A tower frame is F x F pixels; the cell point lies just under the frame's bottom edge, so the
tower stands on its foundation at about 81 % of the frame height.
"""
import math

from PIL import Image, ImageDraw, ImageFilter

import game_drawing
from game_drawing import (Canvas, mix, shade, rgba, dir_vec, snowball, star, sparkle, SNOW, SNOW_SHADE, ICE, ICE_DARK,
                  LANTERN, LANTERN_DARK, PRESENT_RED, PRESENT_GREEN, OUTLINE, WOOD, WOOD_DARK,
                  GOLD, GOLD_DARK, VIOLET, NIGHT, NIGHT_LIGHT)

F = 96
BASE_Y = 79
CX = 48

FAMILY = {
    "single": PRESENT_RED, "double": PRESENT_GREEN, "triple": (60, 110, 215), "rocket": (235, 120, 40),
    "laser": (40, 200, 230), "wind": (150, 210, 250), "light": VIOLET, "noise": LANTERN,
    "sound": (220, 80, 170),
}

# type id -> (picture name, family, level, grid)
TYPES = {
    1: ("1_0", "single", 1, (1, 1)), 11: ("1_1", "single", 2, (1, 1)), 12: ("1_2", "double", 2, (8, 2)),
    13: ("1_3", "triple", 2, (8, 1)), 111: ("1_1_1", "single", 3, (1, 1)), 112: ("1_1_2", "rocket", 3, (2, 8)),
    113: ("1_1_3", "laser", 3, (8, 8)), 121: ("1_2_1", "double", 3, (8, 2)), 122: ("1_2_2", "wind", 3, (2, 8)),
    123: ("1_2_3", "light", 3, (1, 1)), 131: ("1_3_1", "triple", 3, (8, 1)), 132: ("1_3_2", "noise", 3, (8, 1)),
    133: ("1_3_3", "sound", 3, (8, 8)), 1110: ("1_1_1_u", "single", 4, (1, 1)),
    1120: ("1_1_2_u", "rocket", 4, (2, 8)), 1130: ("1_1_3_u", "laser", 4, (8, 8)),
    1210: ("1_2_1_u", "double", 4, (8, 2)), 1220: ("1_2_2_u", "wind", 4, (2, 8)),
    1230: ("1_2_3_u", "light", 4, (1, 1)), 1310: ("1_3_1_u", "triple", 4, (8, 1)),
    1320: ("1_3_2_u", "noise", 4, (8, 1)), 1330: ("1_3_3_u", "sound", 4, (8, 8)),
}


# The first tower and the foundation are also the ghost shown while placing one, drawn in a faint
# grey or, where no tower may stand, a faint red tint: light, nearly grey surfaces let that tint show.
GHOST_BODY = ((242, 244, 250), (190, 196, 212))
GHOST_STONE = ((214, 218, 228), (182, 188, 202), (168, 174, 190), (136, 142, 160))
GHOST_SNOWBALL = ((210, 214, 226), (112, 120, 142))  # shade, outline


def turret(cv, level, fam):
    """The round snow-brick body; returns the centre of its top."""
    rx = {1: 15, 2: 18, 3: 20, 4: 21}[level]
    h = {1: 14, 2: 20, 3: 26, 4: 30}[level]
    ry = rx * 0.42
    top = BASE_Y - h
    colour = FAMILY[fam]
    light, dark = GHOST_BODY if level == 1 else ((226, 236, 250), (140, 162, 200))
    cv.grad_poly([(CX - rx, top), (CX + rx, top), (CX + rx, BASE_Y), (CX - rx, BASE_Y)], light, dark,
                 horizontal=True)
    cv.grad_ellipse(CX, BASE_Y, rx, ry, light, dark, horizontal=True)
    # brick joints
    rows = max(2, h // 7)
    for i in range(1, rows):
        y = top + h * i / rows
        cv.line([(CX - rx + 1, y + ry * 0.9), (CX, y + ry * 1.05), (CX + rx - 1, y + ry * 0.9)], (150, 170, 205), 0.8)
        for k in range(-1, 2):
            bx = CX + k * rx * 0.55 + (rx * 0.27 if i % 2 else 0)
            cv.line([(bx, y - h / rows + ry), (bx, y + ry)], (160, 180, 212), 0.8)
    if level >= 3:
        band = GOLD if level == 4 else colour
        yb = top + h * 0.35
        cv.grad_poly([(CX - rx, yb), (CX + rx, yb), (CX + rx, yb + 5), (CX - rx, yb + 5)],
                     shade(band, 1.2), shade(band, 0.6), horizontal=True)
        cv.line([(CX - rx, yb + 5), (CX, yb + 5 + ry * 0.3), (CX + rx, yb + 5)], outline_c(band), 0.8)
        if level == 4:
            for k in (-0.6, 0, 0.6):
                cv.ellipse(CX + k * rx, yb + 2.5, 1.8, 1.8, colour, OUTLINE, 0.6)
    # outline of the sides and the snowy top
    cv.line([(CX - rx, top), (CX - rx, BASE_Y)], OUTLINE, 1.2)
    cv.line([(CX + rx, top), (CX + rx, BASE_Y)], OUTLINE, 1.2)
    cv.d.arc(cv.box(CX - rx, BASE_Y - ry, CX + rx, BASE_Y + ry), 0, 180, fill=rgba(OUTLINE), width=int(1.2 * game_drawing.SS))
    cv.grad_ellipse(CX, top, rx + 1, ry + 1, SNOW, SNOW_SHADE, OUTLINE, 1.2)
    # battlements on the higher levels
    if level >= 2:
        for k in range(5):
            a = math.pi * (0.1 + 0.8 * k / 4)
            bx = CX - math.cos(a) * rx * 0.95
            by = top + math.sin(a) * ry * 0.95
            cv.rect(bx - 2.6, by - 5, bx + 2.6, by + 1, (236, 242, 252), OUTLINE, 0.8, radius=1)
    return CX, top


def outline_c(c):
    return game_drawing.outline_of(c)


def barrel(cv, x0, y0, vx, vy, length, r, colour, recoil=0.0):
    """A short cannon tube from (x0, y0) toward (vx, vy)."""
    x0 -= vx * recoil
    y0 -= vy * recoil
    x1, y1 = x0 + vx * length, y0 + vy * length
    px, py = -vy, vx
    n = math.hypot(px, py) or 1
    px, py = px / n * r, py / n * r
    cv.poly([(x0 + px, y0 + py), (x1 + px, y1 + py), (x1 - px, y1 - py), (x0 - px, y0 - py)], colour,
            OUTLINE, 1.1)
    cv.ellipse(x1, y1, r * 1.05, r * 1.05, shade(colour, 0.5), OUTLINE, 1.1)
    return x1, y1


def head_vec(d, elev=0.3):
    vx, vy = dir_vec(d)
    return vx, vy - elev


# ---- family drawings: each draws onto a frame canvas ------------------------------------------

def draw_single(cv, level):
    x, top = turret(cv, level, "single")
    if level == 1:
        shade_to, rim = GHOST_SNOWBALL
        for dx, dy, r in ((-5, -2, 5), (5, -2, 5), (0, -7, 5.5)):
            cv.grad_ellipse(x + dx, top + dy, r, r, SNOW, shade_to, outline=rim, width=max(1, r / 5))
            cv.ellipse(x + dx - r * 0.35, top + dy - r * 0.35, r * 0.3, r * 0.25, (255, 255, 255))
        return
    # a wooden catapult with a snowball in its cup
    arm = {2: 22, 3: 27, 4: 30}[level]
    cv.rect(x - 9, top - 8, x + 9, top + 2, WOOD, OUTLINE, 1.1, radius=2)
    cv.line([(x - 5, top - 4), (x + 10, top - 4 - arm)], WOOD_DARK, 4.2)
    cv.line([(x - 5, top - 4), (x + 10, top - 4 - arm)], WOOD, 2.6)
    cv.ellipse(x + 11, top - 6 - arm, 6, 3.5, WOOD_DARK, OUTLINE, 1)
    snowball(cv, x + 11, top - 10 - arm, 5.5 + level * 0.6)
    if level >= 3:
        flag = GOLD if level == 4 else PRESENT_RED
        cv.line([(x - 12, top - 2), (x - 12, top - 30)], (60, 60, 80), 1.5)
        cv.poly([(x - 12, top - 30), (x - 1, top - 26), (x - 12, top - 22)], flag, OUTLINE, 0.9)
    if level == 4:
        cv.ellipse(x, top - 2, 6, 3, GOLD, OUTLINE, 0.8)


def draw_double(cv, level, d, frame):
    x, top = turret(cv, level, "double")
    vx, vy = head_vec(d, 0.15)
    rec = [0, 5, 4, 3, 2, 1, 0.5, 0][frame]
    px, py = -dir_vec(d)[1], dir_vec(d)[0]
    cv.grad_ellipse(x, top - 5, 13, 7, shade(PRESENT_GREEN, 1.2), shade(PRESENT_GREEN, 0.6), OUTLINE, 1.1)
    tubes = []
    for side in (-1, 1):
        bx, by = x + px * 6 * side, top - 7 + py * 3 * side
        tubes.append((by, bx, side))
    L = {2: 15, 3: 17, 4: 19}[level]
    col = GOLD if level == 4 else (90, 100, 130)
    for by, bx, side in sorted(tubes, key=lambda t: t[0]):
        r_side = rec if (frame % 2 == 0) == (side < 0) or frame == 0 else rec * 0.4
        ex, ey = barrel(cv, bx, by, vx, vy, L, 3.6, col, r_side)
        if 1 <= frame <= 3 and ((frame == 1) == (side < 0) or frame == 3):
            snowball(cv, ex + vx * (3 + frame * 3), ey + vy * (3 + frame * 3), 3.5)
    cv.ellipse(x, top - 9, 4, 2.5, shade(PRESENT_GREEN, 0.7), OUTLINE, 0.8)


def draw_triple(cv, level, frame):
    x, top = turret(cv, level, "triple")
    col = GOLD if level == 4 else (70, 90, 150)
    cv.grad_ellipse(x, top - 4, 14, 7, shade(FAMILY["triple"], 1.2), shade(FAMILY["triple"], 0.6), OUTLINE, 1.1)
    L = {2: 16, 3: 19, 4: 21}[level]
    fire = frame // 2 if frame < 6 else -1
    for i, ang in enumerate((-28, 0, 28)):
        a = math.radians(ang - 90)
        vx, vy = math.cos(a), math.sin(a)
        rec = 3 if i == fire else 0
        ex, ey = barrel(cv, x + vx * 4, top - 6, vx * 0.7, vy, L, 3.4, col, rec)
        if i == fire:
            cv.glow(ex, ey - 2, 12, (255, 255, 255), 150)
            snowball(cv, ex, ey - 5 - frame % 2 * 4, 3.6)
    if level >= 3:
        for k in (-1, 1):
            cv.ellipse(x + 10 * k, top + 1, 2, 2, GOLD if level == 4 else ICE, OUTLINE, 0.6)


def rocket_shape(cv, x, y, vx, vy, L, w, body, fins):
    """A small rocket lying along (vx, vy) with its tail at (x, y)."""
    px, py = -vy, vx
    n = math.hypot(px, py) or 1
    px, py = px / n, py / n
    tip = (x + vx * L, y + vy * L)
    pts = [(x + px * w, y + py * w), (x + vx * L * 0.72 + px * w, y + vy * L * 0.72 + py * w), tip,
           (x + vx * L * 0.72 - px * w, y + vy * L * 0.72 - py * w), (x - px * w, y - py * w)]
    cv.poly([(x + px * w * 2, y + py * w * 2), (x + vx * L * 0.3 + px * w, y + vy * L * 0.3 + py * w),
             (x + vx * L * 0.3 - px * w, y + vy * L * 0.3 - py * w), (x - px * w * 2, y - py * w * 2)], fins,
            OUTLINE, 0.9)
    cv.poly(pts, body, OUTLINE, 1.0)
    cv.line([(x + vx * L * 0.5 + px * w, y + vy * L * 0.5 + py * w),
             (x + vx * L * 0.5 - px * w, y + vy * L * 0.5 - py * w)], SNOW, 1.4)


def draw_rocket(cv, level, d, frame):
    x, top = turret(cv, level, "rocket")
    vx, vy = head_vec(d, 0.55)
    n = math.hypot(vx, vy)
    vx, vy = vx / n, vy / n
    rail_c = GOLD if level == 4 else (90, 96, 120)
    cv.ellipse(x, top - 3, 9, 4.5, (70, 74, 96), OUTLINE, 1)
    body = (225, 60, 50) if level == 3 else (60, 110, 220)
    rails = [(-1,), (1,)] if level == 4 else [(0,)]
    for (k,) in rails:
        px, py = -dir_vec(d)[1] * 5 * k, dir_vec(d)[0] * 2.5 * k
        sx, sy = x + px - vx * 8, top - 6 + py - vy * 8
        barrel(cv, sx, sy, vx, vy, 24, 2.2, rail_c)
        if frame == 0:
            rocket_shape(cv, sx + vx * 2, sy + vy * 2, vx, vy, 24, 3.4, body, LANTERN)
        else:
            cv.glow(sx, sy, 22, (255, 170, 60), 170)
            cv.glow(sx - vx * 4, sy - vy * 4 + 4, 26, (200, 210, 230), 120)
            for i in range(4):
                cv.ellipse(sx - vx * (4 + i * 4) + (i % 2) * 3, sy - vy * (4 + i * 4) + 3 + i,
                           4 + i, 3 + i * 0.7, (220, 226, 240, 190 - i * 35))
    cv.ellipse(x, top - 4, 4, 2.2, rail_c, OUTLINE, 0.8)


def draw_laser(cv, level, d, frame):
    x, top = turret(cv, level, "laser")
    vx, vy = head_vec(d, 0.2)
    glow_a = [0, 200, 170, 140, 110, 80, 50, 20][frame]
    cv.rect(x - 6, top - 14, x + 6, top, (70, 90, 130), OUTLINE, 1, radius=2)
    hx, hy = x, top - 16
    L = 13 if level == 3 else 16
    behind = vy < -0.25
    crystal = ICE if level == 3 else (150, 240, 255)

    def lens():
        ex, ey = barrel(cv, hx, hy, vx, vy, L, 3.2 if level == 3 else 3.8, (150, 170, 200))
        cv.ellipse(ex, ey, 3.5, 3.5, crystal, OUTLINE, 1)
        if glow_a:
            cv.glow(ex, ey, 18, (120, 255, 255), glow_a)
            sparkle(cv, ex, ey, 6, (255, 255, 255), glow_a)

    if behind:
        lens()
    # the crystal on its yoke
    cv.poly([(hx, hy - 12), (hx + 7, hy - 2), (hx + 4, hy + 6), (hx - 4, hy + 6), (hx - 7, hy - 2)], crystal,
            OUTLINE, 1.1)
    cv.poly([(hx, hy - 12), (hx + 7, hy - 2), (hx + 1, hy + 1)], shade(crystal, 1.4))
    cv.poly([(hx - 7, hy - 2), (hx - 4, hy + 6), (hx + 1, hy + 1)], shade(crystal, 0.7))
    if level == 4:
        for k in (-1, 1):
            cv.poly([(hx + 10 * k, hy - 6), (hx + 13 * k, hy), (hx + 10 * k, hy + 5), (hx + 7 * k, hy)], GOLD,
                    OUTLINE, 0.8)
    if not behind:
        lens()
    if glow_a:
        cv.glow(hx, hy - 2, 16, (150, 255, 255), glow_a // 2)


def draw_wind(cv, level, d, frame):
    x, top = turret(cv, level, "wind")
    vx, vy = head_vec(d, 0.15)
    hx, hy = x, top - 10
    body = (120, 180, 230) if level == 3 else (90, 150, 235)
    L = 16 if level == 3 else 19
    behind = vy < -0.25

    def horn():
        px, py = -vy, vx
        n = math.hypot(px, py) or 1
        px, py = px / n, py / n
        ex, ey = hx + vx * L, hy + vy * L
        cv.poly([(hx + px * 4, hy + py * 4), (ex + px * 9, ey + py * 9), (ex - px * 9, ey - py * 9),
                 (hx - px * 4, hy - py * 4)], body, OUTLINE, 1.1)
        cv.ellipse(ex, ey, 5 + abs(px) * 4, 5 + abs(py) * 4, (30, 50, 90), OUTLINE, 1.1)
        if frame == 1:
            for i in range(3):
                t = 6 + i * 7
                cv.line([(ex + vx * t + px * (i - 1) * 5, ey + vy * t + py * (i - 1) * 5),
                         (ex + vx * (t + 8) + px * (i - 1) * 7, ey + vy * (t + 8) + py * (i - 1) * 7)],
                        (230, 250, 255, 220), 1.6)
            sparkle(cv, ex + vx * 10, ey + vy * 10, 4, (255, 255, 255))

    if behind:
        horn()
    # the fan housing with blades turned by the frame
    cv.grad_ellipse(hx, hy, 11, 11, (200, 225, 250), (110, 150, 200), OUTLINE, 1.1)
    for k in range(4):
        a = math.radians(k * 90 + frame * 45 + 20)
        cv.poly([(hx, hy), (hx + math.cos(a) * 9, hy + math.sin(a) * 9),
                 (hx + math.cos(a + 0.6) * 8, hy + math.sin(a + 0.6) * 8)], (240, 248, 255), ICE_DARK, 0.8)
    cv.ellipse(hx, hy, 2.5, 2.5, GOLD if level == 4 else ICE_DARK, OUTLINE, 0.8)
    if not behind:
        horn()


def draw_light(cv, level):
    x, top = turret(cv, level, "light")
    h = 26 if level == 3 else 32
    metal, metal_d = (170, 176, 200), (80, 86, 120)
    cv.grad_poly([(x - 4, top), (x - 2.5, top - h), (x + 2.5, top - h), (x + 4, top)], metal, metal_d,
                 OUTLINE, 1, horizontal=True)
    for i in range(5 if level == 3 else 7):
        y = top - 4 - i * (h - 8) / (4 if level == 3 else 6)
        w = 9 - i * 0.6
        cv.ellipse(x, y, w, w * 0.35, (200, 130, 60), OUTLINE, 0.9)
    by = top - h - 6
    cv.glow(x, by, 30, VIOLET, 140)
    cv.grad_ellipse(x, by, 7.5, 7.5, (230, 210, 255), (110, 80, 200), OUTLINE, 1.1)
    cv.ellipse(x - 2.5, by - 2.5, 2, 1.6, (255, 255, 255))
    for k, (dx, dy) in enumerate(((-12, -6), (11, -9), (-9, 8), (12, 6))):
        cv.line([(x + dx * 0.4, by + dy * 0.4), (x + dx * 0.7 + (k % 2) * 2, by + dy * 0.6),
                 (x + dx, by + dy)], (220, 200, 255), 1.1)
    if level == 4:
        for k in (-1, 1):
            cv.line([(x + 14 * k, top + 2), (x + 14 * k, top - 14)], metal_d, 2.2)
            cv.ellipse(x + 14 * k, top - 16, 3, 3, GOLD, OUTLINE, 0.8)


def draw_noise(cv, level, frame):
    x, top = turret(cv, level, "noise")
    post = GOLD_DARK if level == 4 else WOOD_DARK
    cv.line([(x - 13, top + 2), (x - 13, top - 30)], post, 3)
    cv.line([(x + 13, top + 2), (x + 13, top - 30)], post, 3)
    cv.line([(x - 15, top - 30), (x + 15, top - 30)], post, 3.2)
    swing = [0, 22, 12, -14, -8, 6, 3, 0][frame]
    a = math.radians(swing)
    # the bell hangs from the beam and swings with the shot
    bx, by = x + math.sin(a) * 14, top - 30 + math.cos(a) * 14
    bell = GOLD if level == 4 else LANTERN
    ca, sa = math.cos(a), math.sin(a)

    def rot(px, py):
        return (x + px * ca - py * sa, top - 30 + px * sa + py * ca)
    pts = [rot(-4, 4), rot(-6, 12), rot(-10, 20), rot(10, 20), rot(6, 12), rot(4, 4)]
    cv.poly(pts, bell, OUTLINE, 1.1)
    cv.poly([rot(-3, 6), rot(-5, 12), rot(-7, 18), rot(-3, 18)], shade(bell, 1.35))
    cv.ellipse(*rot(0, 21), 2.5, 2.5, LANTERN_DARK, OUTLINE, 0.8)
    cv.ellipse(*rot(0, 3), 2.2, 2.2, post, OUTLINE, 0.8)
    if 1 <= frame <= 5:
        for i in range(2):
            rr = 12 + (frame + i * 2) * 4
            cv.d.arc(cv.box(bx - rr, by - rr * 0.8, bx + rr, by + rr * 0.8), 200, 340,
                     fill=(255, 240, 180, 200 - frame * 30), width=2 * game_drawing.SS)
    if level == 4:
        star(cv, x, top - 34, 4, GOLD, outline=OUTLINE)


def draw_sound(cv, level, d, frame):
    x, top = turret(cv, level, "sound")
    vx, vy = head_vec(d, 0.25)
    hx, hy = x, top - 10
    horn_c = (220, 80, 170) if level == 3 else GOLD
    L = 15 if level == 3 else 18
    pulse = [0, 3, 2, 1.5, 1, 0.5, 0.2, 0][frame]
    behind = vy < -0.25
    cv.rect(x - 8, top - 12, x + 8, top - 2, (90, 60, 90), OUTLINE, 1, radius=2)
    cv.ellipse(x, top - 7, 3, 3, (40, 30, 50), OUTLINE, 0.6)

    def horn():
        px, py = -vy, vx
        n = math.hypot(px, py) or 1
        px, py = px / n, py / n
        ex, ey = hx + vx * L, hy + vy * L
        w = 10 + pulse
        cv.poly([(hx + px * 2, hy + py * 2), (ex + px * w, ey + py * w), (ex - px * w, ey - py * w),
                 (hx - px * 2, hy - py * 2)], horn_c, OUTLINE, 1.1)
        cv.ellipse(ex, ey, 3 + abs(px) * w * 0.9, 3 + abs(py) * w * 0.9, shade(horn_c, 0.45), OUTLINE, 1.1)
        if frame:
            for i in range(3):
                t = 5 + i * 7 + frame * 1.5
                rr = 6 + i * 4
                cx_, cy_ = ex + vx * t, ey + vy * t
                cv.ellipse(cx_, cy_, rr * (abs(px) + 0.3), rr * (abs(py) + 0.3), None,
                           (255, 180, 230, max(40, 220 - i * 60 - frame * 15)), 1.2)

    if behind:
        horn()
    cv.ellipse(hx, hy, 5, 5, (90, 60, 90), OUTLINE, 1)
    if not behind:
        horn()


class TowerCanvas(Canvas):
    """A frame canvas that stretches the tower up from its foot so it fills the frame."""
    KX, KY = 1.12, 1.24

    def s(self, pts):
        return [((CX + (x - CX) * self.KX) * game_drawing.SS, (BASE_Y + (y - BASE_Y) * self.KY) * game_drawing.SS) for x, y in pts]


def tower_frame(tid, col, row):
    name, fam, level, (cols, rows) = TYPES[tid]
    cv = TowerCanvas(F, F)
    if fam == "single":
        draw_single(cv, level)
    elif fam == "double":
        # row 0 serves the even facings, row 1 the odd ones
        draw_double(cv, level, 0 if row == 0 else 7, col)
    elif fam == "triple":
        draw_triple(cv, level, col)
    elif fam == "rocket":
        # frame 1 shows the launch: the sheet plays it in the first half of the shot
        draw_rocket(cv, level, row, col)
    elif fam == "laser":
        draw_laser(cv, level, row, col)
    elif fam == "wind":
        draw_wind(cv, level, row, col)
    elif fam == "light":
        draw_light(cv, level)
    elif fam == "noise":
        draw_noise(cv, level, col)
    elif fam == "sound":
        draw_sound(cv, level, row, col)
    return cv.result()


def tower_picture(tid):
    name, fam, level, (cols, rows) = TYPES[tid]
    out = Image.new("RGBA", (cols * F, rows * F), (0, 0, 0, 0))
    for r in range(rows):
        for c in range(cols):
            out.alpha_composite(tower_frame(tid, c, r), (c * F, r * F))
    return out


def star_sheet(colour):
    def draw(cv, c, r, n):
        t = math.sin(math.pi * c / 8)
        cv.glow(CX, 14, 26 * (0.4 + t), colour, int(80 + 120 * t))
        star(cv, CX, 14, 3 + 6 * t, GOLD, outline=GOLD_DARK)
        sparkle(cv, CX, 14, 5 + 9 * t, (255, 255, 255), int(120 + 135 * t))
        for k, (dx, dy) in enumerate(((-18, 24), (17, 18), (-14, 44), (19, 40))):
            tt = math.sin(math.pi * ((c + k * 2) % 8) / 8)
            sparkle(cv, CX + dx, dy, 2 + 3 * tt, (255, 250, 220), int(255 * tt))
    return game_drawing.sheet(8, 1, F, F, draw)


def foundation():
    cv = Canvas(48, 56)
    cx, ty = 24, 17
    hw, hh = 21, 11
    lit, lit_low, dim, dim_low = GHOST_STONE
    cv.grad_poly([(cx - hw, ty), (cx, ty + hh), (cx, ty + hh + 26), (cx - hw, ty + 26)], lit, lit_low,
                 OUTLINE, 1.2)
    cv.grad_poly([(cx, ty + hh), (cx + hw, ty), (cx + hw, ty + 26), (cx, ty + hh + 26)], dim, dim_low,
                 OUTLINE, 1.2)
    for k in (9, 18):
        cv.line([(cx - hw, ty + k), (cx, ty + hh + k), (cx + hw, ty + k)], shade(dim_low, 0.8), 0.8)
    cv.grad_poly([(cx - hw, ty), (cx, ty - hh), (cx + hw, ty), (cx, ty + hh)], SNOW, (214, 220, 234), OUTLINE,
                 1.2)
    return cv.result()


def shadow():
    cv = Canvas(72, 48)
    for i in range(6):
        k = 1 - i * 0.13
        cv.ellipse(36, 24, 33 * k, 21 * k, (10, 20, 50, 34))
    return cv.result().filter(ImageFilter.GaussianBlur(1.5))


def rocket_sprite(w, h, body, fins, nose):
    cv = Canvas(w, h)
    cx = w / 2
    bw = w * 0.26
    cv.poly([(cx - bw, h * 0.7), (cx - w * 0.46, h * 0.88), (cx - bw, h * 0.86)], fins, OUTLINE, 1)
    cv.poly([(cx + bw, h * 0.7), (cx + w * 0.46, h * 0.88), (cx + bw, h * 0.86)], fins, OUTLINE, 1)
    cv.grad_poly([(cx - bw, h * 0.25), (cx + bw, h * 0.25), (cx + bw, h * 0.86), (cx - bw, h * 0.86)],
                 shade(body, 1.2), shade(body, 0.6), OUTLINE, 1.2, horizontal=True)
    cv.grad_poly([(cx - bw, h * 0.25), (cx, h * 0.03), (cx + bw, h * 0.25)], shade(nose, 1.2), shade(nose, 0.7),
                 OUTLINE, 1.2, horizontal=True)
    cv.rect(cx - bw, h * 0.45, cx + bw, h * 0.5, SNOW)
    cv.ellipse(cx, h * 0.36, bw * 0.5, bw * 0.5, ICE, OUTLINE, 0.8)
    cv.poly([(cx - bw * 0.7, h * 0.86), (cx + bw * 0.7, h * 0.86), (cx, h * 0.99)], LANTERN)
    cv.poly([(cx - bw * 0.35, h * 0.86), (cx + bw * 0.35, h * 0.86), (cx, h * 0.95)], (255, 255, 220))
    return cv.result()


def lightning():
    fw, fh = 32, 256
    out = Image.new("RGBA", (fw * 5, fh), (0, 0, 0, 0))
    for f in range(5):
        r = game_drawing.style.rng(f"bolt{f}")
        pts = [(fw / 2, 0)]
        for i in range(1, 15):
            pts.append((fw / 2 + (r.random() - 0.5) * fw * 0.62, fh * i / 15))
        pts.append((fw / 2, fh))
        cv = Canvas(fw, fh)
        glow = Canvas(fw, fh)
        glow.line(pts, (150, 120, 255, 220), 7)
        g = glow.img.filter(ImageFilter.GaussianBlur(6))
        cv.img.alpha_composite(g)
        cv.line(pts, (200, 220, 255), 3.2)
        cv.line(pts, (255, 255, 255), 1.4)
        # a side branch
        k = 4 + f * 2
        bx, by = pts[k]
        cv.line([(bx, by), (bx + (r.random() - 0.5) * 20, by + 18), (bx + (r.random() - 0.5) * 24, by + 34)],
                (210, 220, 255), 1.2)
        out.alpha_composite(cv.result(), (f * fw, 0))
    return out


def icon(picture_frame, level, fam):
    """A 64 px HUD button icon showing a tower."""
    cv = Canvas(64, 64)
    colour = FAMILY[fam]
    cv.rect(2, 2, 62, 62, None, None)
    bg = Canvas(64, 64)
    bg.grad_poly([(3, 3), (61, 3), (61, 61), (3, 61)], NIGHT_LIGHT, game_drawing.NIGHT)
    m = Image.new("L", bg.img.size, 0)
    ImageDraw.Draw(m).rounded_rectangle([3 * game_drawing.SS, 3 * game_drawing.SS, 61 * game_drawing.SS, 61 * game_drawing.SS], 10 * game_drawing.SS, fill=255)
    cv.img.paste(bg.img, (0, 0), m)
    cv.glow(32, 44, 44, colour, 90)
    cv.rect(3, 3, 61, 61, None, ICE, 2, radius=10)
    pic = picture_frame
    bbox = pic.getbbox()
    pic = pic.crop(bbox)
    s = min(52 / pic.width, 52 / pic.height) * game_drawing.SS
    pic = pic.resize((max(1, int(pic.width * s)), max(1, int(pic.height * s))), Image.LANCZOS)
    cv.img.alpha_composite(pic, ((64 * game_drawing.SS - pic.width) // 2, (60 * game_drawing.SS - pic.height) // 2 + 2 * game_drawing.SS))
    for i in range(level - 1):
        star(cv, 10 + i * 9, 55, 3.6, GOLD, outline=OUTLINE)
    return game_drawing.clip_round(cv.result(), 2, 11)


def big_icon():
    cv = Canvas(64, 64)
    bg = Canvas(64, 64)
    bg.grad_poly([(3, 3), (61, 3), (61, 61), (3, 61)], NIGHT_LIGHT, game_drawing.NIGHT)
    m = Image.new("L", bg.img.size, 0)
    ImageDraw.Draw(m).rounded_rectangle([3 * game_drawing.SS, 3 * game_drawing.SS, 61 * game_drawing.SS, 61 * game_drawing.SS], 10 * game_drawing.SS, fill=255)
    cv.img.paste(bg.img, (0, 0), m)
    cv.glow(32, 34, 50, LANTERN, 90)
    cv.rect(3, 3, 61, 61, None, ICE, 2, radius=10)
    cv.grad_poly([(32, 10), (52, 32), (41, 32), (41, 54), (23, 54), (23, 32), (12, 32)], GOLD, LANTERN_DARK,
                 OUTLINE, 1.8)
    cv.poly([(32, 14), (46, 30), (38, 30)], shade(GOLD, 1.4))
    sparkle(cv, 50, 14, 6, (255, 255, 255))
    return game_drawing.clip_round(cv.result(), 2, 11)


def generate(assets):
    frames0 = {}
    for tid, (name, fam, level, grid) in TYPES.items():
        pic = tower_picture(tid)
        game_drawing.save(pic, assets, f"tex/towers/{name}.png")
        # the icon shows the facing down-right where a tower turns
        row = 7 if grid[1] == 8 else (1 if grid[1] == 2 else 0)
        frames0[tid] = pic.crop((0, row * F, F, row * F + F))
    game_drawing.save(star_sheet(LANTERN), assets, "tex/towers/star_111u.png")
    game_drawing.save(star_sheet(PRESENT_GREEN), assets, "tex/towers/star_121u.png")
    game_drawing.save(star_sheet((80, 140, 255)), assets, "tex/towers/star_131u.png")
    game_drawing.save(foundation(), assets, "tex/towers/tower_st.png")
    game_drawing.save(shadow(), assets, "tex/towers/shadow.png")
    game_drawing.save(rocket_sprite(36, 84, (225, 60, 50), (60, 70, 100), SNOW), assets, "tex/towers/rocket0.png")
    game_drawing.save(rocket_sprite(30, 84, (60, 110, 220), GOLD, GOLD), assets, "tex/towers/rocket1.png")
    game_drawing.save(lightning(), assets, "tex/towers/lighting1.png")
    for tid in [t for t in TYPES if t != 1]:
        name, fam, level, grid = TYPES[tid]
        game_drawing.save(icon(frames0[tid], level, fam), assets, f"tex/hud/button_t_{tid}.png")
    game_drawing.save(big_icon(), assets, "tex/hud/big.png")
