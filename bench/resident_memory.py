#!/usr/bin/env python3
"""Resident memory of the real game after some seconds in a level, split by who owns it.

Starts `slipstream --level N --autopilot --windowed --mute` (under xvfb-run when there is no
DISPLAY), waits, reads /proc/PID/smaps and prints, in MB:
  rss       the kernel's resident set, as `top` shows it
  driver    pages of the GL driver's own libraries (with software GL, mostly its LLVM)
  heap+anon the heap and anonymous maps: the game's data, the driver's buffers and textures
  other     every other file mapping: the game's binary, SDL, the C++ library, fonts

Usage: bench/resident_memory.py [--bin build/release/slipstream] [--level 1] [--seconds 10]
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

DRIVER_LIBRARIES = re.compile(r"libLLVM|/dri/|libgallium|libGLX_mesa|libglapi|libEGL_mesa|libz3")
MAPPING = re.compile(r"^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$")


def split_resident(pid):
    totals = {"rss": 0, "driver": 0, "heap+anon": 0, "other": 0}
    owner = "other"
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            mapping = MAPPING.match(line)
            if mapping:
                path = mapping.group(1)
                if DRIVER_LIBRARIES.search(path):
                    owner = "driver"
                elif path in ("", "[heap]") or path.startswith("[stack") or "SYSV" in path:
                    owner = "heap+anon"
                else:
                    owner = "other"
            elif line.startswith("Rss:"):
                kb = int(line.split()[1])
                totals["rss"] += kb
                totals[owner] += kb
    return {k: v / 1024.0 for k, v in totals.items()}


def find_game(binary, data_dir):
    """The game's own PID: under xvfb-run it is a grandchild, found by its command line."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                argv = f.read().split(b"\0")
        except OSError:
            continue
        if argv[0] == binary.encode() and data_dir.encode() in argv:
            return int(entry)
    return None


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(root, "build/release/slipstream"))
    parser.add_argument("--level", type=int, default=1)
    parser.add_argument("--seconds", type=float, default=10.0)
    args = parser.parse_args()
    if not os.access(args.bin, os.X_OK):
        sys.exit(f"no game at {args.bin}: build it first (scripts/build)")

    data = tempfile.mkdtemp(prefix="slipstream-memory-")
    command = [args.bin, "--level", str(args.level), "--vehicle", "1", "--autopilot",
               "--windowed", "--mute", "--data-dir", data]
    if not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            sys.exit("no DISPLAY and no xvfb-run")
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"] + command
    game = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    pid = None
    try:
        time.sleep(args.seconds)
        pid = find_game(args.bin, data)
        if game.poll() is not None or pid is None:
            sys.exit(f"the game stopped early (status {game.returncode})")
        parts = split_resident(pid)
    finally:
        # The game first: xvfb-run stops its X server only when its child has ended.
        if pid is not None:
            os.kill(pid, signal.SIGTERM)
        try:
            game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
        shutil.rmtree(data, ignore_errors=True)
    print(" ".join(f"{name}={mb:.1f}" for name, mb in parts.items()) + " MB")


if __name__ == "__main__":
    main()
