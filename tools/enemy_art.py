#!/usr/bin/env python3
"""Draws the simple enemies and the test form items as text pixel grids for tools/pixelart.py.

A rolling wheel, a leaping lava bubble, a stone crusher, a hanging spike, and the stand-in items that change
the player's form or give it star power. The walker's frames come from tools/art/grubbin.txt, centred on the
enemy's body box instead of standing on its pivot.
Run from the repository root:
    python3 tools/enemy_art.py && python3 tools/pixelart.py walker wheelox lava_bubble pondrak falling_spike form_items
"""
import math
import os
from pixelart import write_source

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "tools", "art")


class Grid:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [["." for _ in range(w)] for _ in range(h)]

    def put(self, x, y, ch):
        # y counts from the bottom, as in the world.
        x, y = int(math.floor(x)), int(math.floor(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[self.h - 1 - y][x] = ch

    def disc(self, cx, cy, r, ch):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, ch)

    def rect(self, x0, y0, x1, y1, ch):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, ch)

    def line(self, x0, y0, x1, y1, ch):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            self.put(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, ch)

    def outline(self, ch="k"):
        solid = [[c != "." for c in row] for row in self.px]
        for r in range(self.h):
            for c in range(self.w):
                if not solid[r][c] and any(0 <= r + dr < self.h and 0 <= c + dc < self.w and solid[r + dr][c + dc]
                                           for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    self.px[r][c] = ch

    def rows(self):
        return ["".join(row) for row in self.px]


def wheel():
    g = Grid(16, 16)
    g.disc(8, 8, 7, "t")
    g.disc(8, 8, 5.2, "r")
    for a in range(0, 360, 60):
        rad = math.radians(a)
        g.line(8 + 1.5 * math.cos(rad), 8 + 1.5 * math.sin(rad), 8 + 5 * math.cos(rad), 8 + 5 * math.sin(rad), "s")
    g.disc(8, 8, 1.8, "h")
    g.put(6, 9, "w")
    g.put(9, 9, "w")
    g.outline()
    return [("roll", g)]


def lava_bubble():
    frames = []
    for i, (stretch, flicker) in enumerate(((1.0, 0), (1.1, 1))):
        g = Grid(16, 16)
        g.disc(8, 6, 5.5, "o")
        for k in range(5):
            x = 4 + 2 * k
            top = 10 + ((k + flicker) % 2) * 2 * stretch
            g.line(x, 8, x + (1 if k % 2 else -1) * 0.5, top, "y" if k % 2 else "o")
        g.disc(8, 5.5, 3.5, "y")
        g.rect(5, 6, 6, 7, "w")
        g.rect(9, 6, 10, 7, "w")
        g.put(6, 6, "k")
        g.put(10, 6, "k")
        g.outline("K")
        frames.append((f"bubble_{i}", g))
    return frames


def pondrak():
    frames = []
    for name, angry in (("idle", False), ("slam", True)):
        g = Grid(32, 32)
        g.rect(2, 2, 29, 29, "s")
        g.rect(2, 2, 29, 4, "S")
        g.rect(27, 2, 29, 29, "S")
        for x, y in ((5, 24), (22, 8), (12, 27), (25, 20), (7, 9)):
            g.put(x, y, "S")
            g.put(x + 1, y, "S")
        for ex in (9, 19):
            g.rect(ex, 15, ex + 4, 20, "w")
            g.rect(ex + (2 if angry else 1), 15, ex + (3 if angry else 2), 17, "e")
        if angry:
            g.line(8, 23, 14, 21, "e")
            g.line(24, 23, 18, 21, "e")
            g.rect(10, 7, 22, 10, "e")
            for x in range(11, 22, 2):
                g.put(x, 10, "w")
                g.put(x, 7, "w")
        else:
            g.line(8, 22, 14, 22, "e")
            g.line(18, 22, 24, 22, "e")
            g.rect(12, 8, 20, 9, "e")
        g.outline()
        frames.append((name, g))
    return frames


def spike():
    frames = []
    for name, broken in (("hang", False), ("landed", True)):
        g = Grid(16, 16)
        for y in range(16):
            half = 6.5 * (y / 15.0)
            tip = 4 if broken else 1
            if y < tip:
                continue
            for x in range(16):
                if abs(x + 0.5 - 8) <= half:
                    g.put(x, y, "i" if x + 0.5 < 8 else "I")
        g.rect(1, 14, 14, 15, "r")
        g.outline()
        frames.append((name, g))
    return frames


def items():
    out = []
    berry = Grid(16, 16)
    berry.disc(8, 6.5, 5.5, "g")
    berry.disc(6, 8.5, 1.5, "G")
    berry.rect(7, 12, 8, 14, "n")
    berry.line(9, 13, 12, 14, "l")
    berry.line(10, 14, 12, 13, "l")
    berry.outline()
    out.append(("grow", berry))
    flower = Grid(16, 16)  # a flame drop
    flower.disc(8, 5.5, 4.5, "f")
    for y in range(9, 15):
        half = (15 - y) * 0.55
        flower.rect(round(8 - half), y, round(8 + half), y, "f")
    flower.disc(8, 5, 2.4, "y")
    flower.rect(8, 7, 8, 9, "y")
    flower.outline()
    out.append(("fire", flower))
    flake = Grid(16, 16)
    for a in range(0, 180, 60):
        rad = math.radians(a)
        flake.line(8 - 6 * math.cos(rad), 8 - 6 * math.sin(rad), 8 + 6 * math.cos(rad), 8 + 6 * math.sin(rad), "c")
    flake.disc(8, 8, 2, "w")
    flake.outline()
    out.append(("ice", flake))
    feather = Grid(16, 16)
    feather.line(3, 2, 12, 13, "n")
    for i in range(2, 10):
        feather.line(3 + i, 2 + i, 3 + i - 3, 2 + i + 2, "y")
        feather.line(3 + i, 2 + i, 3 + i + 2, 2 + i - 3, "y")
    feather.outline()
    out.append(("cape", feather))
    shroom = Grid(16, 16)
    shroom.rect(6, 2, 9, 6, "w")
    shroom.disc(8, 7, 4.5, "b")
    shroom.rect(2, 2, 13, 6, ".")
    shroom.rect(6, 2, 9, 6, "w")
    shroom.put(6, 9, "w")
    shroom.put(9, 8, "w")
    shroom.outline()
    out.append(("tiny", shroom))
    star = Grid(16, 16)
    points = []
    for k in range(10):
        r = 7 if k % 2 == 0 else 3
        a = math.radians(90 + 36 * k)
        points.append((8 + r * math.cos(a), 7.5 + r * math.sin(a)))
    for y in range(16):
        for x in range(16):
            px, py = x + 0.5, y + 0.5
            inside = False
            for i in range(10):
                (x0, y0), (x1, y1) = points[i], points[(i + 1) % 10]
                if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                    inside = not inside
            if inside:
                star.put(x, y, "y")
    star.put(6, 8, "k")
    star.put(9, 8, "k")
    star.outline()
    out.append(("star", star))
    return out


SHEETS = {
    "wheelox": (16, 16, "0.5 0.5", wheel, [("t", "#3b3b46"), ("r", "#8a5a34"), ("s", "#d8b070"), ("h", "#c0c0c8"),
                                           ("w", "#ffffff"), ("k", "#1d1b24")]),
    "lava_bubble": (16, 16, "0.5 0.5", lava_bubble, [("o", "#f06a1a"), ("y", "#ffd23a"), ("w", "#ffffff"),
                                                     ("k", "#1d1b24"), ("K", "#7a1a08")]),
    "pondrak": (32, 32, "0.5 0.5", pondrak, [("s", "#8c8f9c"), ("S", "#5e606c"), ("w", "#ffffff"),
                                             ("e", "#1d1b24"), ("k", "#1d1b24")]),
    "falling_spike": (16, 16, "0.5 0.5", spike, [("i", "#d8e8f0"), ("I", "#98b0c0"), ("r", "#6e6a70"),
                                                 ("k", "#1d1b24")]),
    "form_items": (16, 16, "0.5 0.5", items, [("g", "#e84a5a"), ("G", "#ffb0b8"), ("n", "#6e3d1e"),
                                              ("l", "#3aa84a"), ("f", "#f06a1a"), ("y", "#ffd23a"),
                                              ("c", "#7ad8ff"), ("w", "#ffffff"), ("b", "#5a7ad8"),
                                              ("k", "#1d1b24")]),
}


def walker():
    """The walker's sheet with its pivot in the middle of the frame."""
    with open(os.path.join(ART, "grubbin.txt")) as f:
        lines = f.read().split("\n")
    lines = ["pivot 0.5 0.5" if l.startswith("pivot") else l for l in lines]
    lines[0] = "# The walker, facing left, centred on its body box. Made by tools/enemy_art.py from grubbin.txt."
    with open(os.path.join(ART, "walker.txt"), "w") as f:
        f.write("\n".join(lines))
    print("walker: written")


def main():
    walker()
    for name, (w, h, pivot, draw, palette) in SHEETS.items():
        write_source(name, f"{name}, made by tools/enemy_art.py.", (w, h), pivot, 8, palette, draw())


if __name__ == "__main__":
    main()
