#!/usr/bin/env python3
"""The configure refuses a library that uses one above it, naming the file and line of each upward include.

Usage: layer_check_test.py CMAKE SOURCE_DIR. Each case configures a copy of tests/fixtures/layers (a platform
layer and a game layer of two folders, built with SOURCE_DIR's cmake/Qorvin.cmake), changed as the case says.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

CMAKE, SOURCE = sys.argv[1], os.path.abspath(sys.argv[2])
FIXTURE = os.path.join(SOURCE, "tests", "fixtures", "layers")
UPWARD = '#include "game/high/High.h"\n'


def drop_upward(tree):
    edit(tree, "game/low/Low.h", lambda text: text.replace(UPWARD, ""))


def edit(tree, path, change):
    with open(os.path.join(tree, path), encoding="utf-8") as f:
        text = f.read()
    with open(os.path.join(tree, path), "w", encoding="utf-8") as f:
        f.write(change(text))


def append(path, line):
    return lambda tree: (drop_upward(tree), edit(tree, path, lambda text: text + line))


# (what the case is, how the copy is changed, None when the configure passes or the patterns its error shows)
CASES = [
    ("as committed: a header includes the folder above its own", lambda tree: None,
     [r"game_low \(game/low\) includes a library above it", r"game/low/Low\.h:4: includes \"game/high/High\.h\"",
      r"high stands above it in qv_layer\(game low high\)"]),
    ("every include points down; the layer's own files include all its folders, the game the platform",
     drop_upward, None),
    ("a source in a sub-folder of the library, two upward lines",
     append("game/low/detail/Parts.cpp", "\n" + UPWARD + '#include "game/Game.h"\n'),
     [r"game/low/detail/Parts\.cpp:5: includes \"game/high/High\.h\"",
      r"game/low/detail/Parts\.cpp:6: includes \"game/Game\.h\": game/ stands above it"]),
    ("a lower layer includes a higher one", append("platform/engine/Engine.cpp", '  #  include "game/low/Low.h"\n'),
     [r"platform/engine/Engine\.cpp:4: includes \"game/low/Low\.h\": the game layer stands above the platform layer"]),
    ("a folder the layer's order does not name", append("game/high/High.cpp", '#include "game/side/Side.h"\n'),
     [r"game/high/High\.cpp:4: includes \"game/side/Side\.h\": qv_layer\(game \.\.\.\) names no folder side"]),
    ("an upward link", lambda tree: (drop_upward(tree), edit(
        tree, "game/low/CMakeLists.txt", lambda text: text.replace("DEPS platform_engine", "DEPS platform_engine game_high"))),
     [r"game_low \(game/low\) must not depend on game_high: high stands above it in qv_layer\(game low high\)"]),
    ("a link to the layer's own top library", lambda tree: (drop_upward(tree), edit(
        tree, "game/high/CMakeLists.txt", lambda text: text.replace("DEPS game_low", "DEPS game_low game"))),
     [r"game_high \(game/high\) must not depend on game: game/ stands above it"]),
]


class LayerCheck(unittest.TestCase):
    def test_cases(self):
        for name, change, errors in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as work:
                tree = os.path.join(work, "src")
                shutil.copytree(FIXTURE, tree)
                change(tree)
                run = subprocess.run([CMAKE, "-S", tree, "-B", os.path.join(work, "build"), f"-DQV_SOURCE_DIR={SOURCE}"],
                                     capture_output=True, text=True)
                # CMake wraps its messages: read them as one line.
                said = re.sub(r"\s+", " ", run.stderr)
                if errors is None:
                    self.assertEqual(run.returncode, 0, run.stderr)
                    self.assertNotIn("includes a library above it", said)
                else:
                    self.assertNotEqual(run.returncode, 0, "the configure went through")
                    for pattern in errors:
                        self.assertRegex(said, pattern)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
