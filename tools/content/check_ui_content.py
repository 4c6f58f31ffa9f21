#!/usr/bin/python3
"""Content check for the fonts, layouts, menu/HUD/screen pictures, balance and texts.

Usage: check_ui_content.py ASSETS_DIR. Exits 1 with a list of every problem found.
The ".s" files are parsed here with a small tolerant reader; the rules checked are the
ones the program's strict loaders need (a glued "4{" table header, every looked-up element
with its kind, no purely numeric texts, and so on), that a bonus's flash, drawn under the
foreground and the HUD, shows through at each bonus button, and that the profiles panel's prompt
lies on the panel clear of its name fields and buttons. The game art (maps, towers, monsters,
bonuses, sprites, sounds, particles) is checked by check_game_art.py.
"""
import re
import sys

import numpy as np
from PIL import Image

import boot_lists
from shared_checks import assets_folder, picture_in, report

problems = []


def fail(msg):
    problems.append(msg)


# --------------------------------------------------------------------------- ".s" reader
NUMBER = re.compile(r"^[0-9-]*\.?[0-9-]*$")


def is_number(tok):
    return NUMBER.match(tok) is not None and tok.count(".") <= 1


def read_blocks(path):
    """List of (name, entries list of (key, value), tables dict name -> (rows, cols, cells, glued))."""
    toks = path.read_text(encoding="cp1252").split()
    blocks, i = [], 0
    while i < len(toks):
        name = toks[i]
        if i + 1 >= len(toks) or toks[i + 1] != "{":
            fail(f"{path.name}: block name '{name}' not followed by a separate '{{' (token {i})")
            return blocks
        i += 2
        entries, tables = [], {}
        while i < len(toks) and not toks[i].startswith("}"):
            t = toks[i]
            if t.lower() == "data":
                tname, rows = toks[i + 1], toks[i + 2]
                cols = toks[i + 3]
                glued = cols.endswith("{") and cols != "{"
                if glued:
                    cols = cols[:-1]
                    i += 4
                else:
                    i += 5
                r, c = int(rows), int(cols)
                cells = toks[i:i + r * c]
                i += r * c
                if i >= len(toks) or not toks[i].startswith("}"):
                    fail(f"{path.name}: table '{tname}' does not close after {r}x{c} cells")
                i += 1
                tables[tname] = (r, c, cells, glued)
                continue
            if i + 1 >= len(toks):
                fail(f"{path.name}: key '{t}' without a value")
                return blocks
            entries.append((t, toks[i + 1]))
            i += 2
        i += 1
        blocks.append((name, entries, tables))
    return blocks


def lookup(entries, key):
    for k, v in entries:
        if k[:1] == key[:1] and k.lower() == key.lower():
            return v
    return None


# --------------------------------------------------------------------------- names
# What the boot loader loads, per folder, read from the program's own table.
BOOT_TEXTURES = {folder: ", ".join(names) for folder, names in boot_lists.texture_lists().items()}
# Pictures of the second content issue (game art), checked by check_game_art.py.
GAME_ART_FOLDERS = {"tex/map", "tex/towers", "tex/enemy", "tex/bonus", "tex/sprite"}
GAME_ART_NAMES = {"big"} | {n for n in re.split(r"[,\s]+", BOOT_TEXTURES["tex/hud"]) if n.startswith("button_t_")}


def words(s):
    return [w for w in re.split(r"[,\s]+", s) if w]


ALL_BOOT = {w.lower() for f in BOOT_TEXTURES.values() for w in words(f)}

# Looked-up elements: name -> kind, and the names the code hides or fades (need usealpha 1).
K_IMG, K_BTN, K_LBL, K_SCR = "image", "button", "label", "scroll"


def names(fmt, n):
    return [fmt % i for i in range(n)]


MAIN_MENU = {**{n: K_BTN for n in ["game", "survive", "settings", "scores", "exit", "change", "continue",
                                    "newgame", "ngback", "new", "apply", "del", "cancel", "logo"]},
             **{n: K_IMG for n in ["lightsA", "lightsB", "bg", "empty_bg", "profiles_bg", "sc_bg", "sc_lightsA",
                                   "sc_lightsB"]},
             "name": K_LBL, "prompt": K_LBL, **{n: K_LBL for n in names("sc%d", 10) + names("sct%d", 10)}}
