#!/usr/bin/env python3
"""Writes stage files from the short layouts below, in the format the game and the editor load.

    tools/stages/make_stages.py            writes assets/resources/Stage/StageN.json for every layout
    tools/stages/make_stages.py 24 31      only those stages

A stage's star thresholds come from its proof's jumps in tests/play/plays.json (three stars at the
proof's jumps, two at one more, cleared at two more), as the solver's --stage-file sets them, so a
re-run after a re-solve keeps them. The backdrop wall and the floor are sized to the pieces.
Pieces are written as instances of their templates (tools/stages/pieces.py). Then
`build/release/tools/data/fd_data_rewrite assets resources/Stage` puts the files in the short form the
editor and the solver write (only what differs from the defaults and the templates).
"""
import json
import math
import os
import sys

from pieces import piece

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
STAGE_DIR = os.path.join(ROOT, "assets", "resources", "Stage")
PLAYS = os.path.join(ROOT, "tests", "play", "plays.json")
PLAYER_X = -3.0  # where the game scene's "Player" stands

# Colours of moving blocks by pattern, as stages 1 to 20 use them (a fixed block's, a bumper's and
# the goal's are their templates' own).
COLOURS = {
    "Vertical": [0.35, 0.6, 0.9, 1],
    "Horizontal": [0.3, 0.75, 0.6, 1],
    "Circle": [0.65, 0.45, 0.85, 1],
    "Rotation": [0.9, 0.35, 0.35, 1],
    "Move_WithRotation": [0.9, 0.5, 0.7, 1],
}
TILE = 2.5


def obj(name, pos=None, rot=None, scale=None, components=None, children=None):
    o = {"name": name}
    if pos is not None:
        o["position"] = [float(pos[0]), float(pos[1]), 0.0]
    if rot is not None:
        o["rotation"] = [0.0, 0.0, float(rot)]
    if scale is not None:
        o["scale"] = scale
    if components is not None:
        o["components"] = components
    if children is not None:
        o["children"] = children
    return o


def straight(kind, speed, lo, hi):
    return {"type": "CBlockMove", "m_MoveType": kind, "m_MoveSpeed": speed, "m_StraightMin": lo, "m_StraightMax": hi}


