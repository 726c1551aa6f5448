#!/usr/bin/env python3
"""qvxml applies its edits to a manifest in place and refuses what it cannot do without touching the file."""
import json
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET
from pathlib import Path

QVXML = sys.argv.pop(1) if len(sys.argv) > 1 else "qvxml"
ANDROID = "{http://schemas.android.com/apk/res/android}"
MANIFEST = """<?xml version="1.0" encoding="utf-8"?>
<manifest xmlns:android="http://schemas.android.com/apk/res/android" package="com.qorvin.stealth">
  <uses-permission android:name="android.permission.INTERNET"/>
  <application android:label="Qorvin">
    <meta-data android:name="old" android:value="1"/>
  </application>
</manifest>
"""


def attr(name, value, kind="Android"):
    return {"name": name, "type": kind, "value": value}


class QvXmlTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.manifest = Path(self.dir.name) / "AndroidManifest.xml"
        self.manifest.write_text(MANIFEST)

    def tearDown(self):
        self.dir.cleanup()

    def run_edits(self, edits):
        path = Path(self.dir.name) / "edits.json"
        path.write_text(json.dumps({"edits": edits}))
        return subprocess.run([QVXML, str(self.manifest), str(path)], capture_output=True, text=True)

    def test_edits_apply_in_order(self):
        result = self.run_edits([
            {"op": "create", "rootPath": "", "elementName": "uses-permission",
             "attributes": [attr("name", "android.permission.VIBRATE")]},
            {"op": "update", "rootPath": "/manifest/application", "elementName": "meta-data",
             "attributes": [attr("name", "old")], "newAttributes": [attr("value", "2")]},
            {"op": "update", "rootPath": "/manifest/application", "elementName": "meta-data",
             "attributes": [attr("name", "key")], "newAttributes": [attr("name", "key"), attr("value", "k")],
             "createIfNotFound": True},
            {"op": "delete", "rootPath": "", "elementName": "uses-permission",
             "attributes": [attr("name", "android.permission.INTERNET")]},
        ])
        self.assertEqual(result.returncode, 0, result.stderr + result.stdout)
        root = ET.parse(self.manifest).getroot()
        self.assertEqual([p.get(ANDROID + "name") for p in root.findall("uses-permission")],
                         ["android.permission.VIBRATE"])
        metas = {m.get(ANDROID + "name"): m.get(ANDROID + "value") for m in root.find("application")}
        self.assertEqual(metas, {"old": "2", "key": "k"})

    def test_a_missing_root_fails_and_leaves_the_file(self):
        for root_path in ["manifest/application", "/manifest/nowhere"]:
            with self.subTest(root_path=root_path):
                result = self.run_edits([{"op": "create", "rootPath": root_path, "elementName": "meta-data",
                                          "attributes": [attr("name", "x")]}])
                self.assertEqual(result.returncode, 1)
                self.assertEqual(ET.tostring(ET.parse(self.manifest).getroot()),
                                 ET.tostring(ET.fromstring(MANIFEST)))

    def test_bad_edits_files_are_refused(self):
        for edits in ['{"edits": 3}', '{"edits": [{"op": "create", "attributes": [{"name": "n"}]}]}', "not json"]:
            with self.subTest(edits=edits):
                path = Path(self.dir.name) / "edits.json"
                path.write_text(edits)
                result = subprocess.run([QVXML, str(self.manifest), str(path)], capture_output=True, text=True)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(self.manifest.read_text(), MANIFEST)


if __name__ == "__main__":
    unittest.main()
