#!/usr/bin/env python3
"""Writes content/scenes/HowWillPimboEscapeThisMaze.json: a level of moving, bouncing and breaking pieces.

Left to right, between two closed walls: a slope run over a hill, a platform route over a pit, a belt
running against the player, a crusher, an upward and a sideways trampoline, vines to climb (the last one
stopped by a brick), a swinging mace, a checkpoint, a lift that opens a gate step by step, a swinging
platform, a spinning spiked wheel, note blocks and falling donut blocks over pits, the screen-clearing
block over a row of walkers, and past the last stairs the castle: a bridge over lava with two walkers on it
and the big axe against the castle wall, which drops the bridge and ends the level.
The level manager, heads-up display, camera, music, checkpoints, pause menu and game-over screen are the
first level's, from make_wuq1_1.py and wuq1_1_core.py.

Run from the repository root:  python3 tools/levels/make_escape_maze.py
"""
import castle_end
import level_edges
import make_wuq1_1 as base
import escape_maze_iris
import wuq1_1_items
from make_wuq1_1 import Scene, slope, sprite
from tile_grid import TileGrid

SCENE = "HowWillPimboEscapeThisMaze"
WIDTH = 212
HEIGHT = 15
GROUND_TOP = 2
PIECES = "sprites/platform_pieces.json#"
PITS = [(24, 32), (102, 110), (132, 140)]
NOTE_BLOCKS = (120, 125, 5)  # [start, end) columns and the row of a line of note blocks to bump and stand on  # [start, end) columns without ground
HILL = {"up": ((9, 2), (13, 4)), "top": (13, 16), "down": ((16, 4), (20, 2))}
BELT = (34, 42)  # [start, end), set into the ground
LIFT = (88, 91)  # [start, end) columns of the lift, standing on the ground
TRAMPOLINE_SLOT = (50, 54)  # the upward trampoline sits a little below the ground, so a walker drops onto it
LEDGES = [(55, 60, 2, 6), (70, 75, 2, 9), (91, 99, 2, 7)]  # (first column, last column, first row, last row)
BRICKS = [(48, 5), (80, 12), (81, 12), (82, 12)]  # single bricks (column, row): over a vine, and the swing's beam
STAIRS = [(170, 1), (171, 2), (172, 3), (173, 4)]  # (column, height above the ground)
CHECKPOINTS = [86]
WALKERS = [151.5, 154.5, 157.5, 186.5]  # the last one is off screen when the block is hit
# The castle: stone floor from CASTLE, the bridge over lava between two posts that keep its walkers on it,
# the axe against the castle wall, and the caged friend behind that wall.
CASTLE = 184
BRIDGE = (188, 200)  # [start, end) columns
POSTS = [BRIDGE[0] - 1, BRIDGE[1]]
BRIDGE_WALKERS = [192.5, 197.5]
AXE_X = 203.5
WALL_X = 205
FRIEND_X = 208.5

LEGEND = {"#": "grass", "=": "dirt", "B": "brick", "S": "stone"}


def grid():
    tiles = TileGrid(WIDTH, HEIGHT)
    put = tiles.put

    for x in range(WIDTH):
        if any(a <= x < b for a, b in PITS + [BRIDGE]):
            continue
        put(x, 0, "S" if x >= CASTLE else "=")
        put(x, 1, "S" if x >= CASTLE else "#")
    for x in list(range(*BELT)) + list(range(*TRAMPOLINE_SLOT)):
        put(x, 1, " ")
    for x in range(*HILL["top"]):
        put(x, 1, "=")
        put(x, 2, "=")
        put(x, 3, "#")
    for x in (11, 12, 16, 17):  # under the slopes, where the ground stays below their surface
        put(x, 2, "=")
    for a, b, y0, y1 in LEDGES:
        for x in range(a, b + 1):
            for y in range(y0, y1 + 1):
                put(x, y, "B")
    for x, y in BRICKS:
        put(x, y, "B")
    for x, h in STAIRS:
        for y in range(2, 2 + h):
            put(x, y, "S")
    for x in POSTS:
        put(x, 2, "S")
    for y in range(2, HEIGHT):
        put(WALL_X, y, "S")
    for x in (0, WIDTH - 1):  # the closed ends
        for y in range(2, HEIGHT):
            put(x, y, "S" if x >= CASTLE else "B")
    return tiles.rows()


def box(size, offset=None, trigger=False):
    fields = {"size": list(size)}
    if offset:
        fields["offset"] = list(offset)
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider2D", "fields": fields}


def tiled(look, size, order=1):
    return {"type": "SpriteRenderer", "fields": {"sprite": look, "drawMode": "Tiled", "size": list(size),
                                                 "sortingOrder": order}}


