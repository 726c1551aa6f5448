#!/usr/bin/env python3
"""Checks the map compiler on small sources: what it writes, and the mistakes it refuses."""

import json
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools"))
import mapc  # noqa: E402

MAPC = os.path.join(HERE, "..", "..", "tools", "mapc.py")

ROOM = """
map Map0
grid
  #######
  #..E..#
  #.....#
  #.T...#
  #..S..#
  #######
end
route win exit
"""


def compile_text(text, name="Map0.map"):
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, name), "w") as f:
            f.write(textwrap.dedent(text))
        return mapc.compile_all(d)


def children(templates, name="Map0"):
    return json.loads(templates[name + ".template.json"])["children"]


def covered_cells(boxes, cell=2):
    """The (x, z) centres of the cells each box covers, with repeats when boxes overlap."""
    out = []
    for b in boxes:
        (x, _, z), (w, _, d) = b["position"], b["scale"]
        for i in range(int(w / cell)):
            for j in range(int(d / cell)):
                out.append((x - w / 2 + cell * (i + 0.5), z - d / 2 + cell * (j + 0.5)))
    return sorted(out)


def wall_cells(grid, spawn, cell=2):
    return sorted(((c - spawn[0]) * cell, (spawn[1] - r) * cell)
                  for r, line in enumerate(grid) for c, ch in enumerate(line) if ch == "#")


