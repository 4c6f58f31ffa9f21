"""The shared winter palette and drawing helpers of our content."""
import random

# Deep night blues and icy cyans, lantern yellows, present reds and greens, snow.
NIGHT = (14, 24, 52)
NIGHT_LIGHT = (30, 52, 98)
ICE = (120, 210, 240)
ICE_DARK = (40, 110, 160)
LANTERN = (255, 206, 84)
LANTERN_DARK = (200, 130, 30)
PRESENT_RED = (206, 40, 52)
PRESENT_GREEN = (40, 150, 70)
SNOW = (248, 250, 255)
SNOW_SHADE = (190, 208, 235)
OUTLINE = (10, 16, 36)

SUPERSAMPLE = 2  # draw at 2x, then downsample for smooth edges


def rng(name):
    """A generator seeded from a name, so every picture has its own stable randomness."""
    seed = 0
    for ch in name.encode():
        seed = (seed * 131 + ch) & 0xFFFFFFFF
    return random.Random(seed)

# ---------------------------------------------------------------------------
# Shared helpers (Pillow + numpy). Everything here is deterministic.
import io
import pathlib

from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
FONT_SANS = FONT_DIR + "DejaVuSans.ttf"
FONT_BOLD = FONT_DIR + "DejaVuSans-Bold.ttf"
FONT_SERIF_BOLD = FONT_DIR + "DejaVuSerif-Bold.ttf"

# Logical screen is 2.0 x 1.5; one logical unit is 512 px at 1024 x 768.
PX_PER_UNIT = 512

# Where the in-game HUD panels sit, in logical units (x, y, width, height).
# Map cells under these rectangles must stay unplayable.
HUD_RECTS = {
    "top_left": (0.0, 0.0, 0.70, 0.19),
    "top_right": (1.52, 0.0, 0.48, 0.24),
    "bottom_left": (0.0, 1.27, 0.66, 0.23),
    "bottom_right": (1.42, 1.30, 0.58, 0.20),
}

# The bonus tray of the in-game HUD: the panel "hud_d" (drawn 1:1, 297 x 102 px) and the four bonus
# buttons on it, in logical units. The panel is open under the buttons, so both read these.
BONUS_TRAY = (1.42, 1.3008, 297, 102)
BONUS_BUTTONS = [(1.45 + 0.135 * k, 1.335, 0.1, 0.1) for k in range(4)]
BONUS_SOCKET_MARGIN = 5 / PX_PER_UNIT  # how far a socket reaches past its button


def bonus_sockets():
    """The see-through sockets of the bonus tray, one per button: (x0, y0, x1, y1, corner radius)
    in logical units. The buttons' pictures round their corners at 12/64 of their width."""
    m = BONUS_SOCKET_MARGIN
    return [(x - m, y - m, x + w + m, y + h + m, w * 12 / 64 + m) for x, y, w, h in BONUS_BUTTONS]


def font(path, size):
    return ImageFont.truetype(path, size)


