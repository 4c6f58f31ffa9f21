"""Monsters on sleds, the elf, the snowman, the pile figure, and their small pieces
(shadow, life gauge, ice crystal, sled tracks).

Walking sheets are 8 x 8: row = facing (0 down, 1 down-left, ... 7 down-right), columns = the
frames of one ride cycle.
"""
import math

from PIL import Image, ImageFilter

import game_drawing
from game_drawing import (Canvas, mix, shade, rgba, dir_vec, present_box, snowball, sparkle, star, SNOW, SNOW_SHADE,
                  ICE, ICE_DARK, LANTERN, PRESENT_RED, PRESENT_GREEN, OUTLINE, WOOD, WOOD_DARK, STONE,
                  STONE_DARK, GOLD, GOLD_DARK, NIGHT, NIGHT_LIGHT)

# kind -> look. ground: where the sled's centre lies, as a fraction of the frame height.
KINDS = {
    "char0": dict(size=64, ground=0.75, skin=(100, 178, 84), cloth=(70, 60, 110), sled=WOOD, ears="long",
                  eyes=(255, 70, 60), scale=0.85),
    "char1": dict(size=68, ground=0.8, skin=(240, 196, 160), cloth=(50, 90, 190), sled=(60, 120, 200),
                  hat=(200, 40, 50), beard=True, scale=0.9),
    "char2": dict(size=72, ground=0.76, skin=(150, 106, 190), cloth=(150, 106, 190), sled=(120, 130, 150),
                  horns=(240, 230, 200), fur=True, eyes=(255, 230, 80), scale=0.95),
    "char3": dict(size=96, ground=0.76, skin=(120, 140, 116), cloth=(90, 70, 60), sled=(80, 84, 100),
                  horns=(230, 220, 190), tusks=True, eyes=(255, 200, 60), scale=1.05, spikes=True),
    "elf": dict(size=64, ground=0.76, skin=(245, 205, 170), cloth=PRESENT_GREEN, sled=PRESENT_RED, ears="elf",
                hat=PRESENT_RED, pompom=True, scale=0.8, trim=GOLD),
}


def sled(cv, cx, cy, d, u, colour, spikes=False, trim=None):
    gx, gy = dir_vec(d, 1.0)  # ground direction before the squash
    px, py = -gy, gx
    L, Wd = 16 * u, 8 * u

    def P(a, b, lift=0.0):
        return (cx + gx * a + px * b, cy + (gy * a + py * b) * 0.55 - lift)
    # runners
    for side in (-1, 1):
        cv.line([P(-L, side * Wd), P(L * 0.9, side * Wd), P(L * 1.15, side * Wd, 4 * u)], (60, 64, 80), 1.6 * u)
    # deck
    deck = [P(-L * 0.9, -Wd, 3 * u), P(L * 0.8, -Wd, 3 * u), P(L * 0.95, 0, 4 * u), P(L * 0.8, Wd, 3 * u),
            P(-L * 0.9, Wd, 3 * u)]
    cv.grad_poly(deck, shade(colour, 1.2), shade(colour, 0.65), OUTLINE, 1.1 * u)
    for k in (-0.4, 0.2):
        cv.line([P(L * k, -Wd, 3 * u), P(L * k, Wd, 3 * u)], shade(colour, 0.55), 0.8 * u)
    if trim:
        cv.line([P(-L * 0.9, -Wd, 3 * u), P(L * 0.8, -Wd, 3 * u)], trim, 0.9 * u)
        cv.line([P(-L * 0.9, Wd, 3 * u), P(L * 0.8, Wd, 3 * u)], trim, 0.9 * u)
    if spikes:
        for k in (-0.6, 0.0, 0.6):
            for side in (-1, 1):
                x, y = P(L * k, side * Wd, 3 * u)
                cv.poly([(x - 1.5 * u, y), (x, y - 4 * u), (x + 1.5 * u, y)], (200, 200, 210), OUTLINE, 0.6 * u)


