#!/usr/bin/env python3
"""Every fixed label of the game's screens and the toolkit's windows is translated in every shipped language, and
keyed by its English text, which a language without a table shows.

A label (a Text or RichText) either carries an I18nElement, whose key (the label's text) every language's table,
merged with its base table, translates; or it is filled in from code (a field of the template, or of the game
scene, points at it); or it holds no letters. Usage: translated_labels_test.py RESOURCES_DIR
"""

import json
import os
import sys

TEMPLATE_DIRS = ["UI", "Tessarel"]
SCENE = "Scenes/Game.scene.json"
TEXT_TYPES = ("Text", "RichText")


def load_tables(resources, errors):
    """Language code -> merged table (main entries win over the base's)."""
    def read(path):
        try:
            with open(path, encoding="utf-8") as f:
                table = json.load(f)
        except (OSError, ValueError) as e:
            errors.append(f"{path}: {e}")
            return {}
        if not isinstance(table, dict) or not all(isinstance(v, str) for v in table.values()):
            errors.append(f"{path}: not an object of texts")
            return {}
        return table

    tables = {}
    main_dir = os.path.join(resources, "I18n")
    for name in sorted(os.listdir(main_dir)):
        code, ext = os.path.splitext(name)
        if ext not in (".json", ".txt"):
            continue
        merged = read(os.path.join(main_dir, name))
        base = os.path.join(resources, "I18nBase", name)
        if os.path.exists(base):
            for key, text in read(base).items():
                merged.setdefault(key, text)
        tables[code] = merged
    return tables


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings_in(v)
    elif isinstance(value, dict):
        for v in value.values():
            yield from strings_in(v)


def references(tree):
    """Every text a component field of the tree holds (object paths among them)."""
    out = set()
    stack = [tree]
    while stack:
        node = stack.pop()
        for comp in node.get("components", []):
            for key, value in comp.items():
                if key not in ("type", "text"):
                    out.update(s.split("@")[0] for s in strings_in(value))
        for o in node.get("overrides", []):
            out.update(s.split("@")[0] for s in strings_in(o.get("fields", {})))
        stack.extend(node.get("children", []))
        stack.extend(node.get("objects", []))
    return out


def labels(tree):
    """(path from the root, text, translated) of every label of the tree."""
    def walk(node, path):
        types = [c.get("type") for c in node.get("components", [])]
        for c in node.get("components", []):
            if c.get("type") in TEXT_TYPES:
                yield path, c.get("text", ""), "I18nElement" in types
        for child in node.get("children", []):
            yield from walk(child, f"{path}/{child['name']}" if path else child["name"])
    yield from walk(tree, "")


def main():
    resources = sys.argv[1]
    errors = []
    tables = load_tables(resources, errors)
    if len(tables) < 2 or "EN" not in tables or "FR" not in tables:
        errors.append(f"expected at least English and French tables, found {sorted(tables)}")
    with open(os.path.join(resources, SCENE), encoding="utf-8") as f:
        scene_refs = references(json.load(f))

    checked = 0
    for folder in TEMPLATE_DIRS:
        for name in sorted(os.listdir(os.path.join(resources, folder))):
            if not name.endswith(".template.json"):
                continue
            file = f"{folder}/{name}"
            with open(os.path.join(resources, folder, name), encoding="utf-8") as f:
                tree = json.load(f)
            refs = references(tree)
            root = tree["name"]
            for path, text, translated in labels(tree):
                where = f"{file}: {path or '.'}"
                checked += 1
                if translated:
                    for code, table in tables.items():
                        if not table.get(text):
                            errors.append(f"{where}: no {code} translation for \"{text}\"")
                elif any(ch.isalpha() for ch in text):
                    filled = path in refs or f"/Game/Canvas/{root}/{path}" in scene_refs
                    if not filled:
                        errors.append(f"{where}: \"{text}\" has no I18nElement and no code fills it")
    if checked == 0:
        errors.append("no labels found")

    # A key one language has and another lacks shows its key there.
    keys = set().union(*(t.keys() for t in tables.values())) if tables else set()
    for code, table in tables.items():
        for key in sorted(keys - table.keys()):
            errors.append(f"{code} lacks \"{key}\"")

    # A language without a table shows every key: a key that is not its English text shows as an identifier.
    for key, text in sorted(tables.get("EN", {}).items()):
        if key != text:
            errors.append(f"EN: key \"{key}\" is not its English text \"{text}\"")

    for e in errors:
        print(e)
    print(f"{checked} labels, {len(tables)} languages, {len(errors)} problems")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
