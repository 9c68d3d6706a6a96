#!/usr/bin/env python3
"""Writes the three bosses' sounds with tools/synth.py.

Run: python3 tools/boss_sounds.py   (writes content/sounds/*.wav)
"""
import random

from synth import mix, note, seq, write


def main():
    random.seed(25)
    # The walking boss: a heavy stomp, its jump and landing, and the dash's spring.
    write("boss_stomp", seq(note("square", 520, 180, 0.14, 0.3, duty=0.5, release=0.05),
                            note("noise", 200, 80, 0.12, 0.25, release=0.08)))
    write("boss_jump", note("square", 180, 420, 0.2, 0.22, duty=0.25, release=0.05))
    write("boss_land", note("noise", 140, 50, 0.3, 0.45, release=0.25))
    write("boss_dash_jump", seq(note("square", 300, 900, 0.16, 0.22, duty=0.125, release=0.04),
                                note("triangle", 900, 600, 0.12, 0.2, release=0.08)))
    # The wizard: its cast, its glide and the shot's puff.
    write("wizard_shoot", mix(note("triangle", 1200, 2400, 0.18, 0.22, release=0.1),
                              note("square", 600, 1200, 0.18, 0.08, duty=0.125, release=0.1)))
    write("wizard_move", note("triangle", 400, 800, 0.35, 0.18, release=0.2))
    write("magic_poof", note("noise", 900, 300, 0.2, 0.25, release=0.15))
    # The giant crusher: the rumble of its fall, the landing and its boom, its hurt cry, the flip back and the
    # launched player's whoosh.
    write("giant_fall", note("noise", 240, 120, 0.6, 0.18, release=0.1))
    write("giant_land", note("noise", 110, 40, 0.5, 0.55, release=0.4))
    write("giant_boom", mix(note("triangle", 70, 35, 0.8, 0.5, release=0.6), note("noise", 90, 30, 0.6, 0.3, release=0.5)))
    write("giant_hurt", seq(note("square", 700, 300, 0.18, 0.25, duty=0.5, release=0.05),
                            note("square", 500, 200, 0.2, 0.22, duty=0.5, release=0.1)))
    write("giant_flip_back", note("square", 200, 500, 0.25, 0.2, duty=0.25, release=0.1))
    write("pimbo_launched", note("triangle", 300, 1600, 0.4, 0.25, release=0.15))


if __name__ == "__main__":
    main()
