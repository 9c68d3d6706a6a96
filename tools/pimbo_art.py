#!/usr/bin/env python3
"""Draws the player's frames (small and big form) as text pixel grids for tools/pixelart.py.

Pimbo is a round, orange fellow with a cap, big eyes and dark boots, facing right. Each frame is built
from a few shapes (body, cap, eyes, boots, arms) moved per pose, so walk cycles and turns stay consistent.
Writes tools/art/pimbo_small.txt and tools/art/pimbo_big.txt; then run:
    python3 tools/pimbo_art.py && python3 tools/pixelart.py pimbo_small pimbo_big
"""
import math
import os
from pixelart import write_source

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "tools", "art")

PALETTE = [
    ("k", "#1b1a26"),  # outline
    ("o", "#f28c28"),  # body
    ("O", "#c4631a"),  # body shade
    ("c", "#2f7fd8"),  # cap
    ("C", "#1f5599"),  # cap shade
    ("w", "#ffffff"),  # eye white
    ("e", "#1b1a26"),  # pupil
    ("b", "#5a3220"),  # boots
    ("h", "#ffe6c0"),  # hands
    ("p", "#ff9fb0"),  # cheek
]


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [["." for _ in range(w)] for _ in range(h)]

    def put(self, x, y, ch):
        # y counts from the bottom, as in the world.
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[self.h - 1 - y][x] = ch

    def ellipse(self, cx, cy, rx, ry, ch, shade=None):
        for y in range(self.h):
            for x in range(self.w):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    lower_back = shade and (dy < -0.35 or dx < -0.6)
                    self.put(x, y, shade if lower_back else ch)

    def rect(self, x0, y0, x1, y1, ch):
        x0, y0, x1, y1 = (int(round(v)) for v in (x0, y0, x1, y1))
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, ch)

    def outline(self):
        solid = [[c != "." for c in row] for row in self.px]
        for r in range(self.h):
            for c in range(self.w):
                if solid[r][c]:
                    continue
                near = any(0 <= r + dr < self.h and 0 <= c + dc < self.w and solid[r + dr][c + dc]
                           for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                if near:
                    self.px[r][c] = "k"

    def mirrored(self):
        m = Canvas(self.w, self.h)
        m.px = [list(reversed(row)) for row in self.px]
        return m

    def rows(self):
        return ["".join(row) for row in self.px]


def figure(w, h, body_h, pose):
    """One frame. pose: dict of offsets: bob, squash, feet (left, right x offsets and lifts), look, arms."""
    cv = Canvas(w, h)
    cx = w / 2 + pose.get("lean", 0)
    base = 1 + pose.get("lift", 0)
    squash = pose.get("squash", 1.0)
    rx = 5.6 * pose.get("widen", 1.0)
    ry = body_h / 2 * squash
    cy = base + 1.5 + ry + pose.get("bob", 0)
    # boots
    for side, (fx, lift) in (("back", pose.get("back_foot", (-2.5, 0))), ("front", pose.get("front_foot", (2.0, 0)))):
        x = cx + fx
        cv.rect(int(x - 1.5), base + lift, int(x + 1.5), base + 1 + lift, "b")
    # body
    cv.ellipse(cx, cy, rx, ry, "o", "O")
    # cap on top, brim toward the facing
    top = cy + ry
    cap_h = max(2, int(ry * 0.45))
    for y in range(int(top - cap_h), int(top) + 1):
        for x in range(w):
            dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
            if dx * dx + dy * dy <= 1.0:
                cv.put(x, y, "C" if dx < -0.4 else "c")
    brim_y = int(top - cap_h)
    cv.rect(int(cx), brim_y, int(cx + rx + 1), brim_y, "c")
    # eyes, looking the way the pose says
    look_x, look_y = pose.get("look", (1, 0))
    ey = int(cy + ry * 0.1) + (1 if look_y > 0 else 0)
    if not pose.get("back_view"):
        for ex in (cx + 0.5, cx + 3.0):
            cv.rect(int(ex), ey - 1, int(ex) + 1, ey + 1, "w")
            cv.put(int(ex) + (1 if look_x > 0 else 0), ey + (1 if look_y > 0 else 0), "e")
        cv.put(int(cx + 4.5), ey - 2, "p")
    # arms
    for ax, ay in pose.get("arms", [(-rx - 0.5, 0), (rx + 0.5, 0)]):
        cv.put(cx + ax, cy + ay, "h")
    cv.outline()
    return cv


def walk_poses():
    poses = []
    for i in range(4):
        t = i / 4 * 2 * math.pi
        poses.append({"back_foot": (-2.5 + 1.5 * math.sin(t), max(0, math.cos(t))),
                      "front_foot": (2.0 - 1.5 * math.sin(t), max(0, -math.cos(t))),
                      "bob": 0.5 * abs(math.sin(t)), "arms": [(-6, math.sin(t)), (6, -math.sin(t))]})
    return poses


def frames_for(w, h, body_h):
    out = []

    def add(name, pose):
        out.append((name, figure(w, h, body_h, pose)))

    add("idle_0", {})
    add("idle_1", {"bob": -0.5, "squash": 0.96})
    for i, p in enumerate(walk_poses()):
        add(f"walk_{i}", p)
    for i, p in enumerate(walk_poses()):
        add(f"run_{i}", dict(p, lean=0.8, arms=[(-6, 1), (4, 2)]))
    add("skid", {"lean": -1.0, "back_foot": (-3.5, 0), "front_foot": (3.5, 0), "look": (-1, 0),
                 "arms": [(-6.5, 2), (6.5, 2)]})
    add("jump", {"lift": 2, "back_foot": (-3, 1), "front_foot": (2.5, 2), "arms": [(-5, 4), (6, 3)],
                 "squash": 1.05})
    add("fall", {"lift": 2, "back_foot": (-2.5, 0), "front_foot": (2.5, 0), "arms": [(-6.5, 3), (6.5, 3)],
                 "look": (1, -1)})
    add("crouch", {"squash": 0.55, "widen": 1.1, "back_foot": (-3, 0), "front_foot": (3, 0),
                   "arms": [(-6, -1), (6, -1)]})
    add("crawl_0", {"squash": 0.5, "widen": 1.15, "lean": 1, "back_foot": (-4, 0), "front_foot": (1, 0)})
    add("crawl_1", {"squash": 0.5, "widen": 1.15, "lean": 1, "back_foot": (-2, 0), "front_foot": (3, 0)})
    add("lookup", {"look": (1, 1), "bob": 0.5})
    add("wallslide", {"lean": 1.0, "look": (-1, 0), "arms": [(5.5, 3), (5.5, 1)], "back_foot": (-1, 1),
                      "front_foot": (3, 0)})
    add("spin_0", {"lift": 1, "arms": [(-6.5, 1), (6.5, 1)]})
    add("spin_1", {"lift": 1, "widen": 0.7, "arms": [(4, 1)], "look": (1, 0)})
    add("spin_2", {"lift": 1, "back_view": True, "arms": [(-6.5, 1), (6.5, 1)]})
    add("spin_3", {"lift": 1, "widen": 0.7, "arms": [(-4, 1)], "back_view": True})
    add("swim_0", {"lift": 1, "arms": [(-6, 3), (6, 3)], "back_foot": (-3, 1), "front_foot": (2, 0)})
    add("swim_1", {"lift": 1, "arms": [(-6.5, -1), (6.5, -1)], "back_foot": (-2, 0), "front_foot": (3, 1)})
    add("drop", {"lift": 1, "squash": 0.9, "arms": [(-6, 4), (6, 4)], "back_foot": (-2, 0),
                 "front_foot": (2, 0), "look": (1, -1)})
    add("push", {"lean": 1.5, "arms": [(6.5, 1), (6.5, 0)], "back_foot": (-4, 0), "front_foot": (1, 0)})
    # Hands up at both sides, eyes rolled up: "who knows?"
    add("shrug", {"arms": [(-7, 3), (7, 3)], "look": (-1, 1), "squash": 0.95, "back_foot": (-3, 0),
                  "front_foot": (3, 0)})
    # The mirror images are left to the renderer's flip; the sheet holds right-facing frames only.
    return out


def write(name, w, h, body_h):
    write_source(name, f"The player, {name.split('_')[1]} form, facing right. Made by tools/pimbo_art.py.",
                 (w, h), "0.5 0.5", 8, PALETTE, frames_for(w, h, body_h))


if __name__ == "__main__":
    write("pimbo_small", 16, 16, 11)
    write("pimbo_big", 16, 32, 26)
