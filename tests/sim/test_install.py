"""The game installed into a prefix, and packaged as a .deb, runs from there with its content."""
import glob
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest

from simlib import BIN

BUILD = os.path.dirname(os.path.abspath(BIN))
MAN_PAGE = os.path.join(os.path.dirname(__file__), "..", "..", "packaging", "slipstream.6")
# A whole level 1 with the bot steering, then the state.
PLAY_LEVEL_1 = "autopilot on\nwait 40\ndump\n"
WINDOW_MODULE = "lib/games/slipstream/slipstream-window.so"


def run_sim(binary, data_dir, *args, script=PLAY_LEVEL_1):
    return subprocess.run([binary, "sim", "--data-dir", data_dir, *args], input=script,
                          capture_output=True, text=True, timeout=300)


def completed(stdout):
    """Whether the last state printed shows the level-complete page."""
    last = json.loads(stdout.strip().splitlines()[-1])
    return any(o["path"].endswith("/levelCompletePage") for o in last["objects"])


def assert_draws_with_its_module(test, game, data):
    """`sim --render` finds the window module where the game is installed, and draws."""
    with tempfile.TemporaryDirectory() as shots:
        shot = os.path.join(shots, "menu.png")
        p = run_sim(game, data, "--render", script=f"frames 2\nshot {shot}\n")
        test.assertEqual(p.returncode, 0, p.stderr)
        with open(shot, "rb") as f:
            test.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")


class InstalledGameTest(unittest.TestCase):
    def test_a_prefix_holds_a_game_that_plays_from_its_own_content(self):
        with tempfile.TemporaryDirectory() as prefix, tempfile.TemporaryDirectory() as data:
            subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True,
                           capture_output=True)
            for path in ("games/slipstream", WINDOW_MODULE, "share/games/slipstream/vehicles.json",
                         "share/applications/com.example.Slipstream.desktop",
                         "share/metainfo/com.example.Slipstream.metainfo.xml",
                         "share/icons/hicolor/256x256/apps/com.example.Slipstream.png",
                         "share/man/man6/slipstream.6.gz"):
                self.assertTrue(os.path.exists(os.path.join(prefix, path)), path)
            # A moved prefix still finds its content beside the binary.
            moved = prefix + "-moved"
            shutil.move(prefix, moved)
            try:
                game = os.path.join(moved, "games", "slipstream")
                played = run_sim(game, data, "--level", "1", "--vehicle", "1")
                self.assertEqual(played.returncode, 0, played.stderr)
                self.assertTrue(completed(played.stdout), "level 1 was not completed")
                assert_draws_with_its_module(self, game, data)
                # Without its window module the game still plays headless, and a window (or
                # --render) says what is missing.
                module = os.path.join(moved, WINDOW_MODULE)
                os.rename(module, module + ".away")
                try:
                    played = run_sim(game, data, "--level", "1", "--vehicle", "1")
                    self.assertEqual(played.returncode, 0, played.stderr)
                    env = dict(os.environ, XDG_CONFIG_HOME=data, XDG_STATE_HOME=data)
                    for args in (["sim", "--data-dir", data, "--render"], ["--data-dir", data]):
                        p = subprocess.run([game, *args], input="", capture_output=True,
                                           text=True, timeout=60, env=env)
                        self.assertEqual(p.returncode, 1, args)
                        self.assertIn("window module is missing", p.stderr)
                        self.assertIn(WINDOW_MODULE, p.stderr)
                finally:
                    os.rename(module + ".away", module)
                # It is the installed content that it reads: damage it and the game names it.
                with open(os.path.join(moved, "share/games/slipstream/vehicles.json"), "w") as f:
                    f.write("{")
                broken = run_sim(game, data, script="dump\n")
                self.assertEqual(broken.returncode, 1)
                self.assertIn(os.path.join(moved, "share/games/slipstream"), broken.stderr)
            finally:
                shutil.move(moved, prefix)


class DebianPackageTest(unittest.TestCase):
    def test_the_package_unpacks_into_a_root_that_runs_and_names_its_libraries(self):
        with tempfile.TemporaryDirectory() as out, tempfile.TemporaryDirectory() as data:
            subprocess.run(["cpack", "-G", "DEB", "--config",
                            os.path.join(BUILD, "CPackConfig.cmake"), "-B", out],
                           check=True, capture_output=True)
            debs = glob.glob(os.path.join(out, "*.deb"))
            self.assertEqual(len(debs), 1, debs)
            depends = subprocess.run(["dpkg-deb", "-f", debs[0], "Depends"], check=True,
                                     capture_output=True, text=True).stdout
            for library in ("libsdl2-2.0", "libepoxy", "libsqlite3", "libcurl", "libpugixml",
                            "libsdl2-mixer", "libsystemd0", "libsdl2-image"):
                self.assertIn(library, depends)
            root = os.path.join(out, "root")
            subprocess.run(["dpkg-deb", "-x", debs[0], root], check=True)
            game = os.path.join(root, "usr", "games", "slipstream")
            played = run_sim(game, data, "--level", "1", "--vehicle", "1")
            self.assertEqual(played.returncode, 0, played.stderr)
            self.assertTrue(completed(played.stdout))
            assert_draws_with_its_module(self, game, data)


class CommandLineTest(unittest.TestCase):
    def test_the_manual_names_every_option_of_the_help(self):
        with open(MAN_PAGE) as f:
            manual = f.read().replace("\\-", "-")
        for args in ([], ["sim"], ["report"]):
            help_text = subprocess.run([BIN, *args, "--help"], capture_output=True,
                                       text=True, check=True).stdout
            for option in set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", help_text)):
                self.assertIn(option, manual,
                              f"{option} is in `slipstream {' '.join(args)} --help` "
                              "but not in packaging/slipstream.6")

    def test_help_and_version(self):
        help_text = subprocess.run([BIN, "--help"], capture_output=True, text=True).stdout
        self.assertNotIn("{false}", help_text)
        version = subprocess.run([BIN, "--version"], capture_output=True, text=True)
        self.assertEqual(version.returncode, 0)
        self.assertRegex(version.stdout, r"^slipstream \d+\.\d+\.\d+")

    def test_a_vehicle_without_a_level_is_a_wrong_command_line(self):
        for args in (["--vehicle", "2"], ["sim", "--vehicle", "2"], ["--bogus"]):
            p = subprocess.run([BIN, *args], capture_output=True, text=True, input="")
            self.assertEqual(p.returncode, 2, args)
            self.assertTrue(p.stderr.strip(), args)


if __name__ == "__main__":
    unittest.main()
