"""Building blocks for Slipstream's levels: the vehicle's motion, set pieces, and a check that
a player can drive every level through.

A level is laid out along z with a cursor: each set piece is placed at the cursor and moves it
on. Pieces size themselves from the steering: the vehicle slides sideways at 5 units/s, so at
the top speed of 45 it needs 9 units of track for every unit it moves across.
"""
import json
import math

HALF_TRACK = 8.0        # walls at x = -8 and 8
CAR_HALF_W = 0.95
CAR_HALF_L = 1.95
REACH = HALF_TRACK - CAR_HALF_W   # farthest the vehicle's centre gets from the centre line
SIDE_SPEED = 5.0
TOP_SPEED = 45.0
RELEASE = 4.0           # the count-down ends this many seconds into the level
CLEAR_FLOOR = 9.0       # scenery stands at least this far out, or high above
CLEAR_HIGH = 8.0


def run_for(dx, speed=TOP_SPEED):
    """Track the vehicle covers while it slides `dx` across."""
    return abs(dx) / SIDE_SPEED * speed


def speed_at(z):
    """Forward speed at z on a run without holds: 10 at the release, +3 a second, 45 at most."""
    return min(TOP_SPEED, math.sqrt(100 + 6 * max(z, 0.0)))


def time_at(z):
    """Game time from the level's start at which the vehicle reaches z."""
    cap_z = (TOP_SPEED ** 2 - 100) / 6
    if z <= cap_z:
        return RELEASE + (speed_at(z) - 10) / 3
    return RELEASE + (TOP_SPEED - 10) / 3 + (z - cap_z) / TOP_SPEED


def r(v):
    return round(v, 2)


