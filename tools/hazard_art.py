#!/usr/bin/env python3
"""Draws the looks of the shelled enemy, the walking bomb and its explosion, the flying shots, the cannon
and arrow trap, the fire bar, the burner, the spikes, the big spike and the banana as text pixel grids
(tools/art/hazards.txt) for tools/pixelart.py, from a few simple shapes.
Run from the repository root:  python3 tools/hazard_art.py && python3 tools/pixelart.py hazards
"""
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIZE = 16
PALETTE = {
    "k": "#1d1b24", "g": "#3fa34d", "G": "#2a7236", "y": "#f2d36b", "Y": "#c9a640", "w": "#ffffff",
    "r": "#d9412b", "R": "#8e2418", "o": "#f5902a", "O": "#ffd34a", "s": "#8a8f99", "S": "#5b606b",
    "d": "#3a3d46", "b": "#6b4a2b", "B": "#4a321c", "c": "#9ad4ff", "C": "#4f8fc9", "p": "#f0e0a0",
    "n": "#f6e04a", "N": "#c7a92c", "e": "#7a5a1e", "m": "#ffb0a0", "h": "#bfc4cc",
}


class Grid:
    def __init__(self):
        self.rows = [["."] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c):
        """x from the left, y from the bottom."""
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.rows[SIZE - 1 - y][x] = c

    def get(self, x, y):
        return self.rows[SIZE - 1 - y][x] if 0 <= x < SIZE and 0 <= y < SIZE else "."

    def disc(self, cx, cy, r, c, outline="k"):
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= r:
                    self.put(x, y, outline if d > r - 1 and outline else c)

    def rect(self, x0, y0, x1, y1, c, outline=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = outline and (x in (x0, x1) or y in (y0, y1))
                self.put(x, y, outline if edge else c)

    def tri_up(self, x0, x1, y0, height, c, outline="k"):
        """A spike from the base x0..x1 at y0, its point `height` above."""
        mid = (x0 + x1) / 2
        half = (x1 - x0 + 1) / 2
        for i in range(height):
            w = half * (1 - i / height)
            for x in range(x0, x1 + 1):
                if abs(x + 0.5 - (mid + 0.5)) <= w:
                    edge = abs(x + 0.5 - (mid + 0.5)) > w - 1
                    self.put(x, y0 + i, outline if edge else c)

    def text(self):
        return ["".join(r) for r in self.rows]


def tortlin(frame):
    g = Grid()
    # Feet, head on the left (sprites face left), shell dome.
    for fx in ((4, 6) if frame == 0 else (5, 9)):
        g.rect(fx, 0, fx + 1, 1, "y", "k")
    g.disc(3.5, 7.5, 2.6, "y")
    g.put(2, 8, "k")
    g.disc(9, 5, 5.5, "g")
    g.rect(5, 2, 13, 2, "p")
    for x, y in ((8, 6), (10, 7), (11, 5), (8, 4)):
        g.put(x, y, "G")
    return g


def shell(frame):
    g = Grid()
    g.disc(8, 5.5, 5.5, "g")
    g.rect(3, 1, 12, 2, "p", "k")
    marks = ((6, 6), (8, 8), (10, 6), (8, 4)) if frame == 0 else ((7, 7), (9, 7), (9, 5), (7, 5))
    for x, y in marks:
        g.put(x, y, "G")
    g.put(6, 8, "w")
    return g


def fusebug(frame, primed):
    g = Grid()
    body = "r" if primed and frame == 1 else "d"
    for fx in ((4, 9) if frame == 0 else (5, 8)):
        g.rect(fx, 0, fx + 2, 1, "o", "k")
    g.disc(8, 7, 5.5, body)
    g.put(4, 8, "w")
    g.put(5, 8, "w")
    g.put(4, 7, "k")
    g.put(8, 10, "h")
    g.put(9, 9, "h")
    # The fuse, burning once primed.
    g.rect(8, 12, 8, 13, "b")
    g.put(9, 14, "O" if primed else "b")
    if primed:
        g.put(10, 15, "o")
        g.put(8, 15, "O")
    return g


def explosion(frame):
    g = Grid()
    r = 7.5 if frame == 0 else 6.5
    g.disc(8, 8, r, "o", "r")
    g.disc(8, 8, r - 2.5, "O", None)
    g.disc(8, 8, r - 5, "w", None)
    return g


def dartfin():
    g = Grid()
    # A fish shot pointing left.
    g.disc(7, 8, 4.5, "c")
    g.tri_up(11, 15, 5, 1, "C")
    for x in range(11, 16):
        h = x - 10
        for y in range(8 - h // 2 - 1, 8 + h // 2 + 1):
            g.put(x, y, "C")
    g.put(4, 9, "w")
    g.put(4, 8, "k")
    g.rect(6, 11, 9, 12, "C")
    return g


def arrow():
    g = Grid()
    # The shaft along the middle, the head on the left, the feathers on the right.
    g.rect(3, 7, 13, 8, "b")
    for i in range(4):
        g.put(i, 7, "h")
        g.put(i, 8, "h")
    g.put(2, 9, "h")
    g.put(2, 6, "h")
    g.put(1, 9, "S")
    g.put(1, 6, "S")
    for x in (12, 13, 14, 15):
        g.put(x, 9, "r")
        g.put(x, 6, "r")
    return g


def arrow_quiver():
    g = arrow()
    # The feathers a pixel off, for the quiver as it sticks.
    for x in (12, 13, 14, 15):
        g.put(x, 9, ".")
        g.put(x, 6, ".")
        g.put(x, 10, "r")
        g.put(x, 5, "r")
    return g


def cannon():
    g = Grid()
    g.rect(0, 0, 15, 15, "S", "k")
    g.rect(2, 2, 13, 13, "s")
    g.disc(8, 8, 4.5, "d")
    g.disc(8, 8, 2.5, "k", None)
    return g


def arrow_trap():
    g = Grid()
    g.rect(0, 0, 15, 15, "s", "S")
    for y in (4, 9, 14):
        for x in range(16):
            g.put(x, y, "S")
    g.rect(0, 6, 3, 9, "k")
    return g


def fireball(frame):
    g = Grid()
    g.disc(8, 8, 5.5 if frame == 0 else 5.0, "o", "r")
    g.disc(8 + (1 if frame else -1), 8, 3, "O", None)
    g.put(8, 8, "w")
    return g


def firebar_base():
    g = Grid()
    g.rect(0, 0, 15, 15, "Y", "e")
    g.rect(3, 3, 12, 12, "y", "e")
    g.disc(8, 8, 2.5, "e", None)
    return g


def burner_base():
    g = Grid()
    g.rect(0, 0, 15, 15, "S", "k")
    g.rect(3, 12, 12, 15, "d", "k")
    g.rect(6, 14, 9, 15, "k")
    return g


def flame(frame):
    g = Grid()
    sway = 1 if frame else -1
    for y in range(16):
        w = 5.5 * (1 - y / 17) + 0.5
        cx = 8 + sway * (y / 16) * 1.5
        for x in range(16):
            d = abs(x + 0.5 - cx)
            if d <= w:
                g.put(x, y, "r" if d > w - 1 else ("O" if d < w / 2 else "o"))
    return g


def spikes():
    g = Grid()
    for x0 in (0, 8):
        g.tri_up(x0, x0 + 7, 1, 11, "h")
        g.put(x0 + 3, 5, "w")
    g.rect(0, 0, 15, 1, "S", "k")
    return g


def big_spike():
    g = Grid()
    g.tri_up(1, 14, 0, 16, "h")
    for y in range(2, 14, 3):
        g.put(7, y, "w")
    return g


def banana(kind):
    g = Grid()
    # A peel lying on the ground; the fall look squashed, the sad look drooping.
    if kind == "fall":
        g.rect(2, 0, 13, 2, "n", "k")
        g.rect(4, 1, 11, 1, "N")
        return g
    for i, x in enumerate(range(3, 13)):
        y = int(3 + 2.5 * math.sin(math.pi * i / 9))
        g.rect(x, y - 2, x, y, "n", None)
        g.put(x, y + 1, "k")
        g.put(x, y - 3, "k")
    g.put(2, 1, "e")
    g.put(13, 1, "e")
    g.rect(3, 0, 5, 0, "N")
    g.rect(10, 0, 12, 0, "N")
    if kind == "sad":
        g.put(6, 3, "k")
        g.put(9, 3, "k")
        g.put(7, 1, "k")
        g.put(8, 1, "k")
    else:
        g.put(6, 4, "k")
        g.put(9, 4, "k")
    return g


def smoke():
    g = Grid()
    g.disc(6, 7, 4, "h", "s")
    g.disc(10, 9, 3.5, "w", "h")
    return g


def frames():
    yield "tortlin_walk_0", tortlin(0)
    yield "tortlin_walk_1", tortlin(1)
    yield "shell_0", shell(0)
    yield "shell_1", shell(1)
    yield "fusebug_walk_0", fusebug(0, False)
    yield "fusebug_walk_1", fusebug(1, False)
    yield "fusebug_primed_0", fusebug(0, True)
    yield "fusebug_primed_1", fusebug(1, True)
    yield "explosion_0", explosion(0)
    yield "explosion_1", explosion(1)
    yield "dartfin", dartfin()
    yield "arrow", arrow()
    yield "arrow_quiver", arrow_quiver()
    yield "cannon", cannon()
    yield "arrow_trap", arrow_trap()
    yield "fireball_0", fireball(0)
    yield "fireball_1", fireball(1)
    yield "firebar_base", firebar_base()
    yield "burner_base", burner_base()
    yield "flame_0", flame(0)
    yield "flame_1", flame(1)
    yield "spikes", spikes()
    yield "big_spike", big_spike()
    yield "banana", banana("idle")
    yield "banana_fall", banana("fall")
    yield "banana_sad", banana("sad")
    yield "smoke", smoke()


def main():
    lines = ["# hazards, made by tools/hazard_art.py.", "size 16 16", "ppu 16", "pivot 0.5 0.5", "columns 8"]
    lines += ["color %s %s" % kv for kv in PALETTE.items()]
    for name, grid in frames():
        lines.append("frame " + name)
        lines += grid.text()
    with open(os.path.join(ROOT, "tools", "art", "hazards.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote tools/art/hazards.txt")


if __name__ == "__main__":
    main()
