#!/usr/bin/env python3
"""The player's own sounds, made with the shapes of tools/synth.py: spin, swim stroke, ground pound and its
landing, the spin-jump bounce and poof, the cape swing. Run: python3 tools/pimbo_sounds.py
(writes content/sounds/pimbo_*.wav)
"""
import random

from synth import note, seq, mix, write


def main():
    random.seed(11)
    write("pimbo_spin", seq(*[note("square", f, f * 1.3, 0.04, 0.25, duty=0.125, release=0.01)
                              for f in (500, 650, 800, 950)]))
    write("pimbo_swim", note("sine", 300, 620, 0.16, 0.5, release=0.08))
    write("pimbo_pound", note("triangle", 900, 200, 0.35, 0.45, release=0.05))
    write("pimbo_pound_land", mix(note("noise", 0, length=0.12, volume=0.45, release=0.08),
                                  note("triangle", 120, 50, 0.25, 0.8, release=0.1)))
    write("pimbo_spin_bounce", seq(note("square", 700, 1200, 0.08, 0.3, duty=0.25, release=0.02),
                                   note("square", 1000, 1500, 0.08, 0.3, duty=0.25, release=0.04)))
    write("pimbo_spin_poof", mix(note("noise", 0, length=0.25, volume=0.4, release=0.2),
                                 note("sine", 600, 150, 0.2, 0.3)))
    write("pimbo_cape", note("noise", 0, length=0.22, volume=0.3, attack=0.08, release=0.12))


if __name__ == "__main__":
    main()
