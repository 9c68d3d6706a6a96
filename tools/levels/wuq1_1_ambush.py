"""Adds a short scripted stretch to the first level, on the belt past the hill and around the second checkpoint:

- an ambush: stepping off the hill drops walkers from above, and they leap at the player in two waves;
- a celebration: a player who dies there is cheered by the walkers, which swap into party hats;
- a fleeing walker: a small walker with a guard standing on its head; stomp the guard and the small one
  slides in fright onto the pipe top and dives into the pipe;
- the golden walker: it shows up only some of the time, hopping between three spots with a puff of smoke.

make_wuq1_1.py calls extend() on the scene it builds; every object here comes after the ones already there.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from ui import Scene  # noqa: E402
from wuq1_1_zones import call, trigger  # noqa: E402

GROUND_TOP = 2
WALKER = "templates/enemies/Grubbin.json"
# The zone the player steps into at the foot of the hill, and the walkers of each wave: where each one
# appears, at the top of the view (clear of the blocks and bricks above the ground). They bounce on low hops too
# while the ambush lasts.
AMBUSH_ZONE = (102.5, 103.5)  # [start, end) x
WAVES = [[(113.5, 13), (115.3, 13)], [(105.5, 12), (114.4, 11.5)]]
DELAY_BEFORE_AMBUSH = 0.8
MIN_BOUNCE = 0.3
# The area whose deaths the walkers celebrate: [x0, x1) by [y0, y1).
CELEBRATION_AREA = (92, 112, GROUND_TOP, 9)
# Quick enough to be seen in the second before the level makes way for the lives screen.
CELEBRATION_PACE = {"delayBeforeDeactivatingGrubbins": 0.05, "delayBeforeGroupActivation": 0.15,
                    "delayBetweenGroups": 0.2}
# The small walker and the guard on its head; the pipe top it flees to.
FLEE_WALKER = (119.5, GROUND_TOP + 0.5)
FLEE_TARGET = (117.0, 5.5)
# The golden walker's spots: on the high bricks, on the ground before the checkpoint, on the hill.
GOLDEN_SPOTS = [(121.5, 10.5), (110.5, 2.5), (92.5, 3.5)]
GOLDEN_CHANCE = 0.5
GOLDEN_HOP = 1.5  # seconds at each spot


def sound(clip, play_on_awake=False):
    return {"type": "AudioSource", "fields": {"clip": clip, "playOnAwake": play_on_awake,
                                              "outputAudioMixerGroup": "SFX"}}


def look(sprite, controller, order=5):
    return [{"type": "SpriteRenderer", "fields": {"sprite": sprite, "sortingOrder": order}},
            {"type": "Animator", "fields": {"controller": controller}}]


def ambush(s, root):
    """The waves, hidden until the zone's timeline lets them drop, and the zone itself. Returns the walkers
    of each wave with their party looks."""
    waves, bindings, tracks = [], {}, []
    for w, wave in enumerate(WAVES):
        walkers = []
        for i, (x, y) in enumerate(wave):
            name = "AmbushWalker%d_%d" % (w, i)
            walker = s.add(name, template=WALKER, parent=root, active=False, position=[x, y],
                           overrides={"Grubbin": {"movingLeft": True, "velocity": [1, 0],
                                                    "minHeightToBounce": MIN_BOUNCE}})
            party = s.add(name + "Party", parent=walker, active=False,
                          components=look("sprites/ambush.json#cheer_0", "animations/walker_cheer.controller.json", 6))
            walkers.append((walker, party))
            bindings[name] = walker
            tracks.append({"type": "activation", "binding": name, "clips": [{"start": 0, "end": 3600}]})
        waves.append(walkers)
    drop = s.add("AmbushDrop", parent=root, components=[
        {"type": "TimelinePlayer", "fields": {"playableAsset": "animations/ambush_drop.timeline.json",
                                              "bindings": bindings}}])
    a, b = AMBUSH_ZONE
    s.add("AmbushZone", parent=root, position=[(a + b) / 2, GROUND_TOP + 1.5], components=[
        trigger((b - a, 3)),
        {"type": "AmbushTrigger", "fields": {
            "delayBeforeAmbush": DELAY_BEFORE_AMBUSH, "spikeygrubbinsgodown": drop,
            "ambushAudioClip": "sounds/ambush_cry.wav", "Pimbowhoaaa": "sounds/pimbo_whoa.wav",
            "enemyGroups": [{"enemies": [walker for walker, _ in wave]} for wave in waves]}}])
    return waves


def celebration(s, root, waves):
    party = s.next_id
    groups = [{"enemiesAI": [walker for walker, _ in wave], "parents": [walker for walker, _ in wave],
               "childrenToActivate": [hat for _, hat in wave], "onThisGroupHappen": [call(party, "AudioSource", "Play")]}
              for wave in waves]
    s.add("AmbushCelebration", parent=root, components=[
        sound("sounds/walker_cheer.wav"),
        {"type": "GrubbinCelebration", "fields": {"enemyGroups": groups, **CELEBRATION_PACE}}])
    x0, x1, y0, y1 = CELEBRATION_AREA
    s.add("AmbushDeathArea", parent=root, position=[(x0 + x1) / 2, (y0 + y1) / 2], components=[
        trigger((x1 - x0, y1 - y0)),
        {"type": "PlayerDeathTrigger", "fields": {
            "OnPlayerDeath": [call(party, "GrubbinCelebration", "TriggerCelebration")]}}])


def fleeing_walker(s, root):
    x, y = FLEE_WALKER
    walker = s.next_id
    dive = walker + 2
    s.add("ScaredWalker", template=WALKER, parent=root, position=[x, y],
          overrides={"Grubbin": {"velocity": [0, 0]},
                     "Animator": {"controller": "animations/flee_walker.controller.json"},
                     "AudioSource": {"clip": "sounds/stomp.wav"}},
          components=[{"type": "TinyGrubbinFlee", "fields": {
              "targetPoint": list(FLEE_TARGET), "grubbinOnPipeDirector": dive,
              "scaredGrubbinSound": "sounds/scared_squeak.wav"}}])
    # The guard stands still on its friend's head, right over its middle so the friend's turning never
    # moves it.
    s.add("ScaredWalkerGuard", template=WALKER, parent=walker, position=[0, 1],
          overrides={"Grubbin": {"velocity": [0, 0], "movement": "still"}})
    s.add("ScaredWalkerPipeDive", parent=root, components=[
        {"type": "TimelinePlayer", "fields": {"playableAsset": "animations/pipe_dive.timeline.json",
                                              "bindings": {"Walker": walker}}}])


def golden_walker(s, root):
    x, y = GOLDEN_SPOTS[0]
    s.add("GoldenWalker", parent=root, position=[x, y], components=look(
        "sprites/ambush.json#gold_0", "animations/golden_walker.controller.json") + [
        {"type": "TimelinePlayer", "fields": {"playableAsset": "animations/golden_tour.timeline.json",
                                              "playOnAwake": True, "extrapolationMode": "Loop",
                                              "bindings": {"GoldenWalker": s.next_id}}},
        {"type": "GoldenGrubbin", "fields": {"activationProbability": GOLDEN_CHANCE,
                                             "activationPositions": [list(p) for p in GOLDEN_SPOTS],
                                             "smokePrefab": "templates/effects/SmokePuff.json"}}])


def extend(scene):
    """Appends the scripted stretch to a scene dict ({"objects": [...]})."""
    objects = scene["objects"]
    s = Scene(first_id=max(o["id"] for o in objects) + 1)
    root = s.add("AmbushScene")
    waves = ambush(s, root)
    celebration(s, root, waves)
    fleeing_walker(s, root)
    golden_walker(s, root)
    objects.extend(s.objects)
    return scene