def rider(cv, name, d, frame, carrying):
    k = KINDS[name]
    fw = k["size"]
    u = fw / 64 * k["scale"] * 1.25
    cx, gy = fw / 2, fw * k["ground"]
    ph = frame / 8 * 2 * math.pi
    bob = math.sin(ph * 2) * 0.9 * u
    vx, vy = dir_vec(d)
    back = d in (3, 4, 5)
    # soft contact shadow is the game's own "enemy_sh"; the sled sits on the ground point
    sled(cv, cx, gy, d, u, k["sled"], k.get("spikes", False), k.get("trim"))
    bx, by = cx - vx * 2 * u, gy - 12 * u + bob
    skin, cloth = k["skin"], k["cloth"]
    # poles pushing off behind the sled
    for side in (-1, 1):
        sw = math.sin(ph + (0 if side < 0 else math.pi)) * 5 * u
        hx, hy = bx + side * 8 * u, by - 2 * u
        fx = hx - vx * (6 * u + sw) + side * 2 * u
        fy = gy + 2 * u - vy * sw * 0.5
        cv.line([(hx, hy), (fx, fy)], (70, 60, 50), 1.2 * u)
    present_at = (bx + vx * 9 * u, by + 2 * u + vy * 5 * u)
    if carrying and back:
        present_box(cv, present_at[0], present_at[1] - 6 * u, 12 * u)
    body_top, body_bot = shade(cloth, 1.2), shade(cloth, 0.7)
    cv.grad_ellipse(bx, by, 10 * u, 10 * u, body_top, body_bot, OUTLINE, 1.2 * u, horizontal=True)
    if k.get("fur"):
        for i in range(6):
            a = math.radians(200 + i * 28)
            cv.line([(bx + math.cos(a) * 9 * u, by + math.sin(a) * 9 * u),
                     (bx + math.cos(a) * 11.5 * u, by + math.sin(a) * 11.5 * u)], shade(cloth, 0.6), 1 * u)
    if k.get("trim"):
        cv.line([(bx - 9 * u, by + 3 * u), (bx + 9 * u, by + 3 * u)], k["trim"], 1.4 * u)
    # arms
    for side in (-1, 1):
        cv.ellipse(bx + side * 9 * u, by - 1 * u, 3 * u, 3 * u, body_bot, OUTLINE, 0.9 * u)
    hx, hy = bx + vx * 1.5 * u, by - 13 * u
    # ears behind the head
    ears = k.get("ears")
    if ears:
        span = 13 if ears == "long" else 10
        for side in (-1, 1):
            tip = (hx + side * span * u, hy - (4 if ears == "long" else 6) * u)
            cv.poly([(hx + side * 4 * u, hy - 3 * u), tip, (hx + side * 5 * u, hy + 2 * u)], skin, OUTLINE, 0.9 * u)
    if k.get("horns"):
        for side in (-1, 1):
            cv.poly([(hx + side * 4 * u, hy - 6 * u), (hx + side * 9 * u, hy - 14 * u), (hx + side * 7 * u, hy - 5 * u)],
                    k["horns"], OUTLINE, 0.9 * u)
    cv.grad_ellipse(hx, hy, 8 * u, 7.5 * u, shade(skin, 1.15), shade(skin, 0.75), OUTLINE, 1.2 * u, horizontal=True)
    if not back:
        ex, ey = hx + vx * 3.5 * u, hy + 0.5 * u + max(0, vy) * 1.5 * u
        eye = k.get("eyes", (30, 30, 50))
        sep = 3.2 * u * (1 - abs(vx) * 0.35)
        for side in (-1, 1):
            if abs(vx) > 0.6 and side == -int(math.copysign(1, vx)):
                continue  # the far eye is hidden in a side view
            cv.ellipse(ex + side * sep, ey - 1 * u, 1.9 * u, 2.1 * u, (255, 255, 255), OUTLINE, 0.6 * u)
            cv.ellipse(ex + side * sep + vx * 0.6 * u, ey - 0.8 * u, 1.0 * u, 1.2 * u, eye)
        if k.get("beard"):
            cv.poly([(ex - 5 * u, ey + 1.5 * u), (ex + 5 * u, ey + 1.5 * u), (ex + vx * 2 * u, ey + 9 * u)], SNOW,
                    SNOW_SHADE, 0.8 * u)
        elif k.get("tusks"):
            for side in (-1, 1):
                cv.poly([(ex + side * 3 * u, ey + 2.5 * u), (ex + side * 4 * u, ey + 6.5 * u),
                         (ex + side * 1.8 * u, ey + 3 * u)], (250, 245, 225), OUTLINE, 0.6 * u)
        else:
            cv.line([(ex - 2 * u, ey + 3 * u), (ex, ey + 4 * u), (ex + 2 * u, ey + 3 * u)], OUTLINE, 0.8 * u)
        cv.ellipse(ex + vx * 1.5 * u, ey + 1.5 * u, 1.4 * u, 1.1 * u, shade(skin, 0.7))
    elif k.get("beard"):
        pass
    if k.get("hat"):
        hat = k["hat"]
        tipx = hx - vx * 4 * u + math.sin(ph) * 1.5 * u
        cv.poly([(hx - 8 * u, hy - 3 * u), (tipx, hy - 19 * u), (hx + 8 * u, hy - 3 * u)], hat, OUTLINE, 1 * u)
        cv.rect(hx - 8.5 * u, hy - 5 * u, hx + 8.5 * u, hy - 1.5 * u, SNOW, OUTLINE, 0.8 * u, radius=1.5 * u)
        if k.get("pompom"):
            cv.ellipse(tipx, hy - 19 * u, 2.6 * u, 2.6 * u, SNOW, OUTLINE, 0.8 * u)
    if carrying and not back:
        present_box(cv, present_at[0], present_at[1] - 4 * u, 12 * u)


