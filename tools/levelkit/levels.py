"""The 25 levels of Slipstream, written out to content/levels/levelNN.json.

    python3 tools/levelkit/levels.py           # write every level and check it can be driven
    python3 tools/levelkit/levels.py --check   # only check the files as they are

Each level is a run of sections: an opener with an obstacle on the centre line, so that a
player who does not steer crashes early; set pieces that grow tighter and longer through the
set; breathers with coins and scenery between them; save points at the section seams; and a
clear run-in to the finish gate and line. The knobs below set how tight a level is: gate
openings narrow, slack between moves shrinks, trains come faster.
"""
import json
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import levelkit as kit  # noqa: E402
from levelkit import Level  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "levels")

LENGTHS = [600 + 100 * i for i in range(25)]


def theme(fog, wall, rib, light, surface, line, kerb, sides=12, fog_start=40, fog_end=190):
    return {"fog": fog, "wall": wall, "rib": rib, "light": light, "surface": surface,
            "line": line, "kerb": kerb, "sides": sides, "fogStart": fog_start, "fogEnd": fog_end}


THEMES = {
    1: theme("#1f3a52", "#34506a", "#6b7fa8", "#ffb066", "#33363e", "#ececec", "#e0903f"),   # blue hour
    2: theme("#1d4a44", "#2f5f57", "#78b2a0", "#fff1a8", "#2f3634", "#f2f2e8", "#e84a4a", 14),  # mint
    3: theme("#5a4430", "#7a5a3c", "#b88a5a", "#fff0c0", "#3e3631", "#fafafa", "#2e7dd6", 10),  # sandstone
    4: theme("#2a1f45", "#3e2f63", "#7d5fb8", "#ff6fd8", "#2a2833", "#fff27a", "#ff4fa3"),      # night market
    5: theme("#6f8fa6", "#a9c4d4", "#5f8299", "#ffffff", "#46525c", "#ffffff", "#3d7fff", 16,
             50, 210),                                                                        # glacier
    6: theme("#3a1d12", "#5a2f1e", "#a0522d", "#ffb347", "#2d2623", "#ffd27a", "#ff6a1a", 10),  # foundry
    7: theme("#0b2a3d", "#12435c", "#1f7a8c", "#7affea", "#1f2a30", "#cffaff", "#00c2a8", 14),  # deep sea
    8: theme("#4a2a1a", "#6b3a22", "#c2703d", "#ffd9a0", "#33291f", "#f7efe0", "#c9302c"),      # autumn
    9: theme("#120a24", "#22123f", "#00e5ff", "#ff2bd6", "#17141f", "#00e5ff", "#ff2bd6", 8),   # neon alley
    10: theme("#18382a", "#24513c", "#d4af37", "#fff3b0", "#26302a", "#f4e7c5", "#d4af37", 16),  # jade temple
    11: theme("#3d2b22", "#5e4234", "#8a6a4f", "#ffcf70", "#302a27", "#ffe2a8", "#3aa0a0", 10),  # rust belt
    12: theme("#0f1a30", "#1c2e50", "#8fb8ff", "#d8f0ff", "#1f2533", "#ffffff", "#7fd4ff", 12,
              45, 200),                                                                       # arctic night
    13: theme("#6b3b23", "#8e4f2c", "#d08c55", "#fff2d0", "#40302a", "#fff5e0", "#2a6fb5", 8),   # canyon
    14: theme("#3b1838", "#5a2656", "#b45fa8", "#ffe0f6", "#2c2230", "#ffe8fb", "#7a3bff", 14),  # orchid
    15: theme("#1e2a0c", "#2f4212", "#8cc63f", "#e6ff5c", "#23281d", "#e6ff5c", "#1a1a1a", 10,
              35, 175),                                                                       # toxic
    16: theme("#2a2e33", "#454c55", "#8a949f", "#e8f1ff", "#2b2d30", "#ffcc00", "#ffcc00", 12),  # steel
    17: theme("#3a0c12", "#5c141e", "#a8243a", "#ffd0a0", "#2a1c1f", "#ffe0e0", "#f5f5f5", 16),  # crimson
    18: theme("#0d3b4a", "#13586b", "#2aa9c0", "#fff6c2", "#223339", "#ffffff", "#ff8a3d", 12),  # lagoon
    19: theme("#1a0e08", "#33190c", "#ff6a00", "#ffae42", "#1f1816", "#ff9a3c", "#ffd000", 10,
              30, 170),                                                                       # ember night
    20: theme("#1a0838", "#2c0f5c", "#7b2cff", "#c7a6ff", "#1c1729", "#e3d4ff", "#00ffa3", 8),   # ultraviolet
    21: theme("#7a6040", "#9a7a50", "#5c4630", "#fff2c8", "#4a4035", "#ffffff", "#c4402a", 12,
              30, 165),                                                                       # desert storm
    22: theme("#0d0d14", "#1c1c2a", "#c9a227", "#ffe9a6", "#17171f", "#c9a227", "#c9a227", 16),  # midnight gold
    23: theme("#3b1e2a", "#5e2f3d", "#ff7f66", "#ffe4c4", "#2c2426", "#fff0e8", "#21c2b8", 14),  # coral reef
    24: theme("#23282e", "#363e47", "#5d6b7a", "#b8e0ff", "#25292d", "#e0e8f0", "#ff3b30", 10,
              30, 160),                                                                       # storm
    25: theme("#2d0b2e", "#4a1250", "#ffd700", "#ff5ec4", "#201624", "#ffd700", "#ff5ec4", 16),  # finale
}


