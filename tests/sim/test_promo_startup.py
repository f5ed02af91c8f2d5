"""Start-up with the configuration document: the loading page, the cached copy, the hand-over
to the menu and the menu advert; a start without a network."""
import os
import tempfile
import unittest

from promolib import Documents, bundled_text, first_dump
from simlib import obj, run

# One dump a frame through each moment that matters.
def around(start, seconds):
    return f"wait {start}\n" + "frames 1\ndump\n" * round(seconds * 60)


def shown(name):
    return lambda d: obj(d, name) is not None


class BundledDocument(unittest.TestCase):
    def test_menu_one_second_after_the_check_then_the_advert_with_its_picture(self):
        with tempfile.TemporaryDirectory() as data:
            r = run("frames 1\ndump\n" + around(5.8, 0.4) + around(0.9, 0.4) + "dump\n",
                    data_dir=data, online=True)
            with open(os.path.join(data, "AdsetupXML.xml"), encoding="utf-8") as f:
                cached = f.read()
        first = r.dumps[0]
        self.assertEqual(first["scene"], "Startup")
        self.assertIsNotNone(obj(first, "loadingPage"))
        menu = first_dump(r.dumps, lambda d: d["scene"] == "MainMenu")
        self.assertAlmostEqual(menu["t"], 6.0, delta=0.04)
        self.assertIsNone(obj(menu, "loadingPage"))
        advert = first_dump(r.dumps, shown("MenuAd"))
        self.assertAlmostEqual(advert["t"] - menu["t"], 1.2, delta=0.04)
        self.assertEqual(obj(advert, "MenuAdImage")["image"], "menu_advert.png")
        self.assertEqual(cached, bundled_text())

        config = r.last()["config"]
        self.assertEqual(config["MenuAdActive"], 1)
        self.assertEqual(config["adsOrderData"], [0, 1, 2, 3])
        self.assertEqual(config["AdsOrderValue"], "0_1_2_3")
        self.assertEqual(config["RateData"], [3, 8, 15])
        self.assertEqual(config["internalAdsOrderData"], [0, 1, 2, 3, 4])
        self.assertAlmostEqual(config["LC_delay"], 1.5)
        self.assertEqual(config["moreGamesIcon1Sprite"], "icon_1.png")
        self.assertTrue(config["MoreGamesImgLink1"].startswith("https://"))

    def test_a_second_start_overwrites_the_cached_copy(self):
        with Documents() as docs, tempfile.TemporaryDirectory() as data:
            run("wait 1\n", data_dir=data, online=True)
            url = docs.write("second.xml", {"AdId_Details": {"adDelay": "45"}})
            run("wait 1\n", "--config-url", url, data_dir=data, online=True)
            with open(os.path.join(data, "AdsetupXML.xml"), encoding="utf-8") as f:
                cached = f.read()
            with open(docs.path("second.xml"), encoding="utf-8") as f:
                self.assertEqual(cached, f.read())
            self.assertEqual([n for n in os.listdir(data) if n.startswith(".")], [])

    def test_menu_advert_switched_off_opens_the_menu_five_seconds_after_the_download(self):
        with Documents() as docs:
            url = docs.write("off.xml", {"AdId_Details": {"MenuAdActive": "0"}})
            r = run(around(4.8, 0.4) + "wait 3\ndump\n", "--config-url", url, online=True)
        menu = first_dump(r.dumps, lambda d: d["scene"] == "MainMenu")
        self.assertAlmostEqual(menu["t"], 5.0, delta=0.04)
        self.assertIsNone(obj(r.last(), "MenuAd"))

    def test_a_late_menu_picture_gives_eight_seconds_more_then_the_fallback(self):
        with Documents() as docs:
            url = docs.write("late.xml", {"MenuAd": {"MenuAdImageurl": "missing.png"}})
            r = run("frames 1\ndump\n" + around(13.8, 0.4) + around(0.8, 0.4), "--config-url",
                    url, online=True)
        self.assertEqual(r.dumps[0]["scene"], "Startup")
        menu = first_dump(r.dumps, lambda d: d["scene"] == "MainMenu")
        self.assertAlmostEqual(menu["t"], 14.0, delta=0.04)
        advert = first_dump(r.dumps, shown("MenuAd"))
        self.assertAlmostEqual(advert["t"], 15.2, delta=0.04)
        self.assertEqual(obj(advert, "MenuAdImage")["image"], "dummyMenuAd")


class Offline(unittest.TestCase):
    def test_no_file_no_value_and_the_menu_after_five_seconds(self):
        with tempfile.TemporaryDirectory() as data:
            r = run(around(4.9, 0.2) + "wait 3\nkey back\nframes 1\ndump\n"
                    "press MoreGames\nwait 1\ndump\n", data_dir=data)
            self.assertFalse(os.path.exists(os.path.join(data, "AdsetupXML.xml")))
        menu = first_dump(r.dumps, lambda d: d["scene"] == "MainMenu")
        self.assertAlmostEqual(menu["t"], 5.0, delta=0.04)
        back, more = r.dumps[-2:]
        for d in (back, more):
            self.assertNotIn("config", d)
            for popup in ("MenuAd", "exitPopUp", "moreGamesPopup"):
                self.assertIsNone(obj(d, popup), popup)
        self.assertEqual(more["timeScale"], 1)
        self.assertIsNone(obj(more, "menuIcons"))  # the icons hide without a configuration


if __name__ == "__main__":
    unittest.main()