# The ten name fields the program puts on the profiles panel: x, y, width, height.
NAME_FIELDS = [(0.15, 0.3835 + 0.0665 * i, 0.55, 0.055) for i in range(10)]
PROFILE_BUTTONS = ["new", "del", "apply", "cancel"]
MAIN_MENU_FADED = ["game", "survive", "settings", "scores", "exit", "continue", "newgame", "ngback", "new",
                   "apply", "del", "cancel", "lightsA", "lightsB", "empty_bg", "profiles_bg", "sc_bg"]

SETTINGS = {"back": K_BTN, "fullscreen": K_BTN, "check": K_IMG, "scroll0": K_SCR, "scroll1": K_SCR}
SETTINGS_FADED = ["check", "fullscreen"]

INGAME_HIDDEN_BUTTONS = ["twr1", "twr2", "twr3", "win_continue", "lose_replay", "help_disable", "help_continue",
                         "continue", "replay", "settings", "exita", "back_set", "fullscreen", "bs0", "bs1"]
INGAME_HIDDEN_IMAGES = (names("bonus_help%d", 4) + ["towerhelp", "towerhelp0"] + names("towerhelp_img%d", 6)
                        + ["win_bg", "lose_bg", "help_bg", "gamemenu0", "gamemenu_lightsA", "gamemenu_lightsB",
                           "empty_bg", "gamemenuset", "check"] + names("arrow%d", 9))
INGAME = {**{n: K_BTN for n in INGAME_HIDDEN_BUTTONS + ["tower", "tomenu"] + names("bonus%d", 4)},
          **{n: K_IMG for n in INGAME_HIDDEN_IMAGES + ["hud_waves", "hud_presents", "minuts", "hour",
                                                       "img_leftA", "img_bottomA", "img_leftB", "img_bottomB"]},
          **{n: K_LBL for n in names("bonus_text%d", 4) + ["towerhelptext", "towerhelptext0", "help_text",
                                                             "money", "waves", "presents"] + names("b%d", 4)},
          "scroll0": K_SCR, "scroll1": K_SCR}
INGAME_FADED = (INGAME_HIDDEN_BUTTONS + INGAME_HIDDEN_IMAGES
                + ["hud_waves", "hud_presents", "img_leftA", "img_bottomA", "img_leftB", "img_bottomB"])

STORY = ["intro", "story0", "story1", "story2", "story3", "final"]
KINDS = {"button", "edit", "image", "scroll", "label"}


# --------------------------------------------------------------------------- checks
def texture_file(assets, folder, name):
    return picture_in(assets / folder, name)


def check_textures(assets):
    for folder, lst in BOOT_TEXTURES.items():
        if folder in GAME_ART_FOLDERS:
            continue
        for name in words(lst):
            if name in GAME_ART_NAMES:
                continue
            p = texture_file(assets, folder, name)
            if p is None:
                fail(f"missing texture {folder}/{name}.png or .jpg")
                continue
            try:
                with Image.open(p) as im:
                    im.verify()
            except Exception as e:  # noqa: BLE001 - any decoding failure is a content fault
                fail(f"texture {p} does not decode: {e}")


def check_fonts(assets):
    for data, tex in (("redfont", "redfont"), ("bluefont", "bluefont1"), ("textfont", "textfont")):
        path = assets / "data" / (data + ".s")
        if not path.is_file():
            fail(f"missing font description data/{data}.s")
            continue
        blocks = read_blocks(path)
        if not blocks:
            fail(f"data/{data}.s holds no block")
            continue
        _, entries, tables = blocks[0]
        if lookup(entries, "texture") != tex:
            fail(f"data/{data}.s must name texture '{tex}', names '{lookup(entries, 'texture')}'")
        sx, sy = lookup(entries, "sizex"), lookup(entries, "sizey")
        if "coords" not in tables:
            fail(f"data/{data}.s has no 'coords' table")
            continue
        r, c, cells, glued = tables["coords"]
        if not glued:
            fail(f"data/{data}.s: table header must glue '{{' to the column count ('4{{')")
        if (r, c) != (256, 4) or len(cells) != 1024:
            fail(f"data/{data}.s: coords must be 256 x 4, is {r} x {c} with {len(cells)} cells")
            continue
        p = texture_file(assets, "tex", tex)
        if p is None:
            continue
        with Image.open(p) as im:
            if (str(im.width), str(im.height)) != (sx, sy):
                fail(f"data/{data}.s: sizex/sizey {sx}x{sy} differ from {p.name} {im.width}x{im.height}")
            alpha = im.convert("RGBA").getchannel("A")
            W, H = im.size
            for code in range(256):
                u, v, du, dv = (float(x) for x in cells[code * 4:code * 4 + 4])
                if dv <= 0 or du <= 0:
                    fail(f"data/{data}.s: row {code} has zero size")
                    continue
                try:
                    ch = bytes([code]).decode("cp1252")
                except UnicodeDecodeError:
                    continue
                if code < 33 or code in (127, 0xA0) or not ch.isprintable():
                    continue
                box = (int(u * W), int(v * H), int(round((u + du) * W)), int(round((v + dv) * H)))
                if alpha.crop(box).getbbox() is None:
                    fail(f"data/{data}.s: glyph {code} ({ch!r}) is empty in {p.name}")


