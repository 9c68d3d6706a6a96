#!/usr/bin/env python3
"""Writes content/scenes/TinyGrubbinMaze.json, its lives screen content/scenes/LivesTinyGrubbinMaze.json and
its level record content/levels/TinyGrubbinMaze.json: a maze for the tiny form among walkers.

Two roads run one over the other: the ground, and a shelf of bricks under a ceiling, joined where a shelf
ends or has a hole. Left to right: a small gap; the first stretch, whose lower road (a belt carrying the
player on) ends at a wall with a green coin and a question block, while the upper road goes on; a pit the
stone bridge spans once the player has seen it; a checkpoint and a trampoline; the second stretch, whose
upper road ends at the wishing stone that opens the vault with the second green coin, and whose lower road
crosses note blocks over a gap; a second checkpoint, donut blocks over a pit, stairs with the high green
coin, the goal pole. The level manager, heads-up display, camera, music, checkpoints, pause menu, goal and
win screen are the first level's; the staged pieces are maze_props.py's.

Run from the repository root:  python3 tools/levels/make_tiny_maze.py
"""
import json
import os
import sys
from types import SimpleNamespace

import level_edges
import make_escape_maze as maze
import maze_props
import make_wuq1_1 as base
import wuq1_1_items
from make_wuq1_1 import Scene, hud, sprite

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
import make_core_screens  # noqa: E402
from tile_grid import TileGrid  # noqa: E402

HEIGHT = 15
GROUND_TOP = 2
SHELF_ROW = 6  # the floor of the upper road and the ceiling of the lower one
CEILING_ROW = 11  # the upper road's ceiling

# The tiny form's level; make_win_maze.py gives another of the same kind.
TINY = SimpleNamespace(
    SCENE="TinyGrubbinMaze",
    LIVES_SCENE="LivesTinyGrubbinMaze",
    WIDTH=200,
    GAPS=[(10, 12), (75, 85), (120, 126), (164, 170)],  # [start, end) columns without ground
    # Two roads, one over the other: a shelf of bricks (with holes) under a ceiling. Spans are [start, end).
    SHELVES=[(16, 70), (95, 138), (140, 158)],
    CEILINGS=[(20, 70), (99, 158)],
    WALLS=[(50, 2, 5), (157, 7, 10)],  # (column, lowest row, highest row)
    BELT=(22, 30),  # [start, end), set into the ground, carrying to the right
    TRAMPOLINE_SLOT=(90, 92),
    NOTE_BLOCKS=(120, 126, 1),  # flush with the ground over a gap
    DONUTS=(164, 170),
    STAIRS=[(182, 1), (183, 2), (184, 2), (185, 1)],  # (column, height above the ground)
    CHECKPOINTS=[87, 160],
    POLE_X=192,
    # (x, y of the feet): on the ground, on the shelves.
    WALKERS=[(14.5, 2), (35.5, 2), (30.5, 7), (58.5, 7), (100.5, 2), (110.5, 2), (114.5, 7), (132.5, 2),
             (176.5, 2), (188.5, 2)],
    QUESTION_BLOCKS=[(44, 4, ["OneUpItem"]), (104, 4, ["Coin"]), (106, 4, ["Coin"])],
    # The end of the lower dead end, the vault behind the wishing stone, high over the stairs.
    GREEN_COINS=[(47, 2), (154, 7), (183.4, 11.2)],
    BELT_DIRECTION="Right",
    COIN_ROWS=[(23, 29, 3, "Coin"), (36, 44, 7, "Coin"), (52, 68, 3, "Coin"), (121, 125, 3, "Coin"),
               (176, 180, 3, "Coin")],
    SKY="#8fd0a0",
    CLOUDS=[(8, 10), (80, 11.5), (172, 10)],
    HILLS=[(6, 2), (88, 1), (178, 2)],  # (x, scale)
    PLAYER="templates/player/PimboTiny.json",
    PIMBO_TYPE="Tiny",
    BETA=False,
    LIVES_LOOK="sprites/pimbo_tiny.json#idle_0",
    # The wishing stone at the end of the upper road opens the vault beside it.
    PROPS=lambda s, pieces, enemies: (
        maze_props.wish_stone(s, pieces, (148, 7), (150, 7, 4), [(x, 9) for x in range(140, 148, 2)]),
        maze_props.stone_bridge(s, pieces, (75, 85), 9.5)),
)

LEGEND = {"#": "grass", "=": "dirt", "B": "brick", "S": "stone"}