def sound(clip=None, loop=False, play=False):
    fields = {"playOnAwake": play, "loop": loop, "outputAudioMixerGroup": "SFX"}
    if clip:
        fields["clip"] = "sounds/%s.wav" % clip
    return {"type": "AudioSource", "fields": fields}


def animator(controller):
    return {"type": "Animator", "fields": {"controller": "animations/%s.controller.json" % controller}}


def pits(s, parent):
    for i, (a, b) in enumerate(PITS):
        s.add("Pit%d" % i, tag="Deadly", parent=parent, position=[(a + b) / 2, -1.5],
              components=[box((b - a, 1), trigger=True)])


def platform_route(s, parent):
    points = [s.add("RoutePoint%d" % i, parent=parent, position=list(p))
              for i, p in enumerate([(25.5, 2.5), (28, 5), (30.5, 2.5)])]
    s.add("RoutePlatform", tag="MovingPlatform", layer="Ground", parent=parent, position=[25.5, 2.5], components=[
        tiled("sprites/level_pieces.json#platform", (3, 1)), box((3, 0.6), (0, 0.2)),
        {"type": "MovingPlatform", "fields": {"points": points, "speed": 2, "waitTime": 0.8}}])


def belt(s, parent, span=BELT, direction="Left"):
    """A belt of three pieces, laid out as its ChangeLength lays them out (nothing calls it at run time)."""
    a, b = span
    n = b - a
    belt_id = s.next_id
    pieces = [belt_id + 1, belt_id + 2, belt_id + 3]
    s.add("ConveyorBelt", tag="MovingPlatform", layer="Ground", parent=parent, position=[(a + b) / 2, 1.5],
          components=[box((n, 1)), animator("belt"),
                      {"type": "ConveyorBelt", "fields": {"left": pieces[0], "middle": pieces[1], "right": pieces[2],
                                                          "length": n, "speed": 2, "direction": direction}}])
    s.add("Left", parent=belt_id, position=[-(n - 1) * 0.5, 0],
          components=[sprite(PIECES + "belt_left", 1)])
    s.add("Middle", parent=belt_id, position=[0, 0], components=[tiled(PIECES + "belt_middle_0", (n - 2, 1))])
    s.add("Right", parent=belt_id, position=[(n - 1) * 0.5, 0],
          components=[sprite(PIECES + "belt_right", 1)])


def crusher(s, parent):
    s.add("Crusher", layer="Ground", parent=parent, position=[45, 7.5], components=[
        tiled(PIECES + "crusher", (2, 1)), box((2, 1)), sound(),
        {"type": "Crusher", "fields": {"moveDistance": 5, "direction": "Down", "forwardDuration": 0.6,
                                       "backwardDuration": 2, "forwardWaitDuration": 1.4,
                                       "backwardWaitDuration": 0.6, "crusherTagDistance": 1,
                                       "topforwardAudioClip": "sounds/crusher_slam.wav"}}])


def trampoline(s, parent, name, at, sideways, width=1):
    kind = "trampoline_side" if sideways else "trampoline"
    s.add(name, layer="Ground", parent=parent, position=list(at), scale=[width, 1], components=[
        # No trigger for walkers here: the player's ground and wall rays stop at triggers too, and one would keep
        # it standing off the pad.
        sprite(PIECES + kind, 1), box((1, 1)), animator(kind), sound("trampoline_boing"),
        {"type": "Trampoline", "fields": {"sideways": sideways, "playerBouncePower": 10 if sideways else 2}}])


def vines(s, parent):
    # The first vine grows into the brick above it and stops there, a post to jump over before the trampoline;
    # the other two are steps up to the ledge at column 70.
    for i, (x, width, height) in enumerate([(48.5, 1, 10), (68.25, 1.5, 3), (69.5, 1, 6)]):
        s.add("Vine%d" % i, layer="Ground", parent=parent, position=[x, GROUND_TOP], components=[
            {"type": "SpriteRenderer", "fields": {"sprite": "sprites/vine.json#vine", "drawMode": "Tiled",
                                                  "size": [width, 0], "sortingOrder": 1}},
            box((width, 0.01)),
            {"type": "Vine", "fields": {"obstacleLayer": ["Ground"], "increaseRate": 0.8, "maxVineHeight": height}}])


def swing(s, parent):
    # Low enough to hit a big form; a small one runs under it.
    pivot = s.add("Swing", parent=parent, position=[81.5, 12], components=[
        sound("swing_whoosh"),
        {"type": "ObjectSwing", "fields": {"swingSpeed": 1.6, "swingRotation": 35, "whooshDelay": 0.98}}])
    s.add("Chain", parent=pivot, position=[0, -4], components=[tiled(PIECES + "chain", (0.5, 8), 2)])
    s.add("Mace", tag="Damaging", parent=pivot, position=[0, -8.25], scale=[1.25, 1.25], components=[
        sprite(PIECES + "mace", 3), box((0.8, 0.8), trigger=True)])