def check_layout(assets, path, wanted, faded, textures_ok):
    if not path.is_file():
        fail(f"missing layout {path.relative_to(assets)}")
        return {}
    rel = path.relative_to(assets)
    found = {}
    buttons = set()
    scrolls = []
    images = []
    for kind, entries, _ in read_blocks(path):
        k = kind.lower()
        if k not in KINDS:
            continue
        name = lookup(entries, "name") or ""
        if k == "edit":
            fail(f"{rel}: layout edit '{name}' (edits draw a white box; the program makes its own)")
        found.setdefault((name, k), entries)
        if k == "button":
            buttons.add(name)
        if k == "scroll":
            scrolls.append((name, entries))
        if k == "image":
            images.append(entries)
        text = lookup(entries, "text")
        if text is not None and is_number(text):
            fail(f"{rel}: '{name}' has a purely numeric text '{text}'")
        for key in ("texture1", "texture2", "texture3"):
            t = lookup(entries, key)
            if t is not None and t.lower() not in textures_ok:
                fail(f"{rel}: '{name}' {key} '{t}' is loaded by no list")
        if k in ("image", "button"):
            for key in ("x", "y", "width", "height"):
                if lookup(entries, key) is None:
                    fail(f"{rel}: '{name}' has no {key}")
        if k == "button" and lookup(entries, "texture1") is None:
            fail(f"{rel}: button '{name}' has no texture1 (drawn as a white box)")
    for name, kind in wanted.items():
        if (name, kind) not in found:
            fail(f"{rel}: missing {kind} '{name}'")
    for name in faded:
        kind = wanted[name]
        e = found.get((name, kind))
        if e is not None and kind != K_LBL and lookup(e, "usealpha") != "1":
            fail(f"{rel}: {kind} '{name}' is hidden or faded by the program but lacks 'usealpha 1'")
    for name, e in scrolls:
        runner = lookup(e, "runner")
        if not runner or runner not in buttons:
            fail(f"{rel}: scroll '{name}' has no thumb button named by 'runner'")
        w, h = float(lookup(e, "width") or 0), float(lookup(e, "height") or 0)
        if not h < w:
            fail(f"{rel}: scroll '{name}' should be horizontal")
    return found


def box(e):
    return tuple(float(lookup(e, k) or 0) for k in ("x", "y", "width", "height"))


def inside(inner, outer, tol=0.002):
    x, y, w, h = inner
    X, Y, W, H = outer
    return x >= X - tol and y >= Y - tol and x + w <= X + W + tol and y + h <= Y + H + tol


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def check_hud_counters(assets, ig):
    """The counter icons sit inside the top bar at about their own size, left of their numbers."""
    if not ig or ("hud_top", "image") not in ig:
        return
    bar = box(ig[("hud_top", "image")])
    for icon, label in (("hud_waves", "waves"), ("hud_presents", "presents")):
        e, lab = ig.get((icon, "image")), ig.get((label, "label"))
        if e is None:
            continue
        b = box(e)
        if not inside(b, bar):
            fail(f"data/ingame.s: '{icon}' hangs outside 'hud_top'")
        if lab is not None and overlap(b, box(lab)):
            fail(f"data/ingame.s: '{icon}' lies under its label '{label}'")
        p = texture_file(assets, "tex/hud", icon)
        if p is not None:
            with Image.open(p) as im:
                if b[2] * 512 > im.width * 1.25 or b[3] * 512 > im.height * 1.25:
                    fail(f"data/ingame.s: '{icon}' is drawn at {b[2] * 512:.0f} px, its picture has {im.width}")


