#!/usr/bin/env python3
"""Writes content/scenes/WUQ1-1.json: a classic first level of our own.

Ground with three gaps (one of them a lava pit), pipes, brick and question-block platforms,
a brick shelf, walking enemies, staircases and a goal area, the level manager, the camera with its zones, a stand-in player and the coins.

Run from the repository root:  python3 tools/levels/make_wuq1_1.py
"""
import json
import math
import os

import level_edges
import level_ranks
import wuq1_1_ambush
import wuq1_1_core
import wuq1_1_extras
import wuq1_1_items
import wuq1_1_settings
import wuq1_1_touch
import wuq1_1_zones
import wuq1_1_goal
import wuq1_1_use
import wuq1_1_pipes
from tile_grid import TileGrid

WIDTH = 168
HEIGHT = 15
GAPS = [(69, 71), (86, 89), (153, 155)]  # [start, end) columns without ground
PIPES = [(33, 3), (51, 2), (116, 3), (163, 2)]  # (column, height above the ground)
# The player's moves get their own pieces: a water pool in the wide gap, a platform riding over the first
# gap, a belt set into the ground, a small hill with slopes on both sides and a tall wall to jump off.
POOL = (86, 90)  # [start, end) columns of water, y 0 to 1.8, over a floor below the view
PLATFORM_POINTS = [(68.5, 3.5), (72.5, 3.5)]
BELT = (100, 105)  # [start, end) columns, top flush with the ground, carrying to the right
HILL = {"up": ((90, 2), (92, 3)), "top": (92, 96), "down": ((96, 3), (98, 2))}
WALL = (126, 2, 10)  # column, first and last row

# A brick shelf a walker patrols without falling off: (first column, last column, row).
LEDGES = [(62, 66, 4)]
# Gaps that hold lava instead of nothing: (first column, end column, surface height).
LAVA_PITS = [(69, 71, 1.5)]
# Walkers: (x, height of the feet, moving left, stays on its ledge). Those beyond the first screen sleep
# until the camera first sees them; the one at 75.5 walks into the lava pit, the pair at 108-114 meet.
ENEMIES = [(22.5, 2, True, False), (43, 2, True, False), (64.5, 5, True, True), (75.5, 2, True, False),
           (108.5, 2, False, False), (113.5, 2, True, False), (129.5, 6, True, True)]
# The other simple enemies: a wheel rolling between two pipes, a lava bubble leaping out of the last gap, a
# crusher over the ground, spikes hanging under brick rows and a walker that a stomp knocks away.
WHEELS = [(47, False)]  # (x, moving left), on the ground
LAVA_BUBBLES = [(154, -1, 20)]  # (x, start height below the gap, leap speed)
CRUSHERS = [(58.5, 8)]  # (x, top height of its centre)
SPIKES = [(15.5, 4.55), (139.5, 7.55)]  # (x, y) hanging under a brick row
KNOCK_AWAY_WALKERS = [(146.5, 2, True)]  # (x, height of the feet, moving left)
STAIRS = [(134, 1), (135, 1), (136, 2), (137, 2), (143, 3), (144, 3), (145, 2), (148, 1), (149, 2), (150, 3),
          (151, 3), (156, 3), (157, 2), (158, 1)]


LEGEND = {"#": "grass", "=": "dirt", "B": "brick", "S": "stone", "[": "pipe_top_l", "]": "pipe_top_r",
          "(": "pipe_l", ")": "pipe_r"}
SCENERY = [("hill", 2, 3), ("bush", 12, 1), ("hill", 48, 2), ("bush", 41, 1), ("bush", 60, 1), ("hill", 96, 3),
           ("bush", 108, 1), ("hill", 144, 2), ("bush", 120, 1)]
# Below the heads-up display's band, so its white digits never sit on a white cloud.
CLOUDS = [(9, 9), (20, 10), (37, 9.5), (57, 10), (75, 9), (89, 10.5), (105, 9), (125, 10), (148, 9.5)]


def sprite(path, order=0, layer=None, color=None):
    fields = {"sprite": path, "sortingOrder": order}
    if layer:
        fields["sortingLayerName"] = layer
    if color:
        fields["color"] = color
    return {"type": "SpriteRenderer", "fields": fields}


