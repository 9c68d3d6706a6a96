#!/usr/bin/env python3
"""Writes the goal pole's and the castle axe's sounds with tools/synth.py.

Run: python3 tools/goal_sounds.py   (writes content/sounds/*.wav)
"""
import random

from synth import melody, mix, note, seq, write

BEAT = 60.0 / 150


def main():
    random.seed(17)
    # The goal pole: a quick slide down, then a bright fanfare.
    slide = note("square", 1400, 300, 0.6, 0.18, duty=0.25, release=0.05)
    fanfare = melody([("G", 4, 0.5), ("C", 5, 0.5), ("E", 5, 0.5), ("G", 5, 1), ("E", 5, 0.5), ("G", 5, 2.5)],
                     BEAT, "square", 0.22, duty=0.25)
    bass = melody([("C", 3, 1), ("G", 3, 1), ("C", 4, 3)], BEAT, "triangle", 0.3)
    write("flag_finish", seq(slide, mix(fanfare, bass)))
    # The axe: a metallic grab, a heavy landing, the bridge cracking and the enemies' fall.
    write("axe_grab", seq(note("square", 1320, length=0.05, volume=0.25, duty=0.5, release=0.02),
                          note("triangle", 1760, 1320, 0.25, 0.3, release=0.2)))
    write("axe_land", note("noise", 120, 60, 0.45, 0.5, release=0.35))
    write("bridge_break", seq(*[note("noise", 300 - 30 * i, length=0.08, volume=0.3, release=0.05) for i in range(6)]))
    write("enemy_fall", note("square", 880, 110, 0.9, 0.22, duty=0.5, release=0.2))


if __name__ == "__main__":
    main()
