#!/usr/bin/env python3
"""Writes the late stages (41 to 60) from the layouts below into assets/resources/Stage/StageN.json.

  tools/stages/late_stages.py            writes all of them
  tools/stages/late_stages.py 45 47      writes the ones named

The mission written here is a first guess from the intended launches; the solver
(tools/solver/solve_all.sh with its --stage-file) sets the thresholds from the clear it finds.
Pieces are written as instances of their templates (tools/stages/pieces.py). Then
`build/release/tools/data/fd_data_rewrite assets resources/Stage` puts the files in the short form the
editor and the solver write (only what differs from the defaults and the templates).
"""
import json
import math
import os
import sys

from pieces import piece

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STAGE_DIR = os.path.join(ROOT, "assets", "resources", "Stage")

# Colours of the blocks that move or are carried (a fixed block's, a slider's, a bumper's and the
# goal's are their templates' own).
COLOURS = {
    "hub": [0.9, 0.35, 0.35, 1],
    "rail": [0.9, 0.5, 0.7, 1],
    "wheel": [0.65, 0.45, 0.85, 1],
}


def straight(kind, speed, lo, hi):
    return {"type": "CBlockMove", "m_MoveType": kind, "m_MoveSpeed": speed, "m_StraightMin": lo, "m_StraightMax": hi}


class Stage:
    def __init__(self, number):
        self.number = number
        self.children = []
        self.count = {}
        self.top = 0.0

    def name(self, prefix):
        self.count[prefix] = self.count.get(prefix, 0) + 1
        return "%s%d" % (prefix, self.count[prefix])

    def add(self, o, y):
        self.children.append(o)
        self.top = max(self.top, y)
        return o

    def block(self, x, y, width=1.5):
        return self.add(piece("block", self.name("block"), (x, y), scale=[width, 0.5, 1.0]), y)

    def slide(self, x, y, speed, lo, hi, vertical=False):
        """A block that travels along x (or y) between the offsets lo and hi, starting at lo."""
        o = piece("mover", self.name("lift" if vertical else "slide"), (x, y),
                  extra=[straight("Vertical" if vertical else "Horizontal", speed, lo, hi)])
        return self.add(o, y + max(lo, hi, 0) * vertical)

    def wheel(self, x, y, speed, radius, start=0):
        """A block circling (x, y) once every `speed` s, starting `radius` above it at angle `start`."""
        name = self.name("wheel")
        o = {"name": name, "position": [x, y, 0.0],
             "components": [{"type": "CBlockMove", "m_MoveType": "Circle", "m_MoveSpeed": speed,
                             "m_CircleRadius": radius, "m_RotDeg": start}],
             "children": [piece("block", name + "_block", (0.0, 0.0), colour=COLOURS["wheel"])]}
        return self.add(o, y + radius)

    def hub(self, x, y, speed, arms, turn="Left", rails=None):
        """Blocks on arms turning about (x, y) by `speed` degrees a frame; `rails` gives each arm
        block a travel along its arm (speed, lo, hi): a moving parent with rotation."""
        name = self.name("hub")
        kids = []
        for i, (dx, dy) in enumerate(arms):
            arm = "%s_arm%d" % (name, i)
            if rails:
                kids.append(piece("mover", arm, (dx, dy), colour=COLOURS["rail"], extra=[straight("Move_WithRotation", *rails)]))
            else:
                kids.append(piece("block", arm, (dx, dy), colour=COLOURS["hub"]))
        o = {"name": name, "position": [x, y, 0.0],
             "components": [{"type": "CBlockMove", "m_MoveType": "Rotation", "m_MoveSpeed": speed, "m_Rotation": turn}],
             "children": kids}
        return self.add(o, y + max(math.hypot(dx, dy) for dx, dy in arms))

    def rail(self, x, y, angle, speed, lo, hi):
        """A block travelling along a tilted rail through (x, y)."""
        name = self.name("rail")
        b = piece("mover", name + "_block", (0.0, 0.0), -angle or None, colour=COLOURS["rail"],
                  extra=[straight("Move_WithRotation", speed, lo, hi)])
        o = {"name": name, "position": [x, y, 0.0], "rotation": [0, 0, angle], "children": [b]}
        return self.add(o, y + max(abs(lo), abs(hi)) * math.sin(math.radians(abs(angle))))

    def bumper(self, x, y, width, angle=0, slide=None, lift=None):
        """A bumper plate; `slide` (speed, lo, hi) moves it along x, `lift` along y: a way that
        opens and closes."""
        moves = ([straight("Horizontal", *slide)] if slide else []) + ([straight("Vertical", *lift)] if lift else [])
        return self.add(piece("bumper", self.name("bumper"), (x, y), angle or None, [width, 0.5, 1.0], extra=moves), y)

    def roof(self, x, y, width=5.0, angle=0):
        """A bumper over a hold at (x, y): the launch from it has to leave sideways."""
        return self.bumper(x, y + 3.0, width, angle)

    def door(self, x, y, speed, travel, width=2.5):
        """A flat bumper gliding to and fro across the way at (x, y): the way is open for part of
        its cycle. Flat, so that it sends the character down, never up a level it has not earned."""
        return self.bumper(x, y, width, slide=(speed, -travel, travel))

    def walls(self, top):
        """Bumper walls up both sides of a shaft, from the floor to `top`."""
        for x in (-9.25, 9.25):
            self.bumper(x, top / 2.0, top, 90)

    def shelf(self, y, hole, gap=2.6, reach=12.0):
        """A bumper floor across the stage with one hole of `gap` at x = `hole`."""
        left, right = hole - gap / 2.0, hole + gap / 2.0
        self.bumper((left - reach) / 2.0, y, left + reach)
        self.bumper((right + reach) / 2.0, y, reach - right)

    def goal(self, x, y, slide=None):
        return self.add(piece("goal", "goal", (x, y), extra=[straight("Horizontal", *slide)] if slide else []), y)

    def json(self, launches):
        rows = max(15, int(math.ceil((self.top + 9.0) / 2.5)))
        wall = {"name": "wall", "components": [{"type": "Wall", "m_WallObject": "templates/wall_tile", "x_count": 8,
                                                "y_count": rows, "startPos": [-8.75, -5.0, 0], "offset": [2.5, 2.5, 0]}]}
        floor = {"name": "floor", "scale": [40, 1, 6],
                 "components": [{"type": "MeshRenderer", "mesh": "Box", "color": [0.36, 0.55, 0.33, 1]},
                                {"type": "BoxCollider"}, {"type": "CFloor"}],
                 "children": [{"name": "soil", "position": [0, -5.5, 0], "scale": [1, 10, 1],
                               "components": [{"type": "MeshRenderer", "mesh": "Box", "color": [0.45, 0.33, 0.22, 1]}]}]}
        mission = {"type": "CMission", "m_Mission": [{"MissionType": "OperationCount", "ClearValue": launches + 2,
                                                      "Star1": launches + 2, "Star2": launches + 1, "Star3": launches}]}
        return {"name": "Stage%d" % self.number, "components": [mission], "children": [wall, floor] + self.children}