def grid():
    tiles = TileGrid(WIDTH, HEIGHT)
    put = tiles.put

    for x in range(WIDTH):
        if not any(a <= x < b for a, b in GAPS):
            put(x, 0, "=")
            put(x, 1, "#")
    for x, h in PIPES:
        for y in range(2, 2 + h):
            top = y == 1 + h
            put(x, y, "[" if top else "(")
            put(x + 1, y, "]" if top else ")")
    for a, b, y in LEDGES:
        for x in range(a, b + 1):
            put(x, y, "B")
    for x, h in STAIRS:
        for y in range(2, 2 + h):
            put(x, y, "S")
    for x in range(*BELT):
        put(x, 1, " ")
    for x in range(*HILL["top"]):
        put(x, 1, "=")
        put(x, 2, "#")
    column, low, high = WALL
    for y in range(low, high + 1):
        put(column, y, "B")
    # Blocks are objects of their own; keep their cells free.
    for x, y in wuq1_1_items.block_cells():
        put(x, y, " ")
    return tiles.rows()


class Scene:
    def __init__(self):
        self.objects = []
        self.next_id = 1

    def add(self, name, **fields):
        obj = {"id": self.next_id, "name": name}
        obj.update(fields)
        self.objects.append(obj)
        self.next_id += 1
        return obj["id"]


def lava_pit(scene, name, x0, x1, top, parent):
    """Lava filling a gap from the level's bottom up to `top`: a deadly trigger on the "Lava" layer, its
    tiled look drawn over the walkers' looks, and a mask that hides the sunk part of a body's own sprite."""
    width = x1 - x0
    pit = scene.add(name, tag="Deadly", layer="Lava", parent=parent, position=[(x0 + x1) / 2, top / 2],
                    components=[{"type": "BoxCollider2D", "fields": {"size": [width, top], "isTrigger": True}}])
    tiled = lambda look, size: {"type": "SpriteRenderer", "fields": {
        "sprite": "sprites/lava.json#" + look, "drawMode": "Tiled", "size": size, "sortingOrder": 6}}
    scene.add(name + "Surface", parent=pit, position=[0, top / 2 - 0.5], components=[tiled("surface", [width, 1])])
    scene.add(name + "Depth", parent=pit, position=[0, -0.5], components=[tiled("deep", [width, top - 1])])
    scene.add(name + "Mask", parent=pit, scale=[width, top],
              components=[{"type": "SpriteMask", "fields": {"sprite": "sprites/lava.json#mask"}}])
    return pit


def rect(anchor, pos, size, pivot=None):
    """A RectTransform anchored at one point of its parent (anchor and pivot in fractions)."""
    return {"type": "RectTransform", "fields": {"anchorMin": anchor, "anchorMax": anchor,
                                                "pivot": pivot or anchor, "sizeDelta": size,
                                                "anchoredPosition": pos}}


def label(scene, name, parent, anchor, pos, text, size=(320, 60), font=40, align="MiddleLeft", active=True):
    return scene.add(name, parent=parent, layer="UI", active=active, components=[
        rect(anchor, pos, list(size)),
        {"type": "Text", "fields": {"text": text, "fontSize": font, "alignment": align, "wrap": False,
                                    "color": [1, 1, 1, 1]}}])


def picture(scene, name, parent, anchor, pos, size, look, active=True, raw=False, color=(1, 1, 1, 1)):
    fields = {"color": list(color)}
    if look:
        fields["texture" if raw else "sprite"] = look
    return scene.add(name, parent=parent, layer="UI", active=active, components=[
        rect(anchor, pos, list(size)), {"type": "RawImage" if raw else "Image", "fields": fields}])