class Stage:
    """Pieces in world units; x to the right, y up, the floor's top at y 0.5."""

    def __init__(self, number):
        self.number = number
        self.children = []
        self.points = [(PLAYER_X, 0.5)]
        self.count = {}

    def _name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return f"{base}{self.count[base]}"

    def _seen(self, x, y, reach=0.0):
        self.points += [(x - reach, y - reach), (x + reach, y + reach)]

    def block(self, x, y, rot=None):
        """A fixed grab block."""
        self._seen(x, y)
        self.children.append(piece("block", self._name("block"), (x, y), rot))

    def lift(self, x, y, lo, hi, speed):
        """A block going up and down between y+lo and y+hi, starting at y+lo."""
        self._seen(x, y + lo)
        self._seen(x, y + hi)
        self.children.append(piece("mover", self._name("lift"), (x, y), colour=COLOURS["Vertical"],
                                   extra=[straight("Vertical", speed, lo, hi)]))

    def slide(self, x, y, lo, hi, speed):
        """A block going left and right between x+lo and x+hi, starting at x+lo."""
        self._seen(x + lo, y)
        self._seen(x + hi, y)
        self.children.append(piece("mover", self._name("slide"), (x, y), colour=COLOURS["Horizontal"],
                                   extra=[straight("Horizontal", speed, lo, hi)]))

    def wheel(self, x, y, radius, lap, start_deg=0.0):
        """A block circling (x, y) once every `lap` seconds, counter-clockwise from the top at start_deg."""
        self._seen(x, y, radius)
        name = self._name("wheel")
        block = piece("block", name + "_block", (0, 0), colour=COLOURS["Circle"])
        mover = {"type": "CBlockMove", "m_MoveType": "Circle", "m_MoveSpeed": lap, "m_CircleRadius": radius,
                 "m_RotDeg": start_deg}
        self.children.append(obj(name, (x, y), None, None, [mover], [block]))

    def hub(self, x, y, arms, radius, speed, direction="Left", start_deg=0.0):
        """`arms` blocks spread round (x, y), turning `speed` degrees a frame."""
        self._seen(x, y, radius)
        name = self._name("hub")
        blocks = []
        for i in range(arms):
            a = math.radians(start_deg + 360.0 * i / arms)
            blocks.append(piece("block", f"{name}_arm{i}", (round(radius * math.cos(a), 3), round(radius * math.sin(a), 3)),
                                colour=COLOURS["Rotation"]))
        mover = {"type": "CBlockMove", "m_MoveType": "Rotation", "m_MoveSpeed": speed, "m_Rotation": direction}
        self.children.append(obj(name, (x, y), None, None, [mover], blocks))

    def spinner(self, x, y, speed, direction="Left", length=3.0):
        """A long block turning about its own middle."""
        self._seen(x, y, length / 2)
        turn = {"type": "CBlockMove", "m_MoveType": "Rotation", "m_MoveSpeed": speed, "m_Rotation": direction}
        self.children.append(piece("mover", self._name("spinner"), (x, y), 0.0, [length, 0.5, 1.0], COLOURS["Rotation"], [turn]))

    def rail(self, x, y, angle, lo, hi, speed, turn=None, direction="Left"):
        """A block sliding along a line through (x, y) at `angle` degrees, between lo and hi along it.
        With `turn` (degrees a frame) the line itself spins about (x, y)."""
        reach = max(abs(lo), abs(hi))
        if turn:
            self._seen(x, y, reach)
        else:
            c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
            self._seen(x + lo * c, y + lo * s)
            self._seen(x + hi * c, y + hi * s)
        name = self._name("rail")
        block = piece("mover", name + "_block", (0, 0), None if turn else -angle, colour=COLOURS["Move_WithRotation"],
                      extra=[straight("Move_WithRotation", speed, lo, hi)])
        comps = None
        if turn:
            comps = [{"type": "CBlockMove", "m_MoveType": "Rotation", "m_MoveSpeed": turn, "m_Rotation": direction}]
        self.children.append(obj(name, (x, y), angle, None, comps, [block]))

    def platform(self, x, y, kind, lo, hi, speed, blocks):
        """Fixed-looking blocks (offsets from (x, y)) carried together by one straight mover."""
        name = self._name("carrier")
        children = []
        for i, (dx, dy) in enumerate(blocks):
            for d in (lo, hi):
                self._seen(x + dx + (d if kind == "Horizontal" else 0), y + dy + (d if kind == "Vertical" else 0))
            children.append(piece("block", f"{name}_block{i}", (dx, dy), colour=COLOURS[kind]))
        self.children.append(obj(name, (x, y), None, None, [straight(kind, speed, lo, hi)], children))

    def bumper(self, x, y, width, rot=0.0, thick=0.5):
        """A bar that kicks the character away."""
        self._seen(x, y, width / 2)
        self.children.append(piece("bumper", self._name("bumper"), (x, y), rot if rot else None, [width, thick, 1.0]))

    def post(self, x, y, height):
        """An upright bumper bar, `height` tall, centred on (x, y)."""
        self.bumper(x, y, height, 90.0)

    def goal(self, x, y):
        self._seen(x, y)
        self.children.append(piece("goal", "goal", (x, y)))

    def build(self, jumps):
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        # Backdrop tiles cover the pieces with a margin of a screen's half width, as stages 1 to 20 do.
        left = min(-8.75, TILE * math.floor((min(xs) - 5.0) / TILE) + 1.25)
        right = max(8.75, max(xs) + 5.0)
        x_count = int(math.ceil((right - left) / TILE)) + 1
        y_count = max(8, int(math.ceil((max(ys) + 6.0 + 5.0) / TILE)) + 1)
        wall = obj("wall", components=[{"type": "Wall", "m_WallObject": "templates/wall_tile", "x_count": x_count,
                                        "y_count": y_count, "startPos": [left, -5.0, 0], "offset": [TILE, TILE, 0]}])
        floor_left, floor_right = min(-20.0, left - 10.0), max(20.0, left + x_count * TILE + 10.0)
        floor_mid = (floor_left + floor_right) / 2
        floor = obj("floor", None, None, [floor_right - floor_left, 1, 6], [
            {"type": "MeshRenderer", "mesh": "Box", "color": [0.36, 0.55, 0.33, 1]},
            {"type": "BoxCollider"}, {"type": "CFloor"}],
            [obj("soil", (0, -5.5), None, [1, 10, 1], [{"type": "MeshRenderer", "mesh": "Box", "color": [0.45, 0.33, 0.22, 1]}])])
        if floor_mid != 0:
            floor["position"] = [floor_mid, 0.0, 0.0]
            floor = {k: floor[k] for k in ("name", "position", "scale", "components", "children")}
        mission = {"MissionType": "OperationCount", "ClearValue": jumps + 2, "Star1": jumps + 2, "Star2": jumps + 1,
                   "Star3": jumps}
        return {"name": f"Stage{self.number}", "components": [{"type": "CMission", "m_Mission": [mission]}],
                "children": [wall, floor] + self.children}


