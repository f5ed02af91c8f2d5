"""The saved state against what outside hands and a second game do to it."""
import os
import sqlite3
import subprocess
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

from simlib import BIN, ContentWith, obj, open_track, run, text

MENU = "wait 5.1\n"
GARAGE = MENU + "press Play\nwait 0.4\n"
INT_MAX = 2147483647


def stored(data_dir):
    with sqlite3.connect(os.path.join(data_dir, "prefs.sqlite3")) as db:
        return {k: (i if kind == "int" else t)
                for k, kind, i, t in db.execute("SELECT key, kind, int_value, text_value FROM entries")}


class PairedStarts(unittest.TestCase):
    def test_two_games_on_a_new_folder_lose_nothing_or_the_second_is_refused_at_once(self):
        def game(data_dir, who):
            script = "".join(f"pref-int {who}{i} {i}\n" for i in range(5)) + "dump\n"
            return subprocess.run([BIN, "sim", "--data-dir", data_dir, "--level", "1"],
                                  input=script, capture_output=True, text=True, timeout=120)

        def pair(_):
            with tempfile.TemporaryDirectory() as d:
                with ThreadPoolExecutor(2) as both:
                    a, b = both.map(lambda who: game(d, who), ("a", "b"))
                return a, b, stored(d)

        with ThreadPoolExecutor(4) as pool:
            results = list(pool.map(pair, range(40)))
        refused = 0
        for a, b, on_disk in results:
            for who, p in (("a", a), ("b", b)):
                if p.returncode == 0:
                    for i in range(5):
                        self.assertEqual(on_disk.get(f"{who}{i}"), i, p.stderr)
                else:
                    refused += 1
                    self.assertEqual(p.returncode, 1)
                    self.assertEqual(p.stdout, "")
                    self.assertEqual(len(p.stderr.splitlines()), 1, p.stderr)
                    self.assertIn("another game is already using data folder", p.stderr)
                    self.assertFalse(any(k.startswith(who) for k in on_disk))
            self.assertLessEqual((a.returncode != 0) + (b.returncode != 0), 1)
        self.assertGreater(refused, 0)  # the pairs did overlap


class ReplacedWhileRunning(unittest.TestCase):
    def test_the_writes_after_the_file_is_replaced_are_in_the_new_file(self):
        with tempfile.TemporaryDirectory() as d:
            p = subprocess.Popen([BIN, "sim", "--data-dir", d, "--level", "1"],
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, text=True)
            p.stdin.write("pref-int before 1\ndump\n")
            p.stdin.flush()
            p.stdout.readline()
            junk = os.path.join(d, "junk")
            with open(junk, "wb") as f:
                f.write(b"\x5a" * 8192)
            os.rename(junk, os.path.join(d, "prefs.sqlite3"))
            out, err = p.communicate("pref-int after 2\npref-str later x\n", timeout=60)
            self.assertEqual(p.returncode, 0, err)
            self.assertEqual(err.count("removed or replaced"), 1, err)
            self.assertEqual(stored(d), {"before": 1, "after": 2, "later": "x"})
            self.assertEqual(len([n for n in os.listdir(d) if ".damaged-" in n]), 1)


class WrongValues(unittest.TestCase):
    def test_the_first_vehicle_stays_owned_whatever_the_ownership_key_holds(self):
        for pref in ("pref-str vehiclePurchased 0",
                     "pref-str vehiclePurchased xyz", "pref-str vehiclePurchased \xff"):
            with self.subTest(pref=pref):
                d = run(pref + "\n" + GARAGE + "dump\n").last()
                self.assertIsNotNone(obj(d, "CarSelect"))
                self.assertIsNone(obj(d, "CarBuy"))

    def test_level_numbers_at_the_int_limit_play_the_last_level_and_next_goes_home(self):
        with ContentWith({25: open_track(200)}) as content:
            r = run(f"pref-int levelNumber {INT_MAX}\npref-int levelUnlocked {INT_MAX}\n" + GARAGE +
                    "press Continue\nwait 3.5\ndump\nautopilot on\nwait 30\nautopilot off\ndump\n"
                    "press Next\nwait 0.5\ndump\n", "--content", content)
        level, done, after = r.dumps
        self.assertEqual(text(level, "levelNumberText"), "Level : 25")
        self.assertIsNotNone(obj(done, "levelCompletePage"))
        self.assertEqual(done["prefs"]["levelUnlocked"], INT_MAX)
        self.assertEqual(after["scene"], "MainMenu")
        self.assertEqual(after["prefs"]["levelNumber"], INT_MAX)
        self.assertNotIn("runtime error", r.stderr)

    def test_text_that_is_not_utf8_is_dumped_as_valid_json_and_kept_byte_for_byte(self):
        with tempfile.TemporaryDirectory() as d:
            subprocess.run([BIN, "sim", "--data-dir", d, "--level", "1"],
                           input=b"pref-str k \xff\xfe\npref-str \xc3 v\n", check=True,
                           capture_output=True, timeout=60)
            prefs = run("dump\n", "--level", "1", data_dir=d).last()["prefs"]
            self.assertEqual(prefs["k"], "\ufffd\ufffd")
            self.assertEqual(prefs["\ufffd"], "v")
            with sqlite3.connect(os.path.join(d, "prefs.sqlite3")) as db:
                db.text_factory = bytes
                self.assertEqual(db.execute("SELECT text_value FROM entries WHERE key = 'k'")
                                 .fetchone()[0], b"\xff\xfe")


if __name__ == "__main__":
    unittest.main()
