#!/usr/bin/env python3
"""The mazes' sounds, made with the shapes of tools/synth.py: the wishing stone's chime and its sparkles, the
empty chest's sad trombone and the shadowy double's sting.
Run from the repository root: python3 tools/maze_sounds.py   (writes content/sounds/*.wav)
"""
import random

from synth import mix, note, pitch, seq, write


def main():
    random.seed(29)
    write("wish_chime", mix(seq(*[note("sine", pitch(n, o), length=0.12, volume=0.3, release=0.08)
                                  for n, o in (("C", 6), ("G", 5), ("E", 6), ("C", 7))]),
                            note("triangle", pitch("C", 5), length=0.6, volume=0.15, attack=0.05, release=0.4)))
    write("wish_sparkle", seq(note("sine", 2400, 3200, 0.05, 0.18, release=0.02),
                              note("sine", 3200, 2600, 0.08, 0.12, release=0.06)))
    # Four falling notes, the last one bent and held: the joke is on the player.
    write("fools_wahwah", seq(*[note("saw", pitch(n, o), length=0.28, volume=0.22, release=0.06, vibrato=4)
                                for n, o in (("D", 4), ("C#", 4), ("C", 4))],
                              note("saw", pitch("B", 3), pitch("A#", 3), 0.9, 0.22, release=0.4, vibrato=9)))
    write("bad_pimbo", seq(note("square", 220, 110, 0.15, 0.25, duty=0.25, release=0.03),
                           note("saw", 165, 82, 0.4, 0.22, release=0.25, vibrato=12)))


if __name__ == "__main__":
    main()