LAYOUTS = {}


def layout(fn):
    LAYOUTS[fn.__name__] = fn
    return fn


# --- The layouts; ORDER at the end numbers them -------------------------------------------------------

@layout
def lift_ladder(s):
    # A climb on three lifts, each on the other side.
    s.block(-5.0, 5.0)
    s.lift(4.0, 12.0, -1.5, 1.5, 2.0)
    s.lift(-5.0, 20.0, -1.5, 1.5, 2.4)
    s.lift(4.0, 28.0, -1.5, 1.5, 1.8)
    s.goal(-3.0, 35.0)


@layout
def circling_pair(s):
    # Two wheels side by side turning half a lap apart: one is always low when the other is high.
    s.block(-5.0, 5.0)
    s.wheel(-2.5, 12.0, 2.5, 4.0, 0.0)
    s.wheel(4.5, 12.0, 2.5, 4.0, 180.0)
    s.bumper(1.0, 18.5, 6.0)
    s.block(6.5, 21.0)
    s.block(-6.0, 24.0)
    s.goal(2.0, 32.0)


@layout
def sliding_steps(s):
    # A crossing to the right over a chain of sliders.
    s.block(0.0, 5.0)
    s.slide(7.0, 7.0, -2.0, 2.0, 2.0)
    s.slide(15.0, 8.0, -2.0, 2.0, 1.6)
    s.slide(23.0, 7.0, -2.0, 2.0, 2.2)
    s.bumper(15.0, 13.0, 26.0)
    s.goal(31.0, 8.0)


@layout
def bumper_corridor(s):
    # A crossing under a bumper roof, over posts, with a shelf over each hold.
    s.bumper(15.0, 15.0, 40.0)
    s.block(-1.0, 6.0)
    s.post(4.0, 5.0, 9.0)
    s.lift(9.0, 8.0, -1.5, 1.5, 1.8)
    s.bumper(9.0, 12.0, 3.0)
    s.post(14.0, 5.5, 10.0)
    s.slide(19.5, 8.5, -1.5, 1.5, 2.0)
    s.bumper(19.5, 12.0, 3.0)
    s.post(25.0, 5.0, 9.0)
    s.block(29.0, 8.0)
    s.post(32.5, 5.5, 10.0)
    s.goal(36.0, 8.0)


@layout
def resting_ledges(s):
    # A breather: big fixed steps up, nothing moves.
    s.block(-5.0, 6.0)
    s.block(3.0, 12.0)
    s.block(-4.0, 19.0)
    s.block(5.0, 25.0)
    s.goal(-2.0, 31.0)