class Knobs:
    """How tight level n is, from 0 (level 1) to 1 (level 25)."""

    def __init__(self, n):
        d = (n - 1) / 24
        self.opening = 6.6 - 2.5 * d     # width of a gate's opening
        self.slack = 46 - 32 * d         # spare track beyond what a move needs
        self.rest = 120 - 60 * d         # length of a breather
        self.pitch = 6.2 - 1.7 * d       # pillar spacing
        self.reach = 0.2 + 1.6 * d       # how far a slalom barrier reaches past the centre
        self.train = 6 + 12 * d          # train speed
        self.block = 3.5 + 1.5 * d       # width of a centre block


# -- sections ------------------------------------------------------------------------------------
def blocks(L, k, sides, rest=0):
    """Centre blocks, each with a coin row hugging the side named."""
    for s in sides:
        L.gap(rest)
        L.block(w=k.block, coins=s)


def gates(L, k, sides, opening=None):
    """Gates open on the sides named, each as soon as the slide from the last allows."""
    for s in sides:
        L.gate(s, opening or k.opening)


def windows(L, k, centres, width=None):
    """Walls with a gap at each x named."""
    for c in centres:
        L.window(c, width or k.opening + 0.6)


def breather(L, k, length=None, wave=True, save=True):
    """Open track: coins to chase, a save point at its start."""
    n = length or k.rest
    if save:
        L.save_point(L.z + 10)
    if wave and n >= 50:
        # A gentle S of coins across the centre, free for the taking: over to one side and
        # back, leaning no more than the vehicle can follow at full speed.
        count = max(3, int(n * 0.22 / 4.5))
        step = 0.4
        half = step * (count - 1) / 2
        L.coin_row(-half, L.z + n * 0.12, count, 4.5, dx=step)
        L.coin_row(half, L.z + n * 0.52, count, 4.5, dx=-step)
    L.gap(n)


# -- the levels ------------------------------------------------------------------------------------
def level01(L, k):
    # The tutorial holds the vehicle near z = 18 and z = 64 and ends by about z = 140: the track
    # is clear until then. One of each thing, with time to look at it.
    L.fans(40, 120, 40)
    L.at(200).block(w=3, coins=1)
    L.at(268).gate(1, 7)
    L.save_point(300)
    L.coin_row(0, 300, 8)
    L.at(345).block(x=4.3, w=4)
    L.at(410).gate(-1, 7)
    L.at(485).block(w=4, coins=-1)
    L.braziers(505, 560, 27)


