"""Menus by keyboard and controller: the focus starts on each page's first button, moves only
between buttons a pointer could press, wears a ring, and Backspace presses the page's back
button; Left and Right steer only while a level runs and step through the garage's vehicles."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import pngread
from simlib import BIN, obj, run, text

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "..", "..", "content", "vehicles.json")) as f:
    VEHICLES = json.load(f)["vehicles"]

START = "wait 5.1\n"  # the privacy popup over the menu
# Online, the menu advert comes up over the menu; Escape there opens the exit popup.
MENU_AD = START + "key enter\nwait 7.5\n"
EXIT = MENU_AD + "key enter\nframes 1\nkey back\nframes 1\n"
# From the menu by keys: Play, CarSelect, Level2 (open with levelUnlocked 2), and its count-down.
TO_LEVEL = "key enter\nwait 0.6\nkey enter\nwait 0.6\nkey right\nkey enter\nwait 6\n"


def rings(state):
    return [o["path"] for o in state["objects"] if o["path"].endswith("/focusRing")]


def focused(state):
    """The path of the focused button, or None; there is never more than one ring."""
    found = rings(state)
    assert len(found) <= 1, found
    return found[0].rsplit("/", 1)[0] if found else None


def focused_name(state):
    path = focused(state)
    return path.rsplit("/", 1)[1] if path else None


def keys(*names):
    return "".join(f"key {n}\ndump\n" for n in names)


class KeyboardOnly(unittest.TestCase):
    def test_menu_garage_level_selection_level_fail_page_retry(self):
        # Level 2 starts without a hint that holds the vehicle; nothing steers, so it crashes.
        script = ("pref-int levelUnlocked 2\n" + START + "key enter\ndump\nwait 0.5\n"
                  "key enter\nwait 0.6\ndump\n"
                  "key enter\nwait 0.6\ndump\n"
                  "key right\ndump\n"
                  "key enter\nwait 6\ndump\n"
                  "wait 25\ndump\n"
                  "key enter\nwait 1\ndump\n")
        r = run(script)
        menu, garage, levels, second, level, failed, retried = r.dumps
        steps = [(menu, "menuPage", "Play"), (garage, "upgradePage", "CarSelect"),
                 (levels, "levelSelectionPage", "Level1"), (second, "levelSelectionPage", "Level2"),
                 (failed, "levelFailPage", "Retry")]
        for state, page, button in steps:
            with self.subTest(page=page, button=button):
                self.assertIsNotNone(obj(state, page))
                self.assertEqual(focused_name(state), button)
                self.assertIn(f"/{page}/", focused(state))
        self.assertIsNone(obj(menu, "privacyPopup"))
        self.assertEqual(level["scene"], "InGame")
        self.assertEqual(text(level, "levelNumberText"), "Level : 2")
        self.assertIsNone(focused(level))
        self.assertIsNone(obj(level, "levelFailPage"))
        # Retry plays the level again from its start.
        self.assertEqual(retried["scene"], "InGame")
        self.assertIsNone(obj(retried, "levelFailPage"))
        self.assertIsNone(focused(retried))
        self.assertLess(retried["player"]["position"][2], failed["player"]["position"][2])

    def test_each_popup_and_page_opens_on_its_first_button(self):
        cases = [
            # (what leads there, online, the popup or page on top, its first button)
            (START, False, "privacyPopup", "CloseMe"),
            (MENU_AD, True, "MenuAd", "CloseMenuAd"),
            (EXIT, True, "exitPopUp", "No"),
            (START + "key enter\nwait 0.5\npress SettingsOpen\nwait 0.5\n", False,
             "settingsPages", "Sound"),
            ("pref-int levelUnlocked 2\n" + START + "key enter\nwait 0.5\n" + TO_LEVEL + "key p\n",
             False, "pausePage", "Resume"),
            ("pref-int levelUnlocked 2\n" + MENU_AD + "key enter\nframes 1\n" + TO_LEVEL +
             "key back\nframes 1\n", True, "exitPopUp", "No"),
        ]
        for before, online, page, first in cases:
            with self.subTest(page=page):
                # A first key that presses nothing there only shows the focus.
                d = run(before + "key p\ndump\n", online=online).last()
                self.assertIsNotNone(obj(d, page))
                self.assertEqual(focused_name(d), first)
                self.assertIn(f"/{page}/", focused(d))


class HiddenButtons(unittest.TestCase):
    def test_arrows_never_reach_a_button_behind_a_popup_or_off_the_screen(self):
        walk = "right right right right right right down down left left left up up up".split()
        cases = [
            ("exit popup over the menu", EXIT, "exitPopUp"),
            ("settings over the menu",
             START + "key enter\nwait 0.5\npress SettingsOpen\nwait 0.5\n", "settingsPages"),
            ("level strip", START + "key enter\nwait 0.5\npress Play\nwait 0.5\npress CarSelect\n"
             "wait 0.6\n", "levelSelectionPage"),
        ]
        for name, before, page in cases:
            with self.subTest(name):
                r = run(before + keys(*walk), online=page == "exitPopUp")
                for d in r.dumps:
                    self.assertIn(f"/{page}/", focused(d))
                    tile = focused_name(d)
                    if tile.startswith("Level"):
                        self.assertLessEqual(int(tile[5:]), 5, "a tile of the next page")

    def test_backspace_presses_the_back_button_of_the_page_on_top_only(self):
        garage = START + "key enter\nwait 0.5\nkey enter\nwait 0.6\n"
        levels = garage + "key enter\nwait 0.6\n"
        r = run(levels + "key backspace\nwait 0.6\ndump\nkey backspace\nwait 0.6\ndump\n")
        back_in_garage, back_on_menu = r.dumps
        self.assertIsNotNone(obj(back_in_garage, "upgradePage"))
        self.assertIsNone(obj(back_in_garage, "levelSelectionPage"))
        self.assertEqual(focused_name(back_in_garage), "CarSelect")
        self.assertIsNotNone(obj(back_on_menu, "menuPage"))
        self.assertEqual(focused_name(back_on_menu), "Play")
        # Settings closes with Backspace; the exit popup has no back button and stays.
        closed = run(START + "key enter\nwait 0.5\npress SettingsOpen\nwait 0.5\n"
                     "key backspace\nwait 0.5\ndump\n").last()
        self.assertIsNone(obj(closed, "settingsPages"))
        self.assertEqual(focused_name(closed), "Play")
        exit_popup = run(EXIT + "key backspace\nwait 0.5\ndump\n", online=True).last()
        self.assertIsNotNone(obj(exit_popup, "exitPopUp"))
        self.assertEqual(focused_name(exit_popup), "No")
        # Over the pause page, the exit popup keeps Backspace from the Resume behind it.
        paused = run("pref-int levelUnlocked 2\n" + MENU_AD + "key enter\nframes 1\n" + TO_LEVEL +
                     "key p\nkey back\nframes 1\nkey backspace\nwait 0.5\ndump\n"
                     "key enter\nframes 1\nkey backspace\nframes 1\ndump\n", online=True)
        covered, resumed = paused.dumps
        for name in ("exitPopUp", "pausePage"):
            self.assertIsNotNone(obj(covered, name), name)
        self.assertEqual(covered["timeScale"], 0)
        self.assertIsNone(obj(resumed, "exitPopUp"))
        self.assertIsNone(obj(resumed, "pausePage"))
        self.assertEqual(resumed["timeScale"], 1)


class LeftAndRight(unittest.TestCase):
    def test_in_the_garage_they_step_through_the_vehicles_and_the_focus_stays(self):
        r = run(START + "key enter\nwait 0.5\nkey enter\nwait 0.6\n" +
                "".join(f"key {k}\nwait 0.5\ndump\n" for k in ("left", "right", "right", "left")))
        names = [text(d, "carNameText") for d in r.dumps]
        self.assertEqual(names, [VEHICLES[0]["name"], VEHICLES[1]["name"], VEHICLES[2]["name"],
                                 VEHICLES[1]["name"]])
        for d in r.dumps:
            self.assertNotIn(focused_name(d), ("NextCar", "PreviousCar"))
        self.assertEqual(focused_name(r.dumps[0]), "CarSelect")
        self.assertEqual(focused_name(r.dumps[1]), "CarBuy")

    def test_they_steer_a_running_level_and_never_a_paused_one(self):
        level = "pref-int levelUnlocked 2\n" + START + "key enter\nwait 0.5\n" + TO_LEVEL
        r = run(level + "dump\nkey left\nwait 0.5\ndump\nkey p\ndump\nkey left\nkey left\n"
                "dump\nkey right\nkey right\ndump\n")
        before, steered, paused, left, right = r.dumps
        self.assertNotEqual(steered["player"]["tunnelAngle"], before["player"]["tunnelAngle"])
        self.assertIsNotNone(obj(paused, "pausePage"))
        for d in (left, right):
            self.assertEqual(d["player"]["tunnelAngle"], paused["player"]["tunnelAngle"])
            self.assertEqual(d["player"]["moveOffSet"], paused["player"]["moveOffSet"])
            self.assertIn("/pausePage/", focused(d))


class Script(unittest.TestCase):
    def test_key_names_the_keys_it_takes(self):
        r = run("key escape\n", check=False)
        self.assertEqual(r.code, 2)
        self.assertIn("backspace", r.stderr)


class Ring(unittest.TestCase):
    def test_a_pointer_press_takes_the_focus_away_until_the_next_key(self):
        r = run(START + "key enter\nwait 0.5\ndump\npress Play\nwait 0.6\ndump\nkey p\ndump\n")
        keyed, pointed, again = r.dumps
        self.assertEqual(focused_name(keyed), "Play")
        self.assertEqual(rings(pointed), [])
        self.assertEqual(focused_name(again), "CarSelect")

    def test_the_focused_button_wears_a_yellow_ring_once_a_key_is_used(self):
        if not shutil.which("xvfb-run"):
            raise unittest.SkipTest("xvfb-run is not installed")
        with tempfile.TemporaryDirectory() as d:
            # Pointer presses only, then a key that presses nothing in the garage.
            script = (START + "press CloseMe\nwait 0.5\npress Play\nwait 1\n"
                      f"shot {d}/plain.png\nkey p\nwait 0.1\nshot {d}/ring.png\n")
            env = dict(os.environ, SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=0")
            proc = subprocess.run(
                ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", BIN, "sim", "--render",
                 "--offline", "--data-dir", d],
                input=script, capture_output=True, text=True, env=env, timeout=300)
            self.assertEqual(proc.returncode, 0, proc.stderr)
            plain, ring = pngread.read(f"{d}/plain.png"), pngread.read(f"{d}/ring.png")

        def yellow(shot):
            # The lower part of the garage, where its buttons are.
            return sum(p[0] > 200 and p[1] > 170 and p[2] < 110
                       for p in shot.patch(0, 440, 1280, 720))

        # Four bars 6 px thick around a 320 x 96 button.
        self.assertGreater(yellow(ring) - yellow(plain), 3000)


# Runs inside the X server: starts the game's window, waits for the menu, presses Return
# twice (the privacy popup's accept, then Play) and waits for the garage.
WINDOW_DRIVER = r"""
import json, os, subprocess, sys, time
binary, folder = sys.argv[1], sys.argv[2]
game = subprocess.Popen([binary, "--data-dir", folder, "--mute", "--offline", "--size", "480x270",
                         "--run-for", "90"], stderr=subprocess.DEVNULL)

