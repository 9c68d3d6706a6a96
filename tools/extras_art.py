#!/usr/bin/env python3
"""Draws the first level's small extras as text pixel grids for tools/pixelart.py: the signpost at the
start, a hanging lantern, the breath bubble, the thirty- and fifty-coins, and the player's startled look
(the small figure of tools/pimbo_art.py in pale colours) with its sprite library.
Run from the repository root:
    python3 tools/extras_art.py && python3 tools/pixelart.py level_extras pimbo_small_scared
"""
import math
import os

from form_art import write_library, write_sheet
from pimbo_art import frames_for
from pixelart import write_source

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "tools", "art")

SCARED = {"o": "#f6d7a8", "O": "#d8b07a", "c": "#8ab4e8", "C": "#5a84c0", "w": "#ffffff", "e": "#1b1a26",
          "b": "#7a5a48", "h": "#fff4e0", "p": "#c8d8ff"}

PALETTE = [
    ("k", "#1d1b24"),  # outline
    ("n", "#6e3d1e"),  # wood dark
    ("N", "#a8642c"),  # wood
    ("t", "#ffffff"),  # arrow, shine
    ("r", "#e8402a"),  # arrow red
    ("g", "#5a5a66"),  # iron
    ("G", "#8a8a98"),  # iron light
    ("y", "#ffd23c"),  # flame, gold
    ("Y", "#fff2a0"),  # glow
    ("o", "#e09a18"),  # gold shade
    ("u", "#c8ecff70"),  # bubble, see-through
    ("U", "#7ab8e8"),  # bubble shade
    ("v", "#c0d0e8"),  # silver
    ("V", "#7a88a8"),  # silver shade
    ("p", "#d870f0"),  # violet
    ("P", "#8a38b0"),  # violet shade
]

DIGITS = {"3": ["kkk", "..k", ".kk", "..k", "kkk"], "5": ["kkk", "k..", "kkk", "..k", "kkk"],
          "0": ["kkk", "k.k", "k.k", "k.k", "kkk"]}


class Grid:
    def __init__(self, w=16, h=16):
        self.w, self.h = w, h
        self.cells = [["."] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.cells[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def disc(self, cx, cy, r, fill, rim):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= r:
                    self.put(x, y, rim if d > r - 1.2 else fill)

    def rows(self):
        return ["".join(r) for r in self.cells]


def sign():
    g = Grid()
    g.rect(7, 9, 8, 15, "n")  # post
    g.rect(1, 2, 14, 8, "k")
    g.rect(2, 3, 13, 7, "N")
    # An arrow pointing right.
    g.rect(3, 4, 8, 6, "r")
    for i in range(3):
        g.rect(9 + i, 3 + i, 9 + i, 7 - i, "r")
    return g


def lantern():
    g = Grid()
    g.rect(7, 0, 8, 2, "g")  # hook
    g.rect(4, 3, 11, 4, "g")  # cap
    g.rect(5, 5, 10, 12, "k")
    g.rect(6, 6, 9, 11, "Y")
    g.rect(7, 8, 8, 10, "y")
    g.rect(5, 5, 5, 12, "G")
    g.rect(10, 5, 10, 12, "G")
    g.rect(4, 13, 11, 14, "g")  # base
    return g


def bubble():
    """White against the pale water, with a darker lower edge so it reads on any backdrop."""
    g = Grid()
    g.disc(8, 8, 3.7, "u", "t")
    for x, y in [(6, 11), (7, 11), (8, 11), (9, 11), (10, 10)]:
        g.put(x, y, "U")
    g.put(6, 7, "t")
    return g


def coin(digits, face, shade):
    g = Grid()
    g.disc(8, 8, 6.5, face, "k")
    for y in range(g.h):
        for x in range(g.w):
            if g.cells[y][x] == face and math.hypot(x + 0.5 - 9, y + 0.5 - 9) > 4.6:
                g.put(x, y, shade)
    for i, d in enumerate(digits):
        for row, line in enumerate(DIGITS[d]):
            for col, c in enumerate(line):
                if c == "k":
                    g.put(4 + i * 5 + col, 6 + row, "t")
    return g


def write_extras():
    frames = [("sign_run", sign()), ("lantern", lantern()), ("bubble", bubble()),
              ("coin_thirty", coin("30", "v", "V")), ("coin_fifty", coin("50", "p", "P"))]
    write_source("level_extras", "The first level's extras. Made by tools/extras_art.py.", (16, 16), "0.5 0.5", 5,
                 PALETTE, frames)


def main():
    write_extras()
    write_sheet("pimbo_small_scared", 16, 16, 16, SCARED, frames_for(16, 16, 11),
                "The player, small form, startled pale under a falling spike, facing right.")
    write_library("pimbo_small_scared")


if __name__ == "__main__":
    main()
