#!/usr/bin/env python3
"""The sounds of the trigger zones, made with the shapes of tools/synth.py: the hidden room's own music (a
short, hushed loop in A minor), the rumble of a gate sinking into the ground and the chime of a room found.
Run from the repository root: python3 tools/zone_sounds.py   (writes content/sounds/*.wav)
"""
import random

from synth import melody, mix, note, pitch, seq, write


def secret_theme():
    beat = 60.0 / 96
    lead = [("A", 4, 1), ("C", 5, 0.5), ("E", 5, 0.5), ("D", 5, 1), ("C", 5, 1),
            ("B", 4, 1), ("G", 4, 0.5), ("B", 4, 0.5), ("E", 5, 2),
            ("F", 5, 1), ("E", 5, 0.5), ("C", 5, 0.5), ("D", 5, 1), ("B", 4, 1),
            ("C", 5, 1), ("B", 4, 0.5), ("G#", 4, 0.5), ("A", 4, 2)]
    bass = [("A", 2, 2), ("E", 3, 2), ("G", 2, 2), ("E", 3, 2), ("F", 2, 2), ("D", 3, 2), ("E", 2, 2), ("A", 2, 2)]
    # A soft echo of the lead a beat late, an octave down.
    echo = [("-", 0, 1)] + [(n, o - 1, b) for n, o, b in lead][:-1]
    return mix(melody(lead, beat, "triangle", 0.22), melody(echo, beat, "sine", 0.08),
               melody(bass, beat, "square", 0.09, duty=0.125))


def main():
    random.seed(124)
    write("secret_theme", secret_theme())
    write("gate_rumble", mix(note("noise", 0, length=0.9, volume=0.3, attack=0.1, release=0.4),
                             note("square", 55, 40, 0.9, 0.25, duty=0.5, attack=0.1, release=0.4)))
    write("secret_found", seq(*[note("triangle", pitch(n, o), length=0.08, volume=0.35, release=0.03)
                                for n, o in (("E", 5), ("G#", 5), ("B", 5))],
                              note("triangle", pitch("E", 6), length=0.35, volume=0.35, release=0.25)))


if __name__ == "__main__":
    main()
