#!/usr/bin/env python3
"""Side by side: the game against a bare triangle program (TRI) and the peer games installed.

Builds TRI from bench/probe/tri.c, starts one Xvfb 1280x720x24 and runs every program in it,
one after another, each with a fresh home folder. It watches the screen through the X server
(pixels and the Damage extension, so nothing needs to cooperate) and the kernel's accounts in
/proc, and prints, per run and as medians over the runs:

  first_frame_s   launch to the first non-black pixel on screen
  page_s          launch to the loading page drawn whole (game only)
  before_menu_cpu CPU-seconds (all threads) from launch to the menu's first frame (game only)
  longest_block_to_menu_ms  the main thread's longest stretch on the CPU without a break, from
                  the first frame to the menu's first (game only); longest_block_menu_entrance_ms
                  the same over the menu's first two seconds
  menu_cpu_pct    CPU at the idle menu, 100 = one core, over --window seconds; and per frame
                  shown, menu_cpu_ms_frame
  bare_menu_cpu_pct  the same at the menu a returning player sees (privacy prompt accepted,
                  menu advert closed, nothing over the menu); bare_menu_fps, bare_menu_cpu_ms_frame
  advert_menu_cpu_pct  the same at a returning player's launch screen: the menu advert shows
                  again at every launch, over the menu; advert_menu_fps, advert_menu_cpu_ms_frame.
                  The bare menu's figures are taken after clicking that advert's close button
  level_cpu_pct   CPU in a level (the game's level 1 with its autopilot)
  level_fps       frames shown a second in the level, counted as screen updates
  cpu_ms_frame    CPU-milliseconds per frame shown; main_ms_frame the main thread's share
  rss_mb          resident memory at the end of the level (TRI: while drawing)
and the ratios: first frame / TRI's (and the whole loading page / TRI's first frame), menu CPU
/ ETR's and / TRI's, the bare menu's and the advert screen's CPU / ETR's menu's, own RSS = RSS -
TRI's.

A peer's menu is where its screen moves 30 times a second or more, 3 s in a row, within
--peer-wait seconds of its launch; menu_reached says whether it got there, and a peer that did
not has no menu figures (its loading screen's are not a menu's). The machine has no sound card:
the game falls back to SDL's dummy driver, which takes its sound in real time, and the peers get
the same from OpenAL's null output (without one ETR hangs on its loading screen, or spins a
thread reporting errors, which the probe would count as its menu's CPU).

CPU figures move with whatever else the machine runs: compare ratios measured in one run.

Usage: bench/probe/probe.py [--bin build/release/slipstream] [--runs 3] [--window 5]
                            [--no-peers | --peer etr] [--peer-wait 40] [--lp-threads 2]
"""

import argparse
import ctypes
import ctypes.util
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TICKS = os.sysconf("SC_CLK_TCK")
WIDTH, HEIGHT = 1280, 720
LOADING_BACKGROUND = (0x0A, 0x0F, 0x1F)
PEERS = {"etr": "/usr/games/etr", "neverball": "/usr/games/neverball"}
# A sound output for the peers, as the game's dummy driver is for it.
PEER_SOUND = {"ALSOFT_DRIVERS": "null", "SDL_AUDIODRIVER": "dummy"}


# --- the X server, through Xlib -------------------------------------------------------------

class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


def load_x():
    x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XGetImage.restype = ctypes.POINTER(XImage)
    x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                            ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    damage = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
    damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                             ctypes.POINTER(ctypes.c_int)]
    damage.XDamageCreate.restype = ctypes.c_ulong
    damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
    damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                       ctypes.c_ulong]
    return x, damage


