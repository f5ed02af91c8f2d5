"""Level selection and the real flow through the levels: unlocking, Next and Home."""
import unittest

from simlib import obj, run, sounds, text

MENU = "wait 5.1\n"
LEVELS = MENU + "press Play\nwait 0.4\npress CarSelect\nwait 0.4\n"
# A level, driven to its end by the autopilot, with room to spare.
FINISH = "autopilot on\nwait 40\nautopilot off\n"


def interactable(state, name):
    return obj(state, name)["interactable"]


class Choosing(unittest.TestCase):
    def test_car_select_opens_the_level_selection_with_only_the_open_levels(self):
        r = run("pref-int levelUnlocked 6\n" + LEVELS + "dump\n")
        d = r.last()
        self.assertIsNotNone(obj(d, "levelSelectionPage"))
        self.assertIsNone(obj(d, "upgradePage"))
        self.assertIsNotNone(obj(d, "upgradeEnvironment"))  # the backdrop stays
        for n in range(1, 26):
            self.assertEqual(interactable(d, f"Level{n}"), n <= 6, n)
            self.assertEqual(obj(d, f"Level{n}/Level{n}") is not None, n > 6, n)  # the lock overlay

    def test_locked_tiles_keep_their_number_and_completed_ones_carry_a_mark(self):
        # The count passes 1 only as the level it names is completed: at 1, level 1 may not be.
        for unlocked, done in ((1, 0), (2, 2), (6, 6), (25, 25), (40, 25)):
            with self.subTest(unlocked=unlocked):
                d = run(f"pref-int levelUnlocked {unlocked}\n" + LEVELS + "dump\n").last()
                for n in range(1, 26):
                    self.assertEqual(text(d, f"Level{n}/levelNumber"), str(n))
                    self.assertEqual(obj(d, f"Level{n}/levelDone") is not None, n <= done, n)
                    self.assertEqual(obj(d, f"Level{n}/lockBadge") is not None,
                                     n > min(unlocked, 25), n)

    def test_an_open_level_plays_and_a_locked_one_only_clicks(self):
        r = run("pref-int levelUnlocked 6\n" + LEVELS + "dump\npress Level7\nframes 2\ndump\n"
                "press Level3\nframes 2\ndump\n")
        before, locked, chosen = r.dumps
        self.assertEqual(locked["scene"], "MainMenu")
        self.assertNotIn("levelNumber", locked["prefs"])
        self.assertEqual(len(sounds(locked, 2)), len(sounds(before, 2)) + 1)
        self.assertEqual(chosen["scene"], "InGame")
        self.assertEqual(chosen["prefs"]["levelNumber"], 2)
        self.assertEqual(text(chosen, "levelNumberText"), "Level : 3")

    def test_back_returns_to_the_garage_with_a_page_up_on_every_frame(self):
        r = run(LEVELS + "press BackBtn\n" + "frames 1\ndump\n" * 30)
        for d in r.dumps:
            self.assertTrue(obj(d, "upgradePage") or obj(d, "levelSelectionPage"), d["frame"])
        self.assertIsNotNone(obj(r.last(), "upgradePage"))
        self.assertIsNone(obj(r.last(), "levelSelectionPage"))


class RealFlow(unittest.TestCase):
    def test_levels_open_one_after_another_and_home_leads_to_the_garage(self):
        # Buy the second vehicle, so that the level shows that the garage's choice is driven.
        script = ("pref-int totalCoins 250\n" + MENU + "press Play\nwait 0.4\npress NextCar\nwait 0.4\n"
                  "press CarBuy\nwait 0.4\npress CarSelect\nwait 0.4\npress Level1\nframes 2\ndump\n"
                  + FINISH + "dump\npress Next\nframes 2\ndump\n" + FINISH + "dump\n"
                  "press Home\nwait 0.4\nframes 2\ndump\n")
        started, first, next_level, second, home = run(script).dumps
        self.assertEqual(started["scene"], "InGame")
        self.assertEqual(started["prefs"]["levelNumber"], 0)
        self.assertEqual(text(started, "levelNumberText"), "Level : 1")
        self.assertIsNotNone(obj(started, "Vehicle2"))
        self.assertIsNone(obj(started, "Vehicle1"))
        self.assertIsNotNone(obj(first, "levelCompletePage"))
        self.assertEqual(first["prefs"]["levelUnlocked"], 1)
        self.assertEqual(next_level["prefs"]["levelNumber"], 1)
        self.assertEqual(text(next_level, "levelNumberText"), "Level : 2")
        self.assertIsNotNone(obj(second, "levelCompletePage"))
        self.assertEqual(second["prefs"]["levelUnlocked"], 2)
        self.assertEqual(home["scene"], "MainMenu")
        # A new menu scene's garage opens on the vehicle last taken into a level.
        for name in ("upgradePage", "upgradeEnvironment", "Car2", "PreviousCar"):
            self.assertIsNotNone(obj(home, name), name)
        self.assertIsNone(obj(home, "Car1"))
        self.assertEqual(text(home, "priceState"), "SELECTED")
        self.assertIsNone(obj(home, "menuPage"))
        self.assertIsNone(obj(home, "menuEnvironment"))


if __name__ == "__main__":
    unittest.main()
