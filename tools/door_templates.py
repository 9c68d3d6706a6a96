#!/usr/bin/env python3
"""Writes the templates and animations of the doors, the coin door, the key, the spent coin and the wings:
templates/level/{Door,LockedDoor,CoinDoor}.json, templates/items/Key.json, templates/effects/SpentCoin.json
and the door and wing state machines in animations/.

Run from the repository root after tools/door_art.py and tools/pixelart.py doors keys:
python3 tools/door_templates.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "scenes"))
from ui import write_json  # noqa: E402

DOORS = "sprites/doors.json#"
KEYS = "sprites/keys.json#"
STAR = "templates/effects/Star.json"


def still(name, look, length=0.1):
    path = "animations/%s.json" % name
    write_json(path, {"loop": False, "length": length, "sprites": [{"time": 0, "sprite": look}]})
    return path


def flicker(name, looks, length):
    path = "animations/%s.json" % name
    step = length / len(looks)
    write_json(path, {"loop": False, "length": length,
                      "sprites": [{"time": round(i * step, 4), "sprite": l} for i, l in enumerate(looks)]})
    return path


def door_controller(name, closed, opened, locked=None):
    """closed/open/locked states; "Blocked" shakes the closed look for a moment."""
    closed_clip = still(name + "_closed", DOORS + closed)
    open_clip = still(name + "_open", DOORS + opened)
    blocked_clip = flicker(name + "_blocked", [DOORS + (locked or closed), DOORS + opened, DOORS + (locked or closed)],
                           0.3)
    states = [{"name": "closed", "clip": closed_clip}, {"name": "open", "clip": open_clip},
              {"name": "blocked", "clip": blocked_clip}]
    transitions = [
        {"from": "any", "to": "open", "conditions": [{"parameter": "Open", "mode": "if"}]},
        {"from": "any", "to": "closed", "conditions": [{"parameter": "Close", "mode": "if"}]},
        {"from": "any", "to": "closed", "conditions": [{"parameter": "Unlock", "mode": "if"}]},
        {"from": "any", "to": "blocked", "conditions": [{"parameter": "Blocked", "mode": "if"}]},
        {"from": "blocked", "to": "locked" if locked else "closed", "hasExitTime": True, "exitTime": 1}]
    default = "closed"
    if locked:
        states.append({"name": "locked", "clip": still(name + "_locked", DOORS + locked)})
        default = "locked"
    params = [{"name": p, "type": "trigger"} for p in ("Blocked", "Open", "Unlock", "Close")]
    params.append({"name": "3DOpen", "type": "bool"})
    path = "animations/%s.controller.json" % name
    write_json(path, {"parameters": params, "layers": [{"name": "Base", "default": default, "states": states,
                                                        "transitions": transitions}]}, compact_objects=False)
    return path


def wing_controller(side):
    """One wing's state machine: resting, then falling on "FallLeft" or "FallRight"."""
    rest = still("wing_%s_rest" % side, KEYS + "wing_" + side)
    path = "animations/wing_%s.controller.json" % side
    write_json(path, {"parameters": [{"name": "FallLeft", "type": "trigger"}, {"name": "FallRight", "type": "trigger"}],
                      "layers": [{"name": "Base", "default": "rest",
                                  "states": [{"name": "rest", "clip": rest}, {"name": "fall", "clip": rest}],
                                  "transitions": [
                                      {"from": "rest", "to": "fall", "conditions": [{"parameter": p, "mode": "if"}]}
                                      for p in ("FallLeft", "FallRight")]}]},
               compact_objects=False)
    return path


def audio(clip=None):
    fields = {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}
    if clip:
        fields["clip"] = clip
    return {"type": "AudioSource", "fields": fields}


DOOR_SOUNDS = {"unlockSound": "sounds/door_unlock.wav", "openSound": "sounds/door_open.wav",
               "closeSound": "sounds/door_close.wav", "blockedSound": "sounds/door_blocked.wav", "particle": STAR}


def door(name, look, controller, extra_fields=None, kind="Door", extra=()):
    fields = dict(DOOR_SOUNDS)
    fields.update(extra_fields or {})
    write_json("templates/level/%s.json" % name, {"objects": [{"id": 1, "name": name, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": DOORS + look, "sortingOrder": 1}},
        {"type": "Animator", "fields": {"controller": controller}},
        audio()] + list(extra) + [{"type": kind, "fields": fields}]}]})


def main():
    plain = door_controller("door", "door", "door_open")
    locked = door_controller("door_locked", "door", "door_open", locked="door_locked")
    coin = door_controller("coin_door", "coin_door", "coin_door_open")
    door("Door", "door", plain)
    door("LockedDoor", "door_locked", locked, {"locked": True})
    # The coin door's price is its coinsRequired; it is in range through its own trigger.
    door("CoinDoor", "coin_door", coin, {"locked": True, "coinsRequired": 10,
                                         "coinEffectObject": "templates/effects/SpentCoin.json",
                                         "useCoinSound": "sounds/coin_spend.wav"}, kind="CoinDoor",
         extra=[{"type": "BoxCollider2D", "fields": {"size": [0.8, 2], "isTrigger": True}}])
    write_json("templates/effects/SpentCoin.json", {"objects": [{"id": 1, "name": "SpentCoin", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/coin.json#spin_0", "sortingOrder": 20}}]}]})
    write_json("templates/items/Key.json", {"objects": [{"id": 1, "name": "Key", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": KEYS + "key", "sortingOrder": 12}},
        {"type": "BoxCollider2D", "fields": {"size": [0.8, 0.6], "isTrigger": True}},
        audio("sounds/key_get.wav"),
        {"type": "Key", "fields": {"particle": STAR, "keyRiseSound": "sounds/key_rise.wav",
                                   "keyToPlayerSound": "sounds/key_fly.wav"}}]}]})
    wing_controller("left")
    wing_controller("right")


if __name__ == "__main__":
    main()