def check_glows(assets):
    """Lantern glows fade out inside the picture, or a square shows around each lantern."""
    for k in range(1, 7):
        p = texture_file(assets, "tex/menu", f"fanar_0{k}")
        if p is None:
            continue
        with Image.open(p) as im:
            a = im.convert("RGBA").getchannel("A")
            W, H = im.size
            edge = [a.getpixel((x, y)) for x in range(W) for y in (0, H - 1)]
            edge += [a.getpixel((x, y)) for y in range(H) for x in (0, W - 1)]
            if max(edge) > 2:
                fail(f"{p.name}: alpha {max(edge)} on the picture's border (the glow must fade out inside)")


def picture_file(assets, name):
    """The file of a picture the boot loader loads, in whichever folder lists it."""
    for folder, lst in BOOT_TEXTURES.items():
        if name.lower() in {w.lower() for w in words(lst)}:
            p = texture_file(assets, folder, name)
            if p is not None:
                return p
    return None


def alpha_over(assets, name, area, grid):
    """The picture's alpha (0..1) at grid points (logical x, y arrays) when drawn stretched over area."""
    p = picture_file(assets, name)
    if p is None:
        return None
    with Image.open(p) as im:
        a = np.asarray(im.convert("RGBA"))[..., 3].astype(np.float64) / 255.0
    x, y, w, h = area
    gx, gy = grid
    u, v = (gx - x) / w, (gy - y) / h
    inside_ = (u >= 0) & (u < 1) & (v >= 0) & (v < 1)
    col = np.clip((u * a.shape[1]).astype(int), 0, a.shape[1] - 1)
    row = np.clip((v * a.shape[0]).astype(int), 0, a.shape[0] - 1)
    return np.where(inside_, a[row, col], 0.0)


BONUS_FLASH_SEEN = 0.3  # share of the flash's light that must reach the eye through a bonus button
# The foreground pictures the game scene draws after its effects, per map, where it draws them.
FULL_SCREEN = (0.0, 0.0, 2.0, 1.5)
SCENE_FOREGROUNDS = [[(f"trees_0{m + 1}", FULL_SCREEN)] for m in range(4)] + [
    [("ingamef0", (0.0, 0.885792, 0.226563, 0.529297)), ("ingamef5", (0.736328, 0.841797, 1.263672, 0.658203))]]


def light_through(assets, pictures, grid):
    """The share of light under a stack of pictures [(name, area)] that passes them all."""
    passed = np.ones_like(grid[0])
    for name, area in pictures:
        a = alpha_over(assets, name, area, grid)
        if a is not None:
            passed *= 1.0 - a
    return passed


def check_bonus_flash(assets, ig):
    """The game draws an acting bonus's flash at its button's centre before the map's foreground
    and the HUD, so on every map the foreground there, the panels under a bonus button and its
    pictures (drawn twice: as background and as the idle state) must let that light through."""
    if not ig:
        return
    order = list(ig.items())
    for k in range(4):
        key = (f"bonus{k}", "button")
        if key not in ig:
            continue
        at = [n for n, _ in order].index(key)
        area = box(ig[key])
        bx, by, bw, bh = area
        grid = np.meshgrid(bx + (np.arange(40) + 0.5) / 40 * bw, by + (np.arange(40) + 0.5) / 40 * bh)
        panels = [(lookup(e, "texture1") or "", box(e)) for (name, kind), e in order[:at]
                  if kind == "image" and name not in INGAME_HIDDEN_IMAGES and overlap(box(e), area)]
        under = light_through(assets, panels, grid)
        for pic in (f"bonus{k}", f"bonus{k}a"):
            passed = under * light_through(assets, [(pic, area), (pic, area)], grid)
            seen = float(passed.mean())
            if seen < BONUS_FLASH_SEEN:
                fail(f"data/ingame.s: the flash under '{key[0]}' with {pic} hardly shows through the HUD "
                     f"({seen:.0%} of its light passes, at least {BONUS_FLASH_SEEN:.0%} must)")
        for m, foreground in enumerate(SCENE_FOREGROUNDS):
            seen = float((under * light_through(assets, [(f"bonus{k}", area)] * 2 + foreground, grid)).mean())
            if seen < BONUS_FLASH_SEEN:
                fail(f"map {m}: the flash under '{key[0]}' hardly shows through the foreground and the HUD "
                     f"({seen:.0%} of its light passes, at least {BONUS_FLASH_SEEN:.0%} must)")


