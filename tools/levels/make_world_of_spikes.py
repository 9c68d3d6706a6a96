#!/usr/bin/env python3
"""Writes content/scenes/TheWorldofSpikes.json: a level of hazards.

From the left: a shelled enemy to kick along a row of walkers into a brick that hides a green coin; a
walking bomb to carry to a brick cage round the second green coin; a cannon firing flying shots over a
pit; an arrow trap; a fire bar and a burner; a row of spines, spikes and a big spike that rises when the
player comes near; a banana peel; a bed of needles that skewers a small player; then the boulder moment:
as the player comes near, a spiked boulder drops onto a high ledge out of sight, rolls past a banana
lookout (which screeches), knocks a walker off the ledge and smashes a crate, and a picture in the corner shows it from a second camera
until the boulder has fallen into the pit after the ledge. Bones lie about, a different few each time.
Pits kill through "Deadly" zones, a deadly zone lies under the whole level and both ends are closed.

The level manager, heads-up display, camera, music, checkpoints, pause menu, game-over screen, blocks,
coins, the goal pole and the win screen come from the first level's scripts. Run from the repository root:
    python3 tools/levels/make_world_of_spikes.py
"""
import level_edges
import make_wuq1_1
import wuq1_1_items
from make_wuq1_1 import LEGEND, Scene, level_manager, picture, sprite
from tile_grid import TileGrid

LEVEL_ID = "TheWorldofSpikes"
WIDTH = 184
HEIGHT = 15
GAPS = [(55, 58), (84, 87), (132, 135), (167, 171)]  # [start, end) columns without ground
CHECKPOINTS = [66, 115, 137]
GOAL_X = 178.5  # the goal pole, on the flat ground after the boulder's pit, before the closed end
HAZARDS = "templates/hazards/"
ENEMIES = "templates/enemies/"
PROPS = "templates/props/"

# Stone: (first column, last column, first row, last row). Both ends are walls up to the top.
STONE = [(0, 0, 2, 14), (WIDTH - 1, WIDTH - 1, 2, 14),
         (26, 34, 3, 3), (34, 34, 2, 2),  # the low tunnel behind the brick the shell opens
         (63, 63, 2, 3),  # the cannon's pillar
         (70, 70, 2, 2), (79, 79, 2, 3),  # the arrows' target step and the trap's column
         (121, 124, 5, 5),  # the ledge under the third green coin, over the big spike
         (155, 166, 2, 4)]  # the boulder's ledge, above its pit
# The blocks and coins, for the first level's items helper.
LAYOUT = {
    "question_blocks": [(38, 6, ["BlockCoin"]), (44, 6, ["GrowItem"]), (95, 6, ["BlockCoin"])],
    # The tunnel's door, the walking bomb's brick cage, a brick shelf.
    "brick_rows": [(26, 26, 2), (47, 49, 2), (47, 47, 3), (49, 49, 3), (47, 49, 4), (104, 107, 6)],
    "invisible_blocks": [],
    "coin_rows": [(27, 32, 4, "Coin"), (40, 43, 5, "Coin"), (55, 57, 6, "Coin"), (88, 91, 7, "Coin"),
                  (104, 107, 7, "Coin"), (129, 131, 4, "Coin")],
    "green_coins": [(31, 2), (48, 3), (122, 7)],
}

# The shelled enemy walks toward the player; the walkers walk on toward the brick. Kicked toward the closed
# start, the shell comes back off the wall and runs through the walkers.
TORTLIN = (12.5, 2.5)
WALKERS = [16.5, 18.5, 20.5]
FUSEBUG = (40.5, 2.5)
CANNON = (63.5, 4.5)
ARROW_TRAP = (79.5, 2.5)
FIREBAR = (92.5, 5.5)
BURNER = (100.5, 2.5)
SPINES = (108.5, 2.5, 3)  # first spine, count (one unit apart)
SPIKES = [(112.5, 2.5), (113.5, 2.5)]
BIG_SPIKE = (121.5, 2.5)
BANANA = (139.5, 2.5)
NEEDLE_BED = (150.5, 2.5)  # three columns wide
BONES = [(111.5, 2.3), (119.5, 2.3), (145.5, 2.3), (153.5, 2.3), (173.5, 2.3), (181, 2.3)]

