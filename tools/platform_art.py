#!/usr/bin/env python3
"""Draws the level pieces that move, bounce, grow, swing and turn, and the special blocks, as text pixel grids
for tools/pixelart.py: the trampolines (up and sideways, at rest and squashed), the belt's ends and its two
running frames, the vine, the swinging mace and its chain, the spiked wheel, the crusher, the lift, the gate,
the note block, the falling donut block (at rest and shaking) and the screen-clearing block.
Run from the repository root:
    python3 tools/platform_art.py && python3 tools/pixelart.py platform_pieces vine
"""
import math
import os

from enemy_art import Grid
from pixelart import write_source

PALETTE = [("k", "#1d1b24"), ("r", "#e0443a"), ("R", "#9a2a24"), ("w", "#ffffff"), ("s", "#b4b4c0"),
           ("S", "#6e6e7c"), ("g", "#5a5a66"), ("G", "#3c3c48"), ("y", "#f0c030"), ("Y", "#b88a18"),
           ("b", "#4a7ae0"), ("B", "#2c4aa0"), ("p", "#e070c0"), ("P", "#a04088"), ("o", "#f0a050"),
           ("O", "#b86a2a"), ("c", "#ffe0a0"), ("t", "#52b848"), ("T", "#2f8a30"), ("v", "#8a5a34")]


def trampoline(squash, side):
    g = Grid(16, 16)
    top = 9 if squash else 12
    g.rect(1, top, 14, top + 2, "r")
    for x in range(2, 14, 3):
        g.rect(x, top + 1, x, top + 1, "w")
    g.rect(1, 0, 14, 1, "S")
    for x in (3, 7, 11):  # springs
        for y in range(2, top):
            g.put(x + (y % 2), y, "s")
    g.outline()
    if side:  # turned a quarter: the pad faces the right
        rows = g.rows()
        turned = Grid(16, 16)
        for r, row in enumerate(rows):
            for c, ch in enumerate(row):
                # The top row becomes the right column.
                turned.put(15 - r, c, ch)
        return turned
    return g


def belt_end(right):
    g = Grid(16, 16)
    g.disc(8, 8, 7.5, "g")
    g.disc(8, 8, 4, "S")
    g.disc(8, 8, 1.5, "s")
    g.rect(8 if not right else 0, 1, 15 if not right else 8, 14, "g")
    g.rect(0, 14, 15, 15, "G")
    g.rect(0, 0, 15, 1, "G")
    return g


def belt_middle(phase):
    g = Grid(16, 16)
    g.rect(0, 1, 15, 14, "g")
    g.rect(0, 14, 15, 15, "G")
    g.rect(0, 0, 15, 1, "G")
    for k in range(4):
        x = (k * 4 + phase * 2) % 16
        g.line(x, 10, x + 2, 7, "y")
        g.line(x + 2, 7, x, 4, "y")
    return g


def vine():
    g = Grid(16, 16)
    g.rect(6, 0, 9, 15, "t")
    g.rect(9, 0, 9, 15, "T")
    g.disc(3.5, 12, 3, "t")
    g.disc(12.5, 5, 3, "t")
    g.line(2, 10, 5, 13, "T")
    g.line(11, 3, 14, 6, "T")
    return g


def mace():
    g = Grid(16, 16)
    g.disc(8, 8, 5, "S")
    g.disc(7, 9, 2.5, "s")
    for a in range(0, 360, 45):
        rad = math.radians(a)
        g.line(8 + 5 * math.cos(rad), 8 + 5 * math.sin(rad), 8 + 7.5 * math.cos(rad), 8 + 7.5 * math.sin(rad), "s")
    g.outline()
    return g


def chain():
    g = Grid(16, 16)
    for y in range(0, 16, 4):
        g.rect(6, y, 9, y + 2, "S")
        g.rect(7, y + 1, 8, y + 1, ".")
    return g


def wheel():
    g = Grid(16, 16)
    g.disc(8, 8, 5.5, "o")
    for a in range(0, 360, 30):
        rad = math.radians(a)
        g.line(8 + 5 * math.cos(rad), 8 + 5 * math.sin(rad), 8 + 7.8 * math.cos(rad), 8 + 7.8 * math.sin(rad),
               "s" if a % 60 else "w")
    g.disc(8, 8, 2.5, "O")
    g.disc(8, 8, 1, "k")
    g.outline()
    return g


def crusher():
    g = Grid(16, 16)
    g.rect(0, 4, 15, 15, "S")
    g.rect(1, 5, 14, 14, "s")
    g.rect(4, 9, 5, 11, "k")
    g.rect(10, 9, 11, 11, "k")
    g.rect(4, 6, 11, 6, "G")
    for x in range(0, 16, 4):  # teeth
        g.line(x, 4, x + 2, 0, "w")
        g.line(x + 2, 0, x + 3.9, 4, "w")
    return g


def lift():
    g = Grid(16, 16)
    g.rect(0, 8, 15, 15, "Y")
    g.rect(0, 10, 15, 14, "y")
    for x in (2, 7, 12):
        g.rect(x, 11, x + 1, 13, "Y")
    return g


def gate():
    g = Grid(16, 16)
    g.rect(0, 0, 15, 15, "v")
    for x in (3, 8, 13):
        g.rect(x, 0, x, 15, "O")
    g.rect(0, 7, 15, 8, "k")
    return g


def note_block():
    g = Grid(16, 16)
    g.rect(0, 0, 15, 15, "w")
    g.rect(1, 1, 14, 14, "c")
    g.rect(8, 5, 9, 12, "k")
    g.rect(9, 11, 11, 12, "k")
    g.disc(6.5, 5, 2.2, "k")
    g.outline()
    return g


def donut(shaking):
    g = Grid(16, 16)
    fill, edge = ("o", "O") if shaking else ("p", "P")
    g.rect(0, 0, 15, 15, edge)
    g.rect(1, 1, 14, 14, fill)
    g.disc(8, 8, 3.5, edge)
    g.disc(8, 8, 2, ".")
    for x, y in ((3, 12), (11, 4), (12, 12), (4, 3)):
        g.put(x, y, "w")
    return g


def zuv_block():
    g = Grid(16, 16)
    g.rect(0, 0, 15, 15, "B")
    g.rect(1, 1, 14, 14, "b")
    g.line(4, 12, 11, 12, "w")
    g.line(11, 12, 4, 4, "w")
    g.line(4, 4, 11, 4, "w")
    g.put(2, 13, "c")
    g.put(13, 2, "c")
    return g


def platform_pieces():
    return [("trampoline", trampoline(False, False)), ("trampoline_squash", trampoline(True, False)),
            ("trampoline_side", trampoline(False, True)), ("trampoline_side_squash", trampoline(True, True)),
            ("belt_left", belt_end(False)), ("belt_middle_0", belt_middle(0)), ("belt_middle_1", belt_middle(1)),
            ("belt_right", belt_end(True)), ("mace", mace()), ("chain", chain()), ("wheel", wheel()),
            ("crusher", crusher()), ("lift", lift()), ("gate", gate()), ("note_block", note_block()),
            ("donut", donut(False)), ("donut_shaking", donut(True)), ("zuv_block", zuv_block())]


SHEETS = {
    "platform_pieces": ("0.5 0.5", platform_pieces),
    "vine": ("0.5 0", lambda: [("vine", vine())]),
}


def main():
    for name, (pivot, draw) in SHEETS.items():
        write_source(name, f"{name}, made by tools/platform_art.py.", (16, 16), pivot, 8, PALETTE, draw())


if __name__ == "__main__":
    main()
