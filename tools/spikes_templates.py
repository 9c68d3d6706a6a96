#!/usr/bin/env python3
"""Writes the World of Spikes' own templates and animations: the needle bed that skewers a small player
(and the skewered player it turns into), and the props of the boulder moment: the spiked boulder that
rolls through, the banana lookout that screeches at it, the crate it smashes and the crate's burst.
Looks from tools/spikes_art.py, sounds from tools/spikes_sounds.py. Run from the repository root:
    python3 tools/spikes_templates.py
"""
from hazard_templates import KINEMATIC, audio, box, controller, when, write_anim, write_template

SHEET = "sprites/spikes.json"
# Objects of the staged moment carry this tag; the props react to it, and nothing else does.
CUTSCENE_TAG = "OnlyCutsceneUse"
# The boulder's own layer, so a zone can tell it from everything else that falls in its pit.
BOULDER_LAYER = "TransparentFX"


def look(name):
    return SHEET + "#" + name


def sprite(name, order=5, **extra):
    fields = {"sprite": look(name), "sortingOrder": order}
    fields.update(extra)
    return {"type": "SpriteRenderer", "fields": fields}


def needle_bed():
    write_template("player", "PimboSkewered", [
        {"id": 1, "name": "PimboSkewered", "components": [
            sprite("pimbo_skewered", 20),
            {"type": "AudioSource", "fields": {"clip": "sounds/needle_stab.wav", "playOnAwake": True,
                                               "outputAudioMixerGroup": "SFX"}},
            {"type": "DeadPimbo", "fields": {"gravity": 40, "velocity": [0, 8], "timeBeforeLoseLife": 2}}]}])
    # Three needle tiles side by side; the harm is a low strip over the needles' points.
    write_template("hazards", "NeedleBed", [
        {"id": 1, "name": "NeedleBed", "components": [
            sprite("needles", 3, drawMode="Tiled", size=[3, 1]), box((2.8, 0.6), offset=(0, -0.15)),
            {"type": "DamagingCustomDeath", "fields": {"customDeath": "templates/player/PimboSkewered.json"}}]}])


def moment_props():
    write_template("props", "SpikedBoulder", [
        {"id": 1, "name": "SpikedBoulder", "tag": CUTSCENE_TAG, "layer": BOULDER_LAYER, "scale": [2, 2],
         "components": [
             KINEMATIC, box((0.8, 0.8)), sprite("boulder", 4),
             {"type": "ObjectPhysics", "fields": {
                 "movingLeft": False, "velocity": [6, 0], "gravity": 40, "width": 1.6, "height": 1.6,
                 "floorMask": ["Ground"], "wallMask": ["Ground"], "flipObject": False, "bounceOffWalls": False}},
             {"type": "ContinuousRotation", "fields": {"rotateOnX": False, "rotateOnZ": True, "rotationSpeed": 340,
                                                       "anticlockwise": False}},
             {"type": "DestroyOffScreen"}]},
        # Its own object, since the hitbox switches off every other behaviour on the object it sits on; smaller
        # than the boulder, so the crate meets the boulder (and is smashed) before the hitbox.
        {"id": 2, "name": "BoulderHitbox", "parent": 1, "components": [
            box((0.6, 0.6)),
            {"type": "ObjectDefeatEnemies", "fields": {"hitPrefab": "templates/effects/HazardHit.json"}}]}])

    write_anim("banana_lookout_idle.json", {"loop": False, "length": 0.1, "sprites": [
        {"time": 0, "sprite": look("banana_lookout")}]})
    write_anim("banana_lookout_screech.json", {"loop": False, "length": 0.8, "sprites": [
        {"time": t, "sprite": look("banana_screech" if i % 2 == 0 else "banana_lookout")}
        for i, t in enumerate((0, 0.5, 0.6, 0.7))]})
    screech = controller("banana_lookout", [("screech", "trigger")],
                         [{"name": "idle", "clip": "animations/banana_lookout_idle.json"},
                          {"name": "screech", "clip": "animations/banana_lookout_screech.json"}],
                         [when("screech", "screech"),
                          {"from": "screech", "to": "idle", "hasExitTime": True, "exitTime": 1}])
    write_template("props", "BananaLookout", [
        {"id": 1, "name": "BananaLookout", "scale": [1.5, 1.5], "components": [
            sprite("banana_lookout", 3), box((0.6, 0.9)), audio(),
            {"type": "Animator", "fields": {"controller": screech}},
            {"type": "TriggerBananaScreech", "fields": {"screech": "sounds/banana_screech.wav"}}]}])

    write_template("effects", "CrateBurst", [
        {"id": 1, "name": "CrateBurst", "scale": [2, 2], "components": [
            sprite("splinters_0", 14),
            {"type": "AnimatedSprite", "fields": {"sprites": [look("splinters_0"), look("splinters_1")],
                                                  "framerate": 0.15, "loop": False}},
            audio("sounds/crate_smash.wav"), {"type": "explosion"}]}])
    write_template("props", "SmashCrate", [
        {"id": 1, "name": "SmashCrate", "scale": [1.5, 1.5], "components": [
            KINEMATIC, box((0.9, 0.9)), sprite("crate", 3), audio(),
            {"type": "ObjectPhysics", "fields": {
                "velocity": [0, 0], "gravity": 50, "width": 1.4, "height": 1.4, "floorMask": ["Ground"],
                "wallMask": ["Ground"], "flipObject": False, "knockAwayType": "rotate", "knockAwayVelocity": [7, 12],
                "knockAwayRotationSpeed": 12, "knockAwaySound": "sounds/knock_away.wav"}},
            {"type": "CrusherHit", "fields": {"hitEffect": "templates/effects/CrateBurst.json"}}]}])


def main():
    needle_bed()
    moment_props()
    print("wrote the World of Spikes' templates and animations")


if __name__ == "__main__":
    main()
