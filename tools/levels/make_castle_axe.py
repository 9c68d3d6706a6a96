#!/usr/bin/env python3
"""Writes content/scenes/CastleAxe.json: a short castle area that ends at the axe.

A run-up, a bridge over lava with a walker on it, and the big axe beyond against the castle wall. Touching the axe freezes the
walker and the player; the axe falls over and shakes the camera, the bridge drops piece by piece from
the axe's end, the walker drops into the lava, the caged friend shows, and the closing sequence ends on
the win screen. Try it:  build/release/pimbo --scene CastleAxe

Run from the repository root:  python3 tools/levels/make_castle_axe.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "scenes"))
import make_wuq1_1 as level  # noqa: E402
import wuq1_1_core as core  # noqa: E402
import wuq1_1_goal as goal  # noqa: E402
from ui import Scene, canvas, event_system, label, write_json  # noqa: E402

WIDTH, HEIGHT = 40, 15
BRIDGE = (12, 24)  # [start, end) columns of the bridge, over lava
AXE_X = 29
WALL_X = 30  # the castle wall the axe stands against: no way past it
TIMELINE = "animations/castle_axe.timeline.json"


def grid():
    rows = [[" "] * WIDTH for _ in range(HEIGHT)]
    for x in range(WIDTH):
        if BRIDGE[0] <= x < BRIDGE[1]:
            continue
        rows[HEIGHT - 1][x] = "S"
        rows[HEIGHT - 2][x] = "S"
    for y in range(2, 6):  # the castle's back wall at the run-up
        rows[HEIGHT - 1 - y][0] = "S"
    for y in range(2, HEIGHT):
        rows[HEIGHT - 1 - y][WALL_X] = "S"
    return ["".join(r) for r in rows]


def bridge(s, parent):
    tiles = []
    for x in range(*BRIDGE):
        tiles.append(s.add("BridgeTile%d" % (x - BRIDGE[0]), layer="Ground", parent=parent, position=[x + 0.5, 1.5],
                           components=[{"type": "SpriteRenderer", "fields": {"sprite": "sprites/goal.json#bridge",
                                                                             "sortingOrder": 1}},
                                       {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
                                       {"type": "BoxCollider2D", "fields": {"size": [1, 1]}}]))
    return tiles


def walker(s, parent, x):
    """The level's walker, written out so it can carry the pauseable part the axe freezes and drops."""
    return s.add("BridgeGrubbin", tag="Enemy", layer="Enemy", parent=parent, position=[x, 2.5], components=[
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "BoxCollider2D", "fields": {"size": [0.9, 0.9], "isTrigger": True}},
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/walker.json#walk_0", "sortingOrder": 5}},
        {"type": "Animator", "fields": {"controller": "animations/walker.controller.json"}},
        {"type": "AudioSource", "fields": {"clip": "sounds/stomp.wav", "playOnAwake": False,
                                           "outputAudioMixerGroup": "SFX"}},
        {"type": "Grubbin", "fields": {
            "movingLeft": True, "velocity": [1.5, 0], "gravity": 60, "width": 1, "height": 1,
            "floorMask": ["Ground"], "wallMask": ["Ground", "Enemy"], "knockAwayType": "rotate",
            "knockAwayRotationSpeed": 540, "knockAwayVelocity": [5, 8], "knockAwaySound": "sounds/knock_away.wav"}},
        {"type": "PauseableObject"}])


