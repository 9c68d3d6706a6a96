"""Adds the first level's small extras, each where the player meets it:

- a signpost at the start that points the way and fades out after a few seconds;
- a zone under the first question block where a jump that catches the block's corner bumps it instead of
  sliding past it;
- a lantern swinging under the bricks at column 24 that keeps hanging upright while its chain swings;
- a springboard set into the ground before the first walker: it tosses walkers up and, as they rise, a push
  sends them on over it; one walker hops by nature but settles after its toss;
- a startled look for the player while the first hanging spike drops toward it;
- no fling off the platform over the lava: a player jumping off it keeps only its own speed;
- a star burst on each green coin;
- a banana on the ground past the hill that sends the player tumbling;
- a fifty-coin in the hidden room's corner and a thirty-coin high over the foot of the hill;
- a grow item resting by the second checkpoint that comes back a while after it is taken.

make_wuq1_1.py calls extend() on the first level's scene; every object here comes after the ones already there.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from ui import Scene  # noqa: E402
from wuq1_1_zones import call, trigger  # noqa: E402

GROUND_TOP = 2
SHEET = "sprites/level_extras.json#"
SIGN_X = 6.5
FADE = {"delayBeforeFade": 5, "fadeDuration": 2}
CORNER_ZONE = (9, 12)  # [start, end) x under the first question block (column 10, row 5)
LANTERN = (24.5, 8)  # the swing's pivot, under the brick row
SPRING = (20, 22)  # [start, end) columns of the springboard, its top flush with the ground
SPRING_POWER = 18
SPRING_PUSH = 2
HOPPER = (28.5, True)  # asleep until seen, so it comes after the first walker  # x and moving left: the walker that hops by nature
HOPPER_BOUNCE = 7
# The startled look: the spike's x and the height of the lowest point it hangs at, and the stretch of
# ground the player walks while it drops, up to the spike's own column.
SPIKE_X = 15.5
SCARE_GROUND = (11, 15.05)
SCARE_TOP = 3.3
SENSE_LOW = 3.95  # just above a big player's head, so that only a jump reaches the sensing box
PLATFORM_ZONE = (66, 75)  # [start, end) x over the lava gap's platform
BANANA = 110  # on the flat past the hill, where a running player meets it; not on the first screen
FIFTY_COIN = (0.5, GROUND_TOP + 0.5)
THIRTY_COIN = (99.5, 7.5)  # high over the foot of the hill, for a long jump off its top
SPARE_GROW = (115.5, GROUND_TOP + 0.5)  # between the second checkpoint and the pipe


def look(sprite, order=0, layer=None, **extra):
    fields = {"sprite": sprite, "sortingOrder": order}
    if layer:
        fields["sortingLayerName"] = layer
    fields.update(extra)
    return {"type": "SpriteRenderer", "fields": fields}


def signpost(s, root):
    s.add("StartSign", parent=root, position=[SIGN_X, GROUND_TOP + 0.5],
          components=[look(SHEET + "sign_run", 1, "Background"), {"type": "ObjectFade", "fields": dict(FADE)}])


def corner_zone(s, root):
    a, b = CORNER_ZONE
    s.add("FirstBlockCornerZone", parent=root, position=[(a + b) / 2, GROUND_TOP + 1.5], components=[
        trigger((b - a, 3)), {"type": "CornerCorrectionOverride", "fields": {"enableCornerCorrection": False}}])


def lantern(s, root):
    x, y = LANTERN
    swing = s.add("LanternSwing", parent=root, position=[x, y], components=[
        {"type": "ObjectSwing", "fields": {"swingSpeed": 2.2, "swingRotation": 25}}])
    s.add("LanternChain", parent=swing, position=[0, -0.6], components=[
        look("sprites/platform_pieces.json#chain", 1, drawMode="Tiled", size=[0.5, 1.2])])
    s.add("Lantern", parent=swing, position=[0, -1.6], components=[
        look(SHEET + "lantern", 2), {"type": "LockChildRotation"}])


def springboard(s, root):
    a, b = SPRING
    centre = (a + b) / 2
    width = b - a
    board = s.add("Springboard", layer="Ground", parent=root, position=[centre, GROUND_TOP - 0.5],
                  scale=[width, 1], components=[
              look("sprites/platform_pieces.json#trampoline", 1),
              {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
              {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
              {"type": "Animator", "fields": {"controller": "animations/trampoline.controller.json"}},
              {"type": "AudioSource", "fields": {"playOnAwake": False, "outputAudioMixerGroup": "SFX",
                                                 "clip": "sounds/trampoline_boing.wav"}},
              {"type": "Trampoline", "fields": {"objectBounce": True, "objectBouncePower": SPRING_POWER,
                                                "playerBouncePower": 2}}])
    # The sensor for walkers sits on a child off the ground layer, so that their wall probes pass it by; its
    # contacts reach the board through the board's body. Narrow, so a walker is within a unit of the middle
    # when it steps in.
    s.add("SpringSensor", parent=board, position=[0, 0.6], components=[
        trigger((0.8 / width, 0.6))])
    s.add("SpringPush", parent=root, position=[centre, GROUND_TOP + 1], components=[
        trigger((width, 2)), {"type": "HorizontalImpulseOnRise", "fields": {"horizontalImpulse": SPRING_PUSH}}])
    x, left = HOPPER
    s.add("HopperGrubbin", template="templates/enemies/Grubbin.json", parent=root, position=[x, GROUND_TOP + 0.5],
          overrides={"Grubbin": {"movingLeft": left, "movement": "bouncing", "bounceHeight": HOPPER_BOUNCE}},
          components=[{"type": "ResetBounceHeight"}])


def startled_zone(s, root):
    """While the spike drops, the player on the ground before it looks startled. The zone's first box (the
    ground, switched on only while the spike falls) stops short of the spike's own column, so the landed
    spike is never inside it; the second box senses the spike from where it hangs down to just above a
    big player's head, which the spike leaves on its way down."""
    a, b = SCARE_GROUND
    centre_y = (GROUND_TOP + SCARE_TOP) / 2
    zone = s.next_id
    sense_low, sense_high = SENSE_LOW, 5.0
    s.add("StartledZone", parent=root, position=[(a + b) / 2, centre_y], components=[
        {"type": "BoxCollider2D", "fields": {"size": [b - a, SCARE_TOP - GROUND_TOP], "isTrigger": True}},
        {"type": "BoxCollider2D", "fields": {
            "size": [0.9, sense_high - sense_low],
            "offset": [SPIKE_X - (a + b) / 2, (sense_low + sense_high) / 2 - centre_y], "isTrigger": True}},
        {"type": "SpriteSwapArea", "fields": {"newSpriteLibrary": "sprites/pimbo_small_scared.library.json"}},
        {"type": "EnemyStateSpriteSwitcher", "fields": {"spriteSwapArea": zone}}])


