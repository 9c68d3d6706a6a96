"""Adds to the first level what the player carries, pushes and works: a free ice block to carry and throw,
a second one caged on the brick row at columns 42-44 behind a barrier that a lever lifts, a kick coin in
its kick area between the second pipe and the crusher, and a crate to push behind the tall wall, before the
first staircase.

make_wuq1_1.py calls extend() on the scene it builds; every object here comes after the level's own.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from ui import Scene  # noqa: E402

GROUND_TOP = 2
SHEET = "sprites/carry.json#"
ICE_BLOCK = "templates/enemies/IceBlockSmall.json"
FREE_BLOCK = (29.5, GROUND_TOP + 0.5)
# The cage on the brick row (top at y = 6): the barrier on its left, a post on its right.
CAGE_BLOCK = (43.5, 6.5)
BARRIER = (42.5, 7.0)  # 1 wide, 2 tall; lifted by 2.5
POST = (44.5, 7.0)
LEVER = 39.5
KICK_AREA = (54.5, 4.0)  # centre x and width, on the ground between the pipe at 51 and the crusher
CRATE = 131.5  # behind the tall wall, clear of the second spike's drop zone


def sprite(look, order=3, **extra):
    fields = {"sprite": SHEET + look, "sortingOrder": order}
    fields.update(extra)
    return {"type": "SpriteRenderer", "fields": fields}


def audio(clip=None):
    fields = {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}
    if clip:
        fields["clip"] = clip
    return {"type": "AudioSource", "fields": fields}


def trigger(size, offset=(0, 0)):
    return {"type": "BoxCollider2D", "fields": {"size": list(size), "offset": list(offset), "isTrigger": True}}


def prompt(s, parent, height):
    """The use prompt over an area, shown while the area can be used (positions of children are local)."""
    return s.add("UsePrompt", parent=parent, active=False, position=[0, height], components=[sprite("use_prompt", 16)])


def stone(s, name, parent, at, size):
    return s.add(name, layer="Ground", parent=parent, position=list(at), components=[
        sprite("barrier", 2, drawMode="Sliced", size=list(size)),
        {"type": "BoxCollider2D", "fields": {"size": list(size)}}])


def lever(s, root):
    barrier = stone(s, "Barrier", root, BARRIER, (1, 2))
    stone(s, "CagePost", root, POST, (1, 2))
    s.add("CagedIceBlock", template=ICE_BLOCK, parent=root, position=list(CAGE_BLOCK))
    area = s.next_id
    handle = area + 2
    s.add("Lever", parent=root, position=[LEVER, GROUND_TOP + 0.5], components=[
        sprite("lever_base", 2), audio(), trigger((2, 2), (0, 0.5)),
        {"type": "LeverController", "fields": {
            "keyActivate": area + 1, "objectToRotate": handle, "targetRotation": [0, 0, 320],
            "objectToMove": barrier, "targetPosition": [BARRIER[0], BARRIER[1] + 2.5, 0],
            "rotationSpeed": 240, "moveSpeed": 3, "pullerAudioClip": "sounds/lever_pull.wav",
            "barriermoveAudioClip": "sounds/barrier_move.wav"}}])
    prompt(s, area, 1.7)
    s.add("LeverHandle", parent=area, position=[0, 0.1], rotation=40,
          components=[sprite("lever_handle", 1)])


def kick_coin(s, root):
    x, width = KICK_AREA
    area = s.next_id
    coin = area + 2
    s.add("KickCoinArea", parent=root, position=[x, GROUND_TOP + 1.5], components=[
        audio("sounds/coin_kick.wav"), trigger((width, 3)),
        {"type": "KickCoinArea", "fields": {"keyActivate": area + 1, "coin": coin,
                                            "kickEffect": "templates/effects/FireBurst.json"}}])
    prompt(s, area, 1.9)
    s.add("KickCoin", layer="Ground", parent=root, position=[x, GROUND_TOP + 0.75], scale=[1.5, 1.5], components=[
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
        sprite("kick_coin", 3),
        {"type": "ObjectPhysics", "fields": {
            "velocity": [0, 0], "width": 1.5, "height": 1.5, "floorMask": ["Ground"], "wallMask": ["Ground"],
            "bounceOffWalls": False, "flipObject": False}}])
    # Sizes under the coin are in its own scale.
    s.add("PushSensor", parent=coin, position=[0, 0], components=[
        trigger((1.3, 0.6)), {"type": "Pushable", "fields": {"pushSpeed": 3}}])


def crate(s, root):
    body = s.add("PushCrate", layer="Ground", parent=root, position=[CRATE, GROUND_TOP + 0.5], components=[
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
        sprite("crate", 3),
        {"type": "ObjectPhysics", "fields": {
            "velocity": [0, 0], "width": 1, "height": 1, "floorMask": ["Ground"], "wallMask": ["Ground"],
            "bounceOffWalls": False, "flipObject": False}}])
    s.add("PushSensor", parent=body, position=[0, 0], components=[
        trigger((1.4, 0.8)), {"type": "Pushable", "fields": {"pushSpeed": 3}}])


def extend(scene):
    """Appends the carry, use and push objects to a scene dict ({"objects": [...]})."""
    objects = scene["objects"]
    s = Scene(first_id=max(o["id"] for o in objects) + 1)
    root = s.add("UseAndCarry")
    s.add("FreeIceBlock", template=ICE_BLOCK, parent=root, position=list(FREE_BLOCK))
    lever(s, root)
    kick_coin(s, root)
    crate(s, root)
    objects.extend(s.objects)
    return scene
