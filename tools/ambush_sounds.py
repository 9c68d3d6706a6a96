#!/usr/bin/env python3
"""The sounds of the ambush scene in the first level, made with the shapes of tools/synth.py: the walkers'
battle cry, the player's startled "whoa", the scared walker's squeak, the walkers' cheer and the golden
walker's puff of smoke.
Run from the repository root: python3 tools/ambush_sounds.py   (writes content/sounds/*.wav)
"""
import random

from synth import mix, note, pitch, seq, write


def main():
    random.seed(150)
    write("ambush_cry", seq(note("square", 300, 620, 0.09, 0.22, duty=0.25, release=0.02),
                            note("square", 620, 380, 0.12, 0.2, duty=0.25, release=0.06)))
    write("pimbo_whoa", mix(note("triangle", 520, 260, 0.45, 0.35, attack=0.02, release=0.2, vibrato=9),
                            note("sine", 260, 130, 0.45, 0.15, attack=0.02, release=0.2)))
    write("scared_squeak", seq(note("square", 900, 1400, 0.06, 0.18, duty=0.125, release=0.02),
                               note("square", 1400, 700, 0.18, 0.16, duty=0.125, release=0.08, vibrato=14)))
    write("walker_cheer", seq(*[note("square", pitch(n, o), length=0.07, volume=0.2, duty=0.25, release=0.02)
                                for n, o in (("C", 5), ("E", 5), ("G", 5), ("E", 5))],
                              note("square", pitch("C", 6), length=0.25, volume=0.2, duty=0.25, release=0.15)))
    write("smoke_poof", note("noise", 0, length=0.25, volume=0.3, attack=0.01, release=0.2))


if __name__ == "__main__":
    main()