def walk_sheet(name, carrying):
    fw = KINDS[name]["size"]
    return game_drawing.sheet(8, 8, fw, fw, lambda cv, c, r, n: rider(cv, name, r, c, carrying))


def snowman_frame(cv, n):
    """Frame n of 21: 0 idle; the throwing arm swings back, throws at 12, again at 16."""
    w, h = 82, 96
    cx = 41
    # arm angle (degrees from straight up, positive = back over the shoulder)
    if n == 0:
        arm, ball = 100, False
    elif n < 12:
        arm, ball = 100 - n * 13, True
    elif n < 14:
        arm, ball = -60 + (n - 12) * 30, False
    elif n < 16:
        arm, ball = 0 - (n - 14) * 30, True
    elif n < 18:
        arm, ball = -60 + (n - 16) * 40, False
    else:
        arm, ball = 20 + (n - 18) * 30, False
    cv.grad_ellipse(cx, 76, 22, 17, SNOW, SNOW_SHADE, ICE_DARK, 1.2)
    cv.grad_ellipse(cx, 52, 16, 13, SNOW, SNOW_SHADE, ICE_DARK, 1.2)
    for y in (46, 53, 60):
        cv.ellipse(cx, y, 1.8, 1.8, (30, 30, 40))
    # scarf
    cv.rect(cx - 13, 38, cx + 13, 43, PRESENT_RED, OUTLINE, 1, radius=2)
    cv.poly([(cx + 6, 41), (cx + 12, 56), (cx + 7, 57), (cx + 3, 42)], PRESENT_RED, OUTLINE, 1)
    cv.grad_ellipse(cx, 28, 12, 11, SNOW, SNOW_SHADE, ICE_DARK, 1.2)
    cv.ellipse(cx - 4, 26, 1.6, 1.8, (30, 30, 40))
    cv.ellipse(cx + 4, 26, 1.6, 1.8, (30, 30, 40))
    cv.poly([(cx, 29), (cx + 11, 31), (cx, 32)], (250, 140, 40), OUTLINE, 0.8)
    for i in range(5):
        cv.ellipse(cx - 5 + i * 2.5, 35 + abs(i - 2) * -0.6, 0.9, 0.9, (30, 30, 40))
    # hat, bobbing a little while he throws
    tilt = 0 if n == 0 else math.sin(n / 21 * 2 * math.pi) * 2
    cv.rect(cx - 11 + tilt, 17, cx + 11 + tilt, 20, (40, 40, 56), OUTLINE, 1)
    cv.rect(cx - 7 + tilt, 5, cx + 7 + tilt, 18, (40, 40, 56), OUTLINE, 1)
    cv.rect(cx - 7 + tilt, 14, cx + 7 + tilt, 16, PRESENT_GREEN)
    # left arm resting, right arm throwing
    cv.line([(cx - 14, 50), (cx - 26, 60), (cx - 30, 58)], WOOD_DARK, 2)
    a = math.radians(arm)
    sx, sy = cx + 13, 48
    ex, ey = sx + math.sin(a) * 20, sy - math.cos(a) * 20
    cv.line([(sx, sy), (ex, ey)], WOOD_DARK, 2.2)
    cv.line([(ex, ey), (ex + math.sin(a + 0.6) * 5, ey - math.cos(a + 0.6) * 5)], WOOD_DARK, 1.4)
    if ball:
        snowball(cv, ex, ey, 4.5)
    if n in (12, 13, 16, 17):
        for i in range(3):
            cv.line([(ex - 4 - i * 3, ey + 2 + i * 3), (ex - 12 - i * 3, ey + 6 + i * 3)], (255, 255, 255, 180), 1)


