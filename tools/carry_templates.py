#!/usr/bin/env python3
"""Writes the templates of the player's shots and the ice blocks, and gives the player forms what carrying
and the abilities use: the carry sounds on every form, FirePower with the fire shot on the fire form,
FirePower with the ice shot on the ice form and CapeAttack on the cape form (after PimboMovement, so the
cape's physics step runs after the player's).

Run from the repository root after tools/form_templates.py (which rewrites the derived forms):
python3 tools/carry_templates.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "content", "templates")
SHEET = "sprites/carry.json#"
SOUNDS = {"pickupSound": "sounds/pickup.wav", "dropSound": "sounds/drop.wav", "throwSound": "sounds/throw.wav"}
HAND_WRITTEN = ("PimboSmall", "PimboBig")
DERIVED = ("PimboTiny", "PimboFire", "PimboIce", "PimboCape", "PimboTransformation")


def save(rel, objects):
    with open(os.path.join(TEMPLATES, rel), "w") as f:
        f.write('{"objects": [\n')
        f.write(",\n".join("  " + json.dumps(o) for o in objects))
        f.write("\n]}\n")
    print(rel + ": written")


def sprite(look, order=8):
    return {"type": "SpriteRenderer", "fields": {"sprite": SHEET + look, "sortingOrder": order}}


def audio():
    return {"type": "AudioSource", "fields": {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}}


def shot(name, kind, look, burst, sound, extra=None):
    # Any ground contact bounces, also on a slope rising faster than a bounce climbs.
    fields = {"velocity": [9, 0], "gravity": 50, "width": 0.45, "height": 0.45, "movement": "bouncing",
              "bounceHeight": 8, "minHeightToBounce": -5, "floorMask": ["Ground"], "wallMask": ["Ground"],
              "floorRaycastSpacing": 0.05, "wallRaycastSpacing": 0.05, "flipObject": True,
              "hitWallSound": sound, "wallHitPrefab": burst}
    fields.update(extra or {})
    return [{"id": 1, "name": name, "tag": "Projectile", "layer": "Default", "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "BoxCollider2D", "fields": {"size": [0.45, 0.45], "isTrigger": True}},
        sprite(look + "_0", 12), audio(), {"type": kind, "fields": fields}]}]


def burst(name, look, tint):
    return [{"id": 1, "name": name, "components": [
        {"type": "SpriteRenderer", "fields": {"sprite": SHEET + look, "sortingOrder": 14, "color": tint}},
        {"type": "DestroyByTime", "fields": {"destroyTime": 0.15}}]}]


def ice_block(name, size):
    """An ice block resting until kicked; four shards wait inside, hidden, until it breaks."""
    half = size / 2
    look = {"type": "SpriteRenderer", "fields": {"sprite": SHEET + "ice_block", "drawMode": "Sliced",
                                                 "size": [size, size], "sortingOrder": 9}}
    objects = [{"id": 1, "name": name, "layer": "Ground", "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        {"type": "BoxCollider2D", "fields": {"size": [size, size]}},
        look, audio(),
        {"type": "IceBlock", "fields": {
            "velocity": [0, 0], "gravity": 60, "width": size, "height": size, "movement": "sliding",
            "floorMask": ["Ground"], "wallMask": ["Ground"], "bounceOffWalls": False, "flipObject": False,
            "carryable": True, "throwVelocity": [10, 6], "hitWallSound": "sounds/ice_shatter.wav"}}]}]
    for i, (dx, dy) in enumerate([(1, 1), (-1, 1), (1, -1), (-1, -1)]):
        objects.append({"id": 2 + i, "name": "Shard%d" % i, "parent": 1, "position": [dx * half / 2, dy * half / 2],
                        "components": [dict(sprite("ice_shard", 15), enabled=False),
                                       {"type": "StarMoveOutward", "fields": {"speed": 6}}]})
    return objects


def patch_hand_written(name):
    """Adds the carry sounds to a hand-written form, keeping its layout."""
    path = os.path.join(TEMPLATES, "player", name + ".json")
    with open(path) as f:
        lines = f.read().split("\n")
    if any('"pickupSound"' in l for l in lines):
        return
    at = next(i for i, l in enumerate(lines) if '"capeSound"' in l)
    lines[at + 1:at + 1] = ['      "%s": "%s",' % kv for kv in SOUNDS.items()]
    # Keep the closing of the field list on the last field.
    if lines[at].rstrip().endswith("}}]},"):
        tail = lines[at][lines[at].index('"capeSound"'):]
        lines[at] = lines[at].replace(tail, tail.replace("}}]},", ","))
        last = at + len(SOUNDS)
        lines[last] = lines[last].rstrip(",") + "}}]},"
    with open(path, "w") as f:
        f.write("\n".join(lines))
    print(name + ": carry sounds added")


def patch_derived(name, ability=None):
    path = os.path.join(TEMPLATES, "player", name + ".json")
    with open(path) as f:
        data = json.load(f)
    root = data["objects"][0]
    movement = next(c for c in root["components"] if c["type"] == "PimboMovement")
    movement["fields"].update(SOUNDS)
    root["components"] = [c for c in root["components"] if c["type"] not in ("FirePower", "CapeAttack")]
    if ability:
        at = root["components"].index(movement) + 1
        root["components"].insert(at, ability)
    save("player/%s.json" % name, data["objects"])


def main():
    save("effects/FireBurst.json", burst("FireBurst", "fire_burst_1", [1, 1, 1, 1]))
    save("effects/IceBurst.json", burst("IceBurst", "fire_burst_1", [0.6, 0.9, 1, 1]))
    save("effects/Fireball.json", shot("Fireball", "Fireball", "fireball", "templates/effects/FireBurst.json",
                                       "sounds/fire_burst.wav"))
    save("effects/Iceball.json", shot("Iceball", "Iceball", "iceball", "templates/effects/IceBurst.json",
                                      "sounds/ice_shatter.wav",
                                      {"smallIceBlock": "templates/enemies/IceBlockSmall.json",
                                       "bigIceBlock": "templates/enemies/IceBlockBig.json"}))
    save("enemies/IceBlockSmall.json", ice_block("IceBlockSmall", 1.0))
    save("enemies/IceBlockBig.json", ice_block("IceBlockBig", 2.0))
    for name in HAND_WRITTEN:
        patch_hand_written(name)
    fire = lambda shot_path, sound: {"type": "FirePower", "fields": {
        "fireballObj": shot_path, "shootOffset": [0.6, 0.1], "shootSound": sound}}
    abilities = {
        "PimboFire": fire("templates/effects/Fireball.json", "sounds/fire_shoot.wav"),
        "PimboIce": fire("templates/effects/Iceball.json", "sounds/ice_shoot.wav"),
        # The swing runs at knee height of the tall form, where the walkers are.
        "PimboCape": {"type": "CapeAttack", "fields": {"pimboPrepareAttackSound": "sounds/cape_swing.wav",
                                                       "swingOffset": [0, -0.5]}},
    }
    for name in DERIVED:
        patch_derived(name, abilities.get(name))


if __name__ == "__main__":
    main()
