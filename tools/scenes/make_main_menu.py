#!/usr/bin/env python3
"""Writes the way into a level:

  scenes/MainMenu.json     the title screen: play, quit
  scenes/SelectLevel.json  the level select: a button per level record in content/levels/ (six a page, paged
                           by the swipe controller), the selected level's texts and picture, the play button,
                           the modifiers with their confirmation window
  scenes/LevelIntro.json   the intro card shown before the level

A new level record in content/levels/ gets its button when this script runs again. Run from the repository
root:  python3 tools/scenes/make_main_menu.py
"""
import glob
import json
import math
import os

from menu_objects import (find, image, menu_music, presence, raw_image, secret_codes, settings_apply, toggle)
from menu_widgets import click_pop, credits_scene, double_click, focus_frame, hover_tip, menu_main_extras
from ui import (BUTTON_COLORS, CONTENT, Scene, button, camera, canvas, column, event_system, label, panel, rect, stretch, text,
                write_json)

ICONS = "sprites/menu_icons.json#"
PER_PAGE = 6
PAGE_W, PAGE_H = 960, 560
CELL_W, CELL_H = 300, 240
VIEW_POS = (-450, 90)
RANKS = ["sprites/rank_%s.json#badge" % r for r in "dcbas"]
GREEN_COINS = ["sprites/hud.json#green_coin_empty", "sprites/hud.json#green_coin"]
# Level pictures and colours by level id; a level without its own takes the next of the fallback colours.
PICTURES = {"WUQ1-1": "sprites/level_wuq1_1.png", "TheWorldofSpikes": "sprites/level_world_of_spikes.png"}


def level_picture(level_id):
    """The hand-drawn picture, else the one tools/levels/make_level_pictures.py drew from the level, else none."""
    drawn = "sprites/level_%s.png" % level_id.lower()
    return PICTURES.get(level_id) or (drawn if os.path.exists(os.path.join(CONTENT, drawn)) else None)
NO_PICTURE = "sprites/level_none.png"
COLORS = {"WUQ1-1": ("#3c78c8", "#7a4a24"), "TheWorldofSpikes": ("#c8643c", "#5b606b")}
FALLBACK_COLORS = [("#6a4ab0", "#3a2a60"), ("#c8783c", "#6a3a1a"), ("#3c9a64", "#1e4a30")]


def button_name_key(level_id):
    """A level's button shows its short name where the texts have one: the full title wraps over the picture."""
    with open(os.path.join(CONTENT, "text", "en.json"), encoding="utf-8") as f:
        table = json.load(f)["tables"]["Default"]
    return ("LevelButton_" if "LevelButton_" + level_id in table else "Level_") + level_id


def level_records():
    """The level records, in the build order of their scenes (records without a scene go last)."""
    with open(os.path.join(CONTENT, "scenes", "build.json")) as f:
        order = json.load(f)["scenes"]
    records = []
    for path in glob.glob(os.path.join(CONTENT, "levels", "*.json")):
        with open(path) as f:
            record = json.load(f)
        scene = record.get("levelScene", "")
        rank = order.index(scene) if scene in order else len(order)
        records.append((rank, record.get("levelID", ""), "levels/" + os.path.basename(path)))
    return [(level_id, path) for _, level_id, path in sorted(records)]


def main_menu():
    s = Scene()
    settings_apply(s)
    presence(s)
    camera(s, "#5fa8f0")
    ui = canvas(s, "MenuCanvas", 10)
    panel(s, "Ground", ui, "#c8783c", pos=(0, -480), size=(1920, 120))
    panel(s, "Grass", ui, "#2a9a34", pos=(0, -410), size=(1920, 24))
    image(s, "Title", ui, "sprites/title.json#title", pos=(0, 260), size=(996, 220))
    label(s, "Subtitle", ui, "a platform adventure", pos=(0, 100), size=(1200, 70), font=34, color="#1e2450")
    image(s, "Pimbo", ui, "sprites/pimbo_small.json#idle_0", pos=(-620, -310), size=(160, 160))
    image(s, "Coin", ui, "sprites/coin.json#spin_0", pos=(600, -180), size=(80, 80))
    loader = s.add("SceneButtons", components=[{"type": "SceneTransition"}, {"type": "ChangeScene"}])
    buttons = panel(s, "Buttons", ui, "#00000000", pos=(0, -140), size=(520, 400), extra=[column()],
                    raycast=False)
    play = button(s, "Play", buttons, "Play",
                  [{"target": loader, "type": "SceneTransition", "method": "LoadSceneWithFade", "arg": "SelectLevel"}])
    button(s, "Options", buttons, "Options",
           [{"target": loader, "type": "SceneTransition", "method": "LoadSceneWithFade", "arg": "OptionsMenu"}])
    button(s, "Quit", buttons, "Quit", [{"target": loader, "type": "ChangeScene", "method": "ExitApplication"}])
    label(s, "Hint", ui, "Arrows or stick to choose, Enter or A to press", pos=(0, -370), size=(1200, 50),
          font=22, color="#1e2450")
    menu_music(s)
    secret_codes(s)
    event_system(s, play)
    menu_main_extras(s, ui, buttons, loader)
    write_json("scenes/MainMenu.json", s.data())


