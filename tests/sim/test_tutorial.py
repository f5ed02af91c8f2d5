"""Level 1's hints hold the vehicle until the player steers as asked."""
import unittest

from simlib import obj, run, text

LEVEL1 = ("--level", "1", "--vehicle", "1")


def hint_sequence():
    """Script: wait for the first hint, steer right, wait for the left hint, steer left."""
    return ("wait 5.4\ndump\nwait 0.2\ndump\nwait 2\ndump\n"          # before, held, still held
            "down rightTouchBtn\nup rightTouchBtn\nframes 1\ndump\n"   # released
            "wait 2.45\ndump\nwait 0.1\ndump\nwait 1\ndump\n"          # left hint at +2.5 s, held
            "down leftTouchBtn\nup leftTouchBtn\nframes 1\ndump\n"
            "wait 0.95\ndump\nwait 0.1\ndump\n"                        # last hint at +1 s
            "wait 1.5\ndump\n")                                        # overlay gone


class Tutorial(unittest.TestCase):
    def check_sequence(self, dumps):
        before, held, still, released, pre_left, left, left_held, after_left, pre_last, last, gone = dumps
        self.assertIsNone(obj(before, "help"))
        self.assertIsNotNone(obj(held, "help"))
        self.assertEqual(held["player"]["position"], still["player"]["position"])
        self.assertGreater(released["player"]["position"][2], still["player"]["position"][2])
        self.assertIsNone(obj(released, "rightTouchBtn"))  # the release hides the right button
        self.assertNotEqual(text(pre_left, "helpText"), "<-- Turn Left")
        self.assertEqual(text(left, "helpText"), "<-- Turn Left")
        self.assertEqual(left["player"]["position"], left_held["player"]["position"])
        self.assertIsNone(obj(after_left, "leftTouchBtn"))
        self.assertIsNone(obj(pre_last, "leftTouchBtn"))
        self.assertEqual(text(last, "helpText"), "Avoid obstacles,Reach Finish.")
        self.assertIsNotNone(obj(last, "leftTouchBtn"))
        self.assertIsNotNone(obj(last, "rightTouchBtn"))
        self.assertIsNone(obj(gone, "help"))

    def test_hints_in_order(self):
        self.check_sequence(run(hint_sequence(), *LEVEL1).dumps)

    def test_replay_runs_the_whole_sequence_again(self):
        r = run("wait 5.6\ndown rightTouchBtn\nup rightTouchBtn\nwait 2.6\n"
                "down leftTouchBtn\nup leftTouchBtn\nwait 3\npress Pause\npress PauseRetry\nframes 1\n"
                + hint_sequence(), *LEVEL1)
        self.check_sequence(r.dumps)

    def test_other_levels_have_no_hints(self):
        r = run("wait 6\ndump\nwait 1\ndump\n", "--level", "2", "--vehicle", "1")
        self.assertIsNone(obj(r.dumps[0], "help"))
        self.assertGreater(r.dumps[1]["player"]["position"][2], r.dumps[0]["player"]["position"][2])


class OutOfOrder(unittest.TestCase):
    """Presses the sequence does not expect never leave a vehicle held with nothing to release it."""

    def moving(self, a, b):
        return b["player"]["position"][2] > a["player"]["position"][2]

    def test_left_press_before_the_left_hint_ends_the_sequence_with_the_vehicle_free(self):
        # The left hint is due 2.5 s after the right press; the left press comes at 1.8 s.
        r = run("wait 5.6\ndown rightTouchBtn\nwait 0.6\nup rightTouchBtn\nwait 1.2\n"
                "down leftTouchBtn\nup leftTouchBtn\nwait 1.1\ndump\nwait 3\ndump\nwait 0.5\ndump\n",
                *LEVEL1)
        last_hint, later, after = r.dumps
        self.assertEqual(text(last_hint, "helpText"), "Avoid obstacles,Reach Finish.")
        self.assertIsNone(obj(later, "help"))
        self.assertTrue(self.moving(later, after))

    def test_leaving_during_a_hint_leaves_the_next_level_free(self):
        # Home from the pause page while the first hint holds the vehicle, then level 2.
        r = run("pref-int levelUnlocked 2\nwait 5.1\npress Play\nwait 0.4\npress CarSelect\nwait 0.4\n"
                "press Level1\nwait 5.8\npress Pause\npress PauseHome\nwait 1\n"
                "press CarSelect\nwait 0.4\npress Level2\nwait 6\ndump\nwait 0.5\ndump\n")
        first, second = r.dumps
        self.assertEqual(text(first, "levelNumberText"), "Level : 2")
        self.assertTrue(self.moving(first, second))
        self.assertIsNotNone(obj(second, "leftTouchBtn"))
        self.assertIsNotNone(obj(second, "rightTouchBtn"))


if __name__ == "__main__":
    unittest.main()
