"""The sounds of "sound/": 23 synthesised effects and three looping music pieces, as Ogg Vorbis.

Everything is made with numpy (filters are done in the frequency domain) and encoded by oggenc with a
fixed serial number, so the bytes are the same on every run.

Two rules of the program's streaming shape the files:
- A sound that does not loop is heard up to the end of its last-but-one 64 KB stream buffer: the
  frame that finds no more data stops the source and drops the buffer still queued. Effects are
  therefore mono 22050 Hz and fit in one buffer (32768 samples, 1.48 s); a longer one (the storm) is
  padded so that the dropped last buffer holds only silence.
- Music loops by seeking the decoder back to sample 0, so each piece is rendered circularly: note
  tails and the reverb wrap around from the end into the start.
"""
import os
import pathlib
import subprocess
import tempfile
import wave

import numpy as np

import music

SR_FX = 22050
SR_MUSIC = 44100
STREAM_SAMPLES_MONO16 = 65536 // 2   # samples in one stream buffer of a mono 16-bit sound
FX_PEAK = 0.5                          # effects peak at -6 dBFS at most
MUSIC_PEAK = 0.84                      # leaves headroom for the codec's overshoot


def seed_of(name):
    s = 0
    for ch in name.encode():
        s = (s * 131 + ch) & 0x7FFFFFFF
    return s


# ---------------------------------------------------------------- signal helpers

def times(dur, sr):
    return np.arange(int(round(dur * sr))) / sr