def hud(s):
    """The heads-up display: lives, coins, score, high score, time, speedrun time, level name and rank."""
    top_left, top_right, top = [0, 1], [1, 1], [0.5, 1]
    root = s.add("LevelUI", layer="UI", components=[
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"sortingOrder": 10}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}}])
    ids = {}
    picture(s, "LivesIcon", root, top_left, [40, -30], [56, 56], "sprites/hud.json#heart")
    ids["livesText"] = label(s, "LivesText", root, top_left, [110, -28], "<mspace=0.8em>03")
    ids["infiniteLivesImage"] = picture(s, "InfiniteLivesImage", root, top_left, [110, -30], [90, 56],
                                        "sprites/hud.json#infinity", active=False)
    picture(s, "CoinIcon", root, top_left, [40, -100], [56, 56], "sprites/coin.json#spin_0")
    ids["coinText"] = label(s, "CoinText", root, top_left, [110, -98], "<mspace=0.8em>00")
    ids["greenCoinUIImages"] = [
        picture(s, "GreenCoinUI%d" % i, root, top_left, [40 + 70 * i, -170], [56, 56],
                "sprites/hud.json#green_coin_empty")
        for i in range(3)]
    ids["scoreText"] = label(s, "ScoreText", root, top_right, [-40, -28], "<mspace=0.8em>000000000",
                             size=(420, 60), align="MiddleRight")
    ids["highScoreText"] = label(s, "HighScoreText", root, top_right, [-40, -92], "000000000",
                                 size=(420, 50), font=30, align="MiddleRight")
    ids["levelNameText"] = label(s, "LevelNameText", root, top, [0, -28], "", size=(600, 60),
                                 align="MiddleCenter")
    ids["timerText"] = label(s, "TimerText", root, top, [0, -92], "<mspace=0.8em>300", size=(300, 60),
                             align="MiddleCenter")
    ids["infiniteTimeImage"] = picture(s, "InfiniteTimeImage", root, top, [0, -92], [90, 56],
                                       "sprites/hud.json#infinity", active=False)
    ids["speedrunTimerText"] = label(s, "SpeedrunTimerText", root, top, [0, -150], "<mspace=0.8em>0:00.00",
                                     size=(300, 50), font=30, align="MiddleCenter", active=False)
    ids["CheckpointIndicator"] = picture(s, "CheckpointIndicator", root, top_left, [260, -170], [56, 56],
                                         "sprites/hud.json#flag", active=False)
    ids["currentRankImage"] = picture(s, "CurrentRankImage", root, top_right, [-40, -150], [72, 72],
                                      "sprites/rank_question.png", raw=True)
    ids["highestRankImage"] = picture(s, "HighestRankImage", root, top_right, [-130, -162], [48, 48],
                                      "sprites/rank_question.png", raw=True, color=(1, 1, 1, 0.8))
    return root, ids


def level_zone(width, snap=False):
    """The camera zone of a whole level 15 units high, with the camera's height fixed on its middle."""
    fields = {"topLeft": [0, 15], "bottomRight": [width, 0], "lockToHorizontal": True}
    if snap:
        fields["snapToBounds"] = True
    fields["priority"] = 0
    return {"type": "CameraZone", "fields": fields}


def camera_and_player(s, background, zones, player="templates/player/PimboSmall.json", start=(3.5, 2.5)):
    """The level's camera, following the player inside `zones`, and the player, who raises it when looking up."""
    camera = s.add("Main Camera", tag="MainCamera", position=[13.333, 7.5, -10], components=[
        {"type": "Camera", "fields": {"orthographicSize": 7.5, "backgroundColor": background}},
        {"type": "AudioListener"},
        {"type": "CameraFollow"}] + zones)
    player_id = s.add("Pimbo", template=player, position=list(start),
                      overrides={"PimboMovement": {"cameraFollow": camera}})
    return camera, player_id


def level_manager(s, green, starting_time=300):
    """The heads-up display and the level manager wired to it, with the level's green coins."""
    ui, refs = hud(s)
    fields = {"startingTime": starting_time, "loseLifeSceneName": "Lives", "greenCoins": green, "levelUI": ui,
              "timeWarning": "sounds/time_warning.wav",
              "pauseAction": {"name": "Pause", "type": "Button",
                              "bindings": ["<Keyboard>/escape", "<Keyboard>/p", "<Gamepad>/start"]},
              "questionsprite": "sprites/rank_question.png",
              "rankTypes": ["sprites/rank_%s.png" % r for r in "dcbas"],
              "collectedSprite": "sprites/hud.json#green_coin"}
    fields.update(refs)
    return s.add("GameManager", components=[
        {"type": "AudioSource", "fields": {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}},
        {"type": "GameManager", "fields": fields}])


def slope(s, parent, name, start, end):
    """A sloped ground from start to end (its top edge), reaching one unit on past both ends under the ground."""
    (x0, y0), (x1, y1) = start, end
    length = math.hypot(x1 - x0, y1 - y0)
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    total = length + 2.0
    mx, my = x0 + ux * (length / 2), y0 + uy * (length / 2)
    # The box's centre lies half its thickness below the top edge.
    cx, cy = mx + 0.5 * uy, my - 0.5 * ux
    return s.add(name, tag="Slope", layer="Ground", parent=parent, position=[round(cx, 4), round(cy, 4)],
                 rotation=round(angle, 4), components=[
                     {"type": "SpriteRenderer", "fields": {"sprite": "sprites/level_pieces.json#slope",
                                                           "drawMode": "Tiled", "size": [round(length, 4), 1],
                                                           "sortingOrder": 1}},
                     {"type": "BoxCollider2D", "fields": {"size": [round(total, 4), 1]}},
                     {"type": "Slope", "fields": {"angle": round(angle, 4)}}])