def check_layouts(assets):
    boot = ALL_BOOT
    mm = check_layout(assets, assets / "data" / "main_menu.s", MAIN_MENU, MAIN_MENU_FADED, boot)
    st = check_layout(assets, assets / "data" / "settings.s", SETTINGS, SETTINGS_FADED, boot)
    ig = check_layout(assets, assets / "data" / "ingame.s", INGAME, INGAME_FADED, boot)
    # the settings screen shows a track picture under each slider
    if st:
        imgs = [box(e) for (n, k), e in st.items() if k == "image"]
        for s in ("scroll0", "scroll1"):
            e = st.get((s, "scroll"))
            if e is None:
                continue
            x, y, w, h = box(e)
            if not any(ix <= x + 0.01 and ix + iw >= x + w - 0.01 and iy <= y + h and iy + ih >= y
                       for ix, iy, iw, ih in imgs):
                fail(f"data/settings.s: no track image under '{s}'")
    # the in-game settings' sliders lie on the panel picture (it holds their grooves)
    if ig and ("gamemenuset", "image") in ig:
        panel = box(ig[("gamemenuset", "image")])
        for s in ("scroll0", "scroll1"):
            e = ig.get((s, "scroll"))
            if e is not None and not inside(box(e), panel):
                fail(f"data/ingame.s: '{s}' lies outside 'gamemenuset'")
    check_hud_counters(assets, ig)
    check_bonus_flash(assets, ig)
    # the best-times panel's lights must not lie on the title's string
    if mm:
        for a, b in (("sc_lightsA", "lightsA"), ("sc_lightsB", "lightsB")):
            ea, eb = mm.get((a, "image")), mm.get((b, "image"))
            if ea is not None and eb is not None and overlap(box(ea), box(eb)):
                fail(f"data/main_menu.s: '{a}' overlaps '{b}'")
    check_profiles_prompt(mm)
    story_tex = check_story(assets)
    for name in STORY:
        check_layout(assets, assets / "data" / "story" / (name + ".s"), {"continue": K_BTN}, ["continue"],
                     boot | story_tex.get(name, set()))
    return ig


def check_profiles_prompt(mm):
    """The prompt lies on the panel, clear of every name field (ten of them when the list is full)
    and of the panel's buttons."""
    prompt, panel = mm.get(("prompt", "label")), mm.get(("profiles_bg", "image"))
    if prompt is None or panel is None:
        return
    x, y, w, h = box(prompt)
    lines = (lookup(prompt, "text") or "").count("|") + 1
    area = (x, y, w, h * lines)
    if not inside(area, box(panel)):
        fail("data/main_menu.s: 'prompt' hangs outside 'profiles_bg'")
    for i, field in enumerate(NAME_FIELDS):
        if overlap(area, field):
            fail(f"data/main_menu.s: 'prompt' lies on name field {i}")
    for name in PROFILE_BUTTONS:
        e = mm.get((name, "button"))
        if e is not None and overlap(area, box(e)):
            fail(f"data/main_menu.s: 'prompt' lies on '{name}'")


def check_story(assets):
    out = {}
    folder = assets / "data" / "story"
    for name in STORY + ["destroy_start", "destroy", "destroy_end"]:
        p = folder / (name + ".dat")
        if not p.is_file():
            fail(f"missing story list data/story/{name}.dat")
            continue
        raw = p.read_bytes()
        line = raw.split(b"\n")[0]
        if raw.endswith(b"\n") or raw.endswith(b"\r"):
            fail(f"data/story/{name}.dat ends with a line end (it would stick to the last name)")
        if len(line) > 254:
            fail(f"data/story/{name}.dat: first line longer than 254 characters")
        lst = words(line.decode("cp1252"))
        if not lst:
            fail(f"data/story/{name}.dat names no texture")
        for w in lst:
            if w.lower() in ALL_BOOT:
                fail(f"data/story/{name}.dat: '{w}' repeats a boot texture name")
            if texture_file(assets, "tex/story", w) is None:
                fail(f"data/story/{name}.dat: missing tex/story/{w}.png or .jpg")
        out[name] = {w.lower() for w in lst}
    shown = set().union(*(out.get(n, set()) for n in STORY))
    unloaded = set().union(*(out.get(n, set()) for n in ("destroy_start", "destroy", "destroy_end")))
    for w in sorted(shown - unloaded):
        fail(f"story texture '{w}' is never unloaded")
    return out