def level02(L, k):
    L.at(160).block(w=4, coins=-1)
    L.at(250).gate(1, 7)
    L.save_point(290)
    L.at(330).divider(60, coins=1)
    L.fans(330, 390, 30)
    breather(L, k, 70, save=False)
    L.save_point(L.z)
    L.block(w=4.5, coins=1)
    L.gap(60).gate(-1, 6.8)
    L.braziers(600, 640, 20)


def level03(L, k):
    L.at(170).block(w=4.5, coins=1)
    L.at(250).gate(1, 6.5)
    L.save_point(320)
    L.at(390).chicane(-1, 6.5)
    L.save_point(L.z + 20)
    L.gap(30).block(w=4, coins=-1)
    L.gauges(330, 690, 80)


def level04(L, k):
    L.at(150).pillars(2, 6.0, 40)
    L.at(290).block(w=4, coins=1)
    L.save_point(330)
    L.gap(60)
    # The first train rolls in on the left; a block in the middle sends the player right.
    L.side_train(-4.5, k.train, k.block)
    L.fans(L.z, L.z + 100, 50)
    breather(L, k, 60)
    L.divider(50, coins=-1)
    L.gap(40).gate(1, 6.2)
    L.gap(20).block(w=4, coins=-1)


def level05(L, k):
    L.at(170).block(w=4, coins=-1)
    L.at(250).gate(-1, 6.3)
    L.save_point(300)
    # The first slow-motion curtain, just before the first slalom.
    L.slow_motion(360)
    L.at(400)
    out = L.slalom(1, 2, k.reach)
    # A train rolls in on the right; a block on the centre line keeps the player to the left.
    L.side_train(4.5, k.train, k.block)
    L.save_point(L.z + 15)
    L.chicane(out, k.opening)
    L.gauges(420, 860, 110)


def level06(L, k):
    # The foundry: braziers line the way, furnace doors swing across.
    L.at(170).pillars(2, 6.0, 38)
    L.at(280).block(w=k.block, coins=1)
    L.save_point(320)
    gates(L, k, [-1, 1])
    breather(L, k, 80)
    L.slow_motion(L.z - 10)
    L.slalom(-1, 3, k.reach)
    L.save_point(L.z + 15)
    L.gap(40)
    L.pillars(2, 5.8, 38)
    L.braziers(40, 960, 60)


def level07(L, k):
    # Deep sea: a submarine of a train comes straight down the middle.
    L.at(160).block(w=k.block, coins=-1)
    L.at(240).gate(1, k.opening)
    L.save_point(300)
    L.at(380).centre_train(-1, k.train)
    L.gap(30).squeeze(60)
    L.fans(L.z - 70, L.z, 35)
    L.save_point(L.z + 10)
    L.gap(30)
    out = L.slalom(1, 3, k.reach)
    breather(L, k, 40)
    L.chicane(out, k.opening)


def level08(L, k):
    # Autumn: gaps in the wall drift across the track like a falling leaf.
    L.at(170).block(w=k.block, coins=1)
    L.save_point(260)
    L.at(300)
    windows(L, k, [-4.0, 0.0, 4.0, 0.0, -4.0])
    breather(L, k, 80)
    L.slow_motion(L.z)
    L.gap(40)
    L.pillars(3, 5.6, 40)
    L.save_point(L.z + 10)
    L.gap(40)
    gates(L, k, [1, -1])
    L.gap(40).block(w=k.block, coins=-1)
    L.braziers(850, 1150, 75)


def level09(L, k):
    # Neon alley: a long divider you ride beside, then a run of gates.
    L.at(150).pillars(2, 5.6, 36)
    L.at(270).block(w=k.block, coins=-1)
    L.save_point(320)
    L.at(360).divider(90, coins=1)
    L.fans(360, 450, 45)
    gates(L, k, [1, -1, 1])
    breather(L, k, 80)
    L.slow_motion(L.z - 20)
    out = L.slalom(-1, 4, k.reach)
    L.save_point(L.z + 10)
    L.gap(40).block(w=k.block, coins=out)
    L.plane(900)


