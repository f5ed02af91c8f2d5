"""The sandbox ad networks as the sim drives them: fills, latencies, results, adverts on show."""
import unittest

from simlib import run

LEVEL = ("--level", "1")


class Commands(unittest.TestCase):
    def test_bad_ad_commands_stop_the_run_naming_the_line(self):
        for line, words in [
            ("ad AdNetX interstitial ready", "AdNetX"),
            ("ad AdNetA video ready", "video"),
            ("ad AdNetC rewarded soon", "soon"),
            ("ad AdNetB latency -3", "0 to 600000"),
            ("ad AdNetB latency", "3 arguments"),
            ("ad-result maybe", "finished, skipped or failed"),
        ]:
            with self.subTest(line=line):
                r = run(f"ad AdNetB video empty\n{line}\ndump\n", *LEVEL, check=False)
                self.assertEqual(r.code, 2)
                self.assertEqual(r.dumps, [])
                self.assertIn(":2:", r.stderr)
                self.assertIn(words, r.stderr)

    def test_a_fresh_run_lists_no_adverts(self):
        state = run("ad AdNetB myPlacement ready\nad AdNetA latency 0\nad-result skipped\ndump\n",
                    *LEVEL).last()
        self.assertEqual(state["ads"], [])


if __name__ == "__main__":
    unittest.main()
