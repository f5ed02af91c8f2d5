"""Levels 18 to 21 played through the game, with the checks of test_levels_early."""
import unittest

from test_levels_early import LevelChecks


class LateLevels(LevelChecks, unittest.TestCase):
    LEVELS = range(18, 22)


if __name__ == "__main__":
    unittest.main()
