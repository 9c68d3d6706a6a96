#!/usr/bin/env python3
"""Writes the templates of coins, power-up items and blocks, and the animations they play:

- coins worth 1 and 10, the green coin and the coin a block pops out (templates/items/);
- the power-up items: the form items (big, fire, ice, cape, tiny), the star and the extra life, with the
  extra life's floating sign (templates/items/);
- the question block, the brick with its flying piece, and the invisible block (templates/blocks/).

Run from the repository root: python3 tools/item_templates.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")

COIN_SOUND = "sounds/coin.wav"
PICKUP_SOUND = "sounds/powerup.wav"
SFX = "SFX"


def save(path, objects):
    with open(os.path.join(CONTENT, path), "w") as f:
        f.write('{"objects": [\n')
        f.write(",\n".join("  " + json.dumps(o) for o in objects))
        f.write("\n]}\n")
    print(path + ": written")


def save_json(path, data):
    with open(os.path.join(CONTENT, path), "w") as f:
        json.dump(data, f)
        f.write("\n")
    print(path + ": written")


def sprite(look, order=2):
    return {"type": "SpriteRenderer", "fields": {"sprite": look, "sortingOrder": order}}


def box(size, trigger=False):
    fields = {"size": list(size)}
    if trigger:
        fields["isTrigger"] = True
    return {"type": "BoxCollider2D", "fields": fields}


def audio(clip=None):
    fields = {"playOnAwake": False, "outputAudioMixerGroup": SFX}
    if clip:
        fields["clip"] = clip
    return {"type": "AudioSource", "fields": fields}


def animations():
    save_json("animations/question_block_blink.json",
              {"loop": True, "frameRate": 3, "sheet": "sprites/tiles.json", "frames": ["question_0", "question_1"]})
    save_json("animations/question_block.controller.json",
              {"layers": [{"name": "Base", "default": "blink",
                           "states": [{"name": "blink", "clip": "animations/question_block_blink.json"}]}]})
    # The popped coin spins fast through its arc.
    save_json("animations/coin_pop.json",
              {"loop": True, "frameRate": 20, "sheet": "sprites/coin.json",
               "frames": ["spin_0", "spin_1", "spin_2", "spin_3"]})
    save_json("animations/coin_pop.controller.json",
              {"layers": [{"name": "Base", "default": "spin",
                           "states": [{"name": "spin", "clip": "animations/coin_spin.json"},
                                      {"name": "PopUp", "clip": "animations/coin_pop.json"}]}]})


def coins():
    def coin(name, kind, look, controller="animations/coin.controller.json", extra=None):
        fields = {"type": kind, "coinSound": COIN_SOUND}
        fields.update(extra or {})
        parts = [sprite(look)]
        if controller:
            parts.append({"type": "Animator", "fields": {"controller": controller}})
        parts += [box((0.8, 0.8), trigger=True), audio(), {"type": "Coin", "fields": fields}]
        return [{"id": 1, "name": name, "components": parts}]

    save("templates/items/Coin.json", coin("Coin", "one", "sprites/coin.json#spin_0"))
    save("templates/items/TenCoin.json", coin("TenCoin", "ten", "sprites/items.json#coin_ten", controller=None))
    save("templates/items/GreenCoin.json", coin("GreenCoin", "green", "sprites/hud.json#green_coin", controller=None))
    save("templates/items/BlockCoin.json",
         coin("BlockCoin", "one", "sprites/coin.json#spin_0", "animations/coin_pop.controller.json",
              {"bounceTime": 0.5, "bounceHeight": 2}))


def body(speed, movement="sliding", extra=None):
    fields = {"movingLeft": False, "velocity": [speed, 0], "gravity": 60, "width": 0.9, "height": 0.9,
              "floorMask": ["Ground"], "wallMask": ["Ground"], "movement": movement}
    fields.update(extra or {})
    return fields


def item(name, look, powerup):
    return [{"id": 1, "name": name, "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        box((0.8, 0.8), trigger=True),
        sprite(look, 4),
        audio(PICKUP_SOUND),
        {"type": "PowerUp", "fields": powerup}]}]


def items():
    forms = [("GrowItem", "grow", "PimboBig", 2), ("FireItem", "fire", "PimboFire", 0),
             ("IceItem", "ice", "PimboIce", 0), ("CapeItem", "cape", "PimboCape", 0),
             ("TinyItem", "tiny", "PimboTiny", 2)]
    for name, look, form, speed in forms:
        fields = body(speed, "sliding" if speed else "still")
        fields["newPimboState"] = "templates/player/%s.json" % form
        save("templates/items/%s.json" % name, item(name, "sprites/form_items.json#" + look, fields))
    star = body(3, "bouncing", {"gravity": 40, "bounceHeight": 14, "minHeightToBounce": 0.05})
    star.update({"starTime": 10, "starMusicOverride": "templates/music/StarMusic.json"})
    save("templates/items/StarItem.json", item("StarItem", "sprites/form_items.json#star", star))
    life = body(2)
    life.update({"is1Up": True, "oneUpSign": "templates/items/OneUpSign.json", "upSpeed": 2,
                 "extraLife": "sounds/extra_life.wav"})
    save("templates/items/OneUpItem.json", item("OneUpItem", "sprites/items.json#one_up", life))
    save("templates/items/OneUpSign.json", [{"id": 1, "name": "OneUpSign", "components": [
        {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}},
        sprite("sprites/items.json#one_up_sign", 8)]}])


def blocks():
    def block(name, look, question, fields, extra=(), layer="Ground"):
        parts = [sprite(look, 1), box((1, 1)), audio()]
        if question:
            parts.append({"type": "Animator", "fields": {"controller": "animations/question_block.controller.json"}})
        parts += list(extra)
        fields = dict({"emptyBlockSprite": "sprites/tiles.json#used", "itemRiseSound": "sounds/item_rise.wav"},
                      **fields)
        parts.append({"type": "QuestionBlock", "fields": fields})
        return [{"id": 1, "name": name, "layer": layer, "components": parts}]

    save("templates/blocks/QuestionBlock.json", block("QuestionBlock", "sprites/tiles.json#question_0", True, {}))
    breakable = {"type": "BreakableBlocks", "fields": {"BlockPiece": "templates/blocks/BrickPiece.json",
                                                      "breakSound": "sounds/brick_break.wav"}}
    save("templates/blocks/Brick.json",
         block("Brick", "sprites/tiles.json#brick", False, {"brickBlock": True}, [breakable]))
    # Passable from above and the sides until a hit from below shows it; then a solid block on "Ground".
    effector = {"type": "PlatformEffector2D", "fields": {"useOneWay": True, "rotationalOffset": 180}}
    save("templates/blocks/InvisibleBlock.json",
         block("InvisibleBlock", "sprites/tiles.json#question_0", True, {"isInvisible": True}, [effector],
               layer="Default"))
    save("templates/blocks/BrickPiece.json", [{"id": 1, "name": "BrickPiece", "components": [
        {"type": "Rigidbody2D", "fields": {"gravityScale": 4}},
        sprite("sprites/items.json#brick_piece", 6),
        {"type": "DestroyByTime", "fields": {"destroyTime": 1.5}}]}])


def main():
    os.makedirs(os.path.join(CONTENT, "templates", "blocks"), exist_ok=True)
    animations()
    coins()
    items()
    blocks()


if __name__ == "__main__":
    main()
