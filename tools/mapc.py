#!/usr/bin/env python3
"""Compiles the map sources in maps/ into the game's map templates and route scripts.

    tools/mapc.py                      rewrite resources/Maps/Map<N>.template.json and the route scripts
    tools/mapc.py --check              change nothing; exit 1 naming every generated file that is stale
    tools/mapc.py --out DIR --routes DIR   write somewhere else (the templates to DIR, the routes to the other)

A map source (maps/Map<N>.map) is a grid of cells and a few lines of settings, things and routes; see
maps/README.md for the format. Only the Python standard library is used.
"""

import argparse
import difflib
import json
import math
import os
import re
import shlex
import sys
from collections import deque

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SOURCES = os.path.join(ROOT, "maps")
RESOURCES = os.path.join(ROOT, "resources")
MAPS_OUT = os.path.join(RESOURCES, "Maps")
ROUTES_OUT = os.path.join(ROOT, "tests", "game", "e2e", "routes")

WALL, FLOOR, SPAWN, EXIT, TRAP, VOID = "#", ".", "S", "E", "T", " "
CELLS = {WALL, FLOOR, SPAWN, EXIT, TRAP, VOID}

CELL_SIZE = 2.0
# Bounds of what a source may give: a larger cell, scale or grid coordinate only comes from a typing mistake and
# would make the checks below walk for ever or write numbers no float holds.
CELL_MAX = 100.0
SCALE_MAX = 100.0
YAW_MAX = 360.0
COORD_MAX = 10000
WAIT_MAX = 3600.0
FLOAT_MAX = 3.4028234663852886e38
FLOOR_THICKNESS = 0.2
WALL_HEIGHT = 1.2
PLAYER_RADIUS = 0.5

# The power names designers write; the template stores the enumeration's values.
SPELLS = {
    "None": 0, "Ghost": 1, "Rock": 2, "Lighting": 3, "Bone": 4, "Chameleon": 5, "BuffaloSpawn": 6, "Cop": 7,
    "Fake1": 8, "Fake2": 9, "Fake3": 10, "Fake4": 11, "Fake5": 12, "Fake6": 13, "Fake7": 14, "Fly": 15,
    "Slime": 16, "Glove": 17, "Telekinesis": 18, "Random": 19,
}
SPELL_LISTS = ("spellsOnMap", "forceSpells", "idealSpells")

# What the script taps to get from Home into a level with the Ghost power (the one power a fresh install has).
ROUTE_PREAMBLE = [
    {"at": 1, "tap": "MenuHome/bPlay"},
    {"at": 2, "tap": "SelectGhost"},
    {"at": 3, "tap": "MenuSelectPower/bPlay"},
]
# From this level on Home opens the rate popup over everything; a player closes it ("Not now") before playing.
RATE_POPUP_FROM_LEVEL = 5
RATE_POPUP_CLOSE = {"at": 0.5, "tap": "StarsWindow/bStarClose"}
ROUTE_START = 4
ROUTE_WITHIN = 0.5
# Walking up to a thing ends once the player touches it: a closed door stops the player short of its centre.
ROUTE_WITHIN_THING = 1.0
ROUTE_TIMEOUT = 20


class MapError(Exception):
    pass


def r6(v):
    """Rounds for stable, readable output (and -0.0 to 0)."""
    v = round(float(v), 6)
    if v == int(v):
        return int(v) if v != 0 else 0
    return v


class Thing:
    def __init__(self, kind, ident, cell, line):
        self.kind, self.id, self.cell, self.line = kind, ident, cell, line
        self.yaw = 0.0
        self.scale = None
        self.sets = []  # (path, component, field, raw value)


class MapSource:
    def __init__(self, path):
        self.path = path
        self.name = None
        self.cell = CELL_SIZE
        self.spells = {k: [] for k in SPELL_LISTS}
        self.grid = []
        self.things = []
        self.routes = []  # (name, [(target, due)], line); a target is a (col, row) cell, "exit" or "@<thing id>"
        self.views = []  # (target, line): cells the spawn must see

    def where(self, line):
        return f"{os.path.relpath(self.path, ROOT)}:{line}"


