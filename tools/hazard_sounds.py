#!/usr/bin/env python3
"""The sounds of the shelled enemy and the walking bomb, the shots and the hazards (cannon, arrow trap,
burner, big spike, banana, the hit effect), made with the shapes of tools/synth.py. Run from the repository
root: python3 tools/hazard_sounds.py (writes content/sounds/*.wav)
"""
import random

from synth import melody, mix, note, pitch, seq, write


def main():
    random.seed(21)
    write("shell_kick", seq(note("square", 900, 300, 0.05, 0.35, duty=0.25),
                            note("square", 600, 1200, 0.06, 0.3, duty=0.25)))
    write("shell_stomp", seq(note("square", 500, 160, 0.09, 0.35, duty=0.5)))
    write("fuse_prime", mix(note("noise", 0, length=0.35, volume=0.18, attack=0.01, release=0.1),
                            note("square", pitch("A", 5), length=0.08, volume=0.25, duty=0.125)))
    write("explosion", mix(note("noise", 0, length=0.7, volume=0.55, attack=0.002, release=0.6),
                           note("saw", 120, 35, 0.6, 0.4, release=0.4)))
    write("cannon_fire", mix(note("noise", 0, length=0.25, volume=0.45, release=0.2),
                             note("square", 160, 60, 0.2, 0.35)))
    write("dartfin_appear", seq(note("triangle", pitch("E", 5), length=0.05, volume=0.3),
                                note("triangle", pitch("B", 5), length=0.08, volume=0.3)))
    write("arrow_shoot", mix(note("noise", 0, length=0.1, volume=0.2, release=0.08),
                             note("sine", 1400, 700, 0.1, 0.25)))
    write("arrow_hit", seq(note("square", 260, 120, 0.05, 0.35, duty=0.25),
                           note("triangle", 900, 800, 0.08, 0.15)))
    write("burner_flame", mix(note("noise", 0, length=0.5, volume=0.3, attack=0.05, release=0.2),
                              note("saw", 90, 110, 0.5, 0.15, release=0.2)))
    write("spike_rise", mix(note("saw", 60, 240, 0.35, 0.35, release=0.1),
                            note("noise", 0, length=0.35, volume=0.15, release=0.1)))
    write("banana_slip", seq(note("sine", 1500, 300, 0.18, 0.35), note("sine", 300, 900, 0.12, 0.3)))
    write("hazard_hit", mix(note("noise", 0, length=0.12, volume=0.35, release=0.1),
                            note("square", 700, 200, 0.1, 0.3, duty=0.25)))

    spikes_theme()


def spikes_theme():
    """The World of Spikes' loop: a tense minor tune over a walking bass."""
    beat = 0.18
    tune = [("A", 4, 1), ("C", 5, 1), ("E", 5, 2), ("D", 5, 1), ("C", 5, 1), ("B", 4, 2),
            ("A", 4, 1), ("B", 4, 1), ("C", 5, 1), ("E", 5, 1), ("D", 5, 2), ("-", 0, 2),
            ("F", 5, 1), ("E", 5, 1), ("D", 5, 1), ("C", 5, 1), ("B", 4, 2), ("G#", 4, 2),
            ("A", 4, 2), ("E", 4, 2), ("A", 4, 4)]
    bass = [(n, 2, 2) for n in ("A", "E", "A", "E", "F", "C", "F", "C", "D", "A", "E", "E", "A", "E", "A", "A")]
    write("spikes_theme", mix(melody(tune * 2, beat, "square", 0.16, duty=0.25),
                              melody(bass * 2, beat, "triangle", 0.3)))


if __name__ == "__main__":
    main()
