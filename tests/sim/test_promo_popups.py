"""The menu advert, the exit page on the back key, the more-games icons and popup, and the
events their taps report."""
import tempfile
import unittest

from promolib import Documents, analytics_lines, event_names
from simlib import obj, run

MENU = "press CloseMe\nwait 7.5\n"
LEVEL = "press Play\nwait 0.4\npress CarSelect\nwait 0.4\npress Level{n}\nwait 6\n"
NEON = "https://store.example.com/details?id=com.example.neondrift"
SKY = "https://store.example.com/details?id=com.example.skyhopper"


def events_since(before, after):
    return [(e["status"], e["names"]) for e in after["events"][len(before["events"]):]]


class ExitPage(unittest.TestCase):
    def test_back_key_freezes_a_running_level_no_resumes_yes_quits(self):
        # Level 2 starts without a hint that holds the vehicle.
        script = ("pref-int levelUnlocked 2\n" + MENU + "press CloseMenuAd\n" + LEVEL.format(n=2) +
                  "dump\nkey back\nframes 1\n"
                  "dump\nwait 1\ndump\npress No\nframes 1\ndump\nwait 0.5\ndump\n"
                  "key back\nframes 1\npress Yes\nframes 1\ndump\n")
        r = run(script, online=True)
        running, frozen, later, resumed, moving, quitting = r.dumps
        self.assertIsNone(obj(running, "exitPopUp"))
        self.assertIsNotNone(obj(frozen, "exitPopUp"))
        self.assertEqual(obj(frozen, "ExitAdImage")["image"], "exit_advert.png")
        self.assertEqual(frozen["timeScale"], 0)
        self.assertEqual(later["t"], frozen["t"])
        self.assertEqual(later["player"]["position"], frozen["player"]["position"])
        self.assertIsNone(obj(resumed, "exitPopUp"))
        self.assertEqual(resumed["timeScale"], 1)
        self.assertGreater(moving["player"]["position"][2], later["player"]["position"][2])
        self.assertTrue(quitting["quit"])

    def test_closing_it_over_a_paused_level_leaves_the_level_paused(self):
        script = ("pref-int levelUnlocked 2\n" + MENU + "press CloseMenuAd\n" + LEVEL.format(n=2) +
                  "press Pause\nframes 1\nkey back\nframes 1\ndump\npress No\nwait 1\ndump\n")
        shown, closed = run(script, online=True).dumps
        self.assertIsNotNone(obj(shown, "exitPopUp"))
        self.assertIsNone(obj(closed, "exitPopUp"))
        self.assertIsNotNone(obj(closed, "pausePage"))
        self.assertEqual(closed["timeScale"], 0)
        self.assertEqual(closed["t"], shown["t"])

    def test_back_key_does_nothing_with_the_menu_advert_off_or_offline(self):
        with Documents() as docs:
            off = docs.write("off.xml", {"AdId_Details": {"MenuAdActive": "0"}})
            for args in (("--config-url", off), ("--offline",)):
                r = run("press CloseMe\nwait 5.5\n" + LEVEL.format(n=1) +
                        "key back\nframes 1\ndump\n", *args, online=True)
                self.assertIsNone(obj(r.last(), "exitPopUp"), args)
                self.assertEqual(r.last()["timeScale"], 1, args)
                self.assertFalse(r.last()["quit"], args)


