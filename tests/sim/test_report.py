"""The publisher's report: one page from a data folder, its charts drawn in a real browser."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

from pngread import read as read_png
from simlib import BIN

CHROMIUM = shutil.which("chromium") or "chromium"


def event(status, *names):
    return json.dumps({"t": 0, "status": status, "names": list(names), "score": 0})


# Two starts; levels 1 to 3 started, level 1 completed, level 2 failed; one more-games tap.
ANALYTICS = "\n".join([
    event("Start", "AdscriptScene", "GameOpened"),
    event("Start", "My_Menu1"),
    event("Start", "My_InGame1"), event("Complete", "My_LevelComplete1"),
    event("Start", "My_InGame2"), event("Fail", "My_LevelFail2"),
    event("Start", "AdscriptScene", "GameOpened"),
    event("Start", "My_InGame3"),
    event("Start", "MoreGamesIconClicked1MainMenu"),
    "not an event",
    event("Start", "</script><b>evil</b>"),
]) + "\n"
ADS = "\n".join(json.dumps(a) for a in [
    {"t": 1, "network": "AdNetA", "kind": "interstitial", "placement": "", "result": "finished"},
    {"t": 2, "network": "AdNetB", "kind": "rewarded", "placement": "rewardedVideo", "result": "finished"},
    {"t": 3, "network": "AdNetB", "kind": "rewarded", "placement": "rewardedVideo", "result": "skipped"},
]) + "\n"


def browser(*args):
    return subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu",
                           "--hide-scrollbars", *args], capture_output=True, text=True,
                          timeout=120)


class ReportTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp()
        # The saved answers to the prompts, written by the game itself; the events after.
        subprocess.run([BIN, "sim", "--data-dir", cls.dir], input="pref-int ratedone 1\n"
                       "pref-int firstTime 1\n", capture_output=True, text=True, check=True)
        with open(os.path.join(cls.dir, "analytics.jsonl"), "w") as f:
            f.write(ANALYTICS)
        with open(os.path.join(cls.dir, "ads.jsonl"), "w") as f:
            f.write(ADS)
        cls.page = os.path.join(cls.dir, "report.html")
        cls.made = subprocess.run([BIN, "report", "--data-dir", cls.dir, "-o", cls.page],
                                  capture_output=True, text=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def test_the_page_stands_alone_and_says_what_it_skipped(self):
        self.assertEqual(self.made.returncode, 0, self.made.stderr)
        self.assertIn("skipped 1 lines", self.made.stderr)
        with open(self.page) as f:
            html = f.read()
        self.assertNotIn("http://", html.split("<script>")[0])
        self.assertNotIn("<script src", html)
        self.assertNotIn("</script><b>evil", html)

    def test_the_browser_shows_exactly_the_events_of_the_fixture(self):
        dom = browser("--virtual-time-budget=5000", "--dump-dom", "file://" + self.page).stdout
        self.assertIn('data-drawn="yes"', dom)
        for figure, value in (("sessions", 2), ("started", 3), ("adsTotal", 3), ("rewards", 1)):
            self.assertRegex(dom, rf'id="{figure}">{value}<', figure)
        for level, started, completed, failed in ((1, 1, 1, 0), (2, 1, 0, 1), (3, 1, 0, 0)):
            self.assertIn(f"<tr><td>{level}</td><td>{started}</td><td>{completed}</td>"
                          f"<td>{failed}</td></tr>", dom)
        self.assertIn("<td>MoreGamesIconClicked1MainMenu</td><td>1</td>", dom)
        self.assertRegex(dom, r'id="prompts">2 of 3<')
        self.assertIn("<td>Rated the game</td><td>yes</td>", dom)
        self.assertIn("<td>Shared the game</td><td>no</td>", dom)

    def test_the_charts_are_drawn(self):
        shot = os.path.join(self.dir, "report.png")
        browser("--virtual-time-budget=5000", f"--screenshot={shot}", "--window-size=1280,1000",
                "file://" + self.page)
        png = read_png(shot)
        # The funnel's three bar colours and the fail line's red are on the page.
        colours = {png.pixel(x, y) for y in range(0, png.height, 2) for x in range(0, png.width, 2)}
        for colour in ((0x6a, 0x3d, 0xe8), (0x2f, 0xb6, 0x6f), (0xe0, 0x47, 0x5b)):
            self.assertTrue(any(all(abs(a - b) <= 6 for a, b in zip(c, colour)) for c in colours),
                            f"no pixel of colour {colour}")


if __name__ == "__main__":
    unittest.main()


class GameRecordsTest(unittest.TestCase):
    def test_an_advert_the_game_showed_reaches_the_report(self):
        with tempfile.TemporaryDirectory() as d:
            subprocess.run([BIN, "sim", "--data-dir", d], input="net online\nwait 8\n"
                           "press WatchVideo50\nwait 6\n", capture_output=True, text=True,
                           check=True)
            with open(os.path.join(d, "ads.jsonl")) as f:
                records = [json.loads(line) for line in f]
            self.assertEqual([(r["network"], r["kind"], r["result"]) for r in records],
                             [("AdNetB", "rewarded", "finished")])
            page = os.path.join(d, "report.html")
            subprocess.run([BIN, "report", "--data-dir", d, "-o", page], check=True,
                           capture_output=True)
            dom = browser("--virtual-time-budget=5000", "--dump-dom", "file://" + page).stdout
            self.assertRegex(dom, r'id="adsTotal">1<')
            self.assertRegex(dom, r'id="rewards">1<')
            self.assertRegex(dom, r'id="sessions">1<')
