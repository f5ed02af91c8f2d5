"""The start-up canvas's popups drawn by the real renderer under Xvfb: the menu advert, the
more-games popup, the exit page over a running level and the rate prompt."""
import os
import shutil
import subprocess
import tempfile
import unittest

import pngread
from promolib import Documents
from simlib import BIN, ContentWith, open_track

SHOTS = ("press CloseMe\npref-int levelUnlocked 2\nwait 7.6\nshot {d}/menuad.png\n"
         "press CloseMenuAd\npress MoreGames\nwait 0.8\nshot {d}/moregames.png\npress CloseBtn\n"
         "press Play\nwait 0.4\npress CarSelect\nwait 0.4\npress Level2\nwait 5\n"
         "key back\nframes 2\nshot {d}/exit.png\npress No\n"
         "autopilot on\nwait 20\nshot {d}/rate.png\n")


def count(shot, box, test):
    return sum(test(p) for p in shot.patch(*box))


def orange(p):
    return p[0] > 200 and 120 < p[1] < 200 and p[2] < 80


def cyan(p):
    return p[0] < 90 and p[1] > 170 and p[2] > 200


def sky(p):
    return 60 < p[0] < 190 and p[1] > 180 and p[2] > 220


def grass(p):
    return p[0] < 120 and p[1] > 100 and p[2] < 120 and p[1] > p[0] + 40


def star_grey(p):
    return abs(p[0] - 0x3a) < 14 and abs(p[1] - 0x44) < 14 and abs(p[2] - 0x66) < 14


def gold(p):
    return p[0] > 220 and p[1] > 180 and p[2] < 110


class PopupShots(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not shutil.which("xvfb-run"):
            raise unittest.SkipTest("xvfb-run is not installed")
        cls.dir = tempfile.mkdtemp()
        env = dict(os.environ, SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=0")
        with Documents() as docs, ContentWith({2: open_track(400)}) as content:
            url = docs.write("render.xml", {"RateUs": {"RateLevelNum": "2_8_15"}})
            proc = subprocess.run(
                ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", BIN, "sim", "--render",
                 "--data-dir", os.path.join(cls.dir, "data"), "--content", content,
                 "--config-url", url],
                input=SHOTS.format(d=cls.dir), capture_output=True, text=True, env=env,
                timeout=600)
        if proc.returncode != 0:
            raise AssertionError(f"sim exited {proc.returncode}: {proc.stderr}")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def shot(self, name):
        image = pngread.read(os.path.join(self.dir, name + ".png"))
        self.assertEqual((image.width, image.height), (1280, 720))
        return image

    def test_menu_advert_shows_the_downloaded_picture(self):
        s = self.shot("menuad")
        # The picture fills its frame in the middle of the panel: the sun and the rings.
        self.assertGreater(count(s, (560, 240, 720, 360), orange), 3000)
        self.assertGreater(count(s, (200, 140, 1080, 560), cyan), 4000)

    def test_more_games_popup_shows_both_pictures(self):
        s = self.shot("moregames")
        first, second = (200, 240, 610, 540), (670, 240, 1080, 540)
        self.assertGreater(count(s, first, cyan), 1500)
        self.assertGreater(count(s, first, orange), 1500)
        self.assertEqual(count(s, first, grass), 0)
        self.assertGreater(count(s, (670, 240, 1080, 330), sky), 8000)
        self.assertGreater(count(s, (670, 470, 1080, 540), grass), 5000)
        self.assertEqual(count(s, second, orange), 0)

    def test_exit_page_over_the_level_shows_the_exit_advert(self):
        s = self.shot("exit")
        self.assertGreater(count(s, (170, 160, 710, 230), sky), 15000)
        self.assertGreater(count(s, (170, 460, 710, 520), grass), 15000)

    def test_rate_prompt_shows_its_five_unlit_stars(self):
        s = self.shot("rate")
        for i in range(5):
            x = 640 + (i - 2) * 110
            self.assertGreater(count(s, (x - 20, 340, x + 20, 380), star_grey), 300, i)
        self.assertGreater(count(s, (400, 130, 880, 190), gold), 1500)  # the title


if __name__ == "__main__":
    unittest.main()
