#!/usr/bin/env python3
"""Writes the animation content of the form change and of the simple enemies: the transformation object's
clips (the old and the new look blinking in turn, the new one placed where the new form will stand), the
walker's state machine with its flattened and happy looks, the spike's landed look and the lava bubble's
flicker. Run from the repository root: python3 tools/combat_anim.py
"""
import json
import os

from pimbo_anim import PARAMETERS

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ANIM = os.path.join(ROOT, "content", "animations")

CHANGE_TIME = 1.0
BLINK = 0.1


def write(name, data):
    with open(os.path.join(ANIM, name), "w") as f:
        f.write(json.dumps(data, separators=(", ", ": ")))
        f.write("\n")


def blink_clip(new_height):
    """Old and new look in turn, faster towards the end, the new one holding for the last tenth."""
    old_keys, new_keys = [], []
    t, showing_old, step = 0.0, True, BLINK * 1.5
    while t < CHANGE_TIME - BLINK:
        old_keys.append([round(t, 3), showing_old])
        new_keys.append([round(t, 3), not showing_old])
        t += step
        step = max(0.05, step * 0.8)
        showing_old = not showing_old
    old_keys.append([round(CHANGE_TIME - BLINK, 3), False])
    new_keys.append([round(CHANGE_TIME - BLINK, 3), True])
    look = [{"time": 0, "path": p, "category": "idle", "label": "0"} for p in ("Old", "New")]
    return {"length": CHANGE_TIME, "loop": False, "sprites": look,
            "enabled": [{"path": "Old", "type": "SpriteRenderer", "keys": old_keys},
                        {"path": "New", "type": "SpriteRenderer", "keys": new_keys}],
            "positions": [{"path": "Old", "x": [[0, 0]], "y": [[0, 0]]},
                          {"path": "New", "x": [[0, 0]], "y": [[0, new_height]]}]}


def transformation():
    clips = {"SmallToTiny": 0.0, "BigToSmall": -0.5, "SmallToBig": 0.5, "BigToBig": 0.0}
    for name, height in clips.items():
        write(f"pimbo_transform_{name}.json", blink_clip(height))
    # A change that plays no clip (tiny to small) shows the old look for its second.
    write("pimbo_transform_hold.json", {
        "length": CHANGE_TIME, "loop": True,
        "sprites": [{"time": 0, "path": "Old", "category": "idle", "label": "0"}],
        "enabled": [{"path": "Old", "type": "SpriteRenderer", "keys": [[0, True]]},
                    {"path": "New", "type": "SpriteRenderer", "keys": [[0, False]]}]})
    states = [{"name": "Hold", "clip": "animations/pimbo_transform_hold.json"}]
    states += [{"name": n, "clip": f"animations/pimbo_transform_{n}.json"} for n in clips]
    # It carries a player component, which writes the player's parameters too.
    params = [{"name": n, "type": t} for n, t in PARAMETERS]
    write("pimbo_transform.controller.json",
          {"parameters": params, "layers": [{"name": "Base", "default": "Hold", "states": states, "transitions": []}]})


def walker():
    write("walker_walk.json", {"loop": True, "frameRate": 6, "sheet": "sprites/walker.json",
                               "frames": ["walk_0", "walk_1"]})
    write("walker_crushed.json", {"loop": False, "length": 0.1, "sprites": [
        {"time": 0, "sprite": "sprites/walker.json#flat"}]})
    write("walker_happy.json", {"loop": False, "length": 0.4, "sprites": [
        {"time": t, "sprite": "sprites/walker.json#walk_%d" % (i % 2)} for i, t in enumerate((0, 0.1, 0.2, 0.3))]})
    write("walker.controller.json", {
        "parameters": [{"name": "isCrushed", "type": "bool"}, {"name": "happy", "type": "trigger"}],
        "layers": [{"name": "Base", "default": "walk", "states": [
            {"name": "walk", "clip": "animations/walker_walk.json"},
            {"name": "crushed", "clip": "animations/walker_crushed.json"},
            {"name": "happy", "clip": "animations/walker_happy.json"}],
            "transitions": [
                {"from": "any", "to": "crushed", "conditions": [{"parameter": "isCrushed", "mode": "if"}],
                 "canTransitionToSelf": False},
                {"from": "walk", "to": "happy", "conditions": [{"parameter": "happy", "mode": "if"}]},
                {"from": "happy", "to": "walk", "hasExitTime": True, "exitTime": 1}]}]})


def spike():
    write("spike_hang.json", {"loop": False, "length": 0.1,
                              "sprites": [{"time": 0, "sprite": "sprites/falling_spike.json#hang"}]})
    write("spike_landed.json", {"loop": False, "length": 0.1,
                                "sprites": [{"time": 0, "sprite": "sprites/falling_spike.json#landed"}]})
    write("falling_spike.controller.json", {
        "parameters": [{"name": "hasFallen", "type": "bool"}],
        "layers": [{"name": "Base", "default": "hang", "states": [
            {"name": "hang", "clip": "animations/spike_hang.json"},
            {"name": "landed", "clip": "animations/spike_landed.json"}],
            "transitions": [{"from": "hang", "to": "landed",
                             "conditions": [{"parameter": "hasFallen", "mode": "if"}]}]}]})


def lava_bubble():
    write("lava_bubble_flicker.json", {"loop": True, "frameRate": 8, "sheet": "sprites/lava_bubble.json",
                                       "frames": ["bubble_0", "bubble_1"]})
    write("lava_bubble.controller.json", {"parameters": [], "layers": [{"name": "Base", "default": "flicker", "states": [
        {"name": "flicker", "clip": "animations/lava_bubble_flicker.json"}], "transitions": []}]})


def main():
    transformation()
    walker()
    spike()
    lava_bubble()
    print("form change and enemy animations written")


if __name__ == "__main__":
    main()
