"""Every fault in content/ ends the game with one line naming the file and the field, status 1."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

from simlib import BIN, CONTENT


def read(rel):
    with open(os.path.join(CONTENT, rel)) as f:
        return f.read()


def doc(rel):
    return json.loads(read(rel))


def edited(rel, change):
    """The file's JSON with `change` applied to it, as text."""
    d = doc(rel)
    change(d)
    return json.dumps(d)


def first(d, key):
    return d[key][0]


def deep(n):
    return '{"length": 600, "fog": {}, "finishGate": 500, "finishLine": 550, "tunnel": ' + \
        '{"a": ' * n + '1' + '}' * n + '}'


# (what, file, new bytes or None to remove it or "DIR" to make it a folder, field named, args)
LEVEL = "levels/level03.json"
MENU = "ui/menu.json"
CASES = (
    ("missing level", LEVEL, None, "level03.json", ()),
    ("truncated level", LEVEL, read(LEVEL)[:200], "level03.json", ()),
    ("level is a folder", LEVEL, "DIR", "level03.json", ()),
    ("empty vehicles", "vehicles.json", "", "vehicles.json", ()),
    ("wrong type", "vehicles.json",
     edited("vehicles.json", lambda d: first(d, "vehicles").update(price="cheap")), "price", ()),
    ("negative price", "vehicles.json",
     edited("vehicles.json", lambda d: first(d, "vehicles").update(price=-5)), "price", ()),
    ("unknown vehicle key", "vehicles.json",
     edited("vehicles.json", lambda d: first(d, "vehicles").update(speed=3)), "speed", ()),
    ("length 1e400", LEVEL, read(LEVEL).replace('"length":', '"length": 1e400, "_":', 1),
     "length", ()),
    ("NaN", LEVEL, read(LEVEL).replace('"length":', '"length": NaN, "_":', 1), "level03.json", ()),
    ("negative size", LEVEL,
     edited(LEVEL, lambda d: first(d, "obstacles").update(size=[2, -1, 2])), "size", ()),
    ("size 3.5e38", LEVEL,
     edited(LEVEL, lambda d: first(d, "obstacles").update(size=[3.5e38, 2, 2])), "size", ()),
    ("speed 1e30", LEVEL, edited(LEVEL, lambda d: d.update(vehicle={"charSpeed": 1e30})),
     "charSpeed", ()),
    ("coin count", LEVEL, edited(LEVEL, lambda d: first(d, "coins").update(count=10 ** 9)),
     "count", ()),
    ("spacing", LEVEL, edited(LEVEL, lambda d: first(d, "coins").update(spacing=-3)), "spacing",
     ()),
    ("a million entries", LEVEL,
     edited(LEVEL, lambda d: d.update(savePoints=[{"z": 1}] * 1000000)), "level03.json", ()),
    ("a list past its cap", LEVEL,
     edited(LEVEL, lambda d: d.update(savePoints=[{"z": 1}] * 20000)), "savePoints", ()),
    ("list of the wrong type", LEVEL, edited(LEVEL, lambda d: d.update(coins={})), "coins", ()),
    ("nesting 10000 deep", LEVEL, deep(10000), "level03.json", ()),
    ("broken default looks", "art/defaults.json", read("art/defaults.json")[:100], "defaults.json",
     ()),
    ("element renamed in the menu", MENU,
     read(MENU).replace('"name": "Continue"', '"name": "Continu"'), "Continue",
     ("--script", "-")),
    ("element renamed in a level", "ui/ingame.json",
     read("ui/ingame.json").replace('"countDownTxt"', '"countdown"'), "countDownTxt",
     ("--level", "1")),
    ("picture outside the content", MENU,
     read(MENU).replace('"sprite": "coin"', '"sprite": "../../../etc/passwd"', 1), "sprite",
     ("--script", "-")),
    ("sound outside the content", MENU, edited(MENU, lambda d: d["sounds"].__setitem__(0, "../x")),
     "sounds", ("--script", "-")),
    ("font size 1e12", MENU, read(MENU).replace('"size": ', '"size": 1e12, "_s": ', 1),
     "menu.json", ("--script", "-")),
    ("missing start-up layout", "ui/startup.json", None, "startup.json", ("--script", "-")),
    ("focus ring colour", "ui/focus.json",
     edited("ui/focus.json", lambda d: d["focusRing"].update(color="yellow")), "focusRing.color",
     ("--script", "-")),
)


def content_with(root, rel, data):
    """A copy of content/ in `root` (links to the shipped files) with one file changed."""
    for name in os.listdir(CONTENT):
        src = os.path.join(CONTENT, name)
        if os.path.isdir(src):
            os.mkdir(os.path.join(root, name))
            for inner in os.listdir(src):
                os.symlink(os.path.join(src, inner), os.path.join(root, name, inner))
        else:
            os.symlink(src, os.path.join(root, name))
    target = os.path.join(root, rel)
    os.unlink(target)
    if data == "DIR":
        os.mkdir(target)
    elif data is not None:
        with open(target, "w") as f:
            f.write(data)


def run_case(case):
    what, rel, data, _, args = case
    with tempfile.TemporaryDirectory() as content, tempfile.TemporaryDirectory() as d:
        content_with(content, rel, data)
        if not args or args[0] != "--level":
            args = ("--level", "2") if rel.startswith(("levels/", "vehicles", "art/")) else ()
        p = subprocess.run([BIN, "sim", "--data-dir", d, "--content", content, *args],
                           input="wait 6\ndump\n", capture_output=True, text=True, timeout=120)
        return p


class ContentFaults(unittest.TestCase):
    def test_each_fault_ends_with_one_line_naming_file_and_field_and_status_1(self):
        with ThreadPoolExecutor(4) as pool:
            results = list(pool.map(run_case, CASES))
        for (what, rel, _, field, _), p in zip(CASES, results):
            with self.subTest(what):
                self.assertEqual(p.returncode, 1, p.stderr)
                # Other parts of the game may have logged before the scene was built.
                lines = [l for l in p.stderr.splitlines() if "broken content" in l]
                self.assertEqual(len(lines), 1, p.stderr)
                self.assertIn(os.path.basename(rel), lines[0])
                self.assertIn(field, lines[0])
                self.assertEqual(p.stderr.splitlines()[-1], lines[0])
                self.assertNotIn("Sanitizer", p.stderr)
                self.assertNotIn("runtime error", p.stderr)
                self.assertEqual(p.stdout, "")


if __name__ == "__main__":
    unittest.main()
