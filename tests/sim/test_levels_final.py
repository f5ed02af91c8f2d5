"""Levels 23 to 25 played through the game, with the checks of test_levels_early."""
import unittest

from test_levels_early import LevelChecks


class FinalLevels(LevelChecks, unittest.TestCase):
    LEVELS = range(23, 26)


if __name__ == "__main__":
    unittest.main()
