#!/usr/bin/env python3
"""Draws the looks of the shots, the ice block and its shards, the lever with its barrier, the kick coin,
the push crate and the use prompt as text pixel grids, and writes tools/art/carry.txt for
tools/pixelart.py. Run from the repository root: python3 tools/carry_art.py && python3 tools/pixelart.py carry
"""
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
N = 16

PALETTE = {
    "k": "#1d1b24", "r": "#e8401a", "o": "#f58a1e", "y": "#ffd23a", "w": "#ffffff",
    "c": "#9fe6ffd0", "C": "#dff7ffe8", "b": "#4aa8e8d8", "B": "#2a6ab8", "i": "#c8f0ff",
    "g": "#7a7a86", "G": "#b8b8c4", "d": "#4a4a56", "n": "#8a5a2a", "N": "#c88a4a", "m": "#5a3a1a",
    "Y": "#ffe87a", "e": "#d89a1a",
}


def blank():
    return [["." for _ in range(N)] for _ in range(N)]


def disc(g, cx, cy, r, ch):
    for y in range(N):
        for x in range(N):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                g[y][x] = ch


def box(g, x0, y0, x1, y1, ch):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if 0 <= x < N and 0 <= y < N:
                g[y][x] = ch


def outline(g, ch="k"):
    out = [row[:] for row in g]
    for y in range(N):
        for x in range(N):
            if g[y][x] != ".":
                continue
            near = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            if any(0 <= a < N and 0 <= b < N and g[b][a] not in (".", ch) for a, b in near):
                out[y][x] = ch
    return out


def fireball(turn):
    g = blank()
    disc(g, 8, 8, 3.6, "r")
    disc(g, 8, 8, 2.4, "o")
    disc(g, 7.5 + turn, 7.5, 1.2, "y")
    return outline(g)


def iceball(turn):
    g = blank()
    disc(g, 8, 8, 3.6, "b")
    disc(g, 8, 8, 2.4, "c")
    disc(g, 7 + turn, 7, 1.0, "w")
    return outline(g, "B")


def burst(size):
    g = blank()
    for a in range(8):
        ang = a * math.pi / 4
        for s in range(1, size + 1):
            x, y = int(round(8 + math.cos(ang) * s)), int(round(8 + math.sin(ang) * s))
            if 0 <= x < N and 0 <= y < N:
                g[y][x] = "y" if s < size else "o"
    disc(g, 8, 8, 1.5, "w")
    return g


def ice_block():
    g = blank()
    box(g, 0, 0, 15, 15, "B")
    box(g, 1, 1, 14, 14, "c")
    for i in range(2, 7):
        g[i][2 + 7 - i] = "C"
    box(g, 2, 2, 3, 3, "w")
    for i in range(9, 13):
        g[i][22 - i] = "C"
    return g


def shard():
    g = blank()
    for y in range(5, 11):
        for x in range(5, 11):
            if abs(x - 8) + abs(y - 8) <= 3:
                g[y][x] = "c"
    g[6][7] = "w"
    return outline(g, "B")


def lever_base():
    g = blank()
    box(g, 3, 11, 12, 15, "g")
    box(g, 4, 12, 11, 14, "G")
    box(g, 7, 10, 8, 11, "d")
    return outline(g)


def lever_handle():
    # The stick points up from its pivot at the bottom middle; the knob is on top.
    g = blank()
    box(g, 7, 4, 8, 15, "n")
    box(g, 8, 4, 8, 15, "m")
    disc(g, 8, 3, 2.6, "r")
    g[2][7] = "w"
    return outline(g)


def barrier():
    g = blank()
    box(g, 0, 0, 15, 15, "d")
    box(g, 1, 1, 14, 14, "g")
    for y in (4, 11):
        box(g, 1, y, 14, y, "d")
    for x in (5, 10):
        box(g, x, 1, x, 14, "G")
    return g


def kick_coin():
    g = blank()
    disc(g, 8, 8, 7.6, "e")
    disc(g, 8, 8, 6.2, "y")
    disc(g, 8, 8, 4.6, "Y")
    box(g, 7, 4, 8, 11, "e")
    g[3][5] = "w"
    g[4][4] = "w"
    return outline(g)


def crate():
    g = blank()
    box(g, 0, 0, 15, 15, "m")
    box(g, 1, 1, 14, 14, "N")
    for i in range(1, 15):
        g[i][i] = "n"
        g[i][15 - i] = "n"
    box(g, 1, 1, 14, 2, "n")
    box(g, 1, 13, 14, 14, "n")
    return g


def prompt():
    # An up arrow in a white bubble: press up to use.
    g = blank()
    box(g, 2, 2, 13, 13, "w")
    box(g, 1, 3, 14, 12, "w")
    box(g, 7, 5, 8, 11, "k")
    for i in range(4):
        box(g, 7 - i, 5 + i, 8 + i, 5 + i, "k")
    return outline(g)


def main():
    frames = [("fireball_0", fireball(0)), ("fireball_1", fireball(1)), ("fire_burst_0", burst(4)),
              ("fire_burst_1", burst(6)), ("iceball_0", iceball(0)), ("iceball_1", iceball(1)),
              ("ice_block", ice_block()), ("ice_shard", shard()), ("lever_base", lever_base()),
              ("lever_handle", lever_handle()), ("barrier", barrier()), ("kick_coin", kick_coin()),
              ("crate", crate()), ("use_prompt", prompt())]
    lines = ["# carry, made by tools/carry_art.py.", "size 16 16", "ppu 16", "pivot 0.5 0.5", "columns 8"]
    lines += ["color %s %s" % kv for kv in PALETTE.items()]
    for name, g in frames:
        lines.append("frame " + name)
        lines += ["".join(row) for row in g]
    lines.append("border ice_block 3 3 3 3")
    lines.append("border barrier 2 2 2 2")
    path = os.path.join(ROOT, "tools", "art", "carry.txt")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", path)


if __name__ == "__main__":
    main()
