"""Adds the trigger zones to the first level: drop zones under the two hanging spikes, a hidden room behind a
false wall at the level's left end (the wall fades away, the room has its own music and its own look for the
player), and a stone gate that sinks into the ground when the player arrives before it.

make_wuq1_1.py calls extend() on the scene it builds; every object here comes after the ones already there.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from ui import Scene  # noqa: E402

GROUND_TOP = 2
# Where each hanging spike's drop zone reaches, from the spike's x: the low first spike lets go as the player
# comes near, so it lands just ahead of a walking player; the high one as the player passes under it.
SPIKE_ZONES = [(-3.5, 0.5), (-0.5, 0.5)]
# The hidden room: columns [0, 3) from the ground up three rows, a roof above and a back wall at column -1
# (outside the camera's view, it keeps the player in the level).
ROOM = (0, 3, 3)  # first column, end column, height
# The gate: its column, and the zone the player arrives in before it.
GATE_X = 124
GATE_HEIGHT = 3
GATE_ZONE = (119, 122)  # [start, end) columns


def trigger(size, offset=None):
    fields = {"size": list(size), "isTrigger": True}
    if offset:
        fields["offset"] = list(offset)
    return {"type": "BoxCollider2D", "fields": fields}


def call(target, kind, method, arg=None):
    c = {"target": target, "type": kind, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def spike_zones(s, objects, root):
    """Each hanging spike lets go once the player walks in under it."""
    spikes = [o for o in objects if o["name"].startswith("FallingSpike")]
    for i, spike in enumerate(spikes):
        x, y = spike["position"][:2]
        a, b = SPIKE_ZONES[min(i, len(SPIKE_ZONES) - 1)]
        height = y - GROUND_TOP
        s.add("SpikeDropZone%d" % i, parent=root, position=[x + (a + b) / 2, GROUND_TOP + height / 2 - 0.25],
              components=[
            trigger((b - a, height - 0.5)),
            {"type": "CollisionTriggerEvent", "fields": {
                "autoDeactivate": True, "onPlayerEnter": [call(spike["id"], "FallingSpike", "fallDown")]}}])


def hidden_room(s, root):
    x0, x1, h = ROOM
    w = x1 - x0
    centre = [x0 + w / 2, GROUND_TOP + h / 2]
    room = s.add("HiddenRoom", parent=root)
    shell_rows = ["B" * (w + 1)] + ["S" + " " * w] * h
    s.add("HiddenRoomShell", layer="Ground", parent=room, position=[x0 - 1, GROUND_TOP], components=[
        {"type": "Tilemap", "fields": {"tileset": "sprites/tiles.json", "rows": shell_rows,
                                       "legend": {"B": "brick", "S": "stone"}}},
        {"type": "TilemapCollider2D"}])
    s.add("HiddenRoomBackdrop", parent=room, position=centre, components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/zones.json#cave", "drawMode": "Tiled",
                                              "size": [w, h], "sortingLayerName": "Background", "sortingOrder": 5}}])
    s.add("HiddenChest", parent=room, position=[x0 + w / 2, GROUND_TOP + 0.5], components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/zones.json#treasure", "sortingOrder": 1}}])
    # The false wall: bricks like the rest of the level, drawn in front of everything and fading out while
    # the player is inside.
    s.add("HiddenRoomWall", parent=room, position=[x0, GROUND_TOP], components=[
        {"type": "Tilemap", "fields": {"tileset": "sprites/tiles.json", "rows": ["B" * w] * h,
                                       "legend": {"B": "brick"}, "sortingLayerName": "Foreground"}},
        trigger((w, h), (w / 2, h / 2)),
        {"type": "Fade", "fields": {"fadeDuration": 0.5}}])
    s.add("HiddenRoomMusic", parent=room, position=centre, components=[
        trigger((w, h)),
        {"type": "AudioSource", "fields": {"clip": "sounds/secret_theme.wav", "loop": True, "playOnAwake": False,
                                           "volume": 0.6, "outputAudioMixerGroup": "Music"}},
        {"type": "MusicChangeArea", "fields": {"restartOldMusicOnExit": False}}])
    # Deep inside, the player takes on the room's shadows.
    s.add("HiddenRoomShadow", parent=room, position=[x0 + (w - 1) / 2, centre[1]], components=[
        trigger((w - 1, h)),
        {"type": "SpriteSwapArea", "fields": {"newSpriteLibrary": "sprites/pimbo_small_shadow.library.json",
                                              "newAudioClip": "sounds/secret_found.wav"}}])


def gate(s, root, camera):
    """A barred gate stands in the way; arriving before it sinks it into the ground with a rumble."""
    top = GROUND_TOP + GATE_HEIGHT / 2
    look = {"type": "SpriteRenderer", "fields": {"sprite": "sprites/zones.json#gate", "drawMode": "Tiled",
                                                 "size": [1, GATE_HEIGHT], "sortingOrder": -1}}
    solid = {"type": "BoxCollider2D", "fields": {"size": [1, GATE_HEIGHT]}}
    root_gate = s.add("Gate", parent=root)
    closed = s.add("GateClosed", layer="Ground", parent=root_gate, position=[GATE_X + 0.5, top],
                   components=[look, solid])
    down = s.add("GateDown", parent=root_gate, position=[GATE_X + 0.5, -GATE_HEIGHT / 2])
    sinking = s.add("GateSinking", layer="Ground", parent=root_gate, active=False, position=[GATE_X + 0.5, top],
                    components=[look, solid,
                                {"type": "MovingPlatform", "fields": {"points": [down], "speed": 3,
                                                                      "waitTime": 0}}])
    a, b = GATE_ZONE
    events = [call(closed, "GameObject", "SetActive", False), call(sinking, "GameObject", "SetActive", True)]
    zone = s.next_id
    events.append(call(zone, "AudioSource", "Play"))
    if camera is not None:
        events.append(call(camera, "CameraFollow", "ShakeCameraRepeatedlyDefault"))
    s.add("GateZone", parent=root_gate, position=[(a + b) / 2, GROUND_TOP + 1.5], components=[
        trigger((b - a, 3)),
        {"type": "AudioSource", "fields": {"clip": "sounds/gate_rumble.wav", "playOnAwake": False,
                                           "outputAudioMixerGroup": "SFX"}},
        {"type": "CollisionTriggerEvent", "fields": {"autoDeactivate": True, "onPlayerEnter": events}}])


def extend(scene):
    """Appends the zones to a scene dict ({"objects": [...]})."""
    objects = scene["objects"]
    camera = next((o["id"] for o in objects if o.get("tag") == "MainCamera"), None)
    s = Scene(first_id=max(o["id"] for o in objects) + 1)
    root = s.add("Zones")
    spike_zones(s, objects, root)
    hidden_room(s, root)
    gate(s, root, camera)
    objects.extend(s.objects)
    return scene
