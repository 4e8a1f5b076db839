#!/usr/bin/env python3
"""Writes the level set FoodLevels (content/data/levels/FoodLevels/Level001.json ...) from the
design table below. The files it writes are the source of truth and are committed; run this after
changing the table and review the diff:

    python3 tools/level-gen/gen_levels.py            # writes every level
    python3 tools/level-gen/gen_levels.py --check    # exit 1 when a file differs from the table

A level is a row of beats read along the track. Each beat places its objects at the current
distance and moves the distance on by its own length. Lanes: L (x = -1.25), C (x = 0), R (x = 1.25)
or a number.

  row LANE N [open] [t1|t2|t3] [thin]  N items of the level's food one after another in a lane
  open LANE|W                          a dough press in a lane, or W across the whole track
  pair A B                             two doors side by side: A on the left, B on the right
  door A LANE                          one door in one lane
  mach M LANE                          a machine: tomato, saver, ketchup, mustard, flag, fruit, paper
  obst O SIDE [bait]                   an obstacle on a side (L, R, C); bait: items in its way
  hand SIDE                            a thief's hand working one side: escape to the other
  police LANE                          a policeman catching items (not pizza) in a lane
  narrow N                             a narrow piece (3 wide, voids beside it) of length N
  gap N                                empty track

Doors: up (one tier up), up2, up3 (straight to that tier), crust, thin (crusts), bake, sell, dough.
Obstacles: block, saw, axe, hammer, spikes, mover, spinner, wheel.
"""
import argparse
import json
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "data", "levels", "FoodLevels")

LANES = {"L": -1.25, "C": 0.0, "R": 1.25}
SIDE_SIGN = {"L": -1.0, "R": 1.0}
ITEM_TEMPLATE = {"Pizza": "Pizza", "Donut": "Donut", "Hotdog": "HotDog", "Hamburger": "Hamburger"}
MACHINES = {
    "tomato": "TomatoSprinkler", "saver": "PizzaSaverStand", "ketchup": "KetchupSprinkler",
    "mustard": "MustardSprinkler", "flag": "FlagMachine", "fruit": "FruitMachine",
    "paper": "PaperMachine",
}
# Which machines a food kind takes; a level naming another kind's machine is a design error.
KIND_MACHINES = {
    "Pizza": {"tomato", "saver"},
    "Donut": {"fruit", "paper"},
    "Hotdog": {"ketchup", "mustard", "flag"},
    "Hamburger": {"ketchup", "mustard", "flag"},
}
ITEM_STEP = 1.2
# Of the items placed, the share a good run still carries; and the most track left between beats.
STACK_KEPT = 0.6
MAX_ROOM = 26.0
TRACK_PIECE = 40.0
FINISH_GAP = 8.0

