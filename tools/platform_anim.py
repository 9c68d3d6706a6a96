#!/usr/bin/env python3
"""Writes the clips and state machines of the bouncing and moving level pieces into content/animations/:
the trampolines' squash on "Bounce", the belt's running middle piece (its bool "direction") and the
falling donut block's shake. Run from the repository root: python3 tools/platform_anim.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "animations")
SHEET = "sprites/platform_pieces.json"


def write(name, data):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(data, f)
        f.write("\n")
    print("wrote", name)


def trampoline(kind):
    rest, squash = kind, kind + "_squash"
    write(kind + "_rest", {"loop": True, "frameRate": 1, "sheet": SHEET, "frames": [rest]})
    write(kind + "_bounce", {"loop": False, "frameRate": 12, "sheet": SHEET, "frames": [squash, squash, rest]})
    write(kind + ".controller", {
        "parameters": [{"name": "Bounce", "type": "trigger"}],
        "layers": [{"name": "Base", "default": "rest",
                    "states": [{"name": "rest", "clip": "animations/%s_rest.json" % kind},
                               {"name": "bounce", "clip": "animations/%s_bounce.json" % kind}],
                    "transitions": [{"from": "any", "to": "bounce", "conditions": [{"parameter": "Bounce"}]},
                                    {"from": "bounce", "to": "rest", "hasExitTime": True, "exitTime": 1}]}]})


def belt():
    def run(frames):
        return {"loop": True, "length": 0.2,
                "sprites": [{"time": 0.1 * i, "path": "Middle", "sprite": SHEET + "#" + f} for i, f in enumerate(frames)]}
    write("belt_run_left", run(["belt_middle_1", "belt_middle_0"]))
    write("belt_run_right", run(["belt_middle_0", "belt_middle_1"]))
    write("belt.controller", {
        "parameters": [{"name": "direction", "type": "bool"}],
        "layers": [{"name": "Base", "default": "left",
                    "states": [{"name": "left", "clip": "animations/belt_run_left.json"},
                               {"name": "right", "clip": "animations/belt_run_right.json"}],
                    "transitions": [{"from": "left", "to": "right", "conditions": [{"parameter": "direction"}]},
                                    {"from": "right", "to": "left",
                                     "conditions": [{"parameter": "direction", "mode": "ifNot"}]}]}]})


def donut():
    write("donut_shake", {"loop": True, "length": 0.12,
                          "positions": [{"path": "Look", "x": [[0, 0], [0.03, 0.06], [0.09, -0.06], [0.12, 0]]}]})
    write("donut.controller", {"layers": [{"name": "Base", "states": [
        {"name": "shake", "clip": "animations/donut_shake.json"}]}]})


def main():
    trampoline("trampoline")
    trampoline("trampoline_side")
    belt()
    donut()


if __name__ == "__main__":
    main()
