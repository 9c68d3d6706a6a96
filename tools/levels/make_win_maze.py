#!/usr/bin/env python3
"""Writes content/scenes/PimboWinMaze.json, its lives screen content/scenes/LivesBadPimbo.json and its level
record content/levels/PimboWinMaze.json: the April Fools level, in the level select's beta mode only.

A "maze" that is a straight road: belts running against the player, a trampoline, donut blocks over a pit,
note blocks, walkers and the goal; the lives screen shows Pimbo's shadowy double. The level manager, heads-up
display, camera, music, checkpoints, pause menu, goal and win screen are the first level's.

Run from the repository root:  python3 tools/levels/make_win_maze.py
"""
from types import SimpleNamespace

import make_tiny_maze

WIN = SimpleNamespace(
    SCENE="PimboWinMaze",
    LIVES_SCENE="LivesBadPimbo",
    WIDTH=96,
    GAPS=[(20, 23), (44, 48), (66, 71)],  # [start, end) columns without ground
    BELT=(26, 34),  # [start, end), set into the ground, carrying against the player
    TRAMPOLINE_SLOT=(38, 40),
    NOTE_BLOCKS=(44, 48, 1),  # flush with the ground over the second gap
    STAIRS=[(78, 1), (79, 2), (80, 3)],  # (column, height above the ground)
    CHECKPOINTS=[52],
    POLE_X=88,
    WALKERS=[16.5, 36.5, 58.5, 74.5],
    # High over the first walker and the gap, on the ground after the note blocks, over the last walker.
    GREEN_COINS=[(17.7, 8.5), (55, 2), (75.5, 6.5)],
    BELT_DIRECTION="Left",
    COIN_ROWS=[(27, 33, 3, "Coin"), (44, 47, 3, "Coin"), (60, 64, 3, "Coin")],
    SKY="#f0a8d0",
    CLOUDS=[(8, 10), (30, 11), (55, 10), (80, 11)],
    HILLS=[(6, 2), (50, 1), (84, 2)],  # (x, scale)
    PLAYER="templates/player/PimboSmall.json",
    PIMBO_TYPE="Normal",
    BETA=True,
    LIVES_LOOK="sprites/pimbo_small_shadow.json#idle_0",
)


if __name__ == "__main__":
    make_tiny_maze.write(WIN)