# --- the design table -------------------------------------------------------------------------
# Pizza 1-10: steering, doors, then the pizza's machines, the first obstacles and a hand.
# Donut 11-20, hot dog 21-30 (the default food starts), hamburger 31-40: each block starts gently
# with its own machines, then mixes door choices, every obstacle kind, hands and police.
DESIGN = {
    2: ("Pizza", "row C 4 | open W | row L 3 open | row R 3 | pair up dough | row C 4 open | pair up sell"),
    3: ("Pizza", "row C 5 | open W | pair crust thin | row L 4 | row R 4 open | pair up up2 | row C 4 open"
                 " | mach tomato C | pair bake dough"),
    4: ("Pizza", "row C 5 open | row L 4 | open L | pair up sell | mach tomato L | mach saver R"
                 " | row C 5 open thin | pair up2 up | pair bake dough"),
    5: ("Pizza", "row C 6 | open W | row R 4 open | obst block L bait | pair up crust | mach saver L"
                 " | row C 6 open | pair up3 sell | mach tomato C | pair bake dough"),
    6: ("Pizza", "row C 6 | open R | row L 4 open | pair thin up | obst saw R bait | row C 6 open"
                 " | mach tomato R | mach saver L | pair up2 bake | pair dough bake | row C 4 open"),
    7: ("Pizza", "row L 6 open | row R 6 | open R | pair up sell | obst block C | row C 6 open t1"
                 " | mach tomato L | pair crust up | obst saw L bait | mach saver C | pair bake sell"
                 " | pair bake dough"),
    8: ("Pizza", "row C 6 | open W | row L 5 open | hand L | pair up up2 | mach tomato R | row C 6 open"
                 " | obst block R bait | mach saver L | pair up3 sell | obst saw L | pair bake dough"),
    9: ("Pizza", "row L 6 | row R 6 open | open L | pair sell up | obst saw R bait | mach tomato C"
                 " | row C 6 open t1 | hand R | pair up2 crust | narrow 14 | mach saver R"
                 " | obst block L bait | pair up bake | pair dough bake | row C 5 open t2"),
    10: ("Pizza", "row C 8 | open W | pair thin up | row L 6 open thin | pair up sell | obst saw L bait"
                  " | mach tomato R | hand L | row C 6 open t1 | obst block C | pair up3 up | narrow 16"
                  " | mach saver C | obst block R bait | pair sell bake | obst saw R | hand R | row L 6 open t2"
                  " | pair dough bake | row C 6 open"),
    11: ("Donut", "row C 5 | pair up dough | row L 3 | row R 3 | open W | pair up sell"),
    12: ("Donut", "row C 5 | open W | pair up up2 | row L 4 open | mach fruit L | row R 4 | mach paper R"
                  " | pair bake dough"),
    13: ("Donut", "row C 6 | pair up sell | open L | mach fruit R | row C 5 | obst block L bait"
                  " | mach paper C | pair up2 bake | pair dough bake"),
    14: ("Donut", "row C 6 | open W | row L 4 | police L | pair up up2 | mach fruit R | row C 5 open"
                  " | obst saw R bait | mach paper L | pair bake sell"),
    15: ("Donut", "row L 5 | row R 5 open | pair up sell | obst axe R bait | mach fruit L | open R"
                  " | row C 6 | police R | pair up3 up | mach paper C | pair bake dough"),
    16: ("Donut", "row C 7 | open W | pair sell up | obst hammer C | row L 5 open t1 | mach fruit C"
                  " | police L | pair up up2 | obst saw L bait | mach paper R | pair dough bake"),
    17: ("Donut", "row R 6 | row L 6 open | open L | pair up sell | obst axe L bait | mach fruit R"
                  " | hand L | row C 6 | pair up2 up | obst hammer C | mach paper L | police R"
                  " | pair bake dough | row C 5 open"),
    18: ("Donut", "row C 7 | open W | pair up up3 | obst block C | row L 5 | mach fruit L | police R"
                  " | obst saw R bait | narrow 14 | mach paper C | hand R | pair sell up | obst axe R"
                  " | pair bake dough"),
    19: ("Donut", "row L 7 open | row R 7 | pair up sell | obst hammer C | mach fruit R | open R"
                  " | police L | row C 6 t1 | pair up2 bake | obst axe L bait | hand L | mach paper R"
                  " | obst saw L | pair dough bake | row C 6 open"),
    20: ("Donut", "row C 8 | open W | pair up sell | obst saw L bait | mach fruit R | police R | row L 6"
                  " | pair up3 up | obst axe R bait | hand R | mach paper L | narrow 16 | obst hammer C"
                  " | pair sell bake | obst block L | row C 6 open t2 | pair dough bake"),
    21: ("Hotdog", "row C 5 | open W | pair up dough | row L 3 open | row R 3 | pair up sell"),
    22: ("Hotdog", "row C 5 | open W | mach ketchup L | mach mustard R | row C 5 | pair up up2"
                   " | pair bake dough"),
    23: ("Hotdog", "row C 6 | open R | row L 4 open | mach ketchup C | pair up sell | mach flag R"
                   " | obst spikes L bait | mach mustard C | pair up2 bake | pair dough bake"),
    24: ("Hotdog", "row C 6 | open W | mach ketchup R | police L | pair up up2 | obst mover R bait"
                   " | mach flag L | row C 6 open | mach mustard R | pair bake sell"),
    25: ("Hotdog", "row L 6 | row R 6 open | open L | pair up sell | obst spikes R bait | mach ketchup L"
                   " | mach mustard R | police R | row C 6 open | obst saw L | mach flag C | pair up3 up"
                   " | pair bake dough"),
    26: ("Hotdog", "row C 7 | open W | mach mustard L | pair sell up | obst mover L bait | row R 5 open"
                   " | mach ketchup R | hand L | mach flag C | obst spikes L | pair up2 up | police R"
                   " | pair dough bake"),
    27: ("Hotdog", "row L 6 open | row R 6 | open R | mach ketchup L | pair up sell | obst spinner R bait"
                   " | mach flag L | police L | row C 6 | obst hammer C | mach mustard C | pair up up2"
                   " | obst mover R | pair bake dough"),
    28: ("Hotdog", "row C 7 | open W | pair up up3 | obst spikes R | mach ketchup L | hand R"
                   " | obst spinner L bait | mach mustard R | narrow 14 | mach flag C | police L"
                   " | pair sell up | obst mover L | row C 6 open t1 | pair bake dough"),
    29: ("Hotdog", "row L 7 | row R 7 open | open L | pair up sell | obst axe R bait | mach ketchup L"
                   " | mach mustard L | police R | row C 6 t1 | obst spinner R | pair up2 bake | hand L"
                   " | mach flag R | obst spikes L bait | pair dough bake | row C 6 open"),
    30: ("Hotdog", "row C 8 | open W | pair up sell | obst mover R bait | mach ketchup L | police L"
                   " | mach mustard R | row L 6 open | pair up3 up | obst spinner L bait | hand R"
                   " | mach flag C | narrow 16 | obst spikes L | pair sell bake | obst saw R"
                   " | row C 6 open t2 | pair dough bake"),
    31: ("Hamburger", "row C 5 | open W | pair up dough | row L 3 open | row R 3 | mach ketchup C"
                      " | pair up sell"),
    32: ("Hamburger", "row C 6 | open W | mach mustard L | mach flag R | row C 5 | obst wheel R bait"
                      " | pair up up2 | mach ketchup C | pair bake dough"),
    33: ("Hamburger", "row C 6 | open L | row R 4 open | mach ketchup R | pair up sell | obst block C"
                      " | mach flag L | obst saw R bait | police L | mach mustard C | pair up2 bake"
                      " | pair dough bake"),
    34: ("Hamburger", "row C 7 | open W | mach ketchup L | pair up up3 | obst axe L bait | hand R"
                      " | mach mustard R | obst hammer C | mach flag C | obst spikes R | pair bake sell"
                      " | row C 5 open"),
    35: ("Hamburger", "row L 6 | row R 6 open | open L | pair sell up | obst mover L bait | mach ketchup R"
                      " | police R | obst spinner L | mach flag L | row C 6 open | obst wheel R bait"
                      " | mach mustard C | pair up2 up | pair bake dough"),
    36: ("Hamburger", "row C 7 | open W | pair up sell | obst block L bait | mach ketchup R | obst saw L"
                      " | hand L | mach mustard R | obst axe R bait | row C 6 t1 | mach flag C"
                      " | obst hammer C | pair up3 up | police L | obst spikes R | pair dough bake"),
    37: ("Hamburger", "row L 7 open | row R 7 | open R | pair up sell | obst mover R bait | mach ketchup L"
                      " | obst spinner R | police L | mach flag R | obst wheel L bait | row C 6"
                      " | narrow 14 | mach mustard C | hand R | obst spikes L | pair up2 up | obst saw R"
                      " | pair bake dough"),
    38: ("Hamburger", "row C 8 | open W | pair up up3 | obst block C | mach ketchup L | obst axe L bait"
                      " | police R | obst hammer C | mach mustard R | hand L | obst spikes L bait"
                      " | mach flag C | obst mover R | row L 6 open t1 | pair sell up | obst spinner L"
                      " | obst wheel R | obst saw L | pair bake dough"),
    39: ("Hamburger", "row L 8 | row R 8 open | open L | pair up sell | obst saw R bait | mach ketchup L"
                      " | obst wheel R | mach mustard L | police R | obst axe R bait | row C 6 t1"
                      " | hand R | obst hammer C | mach flag R | narrow 16 | obst spikes R"
                      " | pair up2 bake | obst mover L bait | obst spinner L | pair dough bake"
                      " | obst block R | row C 6 open"),
    40: ("Hamburger", "row C 8 | open W | pair up sell | obst block L bait | mach ketchup R | obst saw L"
                      " | police L | obst axe R bait | mach mustard R | hand R | obst hammer C"
                      " | row L 7 open t1 | pair up3 up | obst spikes R bait | mach flag L | obst mover L"
                      " | narrow 16 | obst spinner R | obst wheel L bait | hand L | pair sell bake"
                      " | obst saw R | row C 7 open t2 | police R | pair dough bake"),
}


