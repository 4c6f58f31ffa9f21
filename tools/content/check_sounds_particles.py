#!/usr/bin/python3
"""Content check of the particle pictures, the sounds and the particle files.

Usage: check_sounds_particles.py <assets folder>. Exits non-zero with a list of what is wrong:
- every particle picture of "tex/sprite/" exists with exact case as .png;
- every sound of "sound/" exists with exact case, is Ogg Vorbis, decodes to the end (oggdec),
  has one or two channels, never clips; a music piece lasts 40 to 90 s; an effect is heard in
  full (it fits one 64 KB stream buffer, or the buffer that the streaming drops is silent);
- every particle template exists as "particles/<name>.ptc" and names only pictures that exist
  in "tex/sprite/";
- the storm's flake "snow_03", laid over the map as thickly as the game lays it, leaves the map
  in sight and still veils it.
"""
import io
import shutil
import subprocess
import sys
import wave

import numpy as np
from PIL import Image

import boot_lists
from shared_checks import assets_folder, names_in, report

# The particle pictures and the sounds the boot loader loads, from the program's own table.
SPRITES = boot_lists.texture_lists()["tex/sprite"]
SOUNDS = boot_lists.sounds()
MUSIC = {"happy0.ogg", "happy1.ogg", "happy2.ogg"}
PARTICLES = [
    "snowball", "shot", "laser1", "noise", "light_splash", "rocket_splash", "rocket_stars",
    "rocket_smoke", "wind", "sound", "light_tower", "poisson_dot", "slow", "death", "stroika",
    "zzz", "buran", "bonus", "power_up",
]
STREAM_BYTES = 65536

# How the game lays the storm's flakes: a burst of 8 at most every 9.9 ms, each living 3 s and fading
# as 1 - p^2, k/30 units wide for k in 2..11, at random over the 2 x 1.5 screen.
STORM_FLAKES_ALIVE = 8 * (1000 / 9.9) * 3.0
STORM_FLAKE_SIZES = [k / 30 for k in range(2, 12)]
SCREEN_AREA = 2.0 * 1.5
STORM_SEEN = (0.5, 0.85)  # the share of the map that shows through at the storm's thickest


def check_sprites(assets, errors):
    have = names_in(assets / "tex" / "sprite")
    for n in SPRITES:
        if n + ".png" not in have:
            errors.append(f"tex/sprite/{n}.png: missing")
    return have


def storm_map_seen(alpha):
    """The share of the map's light that reaches the eye through the storm at its thickest, for a
    flake picture's alpha (0..1): the geometric mean over the screen, flakes taken as independent."""
    p = np.linspace(0.0, 1.0, 101)[:, None]
    fade = 1.0 - p * p
    depth = -np.log(np.clip(1.0 - fade * alpha.ravel()[None, :], 1e-9, 1.0)).mean()
    mean_area = np.mean([s * s for s in STORM_FLAKE_SIZES])
    return float(np.exp(-STORM_FLAKES_ALIVE / SCREEN_AREA * mean_area * depth))


def check_storm_flake(assets, errors):
    path = assets / "tex" / "sprite" / "snow_03.png"
    if not path.is_file():
        return
    with Image.open(path) as im:
        alpha = np.asarray(im.convert("RGBA"))[..., 3].astype(np.float64) / 255.0
    seen = storm_map_seen(alpha)
    low, high = STORM_SEEN
    if seen < low:
        errors.append(f"tex/sprite/snow_03.png: the storm would hide the map (only {seen:.0%} of it "
                      f"shows through, at least {low:.0%} must)")
    elif seen > high:
        errors.append(f"tex/sprite/snow_03.png: the storm would hardly show ({seen:.0%} of the map "
                      f"shows through, at most {high:.0%} may)")


def decode(path):
    """The decoded PCM as (channels, rate, frames, little-endian 16-bit bytes), or an error text."""
    run = subprocess.run(["oggdec", "-Q", "-o", "-", str(path)], capture_output=True)
    if run.returncode != 0:
        return f"does not decode ({run.stderr.decode(errors='replace').strip()[:120]})"
    try:
        with wave.open(io.BytesIO(run.stdout)) as w:
            return w.getnchannels(), w.getframerate(), w.getnframes(), w.readframes(w.getnframes())
    except (wave.Error, EOFError) as e:
        return f"decoded data unreadable ({e})"


