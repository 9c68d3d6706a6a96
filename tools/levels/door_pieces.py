"""Scene pieces shared by the levels with doors, keys and pipes: door pairs, coin doors, a winged key holder,
pipe warps (each with its trigger area and exit point), sideways pipes and the pipe spawner.

Each function adds objects to a scene (tools/scenes/ui.Scene or make_wuq1_1.Scene: anything with add()) and
returns the ids the caller wires. The templates come from tools/door_templates.py.
"""

DOOR = "templates/level/Door.json"
LOCKED_DOOR = "templates/level/LockedDoor.json"
COIN_DOOR = "templates/level/CoinDoor.json"
KEY = "templates/items/Key.json"
GROUNDED = 2  # ground top of the levels that use these pieces


def door_pair(s, parent, name, a, b, locked=False, ground=GROUNDED):
    """Two doors standing on the ground at columns a and b (their centres 1 above the ground), leading to
    each other; both locked when asked."""
    template = LOCKED_DOOR if locked else DOOR
    first = s.next_id
    second = first + 1
    s.add(name + "A", template=template, parent=parent, position=[a + 0.5, ground + 1],
          overrides={"Door": {"destination": second}})
    s.add(name + "B", template=template, parent=parent, position=[b + 0.5, ground + 1],
          overrides={"Door": {"destination": first}})
    return first, second


def coin_door(s, parent, name, a, b, coins, ground=GROUNDED):
    """A locked coin door at column a asking `coins` coins, paired with a plain door at column b."""
    first = s.next_id
    second = first + 1
    s.add(name, template=COIN_DOOR, parent=parent, position=[a + 0.5, ground + 1],
          overrides={"CoinDoor": {"destination": second, "coinsRequired": coins}})
    s.add(name + "Exit", template=DOOR, parent=parent, position=[b + 0.5, ground + 1],
          overrides={"Door": {"destination": first}})
    return first, second


def winged_key(s, parent, name, x, y, item=KEY, item_name="Key"):
    """A key (or another item template) held by a holder that bobs on two wings."""
    holder = s.next_id
    wings = [holder + 1, holder + 2]
    s.add(name, parent=parent, position=[x, y], components=[
        {"type": "WingedObject", "fields": {"wings": wings, "moveDistance": 2}}])
    for i, side in enumerate(("left", "right")):
        s.add(name + "Wing" + side.capitalize(), parent=holder, position=[-0.7 if side == "left" else 0.7, 0.25],
              components=[{"type": "SpriteRenderer", "fields": {"sprite": "sprites/keys.json#wing_" + side,
                                                                 "sortingOrder": 11}},
                          {"type": "Animator", "fields": {"controller": "animations/wing_%s.controller.json" % side}},
                          {"type": "Wing", "fields": {"leftWing": side == "left", "fallSpeed": 4}}])
    s.add(name + item_name, template=item, parent=holder, position=[0, 0])
    return holder


def pipe_warp(s, parent, name, mouth, enter, area, area_offset, exit_point, exit_dir, **fields):
    """A pipe warp: the Pipe at `mouth` with its trigger area, and its exit point."""
    out = s.add(name + "Exit", parent=parent, position=list(exit_point))
    values = {"connection": out, "enterDirection": enter, "exitDirection": exit_dir,
              "warpEnterSound": "sounds/pipe_warp.wav"}
    values.update(fields)
    return s.add(name, parent=parent, position=list(mouth), components=[
        {"type": "BoxCollider2D", "fields": {"size": list(area), "offset": list(area_offset), "isTrigger": True}},
        {"type": "AudioSource", "fields": {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}},
        {"type": "Pipe", "fields": values}])


def side_pipe(s, parent, name, column, row, length, opens_left):
    """A pipe lying on its side, two cells tall from `row`, its mouth at `column`, reaching `length` cells
    away from the mouth."""
    step = 1 if opens_left else -1
    root_x = column + 0.5 + step * (length - 1) / 2
    root = s.add(name, layer="Ground", parent=parent, position=[root_x, row + 1], components=[
        {"type": "BoxCollider2D", "fields": {"size": [length, 2]}}])
    for i in range(length):
        look = "side_pipe_mouth" if i == 0 else "side_pipe_body"
        fields = {"sprite": "sprites/doors.json#" + look, "sortingOrder": 2, "flipX": not opens_left}
        s.add(name + "Piece%d" % i, parent=root, position=[column + 0.5 + step * i - root_x, 0],
              components=[{"type": "SpriteRenderer", "fields": fields}])
    return root


def pipe_spawner(s, parent, name, x, top, enemy="templates/enemies/Grubbin.json", rate=5.0, most=2):
    """Sends walkers up out of the pipe whose top is at height `top` and whose centre is at x."""
    return s.add(name, parent=parent, position=[x, top - 0.5], components=[
        {"type": "pipeSpawner", "fields": {"enemy": enemy, "movement": [0, 1.5], "spawnRate": rate,
                                           "maxEnemies": most}}])


def end_coin_door(s, parent, name, column, push_x, way_timeline, ground=GROUNDED):
    """A gate at `column` that opens once the big push coin (starting at x `push_x`) has been pushed into it
    and the player asks at the door; opening lets the player in through its child "Way", which takes the
    player out and plays `way_timeline` (a TimelinePlayer's object). Returns (door, push coin)."""
    door = s.next_id
    coin = door + 2
    s.add(name, parent=parent, position=[column + 0.5, ground + 1], components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/doors.json#coin_door", "sortingOrder": 1,
                                              "color": [1, 0.75, 0.55, 1]}},
        {"type": "Animator", "fields": {"controller": "animations/end_coin_door.controller.json"}},
        {"type": "AudioSource", "fields": {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}},
        {"type": "BoxCollider2D", "fields": {"size": [0.8, 2], "isTrigger": True}},
        {"type": "EndCoinDoor", "fields": {
            "unlockSound": "sounds/door_unlock.wav", "openSound": "sounds/door_open.wav",
            "blockedSound": "sounds/door_blocked.wav", "particle": "templates/effects/Star.json", "locked": True,
            "coinsRequired": 1, "placePlayerOnDoorCenter": True, "pushCoin": coin,
            "coinEffectObject": "templates/effects/SpentCoin.json", "useCoinSound": "sounds/coin_spend.wav"}}])
    s.add("Way", parent=door, active=False, position=[0, 0], components=[
        {"type": "BoxCollider2D", "fields": {"size": [0.6, 1.6], "isTrigger": True}},
        {"type": "PlayerTriggerEvent", "fields": {"timeline": way_timeline}}])
    s.add(name + "PushCoin", layer="Ground", parent=parent, position=[push_x, ground + 0.75], scale=[1.5, 1.5],
          components=[
              {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
              {"type": "BoxCollider2D", "fields": {"size": [1, 1]}},
              {"type": "SpriteRenderer", "fields": {"sprite": "sprites/carry.json#kick_coin", "sortingOrder": 3}},
              {"type": "ObjectPhysics", "fields": {
                  "velocity": [0, 0], "width": 1.5, "height": 1.5, "floorMask": ["Ground"], "wallMask": ["Ground"],
                  "bounceOffWalls": False, "flipObject": False}}])
    # Sizes under the coin are in its own scale.
    s.add("PushSensor", parent=coin, position=[0, 0], components=[
        {"type": "BoxCollider2D", "fields": {"size": [1.3, 0.6], "isTrigger": True}},
        {"type": "Pushable", "fields": {"pushSpeed": 3}}])
    return door, coin