def build():
    write_json(TIMELINE, {"duration": 3, "tracks": [
        {"type": "activation", "binding": "Banner", "clips": [{"start": 0.2, "end": 99}]}]})
    s = Scene()
    root = s.add("Level", position=[0, 0])
    s.add("Ground", layer="Ground", parent=root, components=[
        {"type": "Tilemap", "fields": {"tileset": "sprites/tiles.json", "rows": grid(), "legend": level.LEGEND}},
        {"type": "TilemapCollider2D"}])
    for i, (x, y) in enumerate([(6, 10), (20, 11.5), (33, 9.5)]):
        s.add("Cloud%d" % i, parent=root, position=[x, y], scale=[2, 2], components=[
            level.sprite("sprites/scenery.json#cloud", 0, "Background", color=[0.75, 0.75, 0.85, 1]),
            {"type": "ScrollingCloud", "fields": {"moveSpeed": -0.4, "resetPosition": -4, "startPosition": 44}}])
    hazards = s.add("Hazards", parent=root)
    level.lava_pit(s, "LavaPit", BRIDGE[0], BRIDGE[1], 1.0, hazards)
    tiles = bridge(s, root)
    walker(s, root, 19.5)

    camera = s.add("Main Camera", tag="MainCamera", position=[13.333, 7.5, -10], components=[
        {"type": "Camera", "fields": {"orthographicSize": 7.5, "backgroundColor": "#2a2238"}},
        {"type": "AudioListener"},
        {"type": "CameraFollow"},
        {"type": "CameraZone", "fields": {
            "topLeft": [0, 15], "bottomRight": [WIDTH, 0], "lockToHorizontal": True, "snapToBounds": True,
            "priority": 0}}])
    s.add("Pimbo", template="templates/player/PimboSmall.json", position=[3.5, 2.5],
          overrides={"PimboMovement": {"cameraFollow": camera}})

    # The caged friend beyond the axe; it shows a while after the bridge is down.
    cage = s.next_id
    friend = cage + 1
    axe = cage + 2
    s.add("Cage", parent=root, position=[34.5, 2.5], components=[
        level.sprite("sprites/walker.json#walk_0", 2, color=[0.35, 0.35, 0.45, 1]),
        {"type": "ActivateAfterTime", "fields": {"axeScript": axe, "objectToActivate": friend,
                                                 "timerAfterBridgeDestroy": 2}}])
    s.add("Friend", parent=root, position=[34.5, 2.5], active=False, components=[
        level.sprite("sprites/walker.json#walk_0", 2, color=[1, 0.8, 0.9, 1]),
        {"type": "Animator", "fields": {"controller": "animations/walker.controller.json"}}])
    ending = s.next_id + 1
    s.add("Axe", parent=root, position=[AXE_X, 3], components=[
        level.sprite("sprites/goal.json#axe_0", 3),
        {"type": "AnimatedSprite", "fields": {"sprites": ["sprites/goal.json#axe_0", "sprites/goal.json#axe_1"],
                                              "framerate": 0.4}},
        {"type": "BoxCollider2D", "fields": {"size": [2, 4], "offset": [0, 1], "isTrigger": True}},
        {"type": "AudioSource", "fields": {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}},
        {"type": "Axe", "fields": {
            "Size": "Big", "Rotation": "Left", "destructionType": "FallAndDestroy", "bridgeTiles": tiles,
            "grabSound": "sounds/axe_grab.wav", "hitGroundSound": "sounds/axe_land.wav",
            "bridgeBreakSound": "sounds/bridge_break.wav", "enemyFallSound": "sounds/enemy_fall.wav",
            "cameraFollow": camera, "endingScene": ending, "timeUntilWinScreen": 3.5,
            "musicStopMode": "StopAfterBridgeDestroyed"}}])
    assert s.next_id == ending
    banner_root = canvas(s, "AxeBanner", 30)
    text = label(s, "CastleClear", banner_root, "CASTLE CLEAR!", pos=(0, 180), size=(1200, 140), font=84,
                 color="#ffe24a", active=False)
    ending_obj = next(o for o in s.objects if o["id"] == ending)
    ending_obj["components"] = [{"type": "TimelinePlayer", "fields": {
        "playableAsset": TIMELINE, "extrapolationMode": "Hold", "bindings": {"Banner": text}}}]

    ui, refs = level.hud(s)
    fields = {"startingTime": 200, "loseLifeSceneName": "Lives", "levelUI": ui,
              "timeWarning": "sounds/time_warning.wav",
              "pauseAction": {"name": "Pause", "type": "Button",
                              "bindings": ["<Keyboard>/escape", "<Keyboard>/p", "<Gamepad>/start"]},
              "questionsprite": "sprites/rank_question.png",
              "rankTypes": ["sprites/rank_%s.png" % r for r in "dcbas"],
              "scoreForDRank": 300, "scoreForCRank": 600, "scoreForBRank": 900, "scoreForARank": 1200,
              "scoreForSRank": 1500}
    fields.update(refs)
    manager = s.add("GameManager", components=[
        {"type": "AudioSource", "fields": {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}},
        {"type": "GameManager", "fields": fields}])
    fields["music"] = core.level_music(s)
    fields["gameOverScreen"] = core.game_over_screen(s)
    fields.update(core.pause_menu(s, manager))
    fields.update(goal.win_screen(s, manager))
    event_system(s)
    return s.data()


def main():
    write_json("scenes/CastleAxe.json", build())


if __name__ == "__main__":
    main()
