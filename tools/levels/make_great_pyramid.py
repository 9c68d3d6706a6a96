#!/usr/bin/env python3
"""Writes content/scenes/TheGreatPyramidofGrubbin.json: a pyramid run with the three bosses.

Left to right, between two closed walls: a run over stone steps and a pit, the walking boss's arena (a zone
starts its fight), the wizard boss's arena (a zone starts the timeline that moves it and makes it dive), a
second pit, and the giant crusher's hall at the end. Turned over, stomped three times and then ground-pounded,
the giant ends the level through the level manager's closing sequence and win screen.

The giant turns over only under a cape attack: the cape lies at the hall's door (the extra-action button
swings it).

Also writes the bosses' templates (content/templates/enemies/, effects/, player/) and their animations.
The level manager, heads-up display, camera, music, checkpoints, pause menu and game-over screen are the
first level's, from make_wuq1_1.py and wuq1_1_core.py; the win screen is the goal's (wuq1_1_goal.py).

Run from the repository root:  python3 tools/levels/make_great_pyramid.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "scenes"))
import make_wuq1_1 as base  # noqa: E402
import wuq1_1_goal as goal  # noqa: E402
import level_edges  # noqa: E402
import wuq1_1_items  # noqa: E402
from make_wuq1_1 import Scene, sprite  # noqa: E402
from ui import canvas, label, write_json  # noqa: E402
from tile_grid import TileGrid  # noqa: E402

SCENE = "TheGreatPyramidofGrubbin"
WIDTH = 150
HEIGHT = 15
GROUND_TOP = 2
BOSSES = "sprites/bosses.json#"
PITS = [(20, 23), (95, 98)]  # [start, end) columns without ground
STEPS = [(10, 1), (11, 2), (12, 3), (13, 3), (14, 2), (15, 1)]  # (column, height above the ground)
PILLARS = [(33, 2), (58, 2)]  # the walking boss's arena: it turns at these, the player jumps over them
CHECKPOINTS = [29, 61, 101]
# The way out of each of the first two arenas is walled up to the top of the view until its boss is crushed:
# (column, lowest row) — the walking boss's on the second pillar, the wizard's before the second pit.
GATES = {"walking": (58, GROUND_TOP + 2), "wizard": (93, GROUND_TOP)}
WALKERS = [17.5, 27.5]

# Its dash opens the fight at once where it stands (the back-off point lies just ahead of it): a leap and a
# short bounce forward, then it comes for the player as its other opening does, a few seconds later.
WALKING_BOSS = {"x": 52.5, "start_zone": 39.5, "dash_back": 53, "dash_forward": 55}
# It hovers low enough for a jump from beside it to come down on its hat.
WIZARD = {"start": (86, 6.5), "positions": [(70, 6.5), (78, 7), (86, 6.5)],
          "dive": [(80, 3.3), (72, 3.3), (78, 6.5)], "start_zone": 67.5}
GIANT = {"x": 124.5, "y": 10.5, "size": 3}

TIMELINES = {"wizard": "animations/wizard_fight.timeline.json", "gate": "animations/pyramid_gate.timeline.json", "giant": "animations/giant_defeat.timeline.json",
             "clear": "animations/pyramid_clear.timeline.json"}
ENEMIES = "templates/enemies/"
EFFECTS = "templates/effects/"

LEGEND = {"S": "stone", "B": "brick", "=": "dirt"}


# --- the bosses' pieces ---

def clip(frames, length, loop=True, events=None):
    step = length / len(frames)
    c = {"loop": loop, "length": length,
         "sprites": [{"time": round(i * step, 4), "sprite": BOSSES + f} for i, f in enumerate(frames)]}
    if events:
        c["events"] = events
    return c


# A crushed boss plays the timelines on its own object (the level's gate timeline opens its arena's way out).
CRUSHED_EVENTS = [{"time": 0, "function": "Play"}]


def on(param, mode="if", threshold=None):
    c = {"parameter": param, "mode": mode}
    if threshold is not None:
        c["threshold"] = threshold
    return c


def write_animations():
    write_json("animations/boss_walk.json", clip(["boss_walk_0", "boss_walk_1"], 0.4))
    write_json("animations/boss_dash.json", clip(["boss_walk_1"], 0.2))
    write_json("animations/boss_hurt.json", clip(["boss_smirk", "boss_walk_0"], 0.3, False))
    write_json("animations/boss_crushed.json", clip(["boss_crushed"], 0.1, False, CRUSHED_EVENTS))
    write_json("animations/walking_boss.controller.json", {
        "parameters": [{"name": "walkSpeed", "type": "float", "default": 1}, {"name": "dashing", "type": "bool"},
                       {"name": "hurt", "type": "trigger"}, {"name": "isCrushed", "type": "bool"}],
        "layers": [{"name": "Base", "default": "walk", "states": [
            {"name": "walk", "clip": "animations/boss_walk.json", "speedParameter": "walkSpeed"},
            {"name": "dash", "clip": "animations/boss_dash.json"},
            {"name": "hurt", "clip": "animations/boss_hurt.json"},
            {"name": "crushed", "clip": "animations/boss_crushed.json"}], "transitions": [
            {"from": "any", "to": "crushed", "conditions": [on("isCrushed")], "canTransitionToSelf": False},
            {"from": "walk", "to": "hurt", "conditions": [on("hurt")]},
            {"from": "dash", "to": "hurt", "conditions": [on("hurt")]},
            {"from": "hurt", "to": "walk", "hasExitTime": True, "exitTime": 1},
            {"from": "walk", "to": "dash", "conditions": [on("dashing")]},
            {"from": "dash", "to": "walk", "conditions": [on("dashing", "ifNot")]}]}]})
    write_json("animations/wizard_float.json", clip(["wizard_0", "wizard_1"], 0.6))
    write_json("animations/wizard_cast.json", clip(["wizard_1"], 0.25, False))
    write_json("animations/wizard_crushed.json", clip(["wizard_flat"], 0.1, False, CRUSHED_EVENTS))
    write_json("animations/wizard.controller.json", {
        "parameters": [{"name": "magicAttack", "type": "trigger"}, {"name": "isCrushed", "type": "bool"}],
        "layers": [{"name": "Base", "default": "float", "states": [
            {"name": "float", "clip": "animations/wizard_float.json"},
            {"name": "cast", "clip": "animations/wizard_cast.json"},
            {"name": "crushed", "clip": "animations/wizard_crushed.json"}], "transitions": [
            {"from": "any", "to": "crushed", "conditions": [on("isCrushed")], "canTransitionToSelf": False},
            {"from": "float", "to": "cast", "conditions": [on("magicAttack")]},
            {"from": "cast", "to": "float", "hasExitTime": True, "exitTime": 1}]}]})
    write_json("animations/magic_spin.json", clip(["magic_0", "magic_1"], 0.2))
    write_json("animations/magic.controller.json", {"parameters": [], "layers": [
        {"name": "Base", "default": "spin", "states": [{"name": "spin", "clip": "animations/magic_spin.json"}]}]})
    write_json("animations/giant_idle.json", clip(["giant_idle"], 0.5))
    write_json("animations/giant_angry.json", clip(["giant_angry"], 0.5))
    write_json("animations/giant_flip.json", clip(["giant_flip"], 0.5))
    write_json("animations/giant_falldown.json", clip(["giant_flip", "giant_fallen"], 0.6, False))
    write_json("animations/giant_fallen.json", clip(["giant_fallen"], 0.5))
    write_json("animations/giant.controller.json", {
        "parameters": [{"name": "angry", "type": "bool"}, {"name": "flip", "type": "bool"},
                       {"name": "fall", "type": "bool"}, {"name": "flipSpeed", "type": "float", "default": 1}],
        "layers": [{"name": "Base", "default": "idle", "states": [
            {"name": "idle", "clip": "animations/giant_idle.json"},
            {"name": "angry", "clip": "animations/giant_angry.json"},
            {"name": "flip", "clip": "animations/giant_flip.json", "speedParameter": "flipSpeed"},
            {"name": "falldown", "clip": "animations/giant_falldown.json"},
            {"name": "fallen", "clip": "animations/giant_fallen.json"}], "transitions": [
            {"from": "any", "to": "falldown", "conditions": [on("fall")], "canTransitionToSelf": False},
            {"from": "falldown", "to": "fallen", "hasExitTime": True, "exitTime": 1},
            {"from": "idle", "to": "flip", "conditions": [on("flip")]},
            {"from": "angry", "to": "flip", "conditions": [on("flip")]},
            {"from": "flip", "to": "idle", "conditions": [on("flip", "ifNot")]},
            {"from": "idle", "to": "angry", "conditions": [on("angry")]},
            {"from": "angry", "to": "idle", "conditions": [on("angry", "ifNot")]}]}]})
    # A gate goes at the first step of its timeline.
    write_json(TIMELINES["gate"], {"duration": 0.1, "tracks": [{"type": "activation", "binding": "Gate", "clips": []}]})
    write_json(TIMELINES["giant"], {"duration": 2, "tracks": [
        {"type": "activation", "binding": "Stars", "clips": [{"start": 0, "end": 99}]}]})
    write_json(TIMELINES["clear"], {"duration": 3, "tracks": [
        {"type": "activation", "binding": "Banner", "clips": [{"start": 0.2, "end": 99}]}]})
    # The wizard's fight, round and round: a glide, a dive along the floor, two glides back up.
    write_json(TIMELINES["wizard"], {"duration": 12, "tracks": [
        {"type": "signal", "binding": "Wizard", "signals": [
            {"time": 0.5, "type": "WizardGrubbin", "method": "MoveToPosition", "arg": 2},
            {"time": 3, "type": "WizardGrubbin", "method": "DiveDown"},
            {"time": 7.5, "type": "WizardGrubbin", "method": "MoveToPosition", "arg": 0},
            {"time": 9.5, "type": "WizardGrubbin", "method": "MoveToPosition", "arg": 1}]}]})


def body(**fields):
    base_fields = {"gravity": 40, "floorMask": ["Ground"], "wallMask": ["Ground"], "lavaKill": False,
                   "knockAwayType": "rotate", "knockAwayRotationSpeed": 360, "knockAwayVelocity": [4, 10],
                   "knockAwaySound": "sounds/knock_away.wav"}
    base_fields.update(fields)
    return base_fields


def sfx(clip_name=None, loop=False):
    fields = {"playOnAwake": False, "loop": loop, "outputAudioMixerGroup": "SFX"}
    if clip_name:
        fields["clip"] = "sounds/%s.wav" % clip_name
    return {"type": "AudioSource", "fields": fields}


def snd(name):
    return "sounds/%s.wav" % name


def box(size, offset=None, trigger=False, enabled=True):
    c = {"type": "BoxCollider2D", "fields": {"size": list(size)}}
    if offset:
        c["fields"]["offset"] = list(offset)
    if trigger:
        c["fields"]["isTrigger"] = True
    if not enabled:
        c["enabled"] = False
    return c


def kinematic():
    return {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}}


def template(path, objects):
    write_json(path, {"objects": objects})


def effect(name, look, lifetime, scale=1.0, particles=None):
    components = [sprite(BOSSES + look, 15)] if look else []
    if particles:
        components.append({"type": "ParticleSystem", "fields": particles})
    components.append({"type": "DestroyByTime", "fields": {"destroyTime": lifetime}})
    obj = {"id": 1, "name": name, "components": components}
    if scale != 1.0:
        obj["scale"] = [scale, scale]
    template(EFFECTS + name + ".json", [obj])


def dust(color, count, speed, size):
    return {"burstCount": count, "startLifetime": 0.45, "startSpeed": speed, "direction": 90, "spread": 160,
            "gravity": 6, "startSize": size, "endSize": 0.05, "startColor": color, "endColor": "#ffffff00",
            "sortingOrder": 14}


def death_figure(name, look):
    template("templates/player/%s.json" % name, [{"id": 1, "name": name, "components": [
        sprite(BOSSES + look, 20), {"type": "AudioSource", "fields": {"clip": snd("pimbo_death"), "playOnAwake": True}},
        {"type": "DeadPimbo", "fields": {"gravity": 40, "velocity": [0, 10], "timeBeforeLoseLife": 2}}]}])


def write_templates():
    effect("BossHit", "spark", 0.25)
    effect("BossDash", None, 0.5, particles=dust("#d9b36a", 8, 2, 0.3))
    effect("MagicPuff", "puff", 0.4)
    effect("GiantDust", None, 0.6, particles=dust("#d9b36a", 18, 4, 0.45))
    effect("GiantPoof", "puff", 0.8, scale=3.0)
    death_figure("PimboPig", "pig")
    death_figure("PimboCrushed", "flat_pimbo")

    template(ENEMIES + "NormalGrubbinBoss.json", [
        {"id": 1, "name": "NormalGrubbinBoss", "tag": "Enemy", "layer": "Enemy", "components": [
            kinematic(), box((1.8, 1.8), trigger=True), sprite(BOSSES + "boss_walk_0", 5),
            {"type": "Animator", "fields": {"controller": "animations/walking_boss.controller.json"}}, sfx(),
            {"type": "NormalGrubbinBoss", "fields": body(
                # Authored standing still: the fight gives it its speed.
                movingLeft=True, velocity=[0, 0], width=1.8, height=1.8, bounceHeight=7, minHeightToBounce=0,
                jumpHeight=12, stompSound=snd("boss_stomp"), jumpSound=snd("boss_jump"), landSound=snd("boss_land"),
                dashJumpSound=snd("boss_dash_jump"), hitEffectPrefab=EFFECTS + "BossHit.json",
                dashPrefab=EFFECTS + "BossDash.json", dashParticlesPosition=2, smirkGrubbin=3)}]},
        {"id": 2, "name": "DashParticles", "parent": 1, "position": [0.6, -0.8]},
        {"id": 3, "name": "SmirkGrubbin", "parent": 1, "position": [0, 0], "active": False,
         "components": [sprite(BOSSES + "boss_smirk", 5)]}])

    template(ENEMIES + "Magic.json", [{"id": 1, "name": "Magic", "tag": "Enemy", "layer": "Enemy", "components": [
        kinematic(), box((0.5, 0.5), trigger=True), sprite(BOSSES + "magic_0", 6),
        {"type": "Animator", "fields": {"controller": "animations/magic.controller.json"}}, sfx("magic_poof"),
        {"type": "Magic", "fields": body(
            gravity=0, velocity=[0, 0], width=0.5, height=0.5, flipObject=False, smoke=EFFECTS + "MagicPuff.json",
            smokeSize=1, rotateSpeed=360, pigPimbo="templates/player/PimboPig.json")}]}])

    template(ENEMIES + "WizardWand.json", [{"id": 1, "name": "WizardWand", "components": [
        kinematic(), box((0.6, 0.6), trigger=True), sprite(BOSSES + "wand", 4),
        {"type": "ObjectPhysics", "fields": body(
            movingLeft=False, velocity=[1.5, 6], gravity=30, width=0.6, height=0.6, flipObject=False,
            stopAfterLand=True)}]}])

    template(ENEMIES + "WizardGrubbin.json", [
        {"id": 1, "name": "WizardGrubbin", "tag": "Enemy", "layer": "Enemy", "components": [
            kinematic(),
            # The trigger sorts the player's contacts; the smaller solid box is what a dive crushes the player with.
            box((1.4, 1.4), trigger=True), box((0.8, 0.8)), sprite(BOSSES + "wizard_0", 5),
            {"type": "Animator", "fields": {"controller": "animations/wizard.controller.json"}}, sfx("stomp"),
            {"type": "WizardGrubbin", "fields": body(
                movingLeft=True, velocity=[0, 0], gravity=0, width=1.4, height=1.4, flipObject=False,
                shouldntEnemyMoveWhenDie=False, timeBeforeDestroy=2, shootRate=2,
                magicPrefab=ENEMIES + "Magic.json", magicOffset=[-0.6, 0.2], shootSpeed=5,
                wandPrefab=ENEMIES + "WizardWand.json", hitSpike=EFFECTS + "BossHit.json",
                shootSound=snd("wizard_shoot"), moveSound=snd("wizard_move"), bobbingSpeed=2, bobbingHeight=0.3,
                crushedPimbo="templates/player/PimboCrushed.json")}]}])

    h = GIANT["size"]
    # The probes run before the step's last move onto the surface, up to a fast step (about half a unit) short of
    # it, so they reach well past the giant's faces.
    edge, depth = h / 2 + 0.4, 1.2
    probes = [{"offset": [0, -edge], "size": [h - 0.2, depth], "effectSpawnOffset": [0, -h / 2],
               "allowedDirections": ["Down"]},
              {"offset": [0, edge], "size": [h - 0.2, depth], "effectSpawnOffset": [0, h / 2],
               "allowedDirections": ["Up"]},
              {"offset": [-edge, 0], "size": [depth, h - 0.2], "effectSpawnOffset": [-h / 2, 0],
               "allowedDirections": ["Left"]},
              {"offset": [edge, 0], "size": [depth, h - 0.2], "effectSpawnOffset": [h / 2, 0],
               "allowedDirections": ["Right"]}]
    template(ENEMIES + "GiantPondrak.json", [
        {"id": 1, "name": "GiantPondrak", "tag": "Enemy", "layer": "Enemy", "components": [
            kinematic(),
            box((h, h), trigger=True),                                # main: touching it hurts
            box((h, h), trigger=True, enabled=False),                 # turned over: stomps land here
            box((h, h - 0.6), offset=(0, -0.3), enabled=False),       # on its back: solid ground
            sprite(BOSSES + "giant_idle", 5),
            {"type": "Animator", "fields": {"controller": "animations/giant.controller.json"}},
            sfx("giant_fall"),
            {"type": "TimelinePlayer", "fields": {"playableAsset": TIMELINES["giant"], "extrapolationMode": "Hold",
                                                  "playOnAwake": False, "bindings": {"Stars": 2}}},
            {"type": "GiantPondrak", "fields": body(
                velocity=[0, 0], gravity=40, width=h, height=h, flipObject=False,
                mainCollider={"id": 1, "index": 0}, vulnerableCollider={"id": 1, "index": 1},
                fallBackCollider={"id": 1, "index": 2}, hurtEffectPrefab=EFFECTS + "BossHit.json",
                addDetectionRange=0.5, landWaitTime=1.5, riseSpeed=3, hitEffect=EFFECTS + "GiantDust.json",
                pondrakLandSound=snd("giant_land"), pondrakHurtSound=snd("giant_hurt"), boomSound=snd("giant_boom"),
                flipBackSound=snd("giant_flip_back"), raycastConfigurations=probes,
                hitEffectTriggerLayers=["Ground"], shakeTriggerLayers=["Ground"], audioTriggerLayers=["Ground"],
                poofEffectPrefab=EFFECTS + "GiantPoof.json", cutsceneTime=5, pimboLaunched=snd("pimbo_launched"))}]},
        {"id": 2, "name": "DefeatStars", "parent": 1, "position": [0, 2], "active": False, "components": [
            {"type": "ParticleSystem", "fields": {
                "burstCount": 24, "startLifetime": 1.2, "startSpeed": 4, "direction": 90, "spread": 120,
                "gravity": 3, "startSize": 0.3, "endSize": 0.05, "startColor": "#ffe24a",
                "endColor": "#ffffff00", "sortingOrder": 16}}]}])


# --- the level ---

def grid():
    tiles = TileGrid(WIDTH, HEIGHT)
    put = tiles.put

    for x in range(WIDTH):
        if not any(a <= x < b for a, b in PITS):
            put(x, 0, "=")
            put(x, 1, "S")
    for x, h in STEPS + PILLARS:
        for y in range(2, 2 + h):
            put(x, y, "S")
    for x in range(102, 148):  # the giant's hall: a brick ceiling above the giant
        put(x, 13, "B")
    for x in (0, WIDTH - 1):  # the closed ends
        for y in range(2, HEIGHT):
            put(x, y, "B")
    return tiles.rows()


def zone(s, name, parent, x, calls):
    """A zone across the level's height at x that makes its calls once, as the player first enters it."""
    return s.add(name, parent=parent, position=[x, GROUND_TOP + 3], components=[
        box((1, 6), trigger=True),
        {"type": "CollisionTriggerEvent", "fields": {"onPlayerEnter": calls, "autoDeactivate": True}}])