LAYOUTS = {}


def layout(number, launches):
    def register(fn):
        LAYOUTS[number] = (fn, launches)
        return fn
    return register


# The late stages zigzag up the two sides: every hold has a flat bumper roof, so each launch
# leaves it sideways; a hold on the same side is out of reach without a bounce off something
# upright, and the levels are far enough apart (LEVEL) that the third hold up is too high. So every
# hold costs a launch, and the stages differ in what the holds are and what stands in the way.
LEVEL = 6.0


def level(k):
    """The height of the k-th hold (from 0) up a zigzag."""
    return 4.5 + LEVEL * k


def side(k, x=5.0):
    """The k-th hold's side: right first, since the character starts left of the middle."""
    return x if k % 2 == 0 else -x


def start_roof(s):
    """A roof over the character's start, so that the first launch leaves sideways too."""
    s.bumper(-3.0, 4.0, 4.0)


# --- 41-45: chains of movers, a circling pair, the first bumper corridor ---------------------------

@layout(41, 4)
def _(s):
    # A chain of sliders, each under a roof as wide as its travel.
    start_roof(s)
    for k, speed in enumerate([2.0, 2.4, 1.8]):
        s.slide(side(k), level(k), speed, -1.5 * (-1) ** k, 1.5 * (-1) ** k)
        s.roof(side(k), level(k), 6.0)
    s.goal(side(3), level(3))