def parse_cell(text, src, line):
    m = re.fullmatch(r"(-?\d{1,9}),(-?\d{1,9})", text)
    if not m:
        raise MapError(f"{src.where(line)}: expected a cell col,row, not '{text}'")
    col, row = int(m.group(1)), int(m.group(2))
    if abs(col) > COORD_MAX or abs(row) > COORD_MAX:
        raise MapError(f"{src.where(line)}: cell {text} lies far outside any grid")
    return col, row


def parse_number(text, what, low, high, src, line, above_low=False):
    """A finite decimal number from low (or above it) to high."""
    try:
        v = float(text)
    except ValueError:
        v = None
    if v is None or not math.isfinite(v) or v > high or (v <= low if above_low else v < low):
        bound = f"above {r6(low)} up" if above_low else f"from {r6(low)}"
        raise MapError(f"{src.where(line)}: {what} needs a number {bound} to {r6(high)}, not '{text}'")
    return v


def read_lines(path, src):
    """The source's lines; a folder, a file that cannot be read or a byte that is not UTF-8 is refused."""
    if os.path.isdir(path):
        raise MapError(f"{src.where(1)}: is a folder, not a map source")
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        raise MapError(f"{src.where(1)}: cannot be read: {e.strerror}")
    try:
        return data.decode("utf-8").split("\n")
    except UnicodeDecodeError as e:
        line = data[:e.start].count(b"\n") + 1
        raise MapError(f"{src.where(line)}: byte 0x{data[e.start]:02x} is not UTF-8 text")


def split_words(text, src, line):
    try:
        return shlex.split(text, comments=True)
    except ValueError as e:  # an unclosed quote, or a backslash at the end of the line
        what = "a quote is not closed" if "quotation" in str(e) else "the line ends in a backslash"
        raise MapError(f"{src.where(line)}: {what}")


def parse_source(path):
    src = MapSource(path)
    lines = read_lines(path, src)
    i = 0
    while i < len(lines):
        raw = lines[i]
        n = i + 1
        i += 1
        text = raw.strip()
        if not text or text.startswith("#"):  # outside the grid block '#' starts a comment
            continue
        words = split_words(text, src, n)
        if not words:
            continue
        key = words[0]
        if key == "map":
            if len(words) != 2:
                raise MapError(f"{src.where(n)}: map needs one name")
            src.name = words[1]
        elif key == "cell":
            if len(words) != 2:
                raise MapError(f"{src.where(n)}: cell needs a size")
            src.cell = parse_number(words[1], "cell", 0, CELL_MAX, src, n, above_low=True)
        elif key in SPELL_LISTS:
            values = []
            for w in words[1:]:
                if w not in SPELLS:
                    raise MapError(f"{src.where(n)}: unknown power '{w}' (one of {', '.join(SPELLS)})")
                values.append(SPELLS[w])
            src.spells[key] = values
        elif key == "grid":
            if src.grid:
                raise MapError(f"{src.where(n)}: a second grid")
            block = []
            start = n
            while i < len(lines) and lines[i].strip() != "end":
                block.append((i + 1, lines[i].rstrip()))
                i += 1
            if i >= len(lines):
                raise MapError(f"{src.where(start)}: grid without 'end'")
            i += 1
            rows = [(ln, t) for ln, t in block if t.strip()]
            if not rows:
                raise MapError(f"{src.where(start)}: empty grid")
            indent = min(len(t) - len(t.lstrip(" ")) for _, t in rows)
            for ln, t in block:
                t = t[indent:]
                bad = [c for c in t if c not in CELLS]
                if bad:
                    raise MapError(f"{src.where(ln)}: unknown cell '{bad[0]}' (cells: # . S E T and space)")
                src.grid.append(t)
            while src.grid and not src.grid[-1].strip():
                src.grid.pop()
        elif key == "thing":
            src.things.append(parse_thing(words, src, n))
        elif key == "route":
            if len(words) < 3:
                raise MapError(f"{src.where(n)}: route needs a name and at least one target")
            if not re.fullmatch(r"[A-Za-z0-9_]+", words[1]):
                raise MapError(f"{src.where(n)}: route name '{words[1]}' must be a plain name (it names a file)")
            targets = []
            due = None  # an "at:T" holds the next leg until T seconds of the runner's clock
            for w in words[2:]:
                if w.startswith("at:"):
                    try:
                        due = float(w[3:])
                    except ValueError:
                        raise MapError(f"{src.where(n)}: '{w}' needs seconds, as in at:12")
                    if not math.isfinite(due) or due > WAIT_MAX:
                        raise MapError(f"{src.where(n)}: '{w}' needs seconds up to {r6(WAIT_MAX)}")
                    if due < ROUTE_START:
                        raise MapError(f"{src.where(n)}: '{w}' comes before the level starts (at:{ROUTE_START})")
                    continue
                targets.append((w if w == "exit" or w.startswith("@") else parse_cell(w, src, n), due))
                due = None
            if due is not None:
                raise MapError(f"{src.where(n)}: route {words[1]} ends with a wait and no leg after it")
            if any(r[0] == words[1] for r in src.routes):
                raise MapError(f"{src.where(n)}: a second route named '{words[1]}'")
            src.routes.append((words[1], targets, n))
        elif key == "view":
            if len(words) < 2:
                raise MapError(f"{src.where(n)}: view needs at least one target")
            for w in words[1:]:
                src.views.append(("exit" if w == "exit" else parse_cell(w, src, n), n))
        else:
            raise MapError(f"{src.where(n)}: unknown line '{key}'")
    if not src.name:
        raise MapError(f"{src.where(1)}: no 'map <name>' line")
    if not src.grid:
        raise MapError(f"{src.where(1)}: no grid")
    return src