class Output(unittest.TestCase):
    def test_room(self):
        templates, routes = compile_text(ROOM)
        kids = children(templates)
        by_name = {k["name"]: k for k in kids}
        # The spawn is the origin and the first child; rows above it lie towards +z.
        self.assertEqual(kids[0], {"template": "Level/SpawnPoint", "name": "SpawnPointPlayer", "position": [0, 0, 0]})
        self.assertEqual(by_name["TriggerEnd"]["position"], [0, 0, 6])
        self.assertEqual(by_name["Trap0"]["position"], [-2, 0, 2])
        # One floor box under the whole room, walls included, its top at y 0.
        floors = [k for k in kids if k["template"] == "Level/Floor"]
        self.assertEqual(floors, [{"template": "Level/Floor", "name": "Floor0", "position": [0, -0.1, 3],
                                   "scale": [14, 0.2, 12]}])
        # The ring of 22 wall cells becomes four boxes that cover exactly the wall cells, once each.
        walls = [k for k in kids if k["template"] == "Level/Wall"]
        self.assertEqual(len(walls), 4)
        grid = textwrap.dedent(ROOM).split("grid\n")[1].split("end")[0].split("\n")
        grid = [g.strip() for g in grid]
        self.assertEqual(covered_cells(walls), wall_cells(grid, (3, 4)))
        root = json.loads(templates["Map0.template.json"])
        self.assertEqual(root["name"], "Map0")
        self.assertEqual(root["components"],
                         [{"type": "Map", "spellsOnMap": [], "forceSpells": [], "idealSpells": []}])
        lines = [json.loads(l) for l in routes["Map0.jsonl"].splitlines()]
        self.assertEqual(lines[-1], {"at": 4, "walkTo": "TriggerEnd", "within": 0.5, "timeout": 20})

    def test_routes_close_the_rate_popup_from_its_level_on(self):
        # Level n + 1 plays map n; from level 5 Home opens the rate popup over the Play button.
        with tempfile.TemporaryDirectory() as d:
            for n in (0, 3, 4, 12):
                with open(os.path.join(d, f"Map{n}.map"), "w") as f:
                    f.write(textwrap.dedent(ROOM).replace("map Map0", f"map Map{n}"))
            _, routes = mapc.compile_all(d)
        for n, closes in ((0, False), (3, False), (4, True), (12, True)):
            taps = [json.loads(l).get("tap") for l in routes[f"Map{n}.jsonl"].splitlines()]
            self.assertEqual("StarsWindow/bStarClose" in taps, closes, n)
            if closes:
                self.assertLess(taps.index("StarsWindow/bStarClose"), taps.index("MenuHome/bPlay"))

    def test_wall_runs_merge_into_few_boxes(self):
        # An L of walls: one long run and one column below it.
        grid = ["##########",
                "#S......E#",
                "#.########",
                "#.#",
                "###"]
        templates, _ = compile_text("map Map0\ngrid\n" + "\n".join(grid) + "\nend\nroute win exit\n")
        walls = [k for k in children(templates) if k["template"] == "Level/Wall"]
        self.assertEqual(covered_cells(walls), wall_cells(grid, (1, 1)))
        self.assertLessEqual(len(walls), 6)  # of 26 wall cells

    def test_things_links_and_points(self):
        templates, _ = compile_text(ROOM.replace("route win exit", """
            thing Guards/Policeman big at 4,2 yaw 90 scale 2,1,2 set PolicemanBehavior.damping=3 set Path:SplinePath.points=cells(1,1;5,1)
            thing Elements/Lever big2 at 5,2 set Lever.door1=@big set Lever.door2="a b"
            thing Level/Trap plain at 1,1
            route win exit
            """))
        by_name = {k["name"]: k for k in children(templates)}
        big = by_name["big"]
        self.assertEqual(big["rotation"], [0, 90, 0])
        self.assertEqual(big["scale"], [2, 1, 2])
        self.assertEqual(big["overrides"],
                         [{"path": ".", "type": "PolicemanBehavior", "fields": {"damping": 3}},
                          {"path": "Path", "type": "SplinePath", "fields": {"points": [[-4, 0, 6], [4, 0, 6]]}}])
        self.assertEqual(by_name["big2"]["overrides"][0]["fields"], {"door1": "big", "door2": "a b"})
        # A kind with a folder is a template path of its own; what is not overridden is left out.
        self.assertEqual(by_name["plain"], {"template": "Level/Trap", "name": "plain", "position": [-4, 0, 6]})

    def test_route_up_to_a_thing(self):
        _, routes = compile_text(ROOM.replace("route win exit", "thing Trap gate at 3,2\nroute win 3,3 @gate exit"))
        legs = [json.loads(l) for l in routes["Map0.jsonl"].splitlines()][len(mapc.ROUTE_PREAMBLE):]
        self.assertEqual([(l["walkTo"], l["within"]) for l in legs],
                         [([0, 2], 0.5), ("gate", mapc.ROUTE_WITHIN_THING), ("TriggerEnd", 0.5)])
        with self.assertRaises(mapc.MapError) as e:
            compile_text(ROOM.replace("route win exit", "route win @nobody exit"))
        self.assertIn("walks to '@nobody', which is not a thing", str(e.exception))

    def test_patrol_path_in_the_things_frame(self):
        templates, _ = compile_text(ROOM.replace("route win exit", """
            thing Guards/Policeman east at 1,2 yaw 90 set Path:SplinePath.points=path(1,2;5,2;5,1)
            thing Guards/Policeman north at 1,2 set Path:SplinePath.points=path(1,2;5,2)
            route win exit
            """))
        by_name = {k["name"]: k for k in children(templates)}
        # Facing east, east along the grid is the thing's forward axis and up the grid its left.
        self.assertEqual(by_name["east"]["overrides"][0]["fields"]["points"], [[0, 0, 0], [0, 0, 8], [-2, 0, 8]])
        self.assertEqual(by_name["north"]["overrides"][0]["fields"]["points"], [[0, 0, 0], [8, 0, 0]])

    def test_waits_hold_every_later_leg(self):
        _, routes = compile_text(ROOM.replace("route win exit", "route win 3,3 at:9.5 4,2 3,1 exit"))
        legs = [json.loads(line) for line in routes["Map0.jsonl"].splitlines()][len(mapc.ROUTE_PREAMBLE):]
        self.assertEqual([leg["at"] for leg in legs], [mapc.ROUTE_START, 9.5, 9.5, 9.5])

    def test_views_in_plain_sight_pass(self):
        compile_text(ROOM + "view exit 2,3\n")  # the exit ahead, the trap to the side, nothing between

    def test_powers_by_name(self):
        templates, _ = compile_text(ROOM.replace("map Map0", "map Map0\nforceSpells Ghost Lighting\n"))
        root = json.loads(templates["Map0.template.json"])
        self.assertEqual(root["components"][0]["forceSpells"], [1, 3])