def level10(L, k):
    # Jade temple: rows of columns and two trains in the cloisters.
    L.at(160).block(w=k.block, coins=1)
    L.at(240).pillars(3, 5.6, 38, first_offset=2.8)
    L.save_point(L.z + 20)
    L.gap(40)
    windows(L, k, [4.0, -4.0])
    breather(L, k, 70)
    L.side_train(4.5, k.train, k.block)
    L.gap(30)
    L.side_train(-4.5, k.train, k.block)
    L.save_point(L.z + 10)
    L.slow_motion(L.z + 40)
    L.gap(30)
    out = L.slalom(1, 4, k.reach)
    breather(L, k, 60, save=False)
    gates(L, k, [-out, out])
    L.braziers(160, 1300, 90)


def level11(L, k):
    # Rust belt: gauges on the walls, and the first pair of trains side by side.
    L.at(150).block(w=k.block, coins=-1)
    L.at(230).gate(1, k.opening)
    L.at(300).block(w=k.block, coins=1)
    L.save_point(340)
    L.at(380)
    out = L.slalom(-1, 4, k.reach)
    breather(L, k, 80)
    z = L.z + 60
    L.train(-4.5, z, k.train)
    L.train(4.5, z, k.train)
    L.coin_row(0, z - 40, 8, 5)
    L.at(z + 10)
    L.save_point(L.z)
    L.gap(80)
    L.chicane(1, k.opening)
    breather(L, k, 80)
    L.slow_motion(L.z - 20)
    L.pillars(4, 5.4, 36)
    L.gap(40).block(w=k.block, coins=out)
    breather(L, k, 50, save=False)
    windows(L, k, [-4.0, 4.0])
    L.gauges(150, 1420, 70)


def level12(L, k):
    # Arctic night: a forest of ice pillars.
    L.at(150).pillars(3, 5.4, 36)
    L.at(310).block(w=k.block, coins=1)
    L.save_point(350)
    gates(L, k, [-1, -1, 1])
    breather(L, k, 80)
    L.slow_motion(L.z - 10)
    L.pillars(5, 5.2, 34, first_offset=2.6)
    L.save_point(L.z + 10)
    breather(L, k, 70, save=False)
    out = L.slalom(1, 4, k.reach)
    L.gap(40)
    L.divider(60, coins=-out)
    breather(L, k, 60)
    L.chicane(1, k.opening)
    L.fans(700, 900, 50)


def level13(L, k):
    # Canyon: long dividers between the cliffs, a plane overhead.
    L.at(160).block(w=k.block, coins=-1)
    L.at(250).divider(60, coins=1)
    L.save_point(340)
    L.chicane(1, k.opening)
    breather(L, k, 70)
    L.divider(80, coins=-1)
    gates(L, k, [-1, 1])
    L.save_point(L.z + 20)
    L.slow_motion(L.z + 40)
    L.gap(60)
    out = L.slalom(1, 5, k.reach)
    breather(L, k, 70)
    L.side_train(4.5, k.train, k.block)
    L.gap(30)
    L.pillars(3, 5.2, 36)
    L.gap(40).block(w=k.block, coins=out)
    L.plane(600)
    L.plane(1350, speed=70)


def level14(L, k):
    # Orchid: windows and slalom in turn, two slow-motion moments.
    L.at(160).pillars(2, 5.3, 34)
    L.at(270).block(w=k.block, coins=1)
    L.save_point(320)
    L.slow_motion(350)
    L.at(380)
    windows(L, k, [-4.5, 0, 4.5])
    breather(L, k, 70)
    out = L.slalom(-1, 5, k.reach)
    breather(L, k, 70)
    L.slow_motion(L.z - 30)
    windows(L, k, [4.5, -1.5, 4.5, -4.5])
    L.save_point(L.z + 10)
    L.gap(40)
    L.squeeze(60)
    L.gap(40).block(w=k.block, coins=-1)
    breather(L, k, 40, save=False)
    L.squeeze(50)
    gates(L, k, [-1])
    L.fans(1000, 1200, 50)


