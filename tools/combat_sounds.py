#!/usr/bin/env python3
"""The sounds of damage, death, the cheer and the simple enemies, made with the shapes of tools/synth.py:
the death jingle, the cheer, the wheel's thud on a wall, the crusher's slam and the
spike's landing. Run from the repository root: python3 tools/combat_sounds.py   (writes content/sounds/*.wav)
"""
import random

from synth import mix, note, pitch, seq, write


def main():
    random.seed(26)
    write("pimbo_death", seq(note("square", pitch("B", 4), length=0.12, volume=0.3, duty=0.25),
                             note("square", pitch("F", 5), length=0.12, volume=0.3, duty=0.25),
                             note("square", pitch("F", 5), length=0.16, volume=0.3, duty=0.25),
                             note("square", pitch("F", 5), pitch("E", 4), 0.5, 0.3, duty=0.25, release=0.2)))
    write("pimbo_cheer", seq(note("triangle", pitch("C", 5), length=0.1, volume=0.45),
                             note("triangle", pitch("E", 5), length=0.1, volume=0.45),
                             note("triangle", pitch("G", 5), length=0.1, volume=0.45),
                             note("triangle", pitch("C", 6), length=0.3, volume=0.45, release=0.15)))
    write("wheel_thud", mix(note("triangle", 140, 60, 0.22, 0.8, release=0.1),
                            note("noise", 0, length=0.08, volume=0.35, release=0.06)))
    write("crusher_slam", mix(note("noise", 0, length=0.3, volume=0.5, release=0.25),
                              note("square", 90, 40, 0.3, 0.4, duty=0.5, release=0.15)))
    write("spike_land", mix(note("noise", 0, length=0.1, volume=0.35, release=0.08),
                            note("triangle", 1400, 700, 0.12, 0.3, release=0.06)))


if __name__ == "__main__":
    main()