def mix(a, b, t):
    """Blend two RGB(A) colours."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def rgba(c, a=255):
    return tuple(c[:3]) + (a,)


def save_png(img, path):
    """PNG without any metadata chunk, so the bytes depend only on the pixels."""
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, format="PNG", optimize=True)


def save_jpg(img, path, quality=88):
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    img.convert("RGB").save(path, format="JPEG", quality=quality, optimize=True)


def canvas(w, h, color=(0, 0, 0, 0)):
    """A 2x canvas for a w x h picture."""
    return Image.new("RGBA", (w * SUPERSAMPLE, h * SUPERSAMPLE), color)


def finish(img):
    """Downsample a 2x canvas to its final size."""
    w, h = img.size
    return img.resize((w // SUPERSAMPLE, h // SUPERSAMPLE), Image.LANCZOS)


def vgradient(w, h, top, bottom):
    """Vertical RGBA gradient."""
    import numpy as np
    t = np.linspace(0.0, 1.0, h).reshape(h, 1, 1)
    a = np.array(rgba(top) if len(top) == 3 else top, dtype=float)
    b = np.array(rgba(bottom) if len(bottom) == 3 else bottom, dtype=float)
    arr = a + (b - a) * t
    arr = np.repeat(arr, w, axis=1)
    return Image.fromarray(arr.clip(0, 255).astype("uint8"), "RGBA")


def rounded_mask(w, h, r, inset=0):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).rounded_rectangle((inset, inset, w - 1 - inset, h - 1 - inset), r, fill=255)
    return m


def panel(w, h, top=NIGHT_LIGHT, bottom=NIGHT, border=ICE, alpha=235, radius=None, frost=True,
          name="panel"):
    """A rounded winter panel: dark outline, icy rim, gentle gradient, snow on its top edge.

    w, h are final pixels; drawn at 2x and downsampled."""
    S = SUPERSAMPLE
    W, H = w * S, h * S
    r = radius * S if radius is not None else min(W, H) // 6
    ol = max(2, 3 * S // 2)
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    outline = Image.new("RGBA", (W, H), rgba(OUTLINE, 255))
    img.paste(outline, (0, 0), rounded_mask(W, H, r))
    rim = vgradient(W, H, mix(border, SNOW, 0.4), border)
    img.paste(rim, (0, 0), rounded_mask(W, H, r, ol))
    body = vgradient(W, H, rgba(top, alpha), rgba(bottom, alpha))
    img.paste(body, (0, 0), rounded_mask(W, H, max(1, r - 2 * ol), 2 * ol + S))
    if frost:
        d = ImageDraw.Draw(img)
        g = rng(name + "snow")
        # a soft snow cap along the top edge
        x = r // 2
        while x < W - r // 2:
            cw = g.randint(6 * S, 16 * S)
            ch = g.randint(3 * S, 6 * S)
            d.ellipse((x, -ch // 2 + ol // 2, x + cw, ch + ol // 2), fill=rgba(SNOW), outline=None)
            d.ellipse((x + 2, ch // 3 + ol // 2, x + cw - 2, ch + ol // 2 + S), fill=rgba(SNOW_SHADE))
            d.ellipse((x + 1, -ch // 2 + ol // 2, x + cw - 1, ch - S + ol // 2), fill=rgba(SNOW))
            x += cw - 2 * S
    return finish(img)


def text_outlined(draw, xy, text, fnt, fill, outline, width, anchor="mm"):
    draw.text(xy, text, font=fnt, fill=fill, anchor=anchor, stroke_width=width, stroke_fill=outline)


BUTTON_STATES = ("up", "mark", "down")


def button(w, h, caption, state, base=PRESENT_RED, name="button"):
    """One picture of a button triple: up (normal), mark (hover, brighter), down (pressed, darker, shifted)."""
    S = SUPERSAMPLE
    W, H = w * S, h * S
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    shift = 2 * S if state == "down" else 0
    if state == "up":
        top, bot, rim, txt = mix(base, SNOW, 0.25), mix(base, OUTLINE, 0.35), mix(base, SNOW, 0.55), SNOW
    elif state == "mark":
        top, bot, rim, txt = mix(base, SNOW, 0.45), mix(base, LANTERN, 0.15), LANTERN, (255, 248, 220)
    else:
        top, bot, rim, txt = mix(base, OUTLINE, 0.35), mix(base, OUTLINE, 0.15), mix(base, SNOW, 0.2), SNOW_SHADE
    m = 3 * S  # margin left for the shift and the shadow
    r = (H - 2 * m) // 2
    # shadow
    if state != "down":
        sh = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        ImageDraw.Draw(sh).rounded_rectangle((m, m + 2 * S, W - m, H - m + 2 * S), r, fill=(0, 0, 20, 110))
        img = Image.alpha_composite(img, sh.filter(ImageFilter.GaussianBlur(2 * S)))
    box = (m, m + shift - S, W - m, H - m + shift - S)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(box, r, fill=rgba(OUTLINE))
    ol = 2 * S
    inner = (box[0] + ol, box[1] + ol, box[2] - ol, box[3] - ol)
    grad = vgradient(W, H, rgba(top), rgba(bot))
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).rounded_rectangle(inner, r - ol, fill=255)
    img.paste(grad, (0, 0), mask)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle(inner, r - ol, outline=rgba(rim), width=S + S // 2)
    # glossy highlight on the upper half
    hl = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    ImageDraw.Draw(hl).rounded_rectangle(
        (inner[0] + 3 * S, inner[1] + 2 * S, inner[2] - 3 * S, (inner[1] + inner[3]) // 2), r // 2,
        fill=(255, 255, 255, 60 if state != "down" else 25))
    img = Image.alpha_composite(img, hl)
    # snow cap on the left shoulder
    d = ImageDraw.Draw(img)
    cx = inner[0] + r
    d.ellipse((cx - r * 0.9, inner[1] - 2 * S, cx + r * 1.6, inner[1] + r * 0.45), fill=rgba(SNOW))
    d.ellipse((cx - r * 0.6, inner[1] + r * 0.15, cx + r * 1.3, inner[1] + r * 0.5), fill=rgba(SNOW_SHADE))
    # caption
    size = int((H - 2 * m) * 0.50)
    fnt = ImageFont.truetype(FONT_BOLD, size)
    while fnt.getlength(caption) > (W - 2 * m - 2 * r * 0.8) and size > 8:
        size -= 2
        fnt = ImageFont.truetype(FONT_BOLD, size)
    cxm = (inner[0] + inner[2]) / 2
    cym = (inner[1] + inner[3]) / 2
    text_outlined(d, (cxm, cym + S), caption, fnt, rgba(txt), rgba(OUTLINE), 2 * S)
    return finish(img)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def snowflake(draw, cx, cy, r, color, width):
    import math
    for k in range(6):
        a = math.radians(k * 60)
        x2, y2 = cx + r * math.cos(a), cy + r * math.sin(a)
        draw.line((cx, cy, x2, y2), fill=color, width=width)
        for f in (0.45, 0.7):
            bx, by = cx + r * f * math.cos(a), cy + r * f * math.sin(a)
            for s in (-1, 1):
                b = a + s * math.radians(40)
                draw.line((bx, by, bx + r * 0.28 * math.cos(b), by + r * 0.28 * math.sin(b)),
                          fill=color, width=max(1, width * 2 // 3))