def move_pieces(s, level):
    pieces = s.add("MovePieces", parent=level)
    a, b = POOL
    s.add("PoolFloor", layer="Ground", parent=pieces, position=[(a + b) / 2, -0.5],
          components=[{"type": "BoxCollider2D", "fields": {"size": [b - a, 1]}}])
    s.add("Water", layer="Water", parent=pieces, position=[(a + b) / 2, 0.9], components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/level_pieces.json#water", "drawMode": "Tiled",
                                              "size": [b - a, 1.8], "sortingLayerName": "Foreground"}},
        {"type": "BoxCollider2D", "fields": {"size": [b - a, 1.8], "isTrigger": True}}])
    points = [s.add("PlatformPoint%d" % i, parent=pieces, position=list(p)) for i, p in enumerate(PLATFORM_POINTS)]
    s.add("MovingPlatform", tag="MovingPlatform", layer="Ground", parent=pieces, position=list(PLATFORM_POINTS[0]),
          components=[{"type": "SpriteRenderer", "fields": {"sprite": "sprites/level_pieces.json#platform",
                                                            "drawMode": "Tiled", "size": [3, 1], "sortingOrder": 1}},
                      {"type": "BoxCollider2D", "fields": {"size": [3, 0.6], "offset": [0, 0.2]}},
                      {"type": "MovingPlatform", "fields": {"points": points, "speed": 2, "waitTime": 0.6}}])
    a, b = BELT
    s.add("ConveyorBelt", tag="MovingPlatform", layer="Ground", parent=pieces, position=[(a + b) / 2, 1.5],
          components=[{"type": "SpriteRenderer", "fields": {"sprite": "sprites/level_pieces.json#belt",
                                                            "drawMode": "Tiled", "size": [b - a, 1], "sortingOrder": 1}},
                      {"type": "BoxCollider2D", "fields": {"size": [b - a, 1]}},
                      {"type": "ConveyorBelt", "fields": {"length": b - a, "speed": 2, "direction": "Right"}}])
    slope(s, pieces, "SlopeUp", *HILL["up"])
    slope(s, pieces, "SlopeDown", *HILL["down"])


def simple_enemies(s, parent):
    for i, (x, left) in enumerate(WHEELS):
        s.add("Wheelox%d" % i, template="templates/enemies/Wheelox.json", parent=parent, position=[x, 2.5],
              overrides={"Wheelox": {"movingLeft": left}})
    for i, (x, y, speed) in enumerate(LAVA_BUBBLES):
        s.add("LavaBubble%d" % i, template="templates/enemies/LavaBubble.json", parent=parent, position=[x, y],
              overrides={"LavaBubble": {"velocity": [0, speed]}})
    for i, (x, y) in enumerate(CRUSHERS):
        s.add("Pondrak%d" % i, template="templates/enemies/Pondrak.json", parent=parent, position=[x, y])
    # The spikes wait for a drop zone to let them go; until one is wired they hang as a hazard.
    for i, (x, y) in enumerate(SPIKES):
        s.add("FallingSpike%d" % i, template="templates/enemies/FallingSpike.json", parent=parent, position=[x, y])
    for i, (x, feet, left) in enumerate(KNOCK_AWAY_WALKERS):
        s.add("KnockAwayWalker%d" % i, template="templates/enemies/KnockAwayWalker.json", parent=parent,
              position=[x, feet + 0.5], overrides={"KnockAwayOnStompEnemy": {"movingLeft": left}})


