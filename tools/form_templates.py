#!/usr/bin/env python3
"""Writes the player form templates that derive from the small and big forms: the tiny form, the powered
forms (fire, ice, cape; their abilities come with the ability templates), the transformation object and the
death object; and adds to the small and big forms what a form change and damage use.

The derived forms copy the base form's tuning and change only their size, look and power state, so a change
of the base tuning reaches them on the next run. Run from the repository root: python3 tools/form_templates.py
"""
import copy
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLAYER = os.path.join(ROOT, "content", "templates", "player")

TRANSFORM = "templates/player/PimboTransformation.json"
SMALL = "templates/player/PimboSmall.json"
DEAD = "templates/player/PimboDead.json"
CHEER = "sounds/pimbo_cheer.wav"


def load(name):
    with open(os.path.join(PLAYER, name + ".json")) as f:
        return json.load(f)


def save(name, data):
    with open(os.path.join(PLAYER, name + ".json"), "w") as f:
        f.write('{"objects": [\n')
        f.write(",\n".join("  " + json.dumps(o) for o in data["objects"]))
        f.write("\n]}\n")
    print(f"{name}: written")


def component(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


def root(data):
    return data["objects"][0]


def with_change_and_damage(data, power_down=None):
    """What every form needs for a form change, a crush and the cheer."""
    r = root(data)
    m = component(r, "PimboMovement")["fields"]
    m["transformPimbo"] = TRANSFORM
    m["deadPimbo"] = DEAD
    m["yeahSound"] = CHEER
    if power_down:
        m["powerDownPimbo"] = power_down
    if not any(c["type"] == "CrushDetection" for c in r["components"]):
        r["components"].append({"type": "CrushDetection"})
    return data


def derived(base, name, library, state, kind="", collider=None, tuning=None, power_down=None):
    data = copy.deepcopy(base)
    r = root(data)
    r["name"] = name
    component(r, "SpriteRenderer")["fields"]["sprite"] = library.replace(".library", "") + "#idle_0"
    component(r, "SpriteLibrary")["fields"]["spriteLibraryAsset"] = library
    if collider:
        component(r, "BoxCollider2D")["fields"]["size"] = collider
    m = component(r, "PimboMovement")["fields"]
    m["powerupState"] = state
    m["currentPowerupType"] = kind
    m.update(tuning or {})
    m.pop("powerDownPimbo", None)
    return with_change_and_damage(data, power_down)


def transformation(small):
    """A full player form that stands still for its second, showing the old and the new look."""
    m = copy.deepcopy(component(root(small), "PimboMovement")["fields"])
    for key in ("transformPimbo", "powerDownPimbo", "groundPoundParticles", "bubble", "waterSplash", "spinBounceEffect",
                "spinPoofEffect"):
        m.pop(key, None)
    m.update({"heldObjectPosition": 3, "playerInput": 1, "deadPimbo": DEAD, "currentPowerupType": ""})
    look = lambda: [{"type": "SpriteRenderer", "fields": {"sortingOrder": 10}},
                    {"type": "SpriteLibrary", "fields": {"spriteLibraryAsset": "sprites/pimbo_small.library.json"}}]
    return {"objects": [
        {"id": 1, "name": "PimboTransformation", "tag": "Player", "layer": "Player", "components": [
            # Out of the simulation: it keeps the velocity it is handed but neither moves nor touches anything.
            {"type": "Rigidbody2D", "fields": {"bodyType": "Dynamic", "simulated": False, "mass": 1,
                                               "gravityScale": 1, "constraints": "FreezeRotation"}},
            {"type": "BoxCollider2D", "fields": {"size": [0.7, 1.0], "offset": [0, 0]}},
            {"type": "SpriteRenderer", "fields": {"sortingOrder": 10}},
            {"type": "Animator", "fields": {"controller": "animations/pimbo_transform.controller.json"}},
            {"type": "AudioSource", "fields": {"playOnAwake": False}},
            {"type": "PlayerInput", "fields": {"actions": "input/Pimbo.json", "defaultActionMap": "Pimbomove"}},
            {"type": "PimboMovement", "fields": m},
            {"type": "PlayerTransformation", "fields": {"oldChild": 4, "newChild": 5}}]},
        {"id": 2, "name": "RelPos", "parent": 1, "position": [0, 0]},
        {"id": 3, "name": "HeldObjectPosition", "parent": 1, "position": [0.6, 0]},
        {"id": 4, "name": "Old", "parent": 1, "position": [0, 0], "components": look()},
        {"id": 5, "name": "New", "parent": 1, "position": [0, 0], "components": look()},
    ]}


def dead():
    return {"objects": [{"id": 1, "name": "PimboDead", "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/pimbo_dead.json#dead", "sortingOrder": 20}},
        {"type": "AudioSource", "fields": {"clip": "sounds/pimbo_death.wav", "playOnAwake": True}},
        {"type": "DeadPimbo", "fields": {"gravity": 40, "velocity": [0, 14], "timeBeforeLoseLife": 1}}]}]}


def patch_base(name):
    """Adds the change, crush and cheer pieces to a hand-written base form, keeping its layout."""
    path = os.path.join(PLAYER, name + ".json")
    with open(path) as f:
        lines = f.read().split("\n")
    text = "\n".join(lines)
    if '"transformPimbo"' not in text:
        at = next(i for i, l in enumerate(lines) if '"deadPimbo"' in l)
        lines[at + 1:at + 1] = [f'      "transformPimbo": "{TRANSFORM}",', f'      "yeahSound": "{CHEER}",']
    if '"CrushDetection"' not in text:
        at = next(i for i, l in enumerate(lines) if '{"type": "PimboMovement"' in l)
        lines.insert(at, '    {"type": "CrushDetection"},')
    with open(path, "w") as f:
        f.write("\n".join(lines))
    print(f"{name}: patched")


def main():
    patch_base("PimboSmall")
    patch_base("PimboBig")
    small = load("PimboSmall")
    big = load("PimboBig")
    save("PimboTiny", derived(small, "PimboTiny", "sprites/pimbo_tiny.library.json", "tiny",
                              collider=[0.45, 0.55],
                              tuning={"groundLength": 0.375, "crouchColHeight": 0.3, "crouchColOffset": -0.125,
                                      "raycastSeparation": 0.2, "jumpSpeed": 10, "walkJumpSpeed": 11}))
    for kind in ("fire", "ice", "cape"):
        save("Pimbo" + kind.capitalize(), derived(big, "Pimbo" + kind.capitalize(),
                                                  f"sprites/pimbo_{kind}.library.json", "power", kind,
                                                  power_down=SMALL))
    save("PimboTransformation", transformation(small))
    save("PimboDead", dead())
    __import__("carry_templates").main()  # carry sounds and abilities on the forms just written


if __name__ == "__main__":
    main()
