"""The same script with the same seed plays the same game: every dump alike, frame for frame.
A different seed plays another game, which shows that the dumps see what the seed decides."""
import unittest

from simlib import run

# A whole level to its complete page, with the autopilot steering, looked at every 4 s.
WHOLE_LEVEL = "autopilot on\n" + "wait 4\ndump\n" * 10
# The menu, the garage (a vehicle on, and back), the level selection and the first level.
MENU_TO_LEVEL = ("wait 5.1\ndump\npress Play\nwait 0.4\ndump\npress NextCar\nwait 0.6\n"
                 "press PreviousCar\nwait 0.6\ndump\npress CarSelect\nwait 0.4\ndump\n"
                 "press Level1\nwait 1\nautopilot on\n" + "wait 4\ndump\n" * 5)


class SameSeedSameRun(unittest.TestCase):
    def check(self, script, *args):
        first = run(script, "--seed", "7", *args).dumps
        second = run(script, "--seed", "7", *args).dumps
        self.assertGreater(len(first), 1)
        self.assertEqual(len(first), len(second))
        for n, (a, b) in enumerate(zip(first, second)):
            self.assertEqual(a, b, f"dump {n + 1} differs")
        other = run(script, "--seed", "8", *args).dumps
        self.assertNotEqual(first, other, "another seed should play another game")

    def test_a_whole_level_with_the_autopilot(self):
        self.check(WHOLE_LEVEL, "--level", "3")

    def test_menu_garage_and_level(self):
        self.check(MENU_TO_LEVEL)


if __name__ == "__main__":
    unittest.main()