@layout
def turning_rail(s):
    # A rail that spins on its middle while its block runs along it.
    s.block(-5.0, 5.0)
    s.rail(2.0, 12.0, 0.0, -2.5, 2.5, 2.0, turn=0.8)
    s.block(-6.0, 18.0)
    s.rail(1.0, 25.0, 0.0, -2.5, 2.5, 2.4, turn=1.0, direction="Right")
    s.bumper(-3.0, 30.0, 5.0, -15.0)
    s.goal(5.0, 33.0)


@layout
def timing_gate(s):
    # The goal sits in a box of bumpers whose only way in is a slot on its left, level with a slider
    # that passes in front of it.
    s.block(-5.0, 5.0)
    s.block(4.0, 11.0)
    s.lift(-4.0, 19.0, -2.5, 2.5, 2.0)
    s.block(5.5, 22.0)
    s.bumper(3.0, 28.5, 6.0)
    s.post(6.0, 32.0, 7.0)
    s.post(0.0, 34.0, 5.0)
    s.bumper(3.0, 35.5, 6.0)
    s.goal(3.5, 31.0)
    s.slide(-3.5, 30.0, -2.0, 2.0, 1.6)


@layout
def quiet_climb(s):
    # A breather: fixed holds and one slow lift.
    s.block(-6.0, 5.0)
    s.block(2.0, 12.0)
    s.lift(-4.0, 20.0, -1.0, 1.0, 2.6)
    s.block(5.0, 20.0)
    s.goal(0.0, 28.0)


@layout
def mover_chain(s):
    # A long diagonal chain of movers, each of another kind, climbing to the right.
    s.lift(1.0, 6.0, -1.0, 1.5, 1.6)
    s.slide(6.0, 12.0, -2.0, 2.0, 1.8)
    s.wheel(12.0, 18.0, 2.0, 4.0, 90.0)
    s.rail(18.0, 26.0, 30.0, -2.0, 2.0, 2.0)
    s.lift(24.0, 33.0, -1.5, 1.5, 2.2)
    s.bumper(8.0, 24.0, 8.0, 30.0)
    s.goal(30.0, 40.0)


@layout
def hub_tower(s):
    # A climb past four turning hubs, each under a bumper shelf.
    s.block(-5.0, 5.0)
    s.hub(3.0, 11.0, 3, 2.4, 1.0)
    s.bumper(4.0, 15.5, 5.0, 10.0)
    s.hub(-3.5, 20.0, 3, 2.4, 1.2, "Right", 60.0)
    s.bumper(-4.0, 24.5, 5.0, -10.0)
    s.hub(3.0, 29.0, 2, 2.4, 1.4)
    s.bumper(3.0, 33.5, 5.0, 10.0)
    s.hub(-3.0, 38.0, 3, 2.4, 1.1, "Right", 30.0)
    s.bumper(-1.0, 43.0, 6.0, 10.0)
    s.goal(-5.0, 46.0)


@layout
def twin_wheels(s):
    # Two circling pairs, one above the other, with bumpers between them.
    s.block(-5.0, 5.0)
    s.wheel(-2.3, 12.0, 2.2, 3.6, 0.0)
    s.wheel(4.3, 12.0, 2.2, 3.6, 180.0)
    s.bumper(1.0, 17.5, 4.0)
    s.bumper(-6.5, 18.0, 3.0, 20.0)
    s.wheel(-3.3, 24.0, 2.2, 4.4, 90.0)
    s.wheel(3.3, 24.0, 2.2, 4.4, 270.0)
    s.bumper(0.0, 29.5, 4.0)
    s.block(6.5, 32.0)
    s.block(-6.5, 34.0)
    s.bumper(0.0, 38.0, 6.0)
    s.goal(4.0, 42.0)


