"""The rate and share prompts after the listed levels, and the privacy notice."""
import tempfile
import unittest

from promolib import Documents, first_dump, event_names
from simlib import ContentWith, obj, open_track, run, text

LISTS = {"RateUs": {"RateLevelNum": "5_10_20"}, "ShareUs": {"ShareLevelNum": "10_30_40"}}
TO_LEVEL_10 = ("pref-int levelUnlocked 10\npress CloseMe\nwait 7.5\n{close}"
               "press Play\nwait 0.4\npress CarSelect\nwait 0.4\npress Level10\n"
               "autopilot on\n")
ONLINE = TO_LEVEL_10.format(close="press CloseMenuAd\n")
OFFLINE = TO_LEVEL_10.format(close="")
RUN_OUT = "wait 0.1\ndump\n" * 260


def lit(state):
    return [obj(state, f"Star{n}/lit") is not None for n in range(1, 6)]


class AfterListedLevels(unittest.TestCase):
    def test_level_10_online_schedules_both_prompts_one_second_after_the_page(self):
        with Documents() as docs, ContentWith({10: open_track(400)}) as content:
            url = docs.write("lists.xml", LISTS)
            online = run(ONLINE + RUN_OUT, "--content", content, "--config-url", url,
                         online=True)
            offline = run(OFFLINE + RUN_OUT, "--content", content, "--config-url", url)
        page = first_dump(online.dumps, lambda d: obj(d, "levelCompletePage") is not None)
        self.assertIsNotNone(page)
        rate = first_dump(online.dumps, lambda d: obj(d, "ratePopup") is not None)
        share = first_dump(online.dumps, lambda d: obj(d, "sharePopup") is not None)
        self.assertAlmostEqual(rate["t"] - page["t"], 1.0, delta=0.11)
        self.assertAlmostEqual(share["t"], rate["t"], delta=0.01)
        self.assertIsNotNone(first_dump(offline.dumps,
                                        lambda d: obj(d, "levelCompletePage") is not None))
        for d in offline.dumps:
            self.assertIsNone(obj(d, "ratePopup"))
            self.assertIsNone(obj(d, "sharePopup"))


class RateAndShare(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Level 10 opens both prompts; then the stars, the rate button and the share button.
        script = (ONLINE + "wait 30\ndump\n"
                  "press Star5\nframes 1\ndump\npress Star3\nframes 1\ndump\n"
                  "press Star4\nframes 1\ndump\npress rateBtn\nwait 0.25\ndump\nwait 0.1\ndump\n"
                  "press ShareYes\nframes 1\ndump\n"
                  "press Home\nwait 2\npress Back\nwait 1\ndump\n")
        with Documents() as docs, ContentWith({10: open_track(400)}) as content:
            url = docs.write("lists.xml", LISTS)
            cls.r = run(script, "--content", content, "--config-url", url, online=True)
        (cls.opened, cls.five, cls.three, cls.four, cls.shrinking, cls.rated, cls.shared,
         cls.menu) = cls.r.dumps

    def test_both_prompts_show_their_descriptions_and_one_space(self):
        d = self.opened
        config = d["config"]
        self.assertEqual(text(d, "rateDescription"), config["RateDescriptionText"] + " ")
        self.assertEqual(text(d, "shareDescription"), config["ShareDescriptionText"] + " ")
        self.assertEqual(lit(d), [False] * 5)
        self.assertIsNone(obj(d, "rateBtn"))
        self.assertIsNone(obj(d, "tapToContinueBtn"))

    def test_four_stars_or_more_offer_rating_and_lower_taps_leave_higher_stars_lit(self):
        self.assertEqual(lit(self.five), [True] * 5)
        self.assertIsNotNone(obj(self.five, "rateBtn"))
        self.assertIsNone(obj(self.five, "tapToContinueBtn"))
        self.assertEqual(lit(self.three), [True] * 5)
        self.assertIsNone(obj(self.three, "rateBtn"))
        self.assertIsNotNone(obj(self.three, "tapToContinueBtn"))
        self.assertIsNotNone(obj(self.four, "rateBtn"))
        self.assertIsNone(obj(self.four, "tapToContinueBtn"))

    def test_rating_opens_the_store_page_records_it_and_closes_after_the_shrink(self):
        link = "https://store.example.com/details?id=com.example.slipstream"
        self.assertEqual([o["url"] for o in self.shrinking["opened"]], [link])
        self.assertEqual(self.shrinking["prefs"]["ratedone"], 1)
        self.assertIsNotNone(obj(self.shrinking, "ratePopup"))
        self.assertIsNone(obj(self.rated, "ratePopup"))

    def test_sharing_hands_over_the_link_records_it_and_closes_at_once(self):
        self.assertIsNone(obj(self.shared, "sharePopup"))
        self.assertEqual(self.shared["prefs"]["sharedone"], 1)
        [sent] = self.shared["shared"]
        link = "https://store.example.com/details?id=com.example.slipstream"
        self.assertEqual(sent["subject"], link)
        self.assertEqual(sent["text"],
                         "Slipstream  -PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK : "
                         + link)

    def test_once_rated_the_menu_shows_no_rate_button(self):
        self.assertEqual(self.menu["scene"], "MainMenu")
        self.assertIsNotNone(obj(self.menu, "Share"))
        self.assertIsNone(obj(self.menu, "Rate"))


class PrivacyNotice(unittest.TestCase):
    def test_declining_quits_and_the_next_start_asks_again_accepting_is_kept(self):
        with tempfile.TemporaryDirectory() as data:
            declined = run("frames 1\ndump\npress CloseApp\nframes 1\ndump\nwait 5\ndump\n",
                           data_dir=data)
            accepted = run("frames 1\ndump\npress CloseMe\nframes 1\ndump\n", data_dir=data)
            later = run("frames 1\ndump\n", data_dir=data)
        first, quitting = declined.dumps[:2]
        self.assertIsNotNone(obj(first, "privacyPopup"))
        self.assertIsNotNone(obj(first, "loadingPage"))
        self.assertTrue(quitting["quit"])
        self.assertIn(["PrivacyPolicy", "Closed"], event_names(quitting))
        self.assertEqual(len(declined.dumps), 2)  # the run ended with the quit
        self.assertNotIn("firstTime", quitting["prefs"])
        self.assertIsNotNone(obj(accepted.dumps[0], "privacyPopup"))
        self.assertIsNone(obj(accepted.last(), "privacyPopup"))
        self.assertEqual(accepted.last()["prefs"]["firstTime"], 1)
        self.assertIsNone(obj(later.last(), "privacyPopup"))


if __name__ == "__main__":
    unittest.main()
