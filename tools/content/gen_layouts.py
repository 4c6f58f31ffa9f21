"""Screen layouts (data/main_menu.s, data/ingame.s, data/settings.s, data/story/*.s) and the
story pages' texture lists (data/story/*.dat).

Blocks are written in drawing order (later blocks draw on top). Sizes come from the pixel
sizes of the pictures (px / 512 logical units), so pictures show at about 1:1 at 1024 x 768.
Every element that the program hides or fades gets usealpha 1; texts are single tokens with
"_" for a blank (and "|" for a new line in labels).
"""
import style

PX = 1.0 / 512

BIG = (236 * PX, 56 * PX)
HELP_PANEL = (1.28, 0.42, 0.72, 0.40)  # the tutorial page: left, top, width, height
SMALL = (154 * PX, 41 * PX)

# Shown on the profiles panel in every state: a first run's empty field, the list, the full list.
PROFILES_PROMPT = "Type_your_name,_then_press_Enter,|or_click_your_name_and_press_OK."

# The story pictures are our own names (no boot texture repeats one of them).
STORY_PAGES = {
    "intro": ("intro_pic", "A_winter_night", "Snow falls on Frostmarrow, and the presents for the whole valley are "
              "piled up and ready.|But gremlins, gnomes and a grumpy troll have come down from the hills "
              "to steal them.|Build snowball towers, and help the elf keep every present safe!"),
    "story0": ("story0_pic", "The_first_night", "The raiders ran back into the woods with empty hands.|"
               "The elf counted the presents twice: all there.|Now the gnomes are coming along the river road."),
    "story1": ("story1_pic", "The_river_road", "The gnomes are gone, and their sleds are stuck in the ice.|"
               "But tracks lead up to the old mill.|Bigger towers will be needed there.|"
               "At the mill the road splits around a frozen lake, and raiders take the way with fewer towers: "
               "guard the stretch where both ways meet."),
    "story2": ("story2_pic", "The_old_mill", "The mill is quiet again.|From the mountain comes a deep grumble: "
               "the troll himself is on his way.|Make your towers as strong as they can be!"),
    "story3": ("story3_pic", "The_great_pile", "All the presents of the valley now lie in one great pile.|"
               "The snowman has promised to help.|This is the last night: hold on until morning!"),
    "final": ("final_pic", "Morning", "The sun rises over Frostmarrow.|Every present is safe, the raiders have "
              "gone home, and the elf can finally sleep.|Thank you for guarding the winter!"),
}
DESTROY = {
    "destroy_start": ["intro_pic"],
    "destroy": ["story0_pic", "story1_pic", "story2_pic", "story3_pic"],
    "destroy_end": ["final_pic"],
}


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.4f}".rstrip("0")
        return s + "0" if s.endswith(".") else s
    return str(v)


class Layout:
    def __init__(self):
        self.blocks = []

    def add(self, kind, name, x, y, w, h, **keys):
        self.blocks.append((kind, dict(name=name, x=float(x), y=float(y), width=float(w), height=float(h), **keys)))

    def image(self, name, tex, x, y, w, h, **k):
        k.setdefault("usealpha", 1)
        k.setdefault("time", 0.3)
        self.add("image", name, x, y, w, h, texture1=tex, **k)

    def button(self, name, stem, x, y, size=BIG, **k):
        k.setdefault("usealpha", 1)
        k.setdefault("time", 0.3)
        w, h = size
        self.add("button", name, x, y, w, h, texture1=stem + "_up", texture2=stem + "_mark",
                 texture3=stem + "_down", **k)

    def label(self, name, text, x, y, w, h, font="f2", **k):
        k.setdefault("time", 0.3)
        self.add("label", name, x, y, w, h, font=font, text=text, **k)

    def scroll(self, name, runner, x, y, w, h):
        self.add("scroll", name, x, y, w, h, runner=runner)

    def text(self):
        out = []
        for kind, keys in self.blocks:
            out.append(kind + " {")
            for k, v in keys.items():
                out.append(f"  {k} {fmt(v)}")
            out.append("}")
        return "\n".join(out) + "\n"


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="cp1252", newline="\n")


# --------------------------------------------------------------------------- shared settings panel
# The settings picture (461 x 410 px) holds the slider grooves at y 131 and 223 px, x 50..410 px,
# and the check box at (50, 290) px; both variants of the settings put it at (0.55, 0.3).
PANEL_X, PANEL_Y = 0.55, 0.30
TRACK_X, TRACK_W = PANEL_X + 50 * PX, 360 * PX
TRACK_Y = [PANEL_Y + 131 * PX, PANEL_Y + 223 * PX]
BOX_X, BOX_Y, BOX = PANEL_X + 50 * PX, PANEL_Y + 290 * PX, 41 * PX
RUNNER = (31 * PX, 41 * PX)


