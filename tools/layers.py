#!/usr/bin/env python3
"""Draws the picture of the libraries from the include lines of their sources and headers.

    tools/layers.py            the libraries of each layer, top to bottom, each with the libraries it includes
    tools/layers.py --dot      the same picture in Graphviz DOT (upward arrows drawn red)
    tools/layers.py --check    exit 1 naming the file and line of every include that points up

    tools/layers.py --root DIR another tree laid out the same way (the layers' ranks stay this repository's)

The order is the one the build declares: the layers by the ranks in cmake/Qorvin.cmake, the libraries of a layer
by its qv_layer(...) list (bottom first); a layer's own top-level files form a library above its folders, and
app/ is one library. An include points up when it names a library above the one it is in; the configure refuses
the same includes (qv_check_includes in cmake/Qorvin.cmake). Only the Python standard library is used.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_ranks():
    """{layer: rank} from the set(QV_LAYER_RANK_<layer> <n>) lines of this repository's cmake/Qorvin.cmake."""
    with open(os.path.join(ROOT, "cmake", "Qorvin.cmake"), encoding="utf-8") as f:
        text = f.read()
    return {m.group(1): int(m.group(2)) for m in re.finditer(r"set\(QV_LAYER_RANK_(\w+)\s+(\d+)\)", text)}


def layer_folders(root, layer):
    """The folders of a layer, bottom first, from the qv_layer(<layer> ...) call of its CMakeLists.txt."""
    path = os.path.join(root, layer, "CMakeLists.txt")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    m = re.search(r"qv_layer\(\s*" + re.escape(layer) + r"\b([^)]*)\)", text)
    return m.group(1).split() if m else []


class Library:
    def __init__(self, name, layer, rank, directory, recursive):
        self.name, self.layer, self.rank = name, layer, rank
        self.directory, self.recursive = directory, recursive


def libraries(root):
    """Every library, bottom of the whole stack first; a layer's top-level files make one only when there are some."""
    found = []
    for layer, rank in sorted(layer_ranks().items(), key=lambda item: item[1]):
        if not os.path.isdir(os.path.join(root, layer)):
            continue
        folders = layer_folders(root, layer)
        for i, folder in enumerate(folders):
            found.append(Library(f"{layer}_{folder}", layer, (rank, i), os.path.join(layer, folder), True))
        # The layer's own files (game/RegisterGameTypes.cpp, all of app/) stand above its folders.
        top = Library(layer, layer, (rank, len(folders)), layer, not folders)
        if any(True for _ in library_files(root, top, {lib.directory for lib in found})):
            found.append(top)
    return found


def library_files(root, lib, all_dirs):
    """The sources and headers of a library; a folder that is another library's is left out."""
    top = os.path.join(root, lib.directory)
    for dirpath, dirnames, filenames in os.walk(top):
        rel = os.path.relpath(dirpath, root)
        if dirpath != top and (not lib.recursive or rel in all_dirs):
            dirnames[:] = []
            continue
        dirnames[:] = sorted(d for d in dirnames if os.path.relpath(os.path.join(dirpath, d), root) not in all_dirs)
        for name in sorted(filenames):
            if name.endswith(SOURCE_EXTENSIONS):
                yield os.path.relpath(os.path.join(dirpath, name), root)
        if not lib.recursive:
            dirnames[:] = []


def target_of(include, by_name, layers):
    """The library an include names, or None for a file of no library (third-party, tests, tools)."""
    parts = include.split("/")
    if len(parts) < 2 or parts[0] not in layers:
        return None
    if len(parts) > 2 and f"{parts[0]}_{parts[1]}" in by_name:
        return by_name[f"{parts[0]}_{parts[1]}"]
    return by_name.get(parts[0])


def scan(root):
    """(libraries, edges): edges[(source, target)] lists the (file, line) of each include."""
    libs = libraries(root)
    by_name = {lib.name: lib for lib in libs}
    layers = {lib.layer for lib in libs}
    all_dirs = {lib.directory for lib in libs}
    edges = defaultdict(list)
    for lib in libs:
        for path in library_files(root, lib, all_dirs):
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    target = target_of(m.group(1), by_name, layers) if m else None
                    if target and target is not lib:
                        edges[(lib.name, target.name)].append((path, number))
    return libs, edges


def upward(libs, edges):
    rank = {lib.name: lib.rank for lib in libs}
    return sorted((s, t) for (s, t) in edges if rank[t] > rank[s])


def text_picture(libs, edges):
    up = set(upward(libs, edges))
    rank = {lib.name: lib.rank for lib in libs}
    lines = []
    for lib in reversed(libs):
        targets = sorted((t for (s, t) in edges if s == lib.name), key=lambda t: rank[t], reverse=True)
        marks = [f"{t} (UP x{len(edges[(lib.name, t)])})" if (lib.name, t) in up else t for t in targets]
        lines.append(f"{lib.name:<18} -> {' '.join(marks) if marks else '(nothing)'}")
    return "\n".join(lines)


def dot_picture(libs, edges):
    up = set(upward(libs, edges))
    out = ["digraph layers {", "  rankdir=BT;", "  node [shape=box];"]
    for layer in dict.fromkeys(lib.layer for lib in libs):
        out.append(f'  subgraph "cluster_{layer}" {{ label="{layer}";')
        out.extend(f'    "{lib.name}";' for lib in libs if lib.layer == layer)
        out.append("  }")
    for (s, t), where in sorted(edges.items()):
        style = ' [color=red, label="up"]' if (s, t) in up else ""
        out.append(f'  "{s}" -> "{t}"{style};  // {len(where)} includes')
    out.append("}")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--dot", action="store_true", help="print Graphviz DOT instead of text")
    parser.add_argument("--check", action="store_true", help="exit 1 on an include that points up")
    parser.add_argument("--root", default=ROOT, help="the source tree (default: this repository)")
    args = parser.parse_args()
    libs, edges = scan(args.root)
    if not libs:
        print(f"no layers found under {args.root}", file=sys.stderr)
        return 2
    if args.check:
        up = upward(libs, edges)
        for s, t in up:
            for path, number in edges[(s, t)]:
                print(f"{path}:{number}: {s} includes {t}, which stands above it")
        if up:
            return 1
        print(f"{len(libs)} libraries, {len(edges)} arrows, all pointing down")
        return 0
    print(dot_picture(libs, edges) if args.dot else text_picture(libs, edges))
    return 0


if __name__ == "__main__":
    sys.exit(main())
