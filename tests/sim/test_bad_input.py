"""Outside data that is broken: a damaged store, an unusable data folder, a wrong command line."""
import os
import subprocess
import tempfile
import unittest

from simlib import BIN, ContentWith, open_track, run

LEVEL = ("--level", "2")


class DamagedStore(unittest.TestCase):
    def test_damaged_store_is_set_aside_and_the_game_goes_on(self):
        with tempfile.TemporaryDirectory() as d:
            junk = b"this is not a database\n" * 40
            with open(os.path.join(d, "prefs.sqlite3"), "wb") as f:
                f.write(junk)
            r = run("pref-int totalCoins 7\ndump\n", *LEVEL, data_dir=d)
            lines = [l for l in r.stderr.splitlines() if "prefs.sqlite3" in l]
            self.assertEqual(len(lines), 1, r.stderr)
            aside = [n for n in os.listdir(d) if n.startswith("prefs.sqlite3.damaged-")]
            self.assertEqual(len(aside), 1)
            with open(os.path.join(d, aside[0]), "rb") as f:
                self.assertEqual(f.read(), junk)
            self.assertEqual(r.last()["prefs"], {"totalCoins": 7})
            # The fresh store lasts: a second run reads it back.
            self.assertEqual(run("dump\n", *LEVEL, data_dir=d).last()["prefs"], {"totalCoins": 7})


class DataFolder(unittest.TestCase):
    def test_a_folder_that_cannot_be_made_stops_before_anything_runs(self):
        with tempfile.NamedTemporaryFile() as f:
            r = run("dump\n", *LEVEL, data_dir=os.path.join(f.name, "sub"), check=False)
            self.assertEqual(r.code, 1)
            self.assertEqual(r.dumps, [])
            self.assertIn(f.name, r.stderr)


class BrokenLevelFile(unittest.TestCase):
    def test_a_broken_level_is_refused_at_start_naming_file_and_field(self):
        track = open_track(800)
        cases = [
            ({k: v for k, v in track.items() if k != "length"}, "level07.json.length"),
            (dict(track, finishGate="far"), "level07.json.finishGate"),
            (dict(track, lasers=[{"z": 100}]), "level07.json.lasers"),
            (dict(track, obstacles=[{"kind": "meteor", "z": 100}]), "level07.json.obstacles[0].kind"),
            (dict(track, coins=[{"z": 100, "count": "many"}]), "level07.json.coins[0].count"),
        ]
        for level, field in cases:
            with self.subTest(field=field), ContentWith({7: level}) as content:
                # Any level may be asked for: every file is checked before the game starts.
                r = run("dump\n", "--content", content, "--level", "2", check=False)
                self.assertEqual(r.code, 1)
                self.assertEqual(r.dumps, [])
                self.assertIn(field, r.stderr)


class CommandLine(unittest.TestCase):
    def test_wrong_options_are_refused(self):
        for args in (["sim", "--level", "26"], ["sim", "--vehicle", "0", "--level", "1"], ["--size", "big"],
                     ["sim", "--no-such-option"], ["sim", "--size", "1280x720junk"],
                     ["sim", "--size", "319x240"], ["sim", "--data-dir", "", "--level", "1"]):
            with self.subTest(args=args):
                p = subprocess.run([BIN, *args], input="", capture_output=True, text=True, timeout=60)
                self.assertNotEqual(p.returncode, 0)
                self.assertTrue(p.stderr.strip())
                if "--size" in args:
                    self.assertIn("from 320x240", p.stderr)

    def test_without_a_display_the_game_says_so_in_one_line(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
        with tempfile.TemporaryDirectory() as d:
            p = subprocess.run([BIN, "--data-dir", d, "--mute"], capture_output=True, text=True, timeout=60, env=env)
        self.assertEqual(p.returncode, 1)
        self.assertEqual(p.stdout, "")
        lines = p.stderr.strip().splitlines()
        self.assertEqual(len(lines), 1, p.stderr)
        self.assertIn("no display", lines[0])

    def test_help_lists_the_subcommand(self):
        p = subprocess.run([BIN, "--help"], capture_output=True, text=True, timeout=60)
        self.assertEqual(p.returncode, 0)
        self.assertIn("sim", p.stdout)
        self.assertIn("--fullscreen", p.stdout)


if __name__ == "__main__":
    unittest.main()