def parse_thing(words, src, n):
    # thing <Kind> <id> at <col>,<row> [yaw <deg>] [scale x,y,z] [set [Path:]Component.field=value]...
    if len(words) < 5 or words[3] != "at":
        raise MapError(f"{src.where(n)}: expected 'thing <Kind> <id> at <col>,<row> ...'")
    kind, ident = words[1], words[2]
    if not re.fullmatch(r"[A-Za-z0-9_]+(/[A-Za-z0-9_]+)*", kind):
        raise MapError(f"{src.where(n)}: thing kind '{kind}' must be a template path such as Elements/Door")
    if not re.fullmatch(r"[A-Za-z][A-Za-z0-9_]*", ident):
        raise MapError(f"{src.where(n)}: thing id '{ident}' must be a plain name")
    t = Thing(kind, ident, parse_cell(words[4], src, n), n)
    rest = words[5:]
    k = 0
    while k < len(rest):
        w = rest[k]
        if w in ("yaw", "scale", "set") and k + 1 >= len(rest):
            raise MapError(f"{src.where(n)}: '{w}' needs a value")
        if w == "yaw":
            t.yaw = parse_number(rest[k + 1], "yaw", -YAW_MAX, YAW_MAX, src, n)
        elif w == "scale":
            parts = rest[k + 1].split(",")
            if len(parts) != 3:
                raise MapError(f"{src.where(n)}: scale needs x,y,z")
            t.scale = [parse_number(v, "scale", 0, SCALE_MAX, src, n, above_low=True) for v in parts]
        elif w == "set":
            m = re.fullmatch(r"(?:([^:=]+):)?([A-Za-z_][A-Za-z0-9_]*)\.([A-Za-z_][A-Za-z0-9_]*)=(.*)", rest[k + 1])
            if not m:
                raise MapError(f"{src.where(n)}: expected set [Path:]Component.field=value, not '{rest[k + 1]}'")
            t.sets.append((m.group(1) or ".", m.group(2), m.group(3), m.group(4)))
        else:
            raise MapError(f"{src.where(n)}: unknown thing option '{w}'")
        k += 2
    return t


class Layout:
    """Grid cells to world positions: the spawn cell is the origin, the grid's top row is far away (+z)."""

    def __init__(self, src):
        self.src = src
        self.rows = len(src.grid)
        self.cols = max(len(r) for r in src.grid)
        spawns = self.find(SPAWN)
        if len(spawns) != 1:
            raise MapError(f"{src.where(1)}: {src.name} needs exactly one spawn cell S, found {len(spawns)}")
        exits = self.find(EXIT)
        if len(exits) != 1:
            raise MapError(f"{src.where(1)}: {src.name} needs exactly one exit cell E, found {len(exits)}")
        self.spawn, self.exit = spawns[0], exits[0]

    def at(self, col, row):
        if 0 <= row < self.rows and 0 <= col < len(self.src.grid[row]):
            return self.src.grid[row][col]
        return VOID

    def find(self, kind):
        return [(c, r) for r, line in enumerate(self.src.grid) for c, ch in enumerate(line) if ch == kind]

    def world(self, col, row):
        c = self.src.cell
        return (col - self.spawn[0]) * c, (self.spawn[1] - row) * c

    def cell_of(self, x, z):
        c = self.src.cell
        return math.floor(x / c + self.spawn[0] + 0.5), math.floor(self.spawn[1] - z / c + 0.5)