class Taps(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        script = (MENU + "dump\npress MenuAdImageClick\nframes 1\ndump\n"
                  "key back\nframes 1\npress ExitGameLink\npress MoreGamesLink\npress No\n"
                  "frames 1\ndump\npress MoreGamesIcon1\nframes 1\ndump\n"
                  "press MoreGames\nwait 0.6\ndump\npress MoreGamesBtn2\npress CloseBtn\n"
                  "frames 1\ndump\n")
        with tempfile.TemporaryDirectory() as data:
            cls.r = run(script, data_dir=data, online=True)
            cls.logged = analytics_lines(data)
        (cls.advert, cls.tapped, cls.exit, cls.icon, cls.popup, cls.closed) = cls.r.dumps

    def test_menu_advert_tap_opens_its_link_reports_and_closes(self):
        self.assertEqual(obj(self.advert, "MenuAdImage")["image"], "menu_advert.png")
        self.assertEqual(events_since(self.advert, self.tapped), [("Start", ["MenuAdClicked"])])
        self.assertEqual(self.tapped["opened"][-1]["url"], NEON)
        self.assertIsNone(obj(self.tapped, "MenuAd"))

    def test_exit_page_links_carry_the_scene_name(self):
        self.assertEqual(events_since(self.tapped, self.exit),
                         [("Fail", ["ExitAdClickedMainMenu"]),
                          ("Fail", ["MoreGamesClickedInExitMainMenu"])])
        self.assertEqual([o["url"] for o in self.exit["opened"][-2:]],
                         [SKY, "https://store.example.com/developer?id=Example+Tunnel+Works"])
        self.assertIsNone(obj(self.exit, "exitPopUp"))
        self.assertEqual(self.exit["timeScale"], 1)

    def test_icons_show_their_pictures_and_report_taps(self):
        self.assertEqual(obj(self.exit, "MoreGamesIcon1")["image"], "icon_1.png")
        self.assertEqual(obj(self.exit, "MoreGamesIcon2")["image"], "icon_2.png")
        self.assertEqual(events_since(self.exit, self.icon),
                         [("Start", ["MoreGamesIconClicked1MainMenu"])])
        self.assertEqual(self.icon["opened"][-1]["url"], NEON)

    def test_more_games_popup_buttons_open_their_links_and_close_button_closes(self):
        self.assertIsNotNone(obj(self.popup, "moreGamesPopup"))
        self.assertEqual(obj(self.popup, "MoreGamesImg1")["image"], "more_games_1.png")
        self.assertEqual(obj(self.popup, "MoreGamesImg2")["image"], "more_games_2.png")
        self.assertEqual(events_since(self.popup, self.closed),
                         [("Start", ["MoreGamesPopupClicked2MainMenu"])])
        self.assertEqual(self.closed["opened"][-1]["url"], SKY)
        self.assertIsNone(obj(self.closed, "moreGamesPopup"))

    def test_the_analytics_log_holds_every_event_sent(self):
        sent = [(e["status"], e["names"]) for e in self.closed["events"]]
        self.assertEqual([(e["status"], e["names"]) for e in self.logged], sent)


class FailPage(unittest.TestCase):
    def test_sister_game_button_and_icons_on_the_fail_page(self):
        script = ("pref-int levelUnlocked 2\n" + MENU + "press CloseMenuAd\n" + LEVEL.format(n=2)
                  + "wait 30\ndump\npress GameOverAdLink\npress MoreGamesIcon2\nframes 1\ndump\n")
        before, after = run(script, online=True).dumps
        self.assertIsNotNone(obj(before, "levelFailPage"))
        self.assertEqual(obj(before, "failIcons/MoreGamesIcon1")["image"], "icon_1.png")
        self.assertEqual(events_since(before, after),
                         [("Complete", ["GameOverAdClicked :", "InGame"]),
                          ("Start", ["MoreGamesIconClicked2InGame"])])
        self.assertEqual([o["url"] for o in after["opened"]],
                         ["https://store.example.com/details?id=com.example.tunnelworks.nightrunner",
                          SKY])


class IconSwitch(unittest.TestCase):
    def test_icons_hide_at_0_and_stay_at_2_while_the_popup_stays_shut(self):
        with Documents() as docs:
            for value, icons in (("0", False), ("2", True)):
                url = docs.write("icons.xml", {"AdId_Details": {"MoreGameIconsActive": value}})
                r = run(MENU + "press CloseMenuAd\npress MoreGames\nwait 0.6\ndump\n",
                        "--config-url", url, online=True)
                self.assertEqual(obj(r.last(), "menuIcons") is not None, icons, value)
                self.assertIsNone(obj(r.last(), "moreGamesPopup"), value)
                # A store address is no application identifier: never found installed.
                self.assertNotIn("Application installed", r.stderr)
                self.assertEqual("Application not installed" in r.stderr, icons, value)


if __name__ == "__main__":
    unittest.main()