@layout(42, 5)
def _(s):
    # A circling pair: two wheels out of step between two fixed blocks.
    start_roof(s)
    s.block(side(0), level(0))
    s.roof(side(0), level(0))
    s.wheel(side(1, 4.0), level(1) - 0.5, 3.6, 2.0, 0)
    s.bumper(side(1, 4.0), level(1) + 4.0, 6.5)
    s.wheel(side(2, 4.0), level(2) - 0.5, 3.6, 2.0, 180)
    s.bumper(side(2, 4.0), level(2) + 4.0, 6.5)
    s.block(side(3, 5.5), level(3))
    s.roof(side(3, 5.5), level(3))
    s.goal(side(4), level(4))


@layout(43, 5)
def _(s):
    # A bumper corridor: each crossing goes through a window between two bumpers.
    start_roof(s)
    for k in range(4):
        s.block(side(k), level(k))
        s.roof(side(k), level(k))
        s.bumper(0.0, level(k) + 0.5, 2.5)
        s.bumper(0.0, level(k) + 8.0, 2.5)
    s.goal(side(4), level(4))


@layout(44, 4)
def _(s):
    # A breather: a lift, a hub and a block, roofs over all.
    start_roof(s)
    s.slide(side(0), level(0), 2.4, -1.0, 1.0, vertical=True)
    s.roof(side(0), level(0) + 1.0)
    s.hub(side(1, 4.5), level(1), 1.0, [(2.2, 0.0), (-2.2, 0.0)])
    s.bumper(side(1, 4.5), level(1) + 3.5, 7.0)
    s.block(side(2), level(2))
    s.roof(side(2), level(2))
    s.goal(side(3), level(3))


@layout(45, 5)
def _(s):
    # Rails: blocks gliding up and down slopes, under flat roofs.
    start_roof(s)
    for k, (angle, speed) in enumerate([(20, 2.2), (-25, 2.4), (30, 2.0), (-20, 1.8)]):
        s.rail(side(k, 4.5), level(k), angle, speed, -1.5, 1.5)
        s.roof(side(k, 4.5), level(k) + 0.5, 6.5)
    s.goal(side(4), level(4))


# --- 46-50: moving parents with rotation, timing gaps, circling pairs ----------------------------

@layout(46, 6)
def _(s):
    # Moving parents with rotation: blocks sliding out and in along the arms of turning hubs.
    start_roof(s)
    for k in range(5):
        if k % 2:
            s.hub(side(k, 4.5), level(k), 1.0 + 0.1 * k, [(2.2, 0.0), (-2.2, 0.0)], turn="Left" if k == 1 else "Right",
                  rails=(1.6 - 0.1 * k, -0.6, 0.6))
            s.bumper(side(k, 4.5), level(k) + 4.0, 7.5)
        else:
            s.block(side(k), level(k))
            s.roof(side(k), level(k))
    s.goal(side(5), level(5))


@layout(47, 4)
def _(s):
    # A breather: a wheel, a slider and a block.
    start_roof(s)
    s.wheel(side(0, 4.5), level(0) - 0.5, 4.0, 1.5, 90)
    s.bumper(side(0, 4.5), level(0) + 3.5, 5.5)
    s.slide(side(1, 4.5), level(1), 2.4, -1.5, 1.5)
    s.roof(side(1, 4.5), level(1), 7.0)
    s.block(side(2), level(2))
    s.roof(side(2), level(2))
    s.goal(side(3), level(3))


@layout(48, 5)
def _(s):
    # Lifts up both sides, and a flat bumper gliding across the middle of every crossing.
    start_roof(s)
    for k in range(5):
        s.slide(side(k), level(k), 1.8 + 0.2 * k, -0.8, 0.8, vertical=True)
        s.roof(side(k), level(k) + 0.8)
        if k:
            s.door(0.0, level(k) - 2.0, 1.2 + 0.15 * k, 2.0, 3.0)
    s.goal(side(5), level(5))


@layout(49, 5)
def _(s):
    # Timing gaps: a bumper slides in and out of the way of each crossing.
    start_roof(s)
    for k in range(4):
        s.block(side(k), level(k))
        s.roof(side(k), level(k))
        if k:
            s.bumper(-3.0 * (-1) ** k, level(k) - 2.5, 3.0, slide=(1.6 + 0.2 * k, 0.0, 6.0 * (-1) ** k))
    s.goal(side(4), level(4))


@layout(50, 6)
def _(s):
    # Circling pairs: wheel to wheel up the stage.
    start_roof(s)
    for k in range(5):
        s.wheel(side(k), level(k) - 0.5, 3.0 + 0.3 * (k % 3), 1.5, (k * 90) % 360)
        s.bumper(side(k), level(k) + 3.5, 5.5)
    s.goal(side(5), level(5))


