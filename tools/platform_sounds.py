#!/usr/bin/env python3
"""The sounds of the moving and bouncing level pieces and the special blocks, made with the shapes of
tools/synth.py: the trampoline's boing, the swing's whoosh, the lift's hum and its clunk on arrival, the
three notes of the note block and the screen-clearing block's zap.
Run from the repository root: python3 tools/platform_sounds.py   (writes content/sounds/*.wav)
"""
import random

from synth import mix, note, pitch, seq, write


def main():
    random.seed(22)
    write("trampoline_boing", note("sine", 180, 520, 0.3, 0.6, release=0.12, vibrato=18))
    write("swing_whoosh", mix(note("noise", 0, length=0.35, volume=0.22, attack=0.15, release=0.18),
                              note("sine", 220, 140, 0.35, 0.12, attack=0.15, release=0.18)))
    write("lift_hum", note("triangle", 70, 70, 1.0, 0.25, attack=0.02, release=0.02, vibrato=6))
    write("lift_clunk", mix(note("noise", 0, length=0.08, volume=0.35, release=0.06),
                            note("square", 110, 70, 0.12, 0.3, duty=0.5, release=0.08)))
    for name, key in (("note_c", "C"), ("note_e", "E"), ("note_g", "G")):
        write(name, seq(note("triangle", pitch(key, 5), length=0.25, volume=0.5, release=0.2)))
    write("zuv_zap", seq(*[note("square", f, f * 0.5, 0.07, 0.3, duty=0.25, release=0.02)
                           for f in (1600, 1300, 1000, 800)],
                         note("noise", 0, length=0.3, volume=0.35, release=0.25)))


if __name__ == "__main__":
    main()
