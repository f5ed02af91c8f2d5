"""The level scene on its own: count-down, release, speed ramp, steering, pause."""
import tempfile
import unittest

import simlib
from simlib import ContentWith, obj, open_track, run, sounds, text

LEVEL1 = ("--level", "1", "--vehicle", "1")


class CountDown(unittest.TestCase):
    def test_count_down_then_release(self):
        # One dump a frame around each second mark.
        script = "".join("frames 1\ndump\n" for _ in range(250))
        r = run(script, "--level", "2", "--vehicle", "1")
        by_frame = {d["frame"]: d for d in r.dumps}
        self.assertIsNone(obj(by_frame[59], "countDownTxt"))
        for frame, caption in ((60, "3"), (120, "2"), (180, "1"), (240, "Start.!")):
            self.assertEqual(text(by_frame[frame], "countDownTxt"), caption, frame)
            self.assertEqual(text(by_frame[frame - 1], "countDownTxt"),
                             None if frame == 60 else {120: "3", 180: "2", 240: "1"}[frame])
        # Nothing moves before "Start.!"; each number ticks (slot 5).
        self.assertEqual(by_frame[239]["player"]["position"][2], 0)
        self.assertGreater(by_frame[241]["player"]["position"][2], 0)
        self.assertEqual(len(sounds(by_frame[239], 5)), 3)

    def test_speed_ramp_reaches_sixteen_and_caps_at_45(self):
        script = "wait 4\n" + "wait 2\ndump\n" + "".join("wait 2\ndump\n" for _ in range(12))
        with ContentWith({25: open_track()}) as content:
            r = run(script, "--content", content, "--level", "25", "--vehicle", "1")
        self.assertAlmostEqual(r.dumps[0]["player"]["charSpeed"], 16, delta=0.11)
        speeds = [d["player"]["charSpeed"] for d in r.dumps]
        self.assertEqual(max(speeds), 45)
        self.assertEqual(speeds[-1], 45)

    def test_level_caption_and_start_sounds(self):
        r = run("frames 1\ndump\n", "--level", "7", "--vehicle", "3")
        d = r.last()
        self.assertEqual(text(d, "levelNumberText"), "Level : 7")
        self.assertEqual(len(sounds(d, 7)), 1)  # level start
        self.assertEqual(len(sounds(d, 0)), 1)  # the ambient loop through the music voice
        self.assertIsNotNone(obj(d, "Vehicle3"))


class Steering(unittest.TestCase):
    def test_hold_right_then_release_returns_to_centre(self):
        script = "wait 4\ndown rightTouchBtn\nwait 0.5\ndump\nup rightTouchBtn\n"
        script += "".join("frames 1\ndump\n" for _ in range(60))
        r = run(script, "--level", "25", "--vehicle", "1")
        held = r.dumps[0]["player"]
        self.assertAlmostEqual(held["position"][0], 2.5, delta=0.1)
        self.assertAlmostEqual(held["tunnelAngle"], -1.0, delta=0.05)
        self.assertEqual(held["moveOffSet"], 1)
        # Back toward the centre at 5 units/s; the tunnel turns 90 degrees a second meanwhile.
        first, second = r.dumps[1]["player"], r.dumps[2]["player"]
        self.assertAlmostEqual(second["tunnelAngle"] - first["tunnelAngle"], -90 / 60, delta=0.01)
        back = next(d["player"] for d in r.dumps[1:] if d["player"]["moveOffSet"] == 0)
        self.assertLessEqual(abs(back["position"][0]), 0.2)
        self.assertEqual(r.last()["player"]["moveOffSet"], 0)

    def test_right_then_left_without_release_steers_left(self):
        script = "wait 4\ndown rightTouchBtn\nwait 0.2\ndown leftTouchBtn\nwait 0.4\ndump\n"
        r = run(script, "--level", "25", "--vehicle", "1")
        self.assertAlmostEqual(r.last()["player"]["position"][0], 1.0 - 2.0, delta=0.1)
        self.assertEqual(r.last()["player"]["moveOffSet"], -1)

    def test_release_on_the_centre_line_nudges_right_then_settles(self):
        script = "wait 4\ndown rightTouchBtn\nup rightTouchBtn\ndump\nframes 1\ndump\nframes 1\ndump\n"
        r = run(script, "--level", "25", "--vehicle", "1")
        self.assertEqual(r.dumps[0]["player"]["moveOffSet"], -1)
        self.assertAlmostEqual(r.dumps[1]["player"]["position"][0], 5 / 60, delta=1e-4)
        self.assertEqual(r.dumps[1]["player"]["moveOffSet"], 0)
        self.assertEqual(r.dumps[2]["player"]["position"], r.dumps[1]["player"]["position"][:2] + [r.dumps[2]["player"]["position"][2]])


class Pause(unittest.TestCase):
    def test_pause_holds_the_count_and_resume_continues(self):
        script = "wait 1.5\npress Pause\ndump\nwait 3\ndump\npress Resume\nwait 0.4\ndump\nwait 0.2\ndump\n"
        r = run(script, *LEVEL1)
        paused, later, resumed, after = r.dumps
        self.assertEqual(paused["timeScale"], 0)
        self.assertEqual(text(paused, "countDownTxt"), "3")
        self.assertEqual(text(later, "countDownTxt"), "3")
        self.assertEqual(later["t"], paused["t"])
        self.assertEqual(resumed["timeScale"], 1)
        self.assertEqual(text(resumed, "countDownTxt"), "3")
        self.assertEqual(text(after, "countDownTxt"), "2")

    def test_paused_ramp_keeps_climbing_and_the_vehicle_resumes_at_the_cap(self):
        script = "wait 4.1\npress Pause\nwait 15\npress Resume\nframes 1\ndump\n"
        r = run(script, "--level", "25", "--vehicle", "1")
        self.assertEqual(r.last()["player"]["charSpeed"], 45)

    def test_home_restores_time_scale(self):
        r = run("wait 1\npress Pause\npress PauseHome\nframes 2\ndump\n", *LEVEL1)
        self.assertEqual(r.last()["timeScale"], 1)


