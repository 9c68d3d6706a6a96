#!/usr/bin/env python3
"""Writes content/scenes/TinyGrubbinMaze.json, its lives screen content/scenes/LivesTinyGrubbinMaze.json and
its level record content/levels/TinyGrubbinMaze.json: a short level for the tiny form among walkers.

Left to right, between closed ends: walkers on open ground, a small gap, a belt carrying the player on, an
upward trampoline in a slot of the ground, a checkpoint, a row of note blocks bridging a pit, donut blocks
over another, more walkers, a staircase and the goal pole. The level manager, heads-up display, camera,
music, checkpoints, pause menu, goal and win screen are the first level's.

Run from the repository root:  python3 tools/levels/make_tiny_maze.py
"""
import json
import os
import sys

import level_edges
import make_escape_maze as maze
import make_wuq1_1 as base
import wuq1_1_items
from make_wuq1_1 import Scene, hud, sprite

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
import make_core_screens  # noqa: E402

SCENE = "TinyGrubbinMaze"
LIVES_SCENE = "LivesTinyGrubbinMaze"
WIDTH = 112
HEIGHT = 15
GROUND_TOP = 2
GAPS = [(18, 20), (60, 66), (74, 80)]  # [start, end) columns without ground
BELT = (24, 31)  # [start, end), set into the ground, carrying to the right
TRAMPOLINE_SLOT = (40, 42)
NOTE_BLOCKS = (60, 66, 1)  # flush with the ground over the second gap
DONUT_PIT = GAPS[2]
STAIRS = [(92, 1), (93, 2), (94, 2), (95, 1)]  # (column, height above the ground)
CHECKPOINTS = [50]
POLE_X = 104
WALKERS = [14.5, 35.5, 45.5, 56.5, 84.5, 88.5]
# High over the belt (a tiny form's long leap reaches it), on the note blocks, high over the stairs.
GREEN_COINS = [(24.5, 11.4), (64.2, 2.0), (93.4, 11.2)]

LEGEND = {"#": "grass", "=": "dirt", "B": "brick", "S": "stone"}


def grid():
    rows = [[" "] * WIDTH for _ in range(HEIGHT)]

    def put(x, y, c):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            rows[HEIGHT - 1 - y][x] = c

    for x in range(WIDTH):
        if not any(a <= x < b for a, b in GAPS):
            put(x, 0, "=")
            put(x, 1, "#")
    for x in list(range(*BELT)) + list(range(*TRAMPOLINE_SLOT)):
        put(x, 1, " ")
    for x, h in STAIRS:
        for y in range(2, 2 + h):
            put(x, y, "S")
    for x in (0, WIDTH - 1):  # the closed ends
        for y in range(2, HEIGHT):
            put(x, y, "B")
    return ["".join(r) for r in rows]


def build():
    s = Scene()
    level = s.add("Level", position=[0, 0])
    s.add("Ground", layer="Ground", parent=level, position=[0, 0], components=[
        {"type": "Tilemap", "fields": {"tileset": "sprites/tiles.json", "rows": grid(), "legend": LEGEND}},
        {"type": "TilemapCollider2D"}])
    pieces = s.add("Pieces", parent=level)
    for i, (a, b) in enumerate(GAPS[:1]):
        s.add("Pit%d" % i, tag="Deadly", parent=pieces, position=[(a + b) / 2, -1.5],
              components=[maze.box((b - a, 1), trigger=True)])
    maze.belt(s, pieces, BELT, "Right")
    maze.trampoline(s, pieces, "Trampoline", (sum(TRAMPOLINE_SLOT) / 2, 1.25), False,
                    TRAMPOLINE_SLOT[1] - TRAMPOLINE_SLOT[0])
    maze.note_blocks(s, pieces, NOTE_BLOCKS)
    maze.donut_blocks(s, pieces, DONUT_PIT)
    enemies = s.add("Enemies", parent=level)
    for i, x in enumerate(WALKERS):
        s.add("Grubbin%d" % i, template="templates/enemies/Grubbin.json", parent=enemies,
              position=[x, GROUND_TOP + 0.5], overrides={"Grubbin": {"movingLeft": True}})

    scenery = s.add("Scenery", parent=level)
    for i, (x, y) in enumerate([(8, 10), (30, 11), (55, 10), (80, 11), (100, 10)]):
        s.add("Cloud%d" % i, parent=scenery, position=[x, y], scale=[2, 2],
              components=[sprite("sprites/scenery.json#cloud", 0, "Background")])
    for i, (x, scale) in enumerate([(6, 2), (48, 1), (88, 2)]):
        s.add("Hill%d" % i, parent=scenery, position=[x, GROUND_TOP], scale=[scale, scale],
              components=[sprite("sprites/scenery.json#hill", 0, "Background")])

    green = wuq1_1_items.add(s, level, question_blocks=[], brick_rows=[], invisible_blocks=[],
                             coin_rows=[(25, 30, 3, "Coin"), (61, 65, 3, "Coin"), (84, 89, 3, "Coin")],
                             green_coins=GREEN_COINS)

    camera = s.add("Main Camera", tag="MainCamera", position=[13.333, 7.5, -10], components=[
        {"type": "Camera", "fields": {"orthographicSize": 7.5, "backgroundColor": "#8fd0a0"}},
        {"type": "AudioListener"},
        {"type": "CameraFollow"},
        {"type": "CameraZone", "fields": {"topLeft": [0, 15], "bottomRight": [WIDTH, 0],
                                          "lockToHorizontal": True, "priority": 0}}])
    s.add("Pimbo", template="templates/player/PimboTiny.json", position=[3.5, 2.5],
          overrides={"PimboMovement": {"cameraFollow": camera}})

    ui, refs = hud(s)
    fields = {"startingTime": 120, "loseLifeSceneName": LIVES_SCENE, "greenCoins": green, "levelUI": ui,
              "timeWarning": "sounds/time_warning.wav",
              "pauseAction": {"name": "Pause", "type": "Button",
                              "bindings": ["<Keyboard>/escape", "<Keyboard>/p", "<Gamepad>/start"]},
              "questionsprite": "sprites/rank_question.png",
              "rankTypes": ["sprites/rank_%s.png" % r for r in "dcbas"],
              "collectedSprite": "sprites/hud.json#green_coin"}
    fields.update(refs)
    s.add("GameManager", components=[
        {"type": "AudioSource", "fields": {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}},
        {"type": "GameManager", "fields": fields}])
    return {"objects": s.objects}


def finish(scene):
    """The closed edges, after the first level's goal pole and win screen."""
    return level_edges.extend(scene, WIDTH)


def record():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "levels", SCENE + ".json")
    with open(path, "w") as f:
        json.dump({"levelID": SCENE, "levelScene": SCENE, "videoYear": "2023", "videoLink": "", "lives": 3,
                   "beta": False, "pimboType": "Tiny", "pimboMoves": 10, "xImage": "sprites/hud.json#heart",
                   "conditionIconImage": "sprites/hud.json#flag", "transitionAudio": "sounds/level_enter.wav"},
                  f, indent=2)
        f.write("\n")
    print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    base.main(build, SCENE, CHECKPOINTS, goal_x=POLE_X, finish=finish)
    make_core_screens.lives_screen(LIVES_SCENE, "animations/lives.timeline.json",
                                   "animations/lives_last.timeline.json", "sprites/pimbo_tiny.json#idle_0")
    record()