@layout
def posts_and_slots(s):
    # A climb between posts: each level's hold is behind a post, reached round its end.
    s.block(-5.0, 5.0)
    s.block(4.0, 12.0)
    s.post(0.0, 15.0, 8.0)
    s.lift(-4.0, 20.0, -1.5, 1.5, 2.0)
    s.post(0.0, 27.0, 8.0)
    s.block(5.0, 28.0)
    s.slide(-3.0, 36.0, -2.0, 2.0, 2.2)
    s.bumper(3.0, 40.0, 6.0, -20.0)
    s.goal(4.0, 44.0)


@layout
def rails_on_a_turntable(s):
    # Rails on turning parents at two heights, with a fixed rest between and a shelf over each.
    s.block(-5.0, 5.0)
    s.rail(3.0, 12.0, 0.0, -2.0, 2.0, 1.6, turn=1.2)
    s.bumper(3.0, 16.5, 4.0)
    s.block(-5.0, 20.0)
    s.bumper(-5.0, 23.5, 4.0)
    s.rail(2.0, 28.0, 45.0, -2.5, 2.5, 2.0, turn=0.9, direction="Right")
    s.bumper(-3.0, 32.0, 5.0, 15.0)
    s.block(6.0, 36.0)
    s.bumper(5.0, 40.0, 4.0)
    s.goal(-4.0, 43.0)


@layout
def chimney(s):
    # A narrow shaft of bumper walls with short ledges from either side: a climb hold to hold.
    for y in (10.0, 20.0, 30.0, 40.0):
        s.post(-7.0, y, 10.0)
        s.post(6.0, y, 10.0)
    s.block(-3.5, 5.0)
    s.lift(2.5, 12.0, -1.5, 1.5, 1.8)
    s.bumper(-5.0, 15.0, 3.0, -10.0)
    s.block(-3.5, 20.0)
    s.bumper(4.5, 23.0, 3.0, 10.0)
    s.slide(0.5, 28.0, -2.5, 2.5, 2.0)
    s.bumper(-5.0, 31.0, 3.0, -10.0)
    s.block(-3.5, 36.0)
    s.bumper(4.5, 39.0, 3.0, 10.0)
    s.goal(2.5, 44.0)


@layout
def easy_loop(s):
    # A breather: one wheel between fixed holds.
    s.block(-5.0, 6.0)
    s.wheel(2.0, 13.0, 2.0, 5.0, 0.0)
    s.block(-4.0, 21.0)
    s.block(5.0, 27.0)
    s.goal(-2.0, 36.0)


@layout
def three_gates(s):
    # Floors of bumpers, each with a gap that a slider crosses.
    s.block(-5.0, 5.0)
    s.bumper(-4.0, 9.0, 8.0)
    s.bumper(6.0, 9.0, 3.0)
    s.slide(2.0, 12.0, -4.0, 4.0, 2.2)
    s.bumper(-5.0, 16.5, 6.0)
    s.bumper(5.5, 16.5, 5.0)
    s.slide(0.0, 20.0, -4.0, 4.0, 2.0)
    s.bumper(-6.0, 24.5, 4.0)
    s.bumper(4.0, 24.5, 8.0)
    s.lift(-3.0, 28.0, -1.5, 1.5, 1.6)
    s.bumper(2.0, 32.5, 8.0)
    s.slide(-1.0, 36.0, -4.0, 4.0, 1.8)
    s.goal(4.0, 44.0)


@layout
def orbit_crossing(s):
    # A climb to the right that mixes a wheel, a turning rail and a hub.
    s.block(-5.0, 5.0)
    s.wheel(1.0, 12.0, 2.5, 4.2, 0.0)
    s.rail(8.0, 20.0, 0.0, -2.0, 2.0, 1.8, turn=1.0)
    s.post(4.0, 24.0, 6.0)
    s.hub(14.0, 28.0, 2, 2.2, 1.2, "Right")
    s.bumper(8.0, 32.0, 6.0, 20.0)
    s.goal(19.0, 36.0)


