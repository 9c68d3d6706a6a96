"""Adds to the first level a warp pipe: crouching on the pipe at column 51 (or ground-pounding onto it) takes
the player down and up out of the pipe at column 116, past the pool and the hill.

make_wuq1_1.py calls extend() on the scene it builds; every object here comes after the level's own. The
recorded run never presses down, so it keeps to the long way.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "scenes"))
import door_pieces as pieces  # noqa: E402
from ui import Scene  # noqa: E402

GROUND_TOP = 2
ENTRY = (51, 2)  # (column, height above the ground) of the pipe to go down into
EXIT = (116, 3)  # and of the pipe to come up out of


def extend(scene):
    objects = scene["objects"]
    level = next(o for o in objects if o["name"] == "Level")
    s = Scene(first_id=max(o["id"] for o in objects) + 1)
    parent = s.add("WarpPipes", parent=level["id"])
    (a, ha), (b, hb) = ENTRY, EXIT
    pieces.pipe_warp(s, parent, "WarpPipe", [a + 1, GROUND_TOP + ha], "Down", [1.6, 1.2], [0, 0.6],
                     [b + 1, GROUND_TOP + hb], "Up", enterDistance=1.5, exitDistance=0.5,
                     requireGroundToEnter=False, snapCameraX=True)
    objects.extend(s.objects)
    return scene