# --- 51-55: a breather, rails and hubs, a long climb ---------------------------------------------

@layout(51, 4)
def _(s):
    # A breather that climbs: through a hole in each bumper floor, to the block just above it.
    for k, hole in enumerate([-1.0, 3.0, -1.0]):
        s.shelf(3.5 + 5.0 * k, hole)
        s.block(hole, 4.5 + 5.0 * k, 2.0)
    s.shelf(18.5, 3.0)
    s.goal(3.0, 20.0)


@layout(52, 6)
def _(s):
    # A chain of rails, crossing and recrossing.
    start_roof(s)
    for k in range(5):
        s.rail(side(k, 4.5), level(k), (-25 - 5 * k) * (-1) ** k, 1.8 + 0.15 * k, -1.5, 1.5)
        s.roof(side(k, 4.5), level(k) + 0.5, 6.5)
    s.goal(side(5), level(5))


@layout(53, 7)
def _(s):
    # A tall climb: a different mover at every hold.
    start_roof(s)
    s.slide(side(0), level(0), 2.0, -1.0, 1.0)
    s.roof(side(0), level(0), 6.0)
    s.wheel(side(1), level(1) - 0.5, 3.2, 1.5, 0)
    s.bumper(side(1), level(1) + 3.5, 5.5)
    s.slide(side(2), level(2), 1.6, -1.0, 1.0, vertical=True)
    s.roof(side(2), level(2) + 1.0)
    s.rail(side(3), level(3), 30, 2.0, -1.0, 1.0)
    s.roof(side(3), level(3) + 0.5, 6.0)
    s.hub(side(4), level(4), 1.2, [(1.8, 0.0), (-1.8, 0.0)])
    s.bumper(side(4), level(4) + 3.5, 6.5)
    s.block(side(5), level(5))
    s.roof(side(5), level(5))
    s.goal(side(6), level(6))


@layout(54, 7)
def _(s):
    # Hubs of rails: turning parents whose blocks slide along their arms, a gliding bumper between.
    start_roof(s)
    for k in range(5):
        if k % 2:
            s.hub(side(k, 4.5), level(k), 1.0 + 0.2 * k, [(1.8, 0.0), (-1.8, 0.0)], turn="Right" if k == 3 else "Left",
                  rails=(1.5, -0.5, 0.5))
            s.bumper(side(k, 4.5), level(k) + 3.5, 7.0)
        else:
            s.block(side(k), level(k))
            s.roof(side(k), level(k))
    s.door(0.0, level(2) - 2.0, 1.4, 2.5)
    s.goal(side(5), level(5))


@layout(55, 5)
def _(s):
    # A climb with timing: the block over each hole slides across it, so the way up is open only
    # while it is overhead.
    for k, (hole, speed) in enumerate([(-1.0, 1.6), (3.0, 1.3), (-1.0, 1.8), (3.0, 1.4)]):
        s.shelf(3.5 + 5.5 * k, hole)
        s.slide(hole, 4.5 + 5.5 * k, speed, -2.5 * (-1) ** k, 2.5 * (-1) ** k)
    s.shelf(25.5, -1.0)
    s.goal(-1.0, 27.0)


# --- 56-60: the hardest: narrow timing, bumpers, everything at once ------------------------------

@layout(56, 7)
def _(s):
    # Narrow timing: quick sliders under wide roofs, caught only where their travel meets the throw.
    start_roof(s)
    for k in range(6):
        s.slide(side(k), level(k), 1.0 + 0.1 * (k % 3), -1.8 * (-1) ** k, 1.8 * (-1) ** k)
        s.roof(side(k), level(k), 7.0)
    s.goal(side(6), level(6))


@layout(57, 7)
def _(s):
    # A long chain of movers, nothing standing still but the goal.
    start_roof(s)
    s.slide(side(0), level(0), 2.0, -1.2, 1.2)
    s.roof(side(0), level(0), 6.5)
    s.wheel(side(1), level(1) - 0.5, 3.2, 1.5, 90)
    s.bumper(side(1), level(1) + 3.5, 5.5)
    s.rail(side(2), level(2), 25, 2.2, -1.2, 1.2)
    s.roof(side(2), level(2) + 0.5, 6.5)
    s.hub(side(3), level(3), 1.3, [(1.8, 0.0), (-1.8, 0.0)])
    s.bumper(side(3), level(3) + 3.5, 6.5)
    s.slide(side(4), level(4), 1.8, -1.0, 1.0, vertical=True)
    s.roof(side(4), level(4) + 1.0)
    s.wheel(side(5), level(5) - 0.5, 2.8, 1.5, 270)
    s.bumper(side(5), level(5) + 3.5, 5.5)
    s.goal(side(6), level(6))