# --- level 1: the teaching level, kept as the tests know it ------------------------------------
def level_one():
    """The first level: rows in the middle and both lanes, two upgrade pairs, one block and a
    baker that cooks once and burns the second time."""
    o = []
    o.append(obj("Pizza", "Pizza Row 1", [0, 0, 5], {"opened": True}))
    o.append(obj("Pizza", "Pizza Row 2", [0, 0, 6.5], {"opened": True}))
    o.append(obj("Pizza", "Pizza Row 3", [0, 0, 8], {"opened": True}))
    o.append(obj("Pizza", "Pizza Thin 1", [-1.25, 0, 10], {"opened": True, "crust": "Thin"}))
    o.append(obj("Pizza", "Pizza Thin 2", [-1.25, 0, 11.5], {"opened": True, "crust": "Thin"}))
    o.append(obj("Pizza", "Dough Ball 1", [1.25, 0, 10]))
    o.append(obj("Pizza", "Dough Ball 2", [1.25, 0, 11.5], {"tier": "Dough", "opened": False}))
    o.append(obj("UpgradeDoor", "Upgrade Left", [-1.25, 0, 20], {"specific": False}))
    o.append(obj("UpgradeDoor", "Upgrade Right", [1.25, 0, 20], {"specific": True, "tier": "Type2"}))
    o.append(obj("Pizza", "Pizza Margherita 1", [0, 0, 25], {"tier": "Type1", "opened": True}))
    o.append(obj("Pizza", "Pizza Margherita 2", [0, 0, 26.5], {"tier": "Type1", "opened": True, "crust": "Thin"}))
    o.append(obj("PizzaSaverStand", "Saver Stand", [-1.25, 0, 30]))
    o.append(obj("UpgradeDoor", "Upgrade Left 2", [-1.25, 0, 34], {"specific": True, "tier": "Type3"}))
    o.append(obj("UpgradeDoor", "Upgrade Right 2", [1.25, 0, 34]))
    o.append(obj("Obstacle", "Block", [1.5, 0.5, 40], {"size": [2, 1, 1]}))
    o.append(obj("Pizza", "Pizza Late 1", [-1.25, 0, 44], {"opened": True}))
    o.append(obj("Pizza", "Pizza Late 2", [-1.25, 0, 45.5], {"opened": True}))
    o.append(obj("BakerDoor", "Oven Left", [-1.25, 0, 50]))
    o.append(obj("DoughDoor", "Dough Door", [1.25, 0, 50]))
    o.append(obj("Pizza", "Pizza Last 1", [0, 0, 55], {"opened": True}))
    o.append(obj("Pizza", "Pizza Last 2", [0, 0, 56.5], {"opened": True}))
    o.append(obj("BakerDoor", "Oven Left 2", [-1.25, 0, 62], None, "a second bake burns"))
    o.append(obj("SellerDoor", "Seller Right", [1.25, 0, 62], {"rightSide": True}))
    return o, 66.0