class RunEnd(unittest.TestCase):
    """After the line or a crash the run is over: no pause page, one crash, the coins kept."""

    def track(self, **extra):
        level = open_track(300)
        level.update(extra)
        return level

    def test_two_obstacles_in_one_step_crash_once_and_pause_is_refused(self):
        # Two blocks side by side across the centre line: the vehicle touches both at once.
        level = self.track(obstacles=[{"kind": "block", "x": -1.0, "z": 80, "size": [2, 2.5, 2.5]},
                                      {"kind": "block", "x": 1.0, "z": 80, "size": [2, 2.5, 2.5]}])
        with ContentWith({2: level}) as content:
            r = run("wait 12\npress Pause\nframes 1\ndump\nwait 3\npress Pause\nframes 1\ndump\n",
                    "--content", content, "--level", "2", "--vehicle", "1")
        crashed, failed = r.dumps
        self.assertEqual(len(sounds(crashed, 9)), 1)
        self.assertIsNone(obj(crashed, "pausePage"))
        self.assertEqual(crashed["timeScale"], 1)
        self.assertEqual(len(sounds(failed, 3)), 1)
        self.assertIsNotNone(obj(failed, "levelFailPage"))
        self.assertIsNone(obj(failed, "pausePage"))

    def test_coins_are_kept_when_the_game_ends_between_the_line_and_the_page(self):
        level = self.track(coins=[{"x": 0, "z": 100, "count": 5}])
        with ContentWith({2: level}) as content, tempfile.TemporaryDirectory() as d:
            args = ("--content", content, "--level", "2", "--vehicle", "1")
            # Find the frame where the vehicle crosses the line: its speed starts to fall there.
            probe = run("wait 10\n" + "frames 3\ndump\n" * 200, *args).dumps
            crossed = next(i for i in range(1, len(probe))
                           if probe[i]["player"]["charSpeed"] < probe[i - 1]["player"]["charSpeed"])
            self.assertIsNone(obj(probe[crossed], "levelCompletePage"))
            frames = 600 + 3 * (crossed + 1)
            after_line = run(f"frames {frames}\npress Pause\nframes 1\ndump\n", *args, data_dir=d).last()
            self.assertIsNone(obj(after_line, "pausePage"))
            self.assertIsNone(obj(after_line, "levelCompletePage"))
            # The run ended there (the window closed); the next start has the coins.
            again = run("frames 1\ndump\n", *args, data_dir=d).last()
            self.assertEqual(again["prefs"]["totalCoins"], 5)
            # The page, when it does show, credits nothing twice.
            shown = run("wait 20\ndump\n", *args).last()
            self.assertEqual(text(shown, "levelRewardTxt"), "5 ")
            self.assertEqual(shown["prefs"]["totalCoins"], 5)


class Progress(unittest.TestCase):
    def test_bar_runs_from_0_to_100_and_the_fail_page_shows_how_far_the_run_got(self):
        finish = dict(open_track(300), savePoints=[{"z": 130}])
        crash = dict(open_track(300), obstacles=[{"kind": "block", "x": 0, "z": 160, "size": [4, 2.5, 2.5]}])
        with ContentWith({2: finish, 3: crash}) as content:
            done = run("wait 1\ndump\nwait 8\ndump\nwait 7\ndump\n",
                       "--content", content, "--level", "2", "--vehicle", "1").dumps
            failed = run("wait 16\ndump\n", "--content", content, "--level", "3", "--vehicle", "1").last()
        start, midway, line = done
        self.assertEqual(text(start, "progressBar"), "0 %")
        self.assertIsNotNone(obj(start, "progressMark"))  # the save point
        share = (midway["player"]["position"][2] - start["player"]["position"][2]) / 260
        self.assertEqual(text(midway, "progressBar"), f"{int(share * 100)} %")
        self.assertEqual(text(line, "progressBar"), "100 %")
        self.assertIsNotNone(obj(failed, "levelFailPage"))
        # Stopped at the block's face, 60 % of the way from the start (z 0) to the line (z 260).
        self.assertEqual(text(failed, "runProgressTxt"), f"{int(failed['player']['position'][2] / 2.6)} %")
        self.assertEqual(text(failed, "runProgressTxt"), "60 %")


class BadInput(unittest.TestCase):
    def test_unknown_command_names_its_line(self):
        r = run("wait 1\n# a comment\nfly away\n", *LEVEL1, check=False)
        self.assertEqual(r.code, 2)
        self.assertIn(":3:", r.stderr)
        self.assertIn("fly", r.stderr)

    def test_missing_button_names_its_line(self):
        r = run("press NoSuchButton\n", *LEVEL1, check=False)
        self.assertEqual(r.code, 2)
        self.assertIn(":1:", r.stderr)

    def test_sim_without_a_level_starts_on_the_loading_page(self):
        r = run("dump\n")
        self.assertEqual(r.last()["scene"], "Startup")
        self.assertIsNotNone(obj(r.last(), "loadingPage"))


if __name__ == "__main__":
    unittest.main()
