"""The platform around the game in the sim: settings, the device's network and back key, and
the records of what the game handed to the device."""
import json
import os
import tempfile
import time
import unittest

import loopback
from simlib import CONTENT, run

LEVEL = ("--level", "1")


class SettingsFile(unittest.TestCase):
    def test_a_broken_settings_file_stops_the_run_naming_file_and_field(self):
        with tempfile.TemporaryDirectory() as d:
            cases = {"not json": "is not JSON",
                     json.dumps({"AdtoAdDelay": "soon"}): "AdtoAdDelay must be a whole number",
                     json.dumps({"gameXmlName": "../../x.xml"}): "plain file name"}
            for text, says in cases.items():
                path = os.path.join(d, "settings.json")
                with open(path, "w") as f:
                    f.write(text)
                r = run("dump\n", *LEVEL, "--settings", path, check=False)
                self.assertEqual(r.code, 1, text)
                self.assertEqual(r.dumps, [])
                self.assertIn(path, r.stderr)
                self.assertIn(says, r.stderr)

    def test_the_shipped_settings_and_another_file_both_run(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "settings.json")
            with open(os.path.join(CONTENT, "settings.json")) as src, open(path, "w") as dst:
                dst.write(src.read())
            for args in ((), ("--settings", path), ("--config-url", "http://127.0.0.1:9/x.xml")):
                self.assertEqual(run("frames 1\ndump\n", *LEVEL, *args).last()["frame"], 1)


class DeviceCommands(unittest.TestCase):
    def test_back_key_runs_one_frame_and_net_switches_reachability(self):
        r = run("key back\ndump\nnet offline\nkey back\nnet online\ndump\n", *LEVEL,
                "--offline")
        self.assertEqual([d["frame"] for d in r.dumps], [1, 2])
        last = r.last()
        # Nothing was handed to the device: the records are there, and empty.
        self.assertEqual(last["opened"], [])
        self.assertEqual(last["shared"], [])
        self.assertIs(last["quit"], False)

    def test_bad_device_commands_end_the_run_with_status_2(self):
        for line, says in (("key front", "key takes back"), ("key", "key takes 1 argument"),
                           ("net maybe", "net takes online or offline")):
            r = run(line + "\ndump\n", *LEVEL, check=False)
            self.assertEqual(r.code, 2, line)
            self.assertIn(says, r.stderr)
            self.assertEqual(r.dumps, [])

    def test_pictures_shown_by_image_widgets_are_named_in_the_dump(self):
        state = run("frames 1\ndump\n").last()
        images = {o["path"].rsplit("/", 1)[1]: o["image"] for o in state["objects"]
                  if "image" in o}
        self.assertEqual(images.get("spinnerCoin"), "coin")


class Pace(unittest.TestCase):
    def test_frames_keep_to_the_wall_clock_only_while_a_download_is_in_flight(self):
        with tempfile.TemporaryDirectory() as d, loopback.Server() as server:
            with open(os.path.join(CONTENT, "settings.json")) as f:
                settings = json.load(f)
            settings["connectTimeoutSeconds"] = settings["totalTimeoutSeconds"] = 1.5
            path = os.path.join(d, "settings.json")
            with open(path, "w") as f:
                json.dump(settings, f)
            script = "wait 2\ndump\n"
            began = time.monotonic()
            slow = run(script, "--settings", path, "--config-url", server.url("/silent"),
                       online=True)
            paced = time.monotonic() - began
            began = time.monotonic()
            run(script, "--settings", path, "--config-url", "file:///nonexistent/doc.xml",
                online=True)
            unpaced = time.monotonic() - began
            self.assertEqual(slow.last()["frame"], 120)
            self.assertIn("/silent", server.requested)
            # The 1.5 s the document hung on took 1.5 s; the rest ran as fast as it could.
            self.assertGreaterEqual(paced, 1.45)
            self.assertLess(unpaced, paced - 1.0)


if __name__ == "__main__":
    unittest.main()
