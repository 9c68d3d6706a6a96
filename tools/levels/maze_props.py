"""The mazes' staged pieces, placed by make_tiny_maze.py from a level's layout:

- the wishing stone at the end of a road: touching it lights it, sparkles, rings, and its timeline lowers a
  gate into a vault beside it and brings out a trail of coins;
- the stone bridge that hangs over a pit and comes down to span it a moment after the player first sees it;
- the April Fools chest at the end of a road: touching it throws its lid open on nothing, a sad tune plays,
  a sign pops up and the player shrugs once he stands still;
- the shadow room: while the player and the walker kept in it are both inside, the player looks like his
  shadowy double; the first time the two are no longer both inside, he gets his own look back for good.

Each timeline is written beside the animations (content/animations/*.timeline.json).
"""
import json
import os

from make_escape_maze import box
from make_wuq1_1 import sprite

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PROPS = "sprites/maze_props.json#"
TILES = "sprites/tiles.json#"


def _sound(clip):
    return {"type": "AudioSource", "fields": {"clip": "sounds/%s.wav" % clip, "playOnAwake": False,
                                               "outputAudioMixerGroup": "SFX"}}


def _timeline(name, data):
    path = os.path.join(ROOT, "content", "animations", name + ".timeline.json")
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    return "animations/%s.timeline.json" % name


def _tiled(look, size, order=1):
    return {"type": "SpriteRenderer", "fields": {"sprite": look, "drawMode": "Tiled", "size": list(size),
                                                 "sortingOrder": order}}


def wish_stone(s, parent, at, gate, coins):
    """at: (column, floor row top); gate: (column, lowest row, rows); coins: [(x, y)] of the trail it shows."""
    x, floor = at
    gx, gy, gh = gate
    gate_id = s.add("WishGate", layer="Ground", parent=parent, position=[gx + 0.5, gy + gh / 2],
                    components=[_tiled(TILES + "brick", (1, gh)), box((1, gh))])
    trail = s.add("WishCoins", parent=parent, active=False)
    for i, (cx, cy) in enumerate(coins):
        s.add("WishCoin%d" % i, template="templates/items/Coin.json", parent=trail, position=[cx + 0.5, cy + 0.5])
    # The stone rings and sparkles three times, then the gate drops away and the coins come out; the
    # activation clips run past the timeline's end, so what it switched stays switched.
    asset = _timeline("wish_stone", {"duration": 1.6, "tracks": [
        {"type": "signal", "signals": [{"time": 0.02, "type": "AudioSource", "method": "Play"}] +
         [{"time": t, "type": "KYV", "method": "SpawnParticle"} for t in (0.1, 0.5, 0.9)]},
        {"type": "activation", "binding": "Gate", "clips": [{"start": 0, "end": 1.2}]},
        {"type": "activation", "binding": "Coins", "clips": [{"start": 1.2, "end": 100000}]}]})
    stone = s.next_id
    s.add("WishStone", parent=parent, position=[x + 0.5, floor + 0.75], scale=[1.5, 1.5], components=[
        sprite(PROPS + "stone_dark", 1),
        {"type": "Animator", "fields": {"controller": "animations/wish_stone.controller.json"}},
        _sound("wish_chime"), box((1, 1), trigger=True),
        {"type": "TimelinePlayer", "fields": {"playableAsset": asset, "bindings": {"Gate": gate_id, "Coins": trail}}},
        {"type": "KYV", "fields": {"animator": stone, "kyvTimeline": stone,
                                   "particlePrefab": "templates/effects/Sparkle.json"}}])
    return stone


def stone_bridge(s, parent, span, hang_y, speed=5, delay=0.75):
    """A slab over the ground pit [a, b): it hangs at hang_y until seen, then comes down to the ground's top."""
    a, b = span
    w = b - a
    # The slab is the upper half of its tile; its top lands flush with the ground (y 2).
    return s.add("StoneBridge", layer="Ground", parent=parent, position=[(a + b) / 2, hang_y], components=[
        _tiled(PROPS + "bridge", (w, 1)), box((w, 0.45), (0, 0.28)),
        {"type": "MoveObjectOnScreen", "fields": {"targetPosition": [(a + b) / 2, 1.5, 0], "moveSpeed": speed,
                                                  "delayBeforeMove": delay}}])


def fools_chest(s, parent, at):
    """at: (column, floor row top). The chest stands against the wall that ends its road."""
    x, floor = at
    shrug = s.add("Shrug", parent=parent, components=[{"type": "PlayShrugAnimation"}])
    sign = s.add("FoolsSign", parent=parent, active=False, position=[x - 0.5, floor + 2.25], scale=[1.5, 1.5],
                 components=[sprite(PROPS + "sign", 2)])
    # The shrug is asked for again and again: it plays only once the player stands still, and only once.
    asset = _timeline("fools_chest", {"duration": 4.0, "tracks": [
        {"type": "signal", "signals": [{"time": 0.25, "type": "AudioSource", "method": "Play"}]},
        {"type": "activation", "binding": "Sign", "clips": [{"start": 0.25, "end": 100000}]},
        {"type": "signal", "binding": "Shrug", "signals": [
            {"time": round(0.5 + 0.25 * i, 2), "type": "PlayShrugAnimation", "method": "TryPlayShrug"}
            for i in range(15)]}]})
    chest = s.next_id
    # The trigger reaches a little past the chest's solid body, so the player opens it by walking up to it.
    s.add("FoolsChest", parent=parent, position=[x + 0.5, floor + 0.5], components=[
        sprite(PROPS + "chest_shut", 1),
        {"type": "Animator", "fields": {"controller": "animations/fools_chest.controller.json"}},
        _sound("fools_wahwah"), box((1.6, 1.2), trigger=True),
        {"type": "TimelinePlayer", "fields": {"playableAsset": asset, "bindings": {"Sign": sign, "Shrug": shrug}}},
        {"type": "KYV", "fields": {"animator": chest, "kyvTimeline": chest}}])
    s.add("ChestBody", layer="Ground", parent=chest, position=[0, 0], components=[box((0.9, 0.9), (0, -0.05))])
    return chest


def shadow_room(s, parent, enemies, span, walker_x, height=8):
    """A stretch [a, b) of ground between two stone posts (column a and b - 1) that keep a walker in."""
    a, b = span
    s.add("ShadowRoom", parent=parent, position=[(a + b) / 2, 2 + height / 2], components=[
        box((b - a, height), trigger=True),
        {"type": "DualPresenceTrigger", "fields": {"newSpriteLibrary": "sprites/pimbo_small_shadow.library.json",
                                                   "newAudioClip": "sounds/bad_pimbo.wav"}}])
    return s.add("ShadowWalker", template="templates/enemies/Grubbin.json", parent=enemies,
                 position=[walker_x, 2.5], overrides={"Grubbin": {"movingLeft": True}})
