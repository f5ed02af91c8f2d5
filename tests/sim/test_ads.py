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


class AdTestPanels(unittest.TestCase):
    def test_dummy_pages_report_as_the_real_ones_and_the_menu_calls_single_operations(self):
        script = ("wait 8\npress ShowLevelCompletePage\nwait 2\npress ShowLevelCompletePage\n"
                  "wait 2\npress ShowLevelCompletePage\nwait 2\ndump\n"
                  "press ShowAdNetAInterstial\nwait 0.1\npress ShowAdNetBAd\nwait 0.1\ndump\n")
        panels, shown = run(script, "--ad-test", online=True).dumps
        names = [e["names"][0] for e in panels["events"]]
        self.assertEqual(names[1], "My_Menu0")  # the dummy menu, as the component starts
        self.assertEqual([n for n in names if n.startswith("My_LevelComplete")],
                         ["My_LevelComplete1", "My_LevelComplete2", "My_LevelComplete3"])
        # Three opportunities: the threshold of 2 skips the first, the second decides, the
        # third finds the gate closed.
        self.assertEqual(panels["adState"]["showAdFromIndex"], 2)
        self.assertEqual(panels["adState"]["adsOrder"], 1)
        self.assertFalse(panels["adState"]["istimerShowAd"])
        # The AdNetB button shows its placement though the gate is closed.
        self.assertEqual(shown["ads"][-1]["network"], "AdNetB")
        self.assertEqual(shown["ads"][-1]["placement"], "video")
        self.assertEqual(text(shown, "debugTxt"), "Interstitial opportunity: ShowAd")


if __name__ == "__main__":
    unittest.main()
