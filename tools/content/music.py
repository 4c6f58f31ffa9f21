"""Our three winter music pieces: the scores and the small synthesiser that plays them.

A piece is a list of sections; each bar has its chords and its melody. The arrangement (lead voice,
accompaniment style, sleigh-bell pattern) is set per section. Rendering is circular: every note tail
and the reverb wrap from the end back into the start, so the piece loops without a seam.
"""
import numpy as np

LETTER = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITY = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
           "maj7": (0, 4, 7, 11), "dim": (0, 3, 6)}


def pitch_class(text):
    pc = LETTER[text[0]]
    rest = text[1:]
    while rest[:1] in ("#", "b"):
        pc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pc % 12, rest


def midi(note):
    pc, rest = pitch_class(note)
    octave = int(rest)
    # B#/Cb would cross the octave; our scores use neither
    return 12 * (octave + 1) + pc


def hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def chord(sym):
    """'Gm7' or 'F/A' -> (root pc, chord pcs, bass pc)."""
    bass = None
    if "/" in sym:
        sym, b = sym.split("/")
        bass = pitch_class(b)[0]
    root, q = pitch_class(sym)
    pcs = [(root + i) % 12 for i in QUALITY[q]]
    return root, pcs, root if bass is None else bass


def parse_bar(text, beats):
    """'C5:1 A4:.5 r:1' -> [(onset, dur, midi or None)] summing to the bar."""
    out = []
    at = 0.0
    for tok in text.split():
        name, dur = tok.split(":")
        dur = float(dur)
        out.append((at, dur, None if name == "r" else midi(name)))
        at += dur
    if abs(at - beats) > 1e-6:
        raise ValueError(f"bar '{text}' has {at} beats, not {beats}")
    return out


# ---------------------------------------------------------------- instruments (mono, sample rate sr)