def pits(s, parent):
    for i, (a, b) in enumerate(PITS):
        s.add("Pit%d" % i, tag="Deadly", parent=parent, position=[(a + b) / 2, -1.5],
              components=[box((b - a, 1), trigger=True)])


def gate(s, name, parent, column, bottom):
    """A brick column from the row `bottom` to the top of the level: a way out the crushed boss opens."""
    rows = [[" "] * WIDTH for _ in range(HEIGHT)]
    for y in range(bottom, HEIGHT):
        rows[HEIGHT - 1 - y][column] = "B"
    return s.add(name, layer="Ground", parent=parent, position=[0, 0], components=[
        {"type": "Tilemap", "fields": {"tileset": "sprites/tiles.json", "rows": ["".join(r) for r in rows],
                                       "legend": LEGEND}},
        {"type": "TilemapCollider2D"},
        # Above the view as well, so that no wall jump gets over it.
        box((1, 25), offset=(column + 0.5, HEIGHT + 12.5))])


def gate_opener(gate_object):
    """The timeline player a boss's crushed look plays (through its animation event)."""
    return {"type": "TimelinePlayer", "fields": {"playableAsset": TIMELINES["gate"], "extrapolationMode": "Hold",
                                                 "playOnAwake": False, "bindings": {"Gate": gate_object}}}


