#!/usr/bin/env python3
"""How fast the headless game plays each level with the autopilot, start-up included.

Runs BM_LevelFromStart once per level, each in a process of its own so that every start is
cold (nothing built or read before it), `--runs` times, and prints the medians: the start-up
from nothing to the end of the level's first frame, the level's length in game seconds, the
autopilot's share, and game seconds per wall second over the whole run (and per CPU second
of the process, which a busy machine moves less). Then, unless
`--no-doubled`, BM_AutopilotOnDoubledLevel: the autopilot's cost per second driven on a level
played twice over against the level itself (1.0: it does not grow with the length).

With `--against OTHER_BENCH` (another build's slipstream_bench, say main's in a worktree of its
own) each run of a level is taken with both, one right after the other, and both are printed
with the ratio of their start-up and speed: a busy machine moves both alike, which two separate
passes do not see.

Usage: bench/sim_speed.py [--bench build/release/bench/slipstream_bench] [--runs 3]
                          [--levels 1-25] [--no-doubled] [--against OTHER_BENCH]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_BENCH = os.path.join(HERE, "..", "build", "release", "bench", "slipstream_bench")
TARGET = 2000  # game seconds per wall second, start-up included
START_TARGET_MS = 15


def run_bench(bench, pattern):
    out = subprocess.run([bench, "--benchmark_filter=" + pattern, "--benchmark_format=json"],
                         capture_output=True, text=True, check=True).stdout
    found = json.loads(out)["benchmarks"]
    if not found:
        sys.exit(f"no benchmark matches {pattern}")
    if "error_message" in found[0]:
        sys.exit(f"{pattern}: {found[0]['error_message']}")
    return found[0]


def levels_of(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def median_of(runs, key):
    return statistics.median(r[key] for r in runs)


def compare(args):
    """Each level's runs taken in turns with both benches; medians of each and their ratios."""
    print(f"load average {os.getloadavg()[0]:.2f}; {args.runs} runs each in turns, medians")
    print(f"{'level':>5} {'start ms':>9} {'other':>7} {'ratio':>6} {'x real time':>12} "
          f"{'other':>7} {'ratio':>6} {'(cpu)':>6} {'other':>7}")
    ratios, speeds = [], []
    for level in levels_of(args.levels):
        mine, other = [], []
        for _ in range(args.runs):
            mine.append(run_bench(args.bench, f"^BM_LevelFromStart/{level}/"))
            other.append(run_bench(args.against, f"^BM_LevelFromStart/{level}/"))
        start, start0 = median_of(mine, "start_ms"), median_of(other, "start_ms")
        speed, speed0 = median_of(mine, "x_real_time"), median_of(other, "x_real_time")
        ratios.append(speed / speed0)
        speeds.append(speed)
        print(f"{level:>5} {start:>9.1f} {start0:>7.1f} {start / start0:>6.2f} {speed:>12.0f} "
              f"{speed0:>7.0f} {speed / speed0:>6.2f} {median_of(mine, 'x_real_time_cpu'):>6.0f} "
              f"{median_of(other, 'x_real_time_cpu'):>7.0f}")
    print(f"speed against the other: {min(ratios):.2f}-{max(ratios):.2f}x "
          f"(median {statistics.median(ratios):.2f}x); {sum(x >= TARGET for x in speeds)} of "
          f"{len(speeds)} levels at or above {TARGET}x; load average {os.getloadavg()[0]:.2f}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bench", default=DEFAULT_BENCH)
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--levels", default="1-25")
    ap.add_argument("--no-doubled", action="store_true")
    ap.add_argument("--against", help="another build's slipstream_bench, run in turns with this")
    args = ap.parse_args()
    if args.against:
        compare(args)
        return

    print(f"{'level':>5} {'start ms':>9} {'(cpu)':>6} {'level s':>8} {'autopilot ms':>13} "
          f"{'x real time':>12} {'(cpu)':>6}")
    slowest = None
    starts = []
    for level in levels_of(args.levels):
        runs = [run_bench(args.bench, f"^BM_LevelFromStart/{level}/") for _ in range(args.runs)]
        if not all(r["completed"] for r in runs):
            print(f"{level:>5} the autopilot did not finish the level")
        start = statistics.median(r["start_ms"] for r in runs)
        factor = statistics.median(r["x_real_time"] for r in runs)
        starts.append(start)
        print(f"{level:>5} {start:>9.1f} "
              f"{statistics.median(r['start_cpu_ms'] for r in runs):>6.1f} "
              f"{runs[0]['level_s']:>8.1f} "
              f"{statistics.median(r['autopilot_ms'] for r in runs):>13.1f} {factor:>12.0f} "
              f"{statistics.median(r['x_real_time_cpu'] for r in runs):>6.0f}")
        if slowest is None or factor < slowest[1]:
            slowest = (level, factor)
    print(f"slowest: level {slowest[0]} at {slowest[1]:.0f}x real time (target >= {TARGET}x); "
          f"start-up at most {max(starts):.1f} ms (target <= {START_TARGET_MS} ms)")

    if args.no_doubled:
        return
    print(f"\n{'level':>5} {'level s':>8} {'doubled s':>10} {'autopilot ms':>13} "
          f"{'doubled ms':>11} {'growth':>7} {'(stretch)':>10} {'(game s)':>9} "
          f"{'whole growth':>13} {'whole cost':>11}")
    for level in (12, 25):
        runs = [run_bench(args.bench, f"^BM_AutopilotOnDoubledLevel/{level}/")
                for _ in range(args.runs)]
        r = runs[0]
        growth = statistics.median(r["autopilot_growth"] for r in runs)
        stretch = statistics.median(r["autopilot_growth_stretch"] for r in runs)
        per_game_s = statistics.median(r["autopilot_growth_game_s"] for r in runs)
        whole = statistics.median(r["whole_growth"] for r in runs)
        cost = statistics.median(r["whole_cost_ratio"] for r in runs)
        print(f"{level:>5} {r['level_s']:>8.1f} {r['doubled_s']:>10.1f} "
              f"{statistics.median(x['autopilot_ms'] for x in runs):>13.1f} "
              f"{statistics.median(x['doubled_autopilot_ms'] for x in runs):>11.1f} "
              f"{growth:>7.2f} {stretch:>10.2f} {per_game_s:>9.2f} {whole:>13.2f} {cost:>11.3f}")
    print("growth: the autopilot's cost per second driven (from the count-down's end) on the "
          "doubled level over the level's (at most 1: twice as long costs at most twice as "
          "much); (stretch): over the middle half of the round, in the level and in the "
          "doubled level's second round; (game s): per game second, the count-down included; "
          "whole growth: the whole process per game second; whole cost: the whole run of the "
          "doubled level, start-up included, over the level's, in instructions (at most 2)")


if __name__ == "__main__":
    main()