def smoothstep(e0, e1, v):
    t = np.clip((v - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def celesta(f, dur, sr):
    """A bright bell-like keyboard tone that rings on after the note."""
    n = int((dur + 1.6) * sr)
    t = np.arange(n) / sr
    y = np.zeros(n)
    tau = 1.1 * (523.0 / f) ** 0.35
    for ratio, amp, dec in ((1.0, 1.0, 1.0), (2.0, 0.22, 0.45), (3.0, 0.07, 0.25), (8.1, 0.05, 0.015)):
        if f * ratio < sr * 0.45:
            y += amp * np.sin(2 * np.pi * f * ratio * t) * np.exp(-t / (tau * dec))
    damp = 1 - 0.6 * smoothstep(dur, dur + 0.6, t)
    return y * damp * smoothstep(0, 0.002, t)


def glock(f, dur, sr):
    """A small metal bar: inharmonic partials, short."""
    n = int(1.2 * sr)
    t = np.arange(n) / sr
    y = np.zeros(n)
    for ratio, amp, dec in ((1.0, 1.0, 0.7), (2.76, 0.35, 0.2), (5.4, 0.15, 0.07)):
        if f * ratio < sr * 0.45:
            y += amp * np.sin(2 * np.pi * f * ratio * t) * np.exp(-t / dec)
    return y * smoothstep(0, 0.0015, t)


def pluck(f, dur, sr):
    """A harp-like plucked string: upper harmonics fade first, damped at the note's end."""
    n = int((dur + 0.25) * sr)
    t = np.arange(n) / sr
    y = np.zeros(n)
    tau1 = 0.9 * (262.0 / f) ** 0.3
    k = 1
    while k * f < min(7000.0, sr * 0.45) and k <= 14:
        amp = abs(np.sin(np.pi * k * 0.2)) / k
        y += amp * np.sin(2 * np.pi * f * k * t) * np.exp(-t / (tau1 / (1 + 0.6 * (k - 1))))
        k += 1
    damp = 1 - smoothstep(dur, dur + 0.2, t)
    return y * damp * smoothstep(0, 0.003, t)


def pad(f, dur, sr):
    """A soft, slowly swelling chord voice of three detuned soft-square tones."""
    n = int((dur + 0.5) * sr)
    t = np.arange(n) / sr
    y = np.zeros(n)
    for det in (-0.004, 0.0, 0.004):
        for k in (1, 3, 5):
            y += np.sin(2 * np.pi * f * (1 + det) * k * t + k * det * 300) / (k * k)
    env = smoothstep(0, 0.3, t) * (1 - smoothstep(dur, dur + 0.45, t))
    return y * env / 3


def bass(f, dur, sr):
    n = int((dur + 0.12) * sr)
    t = np.arange(n) / sr
    y = np.sin(2 * np.pi * f * t) + 0.35 * np.sin(4 * np.pi * f * t) + 0.12 * np.sin(6 * np.pi * f * t)
    env = smoothstep(0, 0.006, t) * np.exp(-t / 0.55) * (1 - smoothstep(dur, dur + 0.1, t))
    return y * env


def kick(sr):
    t = np.arange(int(0.3 * sr)) / sr
    ph = np.cumsum(48 + 90 * np.exp(-t / 0.03)) / sr
    return np.sin(2 * np.pi * ph) * np.exp(-t / 0.1) * smoothstep(0, 0.002, t)


def sleigh_shake(rs, sr, length=0.14, jingles=12):
    """One shake of sleigh bells: a cluster of tiny bright jingles."""
    n = int(length * sr)
    y = np.zeros(n)
    for _ in range(jingles):
        at = int(abs(rs.normal(0, 0.012)) * sr)
        jt = np.arange(n - at) / sr
        amp = rs.uniform(0.4, 1.0)
        j = np.zeros(len(jt))
        base = rs.uniform(4200, 6500)
        for ratio, pa, dec in ((1.0, 1.0, 0.05), (1.53, 0.6, 0.035), (2.1, 0.4, 0.025)):
            if base * ratio < sr * 0.45:
                j += pa * np.sin(2 * np.pi * base * ratio * jt + rs.uniform(0, 6.28)) * np.exp(-jt / dec)
        y[at:] += amp * j * smoothstep(0, 0.0007, jt)
    return y / jingles ** 0.5


VOICES = {"celesta": celesta, "glock": glock, "pluck": pluck, "pad": pad, "bass": bass}


# ---------------------------------------------------------------- scores

def section(chords, melody, lead, acc, bells, kick=False, pad=False, octave=False):
    return dict(chords=chords, melody=melody, lead=lead, acc=acc, bells=bells, kick=kick, pad=pad,
                octave=octave)


def happy0():
    # the menu: an easy-going tune in F, A A' B A''
    a_ch = ["F", "Dm", "Bb", "C7", "F", "Dm", "Gm7 C7", "F"]
    a_me = ["C5:1 A4:.5 C5:.5 F5:1 E5:.5 F5:.5", "D5:1.5 C5:.5 A4:2", "Bb4:1 D5:1 F5:1 D5:1",
            "C5:1.5 Bb4:.5 G4:2", "A4:.5 C5:.5 F5:1 A5:1 G5:.5 F5:.5", "F5:1 D5:1 A4:2",
            "G4:1 Bb4:1 E5:1 D5:.5 E5:.5", "F5:3 r:1"]
    a2_ch = ["F", "Am", "Bb", "C", "Dm", "Bb", "Gm C7", "F"]
    a2_me = ["C5:1 A4:.5 C5:.5 F5:1 G5:.5 A5:.5", "C6:1.5 A5:.5 E5:2", "D5:1 F5:1 Bb5:1 A5:.5 G5:.5",
             "G5:2 E5:1 C5:1", "D5:1 F5:1 A5:1 F5:1", "D5:1 Bb4:1 F5:2", "Bb4:1 D5:1 C5:1 E5:1",
             "F5:2 C5:1 A4:1"]
    b_ch = ["Bb", "C", "Am", "Dm", "Gm", "C", "F/A D7", "Gm C7"]
    b_me = ["D5:.5 F5:.5 Bb5:1 A5:.5 G5:.5 F5:1", "E5:.5 G5:.5 C6:1 Bb5:.5 A5:.5 G5:1",
            "A5:1 E5:1 C5:1 E5:1", "F5:1.5 E5:.5 D5:2", "Bb4:.5 D5:.5 G5:1 F5:.5 D5:.5 Bb4:1",
            "C5:.5 E5:.5 G5:1 Bb5:1 G5:1", "A5:1 F5:1 F#5:1 A5:1", "G5:1 Bb5:1 A5:.5 G5:.5 E5:1"]
    a3_ch = a_ch[:7] + ["F C7"]
    a3_me = a_me[:7] + ["F5:2 E5:.5 D5:.5 Bb4:1"]
    return dict(bpm=108, beats=4, seed=10, sections=[
        section(a_ch, a_me, ["celesta"], "oompah", "soft"),
        section(a2_ch, a2_me, ["pluck"], "oompah", "eighths", pad=True, octave=True),
        section(b_ch, b_me, ["celesta", "pluck"], "arp", "eighths", pad=True),
        section(a3_ch, a3_me, ["celesta"], "oompah", "eighths", pad=True, octave=True),
    ])


def happy1():
    # a match: a brisk tune in G, A B A' C
    a_ch = ["G", "Em", "C", "D", "G", "Em", "Am D7", "G"]
    a_me = ["B4:.5 D5:.5 G5:1 F#5:.5 G5:.5 A5:1", "B5:1.5 G5:.5 E5:2", "E5:.5 G5:.5 C6:1 B5:.5 A5:.5 G5:1",
            "F#5:1 A5:1 D5:2", "B4:.5 D5:.5 G5:1 F#5:.5 G5:.5 B5:1", "A5:.5 G5:.5 E5:1 G5:1 B5:1",
            "C6:1 A5:1 F#5:1 A5:1", "G5:3 r:1"]
    b_ch = ["C", "D", "Bm", "Em", "C", "D", "Em A7", "D7"]
    b_me = ["E5:1 G5:.5 E5:.5 C5:1 E5:1", "F#5:1 A5:.5 F#5:.5 D5:1 F#5:1", "B5:1 F#5:1 D5:1 F#5:1",
            "G5:1.5 F#5:.5 E5:2", "E5:.5 F#5:.5 G5:1 C6:1 G5:1", "F#5:.5 G5:.5 A5:1 D6:1 A5:1",
            "B5:1 G5:1 C#6:1 A5:1", "D6:2 C6:1 A5:1"]
    a2_me = a_me[:7] + ["G5:2 D5:1 B4:1"]
    c_ch = ["Em", "C", "G", "D", "Em", "C", "Am7", "D7"]
    c_me = ["E5:1 G5:1 B5:1.5 A5:.5", "G5:1 E5:1 C5:2", "D5:1 G5:1 B5:1.5 A5:.5", "A5:2 F#5:2",
            "G5:.5 A5:.5 B5:1 E6:1 B5:1", "C6:.5 B5:.5 A5:1 E5:1 G5:1", "A5:1 C6:1 G5:1 E5:1",
            "F#5:1 A5:1 D5:1 A4:1"]
    return dict(bpm=132, beats=4, seed=11, sections=[
        section(a_ch, a_me, ["pluck"], "drive", "eighths", kick=True, octave=True),
        section(b_ch, b_me, ["celesta"], "arp", "sixteenths", kick=True, pad=True),
        section(a_ch, a2_me, ["celesta", "pluck"], "drive", "eighths", kick=True, octave=True),
        section(c_ch, c_me, ["pluck"], "arp", "eighths", kick=True, pad=True),
    ])


def happy2():
    # a match: a merry waltz in D, A B A'
    a_ch = ["D", "D", "G", "D", "Bm", "Em", "A7", "A7", "D", "D", "G", "Gm", "D", "A7", "D", "D"]
    a_me = ["F#5:1 A5:1 F#5:1", "D6:2 A5:1", "B5:1 G5:1 B5:1", "A5:2 F#5:1", "F#5:1 D5:1 F#5:1",
            "G5:1 E5:1 B5:1", "A5:1 G5:1 E5:1", "C#5:2 A4:1", "D5:1 F#5:1 A5:1", "D6:1.5 C#6:.5 B5:1",
            "B5:1 D6:1 B5:1", "Bb5:2 G5:1", "F#5:1 A5:1 D5:1", "E5:1 G5:1 C#6:1", "D6:2 A5:1",
            "D5:2 A4:1"]
    b_ch = ["G", "G", "D", "D", "A", "A", "D", "D7", "G", "G", "D", "B7", "Em", "A7", "D", "A7"]
    b_me = ["B4:1 D5:1 G5:1", "B5:2 G5:1", "A5:1 F#5:1 D5:1", "A5:2 F#5:1", "E5:1 A5:1 C#6:1",
            "E6:2 C#6:1", "D6:1 A5:1 F#5:1", "C6:2 A5:1", "B5:1 G5:1 D5:1", "G5:1.5 A5:.5 B5:1",
            "A5:1 F#5:1 D5:1", "D#5:1 F#5:1 A5:1", "G5:2 E5:1", "C#5:1 E5:1 G5:1", "F#5:2 D5:1",
            "E5:1 C#5:1 A4:1"]
    a2_ch = a_ch[:15] + ["A7"]
    a2_me = a_me[:15] + ["G5:1 E5:1 C#5:1"]
    return dict(bpm=168, beats=3, seed=12, sections=[
        section(a_ch, a_me, ["celesta"], "oompah", "beats", kick=True),
        section(b_ch, b_me, ["pluck"], "arp", "eighths", kick=True, pad=True, octave=True),
        section(a2_ch, a2_me, ["celesta", "pluck"], "oompah", "eighths", kick=True, pad=True,
                octave=True),
    ])


PIECES = {"happy0": happy0, "happy1": happy1, "happy2": happy2}

GAIN = {"celesta": 0.34, "pluck": 0.36, "glock": 0.1, "pad": 0.045, "bass": 0.42, "chord": 0.11,
        "arp": 0.14, "kick": 0.3, "bells": 0.14}
PAN = {"celesta": 0.1, "pluck": -0.1, "glock": 0.35, "pad": 0.0, "bass": 0.0, "chord": -0.35,
       "arp": -0.3, "kick": 0.0, "bells": 0.45}


def voicing(pcs, low=55, high=70):
    """Chord tones placed between low and high (MIDI), lowest first."""
    notes = []
    for pc in pcs:
        m = low + (pc - low) % 12
        notes.append(m if m <= high else m - 12)
    return sorted(set(notes))


def bar_chords(text, beats):
    syms = text.split()
    span = beats / len(syms)
    return [(i * span, span, chord(s)) for i, s in enumerate(syms)]


def events(piece):
    """Every note of the piece: (onset beat, length in beats, voice, midi, gain, pan)."""
    ev = []
    beats = piece["beats"]
    rs = np.random.RandomState(piece["seed"])
    bar0 = 0
    for sec in piece["sections"]:
        for b, (ch_text, me_text) in enumerate(zip(sec["chords"], sec["melody"])):
            base = (bar0 + b) * beats
            for at, dur, m in parse_bar(me_text, beats):
                if m is None:
                    continue
                accent = 1.0 if at == int(at) else 0.85
                v = accent * rs.uniform(0.9, 1.05)
                for voice in sec["lead"]:
                    share = 1.0 / len(sec["lead"]) ** 0.5
                    ev.append((base + at, dur, voice, m, GAIN[voice] * v * share, PAN[voice]))
                if sec["octave"]:
                    ev.append((base + at, dur, "glock", m + 12, GAIN["glock"] * v, PAN["glock"]))
            for at, span, (root, pcs, bass_pc) in bar_chords(ch_text, beats):
                ev.extend(accompaniment(sec, base + at, span, root, pcs, bass_pc, beats, rs))
                if sec["pad"]:
                    for m in voicing(pcs, 57, 72):
                        ev.append((base + at, span, "pad", m, GAIN["pad"], PAN["pad"]))
            ev.extend(percussion(sec, base, beats, rs))
        bar0 += len(sec["chords"])
    return ev, bar0 * beats


def bass_note(pc, low=36):
    return low + (pc - low) % 12


def accompaniment(sec, start, span, root, pcs, bass_pc, beats, rs):
    out = []
    low = bass_note(bass_pc)
    fifth = bass_note((root + 7) % 12)
    chord_notes = voicing(pcs)
    style = sec["acc"]
    if style == "oompah":
        if beats == 3:
            out.append((start, 1, "bass", low, GAIN["bass"], 0))
            for k in (1, 2):
                if k < span:
                    for m in chord_notes:
                        out.append((start + k, 0.8, "pluck", m, GAIN["chord"], PAN["chord"]))
        else:
            steps = [(0, low), (2, fifth)] if span >= 4 else [(0, low)]
            for at, m in steps:
                out.append((start + at, 1.0, "bass", m, GAIN["bass"], 0))
            for at in ((1, 3) if span >= 4 else (1,)):
                for m in chord_notes:
                    out.append((start + at, 0.7, "pluck", m, GAIN["chord"], PAN["chord"]))
    elif style == "drive":
        k = 0.0
        while k < span - 1e-9:
            m = low if int(k * 2) % 2 == 0 else low + 12
            out.append((start + k, 0.45, "bass", m, GAIN["bass"] * (0.85 if k == int(k) else 0.6), 0))
            if k != int(k):
                for c in chord_notes:
                    out.append((start + k, 0.35, "pluck", c, GAIN["chord"] * 0.8, PAN["chord"]))
            k += 0.5
    elif style == "arp":
        out.append((start, span, "bass", low, GAIN["bass"], 0))
        if span >= 4:
            out.append((start + 2, 2, "bass", fifth, GAIN["bass"] * 0.8, 0))
        tones = voicing(pcs, 60, 76)
        pattern = tones + [tones[0] + 12] + tones[:0:-1]
        k = 0
        while k * 0.5 < span - 1e-9:
            m = pattern[k % len(pattern)]
            out.append((start + k * 0.5, 0.5, "pluck", m, GAIN["arp"] * rs.uniform(0.85, 1.0), PAN["arp"]))
            k += 1
    return out


def percussion(sec, base, beats, rs):
    out = []
    style = sec["bells"]
    step = {"soft": 1.0, "beats": 1.0, "eighths": 0.5, "sixteenths": 0.25}[style]
    k = 0.0
    while k < beats - 1e-9:
        on_beat = k == int(k)
        if beats == 4:
            accent = 1.0 if on_beat and int(k) % 2 == 1 else (0.75 if on_beat else 0.5)
        else:
            accent = 1.0 if k == 0 else (0.7 if on_beat else 0.45)
        if style == "soft":
            accent *= 0.6
        out.append((base + k, step, "bells", rs.randint(0, 6), GAIN["bells"] * accent, PAN["bells"]))
        k += step
    if sec["kick"]:
        for at in ((0, 2) if beats == 4 else (0,)):
            out.append((base + at, 0.5, "kick", 0, GAIN["kick"], 0))
    return out


def reverb_ir(sr, rs, seconds=2.0):
    t = np.arange(int(seconds * sr)) / sr
    ir = rs.normal(0, 1, len(t)) * np.exp(-t / 0.38) * smoothstep(0.0, 0.02, t)
    spec = np.fft.rfft(ir)
    f = np.fft.rfftfreq(len(ir), 1.0 / sr)
    spec *= 1 / (1 + (f / 4500.0) ** 2)
    ir = np.fft.irfft(spec, len(ir))
    ir[: int(0.015 * sr)] = 0   # pre-delay
    return ir / np.sqrt(np.sum(ir * ir))


def circular_convolve(x, ir):
    n = len(x)
    return np.fft.irfft(np.fft.rfft(x, n) * np.fft.rfft(ir, n), n)


def render(name, sr, peak):
    """The piece as an (n, 2) float array, normalised to the given peak, seamless when looped."""
    piece = PIECES[name]()
    ev, total_beats = events(piece)
    spb = 60.0 / piece["bpm"] * sr
    length = int(round(total_beats * spb))
    tail = int(3.0 * sr)
    left = np.zeros(length + tail)
    right = np.zeros(length + tail)
    rs = np.random.RandomState(piece["seed"] + 100)
    shakes = [sleigh_shake(rs, sr) for _ in range(6)]
    kick_sample = kick(sr)
    cache = {}
    for onset, dur, voice, m, gain, pan in ev:
        at = int(round(onset * spb))
        if voice == "bells":
            sig = shakes[m]
        elif voice == "kick":
            sig = kick_sample
        else:
            key = (voice, m, round(dur, 4))
            if key not in cache:
                cache[key] = VOICES[voice](hz(m), dur * 60.0 / piece["bpm"], sr)
            sig = cache[key]
        sig = sig[: len(left) - at]
        a = (pan + 1) * np.pi / 4
        left[at:at + len(sig)] += sig * gain * np.cos(a)
        right[at:at + len(sig)] += sig * gain * np.sin(a)
    # the tails that run past the end sound again at the start of the next pass
    out = []
    ir_rs = np.random.RandomState(piece["seed"] + 200)
    for ch in (left, right):
        c = ch[:length].copy()
        c[:tail] += ch[length:]
        wet = circular_convolve(c, reverb_ir(sr, ir_rs))
        c = c + 0.28 * wet
        # no rumble below the bass
        spec = np.fft.rfft(c)
        f = np.fft.rfftfreq(length, 1.0 / sr)
        spec *= 1 / (1 + (30.0 / np.maximum(f, 1e-3)) ** 4)
        out.append(np.fft.irfft(spec, length))
    stereo = np.stack(out, axis=1)
    return stereo * (peak / np.max(np.abs(stereo)))