def smoothstep(e0, e1, v):
    t = np.clip((v - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def env_ad(t, attack, decay):
    """Linear attack, exponential decay (time constant `decay`)."""
    a = np.clip(t / max(attack, 1e-6), 0, 1)
    return a * np.exp(-np.maximum(t - attack, 0) / decay)


def env_ahr(t, attack, hold, release):
    """Attack, hold, then a smooth release to zero."""
    a = smoothstep(0, attack, t)
    r = 1 - smoothstep(attack + hold, attack + hold + release, t)
    return a * r


def band_gain(freqs, lo, hi, edge=0.35):
    """A band-pass response with soft (raised-cosine in log frequency) edges."""
    lf = np.log2(np.maximum(freqs, 1.0))
    up = smoothstep(np.log2(lo) - edge, np.log2(lo) + edge, lf)
    dn = 1 - smoothstep(np.log2(hi) - edge, np.log2(hi) + edge, lf)
    return up * dn


def fft_filter(x, sr, gain_fn, circular=False):
    """Filters x by a zero-phase response gain_fn(freqs). Circular for loops, else zero-padded."""
    n = len(x)
    m = n if circular else 1 << int(np.ceil(np.log2(n + 4096)))
    spec = np.fft.rfft(x, m)
    spec *= gain_fn(np.fft.rfftfreq(m, 1.0 / sr))
    return np.fft.irfft(spec, m)[:n]


def stft_filter(x, sr, gain_fn, frame=512):
    """Time-varying filter: gain_fn(t_seconds, freqs) per frame, overlap-added with sqrt-Hann."""
    hop = frame // 2
    win = np.sqrt(np.hanning(frame + 1)[:-1])
    pad = np.concatenate([np.zeros(frame), x, np.zeros(frame)])
    out = np.zeros_like(pad)
    freqs = np.fft.rfftfreq(frame, 1.0 / sr)
    for start in range(0, len(pad) - frame, hop):
        seg = pad[start:start + frame] * win
        tc = (start + frame / 2 - frame) / sr
        spec = np.fft.rfft(seg) * gain_fn(tc, freqs)
        out[start:start + frame] += np.fft.irfft(spec, frame) * win
    return out[frame:frame + len(x)]


def formants(freqs, peaks):
    """A sum of resonances [(centre, bandwidth, gain)]."""
    g = np.zeros_like(freqs)
    for fc, bw, amp in peaks:
        g += amp / (1 + ((freqs - fc) / (bw / 2)) ** 2)
    return g


def saw(phase, harmonics=24):
    """Band-limited-ish sawtooth from a phase in cycles."""
    y = np.zeros_like(phase)
    for k in range(1, harmonics + 1):
        y += np.sin(2 * np.pi * k * phase) / k
    return y * 0.6


def phase_of(freq, sr):
    """Phase in cycles of a frequency curve (array) or constant."""
    f = np.asarray(freq, dtype=float)
    return np.cumsum(f) / sr


def smooth_noise(n, step, rs):
    """Random values every `step` samples, smoothly interpolated; in -1..1."""
    k = n // step + 3
    pts = rs.uniform(-1, 1, k)
    xs = np.arange(n) / step
    i = xs.astype(int)
    f = xs - i
    f = f * f * (3 - 2 * f)
    return pts[i] * (1 - f) + pts[i + 1] * f


def place(buf, sig, at):
    """Adds sig into buf at sample `at` (clipped to the buffer)."""
    end = min(len(buf), at + len(sig))
    if end > at:
        buf[at:end] += sig[:end - at]


# ---------------------------------------------------------------- effects (mono, SR_FX)

def whoosh(dur, f0, f1, rs, sr=SR_FX, width=0.8):
    """Noise swept through a band whose centre goes from f0 to f1."""
    n = int(dur * sr)
    x = rs.normal(0, 1, n)

    def g(tc, freqs):
        p = np.clip(tc / dur, 0, 1)
        fc = f0 * (f1 / f0) ** p
        return band_gain(freqs, fc / (1 + width), fc * (1 + width), 0.5)
    return stft_filter(x, sr, g)


def throw(rs, pitch=1.0, dur=0.28):
    t = times(dur, SR_FX)
    sw = whoosh(dur, 500 * pitch, 1700 * pitch, rs) * env_ahr(t, 0.05, 0.06, dur - 0.12)
    thump = np.sin(2 * np.pi * phase_of(140 * pitch * np.exp(-t / 0.05) + 60, SR_FX))
    thump *= env_ad(t, 0.003, 0.035)
    return sw + 0.7 * thump


def chime(t, f, decay, partials=((1, 1.0), (2.76, 0.35), (5.4, 0.12))):
    y = np.zeros_like(t)
    for ratio, amp in partials:
        if f * ratio >= 0.45 * SR_FX:
            continue   # above the band: it would fold back as a false tone
        y += amp * np.sin(2 * np.pi * f * ratio * t) * np.exp(-t / (decay / ratio ** 0.5))
    return y * smoothstep(0, 0.002, t)


def fx_click(rs):
    t = times(0.07, SR_FX)
    y = np.sin(2 * np.pi * 1500 * t) * np.exp(-t / 0.012)
    y += 0.5 * np.sin(2 * np.pi * 3100 * t) * np.exp(-t / 0.006)
    y += 0.5 * rs.normal(0, 1, len(t)) * np.exp(-t / 0.0015)
    return y


def fx_focus(rs):
    t = times(0.05, SR_FX)
    y = np.sin(2 * np.pi * 2700 * t) * env_ad(t, 0.001, 0.009)
    y += 0.3 * np.sin(2 * np.pi * 5400 * t) * env_ad(t, 0.001, 0.004)
    return y


def fx_snowball(rs):
    return throw(rs, 1.0)


def fx_snowball1(rs):
    return throw(rs, 1.2, 0.24)


def fx_snowball1u(rs):
    y = throw(rs, 1.1, 0.3)
    t = times(0.3, SR_FX)
    sparkle = chime(t, 2400, 0.12) + 0.6 * chime(np.maximum(t - 0.04, 0), 3600, 0.1) * (t > 0.04)
    return y + 0.25 * sparkle


def fx_multi(rs, offsets, pitches):
    buf = np.zeros(int(0.45 * SR_FX))
    for off, p in zip(offsets, pitches):
        place(buf, throw(rs, p, 0.26), int(off * SR_FX))
    return buf


def fx_snowball2(rs):
    return fx_multi(rs, (0.0, 0.06), (1.0, 1.12))


def fx_snowball3(rs):
    return fx_multi(rs, (0.0, 0.05, 0.1), (0.95, 1.08, 1.2))


def fx_laser(rs):
    t = times(0.36, SR_FX)
    f = 1900 * np.exp(-t / 0.08) + 260
    ph = phase_of(f, SR_FX)
    y = np.tanh(1.8 * (np.sin(2 * np.pi * ph) + 0.4 * np.sin(4 * np.pi * ph)))
    ph2 = phase_of(f * 1.012, SR_FX)
    y += 0.5 * np.sin(2 * np.pi * ph2)
    return y * env_ad(t, 0.004, 0.11)


def fx_electro_up(rs):
    dur = 0.62
    t = times(dur, SR_FX)
    f = 90 + 190 * (t / dur) ** 1.5
    buzz = saw(phase_of(f, SR_FX), 40)
    flicker = 0.55 + 0.45 * np.sign(smooth_noise(len(t), 300, rs))
    crackle = np.zeros(len(t))
    for _ in range(55):
        at = rs.randint(0, len(t) - 200)
        crackle[at:at + 60] += rs.normal(0, 1, 60) * np.exp(-np.arange(60) / 12.0)
    crackle = fft_filter(crackle, SR_FX, lambda fr: band_gain(fr, 2500, 9000))
    y = buzz * flicker + 1.5 * crackle
    y = fft_filter(y, SR_FX, lambda fr: band_gain(fr, 150, 7000))
    return y * env_ahr(t, 0.02, 0.42, 0.17)


def fx_poisson(rs):
    # the noise tower's burst: a wobbling low whump with bubbles boiling out of it
    dur = 0.62
    t = times(dur, SR_FX)
    rumble = fft_filter(rs.normal(0, 1, len(t)), SR_FX, lambda fr: band_gain(fr, 60, 500))
    wob = 0.6 + 0.4 * np.sin(2 * np.pi * 16 * t)
    sweep = np.sin(2 * np.pi * phase_of(170 * np.exp(-t / 0.2) + 50, SR_FX))
    y = (1.6 * rumble * wob + 0.7 * sweep) * env_ad(t, 0.008, 0.2)
    for _ in range(9):
        at = rs.uniform(0.03, 0.42)
        bt = times(0.05, SR_FX)
        f0 = rs.uniform(350, 800)
        b = np.sin(2 * np.pi * phase_of(f0 * (1 + 2.5 * bt / 0.05), SR_FX)) * env_ad(bt, 0.003, 0.015)
        place(y, 0.35 * b, int(at * SR_FX))
    return y


def fx_sound(rs):
    # the sound tower's blast: a brassy three-note horn with vibrato
    dur = 0.55
    t = times(dur, SR_FX)
    vib = 1 + 0.012 * np.sin(2 * np.pi * 6.5 * t)
    y = np.zeros(len(t))
    for f in (233.1, 293.7, 349.2):
        y += saw(phase_of(f * vib, SR_FX), 30)
    bright = smoothstep(0, 0.04, t) * (1 - 0.5 * smoothstep(0.1, 0.5, t))

    def g(tc, fr):
        cut = 900 + 2500 * np.interp(tc, t, bright)
        return formants(fr, [(700, 500, 1.0), (1400, 800, 0.6)]) * (1 / (1 + (fr / cut) ** 4)) + 0.1
    y = stft_filter(y, SR_FX, g)
    return y * env_ahr(t, 0.025, 0.33, 0.17)


def fx_menushow(rs):
    dur = 0.9
    t = times(dur, SR_FX)
    sw = whoosh(0.6, 300, 4200, rs, width=0.9)
    sw = np.concatenate([sw, np.zeros(len(t) - len(sw))])
    tw = times(0.6, SR_FX)
    sw[:len(tw)] *= env_ahr(tw, 0.32, 0.05, 0.22)
    bell = np.zeros(len(t))
    at = int(0.36 * SR_FX)
    bt = t[:len(t) - at]
    place(bell, chime(bt, 1318.5, 0.3) + 0.7 * chime(bt, 1975.5, 0.25), at)
    return sw + 0.22 * bell


def fx_missle_start(rs):
    dur = 1.46
    t = times(dur, SR_FX)
    n = len(t)
    pop = rs.normal(0, 1, n) * env_ad(t, 0.001, 0.02)
    thump = np.sin(2 * np.pi * phase_of(110 * np.exp(-t / 0.06) + 45, SR_FX)) * env_ad(t, 0.002, 0.06)
    hiss = rs.normal(0, 1, n)

    def g(tc, fr):
        p = np.clip(tc / dur, 0, 1)
        return band_gain(fr, 900 + 700 * p, 7000) + 0.6 * band_gain(fr, 180, 700)
    hiss = stft_filter(hiss, SR_FX, g)
    flutter = 0.8 + 0.2 * smooth_noise(n, 220, rs)
    whistle = np.sin(2 * np.pi * phase_of(820 + 700 * t / dur, SR_FX)) * 0.12
    body = (hiss * flutter + whistle) * env_ahr(t, 0.06, dur - 0.4, 0.3)
    return 0.8 * pop + thump + body


def fx_missle_end(rs):
    dur = 1.1
    t = times(dur, SR_FX)
    n = len(t)
    x = rs.normal(0, 1, n)

    def g(tc, fr):
        cut = 200 + 3200 * np.exp(-max(tc, 0) / 0.15)
        return 1 / (1 + (fr / cut) ** 3)
    blast = stft_filter(x, SR_FX, g) * env_ad(t, 0.004, 0.28)
    boom = np.sin(2 * np.pi * phase_of(75 * np.exp(-t / 0.3) + 38, SR_FX)) * env_ad(t, 0.003, 0.32)
    debris = np.zeros(n)
    for _ in range(14):
        at = int(rs.uniform(0.08, 0.7) * SR_FX)
        seg = rs.normal(0, 1, 90) * np.exp(-np.arange(90) / 20.0)
        place(debris, seg * rs.uniform(0.2, 0.5), at)
    debris = fft_filter(debris, SR_FX, lambda fr: band_gain(fr, 1500, 8000))
    return 1.5 * blast + 1.2 * boom + debris


def fx_storm(rs):
    # a gusting, howling wind; its last stream buffer holds only silence (see the module note)
    dur = 5.9
    t = times(dur, SR_FX)
    n = len(t)
    x = rs.normal(0, 1, n)
    wander = smooth_noise(n, 4000, rs)
    gust = 0.55 + 0.45 * smooth_noise(n, 6000, rs)

    def g(tc, fr):
        i = min(n - 1, max(0, int(tc * SR_FX)))
        c = 420 * 2 ** (0.9 * wander[i])
        howl = formants(fr, [(c, c * 0.12, 1.0), (c * 2.02, c * 0.2, 0.35)])
        air = band_gain(fr, 200, 3000) * 0.22
        return howl + air
    y = stft_filter(x, SR_FX, g, frame=1024) * gust
    ice = np.zeros(n)
    for _ in range(10):
        at = rs.uniform(0.6, dur - 1.0)
        bt = times(0.25, SR_FX)
        place(ice, chime(bt, rs.uniform(2500, 4200), 0.08) * rs.uniform(0.05, 0.12), int(at * SR_FX))
    return (y + ice) * env_ahr(t, 0.9, dur - 2.2, 1.3)


def fx_coldtower(rs):
    dur = 0.6
    t = times(dur, SR_FX)
    air = whoosh(dur, 2800, 1500, rs, width=1.2) * env_ahr(t, 0.06, 0.2, 0.3)
    tink = np.zeros(len(t))
    for k, f in enumerate((4186, 5274, 4699, 6272)):
        at = int((0.04 + 0.07 * k) * SR_FX)
        place(tink, chime(t[:len(t) - at], f, 0.06, ((1, 1.0),)) * 0.3, at)
    return air + 0.5 * tink


def fx_slow(rs):
    # time freezes: a falling glide that slows down, under falling ice chimes
    dur = 1.35
    t = times(dur, SR_FX)
    f = 300 + 900 * np.exp(-t / 0.35)
    glide = np.sin(2 * np.pi * phase_of(f, SR_FX)) + 0.3 * np.sin(2 * np.pi * phase_of(f * 1.5, SR_FX))
    glide *= env_ahr(t, 0.02, 0.85, 0.45)
    chimes = np.zeros(len(t))
    notes = (2637, 2349, 1976, 1760, 1568, 1319)
    for k, fn in enumerate(notes):
        at = int(0.12 * k * SR_FX)
        place(chimes, chime(t[:len(t) - at], fn, 0.3), at)
    return 0.6 * glide + 0.35 * chimes


def pulse(ph, width=0.3, harmonics=16):
    y = np.zeros_like(ph)
    for k in range(1, harmonics + 1):
        y += np.sin(np.pi * k * width) / k * np.cos(2 * np.pi * k * ph)
    return y


def fx_2x(rs):
    dur = 0.95
    t = times(dur, SR_FX)
    y = np.zeros(len(t))
    notes = (523.3, 659.3, 784.0, 1046.5, 1318.5)
    for k, f in enumerate(notes):
        at = int(0.075 * k * SR_FX)
        last = k == len(notes) - 1
        nt = t[:len(t) - at]
        vib = 1 + (0.01 * np.sin(2 * np.pi * 7 * nt) if last else 0)
        env = env_ahr(nt, 0.005, 0.4 if last else 0.06, 0.35 if last else 0.05)
        place(y, pulse(phase_of(f * vib, SR_FX)) * env * 0.5, at)
    return y + 0.2 * chime(t, 2093, 0.3) * (t > 0.3)


def coin(t, rs):
    base = rs.uniform(2900, 3300)
    y = np.zeros_like(t)
    for ratio, amp, dec in ((1.0, 1.0, 0.18), (1.41, 0.6, 0.12), (1.93, 0.5, 0.09), (2.6, 0.3, 0.06)):
        y += amp * np.sin(2 * np.pi * base * ratio * t) * np.exp(-t / dec)
    return y * smoothstep(0, 0.001, t)


def fx_money(rs):
    dur = 0.75
    t = times(dur, SR_FX)
    y = np.zeros(len(t))
    for at, amp in ((0.0, 1.0), (0.085, 0.8), (0.15, 0.9), (0.29, 0.7)):
        s = int(at * SR_FX)
        place(y, amp * coin(t[:len(t) - s], rs), s)
    return y


def voice(t, f0, vowel, breath, rs):
    """A pitched voice with vowel formants: f0 curve, [(fc, bw, gain)]."""
    src = saw(phase_of(f0, SR_FX), 40) + breath * rs.normal(0, 1, len(t))
    return fft_filter(src, SR_FX, lambda fr: formants(fr, vowel))


def fx_heh(rs):
    # a cheeky monster's "heh-heh-heh"
    dur = 0.66
    t = times(dur, SR_FX)
    y = np.zeros(len(t))
    eh = [(560, 90, 1.0), (1850, 130, 0.6), (2550, 180, 0.3)]
    for k, at in enumerate((0.0, 0.18, 0.36)):
        st = times(0.17, SR_FX)
        f0 = (250 - 18 * k) * (1 - 0.15 * st / 0.17)
        v = voice(st, f0, eh, 0.15, rs) * env_ahr(st, 0.035, 0.05, 0.07)
        h = fft_filter(rs.normal(0, 1, len(st)), SR_FX, lambda fr: band_gain(fr, 800, 5000))
        h *= env_ahr(st, 0.005, 0.015, 0.03) * 0.25
        place(y, v + h, int(at * SR_FX))
    return y


sleigh_shake = music.sleigh_shake


def fx_bonus_present(rs):
    dur = 1.3
    t = times(dur, SR_FX)
    y = np.zeros(len(t))
    for k in range(3):
        place(y, 0.35 * sleigh_shake(rs, SR_FX), int(0.11 * k * SR_FX))
    for k, f in enumerate((784.0, 987.8, 1174.7, 1568.0)):
        at = int((0.05 + 0.1 * k) * SR_FX)
        place(y, chime(t[:len(t) - at], f, 0.45), at)
    return y


def fx_build(rs):
    dur = 0.85
    t = times(dur, SR_FX)
    y = np.zeros(len(t))
    for k, at in enumerate((0.0, 0.2, 0.4)):
        kt = times(0.18, SR_FX)
        knock = np.zeros(len(kt))
        for f, dec, amp in ((340, 0.045, 1.0), (730, 0.03, 0.6), (1290, 0.018, 0.4)):
            knock += amp * np.sin(2 * np.pi * f * (1 + 0.03 * k) * kt) * np.exp(-kt / dec)
        knock += 0.6 * rs.normal(0, 1, len(kt)) * np.exp(-kt / 0.003)
        place(y, knock, int(at * SR_FX))
    at = int(0.62 * SR_FX)
    place(y, 0.3 * chime(t[:len(t) - at], 2200, 0.12, ((1, 1), (2.4, 0.4))), at)
    return y


def fx_troll(rs):
    # a big troll's growl: low, rough, rising then falling
    dur = 1.3
    t = times(dur, SR_FX)
    f0 = 68 + 18 * np.sin(np.pi * np.clip(t / 1.1, 0, 1))
    rough = 1 + 0.45 * smooth_noise(len(t), 330, rs)
    src = saw(phase_of(f0 * (1 + 0.03 * smooth_noise(len(t), 500, rs)), SR_FX), 60) * rough
    src += 0.35 * rs.normal(0, 1, len(t))
    ohr = [(420, 120, 1.0), (780, 150, 0.8), (2300, 300, 0.2), (140, 100, 0.7)]
    y = fft_filter(src, SR_FX, lambda fr: formants(fr, ohr))
    return np.tanh(2.2 * y / np.max(np.abs(y))) * env_ahr(t, 0.15, 0.75, 0.35)


# effect: (maker, target loudness as the RMS of its loud part)
EFFECTS = {
    "click.ogg": (fx_click, 0.07),
    "focus.ogg": (fx_focus, 0.035),
    "snowball.ogg": (fx_snowball, 0.09),
    "snowball1.ogg": (fx_snowball1, 0.09),
    "snowball1u.ogg": (fx_snowball1u, 0.09),
    "snowball2.ogg": (fx_snowball2, 0.09),
    "snowball3.ogg": (fx_snowball3, 0.09),
    "electro_up.ogg": (fx_electro_up, 0.08),
    "laser.ogg": (fx_laser, 0.08),
    "poisson.ogg": (fx_poisson, 0.09),
    "sound.ogg": (fx_sound, 0.08),
    "menushow.ogg": (fx_menushow, 0.08),
    "missle_start.ogg": (fx_missle_start, 0.07),
    "missle_end.ogg": (fx_missle_end, 0.1),
    "storm.ogg": (fx_storm, 0.08),
    "slow.ogg": (fx_slow, 0.08),
    "2x.ogg": (fx_2x, 0.08),
    "money.ogg": (fx_money, 0.08),
    "heh.ogg": (fx_heh, 0.09),
    "bonus_present.ogg": (fx_bonus_present, 0.08),
    "build.ogg": (fx_build, 0.09),
    "troll.ogg": (fx_troll, 0.1),
    "coldtower.ogg": (fx_coldtower, 0.07),
}


def loud_rms(x, sr):
    """RMS over the 20 ms windows within 20 dB of the loudest one: how loud the sound is heard."""
    w = max(1, int(0.02 * sr))
    k = len(x) // w
    if k == 0:
        return float(np.sqrt(np.mean(x * x)))
    e = np.mean(x[:k * w].reshape(k, w) ** 2, axis=1)
    keep = e >= e.max() * 0.01
    return float(np.sqrt(np.mean(e[keep])))


def level_effect(x, target):
    x = x - np.mean(x)
    fade = min(len(x), int(0.004 * SR_FX))
    x[-fade:] *= np.linspace(1, 0, fade)   # no click at the end
    x = x * (target / max(loud_rms(x, SR_FX), 1e-9))
    peak = np.max(np.abs(x))
    if peak > FX_PEAK:
        x *= FX_PEAK / peak
    return x


def fit_stream(x):
    """Pads a non-looping effect so that no sound is lost with the last stream buffer."""
    n = STREAM_SAMPLES_MONO16
    if len(x) <= n:
        return x
    full = -(-len(x) // n) * n
    return np.concatenate([x, np.zeros(full - len(x) + 512)])


# ---------------------------------------------------------------- encoding

def to_pcm16(x):
    return np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")


def encode(path, x, sr, quality, serial):
    """x: (n,) mono or (n, 2) stereo float. Writes Ogg Vorbis with a fixed stream serial."""
    channels = 1 if x.ndim == 1 else x.shape[1]
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(channels)
            w.setsampwidth(2)
            w.setframerate(sr)
            w.writeframes(to_pcm16(x).tobytes())
        subprocess.run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", str(path), wav],
                       check=True)


def generate(assets):
    out = pathlib.Path(assets) / "sound"
    out.mkdir(parents=True, exist_ok=True)
    for i, (name, (maker, target)) in enumerate(EFFECTS.items()):
        rs = np.random.RandomState(seed_of(name))
        x = fit_stream(level_effect(maker(rs), target))
        encode(out / name, x, SR_FX, 3, 1000 + i)
    for i, name in enumerate(("happy0.ogg", "happy1.ogg", "happy2.ogg")):
        stereo = music.render(name[:-4], SR_MUSIC, MUSIC_PEAK)
        encode(out / name, stereo, SR_MUSIC, 2, 2000 + i)
