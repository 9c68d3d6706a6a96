#!/usr/bin/env python3
"""Writes the templates and animations of the shelled enemy (Tortlin), the walking bomb (Fusebug) with its
explosion, the flying shots (Dartfin, Arrow) and the hazards: cannon and arrow trap, fire bar, burner,
spikes, big spike, spine row pieces and the banana. Looks from tools/hazard_art.py, sounds from
tools/hazard_sounds.py. Run from the repository root:  python3 tools/hazard_templates.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ANIM = os.path.join(ROOT, "content", "animations")
TEMPLATES = os.path.join(ROOT, "content", "templates")
SHEET = "sprites/hazards.json"


def look(name):
    return SHEET + "#" + name


def write(path, data):
    with open(path, "w") as f:
        f.write(json.dumps(data, separators=(", ", ": ")))
        f.write("\n")


def write_anim(name, data):
    write(os.path.join(ANIM, name), data)


def write_template(folder, name, objects):
    os.makedirs(os.path.join(TEMPLATES, folder), exist_ok=True)
    path = os.path.join(TEMPLATES, folder, name + ".json")
    with open(path, "w") as f:
        f.write('{"objects": [\n')
        f.write(",\n".join("  " + json.dumps(o) for o in objects))
        f.write("\n]}\n")


def frames(name, frame_names, rate, loop=True):
    write_anim(name + ".json", {"loop": loop, "frameRate": rate, "sheet": SHEET, "frames": frame_names})
    return "animations/" + name + ".json"


def controller(name, parameters, states, transitions, default=None):
    write_anim(name + ".controller.json", {
        "parameters": [{"name": n, "type": t} for n, t in parameters],
        "layers": [{"name": "Base", "default": default or states[0]["name"], "states": states,
                    "transitions": transitions}]})
    return "animations/" + name + ".controller.json"


def when(parameter, to, source="any"):
    return {"from": source, "to": to, "conditions": [{"parameter": parameter, "mode": "if"}],
            "canTransitionToSelf": False}


def when_not(parameter, to, source="any"):
    return {"from": source, "to": to, "conditions": [{"parameter": parameter, "mode": "ifNot"}],
            "canTransitionToSelf": False}


def sprite(name, order=5, **extra):
    fields = {"sprite": look(name), "sortingOrder": order}
    fields.update(extra)
    return {"type": "SpriteRenderer", "fields": fields}


def audio(clip=None, group="SFX"):
    fields = {"playOnAwake": False, "outputAudioMixerGroup": group}
    if clip:
        fields["clip"] = clip
    return {"type": "AudioSource", "fields": fields}


def box(size, trigger=True, offset=None):
    fields = {"size": list(size), "isTrigger": trigger}
    if offset:
        fields["offset"] = list(offset)
    return {"type": "BoxCollider2D", "fields": fields}


KINEMATIC = {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}}


def enemies():
    walk = frames("tortlin_walk", ["tortlin_walk_0", "tortlin_walk_1"], 6)
    spin = frames("tortlin_shell", ["shell_0", "shell_1"], 12)
    tortlin = controller("tortlin", [("inShell", "bool")],
                         [{"name": "walk", "clip": walk}, {"name": "shell", "clip": spin}],
                         [when("inShell", "shell"), when_not("inShell", "walk")])
    write_template("enemies", "Tortlin", [
        {"id": 1, "name": "Tortlin", "tag": "Enemy", "layer": "Enemy", "components": [
            KINEMATIC, box((0.9, 0.9)), sprite("tortlin_walk_0"),
            {"type": "Animator", "fields": {"controller": tortlin}},
            audio("sounds/shell_stomp.wav"),
            {"type": "TortlinController", "fields": {
                "movingLeft": True, "velocity": [2, 0], "gravity": 60, "width": 1, "height": 1,
                "floorMask": ["Ground"], "wallMask": ["Ground", "Enemy"], "knockAwayType": "flip",
                "knockAwayVelocity": [5, 8], "knockAwaySound": "sounds/shell_kick.wav"}}]}])

    walk = frames("fusebug_walk", ["fusebug_walk_0", "fusebug_walk_1"], 6)
    lit = frames("fusebug_primed", ["fusebug_primed_0", "fusebug_primed_1"], 8)
    fusebug = controller("fusebug", [("prime", "trigger")],
                         [{"name": "walk", "clip": walk}, {"name": "primed", "clip": lit}],
                         [when("prime", "primed", "walk")])
    write_template("enemies", "Fusebug", [
        {"id": 1, "name": "Fusebug", "tag": "Enemy", "layer": "Enemy", "components": [
            KINEMATIC, box((0.9, 0.9)), sprite("fusebug_walk_0"),
            {"type": "Animator", "fields": {"controller": fusebug}},
            audio("sounds/fuse_prime.wav"),
            {"type": "Fusebug", "fields": {
                "movingLeft": True, "velocity": [1.5, 0], "gravity": 60, "width": 1, "height": 1,
                "floorMask": ["Ground"], "wallMask": ["Ground", "Enemy"], "knockAwayType": "flip",
                "knockAwayVelocity": [5, 8], "knockAwaySound": "sounds/shell_kick.wav",
                "carryable": True, "kickForce": [7, 6], "throwVelocity": [10, 8],
                "explosionObject": "templates/effects/Explosion.json"}}]}])

    boom = frames("explosion", ["explosion_0", "explosion_1"], 12)
    write_template("effects", "Explosion", [
        {"id": 1, "name": "Explosion", "scale": [3, 3], "components": [
            sprite("explosion_0", 14), {"type": "Animator", "fields": {"controller": controller(
                "explosion", [], [{"name": "burst", "clip": boom}], [])}},
            {"type": "AudioSource", "fields": {"clip": "sounds/explosion.wav", "playOnAwake": True,
                                               "outputAudioMixerGroup": "SFX"}},
            {"type": "DestroyByTime", "fields": {"destroyTime": 0.4}}]}])
    write_template("effects", "CannonSmoke", [
        {"id": 1, "name": "CannonSmoke", "components": [
            sprite("smoke", 13, color=[1, 1, 1, 0.8]), {"type": "DestroyByTime", "fields": {"destroyTime": 0.2}}]}])
    write_template("effects", "HazardHit", [
        {"id": 1, "name": "HazardHit", "scale": [0.6, 0.6], "components": [
            sprite("explosion_1", 15), {"type": "DestroyByTime", "fields": {"destroyTime": 0.15}}]}])

    # Straight shots: no gravity, they point along their flight by themselves.
    shot = {"movingLeft": True, "velocity": [0, 0], "gravity": 0, "width": 0.8, "height": 0.5,
            "floorMask": ["Ground"], "wallMask": ["Ground"], "flipObject": False, "ceilingDetection": False,
            "knockAwayType": "flip", "knockAwayVelocity": [4, 6], "knockAwaySound": "sounds/knock_away.wav"}
    write_template("enemies", "Dartfin", [
        {"id": 1, "name": "Dartfin", "tag": "Enemy", "layer": "Enemy", "components": [
            KINEMATIC, box((0.8, 0.5)), sprite("dartfin"), audio("sounds/stomp.wav"),
            {"type": "Dartfin", "fields": dict(shot, appearSound="sounds/dartfin_appear.wav")}]}])
    write_anim("arrow_fly.json", {"loop": True, "length": 0.5, "sprites": [{"time": 0, "sprite": look("arrow")}]})
    # Stuck: a short quiver of the look (the object itself stays where it stuck).
    write_anim("arrow_stuck.json", {"loop": False, "length": 0.3, "sprites": [
        {"time": t, "sprite": look("arrow_quiver" if i % 2 == 0 else "arrow")} for i, t in enumerate((0, 0.1, 0.2))]})
    arrow = controller("arrow", [("HitWall", "trigger")],
                       [{"name": "fly", "clip": "animations/arrow_fly.json"},
                        {"name": "stuck", "clip": "animations/arrow_stuck.json"}],
                       [when("HitWall", "stuck", "fly")])
    write_template("enemies", "Arrow", [
        {"id": 1, "name": "Arrow", "tag": "Enemy", "layer": "Enemy", "components": [
            KINEMATIC, box((0.8, 0.25)), sprite("arrow"), {"type": "Animator", "fields": {"controller": arrow}},
            audio("sounds/arrow_hit.wav"), {"type": "Arrow", "fields": dict(shot, height=0.25, appearSound="sounds/arrow_shoot.wav")}]}])


def hazards():
    write_template("hazards", "Cannon", [
        {"id": 1, "name": "Cannon", "layer": "Ground", "components": [
            sprite("cannon", 2), box((1, 1), trigger=False), audio("sounds/cannon_fire.wav"),
            {"type": "Cannon", "fields": {"angle": 180, "initialDelay": 1, "rateOfFire": 3, "shootOffset": 1,
                                          "projectileSpeed": 6, "projectilePrefab": "templates/enemies/Dartfin.json",
                                          "projectileEffectPrefab": "templates/effects/CannonSmoke.json"}}]}])
    write_template("hazards", "ArrowTrap", [
        {"id": 1, "name": "ArrowTrap", "layer": "Ground", "components": [
            sprite("arrow_trap", 2), box((1, 1), trigger=False), audio("sounds/arrow_shoot.wav"),
            {"type": "Cannon", "fields": {"angle": 180, "initialDelay": 0.5, "rateOfFire": 2, "shootOffset": 0.9,
                                          "projectileSpeed": 9, "projectilePrefab": "templates/enemies/Arrow.json"}}]}])

    ball = frames("fireball_flicker", ["fireball_0", "fireball_1"], 10)
    ball_ctrl = controller("fireball_flicker", [], [{"name": "flicker", "clip": ball}], [])
    hit = {"type": "DamageEffect", "fields": {"objectToSpawn": "templates/effects/HazardHit.json",
                                              "hit": "sounds/hazard_hit.wav"}}
    write_template("hazards", "FirebarBall", [
        {"id": 1, "name": "FirebarBall", "scale": [0.8, 0.8], "components": [
            sprite("fireball_0", 6), {"type": "Animator", "fields": {"controller": ball_ctrl}},
            box((0.6, 0.6)), audio(), hit, {"type": "fireRotation", "fields": {"rotationSpeed": 500}}]}])
    write_template("hazards", "Firebar", [
        {"id": 1, "name": "Firebar", "components": [
            {"type": "Firebar", "fields": {"fireballPrefab": "templates/hazards/FirebarBall.json", "numFireballs": 5,
                                           "fireballDistance": 0.7, "fireballRadius": 0.7, "firebarRotationSpeed": 1}}]},
        {"id": 2, "name": "Base", "parent": 1, "layer": "Ground", "components": [
            sprite("firebar_base", 2), box((1, 1), trigger=False)]}])

    # The burner: its state machine switches the flame object (look and damaging collider) on and off.
    write_anim("burner_off.json", {"loop": False, "length": 0.1, "enabled": [
        {"path": "Flame", "type": "GameObject", "keys": [[0, False]]}]})
    write_anim("burner_on.json", {"loop": True, "length": 0.2, "enabled": [
        {"path": "Flame", "type": "GameObject", "keys": [[0, True]]}],
        "sprites": [{"path": "Flame", "time": 0, "sprite": look("flame_0")},
                    {"path": "Flame", "time": 0.1, "sprite": look("flame_1")}]})
    burner = controller("burner", [("On", "trigger"), ("Off", "trigger")],
                        [{"name": "off", "clip": "animations/burner_off.json"},
                         {"name": "on", "clip": "animations/burner_on.json"}],
                        [when("On", "on", "off"), when("Off", "off", "on")])
    write_template("hazards", "Burner", [
        {"id": 1, "name": "Burner", "layer": "Ground", "components": [
            sprite("burner_base", 2), box((1, 1), trigger=False), audio("sounds/burner_flame.wav"),
            {"type": "Animator", "fields": {"controller": burner}},
            {"type": "Burner", "fields": {"anim": 1, "offtime": 1.5, "ontime": 1.2}}]},
        {"id": 2, "name": "Flame", "parent": 1, "active": False, "position": [0, 1.5], "scale": [1, 2], "components": [
            sprite("flame_0", 6), box((0.6, 0.9)), dict(hit)]}])

    spikes = [sprite("spikes", 3), box((1, 0.5), offset=(0, -0.2)), audio(),
              {"type": "SpikeyHazard", "fields": {"stompHeight": -0.3}}, dict(hit)]
    write_template("hazards", "Spikes", [{"id": 1, "name": "Spikes", "components": spikes}])
    write_template("hazards", "Spine", [{"id": 1, "name": "Spine", "components": spikes}])

    write_anim("big_spike_low.json", {"loop": False, "length": 0.1, "positions": [
        {"path": "Spike", "x": [[0, 0]], "y": [[0, -2]]}]})
    write_anim("big_spike_rise.json", {"loop": False, "length": 0.3, "positions": [
        {"path": "Spike", "x": [[0, 0]], "y": [[0, -2], [0.3, 0.5]]}]})
    rise = controller("big_spike", [("Rise", "trigger")],
                      [{"name": "low", "clip": "animations/big_spike_low.json"},
                       {"name": "risen", "clip": "animations/big_spike_rise.json"}],
                      [when("Rise", "risen", "low")])
    write_template("hazards", "BigSpike", [
        {"id": 1, "name": "BigSpike", "components": [
            box((4, 4), offset=(-2.5, 1.5)), {"type": "Animator", "fields": {"controller": rise}},
            audio(), {"type": "BigSpikeWOS", "fields": {"audioSource": 1,
                                                         "riseSound": "sounds/spike_rise.wav"}}]},
        {"id": 2, "name": "Spike", "parent": 1, "position": [0, -2], "scale": [2, 3], "components": [
            sprite("big_spike", -1), box((0.7, 0.8)), audio(),
            {"type": "SpikeyHazard", "fields": {"stompHeight": 1.2}}, dict(hit)]}])

    write_anim("banana_idle.json", {"loop": False, "length": 0.1, "sprites": [{"time": 0, "sprite": look("banana")}]})
    write_anim("banana_fall.json", {"loop": False, "length": 0.5, "sprites": [
        {"time": 0, "sprite": look("banana_fall")}, {"time": 0.45, "sprite": look("banana")}]})
    write_anim("banana_sad.json", {"loop": False, "length": 0.1, "sprites": [{"time": 0, "sprite": look("banana_sad")}]})
    banana = controller("banana", [("fall", "trigger"), ("sad", "trigger")],
                        [{"name": "idle", "clip": "animations/banana_idle.json"},
                         {"name": "fall", "clip": "animations/banana_fall.json"},
                         {"name": "sad", "clip": "animations/banana_sad.json"}],
                        [when("fall", "fall"), {"from": "fall", "to": "idle", "hasExitTime": True, "exitTime": 1},
                         when("sad", "sad")])
    write_template("hazards", "Banana", [
        {"id": 1, "name": "Banana", "components": [
            sprite("banana", 3), box((0.8, 0.4), offset=(0, -0.3)), audio("sounds/banana_slip.wav"),
            {"type": "Animator", "fields": {"controller": banana}}, {"type": "Banana"}]}])


def main():
    enemies()
    hazards()
    print("wrote the hazard templates and animations")


if __name__ == "__main__":
    main()
