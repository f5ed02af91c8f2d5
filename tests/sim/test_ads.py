"""The sandbox ad networks as the sim drives them: fills, latencies, results, adverts on show."""
import json
import os
import unittest

from simlib import CONTENT, ContentWith, obj, run, text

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



class ContinueOffer(unittest.TestCase):
    def test_a_level_with_a_time_limit_offers_a_video_and_its_reward_continues_the_run(self):
        level = json.load(open(os.path.join(CONTENT, "levels", "level01.json")))
        level["timeLimit"] = True
        level["timeToReach"] = 17  # runs out after the save point at z 300
        with ContentWith({1: level}) as content:
            script = ("wait 8\npress Play\nwait 1\npress CarSelect\nwait 1.5\nautopilot on\n"
                      "press Level1\nwait 19\ndump\npress WatchVideo\nwait 0.5\ndump\n"
                      "wait 4\ndump\n")
            offered, watching, after = run(script, "--content", content, online=True).dumps
        self.assertIsNotNone(obj(offered, "preLevelFailPage"))
        self.assertGreater(offered["player"]["position"][2], 300)
        self.assertEqual(watching["ads"][-1]["kind"], "rewarded")
        self.assertEqual(watching["ads"][-1]["result"], "showing")
        self.assertTrue(watching["adState"]["isResume"])
        self.assertEqual(after["ads"][-1]["result"], "finished")
        self.assertIsNone(obj(after, "preLevelFailPage"))
        self.assertFalse(after["adState"]["isResume"])


if __name__ == "__main__":
    unittest.main()
