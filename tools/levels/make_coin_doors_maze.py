#!/usr/bin/env python3
"""Writes content/scenes/CoinDoorsMaze.json and its record content/levels/CoinDoorsMaze.json: a maze of
seven rooms, each closed off by stone walls, joined only by doors and pipes.

1. The start: coins, a green coin on a ledge, a door to room 2.
2. A checkpoint, a pit (a "Deadly" zone below it), walkers, and a coin door that asks 10 coins.
3. A pipe that sends out walkers, a winged holder with the key, a green coin; a locked door (its pair in
   room 4 is locked too and opens with it).
4. A pipe to go down into (crouch, or ground-pound onto it).
5. The way out of room 4's pipe; a second checkpoint; a pipe in the right wall to walk into.
6. Dropped in from a pipe in the ceiling; the last green coin; a ceiling pipe to jump up into.
7. Out of a pipe in the right wall, walking left, to the goal pole.

Run from the repository root:  python3 tools/levels/make_coin_doors_maze.py
Try it:  build/release/pimbo --scene CoinDoorsMaze
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, ".."))
import door_pieces as pieces  # noqa: E402
import make_wuq1_1 as level  # noqa: E402
import wuq1_1_goal as goal  # noqa: E402
import wuq1_1_items as items  # noqa: E402

NAME = "CoinDoorsMaze"
WIDTH, HEIGHT = 224, 15
GROUND = 2
# Room walls: a room runs between two walls, and nothing leads over one.
WALLS = [0, 30, 62, 96, 128, 160, 192, 223]
PITS = [(42, 46), (110, 113)]  # [start, end) columns without ground
LEDGES = [(12, 16, 5), (84, 88, 5), (140, 143, 5), (168, 171, 5)]  # (first, last column, row) of bricks
UPRIGHT_PIPES = [(72, 2), (116, 1), (132, 2)]  # (column, height above the ground)
CEILING_PIPES = [(164, 10), (180, 6)]  # (column, lowest row), hanging from the top
SIDE_PIPES = [(157, 2, 2, True), (220, 2, 2, True)]  # (mouth column, row, length, opens to the left)
COIN_ROWS = [(5, 11, 2), (13, 16, 7), (41, 46, 6), (50, 55, 2), (100, 105, 2), (139, 144, 7), (174, 177, 4),
             (200, 204, 5)]
GREEN_COINS = [(14, 8), (86, 8), (170, 8)]
WALKERS = [(104.5, True)]
CHECKPOINTS = [36, 136]
POLE_X = 198
ROOMS = list(zip(WALLS, WALLS[1:]))
TITLE = "Level: Coin Doors Maze"


def grid():
    rows = [[" "] * WIDTH for _ in range(HEIGHT)]

    def put(x, y, c):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            rows[HEIGHT - 1 - y][x] = c

    for x in range(WIDTH):
        if not any(a <= x < b for a, b in PITS):
            put(x, 0, "=")
            put(x, 1, "#")
    for x in WALLS:
        for y in range(0, HEIGHT):
            put(x, y, "S")
    for x in range(WIDTH):
        put(x, HEIGHT - 1, "S")  # a ceiling: every room is closed
    for a, b, y in LEDGES:
        for x in range(a, b + 1):
            put(x, y, "B")
    for x, h in UPRIGHT_PIPES:
        for y in range(GROUND, GROUND + h):
            top = y == GROUND + h - 1
            put(x, y, "[" if top else "(")
            put(x + 1, y, "]" if top else ")")
    for x, low in CEILING_PIPES:
        for y in range(low, HEIGHT - 1):
            mouth = y == low
            put(x, y, "[" if mouth else "(")
            put(x + 1, y, "]" if mouth else ")")
    for column, row, length, left in SIDE_PIPES:
        for i in range(length):
            for y in (row, row + 1):
                put(column + (i if left else -i), y, " ")
    return ["".join(r) for r in rows]


def pits(s, parent):
    for i, (a, b) in enumerate(PITS):
        s.add("Pit%d" % i, tag="Deadly", parent=parent, position=[(a + b) / 2, 0.5], components=[
            {"type": "BoxCollider2D", "fields": {"size": [b - a, 1], "isTrigger": True}}])


def coins(s, parent):
    n = 0
    for a, b, y in COIN_ROWS:
        for x in range(a, b + 1):
            s.add("Coin%d" % n, template=items.ITEMS + "Coin.json", parent=parent, position=[x + 0.5, y + 0.5])
            n += 1
    return [s.add("GreenCoin%d" % i, template=items.ITEMS + "GreenCoin.json", parent=parent,
                  position=[x + 0.5, y + 0.5]) for i, (x, y) in enumerate(GREEN_COINS)]


def warps(s, parent):
    # Room 4: down into the short pipe at 116 (a ground pound onto it also goes in), up out of the pipe at 132.
    pieces.pipe_warp(s, parent, "DownPipe", [117, GROUND + 1], "Down", [1.6, 1.2], [0, 0.6], [133, GROUND + 2], "Up",
                     enterDistance=1.5, exitDistance=0.5, requireGroundToEnter=False, snapCameraX=True)
    # Room 5: right into the pipe in the wall, down out of the ceiling pipe of room 6.
    pieces.pipe_warp(s, parent, "SidePipe", [157, GROUND + 0.5], "Right", [1.2, 1.8], [-0.4, 0.4],
                     [165, 10], "Down", enterDistance=1.5, exitDistance=1.0, enterAlignType="Fast",
                     snapCameraX=True)
    # Room 6: up into the low ceiling pipe, left out of the pipe in room 7's wall.
    pieces.pipe_warp(s, parent, "CeilingPipe", [181, 6], "Up", [1.6, 3.6], [0, -1.8], [220, GROUND + 0.5], "Left",
                     enterDistance=1.0, exitDistance=1.5, snapCameraX=True)
    for i, (column, row, length, left) in enumerate(SIDE_PIPES):
        pieces.side_pipe(s, parent, "SidePipeLook%d" % i, column, row, length, left)


def camera_zones():
    zones = [{"type": "CameraZone", "fields": {"topLeft": [0, 15], "bottomRight": [WIDTH, 0],
                                               "lockToHorizontal": True, "priority": 0}}]
    for a, b in ROOMS:
        zones.append({"type": "CameraZone", "fields": {"topLeft": [a, 15], "bottomRight": [b + 1, 0],
                                                       "lockToHorizontal": True, "snapToBounds": True,
                                                       "priority": 1}})
    return zones


def build():
    s = level.Scene()
    root = s.add("Level", position=[0, 0])
    s.add("Ground", layer="Ground", parent=root, components=[
        {"type": "Tilemap", "fields": {"tileset": "sprites/tiles.json", "rows": grid(), "legend": level.LEGEND}},
        {"type": "TilemapCollider2D"}])
    scenery = s.add("Scenery", parent=root)
    for i, (a, b) in enumerate(ROOMS):
        s.add("Torch%d" % i, parent=scenery, position=[(a + b) / 2, 9], scale=[2, 2], components=[
            level.sprite("sprites/scenery.json#cloud", 0, "Background", color=[0.55, 0.55, 0.7, 1])])
    hazards = s.add("Hazards", parent=root)
    pits(s, hazards)
    green = coins(s, s.add("Coins", parent=root))

    doors = s.add("Doors", parent=root)
    pieces.door_pair(s, doors, "RoomDoor", 27, 33)
    pieces.coin_door(s, doors, "CoinDoor", 59, 65, 10)
    pieces.door_pair(s, doors, "KeyDoor", 93, 99, locked=True)
    pieces.winged_key(s, doors, "KeyHolder", 80.5, 5.2)

    pipes = s.add("Pipes", parent=root)
    warps(s, pipes)
    pieces.pipe_spawner(s, pipes, "PipeSpawner", 73, GROUND + 2, rate=6.0, most=2)

    enemies = s.add("Enemies", parent=root)
    for i, (x, left) in enumerate(WALKERS):
        s.add("Grubbin%d" % i, template="templates/enemies/Grubbin.json", parent=enemies, position=[x, GROUND + 0.5],
              overrides={"Grubbin": {"movingLeft": left}})

    camera = s.add("Main Camera", tag="MainCamera", position=[13.333, 7.5, -10], components=[
        {"type": "Camera", "fields": {"orthographicSize": 7.5, "backgroundColor": "#2a2440"}},
        {"type": "AudioListener"}, {"type": "CameraFollow"}] + camera_zones())
    s.add("Pimbo", template="templates/player/PimboSmall.json", position=[3.5, GROUND + 0.5],
          overrides={"PimboMovement": {"cameraFollow": camera}})

    level.level_manager(s, green, starting_time=400)
    return {"objects": s.objects}


def write_record(content):
    record = {"levelID": NAME, "levelScene": NAME, "videoYear": "2026", "videoLink": "", "lives": 3, "beta": False,
              "pimboType": "Normal", "pimboMoves": 10, "xImage": "sprites/hud.json#heart",
              "conditionIconImage": "sprites/hud.json#flag", "transitionAudio": "sounds/level_enter.wav"}
    path = os.path.join(content, "levels", NAME + ".json")
    with open(path, "w") as f:
        json.dump(record, f, indent=2)
        f.write("\n")
    print("wrote", os.path.relpath(path))


def build_with_goal():
    return goal.extend(build(), pole_x=POLE_X)


def main():
    content = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
    # The first level's writer: the core objects (checkpoints here at CHECKPOINTS), the stored settings.
    level.main(build_with_goal, NAME, CHECKPOINTS)
    write_record(content)


if __name__ == "__main__":
    main()