# --- building ----------------------------------------------------------------------------------
def num(v):
    """Numbers as a designer writes them: 2 not 2.0, and no float noise."""
    r = round(float(v), 3)
    return int(r) if r == int(r) else r


def obj(template, name, position, values=None, comment=None):
    entry = {"template": template, "name": name, "position": [num(c) for c in position]}
    if values:
        entry["values"] = values
    if comment:
        entry["comment"] = comment
    return entry


def lane_x(token):
    if token in LANES:
        return LANES[token]
    return float(token)


class Builder:
    def __init__(self, food, level_no):
        self.food = food
        self.level_no = level_no
        self.z = 4.0
        self.objects = []
        self.narrow = []  # (start, end)
        self.counts = {}
        self.placed = 0  # items placed so far: the stack the runner may be carrying

    def room(self, base):
        """Track after a beat that takes a lane: a long stack needs the room to change lanes, since
        its front meets the next beat while its rear still passes this one."""
        stack = 0.8 * STACK_KEPT * self.placed
        return max(base, min(MAX_ROOM, base + 0.6 * stack - 4.0))

    def name(self, base):
        self.counts[base] = self.counts.get(base, 0) + 1
        return f"{base} {self.counts[base]}"

    def add(self, template, base, position, values=None, comment=None):
        self.objects.append(obj(template, self.name(base), position, values, comment))

    def items(self, x, n, opened=False, tier=None, thin=False, base="Item"):
        template = ITEM_TEMPLATE[self.food]
        for i in range(n):
            values = {}
            if tier:
                values["tier"] = tier
            if opened:
                values["opened"] = True
            if thin and self.food == "Pizza":
                values["crust"] = "Thin"
            self.add(template, base, [x, 0, self.z + ITEM_STEP * i], values or None)
        self.z += ITEM_STEP * n
        self.placed += n

    def beat(self, text):
        words = text.split()
        kind, args = words[0], words[1:]
        handler = getattr(self, "beat_" + kind, None)
        if handler is None:
            raise SystemExit(f"Level {self.level_no}: unknown beat {kind!r} in {text!r}")
        handler(*args)

    def beat_row(self, lane, n, *flags):
        tier = None
        for f in flags:
            if f in ("t1", "t2", "t3"):
                tier = "Type" + f[1]
            elif f not in ("open", "thin"):
                raise SystemExit(f"Level {self.level_no}: unknown row flag {f!r}")
        self.items(lane_x(lane), int(n), "open" in flags, tier, "thin" in flags)
        self.z += 3.0

    def beat_open(self, lane):
        if lane == "W":
            self.add("DoughOpener", "Dough Press", [0, 0, self.z], {"size": [4.8, 2, 0.6]},
                     "across the whole track: every item is opened")
        else:
            self.add("DoughOpener", "Dough Press", [lane_x(lane), 0, self.z])
        self.z += 7.0

    def door(self, kind, x):
        if kind == "up":
            self.add("UpgradeDoor", "Upgrade Door", [x, 0, self.z])
        elif kind in ("up2", "up3"):
            self.add("UpgradeDoor", "Upgrade Door", [x, 0, self.z], {"specific": True, "tier": "Type" + kind[2]})
        elif kind in ("crust", "thin"):
            if self.food != "Pizza":
                raise SystemExit(f"Level {self.level_no}: a crust door on a {self.food} level")
            self.add("CrustDoor", "Crust Door", [x, 0, self.z], {"thick": kind == "crust"})
        elif kind == "bake":
            self.add("BakerDoor", "Oven", [x, 0, self.z])
        elif kind == "sell":
            self.add("SellerDoor", "Seller", [x, 0, self.z], {"rightSide": x > 0})
        elif kind == "dough":
            self.add("DoughDoor", "Dough Door", [x, 0, self.z])
        else:
            raise SystemExit(f"Level {self.level_no}: unknown door {kind!r}")

    def beat_pair(self, left, right):
        self.door(left, LANES["L"])
        self.door(right, LANES["R"])
        self.z += self.room(14.0)

    def beat_door(self, kind, lane):
        self.door(kind, lane_x(lane))
        self.z += self.room(11.0)

    def beat_mach(self, machine, lane):
        if machine not in KIND_MACHINES[self.food]:
            raise SystemExit(f"Level {self.level_no}: machine {machine!r} does not serve {self.food}")
        x = lane_x(lane)
        values = None
        if machine in ("ketchup", "mustard", "tomato") and self.level_no % 2 == 0:
            values = {"mobile": True}
        self.add(MACHINES[machine], MACHINES[machine], [x, 0, self.z], values)
        self.z += self.room(9.0) if lane != "C" else 9.0

    def bait(self, x):
        # Three items in the obstacle's way, close before it: taking them means leaving in time.
        template = ITEM_TEMPLATE[self.food]
        for i in range(3):
            self.add(template, "Bait", [x, 0, self.z - 6.0 + ITEM_STEP * i], {"opened": True})
        self.placed += 3

    def beat_obst(self, kind, side, *flags):
        z = self.z + 6.0 if "bait" in flags else self.z
        s = SIDE_SIGN.get(side, 0.0)
        if side == "C" and kind not in ("block", "hammer"):
            raise SystemExit(f"Level {self.level_no}: obstacle {kind!r} has no middle form")
        phase = ((self.level_no * 37 + int(z)) % 21 - 10) / 10.0
        if kind == "block":
            if side == "C":
                self.add("Obstacle", "Block", [0, 0.5, z], {"size": [1.6, 1, 1]})
            else:
                self.add("Obstacle", "Block", [s * 1.5, 0.5, z], {"size": [2, 1, 1]})
            danger = 0.0 if side == "C" else s * 1.25
        elif kind == "saw":
            self.add("Saw", "Saw", [s * 1.25, 0, z], {"halfSweep": 0.6, "time": 1.2, "startPosition": phase})
            danger = s * 1.25
        elif kind == "axe":
            self.add("Axe", "Axe", [s * 2.5, 0, z], {"maxAngle": 40, "startPosition": phase})
            danger = s * 1.25
        elif kind == "hammer":
            if side == "C":
                self.add("Hammer", "Hammer", [0, 0, z], {"minRotation": -80, "maxRotation": 80})
                danger = 1.25
            else:
                # Beats towards its side only: the head swings out over that lane and back up.
                rot = {"minRotation": -80, "maxRotation": 0} if s > 0 else {"minRotation": 0, "maxRotation": 80}
                self.add("Hammer", "Hammer", [s * 0.3, 0, z], dict(rot, returnToMiddle=True))
                danger = s * 1.6
        elif kind == "spikes":
            # Three spikes reach 1.7 either side of their middle: one lane stays open beside them.
            self.add("Spikes", "Spikes", [s * 1.5, 0, z])
            danger = s * 1.25
        elif kind == "mover":
            self.add("MovingObstacle", "Mover", [s * 1.25, 0, z], {"minX": -0.7, "maxX": 0.7, "axis": "X"})
            danger = s * 1.25
        elif kind == "spinner":
            self.add("RotatingObstacle", "Spinner", [s * 2.4, 0, z], {"rotationAmount": 90, "axis": "Y"})
            danger = s * 1.25
        elif kind == "wheel":
            self.add("Rotator", "Wheel", [s * 1.6, 0, z])
            danger = s * 1.25
        else:
            raise SystemExit(f"Level {self.level_no}: unknown obstacle {kind!r}")
        if "bait" in flags:
            self.bait(danger)
        self.z = z + self.room(10.0 if kind == "spinner" else 8.0)

    def beat_hand(self, side):
        if side == "L":
            self.add("StealerHand", "Hand", [-1.25, 0, self.z], {"rightSided": False, "clampX": 0})
        elif side == "R":
            self.add("StealerHand", "Hand", [1.25, 0, self.z], {"rightSided": True, "clampX": 0})
        else:
            raise SystemExit(f"Level {self.level_no}: a hand works L or R")
        self.z += self.room(9.0)

    def beat_police(self, lane):
        if self.food == "Pizza":
            raise SystemExit(f"Level {self.level_no}: the police ignores pizza")
        self.add("StealerPolice", "Police", [lane_x(lane), 0, self.z])
        self.z += self.room(8.0)

    def beat_narrow(self, length):
        length = float(length)
        start = self.z
        self.narrow.append((start, start + length))
        self.z += 2.0
        self.items(0.0, int((length - 4.0) / ITEM_STEP), opened=True)
        # Out of the narrow piece the stack must be straight before the next beat asks for a lane.
        self.z = start + length + self.room(3.0)

    def beat_gap(self, length):
        self.z += float(length)


