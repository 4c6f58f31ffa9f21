"""The particle effects of "particles/": one emitter per ".ptc" file.

Units are those of the particle files: 512 per logical unit (the 1024 x 768 screen), milliseconds,
degrees (0 up, counter-clockwise). The program plays a non-looping effect to 99.9 percent of its
interval and then unloads it with every live particle, so in such effects every particle is born
early enough to die before the interval ends. Types are drawn last to first: the first type of an
effect is on top.
"""
import pathlib

import gen_sprites

EMITTER_KEYS = ("interval", "scale", "direction", "spread", "area")
TYPE_KEYS = ("rate", "burst", "life", "speed", "gravity", "drag", "size", "colour", "spin", "angle",
             "frames", "animate", "intensive")


def ptype(name, pictures, **keys):
    keys["frames"] = pictures if isinstance(pictures, (list, tuple)) else [pictures]
    return (name, keys)


def bursts(times_counts):
    return [(t, c) for t, c in times_counts if c > 0]


def fmt(v):
    if isinstance(v, float):
        text = f"{v:.3f}".rstrip("0").rstrip(".")
        return text if text not in ("", "-0") else "0"
    return str(v)


def render(name, interval, types, sprite_sizes, **em):
    lines = [f"# {name}: made by tools/content/gen_particles.py", f"emitter {name}",
             f"  interval {fmt(interval[0])} {fmt(interval[1])}"]
    for k in EMITTER_KEYS[1:]:
        if k in em:
            lines.append(f"  {k} {fmt(em[k])}")
    for tname, keys in types:
        lines.append(f"  type {tname}")
        for k in TYPE_KEYS:
            if k not in keys:
                continue
            v = keys[k]
            if k == "burst":
                lines.extend(f"    burst {fmt(t)} {fmt(c)}" for t, c in v)
            elif k == "frames":
                w, h = sprite_sizes[v[0]]
                lines.append(f"    frames {w} {h} " + " ".join(p + ".png" for p in v))
            elif k == "colour":
                lines.append(f"    colour {v[0]} {v[1]}")
            elif k in ("rate", "drag", "animate", "intensive"):
                lines.append(f"    {k} {fmt(v)}")
            else:
                lines.append(f"    {k} {fmt(v[0])} {fmt(v[1])}")
        lines.append("  end")
    lines.append("end")
    return "\n".join(lines) + "\n"