def level_button(s, page, index, level_id, record_path, bands, colors):
    col, row = index % 3, index // 3
    pos = ((col - 1) * (CELL_W + 30), (0.5 - row) * (CELL_H + 40))
    bid = s.add("Level " + level_id, parent=page, layer="UI", components=[
        rect(None, pos, (CELL_W, CELL_H)),
        {"type": "Image", "fields": {"color": "#ffffff"}}])
    mark = panel(s, "SelectionMark", bid, "#ffffff", pos=(0, -CELL_H / 2 + 6), size=(CELL_W, 12), active=False,
                 raycast=False)
    picture = level_picture(level_id)
    if picture:
        raw_image(s, "Thumbnail", bid, picture, pos=(0, 38), size=(224, 126))
    else:
        label(s, "Thumbnail", bid, "?", pos=(0, 38), size=(224, 126), font=80, color="#c8d4e0")
    s.add("Name", parent=bid, layer="UI", components=[
        rect(None, (0, -52), (CELL_W - 20, 40)), text("", 26),
        {"type": "LocalizedText", "fields": {"key": button_name_key(level_id)}}])
    coins = [image(s, "GreenCoin%d" % i, bid, GREEN_COINS[0], pos=(-44 + 44 * i, -92), size=(36, 36))
             for i in range(3)]
    complete = image(s, "Completed", bid, ICONS + "check", pos=(118, 98), size=(44, 44), active=False)
    perfect = image(s, "Perfect", bid, "sprites/star.json#star", pos=(118, 98), size=(44, 44), active=False)
    flag = image(s, "CheckpointFlag", bid, "sprites/hud.json#flag", pos=(-118, 98), size=(44, 44), active=False)
    rank = image(s, "Rank", bid, RANKS[0], pos=(112, -92), size=(48, 48), active=False)
    primary, secondary = colors
    find(s, bid)["components"] += [
        {"type": "Button", "fields": {"onClick": [{"target": bid, "type": "LevelButton", "method": "OnClick"}],
                                      "colors": {"normalColor": "#3c4a8c", "highlightedColor": "#5a6cc0",
                                                 "pressedColor": "#26305e", "selectedColor": "#f0b429",
                                                 "disabledColor": "#3c4a8c80"}}},
        {"type": "AudioSource", "fields": {"clip": "sounds/level_start.wav", "playOnAwake": False,
                                           "outputAudioMixerGroup": "SFX"}},
        {"type": "LevelButton", "fields": {
            "levelInfo": record_path, "selectionMark": mark, "completeLevelMark": complete,
            "perfectLevelMark": perfect, "checkpointFlag": flag, "obtainedRank": rank,
            "greenCoinListImages": coins, "pimboAnimator": "Orsindo",
            "levelImageData": {"itemTexture": picture or NO_PICTURE, "levelImage": bands["picture"], "primaryColor": primary,
                               "secondaryColor": secondary, "primaryObjects": [bands["sky"]],
                               "secondaryObjects": [bands["ground"]]},
            "GreenCoinsprite": GREEN_COINS, "minirankTypes": RANKS}}]
    double_click(s, bid, bid, "LevelButton", "OnDoubleClick")
    hover_tip(s, bid, "Double-click to play", (0, 98), size=(280, 34))
    return bid


