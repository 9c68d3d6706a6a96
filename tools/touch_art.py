#!/usr/bin/env python3
"""Writes tools/art/touch_buttons.txt (the on-screen buttons, each released and held, and the editor's
frame) and builds it into content/sprites/touch_buttons.png/.json with pixelart.py.

Run from the repository root:  python3 tools/touch_art.py
"""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 24
# 9x9 glyphs drawn in the middle of a round button.
GLYPHS = {
    "left": ["....#....", "...##....", "..###....", ".########", "#########", ".########", "..###....",
             "...##....", "....#...."],
    "right": ["....#....", "....##...", "....###..", "########.", "#########", "########.", "....###..",
              "....##...", "....#...."],
    "up": ["....#....", "...###...", "..#####..", ".#######.", "#########", "...###...", "...###...",
           "...###...", "...###..."],
    "down": ["...###...", "...###...", "...###...", "...###...", "#########", ".#######.", "..#####..",
             "...###...", "....#...."],
    "jump": ["....#....", "...###...", "..#####..", ".##.#.##.", "....#....", "....#....", "..#####..",
             ".#######.", "........."],
    "run": ["..####...", ".##..##..", ".##..##..", ".#####...", ".##.##...", ".##..##..", ".##...##.",
            ".##...##.", "........."],
    "spin": ["..#####..", ".##...##.", "##.....#.", "##.......", "##...####", "##.....##", ".##...##.",
             "..#####..", "........."],
    "use": ["...###...", "..#####..", ".##...##.", "##.....##", "##.....##", ".##...##.", "..#####..",
            "...###...", "........."],
    "screen": [".........", "#########", "#.......#", "#.......#", "#.......#", "#.......#", "#########",
               "...###...", ".#######."],
    "hand": ["...#.....", "...#.....", "...#.#.#.", "...#####.", "#..######", "##.######", ".########",
             "..######.", "...####.."],
    "clock": ["..#####..", ".#..#..#.", "#...#...#", "#...#...#", "#...###.#", "#.......#", ".#.....#.",
              "..#####..", "........."],
    "extra": ["....#....", "....#....", "#.#####.#", ".#######.", "..#####..", ".##.#.##.", "##..#..##",
              "....#....", "........."],
}


def button(glyph, held):
    rows = []
    c = (SIZE - 1) / 2
    for y in range(SIZE):
        row = ""
        for x in range(SIZE):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            gx, gy = x - 7, y - 7
            inside = 0 <= gx < 9 and 0 <= gy < 9
            mark = inside and glyph[gy][gx] == "#" if inside else False
            if d > c + 0.2:
                row += "."
            elif d > c - 1.5:
                row += "o"
            elif mark:
                row += "g" if not held else "G"
            else:
                row += "f" if not held else "F"
        rows.append(row)
    return rows


def frame(held):
    rows = []
    for y in range(SIZE):
        edge = y < 2 or y >= SIZE - 2
        rows.append("".join("y" if edge or x < 2 or x >= SIZE - 2 else "." for x in range(SIZE)))
    return rows


def main():
    lines = ["# On-screen buttons (written by tools/touch_art.py): each released (_up) and held (_down).",
             "size %d %d" % (SIZE, SIZE), "ppu 24", "pivot 0.5 0.5", "columns 6",
             "color o #1e2450", "color f #f4f6ff", "color g #1e2450", "color F #f0b429", "color G #1e2450",
             "color y #f0b429"]
    for name, glyph in GLYPHS.items():
        for held in (False, True):
            lines.append("frame %s_%s" % (name, "down" if held else "up"))
            lines.extend(button(glyph, held))
    lines.append("frame selection")
    lines.extend(frame(False))
    with open(os.path.join(HERE, "art", "touch_buttons.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    subprocess.run([sys.executable, os.path.join(HERE, "pixelart.py"), "touch_buttons"], check=True)


if __name__ == "__main__":
    main()