def peak_of(pcm):
    samples = np.abs(np.frombuffer(pcm[: len(pcm) // 2 * 2], dtype="<i2").astype(np.int32))
    return int(samples.max(initial=0)), samples


def check_sound(path, name, errors):
    with open(path, "rb") as f:
        if f.read(4) != b"OggS":
            errors.append(f"sound/{name}: not an Ogg file")
            return
    got = decode(path)
    if isinstance(got, str):
        errors.append(f"sound/{name}: {got}")
        return
    channels, rate, frames, pcm = got
    if channels not in (1, 2):
        errors.append(f"sound/{name}: {channels} channels (only mono or stereo play)")
    if frames == 0:
        errors.append(f"sound/{name}: empty")
        return
    peak, samples = peak_of(pcm)
    if peak >= 32767:
        errors.append(f"sound/{name}: clips (peak {peak})")
    secs = frames / rate
    if name in MUSIC:
        if not 40.0 <= secs <= 90.0:
            errors.append(f"sound/{name}: music lasts {secs:.1f} s, not 40 to 90 s")
        return
    # a non-looping stream is stopped when a buffer finds no more data, and the buffer still
    # queued behind it is dropped: everything past the last full buffer must be silence
    if len(pcm) > STREAM_BYTES:
        tail_start = (len(pcm) - 1) // STREAM_BYTES * STREAM_BYTES // 2
        loud = int(samples[tail_start:].max(initial=0))
        if loud > 64:
            errors.append(f"sound/{name}: the last {len(pcm) // 2 - tail_start} samples are not "
                          f"silent but would never be heard")


def check_sounds(assets, errors):
    folder = assets / "sound"
    have = names_in(folder)
    if shutil.which("oggdec") is None:
        errors.append("oggdec (vorbis-tools) is not installed: sounds cannot be decoded")
        return
    for n in SOUNDS:
        if n not in have:
            errors.append(f"sound/{n}: missing")
            continue
        check_sound(folder / n, n, errors)


EMITTER_ARITY = {"interval": 2, "scale": 1, "direction": 1, "spread": 1, "area": 1}
TYPE_ARITY = {"rate": 1, "burst": 2, "life": 2, "speed": 2, "gravity": 2, "drag": 1, "size": 2,
              "colour": 2, "spin": 2, "angle": 2, "animate": 1, "intensive": 1}


def is_number(text):
    try:
        float(text)
        return len(text) <= 32
    except ValueError:
        return False


def parse_ptc(text):
    """The first emitter's frame lines [(w, h, [files])] and a list of format faults (the rules of
    platform/particles/FORMAT.md: what the library refuses)."""
    faults, frames, first = [], [], True
    where = "outside"
    has = set()
    for no, line in enumerate(text.splitlines(), 1):
        t = line.split("#", 1)[0].split()
        if not t:
            continue
        k, vals = t[0], t[1:]
        if where == "outside":
            if k != "emitter" or len(vals) != 1:
                faults.append(f"line {no}: expected 'emitter <name>'")
                return frames, faults
            where, has = "emitter", set()
        elif where == "emitter":
            if k == "end" and not vals:
                if "interval" not in has or "type" not in has:
                    faults.append(f"line {no}: emitter without interval or type")
                where, first = "outside", False
            elif k == "type" and len(vals) == 1:
                where, tyhas = "type", set()
                has.add("type")
            elif k in EMITTER_ARITY and len(vals) == EMITTER_ARITY[k] and all(map(is_number, vals)):
                if k == "interval" and not float(vals[1]) > float(vals[0]):
                    faults.append(f"line {no}: interval end not after its start")
                has.add(k)
            else:
                faults.append(f"line {no}: bad emitter line '{line.strip()}'")
        else:
            if k == "end" and not vals:
                if "life" not in tyhas or "frames" not in tyhas:
                    faults.append(f"line {no}: type without life or frames")
                where = "emitter"
            elif k == "frames" and 4 <= len(t) <= 19 and is_number(vals[0]) and is_number(vals[1]):
                if first:
                    frames.append((int(float(vals[0])), int(float(vals[1])), vals[2:]))
                tyhas.add(k)
            elif k == "colour" and len(vals) == 2 and all(
                    len(v) == 8 and all(c in "0123456789abcdefABCDEF" for c in v) for v in vals):
                tyhas.add(k)
            elif k in TYPE_ARITY and len(vals) == TYPE_ARITY[k] and all(map(is_number, vals)):
                if k == "life" and not 0 < float(vals[0]) <= float(vals[1]):
                    faults.append(f"line {no}: bad life range")
                tyhas.add(k)
            else:
                faults.append(f"line {no}: bad type line '{line.strip()}'")
    if where != "outside":
        faults.append("missing 'end'")
    if first and not faults:
        faults.append("no emitter")
    return frames, faults


def check_particles(assets, sprites, errors):
    folder = assets / "particles"
    have = names_in(folder)
    for n in PARTICLES:
        if n + ".ptc" not in have:
            errors.append(f"particles/{n}.ptc: missing")
            continue
        frames, faults = parse_ptc((folder / (n + ".ptc")).read_text(encoding="latin-1"))
        errors.extend(f"particles/{n}.ptc: {f}" for f in faults)
        for w, h, files in frames:
            for p in files:
                if p not in sprites:
                    errors.append(f"particles/{n}.ptc: picture {p} is not in tex/sprite/")
                    continue
                with Image.open(assets / "tex" / "sprite" / p) as im:
                    if im.size[0] * h != im.size[1] * w:
                        errors.append(f"particles/{n}.ptc: frame {w} x {h} does not match the "
                                      f"shape of {p} ({im.size[0]} x {im.size[1]})")


def main(argv):
    assets = assets_folder(argv)
    if assets is None:
        return 2
    errors = []
    sprites = check_sprites(assets, errors)
    check_storm_flake(assets, errors)
    check_sounds(assets, errors)
    check_particles(assets, sprites, errors)
    return report(errors, "particle pictures, sounds and particle files",
                  f"ok: {len(SPRITES)} particle pictures, {len(SOUNDS)} sounds, {len(PARTICLES)} particle files")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
