"""Obstacles just passed never fill the picture: the camera's view of the vehicle stays clear."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

import pngread
from simlib import BIN, CONTENT

W, H = 480, 270
STEP = 3  # frames between looks at the vehicle


def hazard(p):
    """The glowing green stripes every obstacle and train carries."""
    return p[1] > 150 and p[1] > 1.8 * p[0] and p[1] > 1.8 * p[2]


def lone_obstacles(level):
    """The level's obstacles with no other one starting within 30 units after them."""
    with open(os.path.join(CONTENT, "levels", f"level{level:02d}.json")) as f:
        obstacles = sorted(json.load(f)["obstacles"], key=lambda o: o["z"])
    def far(o):
        return o["z"] + o["size"][2] / 2
    return [o for o in obstacles
            if not any(far(o) < p["z"] - p["size"][2] / 2 < far(o) + 30 for p in obstacles if p is not o)]


def frames_at_least(z):
    """Frames the vehicle needs to reach z at the fastest: +0.05 a frame from 10, up to 45."""
    v, travelled, n = 10.0, 0.0, 0
    while travelled < z:
        v = min(v + 0.05, 45.0)
        travelled += v / 60
        n += 1
    return n


def shoot_after_passing(level, d, env):
    """Drives the level with the autopilot, drawing every frame, and takes a picture once the
    vehicle is 3 units past a lone obstacle. Answers (picture, obstacle) or (None, reason)."""
    candidates = lone_obstacles(level)
    if not candidates:
        return None, "no lone obstacle"
    proc = subprocess.Popen(
        ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", BIN, "sim", "--render", "--size", f"{W}x{H}",
         "--data-dir", d, "--level", str(level)],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)
    try:
        target = candidates[0]
        # Nothing happens faster than the speed ramp from 10 at release (4 s in): skip the frames
        # the vehicle surely needs, looking only from there on.
        proc.stdin.write(f"autopilot on\nframes {240 + frames_at_least(target['z'] - 25)}\n")
        for _ in range(3000 // STEP):
            proc.stdin.write(f"frames {STEP}\ndump\n")
            proc.stdin.flush()
            state = json.loads(proc.stdout.readline())
            if "player" not in state:
                return None, "the run ended"
            if state["player"]["position"][2] > target["z"] + target["size"][2] / 2 + 3:
                proc.stdin.write(f"shot {d}/l{level}.png\ndump\n")
                proc.stdin.flush()
                proc.stdout.readline()
                return pngread.read(f"{d}/l{level}.png"), target
        return None, "never passed"
    finally:
        proc.stdin.close()
        proc.stdout.close()
        proc.wait(timeout=60)


class PassedObstacles(unittest.TestCase):
    def test_no_obstacle_in_the_lower_half_around_the_vehicle_just_after_passing_it(self):
        if not shutil.which("xvfb-run"):
            self.skipTest("xvfb-run is not installed")
        env = dict(os.environ, SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=0")
        with tempfile.TemporaryDirectory() as d, ThreadPoolExecutor(4) as pool:
            def level_in_own_folder(level):
                own = os.path.join(d, str(level))
                os.mkdir(own)
                return shoot_after_passing(level, own, env)
            for level, (shot, o) in zip(range(1, 26), pool.map(level_in_own_folder, range(1, 26))):
                with self.subTest(level=level):
                    self.assertIsNotNone(shot, o)
                    seen = sum(1 for p in shot.patch(W // 4, H // 2, 3 * W // 4, H) if hazard(p))
                    self.assertLess(seen, 10, f"{o['kind']} at z {o['z']}")


if __name__ == "__main__":
    unittest.main()