def snowman_sheet():
    def draw(cv, c, r, n):
        if n < 21:
            snowman_frame(cv, n)
    return game_drawing.sheet(8, 3, 82, 96, draw)


def ddm_frame(cv, row, col):
    """The grandfather at the pile: row 0 cheers after a kill, row 1 stamps after a theft."""
    s = 104
    cx = 52
    t = math.sin(col / 8 * math.pi)  # 0 at rest, 1 in the middle of the motion
    hop = -8 * t if row == 0 else 0
    shake = math.sin(col / 8 * 4 * math.pi) * 3 if row == 1 else 0
    coat, coat_d = (50, 100, 200), (24, 50, 120)
    face = (250, 200, 170) if row == 0 else mix((250, 200, 170), (240, 90, 80), t)
    base = 94 + hop
    # long fur-trimmed coat
    cv.grad_poly([(cx - 12, 44 + hop), (cx + 12, 44 + hop), (cx + 22, base), (cx - 22, base)], coat, coat_d,
                 OUTLINE, 1.4, horizontal=True)
    cv.rect(cx - 23, base - 6, cx + 23, base, SNOW, OUTLINE, 1, radius=3)
    cv.rect(cx - 3, 46 + hop, cx + 3, base - 6, SNOW)
    cv.rect(cx - 14, 64 + hop, cx + 14, 68 + hop, GOLD, OUTLINE, 0.8)
    # staff in the right hand: raised high when cheering
    lift = 18 * t if row == 0 else 0
    sx, sy = cx + 22 + shake, 58 + hop - lift
    cv.line([(sx, sy - 34), (sx, sy + 36 - lift * 0.3)], (200, 210, 230), 2.4)
    cv.glow(sx, sy - 38, 26, ICE, 140)
    cv.ellipse(sx, sy - 38, 5.5, 5.5, ICE, ICE_DARK, 1)
    sparkle(cv, sx, sy - 38, 7, (255, 255, 255))
    cv.ellipse(sx - 2, sy, 4.5, 4.5, SNOW, OUTLINE, 1)
    cv.line([(cx + 10, 52 + hop), (sx - 2, sy)], coat_d, 5)
    # left arm: waves when cheering, shakes a fist when angry
    if row == 0:
        lx, ly = cx - 24, 42 + hop - 10 * t
    else:
        lx, ly = cx - 20 + shake, 36 + abs(shake)
    cv.line([(cx - 10, 52 + hop), (lx, ly)], coat_d, 5)
    cv.ellipse(lx, ly, 4.5, 4.5, SNOW, OUTLINE, 1)
    # head, beard, hat
    hy = 34 + hop
    cv.grad_ellipse(cx, hy, 10, 10, shade(face, 1.1), shade(face, 0.85), OUTLINE, 1.2)
    cv.poly([(cx - 11, hy + 2), (cx + 11, hy + 2), (cx + 8, hy + 22), (cx, hy + 30), (cx - 8, hy + 22)], SNOW,
            SNOW_SHADE, 1)
    cv.ellipse(cx - 5, hy + 3, 5, 2.5, SNOW, SNOW_SHADE, 0.8)
    cv.ellipse(cx + 5, hy + 3, 5, 2.5, SNOW, SNOW_SHADE, 0.8)
    cv.ellipse(cx, hy + 1, 2.6, 2.2, shade(face, 0.8))
    for side in (-1, 1):
        if row == 1 and col:
            cv.line([(cx + side * 6, hy - 5), (cx + side * 2, hy - 3)], OUTLINE, 1.2)
        cv.ellipse(cx + side * 4, hy - 2, 1.3, 1.5, OUTLINE)
    cv.grad_poly([(cx - 11, hy - 5), (cx - 6, hy - 17), (cx + 6, hy - 17), (cx + 11, hy - 5)], coat, coat_d,
                 OUTLINE, 1.2)
    cv.rect(cx - 12, hy - 7, cx + 12, hy - 3, SNOW, OUTLINE, 0.8, radius=2)
    if row == 0 and col:
        for i in range(3):
            a = (col + i * 3) % 8
            sparkle(cv, 20 + i * 30, 20 + (a * 7) % 30, 3 + a % 3, LANTERN)


