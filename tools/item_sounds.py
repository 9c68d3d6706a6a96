#!/usr/bin/env python3
"""The sounds of blocks and items, made with the shapes of tools/synth.py: an item rising out of a block,
a brick breaking and the extra life. Run from the repository root: python3 tools/item_sounds.py
(writes content/sounds/*.wav)
"""
import random

from synth import mix, note, pitch, seq, write


def main():
    random.seed(16)
    write("item_rise", seq(*[note("square", f, f * 1.5, 0.05, 0.25, duty=0.5, release=0.01)
                             for f in (196, 262, 330, 392, 523, 659)]))
    write("brick_break", mix(note("noise", 0, length=0.25, volume=0.5, release=0.2),
                             note("square", 160, 50, 0.2, 0.35, duty=0.25, release=0.1)))
    write("extra_life", seq(*[note("square", pitch(n, o), length=0.09, volume=0.3, duty=0.25, release=0.02)
                              for n, o in (("E", 5), ("G", 5), ("E", 6), ("C", 6), ("D", 6), ("G", 6))]))


if __name__ == "__main__":
    main()
