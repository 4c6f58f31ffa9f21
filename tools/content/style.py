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