def build():
    s = Scene()
    level = s.add("Level", position=[0, 0])
    s.add("Ground", layer="Ground", parent=level, position=[0, 0],
          components=[{"type": "Tilemap", "fields": {
              "tileset": "sprites/tiles.json",
              "rows": grid(),
              "legend": LEGEND}},
                      {"type": "TilemapCollider2D"}])

    scenery = s.add("Scenery", parent=level)
    for i, (kind, x, scale) in enumerate(SCENERY):
        s.add("%s%d" % (kind.capitalize(), i), parent=scenery, position=[x, 2],
              scale=[scale, scale], components=[sprite("sprites/scenery.json#" + kind, 0, "Background")])
    for i, (x, y) in enumerate(CLOUDS):
        s.add("Cloud%d" % i, parent=scenery, position=[x, y], scale=[2, 2],
              components=[sprite("sprites/scenery.json#cloud", 0, "Background")])

    move_pieces(s, level)

    green = wuq1_1_items.add(s, level)

    hazards = s.add("Hazards", parent=level)
    for i, (x0, x1, top) in enumerate(LAVA_PITS):
        lava_pit(s, "LavaPit%d" % i, x0, x1, top, hazards)

    enemies = s.add("Enemies", parent=level)
    for i, (x, feet, left, ledge) in enumerate(ENEMIES):
        s.add("Grubbin%d" % i, template="templates/enemies/Grubbin.json", parent=enemies, position=[x, feet + 0.5],
              overrides={"Grubbin": {"movingLeft": left, "DontFallOffLedges": ledge}})
    simple_enemies(s, enemies)
    s.add("Plushie", tag="Plushie", parent=level, position=[8, 2.5],
          components=[sprite("sprites/grubbin.json#walk_0", 1, color=[1, 0.8, 0.9, 1])])

    # The whole level, and the goal area, where the camera stops at the level's end.
    camera, player = camera_and_player(s, "#6cb4f8", [
        level_zone(WIDTH),
        {"type": "CameraZone", "fields": {"topLeft": [144, 15], "bottomRight": [WIDTH, 0],
                                          "lockToHorizontal": True, "snapToBounds": True, "priority": 1}}])

    level_manager(s, green)
    del player, camera
    return {"objects": s.objects}


def main(build_scene=None, scene_name="WUQ1-1", checkpoints_at=None, music=None, goal_x=None, finish=None):
    """Writes a level scene; by default this level. Another level's script passes its own build function,
    scene name and checkpoint columns, and may pass its own music clip, the column of a goal pole and a
    function adding its own last pieces (edges)."""
    root = os.path.join(os.path.dirname(__file__), "..", "..")
    path = os.path.normpath(os.path.join(root, "content", "scenes", scene_name + ".json"))
    if build_scene is None:
        scene = wuq1_1_core.extend(build())
        scene = wuq1_1_zones.extend(scene)  # this level's own zones
        scene = wuq1_1_ambush.extend(scene)
        scene = level_edges.extend(scene, WIDTH)  # pits and the ends close the level
    else:
        scene = wuq1_1_core.extend(build_scene(), checkpoints_at, **({"music": music} if music else {}))
    scene = wuq1_1_settings.extend(scene)
    scene = level_ranks.extend(scene, scene_name)  # the level's timer and rank scale
    if build_scene is not None and goal_x is not None:
        scene = wuq1_1_goal.extend(scene, goal_x)  # that level's goal pole and win screen
    if build_scene is None:
        scene = wuq1_1_goal.extend(scene)  # this level's goal pole and win screen
        scene = wuq1_1_use.extend(scene)  # this level's things to carry, push and use, after the others
        scene = wuq1_1_pipes.extend(scene)  # the warp pipe
        scene = wuq1_1_extras.extend(scene)  # the small extras, each where the player meets it
    elif finish is not None:
        scene = finish(scene)
    scene = wuq1_1_touch.extend(scene)  # every level's on-screen controls
    with open(path, "w") as f:
        f.write("{\n  \"objects\": [\n")
        lines = []
        for obj in scene["objects"]:
            if "components" in obj and obj["components"] and obj["components"][0]["type"] == "Tilemap":
                rows = obj["components"][0]["fields"]["rows"]
                head = dict(obj)
                fields = dict(obj["components"][0]["fields"])
                fields["rows"] = "@ROWS@"
                head["components"] = [{"type": "Tilemap", "fields": fields}] + obj["components"][1:]
                text = json.dumps(head)
                text = text.replace('"@ROWS@"', "[\n      " + ",\n      ".join(json.dumps(r) for r in rows) + "\n    ]")
                lines.append("    " + text)
            else:
                lines.append("    " + json.dumps(obj))
        f.write(",\n".join(lines))
        f.write("\n  ]\n}\n")
    print("wrote", path)


if __name__ == "__main__":
    main()
