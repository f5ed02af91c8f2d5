"""The player's options file: honoured by the window, set aside when damaged, written back when
the player changes an option in the game; and reduced motion, which stills the camera."""
import os
import re
import subprocess
import tempfile
import time
import unittest

from simlib import BIN, obj, run

ENV = dict(os.environ, SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=0")


def window(config, data, *args, seconds=2):
    return subprocess.run(
        ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", BIN, "--data-dir", data, "--run-for",
         str(seconds), *args], capture_output=True, text=True, timeout=120,
        env=dict(ENV, XDG_CONFIG_HOME=config, XDG_STATE_HOME=config))


def summary(stderr):
    m = re.search(r"frames drawn in [\d.]+ s; (full screen|windowed), volume ([\d.]+), "
                  r"reduced motion (on|off)", stderr)
    if not m:
        raise AssertionError(f"no summary line in: {stderr}")
    return m[1], float(m[2]), m[3]


class OptionsFileTest(unittest.TestCase):
    def setUp(self):
        self.config = tempfile.TemporaryDirectory()
        self.data = tempfile.TemporaryDirectory()
        self.folder = os.path.join(self.config.name, "slipstream")
        os.makedirs(self.folder)
        self.file = os.path.join(self.folder, "options.toml")

    def tearDown(self):
        self.config.cleanup()
        self.data.cleanup()

    def test_the_window_honours_the_file_and_the_command_line_overrides_it_for_one_run(self):
        with open(self.file, "w") as f:
            f.write("[window]\nfullscreen = true\n[sound]\nvolume = 0.3\n[motion]\nreduced = true\n")
        shown = window(self.config.name, self.data.name)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        self.assertEqual(summary(shown.stderr), ("full screen", 0.3, "on"))
        once = window(self.config.name, self.data.name, "--windowed")
        self.assertEqual(summary(once.stderr)[0], "windowed")
        with open(self.file) as f:
            self.assertIn("fullscreen = true", f.read())

    def test_a_damaged_file_is_set_aside_with_one_line(self):
        with open(self.file, "w") as f:
            f.write("[sound]\nvolume = loud\n")
        shown = window(self.config.name, self.data.name)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        lines = [l for l in shown.stderr.splitlines() if "options.toml" in l]
        self.assertEqual(len(lines), 1, shown.stderr)
        self.assertEqual(summary(shown.stderr), ("windowed", 1.0, "off"))
        with open(self.file + ".damaged") as f:
            self.assertEqual(f.read(), "[sound]\nvolume = loud\n")

    def test_full_screen_chosen_in_the_game_is_written_back(self):
        env = dict(ENV, XDG_CONFIG_HOME=self.config.name, XDG_STATE_HOME=self.config.name)
        script = ("sleep 3; xdotool search --sync --name '^Slipstream$' windowactivate --sync "
                  "key F11 || xdotool key F11")
        proc = subprocess.run(
            ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", "sh", "-c",
             f"{BIN} --data-dir {self.data.name} --mute --run-for 6 & {script}; wait"],
            capture_output=True, text=True, timeout=120, env=env)
        self.assertEqual(summary(proc.stderr)[0], "full screen", proc.stderr)
        with open(self.file) as f:
            written = f.read()
        self.assertIn("fullscreen = true", written)
        self.assertTrue(written.startswith("# "))


class ReducedMotionTest(unittest.TestCase):
    def camera_heights(self, *args):
        # Past speed 20 the speed shake runs all the time; a frame-by-frame look at the camera.
        script = "autopilot on\nwait 9\n" + "frames 1\ndump\n" * 30
        states = run(script, "--level", "3", "--vehicle", "1", *args).dumps
        self.assertGreater(states[0]["player"]["charSpeed"], 20)
        return [s["camera"]["position"][1] for s in states]

    @staticmethod
    def jitter(heights):
        return max(abs(a - 2 * b + c) for a, b, c in zip(heights, heights[1:], heights[2:]))

    def test_with_reduced_motion_the_camera_never_shakes(self):
        self.assertGreater(self.jitter(self.camera_heights()), 0.01)
        self.assertLess(self.jitter(self.camera_heights("--reduced-motion")), 1e-4)


class ReducedMotionCrashTest(unittest.TestCase):
    def test_a_crash_flashes_red_only_without_reduced_motion(self):
        # Unsteered, the vehicle meets an obstacle on the centre line within a few seconds.
        for args, flashed in (((), True), (("--reduced-motion",), False)):
            state = run("wait 14\ndump\n", "--level", "3", "--vehicle", "1", *args).last()
            self.assertTrue(any(s.get("clip") and s.get("slot") == 9 for s in state["sounds"]),
                            "no crash")
            self.assertEqual(obj(state, "crashFlash") is not None, flashed, args)


if __name__ == "__main__":
    unittest.main()
