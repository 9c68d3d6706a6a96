"""Adds to the first level the stored options applied on its first frame (volumes, display, and the
modifier flags the level manager reads, such as whether the checkpoints are on).

make_wuq1_1.py calls extend() last. The object goes first in the scene, so its first frame runs before the
level manager's.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from menu_objects import settings_apply  # noqa: E402
from ui import Scene  # noqa: E402


def extend(scene):
    objects = scene["objects"]
    s = Scene(first_id=max(o["id"] for o in objects) + 1)
    settings_apply(s)
    objects[:0] = s.objects
    return scene