class Level:
    def __init__(self, number, length, theme):
        self.number = number
        self.length = length
        self.theme = theme
        self.z = 0.0
        self.last_x, self.last_z = 0.0, -100.0
        self.slack = 20.0
        self.obstacles, self.coins, self.trains = [], [], []
        self.saves, self.slow, self.scenery = [], [], []
        self.finish_gate = length - 60
        self.finish_line = length - 40

    # -- the cursor -------------------------------------------------------------------------
    def at(self, z):
        self.z = float(z)
        return self

    def gap(self, dz):
        self.z += dz
        return self

    # -- plain entities ---------------------------------------------------------------------
    def obstacle(self, kind, x, z, w, d, h, look=None):
        o = {"kind": kind, "x": r(x), "z": r(z), "size": [r(w), r(h), r(d)]}
        if look:
            o["look"] = look
        self.obstacles.append(o)

    def span(self, kind, x0, x1, z, d, h):
        """An obstacle filling the track from x0 to x1."""
        self.obstacle(kind, (x0 + x1) / 2, z, x1 - x0, d, h)

    def coin_row(self, x, z, count, spacing=3.0, dx=0.0, y=1.0):
        c = {"x": r(x), "z": r(z), "count": count}
        if spacing != 3.0:
            c["spacing"] = r(spacing)
        if dx:
            c["dx"] = r(dx)
        if y != 1.0:
            c["y"] = r(y)
        self.coins.append(c)

    def save_point(self, z=None):
        self.saves.append(r(self.z if z is None else z))

    def slow_motion(self, z=None):
        self.slow.append(r(self.z if z is None else z))

    def scene(self, kind, x, y, z, yaw=0, spin=0, look=None):
        s = {"kind": kind, "pos": [r(x), r(y), r(z)]}
        if yaw:
            s["yaw"] = yaw
        if spin:
            s["spin"] = spin
        if look:
            s["look"] = look
        self.scenery.append(s)

    # -- set pieces ---------------------------------------------------------------------------
    # Each piece starts at the cursor, or later if the player needs more track to slide from
    # the lane the last piece left them in to the lane this one asks for, and leaves the cursor
    # past its end.
    def arrive(self, x):
        speed = speed_at(self.last_z + 60)
        need = self.last_z + run_for(x - self.last_x, speed) + 2 * CAR_HALF_L + 1.5 + self.slack
        self.z = max(self.z, need)

    def leave(self, x, z=None):
        self.last_x = x
        self.last_z = self.z if z is None else z

    def block(self, x=0.0, w=4.0, d=2.5, h=2.5, coins=0):
        """A block to steer round; `coins` (-1 or 1) lays a row hugging the side it names."""
        clear = w / 2 + CAR_HALF_W + 0.5
        if coins:
            lane = x + coins * clear
        elif abs(self.last_x - x) >= clear:
            lane = self.last_x
        else:
            lane = min((x - clear, x + clear), key=lambda v: (abs(v) > REACH, abs(v - self.last_x)))
        self.arrive(lane)
        self.obstacle("block", x, self.z, w, d, h)
        if coins:
            self.coin_row(lane, self.z - 6, 5)
        self.z += d / 2
        self.leave(lane)

    @staticmethod
    def opening_lane(side, opening):
        return side * (HALF_TRACK - opening / 2)

    def gate(self, side, opening, d=1.5, h=4.0, coins=True):
        """A wall across the track with an opening of `opening` against the wall on `side`."""
        lane = self.opening_lane(side, opening)
        self.arrive(lane)
        edge = side * (HALF_TRACK - opening)
        x0, x1 = (-HALF_TRACK, edge) if side > 0 else (edge, HALF_TRACK)
        self.span("gate", x0, x1, self.z, d, h)
        if coins:
            self.coin_row(lane, self.z - 4.5, 4)
        self.z += d / 2
        self.leave(lane)

    def chicane(self, first, opening, coins=True):
        """Two gates open on opposite sides: a full crossing of the track between them, with a
        diagonal of coins on the boldest line across."""
        self.gate(first, opening, coins=coins)
        if coins:
            lane = self.opening_lane(first, opening)
            self.coin_row(lane * 0.6, self.z + self.slack * 0.3 + 6, 6, 4.5, dx=-first * 0.5)
        self.gate(-first, opening, coins=False)

    def slalom(self, first, count, reach, coins=True):
        """Barriers from alternate walls, each reaching `reach` past the centre; returns the
        side the last one is passed on."""
        side = first
        for _ in range(count):
            lane = side * (reach + CAR_HALF_W + 0.4)
            self.arrive(lane)
            # A barrier from the far wall past the centre: the way through is on `side`.
            x0, x1 = (-HALF_TRACK, reach) if side > 0 else (-reach, HALF_TRACK)
            self.span("barrier", x0, x1, self.z, 1.2, 1.3)
            if coins:
                self.coin_row(side * (reach + CAR_HALF_W + 0.7), self.z - 1.5, 2)
            self.z += 0.6
            self.leave(lane)
            side = -side
        return -side

    def pillars(self, rows, pitch, row_gap, first_offset=0.0):
        """Rows of thin pillars `pitch` apart, each row shifted half a pitch from the last; the
        first row has a pillar at `first_offset`."""
        def gaps(off):
            return [off + (k + 0.5) * pitch for k in range(-4, 4)
                    if abs(off + (k + 0.5) * pitch) < REACH - 0.5]
        first = min(gaps(first_offset), key=lambda g: abs(g - self.last_x))
        self.arrive(first)
        for i in range(rows):
            off = first_offset + (pitch / 2 if i % 2 else 0)
            k = -math.floor((HALF_TRACK - 0.5 + off) / pitch)
            while off + k * pitch <= HALF_TRACK - 0.5:
                self.obstacle("pillar", off + k * pitch, self.z, 0.9, 0.9, 6)
                k += 1
            if i < rows - 1:
                self.z += row_gap
        self.z += 0.45
        self.leave(min(gaps(off), key=abs))

    def divider(self, length, w=1.2, coins=0):
        """A long low wall down the centre: hold a line beside it all the way."""
        side = coins or (1 if self.last_x >= 0 else -1)
        lane = side * (w / 2 + CAR_HALF_W + 0.45)
        self.arrive(lane)
        self.obstacle("barrier", 0, self.z + length / 2, w, length, 1.0)
        if coins:
            n = min(50, int(length / 7))
            self.coin_row(lane, self.z + 2, n, length / n)
        self.z += length
        self.leave(lane)

    def squeeze(self, length, half_gap=2.6, coins=True):
        """Walls close in from both sides, leaving a lane on the centre line."""
        self.arrive(0)
        zc = self.z + length / 2
        self.span("block", -HALF_TRACK, -half_gap, zc, length, 2.2)
        self.span("block", half_gap, HALF_TRACK, zc, length, 2.2)
        if coins:
            n = min(50, int(length / 7))
            self.coin_row(0, self.z + 2, n, (length - 4) / n)
        self.z += length
        self.leave(0)

    def window(self, centre, width, d=1.5, h=3.5, coins=True):
        """A wall across the track with a gap of `width` at x = `centre`."""
        self.arrive(centre)
        lo, hi = centre - width / 2, centre + width / 2
        if lo > -HALF_TRACK + 0.3:
            self.span("gate", -HALF_TRACK, lo, self.z, d, h)
        if hi < HALF_TRACK - 0.3:
            self.span("gate", hi, HALF_TRACK, self.z, d, h)
        if coins:
            self.coin_row(centre, self.z - 4.5, 4)
        self.z += d / 2
        self.leave(centre)

    def train(self, x, stop_at, speed, lead=2.0, look=None):
        """A train on lane x that runs toward the player and comes to rest at its stopper at
        `stop_at` about `lead` seconds before the player gets there."""
        # It must start before the finish gate, and far enough out to meet its trigger 5 s
        # before it comes to rest.
        lead = max(lead, time_at(stop_at) - (self.length - 70 - stop_at) / speed)
        start = stop_at + speed * max(6.0, time_at(stop_at) - lead)
        t = {"x": r(x), "z": r(start), "speed": r(speed), "stopAt": r(stop_at)}
        if look:
            t["look"] = look
        self.trains.append(t)
        return start

    def side_train(self, x, speed, block_w):
        """A train on a side lane, and a block on the centre line before its stopper: the player
        must take the side away from the train, where the coins are."""
        side = -1 if x > 0 else 1
        lane = side * (block_w / 2 + CAR_HALF_W + 0.5)
        self.arrive(lane)
        self.obstacle("block", 0, self.z, block_w, 2.5, 2.5)
        self.coin_row(lane, self.z - 8, 5)
        stop = self.z + 30
        self.train(x, stop, speed)
        self.z = stop + 6
        self.leave(lane)
        # Keep its lane clear for as long as the player can see it coming.
        self.z += speed * 4.5

    def centre_train(self, side, speed):
        """A train down the centre line toward the player; coins line the side to dodge to."""
        lane = side * 3.8
        self.arrive(lane)
        stop = self.z + 60
        self.train(0, stop, speed)
        self.coin_row(lane, self.z, 8, 6)
        self.z = stop + 6
        self.leave(lane)
        self.z += speed * 4.5

    # -- scenery -----------------------------------------------------------------------------
    def fans(self, z0, z1, every, x=3.8, y=10.2, spin=240):
        z = z0
        while z <= z1:
            for s in (-1, 1):
                self.scene("fan", s * x, y, z, spin=s * spin)
            z += every

    def braziers(self, z0, z1, every, x=9.4):
        z = z0
        while z <= z1:
            for s in (-1, 1):
                self.scene("brazier", s * x, 0, z)
            z += every

    def gauges(self, z0, z1, every, x=9.6, y=2.6):
        z, s = z0, 1
        while z <= z1:
            self.scene("gauge", s * x, y, z, yaw=s * 90, spin=s * 40)
            z += every
            s = -s

    def plane(self, pass_z, speed=50, x=0, y=9.5, look=None):
        """A plane overhead that flies past the player at about z = pass_z."""
        self.scene("plane", x, y, pass_z + speed * time_at(pass_z), spin=speed, look=look)

    # -- output ------------------------------------------------------------------------------
    def doc(self):
        t = self.theme
        d = {
            "length": self.length,
            "fog": {"color": t["fog"], "start": t.get("fogStart", 40), "end": t.get("fogEnd", 190)},
            "tunnel": {"wall": t["wall"], "rib": t["rib"], "light": t["light"],
                       "sides": t.get("sides", 12)},
            "track": {"surface": t["surface"], "line": t["line"], "kerb": t["kerb"]},
            "obstacles": sorted(self.obstacles, key=lambda o: (o["z"], o["x"])),
            "coins": sorted(self.coins, key=lambda c: (c["z"], c["x"])),
        }
        if self.trains:
            d["trains"] = self.trains
        if self.saves:
            d["savePoints"] = [{"z": z} for z in sorted(self.saves)]
        if self.slow:
            d["slowMotion"] = [{"z": z} for z in sorted(self.slow)]
        if self.scenery:
            d["scenery"] = sorted(self.scenery, key=lambda s: s["pos"][2])
        d["finishGate"] = r(self.finish_gate)
        d["finishLine"] = r(self.finish_line)
        return d


