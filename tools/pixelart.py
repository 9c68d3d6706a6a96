#!/usr/bin/env python3
"""Turns text pixel grids into PNG sprite sheets with a JSON description beside them.

A source file (tools/art/NAME.txt) reads:

    size 16 16          frame width and height in pixels
    ppu 16              pixels per world unit
    pivot 0.5 0         pivot of every frame (fractions from the bottom-left)
    columns 8           frames per row of the sheet (optional)
    color k #1d1b24     a palette entry: one character, a colour (#rrggbb or #rrggbbaa)
    frame idle_0        a frame: the next `height` lines are its rows, one character a pixel
    ................
    border idle_0 4 4 4 4   optional slice borders (left bottom right top) of a frame

'.' and ' ' are transparent. Writes content/sprites/NAME.png and content/sprites/NAME.json.
Run: python3 tools/pixelart.py [NAME ...]   (all sources when no name is given)
"""
import json
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "tools", "art")
OUT = os.path.join(ROOT, "content", "sprites")


def write_source(name, comment, size, pivot, columns, palette, frames, ppu=16):
    """Writes the source tools/art/<name>.txt in the form above: a comment line, the frame size, pivot,
    columns, the palette [(char, colour)] and the frames [(name, grid with rows())]."""
    w, h = size
    lines = [f"# {comment}", f"size {w} {h}", f"ppu {ppu}", f"pivot {pivot}", f"columns {columns}"]
    lines += [f"color {c} {v}" for c, v in palette]
    for frame_name, grid in frames:
        lines.append(f"frame {frame_name}")
        lines += grid.rows()
    with open(os.path.join(ART, name + ".txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"{name}: written")


def parse_color(text):
    text = text.lstrip("#")
    if len(text) == 6:
        text += "ff"
    return tuple(int(text[i:i + 2], 16) for i in range(0, 8, 2))


def write_png(path, width, height, rgba_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def load_source(path):
    sheet = {"size": (16, 16), "ppu": 16, "pivot": (0.5, 0.5), "columns": 8, "palette": {}, "frames": [], "borders": {}}
    with open(path) as f:
        lines = [l.rstrip("\n") for l in f]
    i = 0
    while i < len(lines):
        line = lines[i]
        words = line.split()
        i += 1
        if not words or words[0].startswith("#"):
            continue
        key = words[0]
        if key == "size":
            sheet["size"] = (int(words[1]), int(words[2]))
        elif key == "ppu":
            sheet["ppu"] = float(words[1])
        elif key == "pivot":
            sheet["pivot"] = (float(words[1]), float(words[2]))
        elif key == "columns":
            sheet["columns"] = int(words[1])
        elif key == "color":
            sheet["palette"][words[1]] = parse_color(words[2])
        elif key == "border":
            sheet["borders"][words[1]] = [float(w) for w in words[2:6]]
        elif key == "frame":
            w, h = sheet["size"]
            rows = [lines[i + k].ljust(w, ".")[:w] for k in range(h)]
            i += h
            sheet["frames"].append((words[1], rows))
        else:
            raise SystemExit(f"{path}:{i}: unknown line '{line}'")
    return sheet


def build(name):
    sheet = load_source(os.path.join(ART, name + ".txt"))
    w, h = sheet["size"]
    frames = sheet["frames"]
    cols = min(sheet["columns"], max(1, len(frames)))
    rows_n = (len(frames) + cols - 1) // cols
    width, height = cols * w, rows_n * h
    pixels = [[0, 0, 0, 0] * width for _ in range(height)]
    sprites = []
    for index, (frame_name, rows) in enumerate(frames):
        ox, oy = (index % cols) * w, (index // cols) * h
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch in ". ":
                    continue
                if ch not in sheet["palette"]:
                    raise SystemExit(f"{name}: frame {frame_name} uses '{ch}', which has no colour")
                pixels[oy + y][(ox + x) * 4:(ox + x) * 4 + 4] = sheet["palette"][ch]
        entry = {"name": frame_name, "rect": [ox, oy, w, h]}
        if frame_name in sheet["borders"]:
            entry["border"] = sheet["borders"][frame_name]
        sprites.append(entry)
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, name + ".png"), width, height, pixels)
    desc = {"image": name + ".png", "pixelsPerUnit": sheet["ppu"], "pivot": list(sheet["pivot"]), "sprites": sprites}
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(desc, f, indent=1)
        f.write("\n")
    print(f"{name}: {len(frames)} frames, {width}x{height}")


def main():
    names = sys.argv[1:] or sorted(n[:-4] for n in os.listdir(ART) if n.endswith(".txt"))
    for n in names:
        build(n)


if __name__ == "__main__":
    main()