def merge_rects(cells):
    """Greedy cover of a cell set by rectangles: rows first, then grown downwards. Returns (col, row, w, h)."""
    left = set(cells)
    rects = []
    for col, row in sorted(cells, key=lambda p: (p[1], p[0])):
        if (col, row) not in left:
            continue
        w = 1
        while (col + w, row) in left:
            w += 1
        h = 1
        while all((col + k, row + h) in left for k in range(w)):
            h += 1
        for dr in range(h):
            for dc in range(w):
                left.discard((col + dc, row + dr))
        rects.append((col, row, w, h))
    return rects


def box_node(template, name, layout, rect, height, y):
    col, row, w, h = rect
    x0, z0 = layout.world(col, row)
    c = layout.src.cell
    cx = x0 + (w - 1) * c / 2
    cz = z0 - (h - 1) * c / 2
    return {"template": template, "name": name, "position": [r6(cx), r6(y), r6(cz)],
            "scale": [r6(w * c), r6(height), r6(h * c)]}


def to_local(thing, x, z):
    """A world point on the floor in the thing's own frame (its yaw and scale undone)."""
    px, pz = thing.world
    dx, dz = x - px, z - pz
    a = math.radians(thing.yaw)
    lx, lz = dx * math.cos(a) - dz * math.sin(a), dx * math.sin(a) + dz * math.cos(a)
    if thing.scale:
        lx, lz = lx / thing.scale[0], lz / thing.scale[2]
    return [r6(lx), 0, r6(lz)]


def parse_value(raw, src, thing, ids, layout):
    if raw.startswith("@"):
        target = raw[1:]
        if target not in ids:
            raise MapError(f"{src.where(thing.line)}: {thing.id} links to '{target}', which is not a thing of this map")
        return target  # things are direct children of the map root, so the id is the path
    m = re.fullmatch(r"cells\((.*)\)", raw)
    if m:
        points = []
        for part in m.group(1).split(";"):
            col, row = parse_cell(part.strip(), src, thing.line)
            x, z = layout.world(col, row)
            points.append([r6(x), 0, r6(z)])
        return points
    m = re.fullmatch(r"path\((.*)\)", raw)
    if m:
        # Points of a child that moves with the thing (a guard's patrol path): in the thing's own frame.
        points = []
        for part in m.group(1).split(";"):
            col, row = parse_cell(part.strip(), src, thing.line)
            if layout.at(col, row) in (WALL, VOID):
                raise MapError(f"{src.where(thing.line)}: {thing.id}'s path has a point on cell {col},{row}, which is not floor")
            points.append(to_local(thing, *layout.world(col, row)))
        return points
    m = re.fullmatch(r"cell\((.*)\)", raw)
    if m:
        col, row = parse_cell(m.group(1).strip(), src, thing.line)
        x, z = layout.world(col, row)
        return [r6(x), 0, r6(z)]
    try:
        value = json.loads(raw)
    except (ValueError, RecursionError):
        return raw  # a plain word is a text
    fault = unstorable(value)
    if fault:
        raise MapError(f"{src.where(thing.line)}: {thing.id}: '{raw}' holds {fault}")
    return value


def unstorable(value):
    """What in a JSON value no template can hold (the JSON reader takes NaN, Infinity, 1e400 and lone UTF-16
    halves), or None."""
    todo = [value]
    while todo:
        v = todo.pop()
        if isinstance(v, bool):
            continue
        if isinstance(v, (int, float)) and not abs(v) <= FLOAT_MAX:  # also NaN; ints compare exactly
            return "a number no float can hold"
        if isinstance(v, str):
            try:
                v.encode("utf-8")
            except UnicodeEncodeError:
                return "a text that is not UTF-8"
        if isinstance(v, dict):
            todo.extend(v.keys())
            todo.extend(v.values())
        elif isinstance(v, list):
            todo.extend(v)
    return None


