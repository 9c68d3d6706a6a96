#!/usr/bin/env python3
"""Writes content/scenes/CoinDoorsMaze.json and its record content/levels/CoinDoorsMaze.json: a maze of
seven rooms, each closed off by stone walls, joined only by doors and pipes.

1. The start: coins, a winged holder with a key and a green coin over a ledge, a coin bell that rings out
   a row of coins, a locked door to room 2 (its pair is locked too).
2. A checkpoint, a pit (a "Deadly" zone below it), walkers, and a coin door that asks 10 coins; its price
   sign shows while the player is near.
3. A pipe that sends out walkers (a drain in the left wall swallows them), a winged holder with a green
   coin, a happy walker carrying the key; a locked door (its pair in room 4 is locked too and opens with it).
4. A pipe to go down into (crouch, or ground-pound onto it).
5. The way out of room 4's pipe; a second checkpoint; a pipe in the right wall to walk into.
6. Dropped in from a pipe in the ceiling; waiting on the pad brings down a slab with the last green coin;
   a ceiling pipe to jump up into.
7. Out of a pipe in the right wall, walking left: push the big coin into the end coin door and go in.

Run from the repository root:  python3 tools/levels/make_coin_doors_maze.py
Try it:  build/release/pimbo --scene CoinDoorsMaze
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, os.path.join(HERE, "..", "scenes"))
import door_pieces as pieces  # noqa: E402
import level_edges  # noqa: E402
import make_wuq1_1 as level  # noqa: E402
import wuq1_1_goal as goal  # noqa: E402
import wuq1_1_items as items  # noqa: E402
from ui import Scene as UiScene, write_json  # noqa: E402
from tile_grid import TileGrid  # noqa: E402

NAME = "CoinDoorsMaze"
WIDTH, HEIGHT = 224, 15
GROUND = 2
# Room walls: a room runs between two walls, and nothing leads over one.
WALLS = [0, 30, 62, 96, 128, 160, 192, 223]
PITS = [(42, 46), (110, 113), (168, 171)]  # [start, end) columns without ground; the last one is room 6's well
LEDGES = [(12, 16, 5), (84, 88, 5), (140, 143, 5)]  # (first, last column, row) of bricks
UPRIGHT_PIPES = [(72, 2), (116, 1), (132, 2)]  # (column, height above the ground)
CEILING_PIPES = [(164, 10), (180, 6)]  # (column, lowest row), hanging from the top
SIDE_PIPES = [(157, 2, 2, True), (220, 2, 2, True)]  # (mouth column, row, length, opens to the left)
COIN_ROWS = [(5, 11, 2), (13, 16, 7), (41, 46, 6), (50, 55, 2), (100, 105, 2), (139, 144, 7), (174, 177, 4),
             (200, 204, 5)]
# The second green coin rides in the winged holder; the third hangs in room 6's well, below the ground,
# where only the slab that the waiting pad brings lets the player stand.
GREEN_COINS = [(14, 8), (169, 1)]
WALKERS = [(104.5, True)]
CHECKPOINTS = [36, 136]
FIRST_KEY = (10.5, 5.6)  # the winged holder of room 1's key, in the way of a jump onto the ledge
KEY_WALKER = (90.5, True)  # (x, moving left): the happy walker of room 3 that carries the key
BELL = 18.5
BELL_COINS = (20, 26)  # [start, end) columns of the coins the bell rings out, on the ground
PRICE_ZONE = ((57, 6), (10, 9))  # (centre, size) of the box in which the coin door shows its price (jumps too)
DRAIN_X = 63.4  # the walkers' drain at the foot of room 3's left wall
PAD = (166.5, 1.5)  # x and stay time of the waiting pad in room 6, at the well's edge
# Where the slab appears and where it comes to rest, one unit down the well: step down for the coin, hop out.
SLAB = ((169.5, 13.5), (169.5, 0.5))
END_DOOR = 195  # column of the end coin door; the push coin starts at x END_COIN
END_COIN = 206.5
ROOMS = list(zip(WALLS, WALLS[1:]))
TITLE = "Level: Coin Doors Maze"


def grid():
    tiles = TileGrid(WIDTH, HEIGHT)
    put = tiles.put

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
    return tiles.rows()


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


def bell(s, parent):
    """Room 1: the coin bell; taking it adds a bonus and its timeline rings out a row of hidden coins, one by
    one. The timeline switches on the coins' holders, which stay when a coin is taken."""
    first = s.next_id + 1
    count = BELL_COINS[1] - BELL_COINS[0]
    timeline = "animations/maze_bell.timeline.json"
    write_json(timeline, {"duration": 0.05 * count + 0.2, "tracks": [
        {"type": "activation", "binding": "Coin%d" % i, "clips": [{"start": round(0.05 * i, 2), "end": 999}]}
        for i in range(count)]})
    slots = [first + 2 * i for i in range(count)]
    bell_id = s.add("CoinBell", parent=parent, position=[BELL + 0.5, GROUND + 0.6], components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/maze_bits.json#bell_0", "sortingOrder": 4}},
        {"type": "Animator", "fields": {"controller": "animations/coin_bell.controller.json"}},
        {"type": "BoxCollider2D", "fields": {"size": [0.8, 0.9], "isTrigger": True}},
        {"type": "AudioSource", "fields": {"clip": "sounds/coin_bell.wav", "playOnAwake": False,
                                           "outputAudioMixerGroup": "SFX"}},
        {"type": "TimelinePlayer", "fields": {"playableAsset": timeline,
                                              "bindings": {"Coin%d" % i: slot for i, slot in enumerate(slots)}}},
        {"type": "ImmediateActionItem", "fields": {"onAction": [
            {"target": "@MANAGER@", "type": "GameManager", "method": "AddScorePoints", "arg": 500}]}}])
    for i in range(count):
        slot = s.add("BellCoinSlot%d" % i, parent=parent, active=False, position=[BELL_COINS[0] + i + 0.5, GROUND + 0.5])
        s.add("BellCoin%d" % i, template=items.ITEMS + "Coin.json", parent=slot, position=[0, 0])
    return bell_id


