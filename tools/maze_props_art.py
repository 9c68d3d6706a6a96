#!/usr/bin/env python3
"""Draws the mazes' props as text pixel grids for tools/pixelart.py and writes their clips, state machines
and effect templates: the wishing stone of the tiny maze (dark, then glowing once the player reaches it),
its sparkle, the sliding stone bridge, the April Fools chest (shut, then open and empty) and the joke sign.

Run from the repository root:
    python3 tools/maze_props_art.py && python3 tools/pixelart.py maze_props
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "tools", "art")
ANIM = os.path.join(ROOT, "content", "animations")
TEMPLATES = os.path.join(ROOT, "content", "templates", "effects")
SHEET = "sprites/maze_props.json"
W = H = 16

PALETTE = [
    ("k", "#1b1a26"), ("s", "#a8a4b8"), ("S", "#6c687c"), ("l", "#d4d0e0"),  # outline, stone
    ("g", "#3a8a5a"), ("G", "#1f5a38"), ("y", "#ffe14a"), ("Y", "#f0a020"), ("w", "#fffbe0"),  # gem, glow
    ("b", "#9a6a30"), ("B", "#5e3a1a"), ("m", "#d8b040"), ("d", "#2a1a10"),  # wood, brass, inside
    ("r", "#e04040"), ("p", "#ff9fd0"),  # sign letters, pink
]


class Canvas:
    def __init__(self):
        self.px = [["."] * W for _ in range(H)]

    def put(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[H - 1 - y][x] = c  # y counts from the bottom

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def outline(self):
        solid = [[c != "." for c in row] for row in self.px]
        for r in range(H):
            for c in range(W):
                if not solid[r][c] and any(0 <= r + dr < H and 0 <= c + dc < W and solid[r + dr][c + dc]
                                           for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    self.px[r][c] = "k"
        return self

    def rows(self):
        return ["".join(r) for r in self.px]


def stone(lit):
    cv = Canvas()
    cv.rect(3, 1, 12, 2, "S")  # foot
    cv.rect(4, 3, 11, 11, "s")  # pillar
    cv.rect(4, 3, 5, 11, "l")
    cv.rect(10, 3, 11, 11, "S")
    cv.rect(5, 12, 10, 12, "s")
    cv.rect(6, 13, 9, 13, "S")
    gem, shade = ("y", "Y") if lit else ("g", "G")
    cv.rect(6, 6, 9, 9, gem)
    cv.rect(8, 6, 9, 7, shade)
    if lit:
        cv.put(6, 9, "w")
        for x, y in ((2, 8), (13, 8), (7, 15), (1, 12), (14, 12)):
            cv.put(x, y, "y")
    return cv.outline()


def sparkle(step):
    cv = Canvas()
    r = 2 + step * 2
    for i in range(-r, r + 1):
        cv.put(8 + i, 8, "y" if abs(i) > 1 else "w")
        cv.put(8, 8 + i, "y" if abs(i) > 1 else "w")
    cv.rect(7, 7, 9, 9, "w")
    return cv


def bridge():
    cv = Canvas()
    cv.rect(0, 9, 15, 15, "s")
    cv.rect(0, 15, 15, 15, "l")
    cv.rect(0, 9, 15, 9, "S")
    for x in (0, 5, 10):
        cv.rect(x, 10, x, 14, "S")
    return cv


def chest(open_):
    cv = Canvas()
    cv.rect(1, 1, 14, 7, "b")
    cv.rect(1, 1, 14, 1, "B")
    cv.rect(1, 7, 14, 7, "B")
    if open_:
        cv.rect(2, 6, 13, 7, "d")  # empty inside
        cv.rect(1, 8, 14, 13, "B")  # lid thrown back
        cv.rect(2, 9, 13, 12, "b")
    else:
        cv.rect(1, 8, 14, 11, "b")
        cv.rect(1, 8, 14, 8, "B")
        cv.rect(7, 6, 8, 9, "m")
    return cv.outline()


def sign():
    cv = Canvas()
    cv.rect(7, 1, 8, 6, "B")  # post
    cv.rect(1, 7, 14, 14, "p")
    # "?!" on the board
    for x, y in ((4, 13), (5, 13), (6, 12), (5, 11), (5, 10), (5, 8)):
        cv.put(x, y, "r")
    for y in (13, 12, 11, 10, 8):
        cv.put(10, y, "r")
    return cv.outline()


FRAMES = [("stone_dark", stone(False)), ("stone_lit", stone(True)), ("sparkle_0", sparkle(0)),
          ("sparkle_1", sparkle(1)), ("sparkle_2", sparkle(2)), ("bridge", bridge()), ("chest_shut", chest(False)),
          ("chest_open", chest(True)), ("sign", sign())]


def write_json(path, data):
    with open(path, "w") as f:
        json.dump(data, f)
        f.write("\n")


def clip(name, frames, rate=1, loop=True):
    write_json(os.path.join(ANIM, name + ".json"), {"loop": loop, "frameRate": rate, "sheet": SHEET,
                                                     "frames": frames})


def two_state(name, rest, active):
    """A prop that rests until its "Activate" trigger, then stays in its active look."""
    clip(name + "_rest", [rest])
    clip(name + "_active", [active])
    write_json(os.path.join(ANIM, name + ".controller.json"), {
        "parameters": [{"name": "Activate", "type": "trigger"}],
        "layers": [{"name": "Base", "default": "rest",
                    "states": [{"name": "rest", "clip": "animations/%s_rest.json" % name},
                               {"name": "active", "clip": "animations/%s_active.json" % name}],
                    "transitions": [{"from": "rest", "to": "active",
                                     "conditions": [{"parameter": "Activate"}]}]}]})


def main():
    lines = ["# The mazes' props. Made by tools/maze_props_art.py.", "size %d %d" % (W, H), "ppu 16",
             "pivot 0.5 0.5", "columns 4"] + ["color %s %s" % cv for cv in PALETTE]
    for name, cv in FRAMES:
        lines.append("frame " + name)
        lines += cv.rows()
    with open(os.path.join(ART, "maze_props.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    two_state("wish_stone", "stone_dark", "stone_lit")
    two_state("fools_chest", "chest_shut", "chest_open")
    clip("sparkle", ["sparkle_0", "sparkle_1", "sparkle_2"], rate=10, loop=False)
    write_json(os.path.join(ANIM, "sparkle.controller.json"), {
        "parameters": [], "layers": [{"name": "Base", "default": "burst",
                                      "states": [{"name": "burst", "clip": "animations/sparkle.json"}]}]})
    write_json(os.path.join(TEMPLATES, "Sparkle.json"), {"objects": [{"id": 1, "name": "Sparkle", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": SHEET + "#sparkle_0", "sortingOrder": 20}},
        {"type": "Animator", "fields": {"controller": "animations/sparkle.controller.json"}},
        {"type": "AudioSource", "fields": {"clip": "sounds/wish_sparkle.wav", "playOnAwake": True,
                                           "outputAudioMixerGroup": "SFX"}},
        {"type": "DestroyByTime", "fields": {"destroyTime": 0.3}}]}]})
    print("maze props written")


if __name__ == "__main__":
    main()
