#!/usr/bin/env python3
"""Writes the templates and animations of the doors, the coin door, the key, the spent coin and the wings:
templates/level/{Door,LockedDoor,CoinDoor}.json, templates/items/{Key,KeyFromEnemy}.json,
templates/effects/SpentCoin.json and the door and wing state machines in animations/; also the state
machines of the maze's end coin door (its open look lets the way in, the child "Way"), the happy walker's
hearts and the coin bell.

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


def end_door_controller():
    """The end coin door: like the coin door, but opening switches on its child "Way" for good."""
    closed = still("end_coin_door_closed", DOORS + "coin_door")
    opened = "animations/end_coin_door_open.json"
    write_json(opened, {"loop": False, "length": 0.1, "sprites": [{"time": 0, "sprite": DOORS + "coin_door_open"}],
                        "enabled": [{"path": "Way", "type": "GameObject", "keys": [[0, True]]}]})
    blocked = flicker("end_coin_door_blocked", [DOORS + "coin_door", DOORS + "coin_door_open", DOORS + "coin_door"],
                      0.3)
    path = "animations/end_coin_door.controller.json"
    write_json(path, {"parameters": [{"name": p, "type": "trigger"} for p in ("Blocked", "Open", "Unlock", "Close")]
                      + [{"name": "3DOpen", "type": "bool"}],
                      "layers": [{"name": "Base", "default": "closed",
                                  "states": [{"name": "closed", "clip": closed}, {"name": "open", "clip": opened},
                                             {"name": "blocked", "clip": blocked}],
                                  "transitions": [
                                      {"from": "closed", "to": "open",
                                       "conditions": [{"parameter": "Open", "mode": "if"}]},
                                      {"from": "closed", "to": "blocked",
                                       "conditions": [{"parameter": "Blocked", "mode": "if"}]},
                                      {"from": "blocked", "to": "closed", "hasExitTime": True, "exitTime": 1}]}]},
               compact_objects=False)
    return path


def hearts_controller():
    """Hidden until "happy"; then a heart swells and rises once, and hides again."""
    hidden = "animations/hearts_hidden.json"
    write_json(hidden, {"loop": True, "length": 0.1,
                        "enabled": [{"path": "", "type": "SpriteRenderer", "keys": [[0, False]]}]})
    happy = "animations/hearts_happy.json"
    write_json(happy, {"loop": False, "length": 0.6,
                       "sprites": [{"time": 0, "sprite": "sprites/maze_bits.json#heart_0"},
                                   {"time": 0.2, "sprite": "sprites/maze_bits.json#heart_1"}],
                       "enabled": [{"path": "", "type": "SpriteRenderer", "keys": [[0, True]]}],
                       "positions": [{"path": "", "y": [[0, 0.7], [0.6, 1.3]]}]})
    path = "animations/hearts.controller.json"
    write_json(path, {"parameters": [{"name": "happy", "type": "trigger"}],
                      "layers": [{"name": "Base", "default": "hidden",
                                  "states": [{"name": "hidden", "clip": hidden}, {"name": "happy", "clip": happy}],
                                  "transitions": [
                                      {"from": "hidden", "to": "happy",
                                       "conditions": [{"parameter": "happy", "mode": "if"}]},
                                      {"from": "happy", "to": "hidden", "hasExitTime": True, "exitTime": 1}]}]},
               compact_objects=False)
    return path


def bell_controller():
    swing = "animations/coin_bell_swing.json"
    write_json(swing, {"loop": True, "length": 0.8, "sprites": [{"time": 0, "sprite": "sprites/maze_bits.json#bell_0"},
                                                               {"time": 0.4, "sprite": "sprites/maze_bits.json#bell_1"}]})
    path = "animations/coin_bell.controller.json"
    write_json(path, {"parameters": [], "layers": [{"name": "Base", "default": "swing",
                                                    "states": [{"name": "swing", "clip": swing}], "transitions": []}]},
               compact_objects=False)
    return path


def key(name, extra=None):
    fields = {"particle": STAR, "keyRiseSound": "sounds/key_rise.wav", "keyToPlayerSound": "sounds/key_fly.wav"}
    fields.update(extra or {})
    write_json("templates/items/%s.json" % name, {"objects": [{"id": 1, "name": "Key", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": KEYS + "key", "sortingOrder": 12}},
        {"type": "BoxCollider2D", "fields": {"size": [0.8, 0.6], "isTrigger": True}},
        audio("sounds/key_get.wav"),
        {"type": "Key", "fields": fields}]}]})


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
    key("Key")
    # What an enemy holding a key lets go of: it rises and flies to the player by itself.
    key("KeyFromEnemy", {"fromEnemy": True})
    wing_controller("left")
    wing_controller("right")
    end_door_controller()
    hearts_controller()
    bell_controller()


if __name__ == "__main__":
    main()