def price_sign(s, parent):
    """Room 2: the coin door's price shows while the player is near it."""
    sign = s.next_id + 1
    (x, y), size = PRICE_ZONE
    s.add("CoinDoorPriceZone", parent=parent, position=[x, y], components=[
        {"type": "PositionTriggerEvent", "fields": {
            "size": list(size),
            "onPlayerEnter": [{"target": sign, "type": "GameObject", "method": "SetActive", "arg": True}],
            "onPlayerExit": [{"target": sign, "type": "GameObject", "method": "SetActive", "arg": False}]}}])
    s.add("CoinDoorPrice", parent=parent, active=False, position=[59.5, GROUND + 2.9], components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/maze_bits.json#price", "sortingOrder": 6}}])


def drain(s, parent):
    """Room 3: walkers from the pipe that reach the left wall go down its drain."""
    s.add("WalkerDrain", parent=parent, position=[DRAIN_X, GROUND + 0.5], components=[
        {"type": "BoxCollider2D", "fields": {"size": [0.8, 0.9], "isTrigger": True}},
        {"type": "BarrierDestroyer", "fields": {"triggerLayers": ["Enemy"]}}])
    # A grate in the floor at the wall's foot (the wall itself shows in room 2 as well).
    s.add("WalkerDrainLook", parent=parent, position=[WALLS[2] + 1.5, GROUND - 0.5], components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/maze_bits.json#drain", "sortingOrder": 1}}])


def key_walker(s, parent):
    """Room 3: a walker that holds the key and shows hearts while it walks on the ground; beaten, it lets
    the key go, and the key flies to the player."""
    x, left = KEY_WALKER
    walker = s.add("HappyGrubbin", template="templates/enemies/Grubbin.json", parent=parent,
                   position=[x, GROUND + 0.5], overrides={"Grubbin": {
                       "movingLeft": left, "heldItem": "templates/items/KeyFromEnemy.json",
                       "itemSpawnOffset": [0, 0.5]}})
    s.add("Hearts", parent=walker, position=[0, 0.7], components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/maze_bits.json#heart_0", "sortingOrder": 6}},
        {"type": "Animator", "fields": {"controller": "animations/hearts.controller.json"}},
        {"type": "HappyGrubbin", "fields": {"grubbin": walker}}])


def pad_and_slab(s, parent):
    """Room 6: standing on the pad for a moment brings a stone slab down from the ceiling into the well next
    to it."""
    zone = s.next_id
    x, stay = PAD
    (ax, ay), (bx, by) = SLAB
    s.add("WaitPad", parent=parent, position=[x, GROUND + 0.5], components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/maze_bits.json#pad", "sortingOrder": 1}},
        {"type": "BoxCollider2D", "fields": {"size": [1.2, 1], "isTrigger": True}},
        {"type": "TimedSpawnAndMoveObject", "fields": {"targetObject": zone + 1, "destination": zone + 2,
                                                       "requiredStayTime": stay, "moveSpeed": 6}}])
    s.add("Slab", layer="Ground", parent=parent, position=[ax, ay], components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/maze_bits.json#slab", "drawMode": "Tiled",
                                              "size": [3, 1], "sortingOrder": 2}},
        {"type": "BoxCollider2D", "fields": {"size": [3, 1]}}])
    s.add("SlabRest", parent=parent, position=[bx, by])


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
    zones = [level.level_zone(WIDTH)]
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
    coin_root = s.add("Coins", parent=root)
    green = coins(s, coin_root)
    bell_id = bell(s, coin_root)

    doors = s.add("Doors", parent=root)
    pieces.door_pair(s, doors, "RoomDoor", 27, 33, locked=True)
    pieces.winged_key(s, doors, "KeyHolder", *FIRST_KEY)
    pieces.coin_door(s, doors, "CoinDoor", 59, 65, 10)
    pieces.door_pair(s, doors, "KeyDoor", 93, 99, locked=True)
    held = s.next_id + 3  # after the holder and its two wings
    pieces.winged_key(s, doors, "CoinHolder", 80.5, 5.2, item=items.ITEMS + "GreenCoin.json", item_name="GreenCoin")
    green.insert(1, held)
    price_sign(s, doors)

    pipes = s.add("Pipes", parent=root)
    warps(s, pipes)
    pieces.pipe_spawner(s, pipes, "PipeSpawner", 73, GROUND + 2, rate=6.0, most=2)
    drain(s, pipes)
    pad_and_slab(s, s.add("Waiting", parent=root))

    enemies = s.add("Enemies", parent=root)
    for i, (x, left) in enumerate(WALKERS):
        s.add("Grubbin%d" % i, template="templates/enemies/Grubbin.json", parent=enemies, position=[x, GROUND + 0.5],
              overrides={"Grubbin": {"movingLeft": left}})
    key_walker(s, enemies)

    camera, _ = level.camera_and_player(s, "#2a2440", camera_zones(), start=(3.5, GROUND + 0.5))

    manager = level.level_manager(s, green)  # its timer and rank scale come from level_ranks
    for c in next(o for o in s.objects if o["id"] == bell_id)["components"]:
        if c["type"] == "ImmediateActionItem":
            c["fields"]["onAction"][0]["target"] = manager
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


