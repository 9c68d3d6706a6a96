"""Closes a level's edges: a "Deadly" zone under the whole level catches whatever falls through a pit, and a
wall of its own at each end stops the player (both outside the camera's view).

A level script calls extend(scene, width) on the scene it builds; every object here comes after the others.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from ui import Scene  # noqa: E402

# The zone lies below anything a level puts under its ground (pool floors, lava), so only a fall reaches it.
FLOOR_Y = -4
WALL_HEIGHT = 40


def extend(scene, width, left=0):
    """Appends the edges of a level spanning columns [left, width) to a scene dict ({"objects": [...]})."""
    objects = scene["objects"]
    level = next((o["id"] for o in objects if o["name"] == "Level"), None)
    s = Scene(first_id=max(o["id"] for o in objects) + 1)
    fields = {"parent": level} if level is not None else {}
    root = s.add("Edges", **fields)
    span = width - left + 20
    s.add("FallZone", tag="Deadly", parent=root, position=[(left + width) / 2, FLOOR_Y], components=[
        {"type": "BoxCollider2D", "fields": {"size": [span, 2], "isTrigger": True}}])
    for name, x in (("LeftEnd", left - 1.5), ("RightEnd", width + 0.5)):
        s.add(name, layer="Ground", parent=root, position=[x, WALL_HEIGHT / 2],
              components=[{"type": "BoxCollider2D", "fields": {"size": [1, WALL_HEIGHT]}}])
    objects.extend(s.objects)
    return scene
