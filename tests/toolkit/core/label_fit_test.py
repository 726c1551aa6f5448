#!/usr/bin/env python3
"""Every translated label of the window templates shows its text in every shipped language at full size on a
540x960 phone: wrapped at spaces as the renderer wraps it, its lines fit the label's rect, so the renderer never
has to shrink it.

Widths come from the DejaVu Sans the renderer draws with, each glyph's advance rounded to whole pixels at the
font size the screen asks for, as a hinted font measures; kerning is left out (it only narrows).
Usage: label_fit_test.py RESOURCES_DIR FOLDER... (folders under RESOURCES_DIR holding *.template.json)
"""

import json
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from translated_labels_test import load_tables  # noqa: E402

FONT_DIRS = ["/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu"]
SCREEN = (540, 960)
SCENE = "Scenes/Game.scene.json"
TEXT_TYPES = ("Text", "RichText")
SKIP = 77  # CTest's skip code: no font to measure with


class Font:
    """Advances and line skip of a TrueType font, read from its hmtx, hhea, head and cmap tables."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        tables = {}
        (count,) = struct.unpack_from(">H", data, 4)
        for i in range(count):
            tag, _, offset, _ = struct.unpack_from(">4sIII", data, 12 + 16 * i)
            tables[tag.decode()] = offset
        (self.units,) = struct.unpack_from(">H", data, tables["head"] + 18)
        ascent, descent, gap = struct.unpack_from(">hhh", data, tables["hhea"] + 4)
        self.height = ascent - descent + gap
        (metrics,) = struct.unpack_from(">H", data, tables["hhea"] + 34)
        self.advances = [struct.unpack_from(">H", data, tables["hmtx"] + 4 * i)[0] for i in range(metrics)]
        self.glyphs = self._cmap(data, tables["cmap"])

    @staticmethod
    def _cmap(data, base):
        glyphs = {}
        (count,) = struct.unpack_from(">H", data, base + 2)
        for i in range(count):
            platform_id, encoding, offset = struct.unpack_from(">HHI", data, base + 4 + 8 * i)
            if (platform_id, encoding) != (3, 1):
                continue
            sub = base + offset
            (fmt,) = struct.unpack_from(">H", data, sub)
            if fmt != 4:
                continue
            (seg2,) = struct.unpack_from(">H", data, sub + 6)
            ends = sub + 14
            starts = ends + seg2 + 2
            deltas = starts + seg2
            ranges = deltas + seg2
            for s in range(seg2 // 2):
                (end,) = struct.unpack_from(">H", data, ends + 2 * s)
                (start,) = struct.unpack_from(">H", data, starts + 2 * s)
                (delta,) = struct.unpack_from(">h", data, deltas + 2 * s)
                (range_offset,) = struct.unpack_from(">H", data, ranges + 2 * s)
                for c in range(start, min(end, 0xFFFE) + 1):
                    if range_offset == 0:
                        g = (c + delta) & 0xFFFF
                    else:
                        at = ranges + 2 * s + range_offset + 2 * (c - start)
                        (g,) = struct.unpack_from(">H", data, at)
                        g = (g + delta) & 0xFFFF if g else 0
                    glyphs[c] = g
        return glyphs

    def advance(self, ch):
        g = self.glyphs.get(ord(ch), 0)
        return self.advances[min(g, len(self.advances) - 1)]

    def width(self, text, px):
        """Advance of text in pixels at px pixels per em."""
        return sum(round(self.advance(ch) * px / self.units) for ch in text)

    def line_skip(self, px):
        return -(-self.height * px // self.units)  # rounded up, as the font's size metrics are


def fit(font, text, size, box, pixels_per_unit):
    """How much the renderer would shrink text of size (canvas units) to fit box: 1 when it fits."""
    px = min(max(round(size * pixels_per_unit), 4), 200)
    unit = size / px
    space = font.width(" ", px) * unit
    lines = []
    for paragraph in text.split("\n"):
        line = 0.0
        for word in paragraph.split(" "):
            w = font.width(word, px) * unit
            if line and line + space + w > box[0] * 1.001:
                lines.append(line)
                line = w
            else:
                line = line + space + w if line else w
        lines.append(line)
    block_w = max(lines)
    block_h = len(lines) * font.line_skip(px) * unit
    return min(1.0, box[0] / block_w if block_w else 1.0, box[1] / block_h if block_h else 1.0)


def rect_size(parent, rt):
    lo, hi = rt.get("anchorMin", [0.5, 0.5]), rt.get("anchorMax", rt.get("anchorMin", [0.5, 0.5]))
    size = rt.get("sizeDelta", [100, 100])
    return ((hi[0] - lo[0]) * parent[0] + size[0], (hi[1] - lo[1]) * parent[1] + size[1])


def translated_labels(tree, canvas):
    """(path, key, font size, rect size) of every label with an I18nElement."""
    def walk(node, path, parent):
        comps = node.get("components", [])
        rt = next((c for c in comps if c.get("type") == "RectTransform"), None)
        size = rect_size(parent, rt) if rt else parent
        types = [c.get("type") for c in comps]
        for c in comps:
            if c.get("type") in TEXT_TYPES and "I18nElement" in types:
                yield path or ".", c.get("text", ""), c.get("fontSize", 14), size
        for child in node.get("children", []):
            yield from walk(child, f"{path}/{child['name']}" if path else child["name"], size)
    yield from walk(tree, "", canvas)


def first_scaler(node):
    for c in node.get("components", []):
        if c.get("type") == "CanvasScaler":
            return c
    for child in node.get("children", []) + node.get("objects", []):
        found = first_scaler(child)
        if found:
            return found
    return None


def canvas_of(tree, scene_scaler):
    """Canvas units and screen pixels per unit on the phone of a template's own canvas, or of the game scene's
    canvas that screens without one are placed on."""
    scaler = next((c for c in tree.get("components", []) if c.get("type") == "CanvasScaler"), scene_scaler)
    if not scaler:
        return SCREEN, 1.0
    ref = scaler.get("referenceResolution", list(SCREEN))
    match = scaler.get("matchWidthOrHeight", 0)
    # The blend of width and height scales is taken in log space, as canvas scalers do.
    scale = (SCREEN[0] / ref[0]) ** (1 - match) * (SCREEN[1] / ref[1]) ** match
    return (SCREEN[0] / scale, SCREEN[1] / scale), scale


def main():
    resources, folders = sys.argv[1], sys.argv[2:]
    font_path = next((os.path.join(d, "DejaVuSans.ttf") for d in FONT_DIRS
                      if os.path.exists(os.path.join(d, "DejaVuSans.ttf"))), None)
    if not font_path:
        print("DejaVuSans.ttf not found (fonts-dejavu-core): nothing to measure with")
        return SKIP
    font = Font(font_path)
    errors = []
    tables = load_tables(resources, errors)
    with open(os.path.join(resources, SCENE), encoding="utf-8") as f:
        scene_scaler = first_scaler(json.load(f))
    checked = 0
    for folder in folders:
        for name in sorted(os.listdir(os.path.join(resources, folder))):
            if not name.endswith(".template.json"):
                continue
            with open(os.path.join(resources, folder, name), encoding="utf-8") as f:
                tree = json.load(f)
            canvas, pixels_per_unit = canvas_of(tree, scene_scaler)
            for path, key, size, box in translated_labels(tree, canvas):
                for code, table in sorted(tables.items()):
                    text = table.get(key) or key
                    checked += 1
                    shrink = fit(font, text, size, box, pixels_per_unit)
                    if shrink < 1.0:
                        errors.append(f"{folder}/{name}: {path}: {code} \"{text}\" at size {size} needs "
                                      f"{shrink:.2f} of its size in {box[0]:.0f}x{box[1]:.0f}")
    if checked == 0:
        errors.append("no translated labels found")
    for e in errors:
        print(e)
    print(f"{checked} label texts, {len(errors)} problems")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
