"""The adverts as a player sees them, drawn by the real renderer under Xvfb: an interstitial,
a rewarded video's countdown and the in-house advert, while the game under them is held."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

import pngread
from promolib import Documents
from simlib import BIN


def near(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def share(patch, colour, tolerance=24):
    return sum(near(p, colour, tolerance) for p in patch) / len(patch)


class AdvertPictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not shutil.which("xvfb-run"):
            raise unittest.SkipTest("xvfb-run is not installed")
        cls.dir = tempfile.TemporaryDirectory()
        d = cls.dir.name
        with Documents() as docs:
            url = docs.write("ads.xml", {"AdsOrder": {"AdsOrderValue": "3_3_3_3"},
                                         "ShowAdFrom": {"showAdFromIndex": "0"},
                                         "AdId_Details": {"internalAdsActive": "1",
                                                          "MenuAdActive": "0"}})
            script = (
                "wait 8\npress ShowAdNetBAd\nwait 0.5\ndump\n"
                f"shot {d}/interstitial.png\nwait 2\ndump\n"
                "press ShowAdNetBRewardedAd\nwait 0.5\n"
                f"shot {d}/rewarded1.png\nwait 1\nshot {d}/rewarded2.png\ndump\nwait 3\n"
                "press ShowAdNetAInterstial\nwait 1.5\n"
                f"shot {d}/internal.png\ndump\n")
            env = dict(os.environ, SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=0")
            proc = subprocess.run(
                ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", BIN, "sim", "--render",
                 "--ad-test", "--data-dir", d, "--config-url", url],
                input=script, capture_output=True, text=True, env=env, timeout=300)
        if proc.returncode != 0:
            raise AssertionError(f"render run failed ({proc.returncode}): {proc.stderr}")
        cls.dumps = [json.loads(l) for l in proc.stdout.splitlines() if l.strip()]
        cls.shots = {n: pngread.read(f"{d}/{n}.png")
                     for n in ("interstitial", "rewarded1", "rewarded2", "internal")}

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_an_interstitial_covers_the_screen_with_its_frame(self):
        shot = self.shots["interstitial"]
        self.assertGreater(share(shot.patch(5, 680, 60, 715), (5, 7, 13)), 0.9)
        self.assertGreater(share(shot.patch(180, 480, 240, 540), (42, 109, 244)), 0.9)
        up = self.dumps[0]
        self.assertEqual(up["ads"][-1]["network"], "AdNetB")
        self.assertEqual(up["ads"][-1]["result"], "showing")
        texts = {o["path"].split("/")[-1]: o.get("text") for o in up["objects"]
                 if "/AdOverlay/" in o["path"]}
        self.assertEqual(texts["adTestLabel"], "test advert")
        self.assertEqual(texts["adNetwork"], "AdNetB")
        self.assertEqual(texts["adPlacement"], "video")

    def test_a_rewarded_video_counts_down_while_the_game_is_held(self):
        first, second = self.shots["rewarded1"], self.shots["rewarded2"]
        self.assertGreater(share(first.patch(180, 480, 240, 540), (31, 163, 92)), 0.9)
        # The countdown's digit changed between the two frames: the window kept drawing.
        box = (600, 460, 680, 520)
        self.assertTrue(first.patch(*box) != second.patch(*box))
        held = self.dumps[2]
        self.assertEqual(held["ads"][-1]["kind"], "rewarded")
        # Game time stood still while the video was up.
        self.assertAlmostEqual(held["t"], self.dumps[1]["t"], delta=0.05)
        self.assertGreater(held["realTime"] - self.dumps[1]["realTime"], 1.4)

    def test_the_in_house_advert_shows_a_sister_games_picture(self):
        shot = self.shots["internal"]
        # The top band of the first picture, over the darkened game.
        self.assertGreater(share(shot.patch(450, 105, 600, 140), (191, 127, 45), 30), 0.8)
        state = self.dumps[-1]
        popup = [o for o in state["objects"] if o["path"].endswith("/internalAdPopup")]
        self.assertEqual(len(popup), 1)
        caption = [o for o in state["objects"] if o["path"].endswith("/motivationalText")]
        self.assertEqual(caption[0]["text"], "Haul the crates up the mountain pass!")


if __name__ == "__main__":
    unittest.main()
