"""Adds to the first level what the game core brings to it: the level music, the checkpoints, the game-over
screen and the pause menu with its pages, and wires them to the level manager.

make_wuq1_1.py calls extend() on the scene it builds; every object here comes after the level's own.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from ui import (Scene, button, canvas, column, event_system, label, panel, rect, stretch)  # noqa: E402

GROUND_TOP = 2
# Stable order: the stored checkpoint is an index into the level's checkpoints, in scene order.
CHECKPOINTS = [64, 114]


def level_music(s, clip="sounds/music_theme.wav"):
    return s.add("LevelMusic", tag="GameMusic", components=[
        {"type": "AudioSource", "fields": {"clip": clip, "loop": True, "playOnAwake": True,
                                           "volume": 0.6, "outputAudioMixerGroup": "Music"}},
        {"type": "MusicDontDestroy"}])


def checkpoints(s, positions=None):
    root = s.add("Checkpoints")
    for i, x in enumerate(CHECKPOINTS if positions is None else positions):
        flag = s.next_id
        sparkles = flag + 1
        s.add("Checkpoint%d" % i, parent=root, position=[x + 0.5, GROUND_TOP], components=[
            {"type": "SpriteRenderer", "fields": {"sprite": "sprites/checkpoint.json#passive", "sortingOrder": 1}},
            {"type": "AudioSource", "fields": {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}},
            {"type": "BoxCollider2D", "fields": {"isTrigger": True, "size": [1, 2], "offset": [0, 1]}},
            {"type": "Checkpoint", "fields": {
                "CheckpointSound": "sounds/checkpoint.wav", "passive": "sprites/checkpoint.json#passive",
                "active": ["sprites/checkpoint.json#active"], "checkpointParticles": sparkles,
                "particle": "templates/effects/Star.json", "spawnOffset": [0, 0.5]}}])
        s.add("Sparkles", parent=flag, position=[0, 1.5], components=[
            {"type": "ParticleSystem", "fields": {
                "playOnAwake": False, "burstCount": 14, "startLifetime": 0.5, "startSpeed": 3, "gravity": -4,
                "startSize": 0.2, "endSize": 0.05, "startColor": "#ffe24a", "endColor": "#ffffff00",
                "sortingOrder": 15}}])
    return root


def game_over_screen(s):
    screen = canvas(s, "GameOverScreen", 50, active=False, extra=[
        {"type": "GameOverScript", "fields": {"transitionChangeDelay": 6}}])
    panel(s, "Backdrop", screen, "#000000", full=True)
    label(s, "GameOverText", screen, "GAME OVER", size=(1200, 160), font=80, color="#ff5a4a")
    return screen


def slider(s, name, parent, calls=None):
    bar = s.next_id
    fill, handle = bar + 2, bar + 4
    s.add(name, parent=parent, layer="UI", components=[
        rect(None, (0, 0), (460, 36)), {"type": "Image", "fields": {"color": "#20284a"}},
        {"type": "Slider", "fields": {"fillRect": fill, "handleRect": handle, "value": 1, "targetGraphic": handle,
                                      "onValueChanged": calls or [],
                                      "colors": {"normalColor": "#ffffff", "highlightedColor": "#dfe4ff",
                                                 "selectedColor": "#f0b429"}}}])
    area = s.add("Fill Area", parent=bar, layer="UI",
                 components=[rect([0, 0], (0, 0), (-20, -12), anchor_max=[1, 1])])
    s.add("Fill", parent=area, layer="UI", components=[rect(None, (0, 0), (0, 0)),
                                                       {"type": "Image", "fields": {"color": "#f0b429"}}])
    slide = s.add("Handle Slide Area", parent=bar, layer="UI",
                  components=[rect([0, 0], (0, 0), (-20, 0), anchor_max=[1, 1])])
    s.add("Handle", parent=slide, layer="UI", components=[rect(None, (0, 0), (20, 0)),
                                                          {"type": "Image", "fields": {"color": "#ffffff"}}])
    return bar


def page(s, name, parent, title, active):
    pid = panel(s, name, parent, "#1e2450", size=(620, 540), active=active, extra=[column()])
    label(s, name + " Title", pid, title, size=(560, 90), font=44, color="#f0b429")
    return pid


def pause_menu(s, manager):
    def call(method):
        return [{"target": manager, "type": "GameManager", "method": method}]

    refs = {}
    root = canvas(s, "PauseMenu", 40, active=False)
    refs["pausemenu"] = root
    panel(s, "Dim", root, [0, 0, 0, 0.55], full=True)

    main = page(s, "MainPauseMenu", root, "Paused", True)
    refs["mainPauseMenu"] = main
    refs["resumeButton"] = button(s, "Resume", main, "Resume", call("ResumeGame"))
    refs["restartButton"] = button(s, "Restart", main, "Restart", call("Restart"))
    refs["optionsButton"] = button(s, "Options", main, "Options", call("OpenOptionsMenu"))
    button(s, "Quit", main, "Quit to the level select", call("QuitLevel"))

    reset = page(s, "ResetPopUp", root, "Restart", False)
    refs["ResetPopUp"] = reset
    label(s, "Question", reset, "Start again from the checkpoint,\nor from the beginning?", size=(560, 100))
    refs["restartFromBeginningButton"] = button(s, "FromBeginning", reset, "From the beginning",
                                                call("RestartLevelFromBeginning"))
    button(s, "FromCheckpoint", reset, "From the checkpoint", call("RestartLevelFromCheckpoint"))
    button(s, "Back", reset, "Back", call("GoToMainMenufromReset"))

    options = page(s, "OptionsPauseMenu", root, "Options", False)
    refs["optionsPauseMenu"] = options
    label(s, "MasterLabel", options, "Master volume", size=(560, 60))
    refs["masterSlider"] = slider(s, "MasterSlider", options)
    refs["optionsBackButton"] = button(s, "OptionsBack", options, "Back", call("GoToMainPauseMenu"))

    refs["disablingMenusOnResume"] = [reset, options]
    return refs


def extend(scene, checkpoints_at=None, music="sounds/music_theme.wav"):
    """Appends the core objects to a scene dict ({"objects": [...]}) and sets the manager's references.
    checkpoints_at: the checkpoints' columns (the first level's when not given); music: the level's clip."""
    objects = scene["objects"]
    manager_obj = next(o for o in objects if any(c["type"] == "GameManager" for c in o.get("components", [])))
    s = Scene(first_id=max(o["id"] for o in objects) + 1)
    refs = {"music": level_music(s, music)}
    checkpoints(s, checkpoints_at)
    refs["gameOverScreen"] = game_over_screen(s)
    refs.update(pause_menu(s, manager_obj["id"]))
    event_system(s)
    fields = next(c for c in manager_obj["components"] if c["type"] == "GameManager").setdefault("fields", {})
    fields.update(refs)
    objects.extend(s.objects)
    return scene