FINALE = "animations/maze_finale.timeline.json"


def finale(scene):
    """The level ends through the end coin door: the first level's banner and win screen without its pole
    (the pole's objects are dropped), the door with its push coin, and the closing timeline the door's way
    in plays once the player has gone through."""
    scene = goal.extend(scene, pole_x=WIDTH - 4)
    objects = scene["objects"]
    gone = set()
    for o in objects:
        if o["name"] in ("GoalFlag", "CutscenePimbo", "CutsceneBigPimbo") or o.get("parent") in gone:
            gone.add(o["id"])
    objects[:] = [o for o in objects if o["id"] not in gone]
    by_name = {o["name"]: o["id"] for o in objects}
    manager = next(o["id"] for o in objects if any(c["type"] == "GameManager" for c in o.get("components", [])))
    write_json(FINALE, {"duration": 3.2, "tracks": [
        {"type": "signal", "binding": "Manager", "signals": [
            {"time": 0.01, "method": "StopTimer", "type": "GameManager"},
            {"time": 0.01, "method": "StopAllMusic", "type": "GameManager"},
            {"time": 0.02, "method": "HideUI", "type": "GameManager"},
            {"time": 3.0, "method": "FinishLevel", "type": "GameManager"}]},
        {"type": "signal", "binding": "Self", "signals": [{"time": 0.05, "method": "Play", "type": "AudioSource"}]},
        {"type": "activation", "binding": "Banner", "clips": [{"start": 0.3, "end": 99}]}]})
    s = UiScene(first_id=max(o["id"] for o in objects) + 1)
    closing = s.next_id
    s.add("Finale", parent=by_name["Goal"], components=[
        {"type": "AudioSource", "fields": {"clip": "sounds/flag_finish.wav", "playOnAwake": False,
                                           "outputAudioMixerGroup": "SFX"}},
        {"type": "TimelinePlayer", "fields": {"playableAsset": FINALE, "extrapolationMode": "Hold", "bindings": {
            "Manager": manager, "Self": closing, "Banner": by_name["CourseClear"]}}}])
    pieces.end_coin_door(s, by_name["Goal"], "EndCoinDoor", END_DOOR, END_COIN, closing)
    objects.extend(s.objects)
    return scene


def finish(scene):
    return level_edges.extend(finale(scene), WIDTH)


def main():
    content = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
    # The first level's writer: the core objects (checkpoints here at CHECKPOINTS), the stored settings, and
    # at the end this level's finale and closed edges.
    level.main(build, NAME, CHECKPOINTS, finish=finish)
    write_record(content)


if __name__ == "__main__":
    main()