@layout(58, 6)
def _(s):
    # Bumper corridors: plates over and under every crossing, and a lift in the middle of the climb.
    start_roof(s)
    for k in range(5):
        if k == 2:
            s.slide(side(k), level(k), 2.0, -1.0, 1.0, vertical=True)
            s.roof(side(k), level(k) + 1.0)
        else:
            s.block(side(k), level(k))
            s.roof(side(k), level(k))
        s.bumper(0.0, level(k) + 0.5, 3.0)
        s.bumper(0.0, level(k) + 8.0, 3.0)
    s.goal(side(5), level(5))


@layout(59, 8)
def _(s):
    # Everything at once: doors, a sliding gap, wheels, a hub of rails, a bumper corridor.
    start_roof(s)
    s.block(side(0), level(0))
    s.roof(side(0), level(0))
    s.wheel(side(1), level(1) - 0.5, 3.0, 1.5, 0)
    s.bumper(side(1), level(1) + 3.5, 5.5)
    s.door(0.0, level(1) - 2.0, 1.2, 2.0, 3.0)
    s.slide(side(2), level(2), 1.6, -1.2, 1.2)
    s.roof(side(2), level(2), 6.5)
    s.bumper(3.0, level(2) - 2.5, 3.0, slide=(1.5, 0.0, -6.0))
    s.hub(side(3), level(3), 1.2, [(1.8, 0.0), (-1.8, 0.0)], rails=(1.4, -0.4, 0.4))
    s.bumper(side(3), level(3) + 3.5, 7.0)
    s.rail(side(4), level(4), -25, 2.0, -1.0, 1.0)
    s.roof(side(4), level(4) + 0.5, 6.0)
    s.bumper(0.0, level(4) + 0.5, 3.0)
    s.bumper(0.0, level(4) + 8.0, 3.0)
    s.slide(side(5), level(5), 1.4, -0.8, 0.8, vertical=True)
    s.roof(side(5), level(5) + 0.8)
    s.wheel(side(6), level(6) - 0.5, 2.6, 1.5, 180)
    s.bumper(side(6), level(6) + 3.5, 5.5)
    s.door(0.0, level(6) - 2.0, 1.0, 2.0, 3.0)
    s.goal(side(7), level(7))


@layout(60, 8)
def _(s):
    # The last climb: every hold a mover, doors at every other crossing, and the goal on the move.
    start_roof(s)
    s.slide(side(0), level(0), 1.6, -1.2, 1.2)
    s.roof(side(0), level(0), 6.5)
    s.wheel(side(1), level(1) - 0.5, 2.8, 1.5, 180)
    s.bumper(side(1), level(1) + 3.5, 5.5)
    s.rail(side(2), level(2), -30, 1.8, -1.0, 1.0)
    s.roof(side(2), level(2) + 0.5, 6.0)
    s.hub(side(3), level(3), 1.4, [(1.8, 0.0), (-1.8, 0.0)], turn="Right", rails=(1.2, -0.4, 0.4))
    s.bumper(side(3), level(3) + 3.5, 7.0)
    s.slide(side(4), level(4), 1.4, -0.8, 0.8, vertical=True)
    s.roof(side(4), level(4) + 0.8)
    s.wheel(side(5), level(5) - 0.5, 2.6, 1.5, 90)
    s.bumper(side(5), level(5) + 3.5, 5.5)
    s.slide(side(6), level(6), 1.5, 1.2, -1.2)
    s.roof(side(6), level(6), 6.5)
    for k in (1, 3, 5, 7):
        s.door(0.0, level(k) - 2.0, 0.9 + 0.1 * k, 2.0, 3.0)
    s.goal(side(7), level(7), slide=(2.2, -1.2, 1.2))


def write(number):
    fn, launches = LAYOUTS[number]
    s = Stage(number)
    fn(s)
    path = os.path.join(STAGE_DIR, "Stage%d.json" % number)
    with open(path, "w") as f:
        f.write(json.dumps(s.json(launches), indent=1) + "\n")
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    for n in [int(a) for a in sys.argv[1:]] or sorted(LAYOUTS):
        write(n)
