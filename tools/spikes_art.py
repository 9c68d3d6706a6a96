#!/usr/bin/env python3
"""Draws the World of Spikes' own looks as text pixel grids (tools/art/spikes.txt) for tools/pixelart.py:
the rolling spiked boulder, the crate it smashes and its splinters, the banana lookout (calm and
screeching), the needle bed and the player skewered on it, and the bones lying about.
Run from the repository root:  python3 tools/spikes_art.py && python3 tools/pixelart.py spikes
"""
import math
import os

from hazard_art import SIZE, Grid  # the same 16-pixel grid and its shapes

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PALETTE = {
    "k": "#1d1b24", "s": "#8a8f99", "S": "#5b606b", "h": "#c8ccd4", "d": "#3a3d46",
    "b": "#a0703c", "B": "#6b4a2b", "e": "#4a321c", "n": "#f6e04a", "N": "#c7a92c", "w": "#ffffff",
    "r": "#d9412b", "R": "#8e2418", "p": "#f0e8d8", "P": "#c9bfa8", "m": "#ff9fb0",
}


def boulder():
    """A stone ball with eight spikes; it turns as it rolls, so one look serves."""
    g = Grid()
    for i in range(8):
        a = i * math.pi / 4
        for t in range(5, 8):
            g.put(int(round(7.5 + math.cos(a) * t)), int(round(7.5 + math.sin(a) * t)), "h" if t < 7 else "k")
    g.disc(8, 8, 5.5, "s")
    for x, y in ((6, 9), (7, 10), (9, 6), (10, 7), (5, 6)):
        g.put(x, y, "S")
    g.put(6, 10, "h")
    g.put(7, 11, "h")
    return g


def crate():
    g = Grid()
    g.rect(1, 0, 14, 13, "b", outline="e")
    for i in range(2, 13):  # the cross brace
        g.put(i, i - 1, "B")
        g.put(15 - i, i - 1, "B")
    g.rect(1, 6, 14, 7, "B")
    return g


def splinters(frame):
    g = Grid()
    pieces = [(3, 10), (11, 12), (6, 4), (12, 5), (2, 5), (8, 13)] if frame == 0 else \
        [(1, 12), (14, 14), (4, 2), (14, 3), (0, 6), (8, 15)]
    for x, y in pieces:
        g.put(x, y, "b")
        g.put(x + 1, y, "B")
        g.put(x, y - 1, "e")
    if frame == 0:
        g.disc(8, 8, 3, "n", outline="N")
    return g


def banana(screech):
    """A standing banana with eyes; screeching, its mouth opens wide and its arms go up."""
    g = Grid()
    for y in range(1, 14):
        bend = int(round(2.5 * math.sin((y - 1) / 12 * math.pi)))
        for x in range(5 - bend, 10 - bend):
            g.put(x, y, "n")
        g.put(4 - bend, y, "k")
        g.put(10 - bend, y, "N")
    g.put(7, 14, "e")
    g.put(7, 15, "e")
    g.put(6, 0, "k")
    g.put(8, 0, "k")  # feet
    g.put(4, 10, "w")
    g.put(6, 10, "w")
    g.put(4, 10 if not screech else 11, "k")
    g.put(6, 10 if not screech else 11, "k")
    if screech:
        g.rect(4, 6, 6, 8, "R")
        g.put(5, 7, "r")
        for i in range(3):  # arms up
            g.put(2 - i // 2, 7 + i, "k")
            g.put(11 + i // 2, 7 + i, "k")
    else:
        g.put(4, 7, "k")
        g.put(5, 7, "k")
        g.put(6, 7, "k")
        g.put(2, 6, "k")
        g.put(11, 6, "k")
    return g


def needles():
    """A bed of thin tall needles on a dark base; tiles side by side."""
    g = Grid()
    g.rect(0, 0, 15, 2, "d", outline="k")
    for x in (1, 5, 9, 13):
        for y in range(3, 13):
            g.put(x, y, "h")
            g.put(x + 1, y, "S")
        g.put(x, 13, "h")  # a one-pixel point
        g.put(x, 14, "k")
    return g


def read_frame(art, frame):
    """The rows of one frame of another art file, with its palette."""
    with open(os.path.join(ROOT, "tools", "art", art + ".txt")) as f:
        lines = f.read().splitlines()
    palette = {}
    for line in lines:
        if line.startswith("color "):
            _, ch, colour = line.split()
            palette[ch] = colour
    start = lines.index("frame " + frame) + 1
    return lines[start:start + SIZE], palette


def skewered(palette):
    """The player's death look with three needles through it. Its letters that clash with this sheet's
    palette are renamed to free letters, which are added to `palette`."""
    rows, own = read_frame("pimbo_dead", "dead")
    spare = iter("ACDEFGHIJKLMOQTUVXYZ")
    remap = {}
    for ch, colour in own.items():
        if palette.get(ch, colour) != colour:
            remap[ch] = next(c for c in spare if c not in palette and c not in own)
        palette[remap.get(ch, ch)] = colour
    g = Grid()
    g.rows = [[remap.get(c, c) for c in r] for r in rows]
    for x in (4, 8, 11):
        top = 13 - abs(x - 8) // 2
        for y in range(0, top):
            g.put(x, y, "h" if y % 3 else "S")
        g.put(x, top, "r")
    return g


def bones():
    g = Grid()
    g.disc(5, 5, 3.5, "p", outline="k")
    g.put(4, 5, "k")
    g.put(6, 5, "k")
    g.put(5, 3, "P")
    for x in range(8, 15):
        g.put(x, 1, "p")
        g.put(x, 2, "P")
    for x in (8, 14):
        g.put(x, 3, "p")
        g.put(x, 0, "p")
    return g


def main():
    palette = dict(PALETTE)
    frames = [("boulder", boulder()), ("crate", crate()), ("splinters_0", splinters(0)),
              ("splinters_1", splinters(1)), ("banana_lookout", banana(False)), ("banana_screech", banana(True)),
              ("needles", needles()), ("pimbo_skewered", skewered(palette)), ("bones", bones())]
    out = ["# spikes, made by tools/spikes_art.py.", "size 16 16", "ppu 16", "pivot 0.5 0.5", "columns 8"]
    out += ["color %s %s" % kv for kv in sorted(palette.items())]
    for name, grid in frames:
        out.append("frame " + name)
        out += grid.text()
    with open(os.path.join(ROOT, "tools", "art", "spikes.txt"), "w") as f:
        f.write("\n".join(out) + "\n")
    print("wrote tools/art/spikes.txt")


if __name__ == "__main__":
    main()
