#!/usr/bin/env python3
"""Writes the game's fixed screens and the core templates:

  scenes/Startup.json          the first scene, with the first-launch notice
  scenes/AttentionPlease.json  the disclaimer, which advances by itself after 10 s
  scenes/Lives.json            the lives screen of the first level, with its timelines
  templates/core/FadeInOutScene.json   the fading scene loader made at start-up
  templates/effects/Star.json          a star of the star bursts
  templates/music/StarMusic.json       the star's music override
  and the animations and timelines they use.

Run from the repository root:  python3 tools/scenes/make_core_screens.py
"""
from menu_objects import presence, settings_apply
from ui import (Scene, button, camera, canvas, column, event_system, label, panel, rect, stretch, text,
                write_json)


COUNT_X = 150


def fade_loader():
    s = Scene()
    root = canvas(s, "FadeInOutScene", 1000)
    cover = panel(s, "Cover", root, [0, 0, 0, 0], full=True, active=False)
    s.objects[0]["components"].append({"type": "FadeInOutScene", "fields": {"fadeImage": cover, "fadeSpeed": 0.6}})
    write_json("templates/core/FadeInOutScene.json", s.data())


def star():
    s = Scene()
    s.add("Star", components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/star.json#star", "sortingOrder": 20}},
        {"type": "StarMoveOutward"}])
    write_json("templates/effects/Star.json", s.data())


def star_music():
    s = Scene()
    s.add("StarMusic", components=[
        {"type": "AudioSource", "fields": {"clip": "sounds/star_music.wav", "loop": True, "playOnAwake": True,
                                           "volume": 0.7, "outputAudioMixerGroup": "Music"}},
        {"type": "MusicOverride"}])
    write_json("templates/music/StarMusic.json", s.data())


def startup():
    s = Scene()
    camera(s, "#141428")
    check = s.add("FirstTimeCheck")
    ui = canvas(s, "NoticeCanvas", 10)
    notice = panel(s, "FirstLaunchNotice", ui, "#1e2450", full=True, active=False, extra=[
        {"type": "CanvasGroup"},
        {"type": "Animator", "fields": {"controller": "animations/notice.controller.json"}}])
    label(s, "Title", notice, "Welcome to Pimbo!", pos=(0, 280), size=(1400, 120), font=60, color="#f0b429")
    label(s, "Body", notice,
          "Pimbo runs, jumps, spins and pounds through hand-made levels.\n"
          "Collect the three green coins of every level and beat your best rank.\n\n"
          "Volumes, controls and modifiers can be changed at any time in the options.",
          pos=(0, 40), size=(1500, 320), font=28)
    go_on = button(s, "Continue", notice, "Continue",
                   [{"target": check, "type": "FirstTimeCheck", "method": "PlayAnimationAndChangeScene"}])
    s.objects[-2]["components"][0] = rect(None, (0, -300), (460, 80))
    s.objects[check - 1]["components"] = [{"type": "FirstTimeCheck", "fields": {
        "objectToActivate": notice, "animator": notice, "animationStateName": "NoticeOut",
        "nextSceneName": "AttentionPlease"}}]
    # After the check, so the notice is shown by the time the selection is made.
    event_system(s, go_on)
    settings_apply(s, first=True)
    presence(s)
    write_json("scenes/Startup.json", s.data())
    write_json("animations/notice.controller.json", {"layers": [{"name": "Base", "default": "Shown", "states": [
        {"name": "Shown", "clip": "animations/notice_shown.json"},
        {"name": "NoticeOut", "clip": "animations/notice_out.json"}]}]}, compact_objects=False)
    write_json("animations/notice_shown.json", {"length": 1, "loop": True, "floats": [
        {"path": "", "type": "CanvasGroup", "field": "alpha", "curve": [[0, 1], [1, 1]]}]}, compact_objects=False)
    write_json("animations/notice_out.json", {"length": 0.6, "loop": False, "floats": [
        {"path": "", "type": "CanvasGroup", "field": "alpha", "curve": [[0, 1], [0.6, 0]]},
        {"path": "", "type": "RectTransform", "field": "anchoredPosition.y", "curve": [[0, 0], [0.6, 140]]}]},
        compact_objects=False)