def level15(L, k):
    # Toxic: trains from both ends of the yard, walls closing in.
    L.at(150).block(w=k.block, coins=1)
    L.at(220).gate(-1, k.opening)
    L.save_point(300)
    L.at(360).centre_train(1, k.train)
    L.gap(80).squeeze(60)
    L.gap(20)
    out = L.slalom(1, 4, k.reach)
    breather(L, k, 70)
    blocks(L, k, [-1, 1])
    L.slow_motion(L.z)
    gates(L, k, [1, -1, 1])
    L.save_point(L.z + 10)
    L.gap(40)
    L.pillars(4, 5.1, 34, first_offset=2.55)
    breather(L, k, 60)
    L.chicane(-1, k.opening)
    L.gap(40).block(w=k.block, coins=out)
    L.fans(540, 600, 30)
    L.fans(1500, 1700, 100)


def level16(L, k):
    # Steel works: pistons of gates, gauges spinning on the walls.
    L.at(150).pillars(2, 5.2, 34)
    L.at(260).block(w=k.block, coins=-1)
    L.save_point(300)
    gates(L, k, [1, -1, 1, -1])
    breather(L, k, 70)
    L.slow_motion(L.z - 20)
    out = L.slalom(1, 5, k.reach)
    L.save_point(L.z + 10)
    breather(L, k, 60, save=False)
    blocks(L, k, [1, -1])
    L.divider(70, coins=-1)
    gates(L, k, [-1, -1, 1])
    breather(L, k, 60)
    L.pillars(4, 5.0, 34)
    L.gap(40).block(w=k.block, coins=out)
    L.gauges(150, 1950, 60)


def level17(L, k):
    # Crimson: a long slalom, then pillar fields.
    L.at(150).block(w=k.block, coins=1)
    L.at(230).pillars(2, 5.1, 34)
    L.save_point(310)
    out = L.slalom(-1, 6, k.reach)
    breather(L, k, 70)
    L.slow_motion(L.z - 20)
    L.pillars(5, 5.0, 33, first_offset=2.5)
    L.save_point(L.z + 10)
    L.gap(40)
    windows(L, k, [0, 4.5, -4.5, 0])
    breather(L, k, 60)
    L.chicane(1, k.opening)
    breather(L, k, 60)
    out = L.slalom(1, 4, k.reach)
    breather(L, k, 50)
    windows(L, k, [-4.0 * out, 0])
    L.gap(40).block(w=k.block, coins=out)
    L.fans(340, 640, 60)


def level18(L, k):
    # Lagoon: three trains and windows between them.
    L.at(150).block(w=k.block, coins=-1)
    L.at(230).gate(1, k.opening)
    L.save_point(300)
    L.gap(40)
    L.block(w=k.block, coins=1)
    windows(L, k, [4.0, -4.0, 1.0])
    breather(L, k, 60)
    L.centre_train(-1, k.train)
    L.save_point(L.z + 10)
    L.slow_motion(L.z + 60)
    L.gap(30)
    out = L.slalom(1, 5, k.reach)
    breather(L, k, 60)
    L.side_train(4.5, k.train, k.block)
    L.gap(30)
    L.pillars(4, 5.0, 33)
    breather(L, k, 60)
    gates(L, k, [-1, 1, -1])
    breather(L, k, 50, save=False)
    L.divider(80, coins=-1)
    windows(L, k, [-4.5, 2.0])
    L.gap(40).block(w=k.block, coins=out)
    L.plane(1200)


def level19(L, k):
    # Ember night: braziers all the way, every kind of trouble in turn.
    L.at(150).pillars(2, 5.0, 33)
    L.at(260).block(w=k.block, coins=1)
    L.save_point(300)
    gates(L, k, [-1, 1, -1])
    breather(L, k, 60)
    out = L.slalom(1, 5, k.reach)
    breather(L, k, 60)
    L.slow_motion(L.z - 20)
    gates(L, k, [1, -1])
    windows(L, k, [-4.5, 0, 4.5, -1.0])
    L.save_point(L.z + 10)
    L.gap(40)
    L.pillars(4, 4.9, 33, first_offset=2.45)
    breather(L, k, 60)
    L.divider(80, coins=-1)
    gates(L, k, [-1, 1])
    breather(L, k, 50, save=False)
    L.centre_train(1, k.train)
    L.pillars(3, 4.9, 33)
    L.gap(40).block(w=k.block, coins=out)
    L.braziers(150, 2260, 55)


