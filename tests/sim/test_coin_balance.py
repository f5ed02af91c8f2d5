"""The saved coin balance near its limit, through a real completed level."""
import unittest

from simlib import obj, run, text


class BalanceNearTheLimit(unittest.TestCase):
    def test_a_completed_level_stops_the_balance_at_the_limit(self):
        r = run("pref-int totalCoins 2147483640\nautopilot on\nwait 40\ndump\n", "--level", "1")
        d = r.last()
        self.assertIsNotNone(obj(d, "levelCompletePage"))
        self.assertEqual(d["prefs"]["totalCoins"], 2147483647)
        self.assertEqual(text(d, "completeCoinsText"), "2147483647")
        self.assertNotIn("runtime error", r.stderr)


if __name__ == "__main__":
    unittest.main()