def ddm_sheet():
    return game_drawing.sheet(8, 2, 104, 104, lambda cv, c, r, n: ddm_frame(cv, r, c))


def enemy_shadow():
    cv = Canvas(64, 52)
    for i in range(6):
        k = 1 - i * 0.14
        cv.ellipse(32, 26, 30 * k, 23 * k, (8, 16, 44, 36))
    return cv.result().filter(ImageFilter.GaussianBlur(1.2))


def gauge_frame():
    cv = Canvas(10, 32)
    cv.rect(1, 1, 9, 31, None, OUTLINE, 1.6, radius=3)
    cv.rect(2, 2, 8, 30, None, (220, 230, 250), 0.7, radius=2.5)
    cv.line([(3.2, 4), (3.2, 28)], (255, 255, 255, 110), 0.9)
    return cv.result()


def gauge_fill():
    cv = Canvas(10, 32)
    cv.grad_poly([(1.5, 1.5), (8.5, 1.5), (8.5, 16), (1.5, 16)], (90, 230, 90), (230, 220, 60))
    cv.grad_poly([(1.5, 16), (8.5, 16), (8.5, 30.5), (1.5, 30.5)], (230, 220, 60), (230, 60, 50))
    return cv.result()


def crystal():
    cv = Canvas(64, 88)
    shards = [(32, 4, 12, 84), (16, 22, 9, 80), (48, 18, 10, 82), (24, 40, 8, 84), (42, 38, 8, 85)]
    for x, top, w, bot in shards:
        pts = [(x, top), (x + w, top + w * 1.2), (x + w * 0.8, bot), (x - w * 0.8, bot), (x - w, top + w * 1.2)]
        cv.grad_poly(pts, (210, 245, 255, 230), (80, 170, 230, 200), ICE_DARK, 1.2, horizontal=True)
        cv.line([(x - w * 0.3, top + w), (x - w * 0.4, bot - 6)], (255, 255, 255, 200), 1.2)
    sparkle(cv, 22, 20, 6, (255, 255, 255))
    sparkle(cv, 44, 46, 4, (255, 255, 255))
    return cv.result()


def track(size, gap, width, alpha=170):
    """Runner marks of a sled, drawn for the facing up (vertical)."""
    cv = Canvas(size, size)
    c = size / 2
    for side in (-1, 1):
        x = c + side * gap / 2
        for i in range(6):
            y0 = size * (0.08 + i * 0.15)
            cv.line([(x, y0), (x, y0 + size * 0.12)], (120, 146, 196, alpha - i * 8), width)
    return cv.result()


def generate(assets):
    for name in ("char0", "char1", "char2", "char3"):
        game_drawing.save(walk_sheet(name, False), assets, f"tex/enemy/{name}.png")
        game_drawing.save(walk_sheet(name, True), assets, f"tex/enemy/{name}_a.png")
    game_drawing.save(walk_sheet("elf", False), assets, "tex/enemy/elf.png")
    game_drawing.save(enemy_shadow(), assets, "tex/enemy/enemy_sh.png")
    game_drawing.save(snowman_sheet(), assets, "tex/enemy/snowman.png")
    game_drawing.save(gauge_frame(), assets, "tex/enemy/term0.png")
    game_drawing.save(gauge_fill(), assets, "tex/enemy/term1.png")
    game_drawing.save(ddm_sheet(), assets, "tex/enemy/ddm.png")
    game_drawing.save(crystal(), assets, "tex/enemy/kristall.png")
    game_drawing.save(track(24, 9, 1.6), assets, "tex/enemy/sled_elf.png")
    game_drawing.save(track(24, 10, 1.8), assets, "tex/enemy/sled_gremlin.png")
    game_drawing.save(track(24, 11, 1.8), assets, "tex/enemy/sled_gnom.png")
    game_drawing.save(track(28, 12, 2.0), assets, "tex/enemy/sled.png")
    game_drawing.save(track(40, 18, 2.8), assets, "tex/enemy/sled_troll.png")
