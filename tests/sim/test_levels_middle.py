"""Levels 12 to 18 played through the game, with the checks of test_levels_early."""
import unittest

from test_levels_early import LevelChecks


class MiddleLevels(LevelChecks, unittest.TestCase):
    LEVELS = range(12, 19)


if __name__ == "__main__":
    unittest.main()
