"""The garage: Play leads there, the arrows step through the vehicles, coins buy them."""
import json
import os
import tempfile
import unittest

from simlib import obj, run, sounds, text

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "..", "..", "content", "vehicles.json")) as f:
    VEHICLES = json.load(f)["vehicles"]
PRICE_1 = VEHICLES[1]["price"]

MENU = "wait 5.1\n"
GARAGE = MENU + "press Play\nwait 0.4\n"


class Play(unittest.TestCase):
    def test_play_clicks_at_once_and_opens_the_garage_on_the_first_vehicle(self):
        r = run(MENU + "press Play\ndump\nwait 0.35\ndump\nwait 0.05\ndump\n")
        pressed, waiting, garage = r.dumps
        self.assertEqual(len(sounds(pressed, 2)), 1)
        self.assertIsNotNone(obj(waiting, "menuPage"))
        self.assertIsNone(obj(waiting, "upgradePage"))
        self.assertIsNone(obj(garage, "menuPage"))
        self.assertIsNone(obj(garage, "menuEnvironment"))
        for name in ("upgradePage", "upgradeEnvironment", "Car1", "CarSelect", "NextCar"):
            self.assertIsNotNone(obj(garage, name), name)
        for name in ("Car2", "PreviousCar", "CarBuy"):
            self.assertIsNone(obj(garage, name), name)
        self.assertEqual(text(garage, "carNameText"), VEHICLES[0]["name"])
        self.assertIn(["My_Upgrade1"], [e["names"] for e in garage["events"]])


class Continue(unittest.TestCase):
    def test_continue_plays_the_last_chosen_level_with_the_shown_vehicle_after_three_seconds(self):
        r = run("pref-int levelNumber 4\npref-int levelUnlocked 5\n" + GARAGE +
                "press Continue\nframes 2\ndump\nwait 2.9\ndump\nwait 0.2\ndump\n")
        loading, waiting, level = r.dumps
        self.assertEqual(text(loading, "upgradeLoadingText"), "Loading.")
        self.assertEqual(waiting["scene"], "MainMenu")
        self.assertEqual(level["scene"], "InGame")
        self.assertEqual(text(level, "levelNumberText"), "Level : 5")
        self.assertIsNotNone(obj(level, "Vehicle1"))


class AdLayerButtons(unittest.TestCase):
    def test_each_gives_the_press_click_and_leaves_the_menu_as_it_is(self):
        for name in ("FreeGift", "MoreGames", "WatchVideo50"):
            with self.subTest(name=name):
                r = run(MENU + f"press {name}\nwait 0.5\ndump\n")
                d = r.last()
                self.assertEqual(len(sounds(d, 2)), 1)
                self.assertIsNotNone(obj(d, "menuPage"))
                self.assertEqual(d["prefs"]["totalCoins"], 0)
                self.assertEqual(d["toasts"], [])

    def test_rate_opens_the_store_page_and_share_hands_over_the_link(self):
        link = "https://store.example.com/details?id=com.example.slipstream"
        rated = run(MENU + "press Rate\nwait 0.5\ndump\n").last()
        self.assertEqual(len(sounds(rated, 2)), 1)
        self.assertEqual([o["url"] for o in rated["opened"]], [link])
        self.assertEqual(rated["prefs"]["ratedone"], 1)
        shared = run(MENU + "press Share\nwait 0.5\ndump\n").last()
        self.assertEqual(len(sounds(shared, 2)), 1)
        self.assertEqual([s["subject"] for s in shared["shared"]], [link])
        self.assertEqual(shared["prefs"]["sharedone"], 1)


