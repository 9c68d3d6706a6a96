#!/usr/bin/env python3
"""Draws the doors (plain, locked, coin door; closed and open), the key and the holder's wings as text pixel
grids, with the pipe lying on its side, and writes tools/art/doors.txt and tools/art/keys.txt for tools/pixelart.py.
Run from the repository root: python3 tools/door_art.py && python3 tools/pixelart.py doors keys
"""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
W, H = 16, 32

PALETTE = {
    "k": "#1d1b24", "n": "#8a5a2a", "N": "#c88a4a", "m": "#5a3a1a", "d": "#101018", "D": "#2a2440",
    "y": "#ffd23a", "Y": "#ffe87a", "e": "#d89a1a", "g": "#7a7a86", "G": "#b8b8c4", "w": "#ffffff",
    "s": "#e8e8f0", "p": "#3a9a3a", "P": "#66cc55", "q": "#1f5a24",
}


def grid(w=W, h=H):
    return [["." for _ in range(w)] for _ in range(h)]


def box(g, x0, y0, x1, y1, ch):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if 0 <= y < len(g) and 0 <= x < len(g[0]):
                g[y][x] = ch


def frame_of(g, fill, panel, trim):
    """A door frame with an arched top: rows count from the top."""
    box(g, 1, 2, 14, 31, "k")
    box(g, 2, 3, 13, 31, fill)
    for x in (1, 14):
        g[2][x] = "."
    box(g, 3, 1, 12, 1, "k")
    box(g, 3, 2, 12, 2, fill)
    if panel:
        box(g, 4, 6, 11, 14, panel)
        box(g, 4, 18, 11, 28, panel)
    if trim:
        g[18][11] = trim
        g[19][11] = trim


def door(kind, open_):
    g = grid()
    if open_:
        frame_of(g, "d", None, None)
        box(g, 2, 3, 3, 31, "n" if kind != "coin" else "e")
        box(g, 4, 4, 13, 31, "D")
        return g
    if kind == "coin":
        frame_of(g, "y", "e", "k")
        # A coin on the panel.
        for y in range(9, 14):
            for x in range(6, 10):
                g[y][x] = "Y"
        box(g, 7, 10, 8, 12, "e")
    else:
        frame_of(g, "N", "n", "G")
    if kind == "locked":
        box(g, 5, 15, 10, 21, "g")
        box(g, 6, 13, 9, 14, "G")
        box(g, 6, 13, 6, 15, "G")
        box(g, 9, 13, 9, 15, "G")
        box(g, 7, 17, 8, 19, "k")
    return g


def side_pipe(mouth):
    """A pipe lying on its side, mouth to the left: the rim is a taller band, the body two cells tall."""
    g = grid()
    if mouth:
        box(g, 0, 0, 15, 31, "k")
        box(g, 1, 1, 14, 30, "p")
        box(g, 3, 2, 5, 29, "P")
        box(g, 12, 1, 13, 30, "q")
        return g
    box(g, 0, 2, 15, 29, "k")
    box(g, 0, 3, 15, 28, "p")
    box(g, 0, 5, 15, 8, "P")
    box(g, 0, 24, 15, 26, "q")
    return g


def key():
    g = grid(16, 16)
    for y in range(3, 9):
        for x in range(2, 8):
            if (x - 4.5) ** 2 + (y - 5.5) ** 2 <= 7.5:
                g[y][x] = "y"
    box(g, 4, 5, 5, 6, ".")
    box(g, 7, 5, 13, 6, "y")
    box(g, 11, 7, 11, 9, "y")
    box(g, 13, 7, 13, 10, "y")
    # Outline.
    out = [row[:] for row in g]
    for y in range(16):
        for x in range(16):
            if g[y][x] == "." and any(0 <= x + dx < 16 and 0 <= y + dy < 16 and g[y + dy][x + dx] == "y"
                                      for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                out[y][x] = "k"
    out[4][3] = "Y"
    return out


def wing(left):
    g = grid(16, 16)
    rows = ["......kkk.......", "....kksswk......", "...ksswwwwk.....", "..kswwwwwwwk....",
            ".kswwwwwwwwk....", ".kssswwwwwwk....", "..kkssswwwwk....", "....kkssswk.....",
            "......kkkk......"]
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            g[4 + y][x] = c
    if not left:
        g = [list(reversed(r)) for r in g]
    return g


def main():
    lines = ["# Doors (plain, locked, coin; closed and open), the key and the holder's wings.",
             "size %d %d" % (W, H), "ppu 16", "pivot 0.5 0.5"]
    lines += ["color %s %s" % kv for kv in PALETTE.items()]
    for name, g in [("door", door("plain", False)), ("door_open", door("plain", True)),
                    ("door_locked", door("locked", False)), ("coin_door", door("coin", False)),
                    ("coin_door_open", door("coin", True)), ("side_pipe_mouth", side_pipe(True)),
                    ("side_pipe_body", side_pipe(False))]:
        lines.append("frame " + name)
        lines += ["".join(r) for r in g]
    with open(os.path.join(ROOT, "tools", "art", "doors.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    lines = ["# The key and the holder's wings.", "size 16 16", "ppu 16", "pivot 0.5 0.5"]
    lines += ["color %s %s" % kv for kv in PALETTE.items()]
    for name, g in [("key", key()), ("wing_left", wing(True)), ("wing_right", wing(False))]:
        lines.append("frame " + name)
        lines += ["".join(r) for r in g]
    with open(os.path.join(ROOT, "tools", "art", "keys.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
