#!/usr/bin/env python3
"""Writes the player's animation content: one sprite library per form, the clips (frames named by sprite
library category and label, so every form shares them) and the state machine driven by the player
component's parameters.

Run: python3 tools/pimbo_anim.py   (writes content/sprites/pimbo_*.library.json and content/animations/pimbo*)
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ANIM = os.path.join(ROOT, "content", "animations")
SPRITES = os.path.join(ROOT, "content", "sprites")

# Category -> frames of the sheet (tools/pimbo_art.py draws the same names for every form).
CATEGORIES = {
    "idle": ["idle_0", "idle_1"],
    "walk": ["walk_0", "walk_1", "walk_2", "walk_3"],
    "run": ["run_0", "run_1", "run_2", "run_3"],
    "skid": ["skid"],
    "jump": ["jump"],
    "fall": ["fall"],
    "crouch": ["crouch"],
    "crawl": ["crawl_0", "crawl_1"],
    "lookup": ["lookup"],
    "wallslide": ["wallslide"],
    "spin": ["spin_0", "spin_1", "spin_2", "spin_3"],
    "swim": ["swim_0", "swim_1"],
    "drop": ["drop"],
    "push": ["push"],
    "shrug": ["shrug"],
}

# Every parameter the player writes, with its type.
PARAMETERS = [
    ("Horizontal", "float"), ("isRunning", "bool"), ("isSkidding", "bool"), ("onGround", "bool"),
    ("isCrawling", "bool"), ("isWallSliding", "bool"), ("isSpinning", "bool"), ("isLookingUp", "bool"),
    ("isPushing", "bool"), ("isCrouching", "bool"), ("isDropping", "bool"), ("cancelDropping", "bool"),
    ("grabMethod", "int"), ("swim", "trigger"), ("enterWater", "trigger"), ("exitWater", "trigger"),
    ("grab", "trigger"), ("yeah", "bool"), ("slip", "trigger"), ("cape", "bool"), ("shoot", "trigger"),
]

ZERO_ROTATION = [{"path": "", "type": "PimboMovement", "field": "animationRotation", "curve": [[0, 0]]}]


def frames(category, rate, loop=True):
    labels = [str(i) for i in range(len(CATEGORIES[category]))]
    step = 1.0 / rate
    return {"length": step * len(labels), "loop": loop,
            "sprites": [{"time": round(i * step, 4), "category": category, "label": l} for i, l in enumerate(labels)],
            "floats": ZERO_ROTATION}


def clips():
    c = {
        "idle": frames("idle", 2),
        "walk": frames("walk", 12),
        "run": frames("run", 16),
        "skid": frames("skid", 1),
        "jump": frames("jump", 1),
        "crouch": frames("crouch", 1),
        "crawl": frames("crawl", 8),
        "lookup": frames("lookup", 1),
        "wallslide": frames("wallslide", 1),
        "spin": frames("spin", 20),
        "swim": frames("swim", 3),
        "push": frames("push", 1),
    }
    # The somersault turns the whole figure once in the 0.5 s the player hangs, then holds the pose.
    c["pound"] = {"length": 0.5, "loop": False, "sprites": [{"time": 0, "category": "drop", "label": "0"}],
                  "floats": [{"path": "", "type": "PimboMovement", "field": "animationRotation",
                              "curve": [[0, 0], [0.5, 360]]}]}
    c["stroke"] = {"length": 0.3, "loop": False,
                   "sprites": [{"time": 0, "category": "swim", "label": "1"}, {"time": 0.15, "category": "swim",
                                                                           "label": "0"}],
                   "floats": ZERO_ROTATION}
    # The cheer waves between the arms-up and the standing pose; the tumble holds the falling pose while the
    # body spins.
    c["cheer"] = {"length": 0.5, "loop": True,
                  "sprites": [{"time": 0, "category": "jump", "label": "0"}, {"time": 0.25, "category": "idle",
                                                                          "label": "0"}],
                  "floats": ZERO_ROTATION}
    c["tumble"] = frames("fall", 1)
    # The shrug lifts the arms, holds them up a moment and lets them drop; a scene asks for it.
    c["shrug"] = {"length": 1.0, "loop": False,
                  "sprites": [{"time": 0, "category": "idle", "label": "0"},
                              {"time": 0.15, "category": "shrug", "label": "0"},
                              {"time": 0.85, "category": "idle", "label": "0"}],
                  "floats": ZERO_ROTATION}
    return c


def cond(parameter, mode, threshold=None):
    c = {"parameter": parameter, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


# The ordinary states by priority; each holds when its own test holds and no earlier one does.
GROUND = [
    ("crawl", [cond("isCrawling", "if")]),
    ("crouch", [cond("isCrouching", "if")]),
    ("push", [cond("isPushing", "if")]),
    ("skid", [cond("isSkidding", "if")]),
    ("lookup", [cond("isLookingUp", "if")]),
    ("run", [cond("Horizontal", "greater", 1.05)]),
    ("walk", [cond("isRunning", "if")]),
    ("idle", []),
]
AIR = [
    ("wallslide", [cond("isWallSliding", "if")]),
    ("spin", [cond("isSpinning", "if")]),
    ("jump", []),
]


def negate(c):
    mode = {"if": "ifNot", "ifNot": "if", "greater": "less", "less": "greater"}[c["mode"]]
    n = dict(c, mode=mode)
    if c["mode"] == "greater":
        n["threshold"] = c["threshold"] + 1e-4
    return n


def exclusive(group, ground):
    """The full condition list of each state: its group, its own tests and the negation of earlier ones."""
    out = {}
    earlier = []
    for name, tests in group:
        conditions = [cond("onGround", "if" if ground else "ifNot")]
        for e in earlier:
            conditions += [negate(t) for t in e]
        conditions += tests
        out[name] = conditions
        if tests:
            earlier.append(tests)
    return out


def controller():
    full = {**exclusive(GROUND, True), **exclusive(AIR, False)}
    ordinary = list(full)
    transitions = []
    # The pound and the water come first, from any state.
    transitions.append({"from": "any", "to": "pound", "conditions": [cond("isDropping", "if")],
                        "canTransitionToSelf": False})
    transitions.append({"from": "any", "to": "swim", "conditions": [cond("enterWater", "if")],
                        "canTransitionToSelf": False})
    for s in ordinary:
        for t in ordinary:
            if s != t:
                transitions.append({"from": s, "to": t, "conditions": full[t]})
    for t in ordinary:
        transitions.append({"from": "pound", "to": t, "conditions": [cond("isDropping", "ifNot")] + full[t]})
    transitions.append({"from": "swim", "to": "stroke", "conditions": [cond("swim", "if")]})
    transitions.append({"from": "stroke", "to": "stroke", "conditions": [cond("swim", "if")]})
    transitions.append({"from": "stroke", "to": "swim", "hasExitTime": True, "exitTime": 1})
    for s in ("swim", "stroke"):
        transitions.append({"from": s, "to": "jump", "conditions": [cond("exitWater", "if")]})
    # The cheer lasts while "yeah" holds; the tumble ends when the player is on the ground again.
    transitions.append({"from": "any", "to": "cheer", "conditions": [cond("yeah", "if")],
                        "canTransitionToSelf": False})
    transitions.append({"from": "any", "to": "tumble", "conditions": [cond("slip", "if")],
                        "canTransitionToSelf": False})
    for t in ordinary:
        transitions.append({"from": "cheer", "to": t, "conditions": [cond("yeah", "ifNot")] + full[t]})
        transitions.append({"from": "tumble", "to": t, "conditions": [cond("onGround", "if")] + full[t]})
    # The shrug is played by name and left on its "stopShrug" trigger; the parameter is the scene's, not the
    # player component's.
    transitions.append({"from": "pimbo_shrug", "to": "idle", "conditions": [cond("stopShrug", "if")]})
    states = [{"name": n, "clip": f"animations/pimbo_{n}.json"}
              for n in ordinary + ["pound", "swim", "stroke", "cheer", "tumble"]]
    states.append({"name": "pimbo_shrug", "clip": "animations/pimbo_shrug.json"})
    for s in states:
        if s["name"] in ("walk", "run"):
            s["speedParameter"] = "Horizontal"
    params = [{"name": n, "type": t} for n, t in PARAMETERS + [("stopShrug", "trigger")]]
    for p in params:
        if p["name"] == "onGround":
            p["default"] = True
        if p["name"] == "grabMethod":
            p["default"] = 1
    return {"parameters": params, "layers": [{"name": "Base", "default": "idle", "states": states,
                                              "transitions": transitions}]}


def write(path, data, compact=False):
    with open(path, "w") as f:
        if compact:
            f.write(json.dumps(data, separators=(", ", ": ")))
        else:
            json.dump(data, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(ANIM, exist_ok=True)
    for form in ("small", "big"):
        library = {"sheet": f"sprites/pimbo_{form}.json", "categories": CATEGORIES}
        write(os.path.join(SPRITES, f"pimbo_{form}.library.json"), library)
    for name, clip in clips().items():
        write(os.path.join(ANIM, f"pimbo_{name}.json"), clip, compact=True)
    write(os.path.join(ANIM, "pimbo.controller.json"), controller())
    print("player animations written")


if __name__ == "__main__":
    main()
