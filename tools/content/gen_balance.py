"""Game balance and texts: data/gameset.s, data/maps/map0..4.wave, data/towerhelp.s,
data/towerhelp_short.s and data/strings.s. The reasoning behind the numbers is in README.md.
"""

GAMESET = [
    ("animation_elf", 1000),
    ("animation_lights", 1200),
    ("animation_tower_rotate", 80),
    ("monster_create_pause", 3000),
    ("monsters_between_boss", 20),
    ("start_money", 350),
    ("monsters_max", 12),
    ("bonus_wait", 20000),
    ("bonus_time_TowerUp", 10000),
    ("bonus_time_MonsterSlow", 10000),
    ("bonus_time_SnowStorm", 10000),
    ("bonus_time_MoneyUp", 6000),
    ("bonus_time_Present", 0),
    ("bonus_money", 100),
    ("bonus_storm_kill_pause", 700),
    ("snowman_wait", 12000),
    ("snowman_act", 8000),
    ("bonus_factor", 3),
    ("bonus_factor_c", 3),
    ("poisson_damage", 2),
    ("splash_radius", 0.12),
    ("splash_radius_rocket", 0.15),
    ("monster_create_pause_c", 1600),
    ("stprice_progress", 1.15),
    ("map0_presents", 13),
    ("map1_presents", 32),
    ("map2_presents", 57),
    ("map3_presents", 80),
    ("map4_presents", 6),
    ("monster_with_present", 40),
]

# id, progress, life, moneyprogress, money  (rows: kinds 0, 1, 2, boss)
MONSTERS = [
    ("gremlin", 0, 1.016, 30, 1.01, 10),
    ("gnome", 1, 1.0, 0, 1.01, 12),
    ("sledder", 2, 1.0, 0, 1.01, 15),
    ("troll", 3, 1.1, 320, 1.02, 60),
]

WEAPON = dict(damage=60, colding=0, poisson=0, stopped=60, radius=0.7, pause=700)

TOWER_KEYS = ["id", "damage", "money", "radius", "pause", "poisson", "stopped", "colding", "animation",
              "effecttime", "scale", "shock"]
# id: damage, money, radius, pause, poisson, stopped, colding, animation, effecttime, scale, shock
TOWERS = [
    (1, 10, 100, 0.40, 900, 0, 0, 0, 300, 0, 1.0, 0),
    (11, 28, 150, 0.45, 700, 0, 0, 0, 300, 0, 1.0, 0),
    (12, 11, 160, 0.42, 900, 0, 0, 0, 300, 0, 1.0, 0),
    (13, 9, 170, 0.42, 950, 0, 0, 0, 300, 0, 1.0, 0),
    (111, 40, 300, 0.50, 650, 0, 0, 60, 300, 0, 1.0, 0),
    (112, 60, 350, 0.60, 2200, 0, 0, 0, 900, 0, 1.0, 0),
    (113, 8, 380, 0.45, 150, 0, 0, 0, 150, 0, 1.0, 0),
    (121, 20, 300, 0.48, 800, 6, 0, 0, 300, 0, 1.0, 0),
    (122, 4, 320, 0.40, 400, 0, 0, 100, 400, 800, 1.0, 0),
    (123, 45, 360, 0.55, 1500, 0, 0, 0, 300, 0, 1.0, 50),
    (131, 18, 300, 0.48, 850, 0, 0, 0, 300, 0, 1.0, 0),
    (132, 25, 340, 0.35, 1600, 0, 60, 0, 400, 0, 1.0, 0),
    (133, 12, 360, 0.45, 500, 0, 0, 0, 400, 1000, 1.0, 30),
    (1110, 60, 700, 0.55, 600, 0, 0, 100, 300, 0, 1.3, 0),
    (1120, 130, 750, 0.70, 2000, 0, 0, 0, 800, 0, 1.3, 0),
    (1130, 16, 780, 0.50, 120, 0, 0, 0, 120, 0, 1.3, 0),
    (1210, 35, 700, 0.52, 700, 10, 0, 0, 300, 0, 1.3, 0),
    (1220, 8, 720, 0.45, 350, 0, 0, 160, 350, 700, 1.3, 0),
    (1230, 90, 760, 0.60, 1300, 0, 0, 0, 300, 0, 1.3, 80),
    (1310, 32, 700, 0.52, 750, 0, 0, 0, 300, 0, 1.3, 0),
    (1320, 50, 740, 0.40, 1400, 0, 100, 0, 400, 0, 1.3, 0),
    (1330, 24, 760, 0.50, 450, 0, 0, 0, 400, 900, 1.3, 50),
]