def level20(L, k):
    # Ultraviolet: fast trains through a forest of light pillars.
    L.at(150).block(w=k.block, coins=-1)
    L.at(230).pillars(2, 5.0, 33, first_offset=2.5)
    L.save_point(310)
    L.at(360).centre_train(1, k.train)
    L.gap(80).pillars(4, 4.9, 33)
    breather(L, k, 60)
    out = L.slalom(-1, 6, k.reach)
    breather(L, k, 60)
    L.slow_motion(L.z - 20)
    L.divider(70, coins=-out)
    gates(L, k, [-1, 1, -1])
    L.save_point(L.z + 10)
    L.gap(30)
    windows(L, k, [-4.5, 1.0, 4.5])
    breather(L, k, 60)
    L.chicane(-1, k.opening)
    breather(L, k, 50, save=False)
    L.squeeze(60)
    L.gap(20)
    windows(L, k, [3.0, -3.0])
    L.gap(40).block(w=k.block, coins=out)
    L.fans(1500, 1800, 50)


def level21(L, k):
    # Desert storm: thick dust, long chicanes.
    L.at(150).block(w=k.block, coins=1)
    L.at(240).gate(-1, k.opening)
    L.save_point(300)
    L.chicane(1, k.opening)
    L.chicane(1, k.opening)
    breather(L, k, 60)
    out = L.slalom(-1, 6, k.reach)
    breather(L, k, 60)
    L.slow_motion(L.z - 20)
    L.pillars(5, 4.8, 32)
    L.save_point(L.z + 10)
    L.gap(40)
    L.side_train(-4.5, k.train, k.block)
    L.gap(30)
    windows(L, k, [4.5, 0, -4.5])
    breather(L, k, 60)
    L.divider(80, coins=1)
    gates(L, k, [1, -1, 1])
    breather(L, k, 50, save=False)
    L.squeeze(60)
    windows(L, k, [0, 4.5])
    L.gap(40).block(w=k.block, coins=out)
    L.plane(900)
    L.plane(1900, speed=65)


def level22(L, k):
    # Midnight gold: narrow windows in the dark.
    L.at(150).pillars(2, 4.9, 32)
    L.at(260).block(w=k.block, coins=-1)
    L.save_point(300)
    windows(L, k, [-4.5, 0, 4.5, 0])
    breather(L, k, 60)
    out = L.slalom(1, 6, k.reach)
    breather(L, k, 60)
    L.slow_motion(L.z - 20)
    L.side_train(4.5, k.train, k.block)
    L.gap(30)
    L.pillars(5, 4.8, 32, first_offset=2.4)
    L.save_point(L.z + 10)
    L.gap(40)
    gates(L, k, [-1, 1, -1, 1])
    breather(L, k, 60)
    windows(L, k, [0, 4.5, -4.5, 0])
    breather(L, k, 50, wave=False)
    L.chicane(1, k.opening)
    breather(L, k, 50, save=False)
    L.pillars(4, 4.8, 32)
    L.gap(40).block(w=k.block, coins=out)
    L.fans(330, 730, 80)


def level23(L, k):
    # Coral reef: trains like whales, windows like arches of coral.
    L.at(150).block(w=k.block, coins=1)
    L.at(230).gate(-1, k.opening)
    L.save_point(300)
    L.at(350).centre_train(-1, k.train)
    L.gap(80)
    out = L.slalom(1, 6, k.reach)
    breather(L, k, 60)
    L.slow_motion(L.z - 20)
    windows(L, k, [4.5, -1.0, -4.5, 2.0])
    L.save_point(L.z + 10)
    L.gap(40)
    blocks(L, k, [1, -1])
    L.pillars(4, 4.7, 32)
    breather(L, k, 60)
    gates(L, k, [1, -1, 1, -1])
    breather(L, k, 50)
    L.divider(90, coins=-1)
    out = L.slalom(1, 4, k.reach)
    breather(L, k, 50, save=False)
    windows(L, k, [-4.5 * out, 0, 4.5 * out])
    L.gap(40).block(w=k.block, coins=out)
    L.braziers(1900, 2700, 80)


