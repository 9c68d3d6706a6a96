#!/usr/bin/env python3
"""Draws a one-page map of each level as docs/maps/<scene>.png: the program's screenshots of the level seen
from a fixed camera, one screen at a time from left to right, stitched side by side.

Each view is a copy of the level scene with the camera held still (no follow, no zones) and the heads-up
display switched off, in a content folder of its own that links to everything else in content/.

    python3 tools/levels/make_maps.py [SCENE ...] [--program build/release/pimbo]
"""
import argparse
import copy
import json
import os
import struct
import subprocess
import tempfile
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LEVELS = ["WUQ1-1", "TinyGrubbinMaze", "HowWillPimboEscapeThisMaze", "PimboWinMaze", "TheGreatPyramidofGrubbin",
          "TheWorldofSpikes", "CoinDoorsMaze"]
VIEW_WIDTH = 26.667  # units the 1280-pixel screenshot shows at the level camera's size
MAP_SCALE = 2  # the map keeps every second pixel


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and kind in (2, 6), "8-bit RGB or RGBA screenshots only"
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        ftype, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            a = cur[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                cur[i] = (cur[i] + a) & 255
            elif ftype == 2:
                cur[i] = (cur[i] + b) & 255
            elif ftype == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(cur[j:j + 3]) for j in range(0, stride, bpp))
        rows[-1] = b"".join(rows[-1])
        prev = cur
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + r for r in rows)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xffffffff)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def view_scene(scene, x):
    scene = copy.deepcopy(scene)
    for obj in scene["objects"]:
        if obj.get("tag") == "MainCamera":
            obj["position"] = [x, obj["position"][1], obj["position"][2]]
            obj["components"] = [c for c in obj["components"] if c["type"] in ("Camera", "AudioListener")]
        # Neither the heads-up display nor an iris still closed over the level's first frames.
        if obj["name"] == "LevelUI" or any(c["type"] == "CircleTransition" for c in obj.get("components", [])):
            obj["active"] = False
    return scene


def level_width(scene):
    for obj in scene["objects"]:
        for c in obj.get("components", []):
            if c["type"] == "Tilemap" and obj["name"] == "Ground":
                return len(c["fields"]["rows"][0])
    raise SystemExit("no Ground tilemap")


def load_level(name):
    with open(os.path.join(ROOT, "content", "scenes", name + ".json")) as f:
        return json.load(f)


def content_folder(work):
    """A content folder in `work` that links to everything in content/, with room for scenes of its own."""
    content = os.path.join(work, "content")
    os.makedirs(os.path.join(content, "scenes"), exist_ok=True)
    for entry in os.listdir(os.path.join(ROOT, "content")):
        if entry != "scenes" and not os.path.exists(os.path.join(content, entry)):
            os.symlink(os.path.join(ROOT, "content", entry), os.path.join(content, entry))
    for entry in os.listdir(os.path.join(ROOT, "content", "scenes")):
        target = os.path.join(content, "scenes", entry)
        if not os.path.exists(target):
            os.symlink(os.path.join(ROOT, "content", "scenes", entry), target)
    return content


def screenshot(program, work, scene, x, png):
    """The program's picture of `scene` from a still camera at x, after two frames."""
    content = content_folder(work)
    view = "MapView"
    path = os.path.join(content, "scenes", view + ".json")
    if os.path.lexists(path):
        os.remove(path)
    with open(path, "w") as f:
        json.dump(view_scene(scene, x), f)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    subprocess.run([program, "--headless", "--content", content, "--scene", view, "--frames", "2",
                    "--prefs", os.path.join(work, "prefs"), "--screenshot", png], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)


def make_map(name, program, work):
    scene = load_level(name)
    width = level_width(scene)
    shots = []
    x = VIEW_WIDTH / 2
    while True:
        x = min(x, width - VIEW_WIDTH / 2)
        png = os.path.join(work, "view%d.png" % len(shots))
        screenshot(program, work, scene, x, png)
        shots.append((x, png))
        if x >= width - VIEW_WIDTH / 2:
            break
        x += VIEW_WIDTH
    w, h, _ = read_png(shots[0][1])
    per_unit = w / VIEW_WIDTH
    total = int(round(width * per_unit))
    canvas = [bytearray(total * 3) for _ in range(h)]
    for x, png in shots:
        _, _, rows = read_png(png)
        left = int(round((x - VIEW_WIDTH / 2) * per_unit))
        for y in range(h):
            n = min(w, total - left)
            canvas[y][left * 3:(left + n) * 3] = rows[y][:n * 3]
    small = [bytes(b"".join(bytes(r[i * 3:i * 3 + 3]) for i in range(0, total, MAP_SCALE))) for r in canvas[::MAP_SCALE]]
    out = os.path.join(ROOT, "docs", "maps", name + ".png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    write_png(out, len(small[0]) // 3, len(small), small)
    print("wrote", os.path.relpath(out, ROOT), "from", len(shots), "views")


def run_for_scenes(default, make):
    """The command line of the level tools: the scenes (all of `default` when none is named) and the program;
    `make(name, program, work)` is called for each with a fresh work folder."""
    parser = argparse.ArgumentParser()
    parser.add_argument("scenes", nargs="*", default=default)
    parser.add_argument("--program", default=os.path.join(ROOT, "build", "release", "pimbo"))
    args = parser.parse_args()
    for name in args.scenes:
        with tempfile.TemporaryDirectory() as work:
            make(name, args.program, work)


def main():
    run_for_scenes(LEVELS, make_map)


if __name__ == "__main__":
    main()
