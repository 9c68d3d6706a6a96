#!/usr/bin/env python3
"""The sounds of carrying and throwing, the cape and fire abilities, the shots, the ice block and the usable
objects, made with the shapes of tools/synth.py. Run from the repository root: python3 tools/carry_sounds.py
(writes content/sounds/*.wav)
"""
import random

from synth import mix, note, pitch, seq, write


def main():
    random.seed(20)
    write("pickup", seq(note("square", pitch("E", 4), length=0.05, volume=0.3, duty=0.25),
                        note("square", pitch("A", 4), length=0.07, volume=0.3, duty=0.25)))
    write("drop", seq(note("square", pitch("A", 4), pitch("E", 4), 0.08, 0.3, duty=0.25)))
    write("throw", mix(note("noise", 0, length=0.12, volume=0.25, release=0.1),
                       note("square", 300, 900, 0.12, 0.3, duty=0.125)))
    write("cape_swing", mix(note("noise", 0, length=0.22, volume=0.3, attack=0.05, release=0.15),
                            note("sine", 500, 220, 0.22, 0.25)))
    write("fire_shoot", seq(note("square", 1200, 400, 0.08, 0.3, duty=0.25)))
    write("fire_burst", mix(note("noise", 0, length=0.12, volume=0.35, release=0.1),
                            note("square", 200, 90, 0.12, 0.25)))
    write("ice_shoot", seq(note("triangle", 1800, 900, 0.1, 0.35)))
    write("ice_shatter", mix(note("noise", 0, length=0.3, volume=0.4, release=0.25),
                             note("triangle", 2400, 1200, 0.15, 0.3),
                             seq(note("triangle", 0, length=0.05, volume=0), note("triangle", 3000, 1600, 0.12, 0.25))))
    write("lever_pull", seq(note("square", 180, length=0.04, volume=0.35, duty=0.5),
                            note("square", 0, length=0.03, volume=0),
                            note("square", 240, length=0.05, volume=0.35, duty=0.5)))
    write("barrier_move", mix(note("noise", 0, length=0.6, volume=0.2, attack=0.05, release=0.2),
                              note("saw", 70, 60, 0.6, 0.25, release=0.2)))
    write("coin_kick", seq(note("square", pitch("B", 5), length=0.06, volume=0.3, duty=0.25),
                           note("square", pitch("E", 6), length=0.2, volume=0.3, duty=0.25, release=0.12)))


if __name__ == "__main__":
    main()