def lift_and_gate(s, parent):
    gate = s.next_id
    mover = gate + 1
    # Each arrival of the lift at the top winches the gate up half a unit.
    s.add("Gate", layer="Ground", parent=parent, position=[96.5, 14], components=[
        tiled(PIECES + "gate", (1, 12)), box((1, 12))])
    s.add("GateWinch", parent=parent, position=[96.5, 8], components=[
        {"type": "ObjectMover", "fields": {"objectToMove": gate, "moveDirection": [0, 1, 0], "moveSpeed": 1,
                                           "moveDistance": 0.5}}])
    lift = s.next_id
    hum_up, hum_down = lift + 1, lift + 2
    a, b = LIFT
    s.add("Lift", tag="MovingPlatform", layer="Ground", parent=parent, position=[(a + b) / 2, 2], components=[
        tiled(PIECES + "lift", (b - a, 1)), box((b - a, 0.5), (0, 0.25)), sound(),
        {"type": "ObjectMovement", "fields": {
            "moveDistance": 6, "direction": "Up", "forwardDuration": 2.5, "backwardDuration": 2.5,
            "forwardWaitDuration": 1.5, "backwardWaitDuration": 1.5, "audioObjects": [hum_up, hum_down],
            "forwardAudioClip": "sounds/lift_hum.wav", "backwardAudioClip": "sounds/lift_hum.wav",
            "forwardAudioClipLoop": True, "backwardAudioClipLoop": True,
            "topforwardAudioClip": "sounds/lift_clunk.wav", "topbackwardAudioClip": "sounds/lift_clunk.wav",
            "onReachedForwardPosition": [{"target": mover, "type": "ObjectMover", "method": "MoveObject"}]}}])
    s.add("HumUp", parent=lift, position=[0, 0], components=[sound()])
    s.add("HumDown", parent=lift, position=[0, 0], components=[sound()])


def swinging_platform(s, parent):
    s.add("SwingingPlatform", tag="MovingPlatform", layer="Ground", parent=parent, position=[106, 2.5], components=[
        tiled("sprites/level_pieces.json#platform", (3, 1)), box((3, 0.6), (0, 0.2)),
        {"type": "SelfCenterBasedMovement", "fields": {"maxDistance": 2.5, "movementSpeed": 2}}])


def spiked_wheel(s, parent):
    s.add("SpikedWheel", tag="Damaging", parent=parent, position=[113.5, 3], scale=[2, 2], components=[
        sprite(PIECES + "wheel", 2), box((0.8, 0.8), trigger=True),
        {"type": "ContinuousRotation", "fields": {"rotateOnX": False, "rotateOnZ": True, "rotationSpeed": 180,
                                                  "anticlockwise": False}}])


def note_blocks(s, parent, span=NOTE_BLOCKS):
    a, b, row = span
    for i, x in enumerate(range(a, b)):
        s.add("NoteBlock%d" % i, layer="Ground", parent=parent, position=[x + 0.5, row + 0.5], components=[
            sprite(PIECES + "note_block", 1), box((1, 1)), sound(),
            {"type": "NoteBlockController", "fields": {
                "noteSounds": ["sounds/note_c.wav", "sounds/note_e.wav", "sounds/note_g.wav"],
                "noteSoundProbabilities": [1, 1, 2]}}])


def donut_blocks(s, parent, pit=PITS[2]):
    a, b = pit
    for i, x in enumerate(range(a, b)):
        block = s.add("DonutBlock%d" % i, tag="MovingPlatform", layer="Ground", parent=parent,
                      position=[x + 0.5, 1.5], components=[
                          {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic", "gravityScale": 1,
                                                             "constraints": "FreezeRotation"}},
                          box((1, 1)), animator("donut"),
                          {"type": "DonutBlock", "fields": {
                              "dropTime": 1, "regenerateTime": 3, "fallSpeed": 0.5,
                              "normalSprite": PIECES + "donut", "droppedSprite": PIECES + "donut_shaking"}}])
        s.add("Look", parent=block, position=[0, 0], components=[sprite(PIECES + "donut", 1)])


def screen_clearing_block(s, parent, enemies):
    s.add("ZUVBlock", layer="Ground", parent=parent, position=[147.5, 5.5], components=[
        sprite(PIECES + "zuv_block", 1), box((1, 1)), sound(),
        {"type": "ZUVBlock", "fields": {"changeVisibleEnemiesToKnockedAway": True,
                                        "zuvblockSound": "sounds/zuv_zap.wav"}}])
    for i, x in enumerate(WALKERS):
        s.add("Grubbin%d" % i, template="templates/enemies/Grubbin.json", parent=enemies,
              position=[x, GROUND_TOP + 0.5], overrides={"Grubbin": {"movingLeft": True}})


