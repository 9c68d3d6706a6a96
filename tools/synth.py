#!/usr/bin/env python3
"""A small parameterised synthesiser: writes the game's sounds as 16-bit mono WAV files.

Each sound is a list of notes; a note has a wave (square, triangle, saw, sine, noise), a start and end
frequency (a slide), a length, a duty cycle for squares, and an attack/decay envelope. Music is notes on
a few voices mixed together. Run: python3 tools/synth.py   (writes content/sounds/*.wav)
"""
import math
import os
import random
import struct
import wave

RATE = 44100
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "sounds")


def osc(wave_kind, phase, duty=0.5):
    p = phase % 1.0
    if wave_kind == "square":
        return 1.0 if p < duty else -1.0
    if wave_kind == "triangle":
        return 4.0 * p - 1.0 if p < 0.5 else 3.0 - 4.0 * p
    if wave_kind == "saw":
        return 2.0 * p - 1.0
    if wave_kind == "sine":
        return math.sin(2.0 * math.pi * p)
    return random.uniform(-1.0, 1.0)


def note(wave_kind="square", f0=440.0, f1=None, length=0.1, volume=0.5, duty=0.5, attack=0.005, release=0.05,
         vibrato=0.0):
    f1 = f0 if f1 is None else f1
    n = int(length * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        k = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** k if f0 > 0 and f1 > 0 else f0
        if vibrato:
            f *= 1.0 + 0.01 * math.sin(2 * math.pi * vibrato * t)
        phase += f / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= min(1.0, (length - t) / release) if release > 0 else 1.0
        out.append(osc(wave_kind, phase, duty) * volume * max(0.0, env))
    return out


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def write(name, samples):
    os.makedirs(OUT, exist_ok=True)
    with wave.open(os.path.join(OUT, name + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))
    print(f"{name}: {len(samples) / RATE:.2f} s")


NOTE = {n: 440.0 * 2 ** ((i - 9) / 12) for i, n in enumerate(["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"])}


def pitch(name, octave):
    return NOTE[name] * 2 ** (octave - 4)


def melody(notes, beat, wave_kind, volume, duty=0.5):
    out = []
    for n, octave, beats in notes:
        length = beats * beat
        if n == "-":
            out.extend([0.0] * int(length * RATE))
        else:
            out.extend(note(wave_kind, pitch(n, octave), length=length, volume=volume, duty=duty, release=0.03))
    return out


def main():
    random.seed(7)
    write("jump", note("square", 260, 720, 0.18, 0.35, duty=0.25, release=0.06))
    write("coin", seq(note("square", 988, length=0.06, volume=0.3, duty=0.5, release=0.01),
                      note("square", 1319, length=0.25, volume=0.3, duty=0.5, release=0.2)))
    write("stomp", seq(note("noise", 0, length=0.05, volume=0.4), note("triangle", 300, 90, 0.12, 0.6)))
    write("bump", note("triangle", 180, 120, 0.1, 0.7, release=0.05))
    write("powerup", seq(*[note("square", f, f * 1.06, 0.06, 0.3, duty=0.25, release=0.01)
                           for f in (392, 494, 587, 784, 988, 1175, 1568)]))
    write("hurt", note("saw", 600, 150, 0.35, 0.3, release=0.1, vibrato=30))
    # The level's low-time warning: three quick rising triplets and a long high note.
    triplet = [note("square", f, length=0.07, volume=0.3, duty=0.5, release=0.01) for f in (880, 1175, 1568)]
    write("time_warning", seq(*(triplet * 3), [0.0] * int(0.05 * RATE),
                              note("square", 1760, length=0.25, volume=0.28, duty=0.5, release=0.08)))
    # A defeated object flung out of the level: a sharp hit, then a falling whistle.
    write("knock_away", seq(note("square", 220, length=0.04, volume=0.4, release=0.01),
                            *[note("triangle", f, length=0.025, volume=0.3, release=0.005) for f in range(1400, 500, -100)]))
    beat = 60.0 / 140
    # An original bouncy tune in C major, eight bars.
    lead = [("C", 5, 1), ("E", 5, 0.5), ("G", 5, 0.5), ("A", 5, 1), ("G", 5, 1),
            ("F", 5, 0.5), ("E", 5, 0.5), ("D", 5, 1), ("-", 0, 0.5), ("G", 4, 0.5), ("D", 5, 1),
            ("E", 5, 1), ("C", 5, 0.5), ("A", 4, 0.5), ("C", 5, 1), ("D", 5, 1),
            ("E", 5, 1.5), ("D", 5, 0.5), ("C", 5, 2),
            ("A", 4, 1), ("C", 5, 0.5), ("F", 5, 0.5), ("E", 5, 1), ("C", 5, 1),
            ("D", 5, 0.5), ("E", 5, 0.5), ("F", 5, 1), ("A", 5, 1), ("G", 5, 1),
            ("E", 5, 0.5), ("G", 5, 0.5), ("C", 6, 1), ("B", 5, 0.5), ("G", 5, 0.5), ("A", 5, 1),
            ("G", 5, 1), ("D", 5, 1), ("C", 5, 2)]
    bass = ([("C", 3, 1), ("G", 2, 1)] * 2 + [("G", 2, 1), ("D", 3, 1)] * 2 + [("A", 2, 1), ("E", 3, 1)] * 2 +
            [("C", 3, 1), ("G", 2, 1)] * 2) * 2
    lead_pcm = melody(lead, beat, "square", 0.16, duty=0.25)
    bass_pcm = melody(bass, beat, "triangle", 0.3)
    write("music_theme", mix(lead_pcm, bass_pcm))


if __name__ == "__main__":
    main()