class Screen:
    """Reads strips of the root window: a row and a column through the middle, and a row
    near the bottom edge."""

    def __init__(self, x, name):
        self.x = x
        self.display = x.XOpenDisplay(name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {name}")
        self.root = x.XDefaultRootWindow(self.display)

    def pixels(self, left, top, width, height):
        image = self.x.XGetImage(self.display, self.root, left, top, width, height,
                                 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return []
        im = image.contents
        base = ctypes.addressof(im.data.contents)
        out = []
        for row in range(height):
            line = ctypes.string_at(base + row * im.bytes_per_line, width * 4)
            out += [(line[i + 2], line[i + 1], line[i]) for i in range(0, width * 4, 4)]
        # XDestroyImage is a macro: free the pixels and the record.
        self.x.XFree(im.data)
        self.x.XFree(image)
        return out

    def middle(self):
        return (self.pixels(0, HEIGHT // 2, WIDTH, 1) +
                self.pixels(WIDTH // 2, 0, 1, HEIGHT))

    def bottom_row(self):
        return self.pixels(0, HEIGHT - 8, WIDTH, 1)


class FrameCounter(threading.Thread):
    """Counts screen updates with the Damage extension: one report each time the screen goes
    from unchanged to changed, cleared at once, so each shown frame counts once."""

    def __init__(self, x, damage, name):
        super().__init__(daemon=True)
        self.x, self.damage = x, damage
        self.display = x.XOpenDisplay(name.encode())
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not damage.XDamageQueryExtension(self.display, ctypes.byref(event_base),
                                            ctypes.byref(error_base)):
            raise RuntimeError("the X server has no Damage extension")
        self.notify = event_base.value  # XDamageNotify
        root = x.XDefaultRootWindow(self.display)
        self.handle = damage.XDamageCreate(self.display, root, 3)  # XDamageReportNonEmpty
        x.XFlush(self.display)
        self.count = 0
        self.lock = threading.Lock()

    def run(self):
        event = XEvent()
        while True:
            self.x.XNextEvent(self.display, ctypes.byref(event))
            if event.type == self.notify:
                self.damage.XDamageSubtract(self.display, self.handle, 0, 0)
                self.x.XFlush(self.display)
                with self.lock:
                    self.count += 1

    def frames(self):
        with self.lock:
            return self.count


def start_xvfb():
    for number in range(90, 140):
        if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        name = f":{number}"
        server = subprocess.Popen(["Xvfb", name, "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-br",
                                   "-nolisten", "tcp"], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                time.sleep(0.2)
                return server, name
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
    sys.exit("cannot start Xvfb")


# --- a process, through /proc ---------------------------------------------------------------

def cpu_seconds(pid, thread=None):
    path = f"/proc/{pid}/task/{thread}/stat" if thread else f"/proc/{pid}/stat"
    try:
        with open(path) as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return None
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime, stime


class Stalls(threading.Thread):
    """The longest stretches that a thread spends busy without a break (a frame that blocks):
    on a CPU or waiting for one, from the scheduler's account of it. The kernel brings that up
    to date at its ticks and switches, so it is read every millisecond and judged over the
    last WINDOW seconds: a stretch goes on while the thread was busy for most of that."""

    WINDOW = 0.012

    def __init__(self, pid):
        super().__init__(daemon=True)
        self.path = f"/proc/{pid}/task/{pid}/schedstat"
        self.stretches = []  # (start, end) in time.monotonic()
        self.done = False

    def on_cpu(self):
        try:
            with open(self.path) as f:
                running, waiting = f.read().split()[:2]
                return (int(running) + int(waiting)) / 1e9
        except (OSError, ValueError, IndexError):
            return None

    def run(self):
        samples, start = [], None
        while not self.done:
            t, cpu = time.monotonic(), self.on_cpu()
            if cpu is None:
                break
            samples.append((t, cpu))
            while len(samples) > 2 and samples[1][0] <= t - self.WINDOW:
                samples.pop(0)
            t0, cpu0 = samples[0]
            if t - t0 >= self.WINDOW * 0.9 and cpu - cpu0 >= 0.6 * (t - t0):
                start = t0 if start is None else start
            elif start is not None and t - t0 >= self.WINDOW * 0.9:
                self.stretches.append((start, t))
                start = None
            time.sleep(0.001)

    def longest_ms(self, begin, end):
        """The longest stretch (ms) within begin..end (time.monotonic()), cut at both."""
        within = [min(b, end) - max(a, begin) for a, b in self.stretches if a < end and b > begin]
        return 1000 * max(within) if within else 0.0


def rss_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return None


class Run:
    def __init__(self, command, display, home, env_extra=None):
        env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
        env.update({"DISPLAY": display, "HOME": home, "XDG_DATA_HOME": f"{home}/.local/share",
                    "XDG_CONFIG_HOME": f"{home}/.config", "XDG_CACHE_HOME": f"{home}/.cache"})
        env.pop("SDL_VIDEODRIVER", None)
        env.update(env_extra or {})
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, cwd=home)

    def elapsed(self):
        return time.monotonic() - self.started

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        if self.alive():
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def wait_until(run, test, timeout, step=0.002):
    while run.elapsed() < timeout and run.alive():
        if test():
            return run.elapsed()
        time.sleep(step)
    return None


def window(run, counter, seconds):
    """CPU (%), main-thread CPU, frames and RSS over the next `seconds`."""
    pid = run.process.pid
    cpu0, main0, frames0, t0 = cpu_seconds(pid), cpu_seconds(pid, pid), counter.frames(), \
        time.monotonic()
    time.sleep(seconds)
    cpu1, main1, frames1, t1 = cpu_seconds(pid), cpu_seconds(pid, pid), counter.frames(), \
        time.monotonic()
    if cpu1 is None or not run.alive():
        return None
    frames = max(frames1 - frames0, 1)
    return {"cpu_pct": 100 * (cpu1 - cpu0) / (t1 - t0), "fps": frames / (t1 - t0),
            "cpu_ms_frame": 1000 * (cpu1 - cpu0) / frames,
            "main_ms_frame": 1000 * (main1 - main0) / frames, "rss_mb": rss_mb(pid)}


def not_black(pixels):
    return any(sum(p) > 0 for p in pixels)


def wait_for_black(screen):
    """The last program's window gone: a fresh first frame starts from a black screen."""
    deadline = time.monotonic() + 3
    while not_black(screen.middle()) and time.monotonic() < deadline:
        time.sleep(0.01)


# --- what is measured -----------------------------------------------------------------------

def measure_tri(tri, screen, counter, display, args):
    wait_for_black(screen)
    with tempfile.TemporaryDirectory(prefix="probe-tri-") as home:
        run = Run([tri], display, home)
        try:
            first = wait_until(run, lambda: not_black(screen.middle()), 10)
            time.sleep(1)
            idle = window(run, counter, args.window) or {}
        finally:
            run.stop()
    return {"first_frame_s": first, "menu_cpu_pct": idle.get("cpu_pct"),
            "cpu_ms_frame": idle.get("cpu_ms_frame"), "main_ms_frame": idle.get("main_ms_frame"),
            "rss_mb": idle.get("rss_mb")}


def measure_game_menu(game, screen, counter, display, args):
    wait_for_black(screen)
    with tempfile.TemporaryDirectory(prefix="probe-game-") as home:
        run = Run([game, "--windowed", "--data-dir", f"{home}/data"], display, home)
        stalls = Stalls(run.process.pid)
        stalls.start()
        try:
            first = wait_until(run, lambda: not_black(screen.middle()), 10)
            at_first = cpu_seconds(run.process.pid)
            # The window opens in the loading page's colour; the page is whole once something
            # on it (its title, coin and caption cross the middle) shows.
            page = wait_until(run, lambda: any(sum(p) > 0 and p != LOADING_BACKGROUND
                                               for p in screen.middle()), 10)
            # The menu's first frame: the loading page's plain bottom edge gives way.
            loading = lambda: all(p == LOADING_BACKGROUND for p in screen.bottom_row())
            wait_until(run, loading, 10)
            menu = wait_until(run, lambda: not loading(), 20)
            before = cpu_seconds(run.process.pid)
            time.sleep(2)  # the menu's entrance
            stalls.done = True
            idle = window(run, counter, args.window) or {}
        finally:
            stalls.done = True
            run.stop()
    # The main thread's longest block after the first frame is on screen (the first one, when
    # the window's own colour comes first, being the loading page's), up to the menu's first
    # frame, and in the menu's first two seconds.
    on = lambda at: run.started + at if at is not None else None
    blocks = {}
    if first is not None and menu is not None:
        blocks = {"longest_block_to_menu_ms": stalls.longest_ms(on(first), on(menu)),
                  "longest_block_menu_entrance_ms": stalls.longest_ms(on(menu), on(menu) + 2)}
    return {"first_frame_s": first, "first_frame_cpu": at_first, "page_s": page,
            "menu_at_s": menu, "before_menu_cpu": before, **blocks,
            "menu_cpu_pct": idle.get("cpu_pct"), "menu_fps": idle.get("fps"),
            "menu_cpu_ms_frame": idle.get("cpu_ms_frame")}


# A returning player's data folder: the privacy prompt accepted and the menu advert closed, made
# once by the game's own headless runner. The advert still shows again at every launch.
RETURNING_PLAYER = "wait 8\npress CloseMe\nwait 2\npress CloseMenuAd\nwait 2\n"


def make_returning_player(game, display, folder):
    env = dict(os.environ, DISPLAY=display)
    env.pop("SDL_VIDEODRIVER", None)
    done = subprocess.run([game, "sim", "--render", "--data-dir", folder], input=RETURNING_PLAYER,
                          text=True, capture_output=True, env=env)
    if done.returncode != 0:
        sys.exit(f"could not prepare a returning player's data folder: {done.stderr.strip()}")


def click(x, display, at):
    """A left click at a screen pixel, through the XTest extension, as a player's mouse."""
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                          ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                          ctypes.c_ulong]
    d = x.XOpenDisplay(display.encode())
    if not d:
        raise RuntimeError(f"cannot open display {display}")
    try:
        xtst.XTestFakeMotionEvent(d, -1, at[0], at[1], 0)
        x.XFlush(d)
        time.sleep(0.05)
        for press in (1, 0):
            xtst.XTestFakeButtonEvent(d, 1, press, 0)
            x.XFlush(d)
            time.sleep(0.05)
    finally:
        x.XCloseDisplay(d)


# The menu advert's close button (its red x) in the 1280x720 window.
ADVERT_CLOSE = (1114, 66)


def measure_game_bare_menu(game, returning, screen, counter, display, args, x):
    """A returning player's launch screen (the menu advert over the menu), then the menu with
    nothing over it once the advert is clicked away (each run on a fresh copy)."""
    wait_for_black(screen)
    with tempfile.TemporaryDirectory(prefix="probe-bare-") as home:
        shutil.copytree(returning, f"{home}/data")
        run = Run([game, "--windowed", "--data-dir", f"{home}/data"], display, home)
        try:
            # Through the loading page's hand-over, the menu's entrance and the advert's.
            wait_until(run, lambda: False, 10, step=0.1)
            advert = window(run, counter, args.window) or {}
            click(x, display, ADVERT_CLOSE)
            # The popup's exit and the click's own effects.
            time.sleep(2)
            idle = window(run, counter, args.window) or {}
        finally:
            run.stop()
    return {"bare_menu_cpu_pct": idle.get("cpu_pct"), "bare_menu_fps": idle.get("fps"),
            "bare_menu_cpu_ms_frame": idle.get("cpu_ms_frame"),
            "bare_menu_main_ms_frame": idle.get("main_ms_frame"),
            "advert_menu_cpu_pct": advert.get("cpu_pct"), "advert_menu_fps": advert.get("fps"),
            "advert_menu_cpu_ms_frame": advert.get("cpu_ms_frame"),
            "advert_menu_main_ms_frame": advert.get("main_ms_frame")}


def measure_game_level(game, screen, counter, display, args, threads=None):
    wait_for_black(screen)
    with tempfile.TemporaryDirectory(prefix="probe-level-") as home:
        env = {"LP_NUM_THREADS": str(threads)} if threads else {}
        run = Run([game, "--windowed", "--level", "1", "--vehicle", "1", "--autopilot",
                   "--data-dir", f"{home}/data"], display, home, env)
        try:
            # Past the count-down, at speed.
            wait_until(run, lambda: False, 8, step=0.1)
            level = window(run, counter, args.window) or {}
        finally:
            run.stop()
    suffix = f"_lp{threads}" if threads else ""
    return {f"level_cpu_pct{suffix}": level.get("cpu_pct"), f"level_fps{suffix}": level.get("fps"),
            f"cpu_ms_frame{suffix}": level.get("cpu_ms_frame"),
            f"main_ms_frame{suffix}": level.get("main_ms_frame"),
            f"rss_mb{suffix}": level.get("rss_mb")}


def measure_peer(name, binary, screen, counter, display, args):
    wait_for_black(screen)
    with tempfile.TemporaryDirectory(prefix="probe-peer-") as home:
        run = Run([binary], display, home, PEER_SOUND)
        try:
            first = wait_until(run, lambda: not_black(screen.middle()), 15)
            # Their menus come up by themselves after a loading screen that shows a frame now
            # and then: wait until the screen moves at least 30 times a second, 3 s in a row.
            steady, deadline, rate = 0, run.elapsed() + args.peer_wait, 0
            while steady < 3 and run.elapsed() < deadline and run.alive():
                before = counter.frames()
                time.sleep(1)
                rate = counter.frames() - before
                steady = steady + 1 if rate >= 30 else 0
            reached = steady >= 3
            idle = (window(run, counter, args.window) or {}) if reached else {}
            if not reached:
                print(f"  {name} never reached its menu within {args.peer_wait:.0f} s "
                      f"(its screen moved {rate} times in the last second); no menu figures",
                      flush=True)
        finally:
            run.stop()
    return {"first_frame_s": first, "menu_reached": int(reached),
            "menu_cpu_pct": idle.get("cpu_pct"), "menu_fps": idle.get("fps"),
            "menu_cpu_ms_frame": idle.get("cpu_ms_frame"), "rss_mb": idle.get("rss_mb")}


def build_tri(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    tri = os.path.join(out_dir, "tri")
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2", "epoxy"], check=True,
                           capture_output=True, text=True).stdout.split()
    subprocess.run(["cc", "-O2", "-o", tri, os.path.join(HERE, "tri.c")] + flags, check=True)
    return tri


def ratio(a, b):
    return a / b if a is not None and b else None


def ratios(r):
    game, tri, etr = r["game"], r["tri"], r.get("etr", {})
    out = {"first_frame_vs_tri": ratio(game.get("first_frame_s"), tri.get("first_frame_s")),
           "first_frame_vs_etr": ratio(game.get("first_frame_s"), etr.get("first_frame_s")),
           "page_vs_tri": ratio(game.get("page_s"), tri.get("first_frame_s")),
           "before_menu_cpu_s": game.get("before_menu_cpu"),
           "menu_cpu_vs_etr": ratio(game.get("menu_cpu_pct"), etr.get("menu_cpu_pct")),
           "menu_cpu_vs_tri": ratio(game.get("menu_cpu_pct"), tri.get("menu_cpu_pct")),
           "bare_menu_cpu_vs_etr": ratio(game.get("bare_menu_cpu_pct"), etr.get("menu_cpu_pct")),
           "bare_menu_cpu_ms_frame_vs_etr": ratio(game.get("bare_menu_cpu_ms_frame"),
                                                  etr.get("menu_cpu_ms_frame")),
           "advert_menu_cpu_vs_etr": ratio(game.get("advert_menu_cpu_pct"),
                                           etr.get("menu_cpu_pct")),
           # Per frame shown: a menu that cannot keep 60 a second on a busy machine uses less
           # CPU a second than one that can.
           "menu_cpu_ms_frame_vs_etr": ratio(game.get("menu_cpu_ms_frame"),
                                             etr.get("menu_cpu_ms_frame")),
           "level_main_ms_frame_vs_tri": ratio(game.get("main_ms_frame"),
                                               tri.get("main_ms_frame")),
           "level_fps_lp2": game.get("level_fps_lp2")}
    if game.get("rss_mb") is not None and tri.get("rss_mb") is not None:
        out["own_rss_mb"] = game["rss_mb"] - tri["rss_mb"]
    return out


def show(title, table):
    print(title)
    for program, figures in table.items():
        cells = " ".join(f"{k}={v:.3f}" if isinstance(v, float) else f"{k}={v}"
                         for k, v in figures.items() if v is not None)
        print(f"  {program:10} {cells}")


def median_of(dicts):
    keys = {k for d in dicts for k in d}
    out = {}
    for k in sorted(keys):
        values = [d[k] for d in dicts if d.get(k) is not None]
        out[k] = statistics.median(values) if values else None
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(ROOT, "build/release/slipstream"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--window", type=float, default=5.0, help="seconds each CPU is taken over")
    parser.add_argument("--no-peers", action="store_true", help="skip the installed peer games")
    parser.add_argument("--peer", choices=sorted(PEERS), action="append",
                        help="measure only these peers (repeatable)")
    parser.add_argument("--peer-wait", type=float, default=40,
                        help="seconds a peer is given to reach its menu")
    parser.add_argument("--only", choices=["tri", "menu", "bare", "level", "peers"], action="append",
                        help="measure only these (repeatable); ratios need tri too")
    parser.add_argument("--lp-threads", type=int, default=2,
                        help="render threads for the second level run (LP_NUM_THREADS)")
    args = parser.parse_args()
    game = os.path.abspath(args.bin)
    if not os.access(game, os.X_OK):
        sys.exit(f"no game at {game}: build it first (cmake --preset release ...)")
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is missing (package xvfb)")
    tri = build_tri(os.path.join(os.path.dirname(game), "probe"))
    peers = {} if args.no_peers else {k: v for k, v in PEERS.items()
                                      if os.access(v, os.X_OK) and (not args.peer or k in args.peer)}

    x, damage = load_x()
    returning = tempfile.mkdtemp(prefix="probe-returning-")
    server, display = start_xvfb()
    runs = []
    try:
        screen = Screen(x, display)
        counter = FrameCounter(x, damage, display)
        counter.start()
        wanted = set(args.only or ["tri", "menu", "bare", "level", "peers"])
        if "bare" in wanted:
            make_returning_player(game, display, returning)
        if "peers" not in wanted:
            peers = {}
        for n in range(args.runs):
            r = {"tri": {}, "game": {}}
            if "tri" in wanted:
                r["tri"] = measure_tri(tri, screen, counter, display, args)
            if "menu" in wanted:
                r["game"] = measure_game_menu(game, screen, counter, display, args)
            if "bare" in wanted:
                r["game"].update(measure_game_bare_menu(game, returning, screen, counter,
                                                        display, args, x))
            if "level" in wanted:
                r["game"].update(measure_game_level(game, screen, counter, display, args))
                r["game"].update(measure_game_level(game, screen, counter, display, args,
                                                    args.lp_threads))
            for name, binary in peers.items():
                r[name] = measure_peer(name, binary, screen, counter, display, args)
            r["ratios"] = ratios(r)
            show(f"run {n + 1}", r)
            sys.stdout.flush()
            runs.append(r)
        programs = runs[0].keys()
        show(f"medians of {len(runs)} runs", {p: median_of([r[p] for r in runs]) for p in programs})
    finally:
        shutil.rmtree(returning, ignore_errors=True)
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
