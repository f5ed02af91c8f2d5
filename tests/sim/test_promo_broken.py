"""Broken configuration documents: the start-up always reaches the menu, and whatever a
document breaks keeps the value it had."""
import unittest

from promolib import Documents, bundled_text, first_dump
from simlib import obj, run

MENU_BY = "frames 1\n" + "wait 0.1\ndump\n" * 60 + "wait 3\ndump\n"


def start(url):
    r = run(MENU_BY, "--config-url", url, online=True)
    menu = first_dump(r.dumps, lambda d: d["scene"] == "MainMenu")
    return r, menu


class WholeDocumentRefused(unittest.TestCase):
    def test_not_xml_another_root_or_cut_short_sets_nothing(self):
        cut = bundled_text()[:700]
        other = bundled_text().replace("BriskoGames>", "OtherGames>")
        with Documents() as docs:
            for name, body in (("junk", "this is { not xml"), ("other", other), ("cut", cut),
                               ("empty", "")):
                with self.subTest(name):
                    r, menu = start(docs.write(name + ".xml", text=body))
                    self.assertAlmostEqual(menu["t"], 5.0, delta=0.11)
                    self.assertNotIn("config", r.last())
                    self.assertIsNone(obj(r.last(), "MenuAd"))


class FieldsRefused(unittest.TestCase):
    def test_each_broken_value_keeps_its_field_and_the_rest_is_read(self):
        cases = {
            "no AdId_Details": ({"AdId_Details": None}, {"MenuAdActive": 0, "LC_delay": 0}),
            "junk numbers": ({"AdId_Details": {"MenuAdActive": "yes", "LC_Delay": "1,5",
                                               "LF_Delay": "2.5"}},
                             {"MenuAdActive": 0, "LC_delay": 0, "LF_Delay": 2.5}),
            "NaN and infinity": ({"AdId_Details": {"LC_Delay": "NaN", "LF_Delay": "inf",
                                                   "MoreGameIconsActive": "99999999999"}},
                                 {"LC_delay": 0, "LF_Delay": 0, "moreGamesIconsActive": 0}),
            "empty list": ({"AdsOrder": {"AdsOrderValue": ""}}, {"AdsOrderValue": ""}),
            "bad list piece": ({"RateUs": {"RateLevelNum": "3_x_15"}}, {"RateLevelNum": ""}),
        }
        with Documents() as docs:
            for name, (changes, kept) in cases.items():
                with self.subTest(name):
                    r, menu = start(docs.write("broken.xml", changes))
                    config = r.last()["config"]
                    for field, value in kept.items():
                        self.assertEqual(config[field], value, field)
                    self.assertEqual(config["RewardedAdsOrderValue"], "0_1_2")  # still read
                    self.assertAlmostEqual(menu["t"], 5.0 if config["MenuAdActive"] != 1 else 6.0,
                                           delta=0.11)
            r, _ = start(docs.write("nolist.xml", {"AdsOrder": {"AdsOrderValue": ""}}))
            self.assertNotIn("adsOrderData", r.last()["config"])


if __name__ == "__main__":
    unittest.main()