def level24(L, k):
    # Storm: the thickest fog, the least rest.
    L.at(150).pillars(2, 4.8, 32)
    L.at(260).block(w=k.block, coins=1)
    L.save_point(300)
    gates(L, k, [-1, 1, -1, 1])
    breather(L, k, 50)
    out = L.slalom(-1, 7, k.reach)
    breather(L, k, 50)
    L.slow_motion(L.z - 20)
    L.divider(80, coins=-1)
    L.pillars(6, 4.7, 31, first_offset=2.35)
    L.save_point(L.z + 10)
    L.gap(40)
    windows(L, k, [-4.5, 1.0, 4.5, -1.0, -4.5])
    breather(L, k, 50)
    L.chicane(1, k.opening)
    L.chicane(1, k.opening)
    breather(L, k, 50)
    L.divider(90, coins=1)
    L.gap(40).block(w=k.block, coins=out)
    L.gauges(330, 2800, 90)


def level25(L, k):
    # The finale: everything the set has taught, one after another, with planes overhead.
    L.at(150).block(w=k.block, coins=-1)
    L.at(220).pillars(2, 4.7, 31, first_offset=2.35)
    L.save_point(300)
    gates(L, k, [1, -1, 1, -1])
    breather(L, k, 50)
    L.centre_train(1, k.train)
    out = L.slalom(-1, 6, k.reach)
    breather(L, k, 50)
    L.slow_motion(L.z - 20)
    L.pillars(5, 4.6, 31)
    L.save_point(L.z + 10)
    L.gap(30)
    windows(L, k, [4.5, -1.0, -4.5])
    breather(L, k, 50)
    L.side_train(-4.5, k.train, k.block)
    L.chicane(1, k.opening)
    breather(L, k, 50)
    L.slow_motion(L.z - 20)
    out = L.slalom(1, 5, k.reach)
    L.divider(80, coins=-out)
    gates(L, k, [-out, out])
    L.gap(30).block(w=k.block, coins=out)
    L.plane(500)
    L.plane(1500, speed=60)
    L.plane(2600, speed=80)
    L.fans(2700, 2950, 50)


DESIGNS = [level01, level02, level03, level04, level05, level06, level07, level08, level09,
           level10, level11, level12, level13, level14, level15, level16, level17, level18,
           level19, level20, level21, level22, level23, level24, level25]


def build(n):
    L = Level(n, LENGTHS[n - 1], THEMES[n])
    k = Knobs(n)
    L.slack = k.slack
    DESIGNS[n - 1](L, k)
    # The finish comes a clear run after the last obstacle: the level is at least as long as
    # planned, longer if its sections need it.
    last = max(o["z"] + o["size"][2] / 2 for o in L.obstacles)
    L.length = max(L.length, int(-(-(last + 100) // 10) * 10))
    L.finish_gate, L.finish_line = L.length - 60, L.length - 40
    # A short trail of coins leads into the finish gate.
    L.coin_row(0, L.finish_gate - 36, 6, 5)
    return L.doc()


def path(n):
    return os.path.join(CONTENT, f"level{n:02d}.json")


def main(argv):
    write = "--check" not in argv
    bad = 0
    lengths = []
    for n in range(1, 26):
        if write:
            doc = build(n)
            with open(path(n), "w") as f:
                f.write(kit.dumps(doc))
        with open(path(n)) as f:
            doc = json.load(f)
        problems = kit.problems(doc)
        if lengths and doc["length"] <= lengths[-1]:
            problems.append(f"no longer than the level before ({lengths[-1]})")
        lengths.append(doc["length"])
        margin, where = kit.best_margin(doc)
        last = max(o["z"] for o in doc["obstacles"])
        ok = margin is not None and margin >= 0.35 and not problems
        bad += not ok
        where = f" at z={where}" if where else ""
        print(f"level {n:2d}: length {doc['length']:5}, {len(doc['obstacles']):3} obstacles, "
              f"{sum(c['count'] for c in doc['coins']):3} coins, {len(doc.get('trains', []))} trains, "
              f"room {margin}{where}, last obstacle {last:.0f} / gate {doc['finishGate']}" + "".join(f"\n    {p}" for p in problems))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