GAMESET_KEYS = ("animation_elf animation_lights animation_tower_rotate monster_create_pause monsters_between_boss "
                "start_money monsters_max bonus_wait bonus_time_TowerUp bonus_time_MonsterSlow bonus_time_SnowStorm "
                "bonus_time_MoneyUp bonus_time_Present bonus_money bonus_storm_kill_pause snowman_wait snowman_act "
                "bonus_factor bonus_factor_c poisson_damage splash_radius splash_radius_rocket "
                "monster_create_pause_c stprice_progress map0_presents map1_presents map2_presents map3_presents "
                "map4_presents monster_with_present").split()
MONSTER_KEYS = ["id", "progress", "life", "moneyprogress", "money"]
WEAPON_KEYS = ["damage", "colding", "poisson", "stopped", "radius", "pause"]
TOWER_KEYS = ["id", "damage", "money", "radius", "pause", "poisson", "stopped", "colding", "animation",
              "effecttime", "scale", "shock"]
TOWER_IDS = [1, 11, 12, 13, 111, 112, 113, 121, 122, 123, 131, 132, 133, 1110, 1120, 1130, 1210, 1220, 1230,
             1310, 1320, 1330]


def num(v):
    return float(v) if v is not None and is_number(v) and v not in ("", "-", ".") else None


def check_gameset(assets):
    p = assets / "data" / "gameset.s"
    if not p.is_file():
        fail("missing data/gameset.s")
        return
    blocks = read_blocks(p)
    if len(blocks) != 28:
        fail(f"data/gameset.s has {len(blocks)} blocks, needs 28")
    if not blocks or blocks[0][0].lower() != "gameset":
        fail("data/gameset.s: the first block must be named 'gameset'")
        return
    g = blocks[0][1]
    for k in GAMESET_KEYS:
        if num(lookup(g, k)) is None:
            fail(f"data/gameset.s: key '{k}' missing or not a number")
    for k in ("monsters_between_boss", "bonus_factor", "bonus_factor_c"):
        if (num(lookup(g, k)) or 0) < 1:
            fail(f"data/gameset.s: '{k}' must be at least 1")
    pct = num(lookup(g, "monster_with_present")) or 0
    if not 0 <= pct <= 100:
        fail("data/gameset.s: monster_with_present must be 0..100")
    for i, (name, e, _) in enumerate(blocks[1:5]):
        for k in MONSTER_KEYS:
            if num(lookup(e, k)) is None:
                fail(f"data/gameset.s: monster block {i} ('{name}') lacks '{k}'")
    if len(blocks) > 5:
        for k in WEAPON_KEYS:
            if num(lookup(blocks[5][1], k)) is None:
                fail(f"data/gameset.s: weapon block lacks '{k}'")
    ids = []
    for name, e, _ in blocks[6:28]:
        for k in TOWER_KEYS:
            if num(lookup(e, k)) is None:
                fail(f"data/gameset.s: tower block '{name}' lacks '{k}'")
        ids.append(int(num(lookup(e, "id")) or 0))
        if int(num(lookup(e, "id")) or 0) in (122, 1220, 133, 1330) and (num(lookup(e, "effecttime")) or 0) <= 0:
            fail(f"data/gameset.s: tower {lookup(e, 'id')} needs an effecttime above 0")
    if sorted(ids) != sorted(TOWER_IDS):
        fail(f"data/gameset.s: tower ids {ids} are not the 22 ids")
    if ids and ids[0] != 1:
        fail("data/gameset.s: the first tower block must be id 1")
    for m in range(5):
        wp = assets / "data" / "maps" / f"map{m}.wave"
        if not wp.is_file():
            fail(f"missing data/maps/map{m}.wave")
            continue
        waves = [b for b in read_blocks(wp) if b[0].lower() == "wave"]
        if not waves:
            fail(f"data/maps/map{m}.wave holds no wave")
        for j, (_, e, _) in enumerate(waves):
            n = num(lookup(e, "monsters"))
            b = num(lookup(e, "boss"))
            if n is None or not 1 <= n <= 29:
                fail(f"data/maps/map{m}.wave: wave {j} must have 1 to 29 monsters")
            elif -(-pct * n // 100) + 1 > 30:
                fail(f"data/maps/map{m}.wave: wave {j} deals more than 30 present flags")
            if b is None or b < 0:
                fail(f"data/maps/map{m}.wave: wave {j} needs boss >= 0")


CONV = re.compile(r"%(%|[-+ #0]*\d*(?:\.\d+)?[a-zA-Z])")


def check_templates(assets):
    for name, want in (("towerhelp.s", ["d", "d", "d", "s", "s", "s", "s"]),
                       ("towerhelp_short.s", ["d", "d", "d", "s", "s"])):
        p = assets / "data" / name
        if not p.is_file():
            fail(f"missing data/{name}")
            continue
        t = p.read_bytes().decode("cp1252")
        if len(t.encode("cp1252")) > 255:
            fail(f"data/{name} is longer than 255 characters")
        got = [c[-1] for c in CONV.findall(t) if c != "%"]
        if got != want:
            fail(f"data/{name}: conversions {got}, need {want}")
    p = assets / "data" / "strings.s"
    if not p.is_file():
        fail("missing data/strings.s")
        return
    lines = p.read_bytes().decode("cp1252").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) != 30:
        fail(f"data/strings.s has {len(lines)} lines, needs 30")
    for i, line in enumerate(lines):
        if len(line) > 30:
            fail(f"data/strings.s line {i} is {len(line)} characters (at most 30)")
        if not line.strip():
            fail(f"data/strings.s line {i} is empty")
        if "%" in line:
            fail(f"data/strings.s line {i} holds a '%'")