# The boulder moment: the zone the player runs into, where the boulder drops in, the props on the ledge, the
# second camera's view of the ledge and the zone in the pit that ends the picture once the boulder is in it.
MOMENT_ZONE = 138.5
BOULDER = (156.5, 11)
LOOKOUT = (159.5, 5.75)
CRATE = (162.5, 5.75)
LEDGE_WALKER = (161, 5.5)  # wakes when the second camera sees it, and walks into the boulder
SPIKE_CAM = (164, 5.5, 4)  # x, y, half the height it shows
PIT_CATCH = (169, 1.5)


def grid():
    tiles = TileGrid(WIDTH, HEIGHT)
    put = tiles.put

    for x in range(WIDTH):
        if not any(a <= x < b for a, b in GAPS):
            put(x, 0, "=")
            put(x, 1, "#")
    for x0, x1, y0, y1 in STONE:
        for x in range(x0, x1 + 1):
            for y in range(y0, y1 + 1):
                put(x, y, "S")
    # Blocks are objects of their own; keep their cells free.
    for x, y, _ in LAYOUT["question_blocks"] + LAYOUT["invisible_blocks"]:
        put(x, y, " ")
    for a, b, y in LAYOUT["brick_rows"]:
        for x in range(a, b + 1):
            put(x, y, " ")
    return tiles.rows()


def pits(s, parent):
    """A deadly zone at the bottom of every gap."""
    for i, (a, b) in enumerate(GAPS):
        s.add("Pit%d" % i, tag="Deadly", parent=parent, position=[(a + b) / 2, -1],
              components=[{"type": "BoxCollider2D", "fields": {"size": [b - a, 2], "isTrigger": True}}])


def enemies(s, parent):
    s.add("Tortlin", template=ENEMIES + "Tortlin.json", parent=parent, position=list(TORTLIN))
    for i, x in enumerate(WALKERS):
        s.add("Grubbin%d" % i, template=ENEMIES + "Grubbin.json", parent=parent, position=[x, 2.5],
              overrides={"Grubbin": {"movingLeft": False}})
    s.add("Fusebug", template=ENEMIES + "Fusebug.json", parent=parent, position=list(FUSEBUG))


def hazards(s, parent):
    s.add("Cannon", template=HAZARDS + "Cannon.json", parent=parent, position=list(CANNON))
    s.add("ArrowTrap", template=HAZARDS + "ArrowTrap.json", parent=parent, position=list(ARROW_TRAP))
    s.add("Firebar", template=HAZARDS + "Firebar.json", parent=parent, position=list(FIREBAR))
    s.add("Burner", template=HAZARDS + "Burner.json", parent=parent, position=list(BURNER))
    x, y, count = SPINES
    s.add("Spines", parent=parent, position=[x, y], components=[
        {"type": "SpineController", "fields": {"spinePrefab": HAZARDS + "Spine.json", "numberOfSpines": count,
                                               "spineOffset": 1}}])
    for i, at in enumerate(SPIKES):
        s.add("Spikes%d" % i, template=HAZARDS + "Spikes.json", parent=parent, position=list(at))
    s.add("BigSpike", template=HAZARDS + "BigSpike.json", parent=parent, position=list(BIG_SPIKE))
    s.add("Banana", template=HAZARDS + "Banana.json", parent=parent, position=list(BANANA))
    s.add("NeedleBed", template=HAZARDS + "NeedleBed.json", parent=parent, position=list(NEEDLE_BED))


def bones(s, parent):
    """Bones lying by the spikes; each stays or goes by a draw when the level starts."""
    for i, (x, y) in enumerate(BONES):
        s.add("Bones%d" % i, parent=parent, position=[x, y], scale=[-1 if i % 2 else 1, 1], components=[
            sprite("sprites/spikes.json#bones", 1), {"type": "RandomActivator", "fields": {"activationProbability": 0.6}}])


