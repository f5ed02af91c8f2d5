"""The settings page's sound switch silences the whole game at the listener."""
import unittest

from simlib import obj, run, sounds, text

MENU = "wait 5.1\n"


class SoundSwitch(unittest.TestCase):
    def test_first_opening_turns_sound_on_and_the_switch_toggles_it(self):
        r = run(MENU + "dump\npress SettingsOpen\nwait 0.4\nframes 1\ndump\n"
                "press Sound\nwait 0.4\ndump\npress Sound\nwait 0.4\ndump\n")
        menu, opened, off, on = r.dumps
        self.assertIsNotNone(obj(opened, "settingsPages"))
        self.assertIsNone(obj(opened, "menuPage"))
        self.assertEqual(text(opened, "soundText"), "Sound on")
        self.assertEqual(text(opened, "coinsText"), "0")
        self.assertEqual(opened["listenerVolume"], 1)
        # The dispatcher's click for the press and the page's own.
        self.assertEqual(len(sounds(opened, 2)) - len(sounds(menu, 2)), 2)
        self.assertEqual(text(off, "soundText"), "Sound off")
        self.assertEqual(off["listenerVolume"], 0)
        self.assertEqual(text(on, "soundText"), "Sound on")
        self.assertEqual(on["listenerVolume"], 1)

    def test_close_returns_to_the_main_menu(self):
        r = run(MENU + "press SettingsOpen\nwait 0.4\npress SettingsClose\nwait 0.4\ndump\n")
        self.assertIsNotNone(obj(r.last(), "menuPage"))
        self.assertIsNone(obj(r.last(), "settingsPages"))

    def test_silence_lasts_through_a_level_until_the_page_opens_again(self):
        script = (MENU + "press SettingsOpen\nwait 0.4\nframes 1\npress Sound\nwait 0.4\n"
                  "press SettingsClose\nwait 0.4\npress Play\nwait 0.4\npress CarSelect\nwait 0.4\n"
                  "press Level1\nwait 2\ndump\npress Pause\npress PauseHome\nframes 2\ndump\n"
                  "press Back\nwait 0.4\ndump\npress SettingsOpen\nwait 0.4\nframes 1\ndump\n")
        level, home, menu, settings = run(script).dumps
        self.assertEqual(level["scene"], "InGame")
        self.assertEqual(level["listenerVolume"], 0)
        self.assertEqual(home["scene"], "MainMenu")
        self.assertIsNotNone(obj(home, "upgradePage"))
        self.assertEqual(home["listenerVolume"], 0)
        self.assertEqual(menu["listenerVolume"], 0)
        self.assertEqual(text(settings, "soundText"), "Sound on")
        self.assertEqual(settings["listenerVolume"], 1)


if __name__ == "__main__":
    unittest.main()
