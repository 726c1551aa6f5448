#!/usr/bin/env python3
"""Checks the layer picture on the fixture tree of tests/fixtures/layers: the arrows it draws, and the upward
include it names."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
LAYERS = os.path.join(HERE, "..", "..", "tools", "layers.py")
FIXTURE = os.path.join(HERE, "..", "fixtures", "layers")


def run(*args):
    return subprocess.run([sys.executable, LAYERS, *args], capture_output=True, text=True)


class Picture(unittest.TestCase):
    def test_text_and_dot_draw_the_includes_in_the_declared_order(self):
        text = run("--root", FIXTURE).stdout.splitlines()
        arrows = {line.split("->")[0].strip(): line.split("->")[1].split() for line in text}
        # Top of the stack first; the layer's own top-level files stand above its folders.
        self.assertEqual(list(arrows), ["game", "game_high", "game_low", "platform_engine"])
        self.assertEqual(arrows["game"], ["game_high", "game_low"])
        self.assertEqual(arrows["game_low"], ["game_high", "(UP", "x1)", "platform_engine"])
        self.assertEqual(arrows["platform_engine"], ["(nothing)"])
        dot = run("--root", FIXTURE, "--dot").stdout
        self.assertIn('"game_low" -> "game_high" [color=red, label="up"];', dot)
        self.assertIn('"game_high" -> "game_low";', dot)
        self.assertIn('subgraph "cluster_platform"', dot)


class Check(unittest.TestCase):
    def check(self, change):
        with tempfile.TemporaryDirectory() as work:
            tree = os.path.join(work, "src")
            shutil.copytree(FIXTURE, tree)
            change(tree)
            return run("--root", tree, "--check")

    def test_upward_includes_are_named_by_file_and_line(self):
        def no_upward(tree):
            with open(os.path.join(tree, "game/low/Low.h"), encoding="utf-8") as f:
                text = f.read()
            with open(os.path.join(tree, "game/low/Low.h"), "w", encoding="utf-8") as f:
                f.write(text.replace('#include "game/high/High.h"\n', ""))

        def in_sub_folder(tree):
            no_upward(tree)
            with open(os.path.join(tree, "game/low/detail/Parts.cpp"), "a", encoding="utf-8") as f:
                f.write('#include "game/Game.h"\n#include "tests/support/TestSupport.h"\n')

        # (case, change, exit code, what it prints)
        cases = [
            ("as committed", lambda tree: None, 1, ["game/low/Low.h:4: game_low includes game_high, which stands above it"]),
            ("all down", no_upward, 0, ["4 libraries, 4 arrows, all pointing down"]),
            ("a sub-folder belongs to its library; tests/ is no library", in_sub_folder, 1,
             ["game/low/detail/Parts.cpp:4: game_low includes game, which stands above it"]),
        ]
        for name, change, code, lines in cases:
            with self.subTest(name):
                result = self.check(change)
                self.assertEqual(result.returncode, code, result.stdout + result.stderr)
                self.assertEqual(result.stdout.splitlines(), lines)


if __name__ == "__main__":
    unittest.main()