def walking_boss(s, parent):
    b = WALKING_BOSS
    way_out = gate(s, "WalkingBossGate", parent, *GATES["walking"])
    boss = s.add("NormalGrubbinBoss", template=ENEMIES + "NormalGrubbinBoss.json", parent=parent,
                 position=[b["x"], GROUND_TOP + 0.9], components=[gate_opener(way_out)],
                 overrides={"NormalGrubbinBoss": {"dashWalkBackPos": b["dash_back"],
                                                  "dashForwardPos": b["dash_forward"]}})
    zone(s, "WalkingBossStart", parent, b["start_zone"],
         [{"target": boss, "type": "NormalGrubbinBoss", "method": "StartFight"}])


def wizard(s, parent):
    w = WIZARD
    way_out = gate(s, "WizardGate", parent, *GATES["wizard"])
    wiz = s.add("WizardGrubbin", template=ENEMIES + "WizardGrubbin.json", parent=parent, position=list(w["start"]),
                components=[gate_opener(way_out)],
                overrides={"WizardGrubbin": {"positions": [list(p) for p in w["positions"]],
                                             "divePositions": [list(p) for p in w["dive"]]}})
    fight = s.add("WizardFight", parent=parent, components=[
        {"type": "TimelinePlayer", "fields": {"playableAsset": TIMELINES["wizard"], "extrapolationMode": "Loop",
                                              "playOnAwake": False, "bindings": {"Wizard": wiz}}}])
    zone(s, "WizardStart", parent, w["start_zone"], [{"target": fight, "type": "TimelinePlayer", "method": "Play"}])


