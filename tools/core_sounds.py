#!/usr/bin/env python3
"""Writes the sounds of the fixed screens, the checkpoints and the star music with tools/synth.py.

Run: python3 tools/core_sounds.py   (writes content/sounds/*.wav)
"""
import random

from synth import melody, mix, note, seq, write

BEAT = 60.0 / 168


def main():
    random.seed(11)
    # The checkpoint: a bright rising arpeggio with a shimmer on top.
    write("checkpoint", seq(*[note("square", f, length=0.07, volume=0.28, duty=0.25, release=0.02)
                              for f in (523, 659, 784, 1047)],
                        note("triangle", 1568, 2093, 0.3, 0.3, release=0.25)))
    # The disclaimer's confirm chime.
    write("disclaimer", seq(note("square", 784, length=0.08, volume=0.25, duty=0.5, release=0.02),
                            note("square", 1175, length=0.22, volume=0.25, duty=0.5, release=0.18)))
    # The lives screen: a short falling phrase, then a hopeful note.
    write("lose_life", melody([("G", 5, 0.5), ("E", 5, 0.5), ("C", 5, 0.5), ("-", 0, 0.25), ("D", 5, 0.5),
                               ("G", 5, 1.5)], BEAT, "square", 0.2, duty=0.25))
    # Star power: a fast loop over a driving bass; it loops, so it ends where it began.
    lead = [("C", 5, 0.5), ("C", 5, 0.5), ("C", 5, 0.5), ("D", 5, 0.5), ("C", 5, 0.5), ("-", 0, 0.5),
            ("E", 5, 0.5), ("G", 5, 0.5)] * 2 + \
           [("D", 5, 0.5), ("D", 5, 0.5), ("D", 5, 0.5), ("E", 5, 0.5), ("D", 5, 0.5), ("-", 0, 0.5),
            ("F", 5, 0.5), ("A", 5, 0.5)] * 2
    bass = [("C", 3, 0.5), ("C", 4, 0.5)] * 8 + [("D", 3, 0.5), ("D", 4, 0.5)] * 8
    write("star_music", mix(melody(lead, BEAT, "square", 0.15, duty=0.125),
                            melody(bass, BEAT, "triangle", 0.3)))


if __name__ == "__main__":
    main()