def seen(name, timeout):
    end = time.time() + timeout
    while time.time() < end:
        try:
            with open(os.path.join(folder, "analytics.jsonl")) as f:
                if any(name in json.loads(line)["names"] for line in f if line.strip()):
                    return True
        except (OSError, ValueError):
            pass
        time.sleep(0.2)
    return False

ok = seen("My_Menu1", 60)
if ok:
    time.sleep(1)
    window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(game.pid)],
                            capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window])
    subprocess.run(["xdotool", "key", "Return"])
    time.sleep(1.5)
    subprocess.run(["xdotool", "key", "Return"])
    ok = seen("My_Upgrade1", 30)
game.kill()
game.wait()
print("garage" if ok else "no garage")
"""


class Window(unittest.TestCase):
    def test_the_window_routes_keys_through_the_same_focus(self):
        if not shutil.which("xvfb-run") or not shutil.which("xdotool"):
            self.skipTest("xvfb-run or xdotool is not installed")
        with tempfile.TemporaryDirectory() as d:
            env = dict(os.environ, SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=0")
            proc = subprocess.run(
                ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", sys.executable, "-c",
                 WINDOW_DRIVER, BIN, d], capture_output=True, text=True, env=env, timeout=180)
        self.assertEqual(proc.stdout.strip(), "garage", proc.stderr)


if __name__ == "__main__":
    unittest.main()
