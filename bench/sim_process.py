#!/usr/bin/env python3
"""What a whole `slipstream sim` process costs, from exec to exit, as a script that runs it sees.

bench/sim_speed.py times the game inside one process; this times the processes: the dynamic
loader, the libraries' constructors, the data folder made afresh, the level played and the exit.
Each run is a process of its own with a fresh data folder, `--runs` times, medians printed:

- `--version`: exec to exit with nothing of the game (the loader and the libraries alone);
- an empty script: the sim started and ended without a frame;
- each level with `--level N --autopilot`, played to its level-complete page: wall and CPU
  (user + system of the process and its threads), and game seconds per wall second.

It also prints the shared libraries the binary needs (`ldd`) and those mapped by a sim running
a level (read from /proc while it waits for its next command).

The data folders are made under TMPDIR (/tmp by default): the store syncs its file to the disk
when it is made and when it is closed, which a tmpfs such as /dev/shm does not pay for.

With `--against OTHER_BIN` (another build's binary, say main's in a worktree of its own) each
run is taken with both, one right after the other, and both are printed with their ratio.

Usage: bench/sim_process.py [--bin build/release/slipstream] [--runs 3] [--levels 1-25]
                            [--against OTHER_BIN]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_BIN = os.path.join(HERE, "..", "build", "release", "slipstream")
TARGET = 2000  # game seconds per wall second, start-up included


def timed(argv, script=""):
    """Runs one process with a fresh data folder; (wall s, CPU s, stdout)."""
    with tempfile.TemporaryDirectory() as data, tempfile.TemporaryFile() as stdin, \
            tempfile.TemporaryFile() as stdout, tempfile.TemporaryFile() as stderr:
        argv = [a.replace("{data}", data) for a in argv]
        stdin.write(script.encode())
        stdin.seek(0)
        start = time.perf_counter()
        p = subprocess.Popen(argv, stdin=stdin, stdout=stdout, stderr=stderr)
        # wait4 gives the process's own CPU (all its threads) to the microsecond.
        _, status, usage = os.wait4(p.pid, 0)
        wall = time.perf_counter() - start
        p.returncode = os.waitstatus_to_exitcode(status)
        if p.returncode != 0:
            stderr.seek(0)
            sys.exit(f"{' '.join(argv)}: status {p.returncode}\n"
                     f"{stderr.read().decode(errors='replace')}")
        stdout.seek(0)
        return wall, usage.ru_utime + usage.ru_stime, stdout.read().decode()


def measure(argv, script, runs):
    walls, cpus, out = [], [], ""
    for _ in range(runs):
        wall, cpu, out = timed(argv, script)
        walls.append(wall)
        cpus.append(cpu)
    return statistics.median(walls), statistics.median(cpus), out


def level_length(binary, level):
    """Game seconds until the level-complete page shows, to the next half second."""
    script = "".join("wait 0.5\ndump\n" for _ in range(1200))
    _, _, out = timed([binary, "sim", "--data-dir", "{data}", "--level", str(level), "--autopilot"],
                   script)
    for line in out.splitlines():
        state = json.loads(line)
        if any(o["path"].endswith("/levelCompletePage") for o in state["objects"]):
            return round(state["t"] * 2 + 0.5) / 2
    sys.exit(f"level {level}: the autopilot did not finish it in 600 s")


def mapped_libraries(binary):
    """Shared objects mapped by a sim that has run the first frame of level 1."""
    with tempfile.TemporaryDirectory() as data:
        p = subprocess.Popen([binary, "sim", "--data-dir", data, "--level", "1"],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
        p.stdin.write("frames 1\ndump\n")
        p.stdin.flush()
        p.stdout.readline()
        with open(f"/proc/{p.pid}/maps") as f:
            libs = {line.split()[-1] for line in f if ".so" in line.split()[-1]}
        p.stdin.close()
        p.wait()
    return sorted(libs)


def levels_of(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def compare(binary, other, args):
    """Every process of the table run in turns with both binaries; medians and ratios."""
    print(f"load average {os.getloadavg()[0]:.2f}; {args.runs} runs each in turns, medians\n")
    print(f"{'process':>16} {'wall ms':>8} {'other':>7} {'ratio':>6} {'cpu ms':>7} {'other':>7} "
          f"{'x real time':>12} {'other':>7}")
    rows = [("--version", ["--version"], "", None),
            ("empty script", ["sim", "--data-dir", "{data}"], "", None)]
    for level in levels_of(args.levels):
        length = level_length(binary, level)
        rows.append((f"level {level}",
                     ["sim", "--data-dir", "{data}", "--level", str(level), "--autopilot"],
                     f"wait {length}\n", length))
    for name, argv, script, length in rows:
        mine, theirs = [], []
        for _ in range(args.runs):
            mine.append(timed([binary, *argv], script)[:2])
            theirs.append(timed([other, *argv], script)[:2])
        wall, wall0 = (statistics.median(r[0] for r in rs) for rs in (mine, theirs))
        cpu, cpu0 = (statistics.median(r[1] for r in rs) for rs in (mine, theirs))
        speed = f"{length / wall:>12.0f} {length / wall0:>7.0f}" if length else ""
        print(f"{name:>16} {wall * 1e3:>8.1f} {wall0 * 1e3:>7.1f} {wall / wall0:>6.2f} "
              f"{cpu * 1e3:>7.1f} {cpu0 * 1e3:>7.1f} {speed}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", default=DEFAULT_BIN)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--levels", default="1-25")
    ap.add_argument("--against", help="another build's binary, run in turns with this one")
    args = ap.parse_args()
    binary = os.path.abspath(args.bin)
    if args.against:
        compare(binary, os.path.abspath(args.against), args)
        return

    ldd = subprocess.run(["ldd", binary], capture_output=True, text=True, check=True).stdout
    mapped = mapped_libraries(binary)
    print(f"ldd: {len(ldd.splitlines())} lines; a sim in a level maps {len(mapped)} shared objects:")
    print("  " + " ".join(os.path.basename(m) for m in mapped))
    print(f"load average {os.getloadavg()[0]:.2f}; {args.runs} runs each, medians\n")

    print(f"{'process':>16} {'wall ms':>8} {'cpu ms':>7} {'game s':>7} {'x real time':>12}")
    for name, argv, script in (
            ("--version", [binary, "--version"], ""),
            ("empty script", [binary, "sim", "--data-dir", "{data}"], "")):
        wall, cpu, _ = measure(argv, script, args.runs)
        print(f"{name:>16} {wall * 1e3:>8.1f} {cpu * 1e3:>7.1f}")
    slowest = None
    for level in levels_of(args.levels):
        length = level_length(binary, level)
        wall, cpu, _ = measure(
            [binary, "sim", "--data-dir", "{data}", "--level", str(level), "--autopilot"],
            f"wait {length}\n", args.runs)
        factor = length / wall
        print(f"{'level ' + str(level):>16} {wall * 1e3:>8.1f} {cpu * 1e3:>7.1f} {length:>7.1f} "
              f"{factor:>12.0f}")
        if slowest is None or factor < slowest[1]:
            slowest = (level, factor)
    if slowest:
        print(f"slowest: level {slowest[0]} at {slowest[1]:.0f}x real time, whole process "
              f"(target >= {TARGET}x)")


if __name__ == "__main__":
    main()
