"""The menu scene's pages as a player sees them, rendered in a hidden window under Xvfb."""
import os
import shutil
import subprocess
import tempfile
import unittest

import pngread
from simlib import BIN

# Window pixels (origin top-left) of the default 1280x720 window, from content/ui/menu.json.
SHOTS = ("press CloseMe\nwait 7\nshot {d}/menu.png\n"
         "press Play\nwait 1.5\nshot {d}/garage.png\n"
         "press CarSelect\nwait 1\nshot {d}/levels.png\n"
         "press BackBtn\nwait 0.4\npress Back\nwait 0.4\npress SettingsOpen\nwait 1\nshot {d}/sound_on.png\n"
         "press Sound\nwait 0.8\nshot {d}/sound_off.png\n"
         "press Sound\nwait 0.5\npress SettingsClose\nwait 0.5\npress Play\nwait 1.5\n"
         "press NextCar\nwait 1\npress CarBuy\nwait 0.5\nshot {d}/refused.png\n"
         "pref-int levelUnlocked 3\npress PreviousCar\nwait 1\npress CarSelect\nwait 1\n"
         "shot {d}/levels_done.png\n")


def count(shot, box, test):
    return sum(test(p) for p in shot.patch(*box))


def near(colour, tolerance=12):
    return lambda p: all(abs(a - b) <= tolerance for a, b in zip(p, colour))


def white(p):
    return min(p) > 235


def red(p):
    return p[0] > 120 and p[1] < 80 and p[2] < 80


def yellow(p):
    return p[0] > 220 and p[1] > 180 and p[2] < 100


def bright(p):
    return min(p) > 120


def garage_light(p):
    return p[0] < 190 and p[1] > 248 and p[2] > 248  # the lit turntable is paler


def reddened(p):
    return p[0] > 150 and p[0] > p[1] + 60 and p[0] > p[2] + 50


# The level tiles' centres on the strip's first page, and where a tile's corner badge sits.
TILES = (220, 430, 640, 850, 1060)


def badge(x):
    return (x + 32, 280, x + 70, 318)


class Screens(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not shutil.which("xvfb-run"):
            raise unittest.SkipTest("xvfb-run is not installed")
        cls.dir = tempfile.mkdtemp()
        env = dict(os.environ, SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=0")
        data = os.path.join(cls.dir, "data")
        proc = subprocess.run(
            ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", BIN, "sim", "--render", "--offline", "--data-dir", data],
            input=SHOTS.format(d=cls.dir), capture_output=True, text=True, env=env, timeout=300)
        if proc.returncode != 0:
            raise AssertionError(f"sim exited {proc.returncode}: {proc.stderr}")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def shot(self, name):
        image = pngread.read(os.path.join(self.dir, name + ".png"))
        self.assertEqual((image.width, image.height), (1280, 720))
        return image

    def test_main_menu_over_the_driving_backdrop(self):
        s = self.shot("menu")
        self.assertGreater(count(s, (460, 530, 500, 570), near((46, 204, 113))), 1400)  # Play
        self.assertGreater(count(s, (300, 80, 980, 170), white), 2000)  # the title
        # It stands on a plate: the tunnel's bright stripes do not show round its letters.
        self.assertEqual(count(s, (330, 50, 950, 78), bright), 0)
        self.assertEqual(count(s, (330, 236, 950, 244), bright), 0)
        self.assertGreater(count(s, (540, 330, 740, 460), red), 300)  # the vehicle on the road
        # The tunnel behind the page, not a flat colour.
        self.assertGreater(len(set(s.patch(300, 250, 980, 480))), 200)

    def test_garage_shows_the_vehicle_on_its_turntable(self):
        s = self.shot("garage")
        self.assertGreater(count(s, (450, 280, 830, 480), red), 800)  # however the table has turned
        self.assertGreater(count(s, (330, 600, 370, 625), near((46, 204, 113))), 900)  # SELECT
        self.assertGreater(count(s, (500, 35, 780, 90), white), 1000)  # GARAGE
        # The room's lights stay below the title and the vehicle's name, and off the price.
        for box in ((190, 20, 490, 175), (790, 20, 1010, 175), (530, 466, 750, 526)):
            self.assertEqual(count(s, box, garage_light), 0, box)
        self.assertGreater(count(s, (0, 176, 1280, 230), garage_light), 2000)
        self.assertEqual(count(s, (540, 470, 740, 522), white), 0)  # no price: "SELECTED"

    def test_a_buy_without_enough_coins_shakes_the_price_red(self):
        s = self.shot("refused")
        self.assertGreater(count(s, (500, 470, 780, 525), reddened), 3000)
        self.assertGreater(count(s, (560, 470, 700, 525), white), 300)  # the price stays

    def test_level_selection_shows_level_one_open_and_the_rest_locked(self):
        s = self.shot("levels")
        green = near((46, 204, 113))
        self.assertGreater(count(s, (160, 280, 190, 300), near((42, 125, 225))), 550)  # Level1
        self.assertEqual(count(s, badge(TILES[0]), yellow), 0)
        self.assertEqual(count(s, badge(TILES[0]), green), 0)  # open, not yet known done
        for x in TILES[1:]:  # Level2..Level5: a lock badge, and the number still shows
            self.assertGreater(count(s, badge(x), yellow), 300, x)
            self.assertGreater(count(s, (x - 40, 310, x + 40, 390), near((83, 86, 98))), 800, x)

    def test_completed_levels_carry_a_mark(self):
        s = self.shot("levels_done")
        green = near((46, 204, 113))
        for x in TILES[:3]:
            self.assertGreater(count(s, badge(x), green), 600, x)
            self.assertEqual(count(s, badge(x), yellow), 0, x)
        for x in TILES[3:]:
            self.assertGreater(count(s, badge(x), yellow), 300, x)
            self.assertEqual(count(s, badge(x), green), 0, x)

    def test_sound_switch_moves_its_knob_and_changes_colour(self):
        on, off = self.shot("sound_on"), self.shot("sound_off")
        green = near((46, 204, 113))
        # The sound switch sits 95 units above the panel's middle, the reduced-motion one under it.
        self.assertGreater(count(on, (800, 255, 820, 275), green), 380)
        self.assertGreater(count(on, (870, 257, 886, 273), white), 200)
        self.assertEqual(count(off, (790, 245, 900, 285), green), 0)
        self.assertGreater(count(off, (810, 257, 826, 273), white), 200)
        self.assertEqual(count(off, (870, 257, 886, 273), white), 0)


if __name__ == "__main__":
    unittest.main()