class Refusals(unittest.TestCase):
    CASES = [
        ("no spawn", ROOM.replace("S", "."), "exactly one spawn"),
        ("two exits", ROOM.replace("#.T...#", "#.T..E#"), "exactly one exit"),
        ("unknown cell", ROOM.replace("#.T...#", "#.X...#"), "unknown cell 'X'"),
        ("exit walled off", ROOM.replace("#.....#", "#######"), "no way from the spawn"),
        ("exit behind traps", ROOM.replace("#.....#", "#TTTTT#"), "no way from the spawn"),
        ("route into a wall", ROOM.replace("route win exit", "route win 6,3 exit"), "runs into a wall"),
        ("route across a trap", ROOM.replace("route win exit", "route win 2,2 exit"), "runs into a trap"),
        ("no winning route", ROOM.replace("route win exit", "route lose 2,3"), "no 'route win'"),
        ("link to nothing", ROOM + "thing Trap a at 1,1 set Trap.door=@nobody\n", "not a thing of this map"),
        ("unknown kind", ROOM + "thing Spaceship a at 1,1\n", "no element template Level/Spaceship"),
        ("thing on the void", ROOM + "thing Trap a at 40,1\n", "stands on the void"),
        ("taken name", ROOM + "thing Trap TriggerEnd at 1,1\n", "is taken"),
        ("unknown power", ROOM.replace("map Map0", "map Map0\nspellsOnMap Lightning"), "unknown power"),
        ("grid without end", "map Map0\ngrid\n #S.E#\n", "without 'end'"),
        ("unknown line", ROOM + "teleport 1,1\n", "unknown line"),
        ("exit out of sight", ROOM.replace("#.....#", "#.###.#") + "view exit\n", "view from the spawn to 3,1 is blocked by a wall"),
        ("exit behind a trap", ROOM.replace("#.T...#", "#..T..#") + "view exit\n", "blocked by a trap"),
        ("view of a wall", ROOM + "view 0,0\n", "is not on the floor"),
        ("path point on a wall", ROOM + "thing Trap a at 1,1 set Trap.points=path(1,1;0,1)\n", "not floor"),
        ("wait without seconds", ROOM.replace("route win exit", "route win at:soon exit"), "needs seconds"),
        ("wait before the start", ROOM.replace("route win exit", "route win at:1 exit"), "before the level starts"),
        ("wait at the end", ROOM.replace("route win exit", "route win exit at:9"), "ends with a wait"),
    ]

    def test_refused(self):
        for what, text, message in self.CASES:
            with self.subTest(what):
                with self.assertRaises(mapc.MapError) as e:
                    compile_text(text)
                self.assertIn(message, str(e.exception))

    def test_numbering(self):
        def sources(d, numbers):
            for n in numbers:
                with open(os.path.join(d, f"Map{n}.map"), "w") as f:
                    f.write(textwrap.dedent(ROOM).replace("Map0", f"Map{n}"))
        # A later floor may land before the one ahead of it; the first floor may not be missing.
        with tempfile.TemporaryDirectory() as d:
            sources(d, (0, 2))
            templates, _ = mapc.compile_all(d)
            self.assertEqual(sorted(templates), ["Map0.template.json", "Map2.template.json"])
        with tempfile.TemporaryDirectory() as d:
            sources(d, (1, 2))
            with self.assertRaises(mapc.MapError) as e:
                mapc.compile_all(d)
            self.assertIn("numbered from 0", str(e.exception))
        with self.assertRaises(mapc.MapError) as e:
            compile_text(ROOM, name="Map1.map")
        self.assertIn("its file is Map1.map", str(e.exception))


GUARD = "thing Guards/Policeman g at 2,2 "


