"""The camera button's long view holds at any speed, also while the speed tremble runs."""
import os
import shutil
import subprocess
import tempfile
import unittest

import pngread
from simlib import BIN, ContentWith, open_track

# A plain blue tunnel and track, so that red in the picture is the first vehicle's body.
TRACK = dict(open_track(1200), tunnel={"wall": "#2040d0", "rib": "#3050e0", "light": "#80a0ff", "sides": 12},
             track={"surface": "#303034", "line": "#f2f2e8", "kerb": "#3050e0"})
# Released at 4 s; speed 16 at 6 s, 21 (above the tremble's 20) at 7.67 s.
AT_16, AT_21 = "wait 1.6\nshot {d}/{v}16.png\n", "wait 1.67\nshot {d}/{v}21.png\n"


def body_share(img):
    """Share of the picture's centre taken by the vehicle's red body."""
    patch = img.patch(440, 300, 840, 720)
    return sum(1 for p in patch if p[0] > 90 and p[0] > 1.8 * p[1] and p[0] > 1.8 * p[2]) / len(patch)


class LongView(unittest.TestCase):
    def test_long_view_differs_from_the_default_view_with_and_without_the_tremble(self):
        if not shutil.which("xvfb-run"):
            self.skipTest("xvfb-run is not installed")
        shares = {}
        with tempfile.TemporaryDirectory() as d, ContentWith({2: TRACK}) as content:
            env = dict(os.environ, SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=0")
            for view, start in (("default", "wait 4.4\n"), ("long", "wait 4.4\npress CameraButton\n")):
                script = start + AT_16.format(d=d, v=view) + AT_21.format(d=d, v=view)
                proc = subprocess.run(
                    ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", BIN, "sim", "--render",
                     "--content", content, "--data-dir", d, "--level", "2", "--vehicle", "1"],
                    input=script, capture_output=True, text=True, env=env, timeout=300)
                self.assertEqual(proc.returncode, 0, proc.stderr)
                for speed in (16, 21):
                    shares[view, speed] = body_share(pngread.read(f"{d}/{view}{speed}.png"))
        slow = abs(shares["default", 16] - shares["long", 16])
        fast = abs(shares["default", 21] - shares["long", 21])
        self.assertGreater(slow, 0.2 * shares["default", 16], shares)
        self.assertGreater(fast, 0.6 * slow, shares)


if __name__ == "__main__":
    unittest.main()
