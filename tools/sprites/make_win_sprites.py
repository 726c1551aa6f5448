#!/usr/bin/env python3
"""Sprites of the win and upgrade screens: the multiplier dial, its needle and the barrel icon.

Run from the repository root; the PNGs are committed. The dial is a half disc whose zones follow the needle's
sweep: the needle turns from the left end (value 0) to the right end (value 1), x2 at both ends, x3 next,
x5 in the middle.
"""

import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
from placeholder_sprite import write_png  # noqa: E402

OUT = "resources/Sprites/UI"

RED = (255, 82, 0)
YELLOW = (255, 225, 0)
GREEN = (0, 197, 9)
# Zone edges on the needle's value, 0 at the left end of the dial and 1 at the right.
ZONES = [(0.25, RED), (0.43, YELLOW), (0.58, GREEN), (0.75, YELLOW), (1.0, RED)]


def dial(width=512):
    height = width // 2
    cx, cy, r_out, r_in = width / 2, height, width / 2 - 2, width * 0.18
    pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            dx, dy = x + 0.5 - cx, cy - (y + 0.5)
            d = math.hypot(dx, dy)
            if d > r_out or d < r_in or dy < 0:
                continue
            # Angle from the left end (pi) to the right end (0), as a value 0..1.
            value = 1 - math.atan2(dy, dx) / math.pi
            color = next(c for edge, c in ZONES if value <= edge)
            edge = min(r_out - d, d - r_in)
            alpha = int(255 * max(0.0, min(1.0, edge)))
            pixels[y][x] = (*color, alpha)
    return pixels


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "MultiplierDial.png"), dial())
    sprite = [sys.executable, "tools/placeholder_sprite.py"]
    subprocess.run(sprite + [os.path.join(OUT, "Needle.png"), "--size", "24x240", "--shape", "rect",
                             "--color", "#F4F6FA"], check=True)
    subprocess.run(sprite + [os.path.join(OUT, "Barrel.png"), "--size", "128x128", "--shape", "rounded",
                             "--color", "#3E9B3A", "--label", "M", "--label-color", "#E8FFD8"], check=True)


if __name__ == "__main__":
    main()