def castle(s, parent, camera):
    backdrop = lambda look, size, color: {"type": "SpriteRenderer", "fields": {
        "sprite": look, "drawMode": "Tiled", "size": list(size), "sortingLayerName": "Background",
        "sortingOrder": -1, "color": color}}
    dark = [0.35, 0.33, 0.45, 1]
    width = WIDTH - CASTLE
    # The castle's back wall (down behind the lava) with its battlements, and the sky over it where two
    # clouds drift.
    s.add("CastleBackdrop", parent=parent, position=[CASTLE + width / 2, 4.5],
          components=[backdrop("sprites/tiles.json#stone", (width, 9), dark)])
    for i, x in enumerate(range(CASTLE, WIDTH, 2)):
        s.add("Battlement%d" % i, parent=parent, position=[x + 0.5, 9.5],
              components=[backdrop("sprites/tiles.json#stone", (1, 1), dark)])
    castle_end.clouds(s, parent, [(190, 12), (204, 11)], sprite("sprites/scenery.json#cloud", 0, "Background"),
                      span=(CASTLE - 6, WIDTH + 6), name="CastleCloud")
    base.lava_pit(s, "LavaPit", BRIDGE[0], BRIDGE[1], 1.0, parent)
    tiles = castle_end.bridge(s, parent, BRIDGE, GROUND_TOP)
    for i, x in enumerate(BRIDGE_WALKERS):
        castle_end.walker(s, parent, x, "BridgeGrubbin%d" % i, GROUND_TOP)
    return castle_end.ending(s, parent, camera, tiles, AXE_X, FRIEND_X, sprite, GROUND_TOP, axe_scale=2)


def build():
    s = Scene()
    level = s.add("Level", position=[0, 0])
    s.add("Ground", layer="Ground", parent=level, position=[0, 0], components=[
        {"type": "Tilemap", "fields": {"tileset": "sprites/tiles.json", "rows": grid(), "legend": LEGEND}},
        {"type": "TilemapCollider2D"}])
    pieces = s.add("Pieces", parent=level)
    slope(s, pieces, "SlopeUp", *HILL["up"])
    slope(s, pieces, "SlopeDown", *HILL["down"])
    pits(s, pieces)
    platform_route(s, pieces)
    belt(s, pieces)
    crusher(s, pieces)
    trampoline(s, pieces, "Trampoline", (sum(TRAMPOLINE_SLOT) / 2, 1.25), False, TRAMPOLINE_SLOT[1] - TRAMPOLINE_SLOT[0])
    trampoline(s, pieces, "SideTrampoline", (59.5, 7.5), True)
    vines(s, pieces)
    swing(s, pieces)
    lift_and_gate(s, pieces)
    swinging_platform(s, pieces)
    spiked_wheel(s, pieces)
    note_blocks(s, pieces)
    donut_blocks(s, pieces)
    enemies = s.add("Enemies", parent=level)
    screen_clearing_block(s, pieces, enemies)

    scenery = s.add("Scenery", parent=level)
    for i, (x, y) in enumerate([(6, 10), (30, 11), (58, 12), (86, 11), (112, 12), (150, 10), (176, 11)]):
        s.add("Cloud%d" % i, parent=scenery, position=[x, y], scale=[2, 2],
              components=[sprite("sprites/scenery.json#cloud", 0, "Background")])

    # Coins the first level's way: rows over the belt and the note blocks, the green coins on the route's peak,
    # behind the gate and above the last stair.
    a, b, row = NOTE_BLOCKS
    green = wuq1_1_items.add(s, level, question_blocks=[], brick_rows=[], invisible_blocks=[],
                             coin_rows=[(34, 41, 3, "Coin"), (a, b - 1, row + 2, "Coin")],
                             green_coins=[(27.5, 6), (98, 10), (173, 8)])

    camera, _ = base.camera_and_player(s, "#7ec0ee", [base.level_zone(WIDTH)])

    castle_end.write_timeline()
    castle(s, s.add("Castle", parent=level), camera)
    base.level_manager(s, green, starting_time=400)
    escape_maze_iris.add(s, WIDTH, 15)
    return {"objects": s.objects}


def finish(scene):
    """The first level's win screen, which the axe's closing sequence shows, and the closed edges."""
    return level_edges.extend(castle_end.win_screen(scene), WIDTH)


if __name__ == "__main__":
    base.main(build, SCENE, CHECKPOINTS, finish=finish)