def grid(L):
    tiles = TileGrid(L.WIDTH, HEIGHT)
    put = tiles.put

    for x in range(L.WIDTH):
        if not any(a <= x < b for a, b in L.GAPS):
            put(x, 0, "=")
            put(x, 1, "#")
    for x in list(range(*L.BELT)) + list(range(*L.TRAMPOLINE_SLOT)):
        put(x, 1, " ")
    for spans, row in ((L.SHELVES, SHELF_ROW), (L.CEILINGS, CEILING_ROW)):
        for a, b in spans:
            for x in range(a, b):
                put(x, row, "B")
    for x, y0, y1 in L.WALLS:
        for y in range(y0, y1 + 1):
            put(x, y, "B")
    for x, h in L.STAIRS:
        for y in range(2, 2 + h):
            put(x, y, "S")
    for x in (0, L.WIDTH - 1):  # the closed ends
        for y in range(2, HEIGHT):
            put(x, y, "B")
    return tiles.rows()


def build(L):
    s = Scene()
    level = s.add("Level", position=[0, 0])
    s.add("Ground", layer="Ground", parent=level, position=[0, 0], components=[
        {"type": "Tilemap", "fields": {"tileset": "sprites/tiles.json", "rows": grid(L), "legend": LEGEND}},
        {"type": "TilemapCollider2D"}])
    pieces = s.add("Pieces", parent=level)
    for i, (a, b) in enumerate(L.GAPS[:1]):
        s.add("Pit%d" % i, tag="Deadly", parent=pieces, position=[(a + b) / 2, -1.5],
              components=[maze.box((b - a, 1), trigger=True)])
    maze.belt(s, pieces, L.BELT, L.BELT_DIRECTION)
    maze.trampoline(s, pieces, "Trampoline", (sum(L.TRAMPOLINE_SLOT) / 2, 1.25), False,
                    L.TRAMPOLINE_SLOT[1] - L.TRAMPOLINE_SLOT[0])
    maze.note_blocks(s, pieces, L.NOTE_BLOCKS)
    maze.donut_blocks(s, pieces, L.DONUTS)
    enemies = s.add("Enemies", parent=level)
    for i, (x, y) in enumerate(L.WALKERS):
        s.add("Grubbin%d" % i, template="templates/enemies/Grubbin.json", parent=enemies,
              position=[x, y + 0.5], overrides={"Grubbin": {"movingLeft": True}})
    L.PROPS(s, pieces, enemies)

    scenery = s.add("Scenery", parent=level)
    for i, (x, y) in enumerate(L.CLOUDS):
        s.add("Cloud%d" % i, parent=scenery, position=[x, y], scale=[2, 2],
              components=[sprite("sprites/scenery.json#cloud", 0, "Background")])
    for i, (x, scale) in enumerate(L.HILLS):
        s.add("Hill%d" % i, parent=scenery, position=[x, GROUND_TOP], scale=[scale, scale],
              components=[sprite("sprites/scenery.json#hill", 0, "Background")])

    green = wuq1_1_items.add(s, level, question_blocks=L.QUESTION_BLOCKS, brick_rows=[], invisible_blocks=[],
                             coin_rows=L.COIN_ROWS, green_coins=L.GREEN_COINS)

    camera, _ = base.camera_and_player(s, L.SKY, [base.level_zone(L.WIDTH)], player=L.PLAYER)

    ui, refs = hud(s)
    fields = {"startingTime": 120, "loseLifeSceneName": L.LIVES_SCENE, "greenCoins": green, "levelUI": ui,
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


def finish(L, scene):
    """The closed edges, after the first level's goal pole and win screen."""
    return level_edges.extend(scene, L.WIDTH)


def record(L):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "levels", L.SCENE + ".json")
    with open(path, "w") as f:
        json.dump({"levelID": L.SCENE, "levelScene": L.SCENE, "videoYear": "2023", "videoLink": "", "lives": 3,
                   "beta": L.BETA, "pimboType": L.PIMBO_TYPE, "pimboMoves": 10, "xImage": "sprites/hud.json#heart",
                   "conditionIconImage": "sprites/hud.json#flag", "transitionAudio": "sounds/level_enter.wav"},
                  f, indent=2)
        f.write("\n")
    print("wrote", os.path.normpath(path))


def write(L):
    """Writes the level's scene, its lives screen and its record."""
    base.main(lambda: build(L), L.SCENE, L.CHECKPOINTS, goal_x=L.POLE_X, finish=lambda scene: finish(L, scene))
    make_core_screens.lives_screen(L.LIVES_SCENE, "animations/lives.timeline.json",
                                   "animations/lives_last.timeline.json", L.LIVES_LOOK)
    record(L)


if __name__ == "__main__":
    write(TINY)