def attention_please():
    s = Scene()
    camera(s, "#101018")
    ui = canvas(s, "Disclaimer", 10)
    label(s, "Title", ui, "Attention please!", pos=(0, 300), size=(1400, 120), font=44, color="#f0b429")
    label(s, "Body", ui,
          "Pimbo is a small platform game made by fans, for fun, and shared for free.\n"
          "It is not sold, and it is not connected to any company.\n\n"
          "Its art, music and levels were all made by its own developers.",
          pos=(0, 30), size=(1700, 320), font=30)
    label(s, "Hint", ui, "Press Esc or touch the screen to continue", pos=(0, -330), size=(1200, 60), font=22,
          color="#9aa0c0")
    s.add("SceneChanger", components=[
        {"type": "AudioSource", "fields": {"clip": "sounds/disclaimer.wav", "playOnAwake": False,
                                           "outputAudioMixerGroup": "SFX"}},
        {"type": "SceneChangerButtonDelay", "fields": {"delayBeforeSceneChange": 10}}])
    settings_apply(s)
    presence(s)
    write_json("scenes/AttentionPlease.json", s.data())


def lives_screen(name, level_timeline, last_timeline, look="sprites/hero.json#idle_0"):
    s = Scene()
    camera(s, "#000000")
    s.add("Pimbo", position=[-1.6, -1.0], scale=[2.5, 2.5],
          components=[{"type": "SpriteRenderer", "fields": {"sprite": look}}])
    ui = canvas(s, "LivesUI", 10)
    label(s, "Times", ui, "x", pos=(-10, 0), size=(120, 160), font=80)
    old = s.next_id
    new = old + 1
    last = old + 2
    label(s, "OldLives", ui, "3", pos=(COUNT_X, 0), size=(300, 200), font=110, extra=[
        {"type": "LivesCounter", "fields": {"oldNumber": True, "oneLifeCutscene": last_timeline, "delay": 1}},
        {"type": "TimelinePlayer", "fields": {"playableAsset": level_timeline, "extrapolationMode": "Hold",
                                              "bindings": {"Old": old, "New": new, "Counter": old,
                                                           "LastLife": last}}},
        {"type": "AudioSource", "fields": {"clip": "sounds/lose_life.wav", "playOnAwake": False,
                                           "outputAudioMixerGroup": "SFX"}}])
    label(s, "NewLives", ui, "2", pos=(COUNT_X, 0), size=(300, 200), font=110, active=False,
          extra=[{"type": "LivesCounter"}])
    label(s, "LastLife", ui, "Last life!", pos=(0, -260), size=(900, 100), font=44, color="#ff5a4a",
          active=False)
    settings_apply(s)
    write_json("scenes/%s.json" % name, s.data())


def lives_timelines():
    # A vector field is written whole, so the clips hold x where the labels stand.
    hold_x = {"path": "", "type": "RectTransform", "field": "anchoredPosition.x", "curve": [[0, COUNT_X], [1, COUNT_X]]}
    old_out = {"length": 0.4, "loop": False,
               "floats": [hold_x, {"path": "", "type": "RectTransform", "field": "anchoredPosition.y",
                                   "curve": [[0, 0], [0.4, 120]]}],
               "enabled": [{"path": "", "type": "Text", "keys": [[0, True], [0.3, False]]}]}
    new_in = {"length": 0.3, "loop": False,
              "floats": [hold_x, {"path": "", "type": "RectTransform", "field": "anchoredPosition.y",
                                  "curve": [[0, -120], [0.3, 0]]}]}
    write_json("animations/lives_old_out.json", old_out, compact_objects=False)
    write_json("animations/lives_new_in.json", new_in, compact_objects=False)

    def timeline(duration, last_life):
        tracks = [
            # The level music played on into this screen; it rests while the count changes.
            {"type": "signal", "binding": "Counter",
             "signals": [{"time": 0.05, "type": "LivesCounter", "method": "PauseGameMusic"}]},
            {"type": "animation", "binding": "Old", "clips": [{"start": 0.9, "clip": "animations/lives_old_out.json"}]},
            {"type": "activation", "binding": "New", "clips": [{"start": 1.3, "end": 99}]},
            {"type": "animation", "binding": "New", "clips": [{"start": 1.3, "clip": "animations/lives_new_in.json"}]},
        ]
        if last_life:
            tracks.append({"type": "activation", "binding": "LastLife", "clips": [{"start": 1.6, "end": 99}]})
        return {"duration": duration, "tracks": tracks}

    write_json("animations/lives.timeline.json", timeline(2.4, False), compact_objects=False)
    write_json("animations/lives_last.timeline.json", timeline(3.2, True), compact_objects=False)


def main():
    fade_loader()
    star()
    star_music()
    startup()
    attention_please()
    lives_timelines()
    lives_screen("Lives", "animations/lives.timeline.json", "animations/lives_last.timeline.json")


if __name__ == "__main__":
    main()
