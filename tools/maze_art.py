#!/usr/bin/env python3
"""Draws the coin-door maze's smaller pieces as text pixel grids and writes tools/art/maze_bits.txt for
tools/pixelart.py: the happy walker's hearts, the drain in the wall that swallows walkers, the coin bell,
the waiting pad and the stone slab it brings in, and the coin door's price sign.
Run from the repository root: python3 tools/maze_art.py && python3 tools/pixelart.py maze_bits
"""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
N = 16

PALETTE = {
    "k": "#1d1b24", "r": "#e83a5a", "R": "#ff8aa0", "d": "#08080c", "D": "#2a2440", "g": "#7a7a86",
    "G": "#b8b8c4", "y": "#ffd23a", "Y": "#ffe87a", "e": "#d89a1a", "w": "#ffffff", "b": "#3a7ad8",
    "B": "#8ac0ff", "s": "#5a5a66", "S": "#9a9aa8", "n": "#8a5a2a", "N": "#c88a4a",
}
# 3x5 digits for the price sign.
DIGITS = {"1": [".k.", "kk.", ".k.", ".k.", "kkk"], "0": ["kkk", "k.k", "k.k", "k.k", "kkk"]}


def grid():
    return [["." for _ in range(N)] for _ in range(N)]


def box(g, x0, y0, x1, y1, ch):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if 0 <= y < N and 0 <= x < N:
                g[y][x] = ch


def disc(g, cx, cy, r, ch):
    for y in range(N):
        for x in range(N):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                g[y][x] = ch


def outline(g, inside):
    out = [row[:] for row in g]
    for y in range(N):
        for x in range(N):
            if g[y][x] == "." and any(0 <= x + dx < N and 0 <= y + dy < N and g[y + dy][x + dx] in inside
                                      for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                out[y][x] = "k"
    return out


def heart(size):
    """A heart of two lobes and a point; size 1 small, 2 big."""
    g = grid()
    r = 1.6 * size
    cy = 7 - size
    disc(g, 7.5 - r * 0.8, cy, r, "r")
    disc(g, 7.5 + r * 0.8, cy, r, "r")
    for y in range(int(cy), int(cy + 3 * size + 2)):
        half = (cy + 3 * size + 2 - y) * 0.9
        for x in range(N):
            if abs(x - 7.5) <= half:
                g[y][x] = "r"
    g = outline(g, "r")
    g[int(cy) - 1][int(7.5 - r * 0.8)] = "R"
    return g


def drain():
    """A barred drain set into the floor, its stone rim flush with the ground's top."""
    g = grid()
    box(g, 0, 0, 15, 15, "s")
    box(g, 0, 0, 15, 1, "S")
    box(g, 2, 2, 13, 15, "d")
    for x in (4, 7, 10):
        box(g, x, 2, x, 12, "g")
    box(g, 2, 6, 13, 6, "G")
    return g


def bell(ring):
    """A golden bell with a coin mark; the second look is swung."""
    g = grid()
    lean = 1 if ring else 0
    for y in range(3, 12):
        half = 2 + (y - 3) * 0.55
        for x in range(N):
            if abs(x - 7.5 - lean * (12 - y) / 9) <= half:
                g[y][x] = "y"
    box(g, 2, 12, 13, 12, "e")
    box(g, 7, 13, 8, 14, "e")
    box(g, 7 + lean, 1, 8 + lean, 2, "e")
    g = outline(g, "ye")
    box(g, 6 + lean, 6, 8 + lean, 9, "Y")
    box(g, 7 + lean, 7, 7 + lean, 8, "e")
    return g


def pad():
    """A plate on the floor with an hourglass: stand here and wait."""
    g = grid()
    box(g, 1, 13, 14, 15, "g")
    box(g, 1, 13, 14, 13, "G")
    for y in range(2, 12):
        half = abs(y - 6.5) * 0.8 + 0.5
        for x in range(N):
            if abs(x - 7.5) <= half:
                g[y][x] = "B" if (y > 6) == (y % 2 == 0) else "b"
    box(g, 4, 1, 11, 1, "N")
    box(g, 4, 12, 11, 12, "N")
    return outline(g, "bBN")


def slab():
    g = grid()
    box(g, 0, 0, 15, 15, "S")
    box(g, 0, 0, 15, 1, "G")
    box(g, 0, 14, 15, 15, "s")
    box(g, 7, 2, 7, 13, "s")
    return g


def price():
    """A little sign: a coin and the number 10."""
    g = grid()
    box(g, 0, 2, 15, 12, "N")
    box(g, 0, 2, 15, 2, "n")
    box(g, 7, 13, 8, 15, "n")
    disc(g, 3.5, 7, 2.3, "y")
    box(g, 3, 6, 4, 8, "e")
    for i, d in enumerate("10"):
        for y, row in enumerate(DIGITS[d]):
            for x, c in enumerate(row):
                if c != ".":
                    g[5 + y][7 + 4 * i + x] = c
    return g


def main():
    lines = ["# The coin-door maze's smaller pieces.", "size %d %d" % (N, N), "ppu 16", "pivot 0.5 0.5"]
    lines += ["color %s %s" % kv for kv in PALETTE.items()]
    for name, g in [("heart_0", heart(1)), ("heart_1", heart(2)), ("drain", drain()), ("bell_0", bell(False)),
                    ("bell_1", bell(True)), ("pad", pad()), ("slab", slab()), ("price", price())]:
        lines.append("frame " + name)
        lines += ["".join(r) for r in g]
    with open(os.path.join(ROOT, "tools", "art", "maze_bits.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