def info_panel(s, parent):
    x = 500
    frame = panel(s, "PictureFrame", parent, "#1e2450", pos=(x, 290), size=(500, 290), raycast=False)
    picture = raw_image(s, "LevelPicture", frame, NO_PICTURE, pos=(0, 0), size=(480, 270), color="#ffffff")
    refs = {"picture": picture}
    refs["name"] = label(s, "LevelName", parent, "", pos=(x, 105), size=(760, 70), font=44,
                         color="#f0b429")
    refs["year"] = label(s, "VideoYear", parent, "", pos=(x, 60), size=(760, 40), font=24, color="#c8d4e0")
    refs["description"] = label(s, "LevelDescription", parent, "", pos=(x, -10), size=(760, 90), font=24)
    icons = panel(s, "Credits", parent, "#00000000", pos=(x, -90), size=(400, 56), raycast=False)
    for i, (who, animator) in enumerate([("Orsindo", "Orsindo"), ("Kaldrit", "Kaldrit")]):
        icon = image(s, "Animator " + who, icons, ICONS + "animator", pos=(-90, 0), size=(48, 48),
                     extra=[{"type": "AnimatorIcon", "fields": {"pimboAnimator": animator}}])
        s.add(who + " Label", parent=icon, layer="UI", components=[
            rect(None, (190, 0), (320, 48)), text("Video by " + who, 22, "MiddleLeft")])
    link = button(s, "VideoLink", parent, "", [], size=(420, 56), font=22)
    # Without a link the button is switched off and its bar fades out.
    find(s, link)["components"][2]["fields"]["colors"] = dict(BUTTON_COLORS, disabledColor="#00000000")
    find(s, link)["components"][0] = rect(None, (x, -160), (420, 56))
    refs["link"] = link
    refs["linkText"] = link + 1
    return refs


def link_navigation(s, buttons, play, below):
    """Arrows move through a page's grid; off its right side is the play button, below it the page arrows
    (the modifiers when there is one page)."""
    def button_fields(object_id):
        return next(c for c in find(s, object_id)["components"] if c["type"] == "Button")["fields"]

    for i, bid in enumerate(buttons):
        first = i - i % PER_PAGE
        on_page = buttons[first:first + PER_PAGE]
        k = i - first
        col, row = k % 3, k // 3

        def at(c, r):
            j = r * 3 + c
            return on_page[j] if 0 <= c < 3 and 0 <= r < 2 and j < len(on_page) else None
        nav = {"mode": "Explicit", "selectOnLeft": at(col - 1, row), "selectOnUp": at(col, row - 1),
               "selectOnRight": at(col + 1, row) or play, "selectOnDown": at(col, row + 1) or below}
        button_fields(bid)["navigation"] = {key: value for key, value in nav.items() if value is not None}
    if buttons:
        button_fields(play)["navigation"] = {"mode": "Explicit", "selectOnLeft": buttons[0]}


def decision_window(s, parent):
    window = s.add("DecisionWindow", parent=parent, layer="UI", active=False, components=[
        stretch(), {"type": "Image", "fields": {"color": "#000000b0"}},
        {"type": "CanvasGroup", "fields": {"interactable": False, "blocksRaycasts": False}}])
    box = panel(s, "Box", window, "#1e2450", pos=(0, 0), size=(900, 380))
    label(s, "Question", box, "You have a saved run.\nChanging a modifier ends it. Change anyway?",
          pos=(0, 80), size=(820, 160), font=30)
    confirm = button(s, "Confirm", box, "Yes, end the run", [], size=(380, 72), font=24)
    find(s, confirm)["components"][0] = rect(None, (-200, -110), (380, 72))
    cancel = button(s, "Cancel", box, "No, keep it", [], size=(300, 72), font=24)
    find(s, cancel)["components"][0] = rect(None, (230, -110), (300, 72))
    return window, confirm, cancel


