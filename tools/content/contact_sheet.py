#!/usr/bin/python3
"""Writes review pictures of the game art to a folder (default /tmp/frostmarrow_review):

- contact.png: every tower, monster, bonus and map sprite or sheet, labelled with its name,
  its pixel size and its frame grid;
- map<N>.png: each map's background (with its props and foreground) and the cell diamonds of
  its cell file drawn over it; exit red, pile green, home yellow, HUD edges magenta.

Usage: contact_sheet.py [assets] [out folder]
"""
import pathlib
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
import gen_maps  # noqa: E402
from check_game_art import SHEETS, read_cells, read_map_dat  # noqa: E402

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def checker(w, h, s=8):
    im = Image.new("RGBA", (w, h), (70, 70, 80, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, s):
        for x in range(0, w, s):
            if (x // s + y // s) % 2:
                d.rectangle([x, y, x + s - 1, y + s - 1], fill=(95, 95, 108, 255))
    return im


def contact(assets, out):
    font = ImageFont.truetype(FONT, 12)
    tiles = []
    for rel, (cols, rows) in SHEETS.items():
        path = next((p for p in (assets / (rel + ".png"), assets / (rel + ".jpg")) if p.exists()), None)
        if path is None:
            continue
        im = Image.open(path).convert("RGBA")
        scale = min(1.0, 720 / im.width, 400 / im.height)
        if scale < 1.0:
            im = im.resize((max(1, int(im.width * scale)), max(1, int(im.height * scale))), Image.BOX)
        tw = max(im.width, 150)
        tile = Image.new("RGBA", (tw + 8, im.height + 24), (30, 30, 40, 255))
        tile.alpha_composite(checker(im.width, im.height), (4, 20))
        tile.alpha_composite(im, (4, 20))
        d = ImageDraw.Draw(tile)
        if cols * rows > 1:
            for c in range(1, cols):
                x = 4 + im.width * c / cols
                d.line([(x, 20), (x, 20 + im.height)], fill=(255, 0, 255, 90))
            for r in range(1, rows):
                y = 20 + im.height * r / rows
                d.line([(4, y), (4 + im.width, y)], fill=(255, 0, 255, 90))
        src = Image.open(path)
        d.text((4, 3), f"{rel.split('/', 2)[-1]}  {src.width}x{src.height}  {cols}x{rows}", font=font,
               fill=(255, 255, 255, 255))
        tiles.append(tile)
    width = 1900
    x = y = rowh = 0
    places = []
    for t in tiles:
        if x + t.width > width:
            x, y, rowh = 0, y + rowh + 6, 0
        places.append((x, y))
        x += t.width + 6
        rowh = max(rowh, t.height)
    sheet = Image.new("RGBA", (width, y + rowh + 6), (20, 20, 28, 255))
    for t, p in zip(tiles, places):
        sheet.alpha_composite(t, p)
    sheet.convert("RGB").save(out / "contact.png")


def load(assets, rel):
    for ext in (".png", ".jpg"):
        p = assets / (rel + ext)
        if p.exists():
            return Image.open(p).convert("RGBA")
    return None


def map_preview(assets, out, i, table):
    bg = load(assets, "tex/map/ingamef_back" if i == 4 else f"tex/map/ground_0{i + 1}")
    im = bg.copy()
    if i == 4:
        for name in ("ingamef1", "ingamef3", "ingamef4", "ingamef6", "ingamef7", "ingamef2", "ingamef0",
                     "ingamef5"):
            left, top, w, h, _ = gen_maps.PROPS[name]
            p = load(assets, f"tex/map/{name}")
            if p is not None:
                im.alpha_composite(p.resize((round(w * 512), round(h * 512))), (round(left * 512), round(top * 512)))
    else:
        fg = load(assets, f"tex/map/trees_0{i + 1}")
        if fg is not None:
            im.alpha_composite(fg)
    over = Image.new("RGBA", im.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(over)
    cells = read_cells(assets / "data" / "maps" / f"map{i}.dat")
    e, p, h = table[i]
    for c in cells:
        pts = [(x * 512, y * 512) for x, y in gen_maps.diamond(*c)]
        col = {e: (255, 40, 40, 150), p: (40, 255, 60, 150), h: (255, 220, 40, 150)}.get(c)
        if col:
            d.polygon(pts, fill=col)
        d.line(pts + [pts[0]], fill=(0, 90, 255, 140), width=1)
    d.rectangle([gen_maps.SAFE_X0 * 512, gen_maps.SAFE_Y0 * 512, gen_maps.SAFE_X1 * 512, gen_maps.SAFE_Y1 * 512],
                outline=(255, 0, 255, 200))
    im.alpha_composite(over)
    im.convert("RGB").save(out / f"map{i}.png")


def main(argv):
    assets = pathlib.Path(argv[1]) if len(argv) > 1 else HERE.parent.parent / "assets"
    out = pathlib.Path(argv[2]) if len(argv) > 2 else pathlib.Path("/tmp/frostmarrow_review")
    out.mkdir(parents=True, exist_ok=True)
    contact(assets, out)
    table = read_map_dat(assets / "data" / "map.dat")
    for i in range(5):
        map_preview(assets, out, i, table)
    print(f"wrote {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
