"""Reminders: the device clock, trips to the background and the reminder file."""
import json
import os
import tempfile
import unittest

from simlib import run

MENU = "wait 5.1\n"
HOUR = 3600


def messages(state):
    return [n["message"] for n in state["notifications"]]


class Reminders(unittest.TestCase):
    def test_back_within_the_hour_leaves_nothing_pending(self):
        r = run(MENU + "background\ndump\nwait 3600\nforeground\ndump\n")
        away, back = r.dumps
        self.assertEqual(len(away["notifications"]), 5)
        self.assertEqual(back["notifications"], [])
        self.assertEqual(back["delivered"], [])

    def test_second_departure_replaces_the_series(self):
        r = run(MENU + "background\nwait 7200\nforeground\ndump\nbackground\ndump\n",
                "--clock", "2027-03-01T08:00:00+01:00")
        back, away = r.dumps
        self.assertEqual(back["clock"], "2027-03-01T10:00:05.1000000+01:00")
        self.assertEqual(back["notifications"], [])
        self.assertEqual([n["delay"] for n in away["notifications"]],
                         [3 * HOUR, 12 * HOUR, 24 * HOUR, 48 * HOUR, 72 * HOUR])
        self.assertEqual(away["notifications"][0]["due"], "2027-03-01T13:00:05.1000000+01:00")
        self.assertEqual(messages(away), [
            "Tap to play your favourite game", "Tap to play", "Your rewards are waiting for you.",
            "Tap to play your favourite game", "Your rewards are waiting for you."])
        self.assertEqual([n["icon"] for n in away["notifications"]],
                         ["heart", "bell", "clock", "star", "clock"])
        for n in away["notifications"]:
            self.assertEqual(n["title"], "Slipstream")
            self.assertEqual(n["color"], [0, 0.6, 1, 1])

    def test_background_stops_the_frames_and_the_first_reminder_falls_due(self):
        r = run(MENU + "background\ndump\nwait 10799\nframes 30\ndump\nclock 1\ndump\n"
                "foreground\nwait 1\ndump\n")
        away, before, due, back = r.dumps
        self.assertEqual(before["frame"], away["frame"])
        self.assertEqual(before["t"], away["t"])
        self.assertEqual(before["delivered"], [])
        self.assertEqual(len(due["delivered"]), 1)
        first = due["delivered"][0]
        self.assertEqual(first["message"], "Tap to play your favourite game")
        self.assertEqual(first["due"], "2026-12-25T15:00:05.1000000+00:00")
        self.assertTrue(first["posted"])
        self.assertEqual(len(due["notifications"]), 4)
        self.assertEqual(back["frame"], due["frame"] + 60)
        self.assertEqual(back["notifications"], [])
        self.assertEqual(len(back["delivered"]), 1)

    def test_clock_moves_the_date_without_frames(self):
        r = run("dump\nclock 90061.5\ndump\n", "--clock", "2026-02-28T23:00:00")
        start, later = r.dumps
        self.assertEqual(start["clock"], "2026-02-28T23:00:00+00:00")
        self.assertEqual(later["clock"], "2026-03-02T00:01:01.5000000+00:00")
        self.assertEqual(later["frame"], start["frame"])

    def test_bad_clock_values_are_refused(self):
        for args, script in ((["--clock", "2026-02-30T10:00:00"], "dump\n"),
                             (["--clock", "yesterday"], "dump\n"),
                             ([], "clock -5\n"),
                             ([], "clock 1e12\n")):
            r = run(script, *args, check=False)
            self.assertNotEqual(r.code, 0, args + [script])
            self.assertEqual(r.dumps, [])


class ReminderFile(unittest.TestCase):
    def test_pending_reminders_outlast_the_run(self):
        with tempfile.TemporaryDirectory() as data:
            run(MENU + "background\n", data_dir=data)
            r = run("dump\nclock 10806\ndump\n", data_dir=data)
            start, later = r.dumps
            self.assertEqual(len(start["notifications"]), 5)
            self.assertEqual(len(later["delivered"]), 1)

    def test_reminders_due_while_the_game_was_closed_are_dropped(self):
        with tempfile.TemporaryDirectory() as data:
            run(MENU + "background\n", data_dir=data)
            r = run("dump\n", "--clock", "2026-12-26T12:00:00", data_dir=data)
            self.assertEqual(messages(r.last()), ["Your rewards are waiting for you."] +
                             ["Tap to play your favourite game", "Your rewards are waiting for you."])
            self.assertIn("2 reminders fell due while the game was not running", r.stderr)
            self.assertEqual(r.last()["delivered"], [])

    def test_a_damaged_file_is_set_aside_and_nothing_else_is_lost(self):
        with tempfile.TemporaryDirectory() as data:
            run(MENU + "pref-int totalCoins 321\n", data_dir=data)
            path = os.path.join(data, "notifications.json")
            with open(path, "w") as f:
                f.write('{"pending": [{"due": 12')
            r = run(MENU + "dump\nbackground\ndump\n", data_dir=data)
            menu, away = r.dumps
            self.assertIn("notifications.json is damaged (not JSON)", r.stderr)
            self.assertEqual(menu["notifications"], [])
            self.assertEqual(menu["prefs"]["totalCoins"], 321)
            self.assertEqual(len(away["notifications"]), 5)
            with open(path + ".damaged") as f:
                self.assertEqual(f.read(), '{"pending": [{"due": 12')

    def test_a_damaged_entry_is_dropped_and_the_others_kept(self):
        with tempfile.TemporaryDirectory() as data:
            run(MENU + "background\n", data_dir=data)
            path = os.path.join(data, "notifications.json")
            with open(path) as f:
                doc = json.load(f)
            doc["pending"][1]["due"] = "soon"
            doc["pending"][2] = 7
            del doc["pending"][3]["title"]
            with open(path, "w") as f:
                json.dump(doc, f)
            r = run("dump\n", data_dir=data)
            self.assertEqual(messages(r.last()), ["Tap to play your favourite game",
                                                  "Your rewards are waiting for you."])
            for n, why in ((2, '"due" is of the wrong kind'), (3, "not an object"),
                           (4, 'no "title"')):
                self.assertIn(f"entry {n} of {path} is damaged ({why}); dropped", r.stderr)


if __name__ == "__main__":
    unittest.main()
