#!/usr/bin/env python3
"""Writes content/scenes/PimboWinMaze.json, its lives screen content/scenes/LivesBadPimbo.json and its level
record content/levels/PimboWinMaze.json: the April Fools level, in the level select's beta mode only.

A "maze" that is a straight road: belts running against the player, a trampoline, donut blocks over a pit,
note blocks, walkers and the goal; the lives screen shows Pimbo's shadowy double. The level manager, heads-up
display, camera, music, checkpoints, pause menu, goal and win screen are the first level's.

Run from the repository root:  python3 tools/levels/make_win_maze.py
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

SCENE = "PimboWinMaze"
LIVES_SCENE = "LivesBadPimbo"
WIDTH = 96
HEIGHT = 15
GROUND_TOP = 2
GAPS = [(20, 23), (44, 48), (66, 71)]  # [start, end) columns without ground
BELT = (26, 34)  # [start, end), set into the ground, carrying against the player
TRAMPOLINE_SLOT = (38, 40)
NOTE_BLOCKS = (44, 48, 1)  # flush with the ground over the second gap
DONUT_PIT = GAPS[2]
STAIRS = [(78, 1), (79, 2), (80, 3)]  # (column, height above the ground)
CHECKPOINTS = [52]
POLE_X = 88
WALKERS = [16.5, 36.5, 58.5, 74.5]
# High over the first walker and the gap, on the ground after the note blocks, over the last walker.
GREEN_COINS = [(17.7, 8.5), (55, 2), (75.5, 6.5)]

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
    maze.belt(s, pieces, BELT, "Left")
    maze.trampoline(s, pieces, "Trampoline", (sum(TRAMPOLINE_SLOT) / 2, 1.25), False,
                    TRAMPOLINE_SLOT[1] - TRAMPOLINE_SLOT[0])
    maze.note_blocks(s, pieces, NOTE_BLOCKS)
    maze.donut_blocks(s, pieces, DONUT_PIT)
    enemies = s.add("Enemies", parent=level)
    for i, x in enumerate(WALKERS):
        s.add("Grubbin%d" % i, template="templates/enemies/Grubbin.json", parent=enemies,
              position=[x, GROUND_TOP + 0.5], overrides={"Grubbin": {"movingLeft": True}})

    scenery = s.add("Scenery", parent=level)
    for i, (x, y) in enumerate([(8, 10), (30, 11), (55, 10), (80, 11)]):
        s.add("Cloud%d" % i, parent=scenery, position=[x, y], scale=[2, 2],
              components=[sprite("sprites/scenery.json#cloud", 0, "Background")])
    for i, (x, scale) in enumerate([(6, 2), (50, 1), (84, 2)]):
        s.add("Hill%d" % i, parent=scenery, position=[x, GROUND_TOP], scale=[scale, scale],
              components=[sprite("sprites/scenery.json#hill", 0, "Background")])

    green = wuq1_1_items.add(s, level, question_blocks=[], brick_rows=[], invisible_blocks=[],
                             coin_rows=[(27, 33, 3, "Coin"), (44, 47, 3, "Coin"), (60, 64, 3, "Coin")],
                             green_coins=GREEN_COINS)

    camera = s.add("Main Camera", tag="MainCamera", position=[13.333, 7.5, -10], components=[
        {"type": "Camera", "fields": {"orthographicSize": 7.5, "backgroundColor": "#f0a8d0"}},
        {"type": "AudioListener"},
        {"type": "CameraFollow"},
        {"type": "CameraZone", "fields": {"topLeft": [0, 15], "bottomRight": [WIDTH, 0],
                                          "lockToHorizontal": True, "priority": 0}}])
    s.add("Pimbo", template="templates/player/PimboSmall.json", position=[3.5, 2.5],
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
                   "beta": True, "pimboType": "Normal", "pimboMoves": 10, "xImage": "sprites/hud.json#heart",
                   "conditionIconImage": "sprites/hud.json#flag", "transitionAudio": "sounds/level_enter.wav"},
                  f, indent=2)
        f.write("\n")
    print("wrote", os.path.normpath(path))


if __name__ == "__main__":
    base.main(build, SCENE, CHECKPOINTS, goal_x=POLE_X, finish=finish)
    make_core_screens.lives_screen(LIVES_SCENE, "animations/lives.timeline.json",
                                   "animations/lives_last.timeline.json", "sprites/pimbo_small_shadow.json#idle_0")
    record()
