"""Saved values edited outside the game: the menu opens, reads them soundly and keeps them."""
import unittest

from simlib import obj, run, text

MENU = "wait 5.1\n"
GARAGE = MENU + "press Play\nwait 0.4\n"
LEVELS = GARAGE + "press CarSelect\nwait 0.4\n"
STEP = "press NextCar\nwait 0.4\n"


def owned_shown(state):
    """Whether the garage offers the shown vehicle for driving (owned) rather than for sale."""
    return obj(state, "CarSelect") is not None and obj(state, "CarBuy") is None


class Ownership(unittest.TestCase):
    def test_short_and_long_strings_read_as_fifteen_characters(self):
        # (stored, owned flags of vehicles 0..2 as shown, vehicle bought, string after the buy)
        cases = (("11", (True, True, False), 2, "111000000000000"),
                 ("", (True, False, False), 2, "101000000000000"),
                 ("10100000000000011111", (True, False, True), 1, "111000000000000"))
        for stored, owned, bought, after_buy in cases:
            with self.subTest(stored=stored):
                script = (f"pref-str vehiclePurchased {stored}\npref-int totalCoins 100000\n"
                          + GARAGE + "frames 1\ndump\n" + STEP + "dump\n" + STEP + "dump\n"
                          + "press PreviousCar\nwait 0.4\n" * (2 - bought) + "press CarBuy\nwait 0.4\ndump\n")
                r = run(script)
                self.assertEqual(tuple(owned_shown(d) for d in r.dumps[:3]), owned)
                self.assertEqual(r.last()["prefs"]["vehiclePurchased"], after_buy)
                self.assertTrue(owned_shown(r.last()))

    def test_a_number_stored_in_place_of_the_string_still_owns_the_first_vehicle(self):
        r = run("pref-int vehiclePurchased 7\n" + GARAGE + "frames 1\ndump\n")
        self.assertTrue(owned_shown(r.last()))
        self.assertEqual(r.last()["prefs"]["vehiclePurchased"], 7)


class Balance(unittest.TestCase):
    def test_odd_balances_show_as_stored_and_buy_nothing(self):
        for line, shown in (("pref-int totalCoins -50", "-50"), ("pref-str totalCoins lots", "0")):
            with self.subTest(line=line):
                r = run(line + "\n" + MENU + "dump\npress Play\nwait 0.4\n" + STEP +
                        "press CarBuy\nwait 0.4\ndump\n")
                menu, garage = r.dumps
                self.assertEqual(menu["scene"], "MainMenu")
                self.assertEqual(text(menu, "totalCoinsText"), shown)
                self.assertEqual(garage["prefs"]["vehiclePurchased"], "100000000000000")
                self.assertEqual(garage["prefs"]["totalCoins"], menu["prefs"]["totalCoins"])


class UnlockCount(unittest.TestCase):
    def test_the_count_opens_level_one_at_least_and_the_twenty_five_at_most(self):
        for line, open_levels in (("pref-int levelUnlocked 0", 1), ("pref-int levelUnlocked -3", 1),
                                  ("pref-str levelUnlocked many", 1), ("pref-int levelUnlocked 999", 25)):
            with self.subTest(line=line):
                r = run(line + "\n" + LEVELS + "dump\n")
                d = r.last()
                for n in range(1, 26):
                    self.assertEqual(obj(d, f"Level{n}")["interactable"], n <= open_levels, n)
                self.assertEqual(d["prefs"]["levelUnlocked"], run(line + "\ndump\n").last()["prefs"]["levelUnlocked"])

    def test_past_the_last_level_the_last_one_plays(self):
        r = run("pref-int levelUnlocked 999\n" + LEVELS + "press Level25\nframes 2\ndump\n")
        self.assertEqual(r.last()["scene"], "InGame")
        self.assertEqual(text(r.last(), "levelNumberText"), "Level : 25")


if __name__ == "__main__":
    unittest.main()
