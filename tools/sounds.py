#!/usr/bin/env python3
"""Makes the game's sound effects with a tiny synthesiser and writes them as WAV files to content/sounds/.

Each sound is a list of notes (frequency in Hz, seconds, wave shape, volume); a short attack and release
keep the notes from clicking. Run: python3 tools/sounds.py [NAME ...]   (all sounds when no name is given)
"""
import math
import os
import struct
import sys
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "sounds")
RATE = 22050


def wave_value(shape, phase):
    if shape == "square":
        return 1.0 if phase % 1.0 < 0.5 else -1.0
    if shape == "triangle":
        p = phase % 1.0
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    return math.sin(2.0 * math.pi * phase)


def render(notes):
    samples = []
    for freq, seconds, shape, volume in notes:
        count = int(seconds * RATE)
        edge = max(1, int(0.005 * RATE))
        for i in range(count):
            envelope = min(1.0, i / edge, (count - i) / edge)
            value = 0.0 if freq <= 0 else wave_value(shape, freq * i / RATE)
            samples.append(value * volume * envelope)
    return samples


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


# The low-time warning: three quick rising triplets, urgent but short.
SOUNDS = {
    "time_warning": [(n, 0.07, "square", 0.35) for n in (880, 1175, 1568)] * 3 + [(0, 0.05, "sine", 0)] +
                    [(1760, 0.25, "square", 0.3)],
    # A defeated object flung out of the level: a sharp hit, then a falling whistle.
    "knock_away": [(220, 0.04, "square", 0.4)] + [(f, 0.025, "triangle", 0.3) for f in range(1400, 500, -100)],
}


def main(names):
    os.makedirs(OUT, exist_ok=True)
    for name in names or sorted(SOUNDS):
        path = os.path.join(OUT, name + ".wav")
        write_wav(path, render(SOUNDS[name]))
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main(sys.argv[1:])
