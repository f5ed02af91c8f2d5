"""tests/lsan.supp hides the leak inside the system's D-Bus library, and nothing of ours.

SDL's video start-up, with no session bus to talk to, leaves a buffer of libdbus unfreed; the
probe (tests/tools/leak_probe.cpp) starts it as the game's window does."""
import os
import shutil
import subprocess
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SUPPRESSIONS = os.path.join(HERE, "..", "lsan.supp")
PROBE = os.path.join(os.environ.get("SLIPSTREAM_TEST_TOOLS", ""), "leak_probe")


def probe(*args, suppressed):
    env = dict(os.environ, SDL_VIDEODRIVER="x11", ASAN_OPTIONS="detect_leaks=1",
               LSAN_OPTIONS=f"suppressions={SUPPRESSIONS}" if suppressed else "")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    return subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 640x480x24", PROBE, *args],
                          capture_output=True, text=True, env=env, timeout=120)


class LeakSuppressions(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not shutil.which("xvfb-run"):
            raise unittest.SkipTest("xvfb-run is not installed")
        if not os.path.exists(PROBE):
            raise unittest.SkipTest(f"no probe at {PROBE}")
        first = probe(suppressed=True).stdout.split("\n")[0]
        if first != "sanitized":
            raise unittest.SkipTest(f"the probe is not built with the address sanitizer: {first}")

    def test_the_dbus_leak_is_reported_without_the_file_and_not_with_it(self):
        bare = probe(suppressed=False)
        self.assertNotEqual(bare.returncode, 0, bare.stderr)
        self.assertIn("libdbus-1.so", bare.stderr)
        kept = probe(suppressed=True)
        self.assertEqual(kept.returncode, 0, kept.stderr)
        self.assertNotIn("LeakSanitizer", kept.stderr)

    def test_a_leak_of_our_own_is_still_reported(self):
        run = probe("--leak", suppressed=True)
        self.assertNotEqual(run.returncode, 0, run.stderr)
        self.assertIn("LeakProbeOwnLeak", run.stderr)
        self.assertIn("4242 byte(s) leaked in 1 allocation(s)", run.stderr)
        self.assertNotIn("libdbus-1.so.3+", run.stderr)


if __name__ == "__main__":
    unittest.main()
