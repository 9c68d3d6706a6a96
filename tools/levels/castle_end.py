"""The castle end of a level: a bridge over lava with walkers on it, the big axe beyond, the caged friend and
the closing timeline with its "castle clear" banner.

Touching the axe freezes the walkers and the player; the axe falls over and shakes the camera, the bridge
drops piece by piece from the axe's end, the walkers drop into the lava, the friend shows, and the level
manager's closing sequence ends on the win screen. make_castle_axe.py (the try-out area) and the escape
maze build their ends with it.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from ui import Scene, canvas, label, write_json  # noqa: E402
import wuq1_1_goal as goal  # noqa: E402

TIMELINE = "animations/castle_axe.timeline.json"
GOAL = "sprites/goal.json#"


def write_timeline():
    write_json(TIMELINE, {"duration": 3, "tracks": [
        {"type": "activation", "binding": "Banner", "clips": [{"start": 0.2, "end": 99}]}]})


def bridge(s, parent, span, top=2):
    """Kinematic pieces (so they can fall) over columns [start, end), their tops at `top`."""
    tiles = []
    for x in range(*span):
        tiles.append(s.add("BridgeTile%d" % (x - span[0]), layer="Ground", parent=parent, position=[x + 0.5, top - 0.5],
                           components=[{"type": "SpriteRenderer", "fields": {"sprite": GOAL + "bridge",
                                                                             "sortingOrder": 1}},
                                       {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
                                       {"type": "BoxCollider2D", "fields": {"size": [1, 1]}}]))
    return tiles


def walker(s, parent, x, name="BridgeGrubbin", feet=2):
    """A walker written out so it can carry the pauseable part the axe freezes and drops."""
    return s.add(name, tag="Enemy", layer="Enemy", parent=parent, position=[x, feet + 0.5], components=[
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


def clouds(s, parent, spots, look, span, speed=-0.4, name="Cloud"):
    """Clouds (`look`, a sprite renderer) drifting left over the columns `span`, each coming back in at its
    right end."""
    for i, (x, y) in enumerate(spots):
        s.add("%s%d" % (name, i), parent=parent, position=[x, y], scale=[2, 2], components=[
            look,
            {"type": "ScrollingCloud", "fields": {"moveSpeed": speed, "resetPosition": span[0],
                                                  "startPosition": span[1]}}])


def ending(s, parent, camera, tiles, axe_x, friend_x, sprite, ground_top=2, axe_scale=None):
    """The caged friend, the big axe with its shine and closing timeline, and the banner that timeline shows.
    `sprite` makes a sprite renderer (look, order, color=...); returns the axe's id."""
    cage = s.next_id
    friend = cage + 1
    axe = cage + 2
    s.add("Cage", parent=parent, position=[friend_x, ground_top + 0.5], components=[
        sprite("sprites/walker.json#walk_0", 2, color=[0.35, 0.35, 0.45, 1]),
        {"type": "ActivateAfterTime", "fields": {"axeScript": axe, "objectToActivate": friend,
                                                 "timerAfterBridgeDestroy": 2}}])
    s.add("Friend", parent=parent, position=[friend_x, ground_top + 0.5], active=False, components=[
        sprite("sprites/walker.json#walk_0", 2, color=[1, 0.8, 0.9, 1]),
        {"type": "Animator", "fields": {"controller": "animations/walker.controller.json"}}])
    banner = axe + 2  # the banner's canvas comes right after the axe, its text after that
    # A scaled axe keeps its trigger at two by four units from the ground up.
    k = axe_scale or 1
    extra = {"scale": [k, k]} if axe_scale else {}

    def per(v):
        return v / k if axe_scale else v

    s.add("Axe", parent=parent, position=[axe_x, ground_top + 1], **extra, components=[
        sprite(GOAL + "axe_0", 3),
        {"type": "AnimatedSprite", "fields": {"sprites": [GOAL + "axe_0", GOAL + "axe_1"], "framerate": 0.4}},
        {"type": "BoxCollider2D", "fields": {"size": [per(2), per(4)], "offset": [0, per(1)], "isTrigger": True}},
        {"type": "AudioSource", "fields": {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}},
        # The closing timeline plays on the axe itself; the banner's own object stays a canvas.
        {"type": "TimelinePlayer", "fields": {"playableAsset": TIMELINE, "extrapolationMode": "Hold",
                                              "bindings": {"Banner": banner}}},
        {"type": "Axe", "fields": {
            "Size": "Big", "Rotation": "Left", "destructionType": "FallAndDestroy", "bridgeTiles": tiles,
            "grabSound": "sounds/axe_grab.wav", "hitGroundSound": "sounds/axe_land.wav",
            "bridgeBreakSound": "sounds/bridge_break.wav", "enemyFallSound": "sounds/enemy_fall.wav",
            "cameraFollow": camera, "endingScene": axe, "timeUntilWinScreen": 3.5,
            "musicStopMode": "StopAfterBridgeDestroyed"}}])
    banner_root = canvas(s, "AxeBanner", 30)
    text = label(s, "CastleClear", banner_root, "CASTLE CLEAR!", pos=(0, 180), size=(1200, 140), font=84,
                 color="#ffe24a", active=False)
    assert text == banner
    return axe


def win_screen(scene):
    """Appends the first level's win screen to a scene dict ({"objects": [...]}) and wires it to its manager."""
    objects = scene["objects"]
    manager_obj = next(o for o in objects if any(c["type"] == "GameManager" for c in o.get("components", [])))
    s = Scene(first_id=max(o["id"] for o in objects) + 1)
    refs = goal.win_screen(s, manager_obj["id"])
    next(c for c in manager_obj["components"] if c["type"] == "GameManager")["fields"].update(refs)
    objects.extend(s.objects)
    return scene