def dumps(doc):
    """JSON with one entity a line, so a level file reads top to bottom along the track."""
    out = ["{"]
    keys = list(doc)
    for i, k in enumerate(keys):
        v = doc[k]
        comma = "," if i < len(keys) - 1 else ""
        if isinstance(v, list) and v and isinstance(v[0], dict):
            out.append(f'  "{k}": [')
            for j, e in enumerate(v):
                out.append("    " + json.dumps(e) + ("," if j < len(v) - 1 else ""))
            out.append("  ]" + comma)
        else:
            out.append(f'  "{k}": {json.dumps(v)}{comma}')
    out.append("}")
    return "\n".join(out) + "\n"


# -- the drive-through check -------------------------------------------------------------------
STEP = 0.05                    # seconds of game time per step
CELL = SIDE_SPEED * STEP       # one cell across per step
CELLS = int(round(2 * REACH / CELL)) + 1


def cell_x(i):
    return -REACH + CELL * i


def boxes(doc):
    """Static obstacle footprints (x0, x1, z0, z1) and trains (x0, x1, z, speed, rest)."""
    static, moving = [], []
    for o in doc.get("obstacles", []):
        w, _, d = o["size"]
        static.append((o["x"] - w / 2, o["x"] + w / 2, o["z"] - d / 2, o["z"] + d / 2))
    for t in doc.get("trains", []):
        x = t["x"]
        # The stopper, and the train that comes to rest half a unit past its stop mark.
        static.append((x - 1.5, x + 1.5, t["stopAt"] - 6.5, t["stopAt"] - 5.5))
        moving.append((x - 1.5, x + 1.5, t["z"], t["speed"], t["stopAt"] + 0.5))
    return static, moving


