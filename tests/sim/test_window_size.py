"""The HUD keeps to the screen and the buttons answer where they are drawn, at any window size."""
import os
import shutil
import subprocess
import tempfile
import unittest

import pngread
from simlib import BIN, run

# Centre of the pause button in canvas units (origin bottom-left), from content/ui/ingame.json.
PAUSE = (1280 - 24 - 42, 720 - 24 - 42)


def to_window(size, canvas):
    w, h = size
    scale = min(w / 1280, h / 720)
    x0, y0 = (w - 1280 * scale) / 2, (h - 720 * scale) / 2
    return round(x0 + canvas[0] * scale), round(y0 + (720 - canvas[1]) * scale)


class WindowSize(unittest.TestCase):
    def shoot(self, size):
        if not shutil.which("xvfb-run"):
            self.skipTest("xvfb-run is not installed")
        d = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, d)
        env = dict(os.environ, SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=0")
        proc = subprocess.run(
            ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24", BIN, "sim", "--render", "--size",
             f"{size[0]}x{size[1]}", "--data-dir", d, "--level", "2"],
            input=f"wait 4.5\nshot {d}/hud.png\n", capture_output=True, text=True, env=env, timeout=300)
        self.assertEqual(proc.returncode, 0, proc.stderr)
        return pngread.read(f"{d}/hud.png")

    def test_hud_is_drawn_inside_the_letterboxed_canvas(self):
        for size in ((800, 600), (1920, 1080)):
            with self.subTest(size=size):
                shot = self.shoot(size)
                self.assertEqual((shot.width, shot.height), size)
                # The pause icon's white strokes sit where the canvas maps the button.
                px, py = to_window(size, PAUSE)
                r = max(4, round(12 * size[0] / 1280))
                white = sum(min(p) > 200 for p in shot.patch(px - r, py - r, px + r, py + r))
                self.assertGreater(white, 4, f"no pause icon at {px},{py}")
                if size == (800, 600):
                    # Bars above and below the canvas carry nothing of the HUD.
                    self.assertTrue(all(max(p) < 16 for p in shot.patch(0, 0, 800, 70)))

    def test_buttons_answer_where_they_are_drawn(self):
        for size in ((800, 600), (1920, 1080)):
            with self.subTest(size=size):
                px, py = to_window(size, PAUSE)
                r = run(f"wait 1\ntap {px} {py}\ndump\n", "--level", "2", "--size", f"{size[0]}x{size[1]}")
                self.assertEqual(r.last()["timeScale"], 0)
                # A tap in the bar beside the canvas presses nothing.
                r = run("wait 1\ntap 2 2\ndump\n", "--level", "2", "--size", f"{size[0]}x{size[1]}")
                self.assertEqual(r.last()["timeScale"], 1)


if __name__ == "__main__":
    unittest.main()