def giant(s, parent, clear_timeline):
    g = GIANT
    s.add("GiantPondrak", template=ENEMIES + "GiantPondrak.json", parent=parent, position=[g["x"], g["y"]],
                 # It rests 3 s after a landing and stays turned over 8 s: time to turn round, swing the cape at it, jump on it
                 # and bounce on it three times.
                 overrides={"GiantPondrak": {"defeatTimeline": clear_timeline, "vulnerableTime": 8,
                                             "addDetectionRange": 0, "landWaitTime": 3}})


def build():
    write_animations()
    write_templates()
    s = Scene()
    level = s.add("Level", position=[0, 0])
    s.add("Ground", layer="Ground", parent=level, position=[0, 0], components=[
        {"type": "Tilemap", "fields": {"tileset": "sprites/tiles.json", "rows": grid(), "legend": LEGEND}},
        {"type": "TilemapCollider2D"}])
    pieces = s.add("Pieces", parent=level)
    pits(s, pieces)
    enemies = s.add("Enemies", parent=level)
    for i, x in enumerate(WALKERS):
        s.add("Grubbin%d" % i, template=ENEMIES + "Grubbin.json", parent=enemies, position=[x, GROUND_TOP + 0.5])
    bosses = s.add("Bosses", parent=level)
    walking_boss(s, bosses)
    wizard(s, bosses)

    # The closing banner the giant's defeat hands to the closing sequence.
    banner_root = canvas(s, "PyramidBanner", 30)
    text = label(s, "PyramidClear", banner_root, "PYRAMID CLEAR!", pos=(0, 180), size=(1200, 140), font=84,
                 color="#ffe24a", active=False)
    clear = s.add("PyramidClear", components=[{"type": "TimelinePlayer", "fields": {
        "playableAsset": TIMELINES["clear"], "extrapolationMode": "Hold", "bindings": {"Banner": text}}}])
    giant(s, bosses, clear)
    # The cape lies at the giant's door: only its swing turns the giant over.
    s.add("CapeItem", template=wuq1_1_items.ITEMS + "CapeItem.json", parent=bosses, position=[106.5, GROUND_TOP + 0.5])

    scenery = s.add("Scenery", parent=level)
    for i, (x, y) in enumerate([(8, 11), (36, 12), (70, 11.5), (104, 12), (132, 11)]):
        s.add("Cloud%d" % i, parent=scenery, position=[x, y], scale=[2, 2],
              components=[sprite("sprites/scenery.json#cloud", 0, "Background", color=[1, 0.92, 0.8, 1])])

    # A grow item before the bosses, the cape at the giant's hall, coins along the way, a green coin in each arena.
    green = wuq1_1_items.add(s, level, question_blocks=[(7, 5, ["GrowItem"]), (64, 5, [wuq1_1_items.COIN])],
                             brick_rows=[(6, 6, 5), (8, 8, 5)], invisible_blocks=[],
                             coin_rows=[(10, 15, 7, "Coin"), (40, 44, 5, "Coin"), (108, 113, 6, "Coin")],
                             green_coins=[(47, 6), (75, 4), (140, 4)])

    camera, _ = base.camera_and_player(s, "#e8c27a", [base.level_zone(WIDTH)])

    manager = base.level_manager(s, green, starting_time=400)
    fields = next(c for c in s.objects[manager - 1]["components"] if c["type"] == "GameManager")["fields"]
    fields.update(goal.win_screen(s, manager))
    return {"objects": s.objects}


if __name__ == "__main__":
    # Under the pits a fall zone catches whatever falls through; past the brick ends, the edges' own walls.
    base.main(build, SCENE, CHECKPOINTS, finish=lambda scene: level_edges.extend(scene, WIDTH))