def storm_bursts(start, stop, step, low, high):
    """Bursts that swell from low to high and back: the storm builds up and dies down."""
    out = []
    t = start
    n = int((stop - start) // step)
    for i in range(n + 1):
        x = i / max(n, 1)
        out.append((t, int(round(low + (high - low) * (1 - abs(2 * x - 1)) ** 0.7))))
        t += step
    return bursts(out)


def effects():
    fx = {}

    # a flying snowball: the ball redrawn where the emitter is now, and a trail of flakes
    fx["snowball"] = dict(interval=(0, 1000), types=[
        ptype("ball", "snowball", rate=110, life=(55, 70), size=(16, 12),
              colour=("FFFFFFFF", "00FFFFFF")),
        ptype("trail", "snow", rate=45, life=(250, 400), speed=(4, 18), gravity=(0, 25),
              size=(7, 2), colour=("E0FFFFFF", "00D0E8FF")),
    ])

    # snowball hits: chunks flying off and a puff of powder
    fx["shot"] = dict(interval=(0, 460), types=[
        ptype("chunks", "snowball", burst=[(0, 9)], life=(250, 400), speed=(60, 160), drag=0.9,
              gravity=(0, 260), size=(7, 3), colour=("FFFFFFFF", "00FFFFFF"), angle=(0, 360)),
        ptype("powder", "snow", burst=[(0, 8)], life=(300, 430), speed=(15, 55), drag=0.8,
              size=(12, 26), colour=("C0FFFFFF", "00D8ECFF")),
    ])

    # the laser: started at many points along the arched beam, so the glows join into a line
    fx["laser1"] = dict(interval=(0, 240), types=[
        ptype("core", "laser1", burst=[(0, 1)], life=(110, 190), speed=(5, 30), size=(8, 3),
              colour=("FFFFFFFF", "00FF90FF"), angle=(0, 90), intensive=1),
        ptype("streak", "laser2", burst=[(0, 1)], life=(90, 150), size=(12, 5),
              colour=("C0FFB0F0", "00FF60C0"), angle=(0, 180), intensive=1),
        ptype("glow", "laser0", burst=[(0, 1)], life=(180, 220), size=(11, 5),
              colour=("FFE0A0FF", "0080A0FF"), intensive=1),
    ])

    # the noise burst: pressure rings rolling out to about the tower's range
    fx["noise"] = dict(interval=(0, 560), types=[
        ptype("ring", "noise0", burst=[(0, 1)], life=(420, 440), size=(40, 360),
              colour=("D0F0FFE0", "00B0FFB0"), intensive=1),
        ptype("ring2", "noise0", burst=[(90, 1)], life=(420, 440), size=(30, 280),
              colour=("90E0FFD0", "0090FF90"), intensive=1),
        ptype("dust", "stroika1", burst=[(0, 14)], life=(300, 450), speed=(160, 260), drag=0.7,
              size=(20, 40), colour=("70E8F0E8", "00E8F0E8"), angle=(0, 360), spin=(-90, 90)),
    ])

    # a lightning strike: a white-blue flash, crackling bolts and sparks
    fx["light_splash"] = dict(interval=(0, 460), types=[
        ptype("bolts", ["ligh2"], burst=[(0, 3), (60, 2)], life=(100, 200), size=(60, 50),
              colour=("FFFFFFFF", "00A0C8FF"), angle=(0, 360), intensive=1),
        ptype("small", ["ligh01", "ligh03"], burst=[(0, 4), (80, 3)], life=(100, 200),
              speed=(20, 60), size=(30, 24), colour=("FFFFFFFF", "0080B0FF"), angle=(0, 360),
              intensive=1),
        ptype("sparks", "ligh02", burst=[(0, 14)], life=(200, 400), speed=(80, 200), drag=0.9,
              size=(12, 3), colour=("FFFFFFFF", "004090FF"), intensive=1),
        ptype("flash", "ligh1", burst=[(0, 2)], life=(160, 260), size=(50, 110),
              colour=("FFE0F0FF", "004080FF"), intensive=1),
    ])

    # a rocket lands: a warm flash, star sparks, snow thrown up and drifting smoke
    fx["rocket_splash"] = dict(interval=(0, 900), types=[
        ptype("flash", "ligh1", burst=[(0, 2)], life=(200, 260), size=(40, 120),
              colour=("FFFFE0A0", "00FF6020"), intensive=1),
        ptype("stars", "rocket_stars", burst=[(0, 16)], life=(300, 600), speed=(100, 260), drag=0.9,
              gravity=(0, 200), size=(12, 4), colour=("FFFFF0A0", "00FF8040"), spin=(-300, 300),
              angle=(0, 360), intensive=1),
        ptype("snow", "snowball", burst=[(0, 10)], life=(300, 600), speed=(80, 190), drag=0.5,
              gravity=(0, 320), size=(7, 3), colour=("FFFFFFFF", "00FFFFFF")),
        ptype("smoke", "smoke", burst=[(0, 10)], life=(500, 850), speed=(20, 70), drag=0.7,
              gravity=(0, -40), size=(30, 70), colour=("A0C8CCD8", "00E0E4F0"), spin=(-60, 60),
              angle=(0, 360)),
    ])

    # the rocket's trail, kept just ahead of the rocket: sparkling stars and a little smoke
    fx["rocket_stars"] = dict(interval=(0, 1000), types=[
        ptype("stars", "rocket_stars", rate=90, life=(250, 450), speed=(0, 25), size=(11, 2),
              colour=("FFFFF0A0", "00FF7030"), spin=(-200, 200), angle=(0, 360), intensive=1),
        ptype("twinkle", "star02", rate=25, life=(200, 300), size=(15, 2),
              colour=("FFFFFFFF", "00FFC060"), angle=(0, 90), intensive=1),
        ptype("puff", "smoke", rate=40, life=(300, 500), speed=(0, 10), gravity=(0, -20),
              size=(8, 22), colour=("80E0E0E8", "00F0F0F8"), angle=(0, 360)),
    ])

    # a rocket leaves its tower: a spark of ignition and a cloud of smoke
    fx["rocket_smoke"] = dict(interval=(0, 900), types=[
        ptype("fire", "rocket_stars", burst=[(0, 6)], life=(150, 300), speed=(50, 120), drag=0.8,
              size=(12, 4), colour=("FFFFE090", "00FF6020"), angle=(0, 360), intensive=1),
        ptype("smoke", "smoke", burst=[(0, 10), (60, 6)], life=(500, 820), speed=(20, 80), drag=0.8,
              gravity=(0, -60), size=(18, 50), colour=("B0D8DCE4", "00F0F4F8"), spin=(-60, 60),
              angle=(0, 360)),
    ])

    # the cold-wind tower's breath, turned toward its target: reaches about its range
    wind_bursts = [(0, 5), (70, 5), (140, 4), (210, 3)]
    fx["wind"] = dict(interval=(0, 760), spread=28, types=[
        ptype("crystals", "slow0", burst=[(0, 2), (120, 2)], life=(450, 520), speed=(360, 440),
              size=(9, 6), colour=("FFFFFFFF", "00C0E8FF"), spin=(-240, 240), angle=(0, 360)),
        ptype("flakes", "snow", burst=[(0, 8), (60, 6), (120, 6), (180, 4)], life=(400, 540),
              speed=(380, 460), size=(6, 3), colour=("FFFFFFFF", "00C0E8FF")),
        ptype("gusts", "wind", burst=wind_bursts, life=(420, 540), speed=(340, 420), size=(20, 64),
              colour=("B0E0F8FF", "00A0D8FF"), spin=(-60, 60), angle=(0, 360)),
    ])

    # the sound tower's blast, turned toward its target: notes and rings flying out
    fx["sound"] = dict(interval=(0, 880), spread=22, types=[
        ptype("notes", "sound0", burst=[(0, 2), (140, 2), (280, 2)], life=(520, 600), speed=(220, 300),
              size=(18, 26), colour=("FFFFFFFF", "00FFE080"), spin=(-60, 60), angle=(-20, 20)),
        ptype("rings", "noise0", burst=[(0, 1), (110, 1), (220, 1), (330, 1)], life=(480, 520),
              speed=(240, 260), size=(16, 90), colour=("B0FFFFFF", "00FFF0C0"), intensive=1),
    ])

    # the lightning tower's standing glow with little crackles
    fx["light_tower"] = dict(interval=(0, 1200), area=6, types=[
        ptype("arcs", "ligh03", rate=5, life=(70, 130), size=(20, 16), colour=("FFFFFFFF", "0080C0FF"),
              angle=(0, 360), intensive=1),
        ptype("sparks", "ligh02", rate=10, life=(150, 300), speed=(10, 40), size=(8, 2),
              colour=("FFFFFFFF", "0080B0FF"), intensive=1),
        ptype("glow", "ligh1", rate=6, life=(500, 700), size=(22, 30), colour=("70A0C8FF", "00A0C8FF"),
              intensive=1),
    ])

    # a poisoned monster: green bubbles rising and a drip now and then
    fx["poisson_dot"] = dict(interval=(0, 1000), spread=90, area=6, types=[
        ptype("bubbles", "poisson0", rate=8, life=(500, 800), speed=(10, 25), gravity=(0, -30),
              size=(6, 10), colour=("E0FFFFFF", "00FFFFFF")),
        ptype("drips", "poisson1", rate=3, life=(400, 600), speed=(0, 10), gravity=(0, 120),
              size=(7, 5), colour=("FFFFFFFF", "40FFFFFF")),
    ])

    # a slowed monster: frost crystals and glittering rime around it
    fx["slow"] = dict(interval=(0, 1000), area=14, types=[
        ptype("crystals", "slow0", rate=5, life=(600, 900), speed=(5, 15), size=(8, 12),
              colour=("E0FFFFFF", "00A0E0FF"), spin=(-90, 90), angle=(0, 360)),
        ptype("rime", "snow", rate=14, life=(400, 700), gravity=(0, 20), size=(5, 2),
              colour=("FFFFFFFF", "00C0E8FF")),
    ])

    # a monster is gone: an icy flash, shards, a puff of snow and falling flakes
    fx["death"] = dict(interval=(0, 800), types=[
        ptype("flash", "death", burst=[(0, 1)], life=(350, 400), size=(30, 80),
              colour=("FFFFFFFF", "00A0E0FF"), spin=(80, 120), intensive=1),
        ptype("shards", "star02", burst=[(0, 10)], life=(300, 500), speed=(80, 180), drag=0.8,
              size=(12, 3), colour=("FFE8F8FF", "0080C8FF"), angle=(0, 90), intensive=1),
        ptype("flakes", "snow", burst=[(0, 16)], life=(400, 700), speed=(40, 120), drag=0.5,
              gravity=(0, 80), size=(6, 2), colour=("FFFFFFFF", "00E0F0FF")),
        ptype("puff", "stroika1", burst=[(0, 8)], life=(500, 750), speed=(20, 60), drag=0.6,
              gravity=(0, -20), size=(20, 44), colour=("C0FFFFFF", "00D0E0F0"), spin=(-60, 60),
              angle=(0, 360)),
    ])

    # the elf at work: tools and planks tossed up, sparks and confetti, a cloud of snow dust
    fx["stroika"] = dict(interval=(0, 1000), spread=120, area=16, types=[
        ptype("tools", ["stroika01", "stroika02", "stroika03", "stroika21", "stroika22"], rate=10,
              life=(500, 700), speed=(90, 160), gravity=(0, 350), size=(18, 18),
              colour=("FFFFFFFF", "40FFFFFF"), spin=(-360, 360), angle=(0, 360)),
        ptype("sparks", ["stroika31", "stroika32", "stroika33"], rate=12, life=(300, 600),
              speed=(60, 140), gravity=(0, 200), size=(9, 4), colour=("FFFFFFFF", "20FFFFFF"),
              spin=(-400, 400), angle=(0, 360)),
        ptype("dust", "stroika1", rate=12, life=(500, 800), speed=(10, 40), gravity=(0, -30),
              size=(20, 46), colour=("B0FFFFFF", "00E8F0FF"), spin=(-40, 40), angle=(0, 360)),
    ])

    # the sleeping snowman: a Z every 0.8 s floating up and to the right
    fx["zzz"] = dict(interval=(0, 2400), direction=315, spread=16, types=[
        ptype("z", "z", burst=[(0, 1), (800, 1), (1600, 1)], life=(2000, 2200), speed=(18, 24),
              gravity=(4, -3), size=(10, 24), colour=("FFFFFFFF", "00FFFFFF"), angle=(-15, 15),
              spin=(-8, 8)),
    ])

    # the snow storm: flakes and gusts blowing across the whole screen from the top, building up
    # and dying down within the storm's time; started at the top centre with its scale x 1.7
    fx["buran"] = dict(interval=(0, 10000), direction=215, spread=30, area=360, types=[
        ptype("flakes", "snow", burst=storm_bursts(0, 6500, 110, 4, 36), life=(2600, 3300),
              speed=(150, 250), gravity=(25, 30), size=(8, 6), colour=("FFFFFFFF", "40E0F0FF"),
              spin=(-90, 90)),
        ptype("dust", "snow", burst=storm_bursts(50, 6550, 110, 2, 24), life=(2400, 3100),
              speed=(220, 320), gravity=(30, 20), size=(4, 3), colour=("C0FFFFFF", "20E0F0FF")),
        ptype("gusts", "wind", burst=storm_bursts(0, 6400, 400, 1, 3), life=(2000, 2600),
              speed=(380, 520), size=(90, 160), colour=("50FFFFFF", "00E0F0FF"), angle=(20, 40)),
    ])

    # an active bonus flashes on its button
    fx["bonus"] = dict(interval=(0, 1000), types=[
        ptype("ring", "bpart0", burst=[(0, 1)], life=(600, 700), size=(30, 90),
              colour=("FFFFFFFF", "00FFD060"), spin=(40, 60), intensive=1),
        ptype("sparkles", "star02", burst=[(0, 8)], life=(500, 900), speed=(40, 90), drag=0.6,
              size=(12, 2), colour=("FFFFF0C0", "00FFD060"), angle=(0, 90), intensive=1),
    ])

    # TowerUp over every tower: golden arrows rising out of a warm glow
    fx["power_up"] = dict(interval=(0, 1150), spread=20, types=[
        ptype("arrows", "power_up0", burst=[(0, 1), (150, 1), (300, 1)], life=(700, 800),
              speed=(60, 70), size=(22, 30), colour=("FFFFFFFF", "00FFE080"), intensive=1),
        ptype("sparkles", "rocket_stars", burst=[(0, 12)], life=(500, 900), speed=(40, 100),
              gravity=(0, -60), size=(10, 2), colour=("FFFFF0A0", "00FFC040"), spin=(-180, 180),
              angle=(0, 360), intensive=1),
        ptype("glow", "ligh1", burst=[(0, 1)], life=(480, 520), size=(40, 70),
              colour=("C0FFD040", "00FFA000"), intensive=1),
    ])
    return fx


def sprite_sizes():
    """Pixel sizes of the particle pictures, from their makers (they may not be on disk yet)."""
    return {n: getattr(gen_sprites, "p_" + n)().size for n in gen_sprites.SPRITES}


def generate(assets):
    sizes = sprite_sizes()
    out = pathlib.Path(assets) / "particles"
    out.mkdir(parents=True, exist_ok=True)
    for name, spec in effects().items():
        em = {k: v for k, v in spec.items() if k not in ("interval", "types")}
        text = render(name, spec["interval"], spec["types"], sizes, **em)
        (out / (name + ".ptc")).write_text(text, encoding="ascii", newline="\n")