def kind_of(value):
    """The kind of a JSON value as the element templates give it to a field (None: a link or resource left unset)."""
    if isinstance(value, bool):
        return "a boolean"
    if isinstance(value, (int, float)):
        return "a number"
    if isinstance(value, str):
        return "a text"
    if isinstance(value, dict):
        return "an object"
    if isinstance(value, list):
        if value and all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in value):
            return "a list of numbers"
        if value and all(isinstance(v, list) for v in value):
            return "a list of lists"
        return "a list"
    return None


def kind_fits(kind, known):
    """Whether a value of this kind may go where the templates show the known kinds."""
    if None in known or kind in known:
        return True
    lists = {"a list", "a list of numbers", "a list of lists"}
    if kind in lists:  # an empty or mixed list fits any list; a list of something fits a list of anything
        return kind == "a list" and bool(known & lists) or "a list" in known
    return kind is None and not known <= {"a boolean", "a number"}


class Elements:
    """What the templates in resources/ say about the components a `set` line changes: the objects and components
    of each element template (nested copies included), and every field each component type is given anywhere with
    the kinds of value it takes there. A field no template gives is unknown to the tool; an element template names
    a link it leaves unset as null."""

    def __init__(self, resources):
        self.resources = resources
        self.trees = {}
        self.fields = None

    def _read(self, template):
        path = os.path.join(self.resources, template + ".template.json")
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError) as e:
            raise MapError(f"{os.path.relpath(path, ROOT)}: cannot be read as a template: {e}")

    def tree(self, template, depth=0):
        """{"name", "components": [type...], "children": [...]} of a template with its nested copies."""
        if template not in self.trees:
            if depth > 64:
                raise MapError(f"templates nest too deep at {template}")
            self.trees[template] = self._node(self._read(template), template.rsplit("/", 1)[-1], depth)
        return self.trees[template]

    def _node(self, node, fallback, depth):
        if not isinstance(node, dict):
            return {"name": fallback, "components": [], "children": []}
        if isinstance(node.get("template"), str):
            base = self.tree(node["template"], depth + 1)
            out = {"name": base["name"], "components": list(base["components"]), "children": list(base["children"])}
        else:
            out = {"name": fallback, "components": [], "children": []}
        if isinstance(node.get("name"), str):
            out["name"] = node["name"]
        out["components"] += [c.get("type") for c in node.get("components", []) if isinstance(c, dict)]
        out["children"] += [self._node(c, "GameObject", depth) for c in node.get("children", [])]
        return out

    @staticmethod
    def find(tree, path):
        """The object at a path inside a template, as the engine looks it up (names, "." and "[k]")."""
        for seg in path.split("/"):
            if seg in ("", "."):
                continue
            m = re.fullmatch(r"\[(\d+)\]", seg)
            kids = tree["children"]
            if m:
                tree = kids[int(m.group(1))] if int(m.group(1)) < len(kids) else None
            else:
                tree = next((k for k in kids if k["name"] == seg), None)
            if tree is None:
                return None
        return tree

    def field_kinds(self):
        """{component type: {field: set of kinds}} from every template and scene but the generated maps."""
        if self.fields is None:
            self.fields = {}
            maps = os.path.join(self.resources, "Maps") + os.sep
            for folder, _, names in os.walk(self.resources):
                for name in sorted(names):
                    path = os.path.join(folder, name)
                    if path.startswith(maps) or not name.endswith((".template.json", ".scene.json")):
                        continue
                    try:
                        with open(path, encoding="utf-8") as f:
                            self._collect(json.load(f))
                    except (OSError, ValueError):
                        continue  # the engine's own checks name a broken resource
        return self.fields

    def _collect(self, node):
        todo = [node]
        while todo:
            n = todo.pop()
            if not isinstance(n, dict):
                continue
            entries = [(c.get("type"), c) for c in n.get("components", []) if isinstance(c, dict)]
            entries += [(o.get("type"), o.get("fields", {})) for o in n.get("overrides", []) if isinstance(o, dict)]
            for comp, fields in entries:
                if not isinstance(comp, str) or not isinstance(fields, dict):
                    continue
                known = self.fields.setdefault(comp, {})
                for field, value in fields.items():
                    if field not in ("type", "enabled"):
                        known.setdefault(field, set()).add(kind_of(value))
            todo.extend(n.get("children", []) + n.get("objects", []))

    def check_set(self, where, thing, template, path, comp, field, value, raw):
        target = self.find(self.tree(template), path)
        if target is None or comp not in target["components"]:
            at = "" if path == "." else f" at '{path}'"
            raise MapError(f"{where}: {thing.id}: {template} has no {comp}{at}")
        fields = self.field_kinds().get(comp, {})
        if field not in fields:
            close = difflib.get_close_matches(field, fields, n=1)
            hint = f" (did you mean '{close[0]}'?)" if close else ""
            raise MapError(f"{where}: {thing.id}: {comp} has no field '{field}'{hint}")
        known = fields[field]
        kind = kind_of(value)
        if not kind_fits(kind, known):
            takes = " or ".join(sorted(k for k in known if k))
            raise MapError(f"{where}: {thing.id}: {comp}.{field} takes {takes}, not {kind or 'null'} '{raw}'")