def select_level():
    s = Scene()
    settings_apply(s)
    camera(s, "#26305e")
    ui = canvas(s, "LevelSelectCanvas", 10)
    bands = {"sky": raw_image(s, "SkyBand", ui, None, pos=(0, 270), size=(1920, 540), color="#3c4a8c"),
             "ground": raw_image(s, "GroundBand", ui, None, pos=(0, -270), size=(1920, 540), color="#26305e")}
    main = s.add("Main", parent=ui, layer="UI", components=[stretch(), {"type": "CanvasGroup"}])
    label(s, "Title", main, "Choose a level", pos=(0, 470), size=(1200, 90), font=56, color="#f0b429")

    info = info_panel(s, main)
    bands["picture"] = info["picture"]
    records = level_records()
    pages = max(1, math.ceil(len(records) / PER_PAGE))
    view = s.add("LevelPages", parent=main, layer="UI", components=[
        rect(None, VIEW_POS, (PAGE_W, PAGE_H)), {"type": "Image", "fields": {"color": "#00000030"}},
        {"type": "RectMask2D"}])
    strip = s.add("Pages", parent=view, layer="UI", components=[rect(None, (0, 0), (PAGE_W, PAGE_H))])
    page_ids = [s.add("Page %d" % (p + 1), parent=strip, layer="UI", components=[
        rect(None, (PAGE_W * p, 0), (PAGE_W, PAGE_H)), {"type": "CanvasGroup"}]) for p in range(pages)]
    buttons = []
    for i, (level_id, path) in enumerate(records):
        colors = COLORS.get(level_id, FALLBACK_COLORS[i % len(FALLBACK_COLORS)])
        buttons.append(level_button(s, page_ids[i // PER_PAGE], i % PER_PAGE, level_id, path, bands, colors))

    bar_x = VIEW_POS[0]
    previous = button(s, "PreviousPage", main, "", [{"target": view, "type": "SwipeController",
                                                      "method": "Previous"}], size=(64, 64))
    find(s, previous)["components"][0] = rect(None, (bar_x - 60 - 25 * pages, -225), (64, 64))
    image(s, "Arrow", previous, ICONS + "arrow_left", size=(48, 48))
    nxt = button(s, "NextPage", main, "", [{"target": view, "type": "SwipeController", "method": "Next"}],
                 size=(64, 64))
    find(s, nxt)["components"][0] = rect(None, (bar_x + 60 + 25 * pages, -225), (64, 64))
    image(s, "Arrow", nxt, ICONS + "arrow_right", size=(48, 48))
    dots = [image(s, "PageDot%d" % (p + 1), main, ICONS + "dot_closed", pos=(bar_x + 50 * p - 25 * (pages - 1), -225),
                  size=(48, 48)) for p in range(pages)]
    find(s, view)["components"].append({"type": "SwipeController", "fields": {
        "maxPage": pages, "pageStep": [-PAGE_W, 0, 0], "levelPagesRect": strip, "tweenTime": 0.4,
        "tweenType": "easeOutCubic", "previousBtn": previous, "nextBtn": nxt,
        "barOptions": [{"barImages": [d], "barClosed": [ICONS + "dot_closed"], "barOpen": [ICONS + "dot_open"]}
                       for d in dots],
        "pageCanvasGroups": page_ids, "preventSelection": pages == 1}})

    play = button(s, "PlayButton", main, "Play", [], size=(360, 80), font=30)
    find(s, play)["components"][0] = rect(None, (500, -250), (360, 80))

    modifiers = panel(s, "Modifiers", main, "#1e2450c0", pos=(-260, -400), size=(1110, 130), raycast=False)
    label(s, "ModifiersTitle", modifiers, "Modifiers", pos=(0, 48), size=(600, 30), font=20, color="#c8d4e0")
    lives_t, lives_i = toggle(s, "InfiniteLives", modifiers, "Infinite lives", ICONS + "lives_off", (-350, -12))
    check_t, check_i = toggle(s, "Checkpoints", modifiers, "Checkpoints", ICONS + "checkpoints_off", (0, -12))
    time_t, time_i = toggle(s, "NoTimeLimit", modifiers, "No time limit", ICONS + "time_on", (350, -12))
    link_navigation(s, buttons, play, nxt if pages > 1 else lives_t)
    loader = s.add("SceneButtons", components=[{"type": "SceneTransition"}])
    back = button(s, "Back", main, "Back", [{"target": loader, "type": "SceneTransition",
                                             "method": "LoadSceneWithFade", "arg": "MainMenu"}], size=(300, 72))
    find(s, back)["components"][0] = rect(None, (600, -400), (300, 72))
    window, confirm, cancel = decision_window(s, ui)

    s.add("LevelSelect", components=[{"type": "LevelSelectionManager", "fields": {
        "levelNameText": info["name"], "videoYearText": info["year"], "videoLinkButton": info["link"],
        "videoLinkText": info["linkText"], "levelDescriptionText": info["description"], "playButton": play,
        "GreenCoinsprite": GREEN_COINS, "minirankTypes": RANKS}}])
    find(s, play)["components"][2]["fields"]["onClick"] = [
        {"target": s.next_id - 1, "type": "LevelSelectionManager", "method": "OnPlayButtonClick"}]
    s.add("Modifiers", components=[{"type": "ModifiersSettings", "fields": {
        "infiniteLivesToggle": lives_t, "checkpointsToggle": check_t, "timeLimitToggle": time_t,
        "infiniteLivesImage": lives_i, "checkpointsImage": check_i, "timeLimitImage": time_i,
        "enableInfiniteLivesSprite": ICONS + "lives_on", "disableInfiniteLivesSprite": ICONS + "lives_off",
        "enableCheckpointsSprite": ICONS + "checkpoints_on", "disableCheckpointsSprite": ICONS + "checkpoints_off",
        # On means no time limit: the clock is greyed.
        "enableTimeLimitSprite": ICONS + "time_off", "disableTimeLimitSprite": ICONS + "time_on",
        "decisionWindow": window, "confirmDeleteButton": confirm, "cancelDeleteButton": cancel,
        "mainCanvasGroup": main, "decisionCanvasGroup": window}}])
    menu_music(s)
    secret_codes(s)
    event_system(s, buttons[0] if buttons else back)
    focus_frame(s, ui)
    click_pop(s, play)
    write_json("scenes/SelectLevel.json", s.data())


def level_intro():
    s = Scene()
    settings_apply(s)
    camera(s, "#101018")
    ui = canvas(s, "IntroCanvas", 10)
    card = s.add("Card", parent=ui, layer="UI", components=[stretch()])
    figures = s.add("Figures", parent=card, layer="UI", components=[rect(None, (-160, 60), (220, 220))])
    normal = image(s, "NormalPimbo", figures, "sprites/pimbo_small.json#idle_0", size=(200, 200), active=False)
    tiny = image(s, "TinyPimbo", figures, "sprites/pimbo_tiny.json#idle_0", size=(110, 110), active=False)
    vintro = image(s, "VintroPimbo", figures, "sprites/hero.json#idle_0", size=(200, 200), color="#c8a070",
                   active=False)
    lives = s.add("Lives", parent=card, layer="UI", components=[rect(None, (160, 60), (360, 220))])
    x_image = image(s, "LivesIcon", lives, None, pos=(-110, 0), size=(96, 96))
    label(s, "Times", lives, "x", pos=(-20, 0), size=(80, 120), font=70)
    lives_text = label(s, "LivesCount", lives, "3", pos=(100, 0), size=(160, 160), font=110)
    infinite = image(s, "Infinite", lives, "sprites/hud.json#infinity", pos=(100, 0), size=(140, 140), active=False)
    moves = s.add("Moves", parent=card, layer="UI", components=[
        rect(None, (0, -140), (600, 90)),
        {"type": "HorizontalLayoutGroup", "fields": {"spacing": 24, "childAlignment": "MiddleCenter"}}])
    move_ids = {name: image(s, name, moves, ICONS + icon, size=(80, 80), active=False) for name, icon in [
        ("Cape", "move_cape"), ("Spin", "move_spin"), ("WallJump", "move_walljump"),
        ("GroundPound", "move_groundpound"), ("Crawl", "move_crawl")]}
    condition = panel(s, "ConditionBox", card, "#1e2450", pos=(0, -300), size=(1000, 110), active=False,
                      raycast=False)
    condition_icon = image(s, "ConditionIcon", condition, None, pos=(-440, 0), size=(72, 72))
    condition_text = label(s, "ConditionText", condition, "", pos=(50, 0), size=(860, 100), font=30)
    label(s, "Hint", card, "Press any key to start", pos=(0, -470), size=(900, 50), font=22, color="#9aa0c0")
    # The elements settle into place; the condition box rises only when the level has a condition.
    targets = [
        {"target": figures, "targetPosition": [-200, 90, 0], "easingType": "easeOutBack"},
        {"target": lives, "targetPosition": [200, 90, 0], "easingType": "easeOutBack"},
        {"target": moves, "targetPosition": [0, -110, 0], "easingType": "easeOutCubic"},
        {"target": condition, "targetPosition": [0, -270, 0], "easingType": "easeOutCubic",
         "shouldMoveIfNoConditionText": False},
    ]
    sound = s.add("CardSound", components=[
        {"type": "AudioSource", "fields": {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}}])
    find(s, card)["components"].append({"type": "IntroLevel", "fields": {
        "normalPimboObject": normal, "tinyPimboObject": tiny, "vintroPimboObject": vintro,
        "conditionTextBox": condition, "xImage": x_image, "conditionIconImage": condition_icon,
        "infiniteImage": infinite, "lives": lives_text, "conditionText": condition_text, "livesText": lives_text,
        "capeMove": move_ids["Cape"], "spinMove": move_ids["Spin"], "wallJumpMove": move_ids["WallJump"],
        "groundPoundMove": move_ids["GroundPound"], "crawlMove": move_ids["Crawl"], "targetDataList": targets,
        "moveDuration": 0.6, "delayBeforeMove": 0.4, "delayBeforeSceneTransition": 5, "audioSource": sound}})
    write_json("scenes/LevelIntro.json", s.data())


if __name__ == "__main__":
    main_menu()
    select_level()
    level_intro()
    credits_scene()
