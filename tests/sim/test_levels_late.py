"""Levels 19 to 22 played through the game, with the checks of test_levels_early."""
import unittest

from test_levels_early import LevelChecks


class LateLevels(LevelChecks, unittest.TestCase):
    LEVELS = range(19, 23)


if __name__ == "__main__":
    unittest.main()
