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
import castle_end  # noqa: E402
from ui import Scene, event_system, write_json  # noqa: E402

WIDTH, HEIGHT = 40, 15
BRIDGE = (12, 24)  # [start, end) columns of the bridge, over lava
AXE_X = 29
WALL_X = 30  # the castle wall the axe stands against: no way past it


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


def build():
    castle_end.write_timeline()
    s = Scene()
    root = s.add("Level", position=[0, 0])
    s.add("Ground", layer="Ground", parent=root, components=[
        {"type": "Tilemap", "fields": {"tileset": "sprites/tiles.json", "rows": grid(), "legend": level.LEGEND}},
        {"type": "TilemapCollider2D"}])
    cloud = level.sprite("sprites/scenery.json#cloud", 0, "Background", color=[0.75, 0.75, 0.85, 1])
    castle_end.clouds(s, root, [(6, 10), (20, 11.5), (33, 9.5)], cloud, span=(-4, 44))
    hazards = s.add("Hazards", parent=root)
    level.lava_pit(s, "LavaPit", BRIDGE[0], BRIDGE[1], 1.0, hazards)
    tiles = castle_end.bridge(s, root, BRIDGE)
    castle_end.walker(s, root, 19.5)

    camera, _ = level.camera_and_player(s, "#2a2238", [level.level_zone(WIDTH, snap=True)])

    # The caged friend beyond the axe; it shows a while after the bridge is down.
    castle_end.ending(s, root, camera, tiles, AXE_X, 34.5, level.sprite)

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
