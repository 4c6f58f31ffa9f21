"""The three bitmap fonts: glyph sheets in tex/ and their descriptions in data/.

f0 "redfont": warm red with a dark outline (titles, buttons, profile names).
f1 "bluefont1" (described by data/bluefont.s): icy blue (credits).
f2 "textfont": plain white with a thin shadow (tooltips, help pages).

Each description has 256 "coords" rows, one per Windows-1252 code. Codes that have no
printable character point at the blank cell, which has a real height: a glyph of zero
height would make its width infinite.
"""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

import style

SHEET_W = 1024

FONTS = [
    # data name, texture name, ttf, pixel size, style
    ("redfont", "redfont", style.FONT_BOLD, 36, "red"),
    ("bluefont", "bluefont1", style.FONT_BOLD, 34, "blue"),
    ("textfont", "textfont", style.FONT_SANS, 30, "white"),
]


def printable(code):
    """The character of a Windows-1252 code, or None when it has nothing to draw."""
    if code < 32 or code == 127:
        return None
    try:
        ch = bytes([code]).decode("cp1252")
    except UnicodeDecodeError:
        return None
    if code == 0xA0 or code == 0xAD:  # no-break space, soft hyphen: shown as blank / hyphen
        return " " if code == 0xA0 else "-"
    return ch


def colour_layers(kind, h):
    """Fill gradient (top, bottom), outline colour, outline width (at 2x)."""
    if kind == "red":
        return (255, 150, 120), (196, 26, 40), (60, 8, 16), 5
    if kind == "blue":
        return (225, 248, 255), (70, 160, 230), (10, 24, 70), 5
    return (255, 255, 255), (236, 242, 255), (8, 14, 34), 3


def render_glyph(ch, fnt, kind, cell_h, ascent):
    """One glyph cell at 2x: RGBA, height cell_h*2, width from the advance."""
    S = style.SUPERSAMPLE
    top, bottom, outline, ow = colour_layers(kind, cell_h)
    pad = ow + 2
    left, _, right, _ = fnt.getbbox(ch)
    side = (ow if kind != "white" else S) + S // 2  # room for the outline, a hair of gap
    x0 = side - left
    w = int(np.ceil(right - left)) + 2 * side
    H = cell_h * S
    mask = Image.new("L", (w, H), 0)
    ImageDraw.Draw(mask).text((x0, pad + ascent), ch, font=fnt, fill=255, anchor="ls")
    omask = Image.new("L", (w, H), 0)
    ImageDraw.Draw(omask).text((x0, pad + ascent), ch, font=fnt, fill=255, anchor="ls",
                               stroke_width=ow, stroke_fill=255)
    img = Image.new("RGBA", (w, H), (0, 0, 0, 0))
    if kind == "white":
        shadow = omask.filter(ImageFilter.GaussianBlur(1.5))
        img.paste(Image.new("RGBA", (w, H), outline + (220,)), (0, 0), shadow)
    else:
        img.paste(Image.new("RGBA", (w, H), outline + (255,)), (0, 0), omask)
    grad = style.vgradient(w, H, top + (255,), bottom + (255,))
    img.paste(grad, (0, 0), mask)
    if kind != "white":
        # a thin frosty highlight on the upper edge of each stroke
        hl = Image.new("L", (w, H), 0)
        hl.paste(mask, (0, S))
        inner = np.asarray(mask, dtype=np.int16) - np.asarray(hl, dtype=np.int16)
        inner = Image.fromarray(inner.clip(0, 255).astype("uint8"), "L")
        img.paste(Image.new("RGBA", (w, H), (255, 255, 255, 150)), (0, 0), inner)
    return img


def build(data_name, tex_name, ttf, size, kind, assets):
    S = style.SUPERSAMPLE
    fnt = ImageFont.truetype(ttf, size * S)
    ascent, descent = fnt.getmetrics()
    _, _, _, ow = colour_layers(kind, 0)
    pad = ow + 2
    cell_h = (ascent + descent + 2 * pad + S - 1) // S  # final pixels
    cells = {}
    blank = None
    for code in range(256):
        ch = printable(code)
        if ch is None:
            continue
        cells[code] = ch
    glyphs = {}
    for code, ch in cells.items():
        if ch not in glyphs:
            g = render_glyph(ch, fnt, kind, cell_h, ascent)
            if ch == " ":
                g = Image.new("RGBA", (int(size * 0.3) * S, cell_h * S), (0, 0, 0, 0))
            glyphs[ch] = g.resize((max(1, g.width // S), cell_h), Image.LANCZOS)
    # shelf packing, 1 px gap so linear filtering never bleeds between cells
    order = sorted(glyphs)
    x, y, rects = 1, 1, {}
    for ch in order:
        g = glyphs[ch]
        if x + g.width + 1 > SHEET_W:
            x, y = 1, y + cell_h + 2
        rects[ch] = (x, y, g.width, cell_h)
        x += g.width + 2
    sheet_h = 1
    while sheet_h < y + cell_h + 2:
        sheet_h *= 2
    sheet = Image.new("RGBA", (SHEET_W, sheet_h), (0, 0, 0, 0))
    for ch in order:
        rx, ry, _, _ = rects[ch]
        sheet.paste(glyphs[ch], (rx, ry))
    style.save_png(sheet, assets / "tex" / (tex_name + ".png"))
    blank = rects[" "]
    lines = ["font {", f"  texture {tex_name}", f"  sizex {SHEET_W}", f"  sizey {sheet_h}",
             "  data coords 256 4{"]
    for code in range(256):
        rx, ry, rw, rh = rects[cells[code]] if code in cells else blank
        lines.append(f"    {rx / SHEET_W:.6f} {ry / sheet_h:.6f} {rw / SHEET_W:.6f} {rh / sheet_h:.6f}")
    lines += ["  }", "}", ""]
    out = assets / "data" / (data_name + ".s")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text("\n".join(lines), encoding="ascii", newline="\n")


def generate(assets):
    for spec in FONTS:
        build(*spec, assets)