class BadSources(unittest.TestCase):
    """Whatever a source holds, the tool answers with one line naming file and line and exits 2: no traceback,
    no run without end. Each row: what, the line after ROOM (bytes) and what the answer says."""
    ROOM_LINES = textwrap.dedent(ROOM).count("\n")
    CASES = [
        ("a byte that is not UTF-8", b"# caf\xe9\n", "byte 0xe9 is not UTF-8 text"),
        ("an unclosed quote", GUARD.encode() + b'set PolicemanBehavior.warningFX="open\n', "a quote is not closed"),
        ("a backslash at the end", b"view exit \\\n", "the line ends in a backslash"),
        ("cell nan", b"cell nan\n", "cell needs a number above 0 up to 100, not 'nan'"),
        ("cell inf", b"cell inf\n", "cell needs a number above 0 up to 100, not 'inf'"),
        ("cell 1e300", b"cell 1e300\n", "cell needs a number above 0 up to 100"),
        ("yaw nan", GUARD.encode() + b"yaw nan\n", "yaw needs a number from -360 to 360, not 'nan'"),
        ("yaw -inf", GUARD.encode() + b"yaw -inf\n", "yaw needs a number from -360 to 360"),
        ("yaw 1e300", GUARD.encode() + b"yaw 1e300\n", "yaw needs a number from -360 to 360"),
        ("scale nan", GUARD.encode() + b"scale 1,nan,1\n", "scale needs a number above 0 up to 100, not 'nan'"),
        ("scale inf", GUARD.encode() + b"scale inf,1,1\n", "scale needs a number above 0 up to 100"),
        ("scale 1e300", GUARD.encode() + b"scale 1,1,1e300\n", "scale needs a number above 0 up to 100"),
        ("scale 0", GUARD.encode() + b"scale 0,1,1\n", "scale needs a number above 0 up to 100, not '0'"),
        ("a wait of nan", b"route slow 3,3 at:nan exit\n", "'at:nan' needs seconds up to 3600"),
        ("a cell far outside", GUARD.replace("2,2", "99999,2").encode() + b"\n", "lies far outside any grid"),
        ("a route that names a file elsewhere", b"route ../../x exit\n", "must be a plain name"),
        ("a kind outside the resources", b"thing ../../x a at 1,1\n", "must be a template path"),
        ("a misspelt field", GUARD.encode() + b"set PolicemanBehavior.followPth=true\n",
         "g: PolicemanBehavior has no field 'followPth' (did you mean 'followPath'?)"),
        ("a field of another kind", GUARD.encode() + b"set PolicemanBehavior.followPath=3\n",
         "g: PolicemanBehavior.followPath takes a boolean, not a number '3'"),
        ("a list for a number", GUARD.encode() + b"set PolicemanBehavior.damping=cell(1,1)\n",
         "PolicemanBehavior.damping takes a number, not a list of numbers"),
        ("a component the element lacks", GUARD.encode() + b"set Head:SecurityCamera.waitTime=2\n",
         "g: Guards/Policeman has no SecurityCamera at 'Head'"),
        ("a number no float holds", GUARD.encode() + b"set PolicemanBehavior.damping=1e400\n",
         "g: '1e400' holds a number no float can hold"),
        ("a NaN in a list", GUARD.encode() + b"set Path:SplinePath.points=[[0,0,NaN]]\n",
         "holds a number no float can hold"),
        ("half a UTF-16 pair", GUARD.encode() + b"set PolicemanBehavior.warningFX='\"\\ud800\"'\n",
         "holds a text that is not UTF-8"),
    ]

    def run_mapc(self, sources):
        with tempfile.TemporaryDirectory() as out:
            return subprocess.run([sys.executable, MAPC, "--sources", sources, "--out", out, "--routes", out],
                                  capture_output=True, text=True, timeout=60)

    def test_each_bad_source_gets_one_line_and_exit_2(self):
        for what, extra, says in self.CASES:
            with self.subTest(what):
                with tempfile.TemporaryDirectory() as d:
                    with open(os.path.join(d, "Map0.map"), "wb") as f:
                        f.write(textwrap.dedent(ROOM).encode() + extra)
                    r = self.run_mapc(d)
                self.assertEqual(r.returncode, 2, r.stderr)
                self.assertEqual(r.stderr.count("\n"), 1, r.stderr)
                self.assertRegex(r.stderr, r"^mapc: \S*Map0\.map:%d: " % (self.ROOM_LINES + 1))
                self.assertIn(says, r.stderr)

    def test_a_folder_named_as_a_source(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "Map0.map"), "w") as f:
                f.write(textwrap.dedent(ROOM))
            os.mkdir(os.path.join(d, "Map1.map"))
            r = self.run_mapc(d)
        self.assertEqual(r.returncode, 2, r.stderr)
        self.assertRegex(r.stderr, r"^mapc: \S*Map1\.map:1: is a folder, not a map source\n$")
        r = self.run_mapc(os.path.join(d, "gone"))
        self.assertEqual((r.returncode, r.stderr.count("\n")), (2, 1), r.stderr)
        self.assertIn("there is no folder of map sources here", r.stderr)

    def test_shipped_sources_still_compile(self):
        r = self.run_mapc(mapc.SOURCES)
        self.assertEqual(r.returncode, 0, r.stderr)


class Staleness(unittest.TestCase):
    def test_check_names_changed_missing_and_orphan_files(self):
        templates, _ = compile_text(ROOM)
        with tempfile.TemporaryDirectory() as d:
            mapc.write_all(templates, d)
            self.assertEqual(mapc.stale_files(templates, d, r"Map\d+\.template\.json"), [])
            with open(os.path.join(d, "Map0.template.json"), "a") as f:
                f.write(" ")
            with open(os.path.join(d, "Map7.template.json"), "w") as f:
                f.write("{}")
            stale = mapc.stale_files(templates, d, r"Map\d+\.template\.json")
            self.assertEqual([os.path.basename(s) for s in stale],
                             ["Map0.template.json", "Map7.template.json (no source makes it)"])
            os.remove(os.path.join(d, "Map0.template.json"))
            self.assertIn(os.path.join(d, "Map0.template.json"),
                          mapc.stale_files(templates, d, r"Map\d+\.template\.json"))


if __name__ == "__main__":
    unittest.main()
