"""Scripts that are not what a script should be end with status 2 at once, in bounded memory."""
import subprocess
import tempfile
import unittest

from simlib import BIN

LEVEL = ("--level", "1")


def sim(*args, input=b""):
    with tempfile.TemporaryDirectory() as d:
        p = subprocess.run([BIN, "sim", "--data-dir", d, *LEVEL, *args], input=input,
                           capture_output=True, timeout=30)
        return p


class BadScripts(unittest.TestCase):
    def test_each_is_refused_with_its_line_number_and_status_2(self):
        cases = (
            (b"frames 99999999999999999999\n", "<stdin>:1:", "frames"),
            (b"dump\nframes 5184001\n", "<stdin>:2:", "frames"),
            (b"wait 1e300\n", "<stdin>:1:", "seconds"),
            (b"wait nan\n", "<stdin>:1:", "seconds"),
            (b"wait inf\n", "<stdin>:1:", "seconds"),
            (b"wait -0.5\n", "<stdin>:1:", "seconds"),
            (b"frames 1\n" + b"x" * (1 << 20) + b"\n", "<stdin>:2:", "longer than 64 KiB"),
            (b"dump\x00\n", "<stdin>:1:", "NUL"),
            (b"press Pl\x1bay\n", "<stdin>:1:", "\\x1bay"),
            (b"\x07beep\n", "<stdin>:1:", "unknown command \"\\x07beep\""),
            (b"pref-int k 99999999999999999999\n", "<stdin>:1:", "integer"),
        )
        for script, where, what in cases:
            with self.subTest(script=script[:40]):
                p = sim(input=script)
                self.assertEqual(p.returncode, 2, p.stderr)
                err = p.stderr.decode()
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertTrue(err.startswith(where), err)
                self.assertIn(what, err)
                self.assertNotIn("\x1b", err)

    def test_a_script_path_that_is_no_regular_file_is_refused_before_the_game_starts(self):
        for path in ("/dev/zero", tempfile.gettempdir()):
            with self.subTest(path=path):
                p = sim("--script", path)
                self.assertEqual(p.returncode, 2)
                self.assertIn("not a regular file", p.stderr.decode())

    def test_an_endless_line_on_standard_input_ends_in_bounded_memory(self):
        with open("/dev/zero", "rb") as zero, tempfile.TemporaryDirectory() as d:
            p = subprocess.run([BIN, "sim", "--data-dir", d, *LEVEL], stdin=zero,
                               capture_output=True, timeout=30)
        self.assertEqual(p.returncode, 2)
        self.assertIn(b"NUL", p.stderr)
        with tempfile.NamedTemporaryFile() as script:
            script.write(b"y" * (8 << 20))
            script.flush()
            p = sim("--script", script.name)
        self.assertEqual(p.returncode, 2)
        self.assertIn(b"longer than 64 KiB", p.stderr)


if __name__ == "__main__":
    unittest.main()