def track_and_voids(body_end, narrow):
    """Track pieces up to the finish piece, narrowed where asked, with voids beside the narrow ones."""
    objects = []
    spans = []
    z = 0.0
    for start, end in narrow:
        spans.append((z, start, 5.0))
        spans.append((start, end, 3.0))
        z = end
    spans.append((z, body_end, 5.0))
    pieces = []
    for start, end, width in spans:
        while end - start > 0.01:
            length = min(TRACK_PIECE, end - start)
            pieces.append((start, length, width))
            start += length
    for i, (start, length, width) in enumerate(pieces):
        values = {"length": num(length)}
        if width != 5.0:
            values["width"] = num(width)
        name = "Track Narrow" if width != 5.0 else "Track"
        objects.append(obj("Track", f"{name} {i + 1}", [0, 0, start], values))
    # Only the narrow pieces have voids within reach: on the full width the runner keeps its items on
    # the track, and items sold off to the side slide out without falling.
    for i, (start, end) in enumerate(narrow):
        mid, length = (start + end) / 2, end - start
        objects.append(obj("EmptyArea", f"Void Narrow Left {i + 1}", [-3.5, -1, mid], {"size": [4, 3, num(length)]}))
        objects.append(obj("EmptyArea", f"Void Narrow Right {i + 1}", [3.5, -1, mid], {"size": [4, 3, num(length)]}))
    return objects