HELP = ["1_intro", "2_tower", "3_settower_one", "4_elf_complete", "5_monsters", "6_present", "7_present_set",
        "8_money", "9_bonus", "10_settower_two", "12_firstmonster", "13_bonus_set", "11_snowman", "14_snowman2"]
# pages the game closes by itself when the player does what they ask
CLOSED_BY_GAME = {"2_tower", "3_settower_one", "6_present", "9_bonus", "12_firstmonster"}


def check_help(assets, ingame):
    images = {n for (n, k) in ingame if k == "image"} if ingame else set()
    for i, name in enumerate(HELP):
        p = assets / "data" / "help" / (name + ".s")
        if not p.is_file():
            fail(f"missing data/help/{name}.s")
            continue
        t = p.read_bytes().decode("cp1252")
        m = re.match(r"\s*(-?\d+)\s+(\S+)\s+([0-9.]+)\s*<(.*?)>", t, re.S)
        if not m:
            fail(f"data/help/{name}.s does not parse as 'MODE IMAGE HEIGHT <body>'")
            continue
        mode, image, height, body = int(m.group(1)), m.group(2), float(m.group(3)), m.group(4)
        if len(image) > 63 or image not in images:
            fail(f"data/help/{name}.s: image '{image}' is no image of data/ingame.s")
        if not 0.01 <= height <= 0.1:
            fail(f"data/help/{name}.s: glyph height {height} is not sensible")
        if len(body.lstrip().encode("cp1252")) > 255:
            fail(f"data/help/{name}.s: body longer than 255 characters")
        if mode not in (1, 2, 3) and name not in CLOSED_BY_GAME:
            fail(f"data/help/{name}.s: mode {mode} has no continue button and the game never closes it")
        if mode == 2 and (i + 1 >= len(HELP) or HELP[i + 1] not in ("2_tower", "8_money", "14_snowman2")):
            fail(f"data/help/{name}.s: mode 2 leads to a page that is not its follower")


def main(argv):
    assets = assets_folder(argv)
    if assets is None:
        return 2
    check_textures(assets)
    check_fonts(assets)
    check_glows(assets)
    ingame = check_layouts(assets)
    check_gameset(assets)
    check_templates(assets)
    check_help(assets, ingame)
    return report(problems, "the fonts, layouts, menu and HUD pictures, balance and texts",
                  "content check: fonts, layouts, menu and HUD pictures, balance and texts are complete")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
