"""The window keeps the wall clock's pace when its frames are slow."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from simlib import BIN


class Pace(unittest.TestCase):
    def test_slowed_frames_still_run_sixty_updates_a_second(self):
        if not shutil.which("xvfb-run"):
            self.skipTest("xvfb-run is not installed")
        with tempfile.TemporaryDirectory() as d:
            env = dict(os.environ, SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=0")
            # Every frame takes 30 ms more than it should: the missed updates run undrawn.
            proc = subprocess.run(
                ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", BIN, "--data-dir", d, "--mute",
                 "--size", "480x270", "--level", "2", "--frame-delay", "30", "--run-for", "4"],
                capture_output=True, text=True, env=env, timeout=120)
            self.assertEqual(proc.returncode, 0, proc.stderr)
        m = re.search(r"(\d+) updates, (\d+) frames drawn in ([\d.]+) s", proc.stderr)
        self.assertIsNotNone(m, proc.stderr)
        updates, drawn, seconds = int(m[1]), int(m[2]), float(m[3])
        self.assertLess(drawn, 0.6 * updates)
        # A drawn frame makes up at most four missed updates; a machine so busy that frames take
        # longer than that can keep only five updates a frame.
        kept = min(60, 5 * drawn / seconds)
        self.assertGreater(updates / seconds, kept - 6, proc.stderr)
        self.assertLess(updates / seconds, 66, proc.stderr)


if __name__ == "__main__":
    unittest.main()