def settings_controls(lay, runners, with_tracks):
    if with_tracks:
        for i in range(2):
            lay.image(f"track{i}", "hud_f", TRACK_X, TRACK_Y[i] - 10 * PX, TRACK_W, 20 * PX)
    lay.add("button", "fullscreen", BOX_X, BOX_Y, BOX, BOX, texture1="empty", texture2="button_select",
            texture3="button_select", with_bg=1, usealpha=1, time=0.3)
    lay.image("check", "check", BOX_X, BOX_Y, BOX, BOX, time=0.2)
    for i in range(2):
        lay.scroll(f"scroll{i}", runners[i], TRACK_X, TRACK_Y[i] - 0.03, TRACK_W, 0.06)
    for i in range(2):
        # start at the left end; the scroll moves its thumb every frame
        lay.add("button", runners[i], TRACK_X - RUNNER[0] / 2, TRACK_Y[i] - RUNNER[1] / 2, RUNNER[0], RUNNER[1],
                texture1="runner", texture2="runner", texture3="runner", usealpha=1, time=0.3)


# --------------------------------------------------------------------------- main menu
def main_menu():
    lay = Layout()
    lay.image("bg", "menu_img", 0.45, 0.02, 560 * PX, 170 * PX, time=0.6)
    lay.image("lightsA", "menu_lightsA", 0.45, 0.30, 560 * PX, 40 * PX, time=0.4)
    lay.image("lightsB", "menu_lightsB", 0.45, 0.30, 560 * PX, 40 * PX, time=0.4)
    bx = 1.48
    for i, name in enumerate(["game", "survive", "settings", "scores", "exit"]):
        lay.button(name, name, bx, 0.46 + 0.13 * i, wait=0.1 * i)
    lay.button("continue", "continue", bx, 0.59)
    lay.button("newgame", "ng", bx, 0.72)
    lay.button("ngback", "back", bx, 0.85)
    lay.label("player", "Player", 0.06, 0.03, 0.5, 0.04)
    # a 16-character name fits on one line left of the title's letters
    lay.label("name", "_", 0.06, 0.08, 0.44, 0.045, font="f0")
    lay.button("change", "change", 0.06, 0.15, SMALL)
    lay.button("logo", "logo", 0.03, 1.332, (200 * PX, 80 * PX))
    # best-times panel
    # the panel's own lights sit on its top edge, clear below the title's string (which ends at y 0.378)
    sx, sy = 0.55, 0.42
    lay.image("sc_bg", "scores_bg", sx, sy, 410 * PX, 461 * PX)
    lay.image("sc_lightsA", "scores_lightsA", sx, sy - 0.03, 410 * PX, 30 * PX)
    lay.image("sc_lightsB", "scores_lightsB", sx, sy - 0.03, 410 * PX, 30 * PX)
    for i in range(10):
        y = sy + 0.115 + 0.075 * i
        # a 16-character name in the widest letters ends before its time
        lay.label(f"sc{i}", "_", sx + 0.04, y + 0.0035, 0.52, 0.038)
        lay.label(f"sct{i}", "_", sx + 0.56, y, 0.22, 0.045, font="f0")
    # profiles panel (the program puts its ten name fields at x 0.15, y 0.3835 + 0.0665 i, the last
    # ending at 1.037): drawn taller than its picture, down to just above the logo, so that the prompt
    # fits between the last name and the buttons
    lay.image("empty_bg", "empty", 0, 0, 2.0, 1.5)
    lay.image("profiles_bg", "profile_bg", 0.1, 0.24, 333 * PX, 1.085)
    lay.label("prompt", PROFILES_PROMPT, 0.17, 1.05, 0.53, 0.03)
    lay.button("new", "new", 0.125, 1.13, SMALL)
    lay.button("del", "del", 0.43, 1.13, SMALL)
    lay.button("apply", "apply", 0.125, 1.215, SMALL)
    lay.button("cancel", "cancel", 0.43, 1.215, SMALL)
    # the logo's pictures live in fsdata: logo_na normal, logo_a under the pointer
    for kind, keys in lay.blocks:
        if keys["name"] == "logo":
            keys.update(texture1="logo_na", texture2="logo_a", texture3="logo_a")
    return lay.text()


# --------------------------------------------------------------------------- settings
def settings():
    lay = Layout()
    lay.image("panel", "settings_bg", PANEL_X, PANEL_Y, 461 * PX, 410 * PX)
    settings_controls(lay, ["run0", "run1"], with_tracks=True)
    lay.button("back", "back", PANEL_X + (461 * PX - BIG[0]) / 2, 1.13)
    return lay.text()