def platform_zone(s, root):
    a, b = PLATFORM_ZONE
    s.add("PlatformCalmZone", parent=root, position=[(a + b) / 2, GROUND_TOP + 3.5], components=[
        trigger((b - a, 7)), {"type": "MomentumOverride"}])


def green_coin_bursts(s, root, objects):
    for i, coin in enumerate(o for o in objects if o.get("template") == "templates/items/GreenCoin.json"):
        burst = s.add("GreenCoinStars%d" % i, template="templates/effects/StarBurst.json", parent=root,
                      active=False, position=list(coin["position"]))
        s.add("GreenCoinSparkle%d" % i, parent=root, position=list(coin["position"]), components=[
            trigger((0.8, 0.8)),
            {"type": "CollisionTriggerEvent", "fields": {
                "autoDeactivate": True, "onPlayerEnter": [call(burst, "GameObject", "SetActive", True)]}}])


def coins(s, root):
    s.add("FiftyCoin", template="templates/items/FiftyCoin.json", parent=root, position=list(FIFTY_COIN))
    s.add("ThirtyCoin", template="templates/items/ThirtyCoin.json", parent=root, position=list(THIRTY_COIN))


def spare_grow(s, root):
    """A player back at the second checkpoint finds its big form waiting there again."""
    s.add("SpareGrowItem", template="templates/items/GrowItem.json", parent=root, position=list(SPARE_GROW),
          overrides={"PowerUp": {"powerUpType": "Temporal", "velocity": [0, 0]}})


def sink_spring(objects):
    """The springboard's cells of the grass row are left open, as the belt's are."""
    ground = next(o for o in objects if o["name"] == "Ground")
    rows = ground["components"][0]["fields"]["rows"]
    row = len(rows) - 1 - (GROUND_TOP - 1)
    cells = list(rows[row])
    for x in range(*SPRING):
        cells[x] = " "
    rows[row] = "".join(cells)


def extend(scene):
    """Appends the extras to a scene dict ({"objects": [...]})."""
    objects = scene["objects"]
    sink_spring(objects)
    level = next(o for o in objects if o["name"] == "Level")
    s = Scene(first_id=max(o["id"] for o in objects) + 1)
    root = s.add("Extras", parent=level["id"])
    signpost(s, root)
    corner_zone(s, root)
    lantern(s, root)
    springboard(s, root)
    startled_zone(s, root)
    platform_zone(s, root)
    green_coin_bursts(s, root, objects)
    s.add("Banana", template="templates/hazards/Banana.json", parent=root, position=[BANANA, GROUND_TOP + 0.5])
    coins(s, root)
    spare_grow(s, root)
    objects.extend(s.objects)
    return scene
