#!/usr/bin/env python3
"""Draws the three bosses and their pieces as text pixel grids for tools/pixelart.py.

The walking boss (a big walker with a crown of spikes), the wizard (a floating walker in a hat, with its wand,
its magic shot and the puff it leaves), the giant crusher (a sandstone block with a face, turned over and
fallen on its back), the hit sparks, and the two figures a player is turned into (a pig and a flattened
Pimbo).
Run from the repository root:
    python3 tools/boss_art.py && python3 tools/pixelart.py bosses
"""
import os

from enemy_art import Grid

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "tools", "art")

PALETTE = {
    "k": "#1d1b24", "w": "#ffffff", "e": "#1d1b24",
    "b": "#9b5a2e", "B": "#6e3c1c", "f": "#f2c48a", "r": "#d8402c", "y": "#ffe24a",
    "p": "#7a4cc4", "P": "#4f2d8c", "m": "#9ff0ff", "M": "#3cc8f0",
    "s": "#d9b36a", "S": "#a8844a", "d": "#7a5c30", "g": "#bdbdc8", "G": "#8c8f9c",
    "i": "#f3a0b4", "I": "#c06a84", "c": "#4aa0f0",
}


def walker_body(g, w, h, squash=1.0, frame=0):
    """A round walker body w x h pixels standing on the bottom row, with feet and angry brows."""
    cx = w / 2
    bh = int(h * 0.8 * squash)
    for y in range(2, 2 + bh):
        t = (y - 2) / max(1, bh - 1)
        half = (w / 2 - 2) * (1 - (2 * t - 1) ** 6) ** 0.5 + 0.5
        for x in range(w):
            if abs(x + 0.5 - cx) <= half:
                g.put(x, y, "b" if x + 0.5 < cx + half * 0.5 else "B")
    foot = 1 if frame else 0
    g.rect(int(cx) - 7 + foot, 0, int(cx) - 3 + foot, 2, "B")
    g.rect(int(cx) + 3 - foot, 0, int(cx) + 7 - foot, 2, "B")
    ey = 2 + int(bh * 0.55)
    for ex in (int(cx) - 5, int(cx) + 2):
        g.rect(ex, ey, ex + 2, ey + 3, "w")
        g.rect(ex + 1, ey, ex + 2, ey + 1, "e")
    g.line(cx - 7, ey + 5, cx - 2, ey + 3.5, "e")
    g.line(cx + 1, ey + 3.5, cx + 6, ey + 5, "e")
    g.rect(int(cx) - 4, ey - 4, int(cx) + 3, ey - 3, "f")
    return 2 + bh


def walking_boss(frame=0, squash=1.0, smirk=False):
    g = Grid(32, 32)
    top = walker_body(g, 32, 32, squash, frame)
    for i, x in enumerate(range(8, 25, 4)):
        g.line(x, top - 1, x + 2, top + 3 + (i % 2), "y")
    if smirk:
        g.line(11, 13, 20, 11, "e")
    g.outline()
    return g


def wizard(frame=0, flat=False):
    g = Grid(24, 32)
    if flat:
        g.rect(3, 0, 20, 4, "b")
        g.rect(2, 4, 21, 6, "p")
        g.outline()
        return g
    top = 3 + walker_body_small(g)
    # The pointed hat.
    for i in range(12):
        half = 9 - i * 0.75
        g.rect(int(12 - half), top + i, int(12 + half) - 1, top + i, "p" if i % 4 else "P")
    g.put(12 + (1 if frame else -1), top + 12, "y")
    g.rect(6, top + 3, 17, top + 3, "y")
    g.outline()
    return g


def walker_body_small(g):
    cx = 12
    for y in range(3, 16):
        t = (y - 3) / 12
        half = 9 * (1 - (2 * t - 1) ** 6) ** 0.5 + 0.5
        for x in range(24):
            if abs(x + 0.5 - cx) <= half:
                g.put(x, y, "p" if y < 8 else "b")
    for ex in (7, 13):
        g.rect(ex, 10, ex + 2, 12, "w")
        g.rect(ex + 1, 10, ex + 2, 11, "e")
    g.rect(9, 0, 10, 3, "P")
    g.rect(14, 0, 15, 3, "P")
    return 13


def wand():
    g = Grid(16, 16)
    g.line(2, 2, 11, 11, "d")
    g.disc(12, 12, 2.6, "m")
    g.put(12, 12, "w")
    g.outline()
    return g


def magic(frame=0):
    g = Grid(12, 12)
    g.disc(6, 6, 4.2, "M")
    g.disc(6, 6, 2.6, "m")
    for dx, dy in ((0, 5), (0, -5), (5, 0), (-5, 0)) if frame == 0 else ((4, 4), (-4, 4), (4, -4), (-4, -4)):
        g.put(6 + dx * 0.9, 6 + dy * 0.9, "w")
    g.put(6, 6, "w")
    return g