def moment(s, parent):
    """The boulder moment. Returns the ids of what the zone switches on: the boulder's group, the second
    camera and the picture showing it."""
    group = s.add("BoulderRun", parent=parent, active=False)
    s.add("Rumble", parent=group, position=[BOULDER[0], 6], components=[
        {"type": "AudioSource", "fields": {"clip": "sounds/boulder_rumble.wav", "playOnAwake": False,
                                           "outputAudioMixerGroup": "SFX"}},
        {"type": "PlayAudioAfterDelay", "fields": {"delay": 0.2}}])
    s.add("SpikedBoulder", template=PROPS + "SpikedBoulder.json", parent=group, position=list(BOULDER))
    s.add("BananaLookout", template=PROPS + "BananaLookout.json", parent=parent, position=list(LOOKOUT))
    s.add("SmashCrate", template=PROPS + "SmashCrate.json", parent=parent, position=list(CRATE))
    s.add("LedgeGrubbin", template=ENEMIES + "Grubbin.json", parent=parent, position=list(LEDGE_WALKER))

    x, y, size = SPIKE_CAM
    camera = s.add("SpikeCam", parent=parent, active=False, position=[x, y, -10], components=[
        {"type": "Camera", "fields": {"orthographicSize": size, "backgroundColor": "#d8906c", "depth": -1}}])
    ui = s.add("SpikeCamUI", layer="UI", active=False, components=[
        {"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 9}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}}])
    top = [0.5, 1]
    picture(s, "SpikeCamFrame", ui, top, [0, -160], [500, 290], None, color=(0.11, 0.1, 0.14, 1))
    view = picture(s, "SpikeCamView", ui, top, [0, -170], [480, 270], None, raw=True)
    # The second camera draws into a texture the picture shows.
    s.objects[camera - 1]["components"].append(
        {"type": "WOSRenderTextureSetup", "fields": {"cam": camera, "rawImages": [view]}})

    off = [{"target": t, "type": "GameObject", "method": "SetActive", "arg": False} for t in (camera, ui)]
    s.add("BoulderCatch", parent=parent, position=list(PIT_CATCH), components=[
        {"type": "BoxCollider2D", "fields": {"size": [GAPS[-1][1] - GAPS[-1][0], 1], "isTrigger": True}},
        {"type": "CollisionTriggerEvent", "fields": {"layersToCheck": ["TransparentFX"], "onLayerEnter": off,
                                                     "autoDeactivate": True}}])
    on = [{"target": t, "type": "GameObject", "method": "SetActive", "arg": True} for t in (group, camera, ui)]
    s.add("BoulderZone", parent=parent, position=[MOMENT_ZONE, 5], components=[
        {"type": "BoxCollider2D", "fields": {"size": [1, 8], "isTrigger": True}},
        {"type": "CollisionTriggerEvent", "fields": {"onPlayerEnter": on, "autoDeactivate": True}}])


def build():
    s = Scene()
    level = s.add("Level", position=[0, 0])
    s.add("Ground", layer="Ground", parent=level, position=[0, 0], components=[
        {"type": "Tilemap", "fields": {"tileset": "sprites/tiles.json", "rows": grid(), "legend": LEGEND}},
        {"type": "TilemapCollider2D"}])
    scenery = s.add("Scenery", parent=level)
    for i, (x, y) in enumerate([(10, 9), (35, 10), (60, 9.5), (90, 10), (118, 9), (140, 10)]):
        s.add("Cloud%d" % i, parent=scenery, position=[x, y], scale=[2, 2],
              components=[sprite("sprites/scenery.json#cloud", 0, "Background", color=[0.8, 0.7, 0.75, 1])])

    green = wuq1_1_items.add(s, level, **LAYOUT)
    pits(s, s.add("Pits", parent=level))
    enemies(s, s.add("Enemies", parent=level))
    hazards(s, s.add("Hazards", parent=level))
    bones(s, scenery)
    moment(s, s.add("BoulderMoment", parent=level))

    camera, _ = make_wuq1_1.camera_and_player(s, "#d8906c", [make_wuq1_1.level_zone(WIDTH, snap=True)])

    level_manager(s, green)
    return {"objects": s.objects}


def main():
    make_wuq1_1.main(build, LEVEL_ID, CHECKPOINTS, music="sounds/spikes_theme.wav", goal_x=GOAL_X,
                     finish=lambda scene: level_edges.extend(scene, WIDTH))


if __name__ == "__main__":
    main()