class Buying(unittest.TestCase):
    def steps(self, coins, buys=1):
        script = f"pref-int totalCoins {coins}\n" + GARAGE + "press NextCar\nwait 0.4\ndump\n"
        script += "press CarBuy\n" * buys + "wait 0.4\ndump\n"
        return run(script).dumps

    def test_next_car_shows_its_price_and_the_buy_button(self):
        shown, _ = self.steps(0)
        self.assertIsNotNone(obj(shown, "Car2"))
        self.assertIsNone(obj(shown, "Car1"))
        self.assertEqual(text(shown, "priceText"), str(PRICE_1))
        self.assertEqual(text(shown, "carNameText"), VEHICLES[1]["name"])
        self.assertIsNotNone(obj(shown, "CarBuy"))
        self.assertIsNone(obj(shown, "CarSelect"))
        self.assertIsNotNone(obj(shown, "PreviousCar"))

    def test_buying_needs_the_whole_price_and_takes_exactly_it(self):
        for coins, owned, left in ((PRICE_1 - 1, "100000000000000", PRICE_1 - 1),
                                   (PRICE_1, "110000000000000", 0),
                                   (PRICE_1 + 7, "110000000000000", 7)):
            with self.subTest(coins=coins):
                _, bought = self.steps(coins)
                self.assertEqual(bought["prefs"]["vehiclePurchased"], owned)
                self.assertEqual(bought["prefs"]["totalCoins"], left)
                self.assertEqual(text(bought, "totalCoinsText"), str(left))
                self.assertIsNotNone(obj(bought, "CarBuy" if coins < PRICE_1 else "CarSelect"))

    def test_two_quick_buys_of_one_vehicle_pay_once(self):
        _, bought = self.steps(3 * PRICE_1, buys=2)
        self.assertEqual(bought["prefs"]["totalCoins"], 2 * PRICE_1)
        self.assertEqual(bought["prefs"]["vehiclePurchased"], "110000000000000")

    def test_last_vehicle_hides_the_next_arrow_and_the_first_the_previous(self):
        last = len(VEHICLES)
        script = GARAGE + "press NextCar\nwait 0.4\n" * (last - 1) + "dump\n"
        script += "press PreviousCar\nwait 0.4\n" * (last - 1) + "dump\n"
        at_end, at_start = run(script).dumps
        self.assertIsNotNone(obj(at_end, f"Car{last}"))
        self.assertIsNone(obj(at_end, "NextCar"))
        self.assertIsNotNone(obj(at_start, "Car1"))
        self.assertIsNone(obj(at_start, "PreviousCar"))
        self.assertIsNotNone(obj(at_start, "NextCar"))


class PricePill(unittest.TestCase):
    def test_an_owned_vehicle_shows_owned_or_selected_in_place_of_its_price(self):
        script = (f"pref-int totalCoins {PRICE_1}\n" + GARAGE + "dump\npress NextCar\nwait 0.4\n"
                  "press CarBuy\nwait 0.4\ndump\npress CarSelect\nwait 0.4\npress BackBtn\n"
                  "wait 0.4\ndump\npress PreviousCar\nwait 0.4\ndump\n")
        first, bought, chosen, back = run(script).dumps
        for state, shown, label in ((first, "Car1", "SELECTED"), (bought, "Car2", "OWNED"),
                                    (chosen, "Car2", "SELECTED"), (back, "Car1", "OWNED")):
            with self.subTest(shown=shown, label=label):
                self.assertIsNotNone(obj(state, shown))
                self.assertEqual(text(state, "priceState"), label)
                self.assertIsNone(obj(state, "priceText"))
                self.assertIsNone(obj(state, "priceIcon"))
        self.assertEqual(chosen["prefs"]["selectedVehicle"], 1)

    def test_a_refused_buy_is_silent_and_leaves_the_price(self):
        r = run(GARAGE + "press NextCar\nwait 0.4\ndump\npress CarBuy\nwait 1\ndump\n")
        before, after = r.dumps
        self.assertEqual(len(sounds(after, 2)), len(sounds(before, 2)) + 1)  # the press's click
        self.assertEqual(len(after["sounds"]), len(before["sounds"]) + 1)
        self.assertEqual(after["toasts"], [])
        self.assertEqual(text(after, "priceText"), str(PRICE_1))
        self.assertIsNone(obj(after, "priceState"))
        self.assertEqual(after["prefs"]["vehiclePurchased"], "100000000000000")


class Reopening(unittest.TestCase):
    def test_the_garage_opens_on_the_vehicle_last_taken_into_a_level(self):
        with tempfile.TemporaryDirectory() as data:
            run(f"pref-int totalCoins {PRICE_1}\n" + GARAGE + "press NextCar\nwait 0.4\n"
                "press CarBuy\nwait 0.4\npress Continue\nwait 3.2\n", data_dir=data)
            later = run(GARAGE + "dump\n", data_dir=data).last()
        self.assertIsNotNone(obj(later, "Car2"))
        self.assertIsNone(obj(later, "Car1"))
        self.assertIsNotNone(obj(later, "PreviousCar"))
        self.assertEqual(text(later, "priceState"), "SELECTED")

    def test_a_saved_choice_that_is_no_owned_vehicle_opens_on_the_first(self):
        for saved in ("pref-int selectedVehicle 3", "pref-int selectedVehicle -1",
                      "pref-int selectedVehicle 15", "pref-str selectedVehicle 2"):
            with self.subTest(saved=saved):
                d = run(saved + "\n" + GARAGE + "dump\n").last()
                self.assertIsNotNone(obj(d, "Car1"))
                self.assertIsNone(obj(d, "PreviousCar"))
                self.assertEqual(text(d, "priceState"), "SELECTED")


if __name__ == "__main__":
    unittest.main()