ELEMENTS = {}


def elements():
    """The element templates of the resources folder in use (tests may point RESOURCES elsewhere)."""
    if RESOURCES not in ELEMENTS:
        ELEMENTS[RESOURCES] = Elements(RESOURCES)
    return ELEMENTS[RESOURCES]


def walkable(ch):
    return ch in (FLOOR, SPAWN, EXIT)


def check_reachable(layout):
    """A path of floor cells (traps avoided) leads from the spawn to the exit."""
    seen = {layout.spawn}
    todo = deque([layout.spawn])
    while todo:
        col, row = todo.popleft()
        if (col, row) == layout.exit:
            return
        for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            nxt = (col + dc, row + dr)
            if nxt not in seen and walkable(layout.at(*nxt)):
                seen.add(nxt)
                todo.append(nxt)
    raise MapError(f"{layout.src.where(1)}: no way from the spawn to the exit that avoids walls and traps")


def check_segment(layout, a, b, avoid, message, line, radius=PLAYER_RADIUS, allow=None):
    """Walks the segment a-b with the given half width; every cell touched (but `allow`) must be free of what
    `avoid` holds. `message` starts the refusal."""
    src = layout.src
    (ax, az), (bx, bz) = a, b
    length = math.hypot(bx - ax, bz - az)
    steps = max(1, int(length / 0.1))
    for s in range(steps + 1):
        t = s / steps
        x, z = ax + (bx - ax) * t, az + (bz - az) * t
        for ox, oz in ((0, 0), (radius, 0), (-radius, 0), (0, radius), (0, -radius)):
            col, row = layout.cell_of(x + ox, z + oz)
            ch = layout.at(col, row)
            if ch in avoid and (col, row) != allow:
                what = {WALL: "a wall", VOID: "the void", TRAP: "a trap"}[ch]
                raise MapError(f"{src.where(line)}: {message} {what} at cell {col},{row}")


def check_views(layout):
    """Each `view` target lies in plain sight of the spawn: nothing but floor on the straight line between."""
    for target, line in layout.src.views:
        cell = layout.exit if target == "exit" else target
        if layout.at(*cell) in (WALL, VOID):
            raise MapError(f"{layout.src.where(line)}: view target {cell[0]},{cell[1]} is not on the floor")
        check_segment(layout, layout.world(*layout.spawn), layout.world(*cell), {WALL, VOID, TRAP},
                      f"the view from the spawn to {cell[0]},{cell[1]} is blocked by", line, radius=0, allow=cell)


def route_preamble(map_name):
    """The taps from Home into the level that plays the map (level n + 1 plays map n)."""
    level = int(map_name[3:]) + 1
    closes = [dict(RATE_POPUP_CLOSE)] if level >= RATE_POPUP_FROM_LEVEL else []
    return closes + [dict(s) for s in ROUTE_PREAMBLE]


