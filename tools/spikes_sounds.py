#!/usr/bin/env python3
"""The World of Spikes' own sounds: the rumble before the boulder comes, the banana lookout's screech, the
crate smashing and the needle bed's stab, made with the shapes of tools/synth.py. Run from the repository
root: python3 tools/spikes_sounds.py (writes content/sounds/*.wav)
"""
import random

from synth import mix, note, seq, write


def main():
    random.seed(29)
    write("boulder_rumble", mix(note("noise", 0, length=1.2, volume=0.25, attack=0.3, release=0.5),
                                note("saw", 45, 38, 1.2, 0.3, attack=0.3, release=0.5),
                                note("square", 60, 50, 1.2, 0.12, duty=0.3, attack=0.3, release=0.5)))
    write("banana_screech", seq(note("square", 1200, 2200, 0.12, 0.25, duty=0.3, vibrato=30),
                                note("square", 2200, 1500, 0.35, 0.22, duty=0.3, vibrato=40)))
    write("crate_smash", mix(note("noise", 0, length=0.45, volume=0.5, attack=0.002, release=0.35),
                             seq(note("square", 220, 90, 0.08, 0.35, duty=0.25), note("square", 140, 60, 0.12, 0.3)),
                             seq([0.0] * 2205, note("noise", 0, length=0.2, volume=0.25, release=0.15))))
    write("needle_stab", seq(note("noise", 0, length=0.05, volume=0.4, release=0.03),
                             note("sine", 1800, 900, 0.15, 0.3)))


if __name__ == "__main__":
    main()
