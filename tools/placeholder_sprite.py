#!/usr/bin/env python3
"""Writes a plain placeholder sprite: a coloured shape with a short label, as a PNG.

For sprites the game needs before their art exists. Only the Python standard library is used.

    tools/placeholder_sprite.py OUT.png [--size 128x128] [--shape rect|rounded|circle|ring|diamond|triangle]
                                        [--color '#3C8CE6'] [--label PLAY] [--label-color '#FFFFFF']

Colours are #RRGGBB or #RRGGBBAA. The label is drawn in a built-in 5x7 pixel font (letters, digits and
- . , ! ? : / + = # %), upper-cased and scaled to fit inside the shape; leave it out for a bare shape.
Shapes are anti-aliased at their edge; everything outside them is transparent.
Example: tools/placeholder_sprite.py resources/Sprites/Key.png --shape circle --color '#E6C619' --label KEY
"""

import argparse
import math
import struct
import sys
import zlib

# 5x7 glyphs, one string of five bits per row, top row first.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "J": ["00111", "00010", "00010", "00010", "00010", "10010", "01100"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "10001", "11001", "10101", "10011", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11111", "00010", "00100", "00010", "00001", "10001", "01110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    " ": ["00000"] * 7,
    "-": ["00000", "00000", "00000", "11111", "00000", "00000", "00000"],
    ".": ["00000", "00000", "00000", "00000", "00000", "01100", "01100"],
    ",": ["00000", "00000", "00000", "00000", "01100", "00100", "01000"],
    "!": ["00100", "00100", "00100", "00100", "00100", "00000", "00100"],
    "?": ["01110", "10001", "00001", "00010", "00100", "00000", "00100"],
    ":": ["00000", "01100", "01100", "00000", "01100", "01100", "00000"],
    "/": ["00001", "00001", "00010", "00100", "01000", "10000", "10000"],
    "+": ["00000", "00100", "00100", "11111", "00100", "00100", "00000"],
    "=": ["00000", "00000", "11111", "00000", "11111", "00000", "00000"],
    "#": ["01010", "01010", "11111", "01010", "11111", "01010", "01010"],
    "%": ["11000", "11001", "00010", "00100", "01000", "10011", "00011"],
}


def parse_color(text):
    t = text.lstrip("#")
    if len(t) not in (6, 8) or any(c not in "0123456789abcdefABCDEF" for c in t):
        raise argparse.ArgumentTypeError(f"not a colour: {text!r} (use #RRGGBB or #RRGGBBAA)")
    values = [int(t[i:i + 2], 16) for i in range(0, len(t), 2)]
    return tuple(values + [255] * (4 - len(values)))


def parse_size(text):
    try:
        w, h = (int(v) for v in text.lower().split("x"))
    except ValueError:
        raise argparse.ArgumentTypeError(f"not a size: {text!r} (use WIDTHxHEIGHT)")
    if not (1 <= w <= 2048 and 1 <= h <= 2048):
        raise argparse.ArgumentTypeError("sizes go from 1 to 2048 pixels")
    return w, h


def coverage(shape, x, y, w, h):
    """How much of the pixel centred at (x, y) lies inside the shape, 0 to 1 (one pixel of soft edge)."""
    cx, cy, rx, ry = w / 2, h / 2, w / 2 - 1, h / 2 - 1
    if shape == "rect":
        d = max(abs(x - cx) - rx, abs(y - cy) - ry)
    elif shape == "rounded":
        r = min(rx, ry) * 0.3
        qx, qy = max(abs(x - cx) - (rx - r), 0), max(abs(y - cy) - (ry - r), 0)
        d = math.hypot(qx, qy) - r if qx > 0 and qy > 0 else max(abs(x - cx) - rx, abs(y - cy) - ry)
    elif shape in ("circle", "ring"):
        r = min(rx, ry)
        dist = math.hypot(x - cx, y - cy)
        d = dist - r
        if shape == "ring":
            d = max(d, r * 0.72 - dist)
    elif shape == "diamond":
        d = (abs(x - cx) / rx + abs(y - cy) / ry - 1) * min(rx, ry) / math.sqrt(2)
    elif shape == "triangle":
        # Pointing up: the base along the bottom edge.
        top, bottom = cy - ry, cy + ry
        half = rx * (y - top) / (bottom - top) if bottom > top else rx
        d = max(top - y, y - bottom, abs(x - cx) - half)
    else:
        raise ValueError(shape)
    return min(max(0.5 - d, 0.0), 1.0)


def blend(dst, src, alpha):
    """src over dst, both RGBA 0..255, src's own alpha times alpha."""
    a = src[3] / 255 * alpha
    out_a = a + dst[3] / 255 * (1 - a)
    if out_a <= 0:
        return (0, 0, 0, 0)
    rgb = [(src[i] * a + dst[i] * dst[3] / 255 * (1 - a)) / out_a for i in range(3)]
    return tuple(int(round(v)) for v in rgb) + (int(round(out_a * 255)),)


def draw(width, height, shape, color, label, label_color):
    pixels = [[(0, 0, 0, 0)] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            c = coverage(shape, x + 0.5, y + 0.5, width, height)
            if c > 0:
                pixels[y][x] = blend(pixels[y][x], color, c)
    label = "".join(ch for ch in label.upper() if ch in FONT)
    if label:
        # Each glyph is 5 cells wide plus one of spacing; fit into 70% of the width and 40% of the height.
        cols, rows = len(label) * 6 - 1, 7
        cell = max(1, int(min(width * 0.7 / cols, height * 0.4 / rows)))
        left = (width - cols * cell) // 2
        top = (height - rows * cell) // 2
        shadow = (0, 0, 0, 110)
        for i, ch in enumerate(label):
            for row, bits in enumerate(FONT[ch]):
                for col, bit in enumerate(bits):
                    if bit != "1":
                        continue
                    x0, y0 = left + (i * 6 + col) * cell, top + row * cell
                    for dy in range(cell):
                        for dx in range(cell):
                            for ox, oy, c in ((max(1, cell // 4), max(1, cell // 4), shadow), (0, 0, label_color)):
                                px, py = x0 + dx + ox, y0 + dy + oy
                                if 0 <= px < width and 0 <= py < height:
                                    pixels[py][px] = blend(pixels[py][px], c, 1.0)
    return pixels


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main(argv):
    p = argparse.ArgumentParser(description="Write a placeholder sprite PNG: a coloured shape with a label.")
    p.add_argument("out", help="PNG file to write")
    p.add_argument("--size", type=parse_size, default=(128, 128), help="WIDTHxHEIGHT in pixels (default 128x128)")
    p.add_argument("--shape", default="rounded", choices=["rect", "rounded", "circle", "ring", "diamond", "triangle"])
    p.add_argument("--color", type=parse_color, default=parse_color("#3C8CE6"), help="fill colour (default #3C8CE6)")
    p.add_argument("--label", default="", help="text on the shape (default none)")
    p.add_argument("--label-color", type=parse_color, default=parse_color("#FFFFFF"), help="default #FFFFFF")
    args = p.parse_args(argv)
    width, height = args.size
    write_png(args.out, draw(width, height, args.shape, args.color, args.label, args.label_color))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