def build_routes(layout):
    src = layout.src
    scripts = {}
    things = {t.id: t for t in src.things}
    for name, targets, line in src.routes:
        pos = layout.world(*layout.spawn)
        steps = route_preamble(src.name)
        at = ROUTE_START
        for k, (target, due) in enumerate(targets):
            last = k == len(targets) - 1
            within = ROUTE_WITHIN
            if target == "exit":
                col, row = layout.exit
                action = {"walkTo": "TriggerEnd"}
            elif isinstance(target, str):
                thing = things.get(target[1:])
                if not thing:
                    raise MapError(f"{src.where(line)}: route {name} walks to '{target}', which is not a thing of this map")
                col, row = thing.cell
                action = {"walkTo": thing.id}
                within = ROUTE_WITHIN_THING
            else:
                col, row = target
                x, z = layout.world(col, row)
                action = {"walkTo": [r6(x), r6(z)]}
            ch = layout.at(col, row)
            nxt = layout.world(col, row)
            # The last leg of a losing route may end on a trap; nothing else may cross one.
            avoid = {WALL, VOID} if (last and ch == TRAP) else {WALL, VOID, TRAP}
            check_segment(layout, pos, nxt, avoid, f"route {name} runs into", line)
            pos = nxt
            # Every leg is due at the same moment: the runner starts a walk only once the one before it ended. A
            # later moment makes the player wait where the last leg left it (for a patrol to pass); the runner
            # orders lines by their moment, so the legs after a wait are due no earlier.
            if due is not None:
                at = max(at, due)
            steps.append({"at": r6(at), **action, "within": within, "timeout": ROUTE_TIMEOUT})
        scripts[f"{src.name}.jsonl" if name == "win" else f"{src.name}-{name}.jsonl"] = (
            "".join(json.dumps(s, separators=(",", ":")) + "\n" for s in steps))
    if not any(r[0] == "win" for r in src.routes):
        raise MapError(f"{src.where(1)}: {src.name} has no 'route win'")
    return scripts


def build_template(src):
    layout = Layout(src)
    check_reachable(layout)
    check_views(layout)
    children = []
    sx, sz = layout.world(*layout.spawn)
    children.append({"template": "Level/SpawnPoint", "name": "SpawnPointPlayer", "position": [r6(sx), 0, r6(sz)]})

    ground = [(c, r) for r, line in enumerate(src.grid) for c, ch in enumerate(line) if ch != VOID]
    for k, rect in enumerate(merge_rects(ground)):
        children.append(box_node("Level/Floor", f"Floor{k}", layout, rect, FLOOR_THICKNESS, -FLOOR_THICKNESS / 2))
    for k, rect in enumerate(merge_rects(layout.find(WALL))):
        children.append(box_node("Level/Wall", f"Wall{k}", layout, rect, WALL_HEIGHT, WALL_HEIGHT / 2))
    for k, (col, row) in enumerate(layout.find(TRAP)):
        x, z = layout.world(col, row)
        children.append({"template": "Level/Trap", "name": f"Trap{k}", "position": [r6(x), 0, r6(z)]})
    ex, ez = layout.world(*layout.exit)
    children.append({"template": "Level/ExitTrigger", "name": "TriggerEnd", "position": [r6(ex), 0, r6(ez)]})

    names = {c["name"] for c in children}
    ids = set()
    for t in src.things:
        if t.id in names or t.id in ids:
            raise MapError(f"{src.where(t.line)}: the name '{t.id}' is taken")
        ids.add(t.id)
    for t in src.things:
        template = t.kind if "/" in t.kind else f"Level/{t.kind}"
        if not os.path.exists(os.path.join(RESOURCES, template + ".template.json")):
            raise MapError(f"{src.where(t.line)}: no element template {template}")
        if layout.at(*t.cell) == VOID:
            raise MapError(f"{src.where(t.line)}: {t.id} stands on the void at {t.cell[0]},{t.cell[1]}")
        x, z = layout.world(*t.cell)
        t.world = (x, z)
        node = {"template": template, "name": t.id, "position": [r6(x), 0, r6(z)]}
        if t.yaw:
            node["rotation"] = [0, r6(t.yaw), 0]
        if t.scale:
            node["scale"] = [r6(v) for v in t.scale]
        overrides = {}
        for path, comp, field, raw in t.sets:
            ov = overrides.setdefault((path, comp), {"path": path, "type": comp, "fields": {}})
            value = parse_value(raw, src, t, ids, layout)
            elements().check_set(src.where(t.line), t, template, path, comp, field, value, raw)
            ov["fields"][field] = value
        if overrides:
            node["overrides"] = list(overrides.values())
        children.append(node)

    root = {
        "name": src.name,
        "components": [{"type": "Map", **{k: src.spells[k] for k in SPELL_LISTS}}],
        "children": children,
    }
    return layout, root