@layout
def high_tower(s):
    # A tall climb of every kind of piece.
    s.block(-5.0, 5.0)
    s.lift(3.0, 12.0, -1.5, 1.5, 2.0)
    s.bumper(-3.0, 15.0, 4.0, -20.0)
    s.wheel(-3.5, 20.0, 2.2, 4.0, 0.0)
    s.hub(4.0, 28.0, 3, 2.3, 1.2)
    s.bumper(0.0, 32.5, 4.0)
    s.rail(-4.0, 36.0, 30.0, -2.0, 2.0, 2.0)
    s.slide(3.0, 44.0, -2.5, 2.5, 1.8)
    s.goal(-3.0, 52.0)


@layout
def long_corridor(s):
    # A long climb to the left under slanted bumpers, with movers on every level.
    s.block(0.0, 5.0)
    s.lift(-3.0, 12.0, -1.0, 1.5, 1.6)
    s.bumper(1.0, 16.0, 6.0, 25.0)
    s.slide(-9.0, 20.0, -2.0, 2.0, 2.0)
    s.wheel(-15.0, 28.0, 1.8, 3.8, 180.0)
    s.bumper(-9.0, 31.0, 6.0, -25.0)
    s.lift(-21.0, 36.0, -1.0, 1.5, 1.8)
    s.bumper(-15.0, 39.0, 6.0, 25.0)
    s.goal(-26.0, 44.0)


@layout
def shaft_and_rails(s):
    # Up a shaft of wheels and hubs, then right along turning rails to the goal.
    s.block(-5.0, 5.0)
    s.wheel(2.0, 12.0, 2.2, 4.0, 0.0)
    s.post(6.0, 16.0, 10.0)
    s.lift(-4.0, 20.0, -1.5, 1.5, 1.8)
    s.hub(1.5, 28.0, 2, 2.3, 1.2, "Right")
    s.bumper(-3.0, 33.0, 5.0, -20.0)
    s.rail(9.0, 36.0, 0.0, -2.0, 2.0, 1.8, turn=1.0)
    s.slide(15.0, 40.0, -2.0, 2.0, 2.0)
    s.post(19.0, 38.0, 8.0)
    s.goal(22.0, 46.0)

# Stage numbers from 21 on, by the launches their proofs take (three, four, five) with an easier one
# now and then.
ORDER = [
    "lift_ladder",           # 21
    "circling_pair",         # 22
    "sliding_steps",         # 23
    "timing_gate",           # 24
    "twin_wheels",           # 25
    "resting_ledges",        # 26
    "bumper_corridor",       # 27
    "rails_on_a_turntable",  # 28
    "posts_and_slots",       # 29
    "quiet_climb",           # 30
    "orbit_crossing",        # 31
    "mover_chain",           # 32
    "high_tower",            # 33
    "turning_rail",          # 34
    "shaft_and_rails",       # 35
    "hub_tower",             # 36
    "easy_loop",             # 37
    "chimney",               # 38
    "three_gates",           # 39
    "long_corridor",         # 40
]
FIRST = 21


def jumps_of_proofs():
    try:
        with open(PLAYS) as f:
            return {int(k): v["jumps"] for k, v in json.load(f).items()}
    except (OSError, ValueError):
        return {}


def main(argv):
    numbered = {FIRST + i: LAYOUTS[name] for i, name in enumerate(ORDER)}
    wanted = [int(a) for a in argv] or sorted(numbered)
    proofs = jumps_of_proofs()
    for n in wanted:
        s = Stage(n)
        numbered[n](s)
        data = s.build(proofs.get(n, 5))
        with open(os.path.join(STAGE_DIR, f"Stage{n}.json"), "w") as f:
            f.write(json.dumps(data, indent=1) + "\n")
        print(f"Stage{n}.json: {len(s.children)} pieces")


if __name__ == "__main__":
    main(sys.argv[1:])