def drive_through(doc, margin):
    """Whether some steering gets the vehicle from the start to the finish line with `margin`
    of room from every obstacle; returns (True, None) or (False, z where every line ends)."""
    static, moving = boxes(doc)
    static.sort(key=lambda b: b[2])
    hw = CAR_HALF_W + margin
    reach = {CELLS // 2}
    t, z, v = 0.0, 0.0, 10.0
    first = 0
    end = doc["finishLine"] + 2
    while z < end:
        t += STEP
        z0 = z
        if t > RELEASE:
            v = min(TOP_SPEED, v + 3 * STEP)
            z += v * STEP
        lo, hi = z0 - CAR_HALF_L - margin, z + CAR_HALF_L + margin
        blocked = []
        while first < len(static) and static[first][3] < lo - 200:
            first += 1
        for b in static[first:]:
            if b[2] > hi:
                break
            if b[3] >= lo:
                blocked.append((b[0], b[1]))
        for (x0, x1, zc, speed, rest) in moving:
            centre = max(zc - speed * t, rest)
            if centre - 5 <= hi and centre + 5 >= lo:
                blocked.append((x0, x1))
        nxt = set()
        for i in reach:
            for j in (i - 1, i, i + 1):
                if 0 <= j < CELLS:
                    nxt.add(j)
        free = set()
        for j in nxt:
            x = cell_x(j)
            if all(x + hw <= b0 or x - hw >= b1 for b0, b1 in blocked):
                free.add(j)
        if not free:
            return False, round(z, 1)
        reach = free
    return True, None


def best_margin(doc):
    """The largest room from obstacles (to 0.05) that still lets a player through, and the z
    where a little more room would end every line (None, z when there is no way through)."""
    lo, hi = 0.0, 2.5
    ok, where = drive_through(doc, lo)
    if not ok:
        return None, where
    while hi - lo > 0.05:
        mid = (lo + hi) / 2
        ok, z = drive_through(doc, mid)
        if ok:
            lo = mid
        else:
            hi, where = mid, z
    return round(lo, 2), where


def problems(doc):
    """Design rules a level file must keep, as a list of faults."""
    out = []
    static, _ = boxes(doc)
    if not any(x0 < CAR_HALF_W and x1 > -CAR_HALF_W and z0 <= 300 for x0, x1, z0, _ in static):
        out.append("no obstacle on the centre line within the first 300 units")
    for s in doc.get("scenery", []):
        x, y, _ = s["pos"]
        if abs(x) < CLEAR_FLOOR and y < CLEAR_HIGH:
            out.append(f"scenery {s['kind']} at {s['pos']} stands on the track")
    clear = 0.3
    parked = [(t["x"] - 1.5, t["x"] + 1.5, t["stopAt"] - 4.5, t["stopAt"] + 5.5)
              for t in doc.get("trains", [])]
    for c in doc.get("coins", []):
        for i in range(c["count"]):
            cx = c["x"] + c.get("dx", 0) * i
            cz = c["z"] + c.get("spacing", 3) * i
            near = [b for b in static + parked
                    if b[2] - CAR_HALF_L - clear < cz < b[3] + CAR_HALF_L + clear]
            spots = [cx + d / 10 for d in range(-13, 14)]
            if not any(abs(x) <= REACH and all(x + CAR_HALF_W + clear <= b[0] or
                                               x - CAR_HALF_W - clear >= b[1] for b in near)
                       for x in spots):
                out.append(f"coin at x={cx:.2f} z={cz:.1f} cannot be taken safely")
    fog_end = doc["fog"].get("end", 190)
    for t in doc.get("trains", []):
        x0, x1 = t["x"] - 1.5, t["x"] + 1.5
        rest = t["stopAt"] + 0.5
        cube = t["stopAt"] - 5 + t["speed"] * 5
        if t["z"] - 5 <= cube + 0.5:
            out.append(f"train at z={t['z']} starts past its trigger and would never stop")
        # It may run through things in its lane only while the player is too far off to see.
        things = [(b[2], b[3]) for b in static if b[0] < x1 and b[1] > x0]
        things += [(c["z"] + c.get("spacing", 3) * i - 0.7, c["z"] + c.get("spacing", 3) * i + 0.7)
                   for c in doc.get("coins", []) for i in range(c["count"])
                   if x0 - 0.7 < c["x"] + c.get("dx", 0) * i < x1 + 0.7]
        for z0, z1 in things:
            if z1 < rest - 5 or z0 > t["z"] + 5:
                continue
            if z0 < rest + 5:
                out.append(f"train at z={t['z']} comes to rest on something at z={z0:.1f}")
                continue
            leaves = (t["z"] + 5 - z0) / t["speed"]   # its rear passes the thing then
            seen_from = z0 - fog_end
            if (time_at(seen_from) if seen_from > 0 else 0) < leaves:
                out.append(f"train at z={t['z']} is seen running through something at z={z0:.1f}")
    last = doc["finishLine"]
    for t in doc.get("trains", []):
        if t["z"] + 5 > doc["finishGate"]:
            out.append(f"train at z={t['z']} starts past the finish gate")
    for o in doc.get("obstacles", []):
        if o["z"] > doc["finishGate"] - 30:
            out.append(f"obstacle at z={o['z']} crowds the finish")
    for c in doc.get("coins", []):
        if c["z"] + c.get("spacing", 3) * (c["count"] - 1) > last:
            out.append(f"coins at z={c['z']} run past the finish line")
    return out
