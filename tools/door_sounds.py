#!/usr/bin/env python3
"""Writes the sounds of the doors, keys and pipes with tools/synth.py.

Run: python3 tools/door_sounds.py   (writes content/sounds/*.wav)
"""
import random

from synth import melody, mix, note, seq, write

BEAT = 60.0 / 180


def main():
    random.seed(23)
    # Doors: a creak up when opening, a thud when closing, a dull buzz when locked, a bright click to unlock.
    write("door_open", seq(note("noise", 600, 900, 0.08, 0.12, release=0.04),
                           note("triangle", 220, 330, 0.22, 0.35, release=0.1)))
    write("door_close", note("noise", 180, 90, 0.18, 0.4, release=0.12))
    write("door_blocked", seq(note("square", 140, length=0.08, volume=0.25, duty=0.5, release=0.02),
                              note("square", 110, length=0.14, volume=0.25, duty=0.5, release=0.06)))
    write("door_unlock", seq(note("square", 1760, length=0.04, volume=0.2, duty=0.25, release=0.02),
                             note("triangle", 990, 1480, 0.18, 0.3, release=0.1)))
    # Keys: a rising arpeggio on pick-up, a glint when a released key rises and when it flies.
    write("key_get", melody([("C", 6, 0.5), ("E", 6, 0.5), ("G", 6, 0.5), ("C", 7, 1.5)], BEAT * 0.5,
                            "square", 0.2, duty=0.25))
    write("key_rise", note("triangle", 660, 1320, 0.5, 0.3, release=0.2))
    write("key_fly", note("triangle", 1320, 1980, 0.25, 0.25, release=0.1))
    # Pipes: a warbling slide down.
    write("pipe_warp", mix(note("square", 520, 130, 0.6, 0.18, duty=0.5, release=0.1),
                           note("square", 390, 100, 0.6, 0.1, duty=0.25, release=0.1)))
    # A coin spent at a coin door.
    write("coin_spend", seq(note("square", 1320, length=0.04, volume=0.18, duty=0.25, release=0.01),
                            note("square", 880, length=0.08, volume=0.18, duty=0.25, release=0.04)))
    # The maze's coin bell: two bright strikes that ring out.
    write("coin_bell", seq(note("triangle", 1568, length=0.12, volume=0.3, release=0.3),
                           note("triangle", 2093, length=0.3, volume=0.3, release=0.5)))


if __name__ == "__main__":
    main()
