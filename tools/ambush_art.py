#!/usr/bin/env python3
"""Draws the looks of the ambush scene in the first level as text pixel grids for tools/pixelart.py: the
golden walker (the walker's frames in gold), a walker cheering with a party hat, a scared walker with a sweat
drop, and a puff of smoke left where the golden walker was.
Run from the repository root:
    python3 tools/ambush_art.py && python3 tools/pixelart.py ambush
"""
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "tools", "art")

GOLD = {"g": "o", "G": "O", "l": "L"}  # the walker's greens become golds


def walker_frames():
    frames, name, rows = {}, None, []
    with open(os.path.join(ART, "walker.txt")) as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("frame "):
                if name:
                    frames[name] = rows
                name, rows = line.split()[1], []
            elif name and line and line[0] in ".klwpgGyn":
                rows.append(line)
    frames[name] = rows
    return frames


def recolour(rows, table):
    return ["".join(table.get(c, c) for c in row) for row in rows]


def paint(rows, spots):
    grid = [list(r) for r in rows]
    for (x, y), c in spots.items():
        grid[y][x] = c
    return ["".join(r) for r in grid]


def cheer(walk):
    # A striped party hat instead of the antenna, and two little raised arms.
    hat = {(7, 0): "r", (6, 1): "r", (7, 1): "y", (8, 1): "r", (5, 2): "y", (6, 2): "r", (7, 2): "y", (8, 2): "r",
           (9, 2): "y"}
    arms = {(1, 4): "k", (1, 5): "g", (0, 3): "k", (14, 4): "k", (14, 5): "g", (15, 3): "k"}
    confetti = {(2, 0): "r", (13, 1): "y", (11, 0): "b", (3, 2): "b"}
    return paint(walk, {**hat, **arms, **confetti})


def scared(walk):
    # Wide white eyes and a blue sweat drop.
    return paint(walk, {(5, 6): "w", (6, 6): "w", (5, 7): "w", (6, 7): "p", (11, 3): "b", (11, 4): "b",
                        (12, 4): "B"})


def smoke(frame):
    size = 16
    radius = [3, 5, 6][frame]
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            d = ((x - 7.5) ** 2 + (y - 8.5) ** 2) ** 0.5
            lumps = ((x * 7 + y * 3) % 5) * 0.3
            if d < radius - 1.5 + lumps * 0.3:
                row += "s" if frame < 2 else "S"
            elif d < radius + lumps * 0.4:
                row += "S" if frame < 2 else "."
            else:
                row += "."
        rows.append(row)
    return rows


def main():
    walker = walker_frames()
    frames = [
        ("gold_0", recolour(walker["walk_0"], GOLD)),
        ("gold_1", recolour(walker["walk_1"], GOLD)),
        ("cheer_0", cheer(walker["walk_0"])),
        ("cheer_1", cheer(walker["walk_1"])),
        ("scared", scared(walker["walk_0"])),
        ("smoke_0", smoke(0)), ("smoke_1", smoke(1)), ("smoke_2", smoke(2)),
    ]
    lines = ["# The ambush scene's looks. Made by tools/ambush_art.py from walker.txt.",
             "size 16 16", "ppu 16", "pivot 0.5 0.5",
             "color k #1d1b24", "color g #5fb83a", "color G #3d7f25", "color l #a8e070", "color w #ffffff",
             "color p #2a1a3a", "color y #f2c230", "color n #7a4a2a",
             "color o #f5c542", "color O #c08a1e", "color L #fff1a0",
             "color r #e0443a", "color b #4aa8f0", "color B #2a6ac0",
             "color s #f4f4f4", "color S #c8c8d0"]
    for name, rows in frames:
        lines.append("frame " + name)
        lines.extend(rows)
    with open(os.path.join(ART, "ambush.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote tools/art/ambush.txt")


if __name__ == "__main__":
    main()
