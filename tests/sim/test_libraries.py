"""The commands that draw nothing load none of the window's, sound's or desktop's libraries;
the window's side comes with `--render` (and with a window)."""
import os
import re
import subprocess
import tempfile
import unittest

from simlib import BIN

# What only a window, its sound or the desktop needs.
WINDOW_SIDE = re.compile(r"lib(SDL2|epoxy|GL|EGL|X11|xcb|wayland|asound|pulse|freetype|systemd|"
                         r"curl)[-_.a-z0-9]*\.so|slipstream-window\.so")


def loaded(args, script=""):
    """Every shared object the process loaded, at start or later, by name."""
    env = dict(os.environ, LD_DEBUG="files", ASAN_OPTIONS="detect_leaks=0")
    p = subprocess.run([BIN, *args], input=script, capture_output=True, text=True, env=env,
                       timeout=300)
    if p.returncode != 0:
        raise AssertionError(f"{args} exited {p.returncode}: {p.stderr[-2000:]}")
    return set(re.findall(r"file=(\S+) \[", p.stderr))


class LibrariesTest(unittest.TestCase):
    def test_headless_commands_load_nothing_of_the_window(self):
        with tempfile.TemporaryDirectory() as data:
            runs = {
                "menu": (["sim", "--data-dir", data, "--offline"], "wait 6\npress Play\nwait 1\ndump\n"),
                "level": (["sim", "--data-dir", data, "--offline", "--level", "2"],
                          "autopilot on\nwait 20\nbackground\nwait 4000\nforeground\ndump\n"),
                "report": (["report", "--data-dir", data, "-o", os.path.join(data, "r.html")], ""),
            }
            for name, (args, script) in runs.items():
                with self.subTest(name):
                    libraries = loaded(args, script)
                    self.assertIn("libsqlite3.so.0", libraries)
                    self.assertEqual([l for l in libraries if WINDOW_SIDE.search(l)], [])

    def test_render_loads_the_window_module(self):
        with tempfile.TemporaryDirectory() as data:
            libraries = loaded(["sim", "--data-dir", data, "--offline", "--render"], "frames 2\n")
        self.assertTrue(any(l.endswith("slipstream-window.so") for l in libraries), libraries)
        self.assertTrue(any(l.startswith("libSDL2-2.0") for l in libraries), libraries)


if __name__ == "__main__":
    unittest.main()
