"""First launch: the loading page, the hand-over to the menu and the first-run values."""
import tempfile
import unittest

from simlib import obj, run, sounds, text

FIRST_RUN = {"isFbLike": "false", "isShare": "false", "isSubscribe": "false",
             "totalCoins": 0, "vehiclePurchased": "100000000000000", "levelUnlocked": 1}


class FirstLaunch(unittest.TestCase):
    def test_loading_page_then_the_menu_five_seconds_later(self):
        r = run("frames 1\ndump\nframes 298\ndump\nframes 1\ndump\n")
        start, before, after = r.dumps
        self.assertEqual(start["scene"], "Startup")
        self.assertIsNotNone(obj(start, "loadingPage"))
        self.assertEqual(before["scene"], "Startup")
        self.assertEqual(after["scene"], "MainMenu")
        self.assertAlmostEqual(after["t"], 5.0, delta=0.02)
        for name in ("menuPage", "menuEnvironment"):
            self.assertIsNotNone(obj(after, name), name)
        for name in ("loadingPage", "upgradePage", "settingsPages", "levelSelectionPage"):
            self.assertIsNone(obj(after, name), name)
        self.assertEqual(text(after, "totalCoinsText"), "0")
        music = sounds(after, 0)
        self.assertEqual([s["clip"] for s in music], ["music_menu"])
        self.assertEqual(after["prefs"], FIRST_RUN)
        self.assertIn(["AdscriptScene", "GameOpened"], [e["names"] for e in after["events"]])
        self.assertIn(["My_Menu1"], [e["names"] for e in after["events"]])
        self.assertEqual(after["toasts"], [])

    def test_loading_text_cycles_every_half_second(self):
        # A new round starts one frame after the last step, as each round begins with one frame.
        r = run("frames 1\ndump\nframes 30\ndump\nframes 30\ndump\nframes 31\ndump\n")
        self.assertEqual([text(d, "loadingText") for d in r.dumps],
                         ["Loading.", "Loading..", "Loading...", "Loading."])

    def test_second_launch_keeps_every_value(self):
        with tempfile.TemporaryDirectory() as data:
            first = run("wait 5.1\npref-int totalCoins 420\npref-str vehiclePurchased 101000000000000\n"
                        "pref-int levelUnlocked 4\npref-str isShare true\npref-int levelNumber 3\ndump\n",
                        data_dir=data)
            kept = first.last()["prefs"]
            second = run("wait 5.1\ndump\n", data_dir=data)
        self.assertEqual(second.last()["prefs"], kept)
        self.assertEqual(text(second.last(), "totalCoinsText"), "420")


if __name__ == "__main__":
    unittest.main()