# --------------------------------------------------------------------------- in-game
def ingame():
    lay = Layout()
    R = style.HUD_RECTS
    # top-left bar: money, waves, presents
    lay.image("hud_top", "hud_a", 0, 0, 358 * PX, 77 * PX)
    # Sized so that five-digit money and two-digit counts ("15/15") still fit
    # their boxes without running into the next icon or off the bar.
    lay.label("money", "_", 0.115, 0.0475, 0.18, 0.055, font="f0")
    # counter icons at 1:1, centred on their labels' line and inside the bar
    lay.image("hud_waves", "hud_waves", 0.30, 0.04, 36 * PX, 36 * PX)
    lay.label("waves", "_", 0.375, 0.0525, 0.118, 0.045)
    lay.image("hud_presents", "hud_presents", 0.495, 0.04, 36 * PX, 36 * PX)
    lay.label("presents", "_", 0.57, 0.0525, 0.118, 0.045)
    lay.image("img_leftA", "ingamelights_a", 0, 0.13, 358 * PX, 26 * PX)
    lay.image("img_leftB", "ingamelights_b", 0, 0.13, 358 * PX, 26 * PX)
    # top-right plate: menu button and clock
    lay.image("hud_corner", "hud_e", R["top_right"][0], 0, 246 * PX, 123 * PX)
    lay.button("tomenu", "menu", 1.545, 0.083, (113 * PX, 38 * PX))
    cx, cy, cs = 1.785, 0.02, 102 * PX
    lay.image("clock", "hud_b", cx, cy, cs, cs)
    lay.image("hour", "hour", cx, cy, cs, cs, centerx=cx + cs / 2, centery=cy + cs / 2, angle=0.0)
    lay.image("minuts", "minuts", cx, cy, cs, cs, centerx=cx + cs / 2, centery=cy + cs / 2, angle=0.0)
    # bottom-left tray: build and upgrade buttons
    lay.image("img_bottomA", "ingamelights_a1", 0, 1.27, 338 * PX, 26 * PX)
    lay.image("img_bottomB", "ingamelights_b1", 0, 1.27, 338 * PX, 26 * PX)
    lay.image("hud_build", "hud_c", 0, 1.3008, 338 * PX, 102 * PX)
    lay.add("button", "tower", 0.03, 1.335, 0.13, 0.13, texture1="big", texture2="button_select", texture3="big",
            with_bg=1, usealpha=1, time=0.3)
    for i in range(3):
        lay.add("button", f"twr{i + 1}", 0.20 + 0.14 * i, 1.35, 0.11, 0.11, texture1="big",
                texture2="button_select", texture3="big", with_bg=1, usealpha=1, time=0.3)
    # bottom-right tray: the four bonuses and their charges
    tx, ty, tw, th = style.BONUS_TRAY
    lay.image("hud_bonus", "hud_d", tx, ty, tw * PX, th * PX)
    for k, (x, y, w, h) in enumerate(style.BONUS_BUTTONS):
        lay.add("button", f"bonus{k}", x, y, w, h, texture1=f"bonus{k}a", texture2="button_select",
                texture3="bonus_active", with_bg=1, usealpha=1, time=0.3)
        lay.label(f"b{k}", "_", x + 0.072, 1.415, 0.06, 0.045, font="f0")
    # tooltips
    for panel, text, imgs in (("towerhelp0", "towerhelptext0", (0, 1, 2)), ("towerhelp", "towerhelptext", (3, 4, 5))):
        lay.image(panel, "towerhelp", 0.01, 0.90, 369 * PX, 184 * PX, time=0.2)
        lay.label(text, "_", 0.045, 0.935, 0.67, 0.034, time=0.2)
        for j, n in enumerate(imgs):
            lay.image(f"towerhelp_img{n}", f"button_t_1{j + 1}", 0.045 + 0.1 * j, 1.155, 0.085, 0.085, time=0.2)
    for k in range(4):
        lay.image(f"bonus_help{k}", "bonus_help", 1.43, 1.19, 287 * PX, 51 * PX, time=0.2)
        lay.label(f"bonus_text{k}", "_", 1.455, 1.218, 0.53, 0.036, time=0.2)
    # tutorial: pointers and the page panel
    arrow = (44 * PX, 60 * PX)
    arrows = [
        (0.052, 1.20, 0),     # 0 build button
        (0.13, 0.175, 180),   # 1 money
        (0.40, 0.62, 0),      # 2 map 0's road, where it is wide enough for towers
        (1.61, 1.19, 0),      # 3 bonus buttons
        (0.485, 0.175, 180),  # 4 presents counter
        (0.295, 0.175, 180),  # 5 waves counter
        (1.317, -0.02, 0),    # 6 the snowman of the last map
        (0.305, 1.215, 0),    # 7 upgrade buttons
        (1.79, 0.311, 270),   # 8 the pile of presents of the last map, from its right
    ]
    for i, (x, y, ang) in enumerate(arrows):
        keys = dict(time=0.3)
        if ang:
            keys.update(centerx=x + arrow[0] / 2, centery=y + arrow[1] / 2, angle=float(ang))
        lay.image(f"arrow{i}", "arrow", x, y, arrow[0], arrow[1], **keys)
    # what a page names when nothing fixed on the screen is what it speaks of (a raider, a
    # present or a bonus lying wherever it fell): an image of no size
    lay.image("no_arrow", "empty", 0, 0, 0.0, 0.0)
    # The panel sits at the right edge between the HUD corners, where it hides none of map 0's
    # road, and the least of the roads of maps 1 and 4 (the other maps with pages).
    hx, hy, hw, hh = HELP_PANEL
    lay.image("help_bg", "dialog", hx, hy, hw, hh)
    lay.label("help_text", "_", hx + 0.045, hy + 0.04, hw - 0.09, 0.034)
    lay.button("help_disable", "disable", hx + 0.045, hy + hh - 0.105, (SMALL[0] * 0.9, SMALL[1] * 0.9))
    lay.button("help_continue", "continue", hx + hw - 0.045 - BIG[0] * 0.68, hy + hh - 0.112,
               (BIG[0] * 0.68, BIG[1] * 0.68))
    # end-of-match dialogs, under the in-game menu that opens over them
    lay.image("win_bg", "win0", 0.55, 0.35, 461 * PX, 307 * PX)
    lay.button("win_continue", "continue", 0.55 + (461 * PX - BIG[0]) / 2, 0.82)
    lay.image("lose_bg", "lose0", 0.55, 0.35, 461 * PX, 307 * PX)
    lay.button("lose_replay", "replay", 0.55 + (461 * PX - BIG[0]) / 2, 0.82)
    # in-game menu
    lay.image("empty_bg", "empty", 0, 0, 2.0, 1.5)
    lay.image("gamemenu0", "gamemenu0", 0.70, PANEL_Y, 307 * PX, 410 * PX)
    lay.image("gamemenu_lightsA", "profile_lightsA", 0.675, PANEL_Y - 0.03, 333 * PX, 30 * PX)
    lay.image("gamemenu_lightsB", "profile_lightsB", 0.675, PANEL_Y - 0.03, 333 * PX, 30 * PX)
    mx = 0.70 + (307 * PX - BIG[0]) / 2
    for i, (name, stem) in enumerate((("continue", "continue"), ("replay", "replay"), ("settings", "settings"),
                                      ("exita", "exita"))):
        lay.button(name, stem, mx, 0.42 + 0.14 * i)
    # in-game settings: the panel picture holds the slider grooves and captions
    lay.image("gamemenuset", "settings_bg", PANEL_X, PANEL_Y, 461 * PX, 410 * PX)
    settings_controls(lay, ["bs0", "bs1"], with_tracks=False)
    lay.button("back_set", "back", PANEL_X + (461 * PX - BIG[0]) / 2, 0.975)
    return lay.text()


# --------------------------------------------------------------------------- story pages
def story(name):
    pic, title, body = STORY_PAGES[name]
    lay = Layout()
    lay.image("picture", pic, 0.35, 0.05, 666 * PX, 384 * PX, time=0.8)
    lay.image("textbg", "dialog", 0.33, 0.83, 1.34, 0.42, time=0.8)
    lay.label("title", title, 0.40, 0.87, 1.2, 0.06, font="f0", time=0.8)
    lay.label("text", body.replace(" ", "_"), 0.40, 0.95, 1.2, 0.042, wait=0.3, time=0.8)
    lay.button("continue", "continue", 1.2, 1.3, wait=1.0, time=0.5)
    return lay.text()


def generate(assets):
    data = assets / "data"
    write(data / "main_menu.s", main_menu())
    write(data / "settings.s", settings())
    write(data / "ingame.s", ingame())
    for name, (pic, _, _) in STORY_PAGES.items():
        write(data / "story" / (name + ".s"), story(name))
        write(data / "story" / (name + ".dat"), pic)  # one line, no line end
    for name, pics in DESTROY.items():
        write(data / "story" / (name + ".dat"), ", ".join(pics))