def puff(r=6.5):
    g = Grid(16, 16)
    for cx, cy, rr in ((6, 7, r * 0.6), (10, 8, r * 0.55), (8, 10, r * 0.5), (8, 6, r * 0.55)):
        g.disc(cx, cy, rr, "g")
    g.disc(7, 8, r * 0.3, "w")
    g.outline("G")
    return g


def spark():
    g = Grid(16, 16)
    for dx, dy in ((1, 0), (0, 1), (0.7, 0.7), (-0.7, 0.7)):
        g.line(8 - dx * 7, 8 - dy * 7, 8 + dx * 7, 8 + dy * 7, "y")
    g.disc(8, 8, 2.5, "w")
    return g


def giant(face="idle"):
    g = Grid(48, 48)
    g.rect(1, 1, 46, 46, "s")
    for y in range(4, 46, 8):
        g.rect(2, y, 45, y, "S")
    for x0, y0 in ((6, 8), (30, 16), (14, 32), (38, 36)):
        g.rect(x0, y0, x0 + 3, y0 + 1, "d")
    g.rect(1, 1, 46, 3, "S")
    g.rect(43, 1, 46, 46, "S")
    if face in ("idle", "angry"):
        for ex in (12, 28):
            g.rect(ex, 22, ex + 7, 29, "w")
            g.rect(ex + 3, 22 if face == "angry" else 23, ex + 6, 26, "e")
        if face == "angry":
            g.line(10, 33, 20, 30, "e")
            g.line(27, 30, 37, 33, "e")
            g.rect(15, 10, 32, 13, "e")
            for x in range(16, 32, 3):
                g.rect(x, 12, x + 1, 13, "w")
        else:
            g.rect(16, 12, 31, 13, "e")
    elif face == "flip":
        # Turned over: its face is upside down and dizzy.
        for ex in (12, 28):
            g.rect(ex, 18, ex + 7, 25, "w")
            g.line(ex + 1, 19, ex + 6, 24, "e")
            g.line(ex + 1, 24, ex + 6, 19, "e")
        g.disc(24, 34, 3.5, "e")
    elif face == "fallen":
        for ex in (12, 28):
            g.rect(ex, 22, ex + 7, 23, "e")
        g.rect(17, 12, 30, 13, "e")
        for x in (8, 20, 34):
            g.put(x, 44, "y")
    g.outline()
    return g


def pig():
    g = Grid(16, 16)
    g.disc(8, 6, 5.5, "i")
    g.disc(8, 5, 2.3, "I")
    g.put(7, 5, "e")
    g.put(9, 5, "e")
    g.put(5, 8, "e")
    g.put(11, 8, "e")
    g.rect(3, 11, 4, 12, "I")
    g.rect(12, 11, 13, 12, "I")
    g.outline()
    return g


def flat_pimbo():
    g = Grid(16, 16)
    g.rect(1, 0, 14, 2, "r")
    g.rect(2, 3, 13, 4, "f")
    g.put(5, 4, "e")
    g.put(10, 4, "e")
    g.outline()
    return g


def main():
    frames = [("boss_walk_0", walking_boss(0)), ("boss_walk_1", walking_boss(1)),
              ("boss_crushed", walking_boss(0, 0.35)), ("boss_smirk", walking_boss(0, 1.0, True)),
              ("wizard_0", wizard(0)), ("wizard_1", wizard(1)), ("wizard_flat", wizard(flat=True)),
              ("wand", wand()), ("magic_0", magic(0)), ("magic_1", magic(1)), ("puff", puff()), ("spark", spark()),
              ("giant_idle", giant("idle")), ("giant_angry", giant("angry")), ("giant_flip", giant("flip")),
              ("giant_fallen", giant("fallen")), ("pig", pig()), ("flat_pimbo", flat_pimbo())]
    lines = ["# the bosses, made by tools/boss_art.py.", "size 48 48", "ppu 16", "pivot 0.5 0.5", "columns 6"]
    lines += ["color %s %s" % kv for kv in PALETTE.items()]
    for name, g in frames:
        # Every frame sits centred in a 48 x 48 cell: the sheet has one frame size.
        rows = g.rows()
        pad_x = (48 - g.w) // 2
        pad_top = (48 - g.h) // 2
        cell = ["." * 48] * pad_top + ["." * pad_x + r + "." * (48 - g.w - pad_x) for r in rows]
        cell += ["." * 48] * (48 - len(cell))
        lines.append("frame " + name)
        lines += cell
    with open(os.path.join(ART, "bosses.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
