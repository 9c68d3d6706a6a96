"""Adds the goal of the first level: the goal pole with its cutscene double and closing timeline, a
"course clear" banner and the win screen, and wires the win screen to the level manager. Also writes the
double's animations and the closing timeline.

make_wuq1_1.py calls extend() on the scene it builds, after the other sections.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from ui import Scene, button, canvas, label, panel, rect, write_json  # noqa: E402

GROUND_TOP = 2
POLE_X = 161  # the pole stands on the ground between the last staircase and the last pipe
POLE_HEIGHT = 9
# Seconds of the closing timeline before the win screen shows.
CUTSCENE_TIME = 3.5
TIMELINE = "animations/goal.timeline.json"
CONTROLLER = "animations/goal_pimbo.controller.json"


def clip(category, frames, length, loop=True):
    step = length / len(frames)
    return {"length": length, "loop": loop,
            "sprites": [{"time": round(i * step, 4), "category": category[i] if isinstance(category, list)
                         else category, "label": str(f)} for i, f in enumerate(frames)]}


def write_assets():
    write_json("animations/goal_idle.json", clip("idle", [0, 1], 1.0))
    write_json("animations/goal_climb.json", clip("wallslide", [0], 0.5))
    write_json("animations/goal_cheer.json", clip(["jump", "idle"], [0, 0], 0.5))
    write_json(CONTROLLER, {
        "parameters": [{"name": "isClimbing", "type": "bool"}, {"name": "climbSpeed", "type": "float", "default": 1}],
        "layers": [{"name": "Base", "default": "idle",
                    "states": [{"name": "idle", "clip": "animations/goal_idle.json"},
                               {"name": "climb", "clip": "animations/goal_climb.json"},
                               {"name": "cheer", "clip": "animations/goal_cheer.json"}],
                    "transitions": [
                        {"from": "idle", "to": "climb", "conditions": [{"parameter": "isClimbing", "mode": "if"}]},
                        # At the bottom the slide speed drops to 0: the double cheers.
                        {"from": "climb", "to": "cheer",
                         "conditions": [{"parameter": "climbSpeed", "mode": "less", "threshold": 0.5}]}]}]})
    write_json(TIMELINE, {"duration": 3, "tracks": [
        {"type": "activation", "binding": "Banner", "clips": [{"start": 0.3, "end": 99}]}]})


def pole(s, parent, pole_x=POLE_X):
    base_y = GROUND_TOP - 0.5  # the double's end (endPos y 1) then stands on the ground
    flag = s.next_id
    cloth, stick = flag + 1, flag + 2
    h = POLE_HEIGHT
    s.add("GoalFlag", parent=parent, position=[pole_x, base_y], components=[
        {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [0.25, h], "offset": [0, (h + 1) * 0.5]}},
        {"type": "AudioSource", "fields": {"clip": "sounds/flag_finish.wav", "playOnAwake": False,
                                           "outputAudioMixerGroup": "SFX"}},
        {"type": "TimelinePlayer", "fields": {"playableAsset": TIMELINE, "extrapolationMode": "Hold",
                                              "bindings": {"Banner": "@BANNER@"}}},
        {"type": "Flag", "fields": {"height": h, "starParticlePrefab": "templates/effects/Star.json",
                                    "finishFlag": "sounds/flag_finish.wav", "flag": cloth, "pole": stick,
                                    "cutscenePimbo": "@DOUBLE@", "cutsceneTime": CUTSCENE_TIME}}])
    s.add("Cloth", parent=flag, position=[-0.5, h - 0.55],
          components=[{"type": "SpriteRenderer", "fields": {"sprite": "sprites/goal.json#cloth", "sortingOrder": 2}}])
    s.add("Pole", parent=flag, position=[0, (h + 1) * 0.5], components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/goal.json#pole", "drawMode": "Tiled",
                                              "size": [1, h], "sortingOrder": 1}}])
    s.add("PoleTop", parent=flag, position=[0, h + 0.75],
          components=[{"type": "SpriteRenderer", "fields": {"sprite": "sprites/goal.json#pole_top", "sortingOrder": 1}}])
    def double(name, form, y):
        return s.add(name, active=False, position=[pole_x - 0.4, y], components=[
            {"type": "SpriteRenderer", "fields": {"sprite": "sprites/pimbo_%s.json#idle_0" % form, "sortingOrder": 5}},
            {"type": "SpriteLibrary", "fields": {"spriteLibraryAsset": "sprites/pimbo_%s.library.json" % form}},
            {"type": "Animator", "fields": {"controller": CONTROLLER}}])

    # The big double wears the touching player's own looks (big, fire, ice or cape).
    return flag, double("CutscenePimbo", "small", GROUND_TOP + 0.5), double("CutsceneBigPimbo", "big", GROUND_TOP + 1)


def banner(s):
    root = canvas(s, "GoalBanner", 30)
    text = label(s, "CourseClear", root, "COURSE CLEAR!", pos=(0, 180), size=(1200, 140), font=84,
                 color="#ffe24a", active=False)
    return text


def win_screen(s, manager):
    def call(method):
        return [{"target": manager, "type": "GameManager", "method": method}]

    refs = {}
    root = canvas(s, "WinScreen", 45, active=False)
    refs["winScreen"] = root
    panel(s, "Dim", root, [0, 0, 0, 0.6], full=True)
    box = panel(s, "WinPanel", root, "#1e2450", size=(900, 760))
    label(s, "WinTitle", box, "Level complete!", pos=(0, 310), size=(800, 90), font=56, color="#f0b429")
    rows = [("Time left", "timerFinishText", "000"), ("Coins", "collectedCoinsText", "00"),
            ("In the level", "totalCoinsText", "000"), ("Score", "scoreWinScreenText", "000000000")]
    for i, (title, field, value) in enumerate(rows):
        y = 225 - 68 * i
        label(s, title + "Label", box, title, pos=(-160, y), size=(420, 60), font=34, align="MiddleLeft")
        refs[field] = label(s, field, box, value, pos=(200, y), size=(360, 60), font=34, align="MiddleRight")
    refs["NewHighScoreText"] = label(s, "NewHighScoreText", box, "New high score!", pos=(0, -30), size=(600, 50),
                                     font=30, color="#46d25a", active=False)
    refs["greenCoinUIWin"] = [
        s.add("GreenCoinWin%d" % i, parent=box, layer="UI", components=[
            rect(None, (-300 + 80 * i, -100), (64, 64)),
            {"type": "Image", "fields": {"sprite": "sprites/hud.json#green_coin_empty"}}])
        for i in range(3)]
    label(s, "RankLabel", box, "Rank", pos=(60, -100), size=(160, 60), font=34)
    refs["ObtainedRank"] = s.add("ObtainedRank", parent=box, layer="UI", components=[
        rect(None, (180, -100), (88, 88)), {"type": "RawImage", "fields": {"texture": "sprites/rank_question.png"}}])
    refs["NewBestRankText"] = label(s, "NewBestRankText", box, "New best rank!", pos=(0, -165), size=(600, 50),
                                    font=30, color="#46d25a", active=False)
    speed = panel(s, "SpeedrunTimeFinishBox", box, [0, 0, 0, 0.3], pos=(0, -220), size=(420, 50), active=False)
    refs["speedrunTimeFinishBox"] = speed
    refs["speedrunTimeFinishText"] = label(s, "SpeedrunTimeFinishText", speed, "0:00.00", size=(400, 50), font=30)
    restart = button(s, "RestartWin", box, "Play again", call("RestartLevelFromBeginningWithFadeOut"),
                     size=(380, 72))
    back = button(s, "BackWin", box, "Level select", call("QuitLevel"), size=(380, 72))
    for bid, x in ((restart, -200), (back, 200)):
        obj = next(o for o in s.objects if o["id"] == bid)
        obj["components"][0] = rect(None, (x, -300), (380, 72))
    refs["restartButtonWinScreen"] = restart
    return refs


def extend(scene, pole_x=POLE_X):
    """Appends the goal objects to a scene dict ({"objects": [...]}) and sets the manager's references.
    Another level passes where its pole stands."""
    write_assets()
    objects = scene["objects"]
    manager_obj = next(o for o in objects if any(c["type"] == "GameManager" for c in o.get("components", [])))
    level = next(o for o in objects if o["name"] == "Level")
    s = Scene(first_id=max(o["id"] for o in objects) + 1)
    goal = s.add("Goal", parent=level["id"])
    flag, double, big_double = pole(s, goal, pole_x)
    text = banner(s)
    refs = win_screen(s, manager_obj["id"])
    flag_obj = next(o for o in s.objects if o["id"] == flag)
    for c in flag_obj["components"]:
        if c["type"] == "TimelinePlayer":
            c["fields"]["bindings"]["Banner"] = text
        if c["type"] == "Flag":
            c["fields"]["cutscenePimbo"] = double
            c["fields"]["optCutsceneBigPimbo"] = big_double
    manager = next(c for c in manager_obj["components"] if c["type"] == "GameManager")["fields"]
    manager.update(refs)
    objects.extend(s.objects)
    return scene