def dump_template(root):
    """One line per child keeps diffs of regenerated maps small and readable."""
    head = {k: v for k, v in root.items() if k != "children"}
    parts = ["{"]
    for k, v in head.items():
        parts.append(f"  {json.dumps(k)}: {json.dumps(v, separators=(', ', ': '))},")
    parts.append('  "children": [')
    kids = [json.dumps(c, separators=(", ", ": ")) for c in root["children"]]
    parts.append(",\n".join("    " + k for k in kids))
    parts.append("  ]")
    parts.append("}")
    return "\n".join(parts) + "\n"


def compile_all(sources_dir):
    """{relative output path: text} for every map; raises MapError on the first bad source."""
    if not os.path.isdir(sources_dir):
        raise MapError(f"{sources_dir}: there is no folder of map sources here")
    files = sorted(f for f in os.listdir(sources_dir) if f.endswith(".map"))
    if not files:
        raise MapError(f"no map sources in {sources_dir}")
    templates, routes = {}, {}
    numbers = []
    for f in files:
        src = parse_source(os.path.join(sources_dir, f))
        if src.name + ".map" != f:
            raise MapError(f"{src.where(1)}: the map is named {src.name} but its file is {f}")
        m = re.fullmatch(r"Map(0|[1-9]\d*)", src.name)
        if not m:
            raise MapError(f"{src.where(1)}: map names are Map<N> without leading zeros, not {src.name}")
        numbers.append(int(m.group(1)))
        layout, root = build_template(src)
        templates[f"{src.name}.template.json"] = dump_template(root)
        routes.update(build_routes(layout))
    numbers.sort()
    # Floors are authored in parallel, so a later map may land before an earlier one; the game needs Map0.
    if numbers[0] != 0:
        raise MapError(f"maps are numbered from 0, found {numbers}")
    return templates, routes


def write_all(files, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, text in files.items():
        with open(os.path.join(out_dir, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


def stale_files(files, out_dir, pattern):
    """Generated files that differ from or are missing in out_dir, and files there matching pattern that no
    source makes."""
    stale = []
    for name, text in sorted(files.items()):
        path = os.path.join(out_dir, name)
        try:
            with open(path, encoding="utf-8", newline="") as f:
                if f.read() == text:
                    continue
        except OSError:
            pass
        stale.append(path)
    if os.path.isdir(out_dir):
        for name in sorted(os.listdir(out_dir)):
            if re.fullmatch(pattern, name) and name not in files:
                stale.append(os.path.join(out_dir, name) + " (no source makes it)")
    return stale


def main(argv):
    p = argparse.ArgumentParser(description="Compiles maps/*.map into map templates and route scripts.")
    p.add_argument("--sources", default=SOURCES, help="folder of the map sources (default: maps/)")
    p.add_argument("--out", default=MAPS_OUT, help="folder for Map<N>.template.json (default: resources/Maps)")
    p.add_argument("--routes", default=ROUTES_OUT, help="folder for the route scripts (default: tests/game/e2e/routes)")
    p.add_argument("--check", action="store_true", help="write nothing; fail when a generated file is stale")
    a = p.parse_args(argv)
    try:
        templates, routes = compile_all(a.sources)
    except MapError as e:
        print(f"mapc: {e}", file=sys.stderr)
        return 2
    if a.check:
        stale = stale_files(templates, a.out, r"Map\d+\.template\.json")
        stale += stale_files(routes, a.routes, r"Map\d+(-[^.]+)?\.jsonl")
        for s in stale:
            print(f"mapc: stale: {os.path.relpath(s, ROOT) if s.startswith(ROOT) else s}", file=sys.stderr)
        if stale:
            print("mapc: run tools/mapc.py and commit what it writes", file=sys.stderr)
            return 1
        return 0
    write_all(templates, a.out)
    write_all(routes, a.routes)
    print(f"mapc: {len(templates)} maps, {len(routes)} routes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
