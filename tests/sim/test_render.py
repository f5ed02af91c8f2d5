"""Pictures of level 1 drawn by the real renderer under Xvfb with Mesa's software GL."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

import pngread
from simlib import BIN, ContentWith

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def hex_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def near(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class Render(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not shutil.which("xvfb-run"):
            raise unittest.SkipTest("xvfb-run is not installed")
        cls.dir = tempfile.TemporaryDirectory()
        d = cls.dir.name
        script = (f"wait 1.2\nshot {d}/countdown.png\n"
                  f"wait 4\nshot {d}/drive1.png\nwait 0.5\nshot {d}/drive2.png\n")
        env = dict(os.environ, SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=0")
        proc = subprocess.run(
            ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", BIN, "sim", "--render",
             "--data-dir", d, "--level", "1", "--vehicle", "1"],
            input=script, capture_output=True, text=True, env=env, timeout=300)
        if proc.returncode != 0:
            raise AssertionError(f"render run failed ({proc.returncode}): {proc.stderr}")
        cls.countdown = pngread.read(f"{d}/countdown.png")
        cls.drive1 = pngread.read(f"{d}/drive1.png")
        cls.drive2 = pngread.read(f"{d}/drive2.png")
        with open(os.path.join(CONTENT, "levels", "level01.json")) as f:
            cls.fog = hex_colour(json.load(f)["fog"]["color"])
        with open(os.path.join(CONTENT, "vehicles.json")) as f:
            cls.body = hex_colour(json.load(f)["vehicles"][0]["look"]["body"])

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_pictures_are_the_canvas_size(self):
        for shot in (self.countdown, self.drive1):
            self.assertEqual((shot.width, shot.height), (1280, 720))

    def test_far_end_of_the_tunnel_shows_the_fog(self):
        # The vanishing point sits above the centre; far geometry melts into the fog colour.
        patch = self.drive1.patch(630, 215, 650, 235)
        fogged = sum(near(p, self.fog, 24) for p in patch)
        self.assertGreater(fogged, len(patch) * 0.6, f"fog {self.fog}, saw {patch[:5]}")

    def test_count_down_digit_is_drawn_in_the_centre(self):
        def white(img):
            return sum(min(p) > 230 for p in img.patch(600, 280, 680, 380))
        self.assertGreater(white(self.countdown), 300)
        self.assertLess(white(self.drive1), 20)

    def test_vehicle_body_colour_near_the_bottom_centre(self):
        patch = self.drive1.patch(560, 430, 720, 590)
        # Lit and shaded, the body keeps its hue: red well above green and blue.
        body = [p for p in patch if p[0] > 90 and p[0] > 1.8 * p[1] and p[0] > 1.8 * p[2]]
        self.assertGreater(len(body), 150, f"body colour {self.body}")

    def test_driving_changes_the_picture(self):
        before = self.drive1.patch(200, 100, 1080, 400)
        after = self.drive2.patch(200, 100, 1080, 400)
        changed = sum(not near(a, b, 8) for a, b in zip(before, after))
        self.assertGreater(changed, 2000)


if __name__ == "__main__":
    unittest.main()


# A short level with a green block dead ahead, a row of coins on the left and a blue tunnel; and
# one whose finish line comes early, to see it through the finish camera.
SET_PIECE = {"length": 400, "fog": {"color": "#202838", "start": 40, "end": 190},
             "tunnel": {"wall": "#2040d0", "rib": "#3050e0", "light": "#80a0ff", "sides": 12},
             "obstacles": [{"kind": "block", "x": 0, "z": 45, "size": [5, 3, 3],
                            "look": {"main": "#20d040", "accent": "#20d040"}}],
             "coins": [{"x": -4, "z": 15, "count": 6, "spacing": 3}],
             "finishGate": 300, "finishLine": 330}
EARLY_FINISH = {"length": 300, "fog": {"color": "#202838"}, "finishGate": 90, "finishLine": 120}


def count(img, box, test):
    return sum(1 for p in img.patch(*box) if test(p))


class RenderLevelPieces(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not shutil.which("xvfb-run"):
            raise unittest.SkipTest("xvfb-run is not installed")
        cls.dir = tempfile.TemporaryDirectory()
        d = cls.dir.name
        env = dict(os.environ, SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=0")
        with ContentWith({2: SET_PIECE, 3: EARLY_FINISH}) as content:
            for level, script in ((2, f"wait 3\nshot {d}/pieces.png\n"),
                                  (3, f"wait 9.9\nshot {d}/chase.png\nwait 1.2\nshot {d}/finish.png\n")):
                proc = subprocess.run(
                    ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", BIN, "sim", "--render", "--content", content,
                     "--data-dir", d, "--level", str(level)],
                    input=script, capture_output=True, text=True, env=env, timeout=300)
                if proc.returncode != 0:
                    raise AssertionError(f"render run failed ({proc.returncode}): {proc.stderr}")
        cls.pieces = pngread.read(f"{d}/pieces.png")
        cls.chase = pngread.read(f"{d}/chase.png")
        cls.finish = pngread.read(f"{d}/finish.png")

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_the_obstacle_ahead_shows_in_its_colour(self):
        green = count(self.pieces, (560, 230, 720, 300), lambda p: p[1] > 100 and p[1] > 2 * p[0] and p[1] > 2 * p[2])
        self.assertGreater(green, 300)

    def test_coins_show_gold_on_their_side(self):
        gold = count(self.pieces, (480, 260, 620, 360), lambda p: p[0] > 140 and p[1] > 100 and p[2] < 0.6 * p[1])
        self.assertGreater(gold, 60)

    def test_the_tunnel_wears_the_level_colours(self):
        blue = count(self.pieces, (0, 100, 200, 400), lambda p: p[2] > 60 and p[2] > 2.5 * p[0] and p[2] > 2 * p[1])
        self.assertGreater(blue, 20000)

    def test_the_finish_is_seen_through_the_finish_camera(self):
        # The finish camera stands beside the line and turns after the vehicle: the view is
        # another picture altogether, with the vehicle's red body in the middle of it.
        differ = sum(not near(a, b, 30) for a, b in zip(self.chase.patch(0, 0, 1280, 720), self.finish.patch(0, 0, 1280, 720)))
        self.assertGreater(differ, 1280 * 720 // 7)
        red = count(self.finish, (400, 200, 880, 520), lambda p: p[0] > 90 and p[0] > 1.8 * p[1] and p[0] > 1.8 * p[2])
        self.assertGreater(red, 150)