def ending(line_z):
    """The finish line, the end platform 24 on and the end area 22 past the platform, on one straight
    piece that carries all three."""
    return [
        obj("Track", "Track Finish", [0, 0, line_z - 2], {"length": 60}),
        obj("FinishLine", "Finish Line", [0, 0, line_z]),
        obj("EndPlatform", "End Platform", [0, 0, line_z + 24], None,
            "far enough past the store that the carried stack waits for serving"),
        obj("EndArea", "End Area", [0, 0, line_z + 46]),
    ]


def build(level_no):
    if level_no == 1:
        food = "Pizza"
        body, body_end = level_one()
        comment = "Teaches steering and doors: rows in the lanes, two upgrade pairs, one block, one oven twice."
        narrow = []
    else:
        food, design = DESIGN[level_no]
        b = Builder(food, level_no)
        for beat in design.split("|"):
            b.beat(beat.strip())
        body, body_end, narrow = b.objects, b.z, b.narrow
        comment = "Beats: " + " | ".join(part.strip() for part in design.split("|"))
    body_end = float(int(body_end + 0.999))
    line_z = body_end + FINISH_GAP - 6.0
    objects = track_and_voids(line_z - 2, narrow) + body + ending(line_z)
    return {"type": food, "comment": comment, "objects": objects}


def render(level):
    lines = ["{", f'  "type": {json.dumps(level["type"])},', f'  "comment": {json.dumps(level["comment"])},',
             '  "objects": [']
    entries = [json.dumps(o, separators=(", ", ": ")) for o in level["objects"]]
    lines += ["    " + e + ("," if i + 1 < len(entries) else "") for i, e in enumerate(entries)]
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--out", default=OUT, help="the level set folder")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    differing = []
    for level_no in range(1, 41):
        text = render(build(level_no))
        path = os.path.join(args.out, f"Level{level_no:03d}.json")
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        differing.append(path)
            except OSError:
                differing.append(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if differing:
        print("differ from the design table:\n  " + "\n  ".join(differing))
        return 1
    if not args.check:
        print(f"wrote 40 levels to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
