#!/usr/bin/env python3
"""Writes the sounds of the menus with tools/synth.py: the hidden code's chime, a level button's start
blip, the intro card's whoosh into the level and the menu music.

Run: python3 tools/menu_sounds.py   (writes content/sounds/*.wav)
"""
from synth import melody, mix, note, seq, write

BEAT = 60.0 / 132


def main():
    # A recognised hidden code: a quick sparkle up two octaves.
    write("secret_code", seq(*[note("square", f, length=0.05, volume=0.22, duty=0.125, release=0.02)
                               for f in (784, 988, 1175, 1568, 1976)],
                         note("triangle", 2349, 3136, 0.25, 0.25, release=0.2)))
    # A level chosen to play.
    write("level_start", seq(note("square", 523, length=0.06, volume=0.25, duty=0.25, release=0.02),
                             note("square", 1047, length=0.16, volume=0.25, duty=0.25, release=0.12)))
    # The intro card hands over to the level: a rising sweep.
    write("level_enter", note("triangle", 220, 880, 0.45, 0.35, release=0.2))
    # The menus' music: a calm loop that ends where it began.
    lead = [("E", 5, 1), ("G", 5, 1), ("C", 6, 1), ("G", 5, 1), ("A", 5, 1), ("F", 5, 1), ("D", 5, 2),
            ("E", 5, 1), ("G", 5, 1), ("B", 5, 1), ("G", 5, 1), ("C", 6, 2), ("-", 0, 2)]
    bass = [("C", 3, 2), ("G", 3, 2), ("F", 3, 2), ("G", 3, 2), ("C", 3, 2), ("E", 3, 2), ("F", 3, 2),
            ("G", 3, 2)]
    write("menu_music", mix(melody(lead, BEAT, "square", 0.12, duty=0.25), melody(bass, BEAT, "triangle", 0.28)))


if __name__ == "__main__":
    main()
