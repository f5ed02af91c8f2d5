"""The engine-and-wind sound follows the vehicle's speed and is silent whenever the run is not
going: the count-down, the pause page, after a crash and on the result pages."""
import unittest

from simlib import ContentWith, obj, open_track, run, sounds

ARGS = ("--level", "2", "--vehicle", "1")


def engine(state):
    return state["engineSound"]


class EngineSound(unittest.TestCase):
    def test_pitch_and_volume_rise_with_speed_and_pause_silences_it(self):
        with ContentWith({2: open_track(3000)}) as content:
            count_down, released, faster, paused, resumed = run(
                "wait 3.5\ndump\nwait 1\ndump\nwait 8\ndump\n"
                "press Pause\nframes 20\ndump\npress Resume\nwait 0.5\ndump\n",
                "--content", content, *ARGS).dumps
        self.assertFalse(engine(count_down)["playing"])
        self.assertEqual(engine(count_down)["volume"], 0)
        for state in (released, faster, resumed):
            self.assertTrue(engine(state)["playing"])
        self.assertGreater(faster["player"]["charSpeed"], released["player"]["charSpeed"] + 15)
        self.assertGreater(engine(faster)["pitch"], engine(released)["pitch"] + 0.3)
        self.assertGreater(engine(faster)["volume"], engine(released)["volume"] + 0.1)
        self.assertIsNotNone(obj(paused, "pausePage"))
        self.assertFalse(engine(paused)["playing"])
        self.assertEqual(engine(paused)["volume"], 0)
        self.assertAlmostEqual(engine(resumed)["pitch"], engine(faster)["pitch"], delta=0.1)
        # One loop, resumed rather than started again.
        self.assertEqual([s["clip"] for s in resumed["sounds"]].count("engine_wind"), 1)

    def test_a_crash_silences_it_at_once_and_the_fail_page_keeps_it_silent(self):
        crash = dict(open_track(300), obstacles=[{"kind": "block", "x": 0, "z": 160, "size": [4, 2.5, 2.5]}])
        with ContentWith({2: crash}) as content:
            dumps = run("wait 4.5\n" + "frames 6\ndump\n" * 80 + "wait 6\ndump\n",
                        "--content", content, *ARGS).dumps
        hit = next(i for i, d in enumerate(dumps) if sounds(d, 9))
        self.assertTrue(engine(dumps[hit - 1])["playing"])
        self.assertFalse(engine(dumps[hit + 2])["playing"], "silent 0.2 s after the crash")
        self.assertIsNotNone(obj(dumps[-1], "levelFailPage"))
        self.assertFalse(engine(dumps[-1])["playing"])

    def test_after_the_line_it_winds_down_with_the_vehicle_then_the_page_silences_it(self):
        with ContentWith({2: open_track(300)}) as content:
            dumps = run("wait 4.5\n" + "frames 15\ndump\n" * 60, "--content", content, *ARGS).dumps
        line = next(i for i in range(1, len(dumps))
                    if dumps[i]["player"]["charSpeed"] < dumps[i - 1]["player"]["charSpeed"])
        self.assertTrue(engine(dumps[line + 1])["playing"])
        self.assertLess(engine(dumps[line + 1])["pitch"], engine(dumps[line - 1])["pitch"])
        page = next(i for i, d in enumerate(dumps) if obj(d, "levelCompletePage"))
        self.assertFalse(engine(dumps[page + 1])["playing"], "faded out within 0.25 s of the page")
        self.assertFalse(engine(dumps[-1])["playing"])


if __name__ == "__main__":
    unittest.main()
