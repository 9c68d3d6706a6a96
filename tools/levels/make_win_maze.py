#!/usr/bin/env python3
"""Writes content/scenes/PimboWinMaze.json, its lives screen content/scenes/LivesBadPimbo.json and its level
record content/levels/PimboWinMaze.json: the April Fools level, in the level select's beta mode only.

The tiny maze's builder with a layout of its own: two roads one over the other. The first stretch's upper road
ends at the empty chest (its green coin just before it; a hole leads down), its lower road runs against a
belt; a trampoline, a checkpoint, the shadow room where the walker kept between two posts makes Pimbo his
shadowy double; the second stretch, whose lower road ends at a wall with a green coin and a 1-up, and whose
upper road crosses note blocks set in a hole of its floor; a second checkpoint, donut blocks over a pit,
stairs with the high green coin, the goal. The lives screen shows Pimbo's shadowy double. The level manager,
heads-up display, camera, music, checkpoints, pause menu, goal and win screen are the first level's.

Run from the repository root:  python3 tools/levels/make_win_maze.py
"""
from types import SimpleNamespace

import make_tiny_maze
import maze_props

WIN = SimpleNamespace(
    SCENE="PimboWinMaze",
    LIVES_SCENE="LivesBadPimbo",
    WIDTH=190,
    GAPS=[(12, 14), (44, 48), (156, 161)],  # [start, end) columns without ground
    # Two roads, one over the other: a shelf of bricks (with holes) under a ceiling. Spans are [start, end).
    SHELVES=[(16, 52), (54, 66), (102, 124), (128, 150)],
    CEILINGS=[(20, 66), (106, 150)],
    WALLS=[(59, 7, 10), (118, 2, 5), (76, 2, 2), (94, 2, 2)],  # (column, lowest row, highest row)
    BELT=(24, 33),  # [start, end), set into the ground, carrying against the player
    TRAMPOLINE_SLOT=(67, 69),  # up to the end of the first upper road, behind the chest's wall
    NOTE_BLOCKS=(124, 128, 6),  # in the hole of the upper road's floor
    DONUTS=(156, 161),
    STAIRS=[(168, 1), (169, 2), (170, 3)],  # (column, height above the ground)
    CHECKPOINTS=[72, 130],
    POLE_X=180,
    # (x, y of the feet): on the ground, on the shelves.
    WALKERS=[(36.5, 2), (56.5, 2), (30.5, 7), (112.5, 7), (136.5, 7), (122.5, 2), (140.5, 2), (164.5, 2)],
    QUESTION_BLOCKS=[(112, 4, ["OneUpItem"]), (42, 4, ["Coin"])],
    # On the upper road before the empty chest, at the end of the second lower dead end, over the stairs.
    GREEN_COINS=[(50, 7), (116, 2), (170.5, 8)],
    BELT_DIRECTION="Left",
    COIN_ROWS=[(25, 32, 3, "Coin"), (40, 48, 7, "Coin"), (60, 64, 7, "Coin"), (79, 91, 5, "Coin"),
               (120, 148, 3, "Coin"),
               (108, 122, 7, "Coin")],
    SKY="#f0a8d0",
    CLOUDS=[(8, 10), (72, 11), (86, 10), (166, 10.5)],
    HILLS=[(6, 2), (98, 1), (176, 2)],  # (x, scale)
    PLAYER="templates/player/PimboSmall.json",
    PIMBO_TYPE="Normal",
    BETA=True,
    LIVES_LOOK="sprites/pimbo_small_shadow.json#idle_0",
    # The upper road of the first stretch ends at the April Fools chest; the walker's room between the two
    # stretches makes Pimbo his shadowy double while both are in it.
    PROPS=lambda s, pieces, enemies: (
        maze_props.fools_chest(s, pieces, (57, 7)),
        maze_props.shadow_room(s, pieces, enemies, (76, 95), 85.5)),
)


if __name__ == "__main__":
    make_tiny_maze.write(WIN)
