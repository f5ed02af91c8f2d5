"""Every level played through the game, levels 1 to 11 here; the other test_levels_* files take
the rest with the checks below.

- The autopilot, which sees only what a player sees and steers only with the two buttons,
  reaches the level-complete page; the page rewards exactly the coins picked up, and the saved
  coin total grows by as much.
- A run without steering crashes: the crash sound plays, and the level-fail page shows 2.5 s of
  game time later, not a frame before.

Each run is driven through a pipe, a dump at a time, so it stops as soon as the outcome shows.
"""
import json
import subprocess
import tempfile
import unittest

from simlib import BIN, obj, sounds, text

CRASH, COIN = 9, 4
FRAME = 1 / 60


class Sim:
    """One `slipstream sim` run on a level, fed commands a dump at a time."""

    def __init__(self, level):
        self.dir = tempfile.TemporaryDirectory()
        self.log = tempfile.TemporaryFile(mode="w+")
        self.proc = subprocess.Popen(
            [BIN, "sim", "--data-dir", self.dir.name, "--level", str(level), "--vehicle", "1"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log, text=True)

    def state(self, commands=""):
        self.proc.stdin.write(commands + "dump\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            self.log.seek(0)
            raise AssertionError(f"sim stopped: {self.log.read()}")
        return json.loads(line)

    def close(self):
        self.proc.stdin.close()
        self.proc.wait(timeout=60)
        self.log.close()
        self.dir.cleanup()


def crashed(state):
    return bool(sounds(state, CRASH))


class LevelChecks:
    """The checks, for the levels a test class names in LEVELS."""

    LEVELS = ()
    LIMIT = 150  # seconds of game time: longer than the longest level takes

    def run_level(self, n, check):
        sim = Sim(n)
        try:
            check(sim, n)
        finally:
            sim.close()

    def test_autopilot_completes_each_level(self):
        for n in self.LEVELS:
            with self.subTest(level=n):
                self.run_level(n, self.check_completes)

    def test_no_steering_crashes_each_level(self):
        for n in self.LEVELS:
            with self.subTest(level=n):
                self.run_level(n, self.check_crashes)

    def check_completes(self, sim, n):
        before = sim.state().get("prefs", {}).get("totalCoins", 0)
        state = sim.state("autopilot on\n")
        while not obj(state, "levelCompletePage") and not crashed(state) and state["t"] < self.LIMIT:
            state = sim.state("wait 2\n")
        self.assertFalse(crashed(state), f"crashed at {state['player']['position']}")
        self.assertIsNotNone(obj(state, "levelCompletePage"), f"not done at t={state['t']}")
        coins = len(sounds(state, COIN))
        self.assertGreater(coins, 0)
        self.assertEqual(text(state, "levelRewardTxt"), f"{coins} ")
        self.assertEqual(state["prefs"]["totalCoins"] - before, coins)

    def check_crashes(self, sim, n):
        state = sim.state()
        while not crashed(state) and state["t"] < self.LIMIT:
            state = sim.state("wait 0.5\n" + self.answer_hints(state))
        self.assertTrue(crashed(state), f"no crash by t={state['t']}")
        (crash,) = sounds(state, CRASH)
        # The obstacle that stops an unsteered run lies on the centre line early in the level.
        self.assertLess(state["player"]["position"][2], 300)
        due = crash["t"] + 2.5
        frames = round((due - state["t"]) / FRAME) - 2
        around = [sim.state(f"frames {frames}\n")] + [sim.state("frames 1\n") for _ in range(4)]
        for s in around:
            shown = obj(s, "levelFailPage") is not None
            self.assertEqual(shown, s["t"] >= due - 1e-6, f"fail page at t={s['t']}, due {due}")
        self.assertIsNotNone(obj(around[-1], "levelFailPage"))

    @staticmethod
    def answer_hints(state):
        """Level 1's hints hold the vehicle until the button they ask for is pressed: a tap
        answers them without steering."""
        caption = text(state, "helpText") if obj(state, "help") else None
        if caption == "<-- Turn Left":
            return "down leftTouchBtn\nup leftTouchBtn\n"
        if caption and caption.strip() and caption != "Avoid obstacles,Reach Finish.":
            return "down rightTouchBtn\nup rightTouchBtn\n"
        return ""


class EarlyLevels(LevelChecks, unittest.TestCase):
    LEVELS = range(1, 12)


if __name__ == "__main__":
    unittest.main()