# (monsters, bosses) per wave. Map 0 is the tutorial; every map after it is longer and
# denser, and map 4 (the pile defence) sends bosses from its fourth wave on.
WAVES = [
    [(3, 0), (4, 0), (5, 0), (6, 0), (6, 0), (7, 0), (8, 0), (9, 1)],
    [(5, 0), (6, 0), (7, 0), (8, 1), (8, 0), (9, 0), (10, 1), (11, 0), (12, 0), (13, 1)],
    [(6, 0), (7, 0), (8, 1), (9, 0), (10, 0), (11, 1), (12, 0), (13, 0), (14, 1), (15, 0), (16, 1), (17, 1)],
    [(7, 0), (8, 0), (9, 1), (10, 0), (11, 1), (12, 0), (13, 1), (14, 0), (15, 1), (16, 1), (18, 1),
     (19, 1), (20, 2), (22, 2)],
    [(6, 0), (8, 0), (10, 0), (11, 1), (12, 1), (13, 1), (14, 1), (15, 1), (16, 2), (18, 2), (19, 2),
     (20, 2), (22, 2), (23, 2), (24, 3)],
]

TOWERHELP = "Price %d  Damage %d  Range %d\n%s\n%s\n%s\n%s"
TOWERHELP_SHORT = "Price %d  Damage %d  Range %d\n%s\n%s"

STRINGS = [
    "Plain snowball damage",      # 0
    "Slows monsters down",        # 1
    "Poisons monsters",           # 2
    "Shocks monsters",            # 3
    "Throws two snowballs",       # 4
    "Throws three snowballs",     # 5
    "Towers deal double damage",  # 6 bonus0
    "All monsters slow down",     # 7 bonus1
    "A snow storm hits monsters",  # 8 bonus2
    "A thief drops its present",  # 9 bonus3
    "-",                          # 10 not used
    "Needs free snow all around",  # 11
    "Sound cone: shakes them up",  # 12 twr3 branches
    "Noise burst: freezes nearby",  # 13
    "Triple: three strong balls",  # 14
    "Lightning: hits and shocks",  # 15 twr2 branches
    "Cold wind: slows a whole row",  # 16
    "Double: two poison balls",   # 17
    "Laser: fast and precise",    # 18 twr1 branches
    "Rocket: big splash damage",  # 19
    "Single: icy heavy snowball",  # 20
    "Final upgrade",              # 21
    "Frostmarrow",                # 22-29 read, not used
    "Winter is coming",
    "Keep the presents safe",
    "Snow",
    "Ice",
    "Lantern",
    "Present",
    "Elf",
]


def fmt(v):
    if isinstance(v, float):
        return f"{v:.3f}".rstrip("0").rstrip(".") if v != int(v) else f"{v:.1f}"
    return str(v)


def gameset_text():
    out = ["gameset {"] + [f"  {k} {fmt(v)}" for k, v in GAMESET] + ["}"]
    for name, mid, progress, life, mprog, money in MONSTERS:
        out += [f"{name} {{", f"  id {mid}", f"  progress {fmt(progress)}", f"  life {life}",
                f"  moneyprogress {fmt(mprog)}", f"  money {money}", "}"]
    out += ["weapon {"] + [f"  {k} {fmt(v)}" for k, v in WEAPON.items()] + ["}"]
    for row in TOWERS:
        out.append("tower {")
        for key, v in zip(TOWER_KEYS, row):
            out.append(f"  {key} {fmt(v)}")
        out.append("}")
    return "\n".join(out) + "\n"


def generate(assets):
    data = assets / "data"
    (data / "maps").mkdir(parents=True, exist_ok=True)
    (data / "gameset.s").write_text(gameset_text(), encoding="ascii", newline="\n")
    for i, waves in enumerate(WAVES):
        text = "".join(f"wave {{\n  monsters {m}\n  boss {b}\n}}\n" for m, b in waves)
        (data / "maps" / f"map{i}.wave").write_text(text, encoding="ascii", newline="\n")
    (data / "towerhelp.s").write_text(TOWERHELP, encoding="ascii", newline="\n")
    (data / "towerhelp_short.s").write_text(TOWERHELP_SHORT, encoding="ascii", newline="\n")
    (data / "strings.s").write_text("\n".join(STRINGS) + "\n", encoding="ascii", newline="\n")
