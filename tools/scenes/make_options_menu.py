#!/usr/bin/env python3
"""Writes content/scenes/OptionsMenu.json: the options pages over a playable preview.

The scene runs a level manager in its options mode: the menu is the preview's pause state, the pause key
(or "Try the controls") runs the preview with its player and on-screen buttons, and the key again brings
the menu back. Pages: display (resolution, full screen, quality, on-screen controls, speedrun clock),
controls (rebinding, named layouts, button opacities, the on-screen button editor), language and sound.

Run from the repository root:  python3 tools/scenes/make_options_menu.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels"))
from menu_objects import MIXERS, find, image, raw_image, settings_apply, toggle  # noqa: E402
from options_texts import add_texts  # noqa: E402
from touch_controls import SHEET, control_set, draggable_buttons  # noqa: E402
from ui import (Scene, button, camera, canvas, column, event_system, label, panel, rect, stretch,  # noqa: E402
                text, write_json)
from wuq1_1_core import slider  # noqa: E402

ACTIONS = "input/Pimbo.json"
# The rebinding entries: (action, binding id, caption). Composites rebind part after part.
ENTRIES = [("Pimbomove/Move", "f542b151-8b20-499c-ab01-5a285822e2f2", "Move"),
           ("Pimbomove/Jump", "4c6258a3-2038-452f-bdf7-c9aafc35cd65", "Jump"),
           ("Pimbomove/Run", "74654626-396a-4201-a773-340f32347572", "Run"),
           ("Pimbomove/Shoot", "6b83664b-e761-47f4-904f-1ed9ff269938", "Shoot"),
           ("Pimbomove/Spin", "5fd6206c-03d0-4b0a-8edb-4142c460c002", "Spin"),
           ("Pimbomove/ExtraAction", "d521c763-cae4-466e-942a-80b93ea80494", "Extra"),
           ("Pimbomove/Crouch", "a0c425d2-0905-453d-a6ff-744edeaeb16c", "Crouch"),
           ("Pimbomove/Use", "addaedac-e7cd-40fc-8bd3-60ba434b8c48", "Use")]
# Live input shown on pictures: (action, picture).
DISPLAY = [("Pimbomove/Jump", "jump"), ("Pimbomove/Run", "run"), ("Pimbomove/Spin", "spin"),
           ("Pimbomove/Shoot", "use"), ("Pimbomove/Move", "right")]


def call(target, type_, method, arg=None):
    c = {"target": target, "type": type_, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def show(target, shown):
    return call(target, "GameObject", "SetActive", shown)


def placed(s, object_id, pos, size, anchor=None):
    find(s, object_id)["components"][0] = rect(anchor, pos, size)
    return object_id


def dropdown(s, name, parent, pos, size=(420, 56)):
    did = s.next_id
    s.add(name, parent=parent, layer="UI", components=[
        rect(None, pos, size), {"type": "Image", "fields": {"color": "#ffffff"}},
        {"type": "Dropdown", "fields": {"captionText": did + 1, "fontSize": 24, "itemHeight": 44, "colors": {
            "normalColor": "#3c4a8c", "highlightedColor": "#5a6cc0", "pressedColor": "#26305e",
            "selectedColor": "#f0b429", "disabledColor": "#3c4a8c80"}}}])
    s.add(name + " Caption", parent=did, layer="UI",
          components=[rect([0, 0], (0, 0), (-24, 0), anchor_max=[1, 1]), text("", 24, "MiddleLeft")])
    return did


def input_field(s, name, parent, pos, hint, size=(460, 60)):
    fid = s.next_id
    s.add(name, parent=parent, layer="UI", components=[
        rect(None, pos, size), {"type": "Image", "fields": {"color": "#ffffff"}},
        {"type": "InputField", "fields": {"textComponent": fid + 1, "placeholder": fid + 2, "characterLimit": 16,
                                          "colors": {"normalColor": "#f4f6ff", "selectedColor": "#f0b429"}}}])
    s.add(name + " Text", parent=fid, layer="UI",
          components=[rect([0, 0], (0, 0), (-24, 0), anchor_max=[1, 1]), text("", 26, "MiddleLeft", "#1e2450")])
    s.add(name + " Hint", parent=fid, layer="UI",
          components=[rect([0, 0], (0, 0), (-24, 0), anchor_max=[1, 1]), text(hint, 24, "MiddleLeft", "#8a90b0")])
    return fid


def small_button(s, name, parent, caption, calls, pos, size=(200, 56), font=22):
    return placed(s, button(s, name, parent, caption, calls, size=size, font=font), pos, size)


def preview(s):
    """The ground, the player and the level manager of the preview."""
    ground = ["#" * 24, "=" * 24]
    s.add("Ground", layer="Ground", position=[-12, -5], components=[
        {"type": "Tilemap", "fields": {"tileset": "sprites/tiles.json", "rows": ground,
                                       "legend": {"#": "grass", "=": "dirt"}}},
        {"type": "TilemapCollider2D"}])
    for x in (-12.5, 12.5):
        s.add("Wall", layer="Ground", position=[x, 0], components=[
            {"type": "BoxCollider2D", "fields": {"size": [1, 12]}}])
    s.add("Pimbo", template="templates/player/PimboSmall.json", position=[0, -2.5])


def display_page(s, parent):
    page = panel(s, "DisplayPage", parent, "#1e2450e0", pos=(240, -10), size=(1100, 760))
    label(s, "DisplayTitle", page, "Display", pos=(0, 320), size=(900, 80), font=44, color="#f0b429")
    label(s, "ResolutionLabel", page, "Resolution", pos=(-300, 220), size=(360, 56), align="MiddleLeft")
    res = dropdown(s, "ResolutionDropdown", page, (120, 220))
    res_text = label(s, "ResolutionText", page, "", pos=(430, 220), size=(200, 56), font=22, color="#c8d4e0")
    label(s, "QualityLabel", page, "Quality", pos=(-300, 140), size=(360, 56), align="MiddleLeft")
    quality = dropdown(s, "QualityDropdown", page, (120, 140))
    quality_text = label(s, "QualityText", page, "", pos=(430, 140), size=(200, 56), font=22, color="#c8d4e0")
    full_t, full_i = toggle(s, "Fullscreen", page, "Full screen", SHEET + "screen_up", (0, 30), size=(520, 84))
    touch_t, touch_i = toggle(s, "OnScreenControls", page, "On-screen controls", SHEET + "hand_up", (0, -80),
                              size=(520, 84))
    clock_t, clock_i = toggle(s, "SpeedrunMode", page, "Speedrun clock", SHEET + "clock_up", (0, -190),
                              size=(520, 84))
    label(s, "DisplayHint", page, "Turn on the on-screen controls, then try them with the button on the left.",
          pos=(0, -300), size=(980, 60), font=22, color="#c8d4e0")
    find(s, page)["components"].append({"type": "GameSettings", "fields": {
        "fullscreenToggle": full_t, "OnScreenControlsToggle": touch_t, "SpeedrunModeToggle": clock_t,
        "resolutionDropdown": res, "resolutionText": res_text, "graphicsQualityDropdown": quality,
        "graphicsQualityText": quality_text, "fullscreenImage": full_i,
        "fullscreenOnSprite": SHEET + "screen_down", "fullscreenOffSprite": SHEET + "screen_up",
        "OnScreenControlsImage": touch_i, "enabledOnScreenControls": SHEET + "hand_down",
        "disabledOnScreenControls": SHEET + "hand_up", "SpeedrunModeImage": clock_i,
        "enabledSpeedrunMode": SHEET + "clock_down", "disabledSpeedrunMode": SHEET + "clock_up"}})
    return page, res


def language_page(s, parent):
    page = panel(s, "LanguagePage", parent, "#1e2450e0", pos=(240, -10), size=(1100, 760), active=False)
    label(s, "LanguageTitle", page, "Language", pos=(0, 320), size=(900, 80), font=44, color="#f0b429")
    english = small_button(s, "English", page, "English", [], (0, 120), size=(420, 72), font=28)
    french = small_button(s, "French", page, "Français", [], (0, 20), size=(420, 72), font=28)
    find(s, page)["components"].append({"type": "LanguageOption", "fields": {
        "languageButtons": [english, french], "languageCodes": ["en", "fr"]}})
    return page


def sound_page(s, parent):
    page = panel(s, "SoundPage", parent, "#1e2450e0", pos=(240, -10), size=(1100, 760), active=False)
    label(s, "SoundTitle", page, "Sound", pos=(0, 320), size=(900, 80), font=44, color="#f0b429")
    fields = dict(MIXERS)
    for i, (key, caption) in enumerate([("master", "Master volume"), ("bgm", "Music"), ("sfx", "Effects")]):
        y = 180 - i * 140
        label(s, caption, page, caption, pos=(-330, y), size=(300, 56), align="MiddleLeft")
        bar = placed(s, slider(s, caption + " Slider", page), (90, y), (460, 36))
        fields[key + "VolumeSlider"] = bar
        fields[key + "VolumeText"] = label(s, caption + " Percent", page, "100%", pos=(420, y), size=(140, 56))
    find(s, page)["components"].append({"type": "AudioManager", "fields": fields})
    return page


def rebind_entry(s, parent, y, action, binding, caption, overlay):
    row = panel(s, caption + " Row", parent, "#26305ec0", pos=(-330, y), size=(760, 64), raycast=False)
    name = label(s, caption + " Action", row, caption, pos=(-260, 0), size=(220, 60), font=24, align="MiddleLeft")
    bid = s.next_id
    s.add(caption + " Binding", parent=row, layer="UI", components=[
        rect(None, (40, 0), (360, 56)), {"type": "Image", "fields": {"color": "#ffffff"}},
        {"type": "Button", "fields": {"colors": {"normalColor": "#3c4a8c", "highlightedColor": "#5a6cc0",
                                                 "pressedColor": "#26305e", "selectedColor": "#f0b429"},
                                      "onClick": [call(bid, "RebindActionUI", "StartInteractiveRebind")]}},
        {"type": "RebindActionUI", "fields": {"m_Action": {"asset": ACTIONS, "action": action},
                                              "m_BindingId": binding, "m_ActionLabel": name,
                                              "m_BindingText": bid + 1, "m_RebindOverlay": overlay}}])
    s.add(caption + " Binding Text", parent=bid, layer="UI", components=[stretch(), text("", 17)])
    small_button(s, caption + " Reset", row, "Reset", [call(bid, "RebindActionUI", "ResetToDefault")],
                 (300, 0), size=(130, 56))
    return bid


def layout_window(s, parent, name, title, hint, confirm_caption, controls):
    window = panel(s, name, parent, "#0c1030f0", pos=(0, 0), size=(760, 360), active=False,
                   extra=[{"type": "UnpauseBlockingWindow", "fields": {"rebindSettings": controls}}])
    label(s, name + " Title", window, title, pos=(0, 120), size=(700, 70), font=34, color="#f0b429")
    field = input_field(s, name + " Name", window, (0, 30), hint)
    confirm = small_button(s, name + " Confirm", window, confirm_caption, [], (-130, -90))
    cancel = small_button(s, name + " Cancel", window, "Cancel", [show(window, False)], (130, -90))
    return window, field, confirm, cancel


def controls_menu(s, parent, main_group, controls_button):
    cid = panel(s, "ControlsMenu", parent, "#141a40f4", size=(1800, 1000), active=False,
                extra=[{"type": "CanvasGroup"}])
    label(s, "ControlsTitle", cid, "Controls", pos=(0, 440), size=(900, 80), font=48, color="#f0b429")
    label(s, "ControlsHint", cid, "Choose a binding, then press the new key (Esc cancels, 5 s to answer).",
          pos=(-330, 372), size=(900, 40), font=18, color="#c8d4e0")
    entries = []
    for i, (action, binding, caption) in enumerate(ENTRIES):
        # The overlay is made after the entries (it draws over them); each entry gets it below.
        entries.append(rebind_entry(s, cid, 300 - i * 78, action, binding, caption, None))

    # Layouts.
    label(s, "LayoutLabel", cid, "Layout", pos=(470, 330), size=(300, 56), align="MiddleLeft")
    layouts = dropdown(s, "LayoutDropdown", cid, (600, 270), size=(560, 56))
    create_b = small_button(s, "NewLayout", cid, "New", [], (410, 195), size=(170, 56))
    edit_b = small_button(s, "RenameLayout", cid, "Rename", [], (600, 195), size=(170, 56))
    delete_b = small_button(s, "DeleteLayout", cid, "Delete", [], (790, 195), size=(170, 56))
    error = label(s, "LayoutError", cid, "", pos=(600, 135), size=(620, 50), font=22, color="#e8463c", active=False)
    label(s, "OpacityLabel", cid, "On-screen buttons, opacity:", pos=(600, 90), size=(560, 40), font=22,
          align="MiddleLeft", color="#c8d4e0")
    label(s, "PressedLabel", cid, "held", pos=(390, 40), size=(160, 50), font=22, align="MiddleLeft")
    pressed = placed(s, slider(s, "PressedOpacity", cid), (630, 40), (300, 36))
    pressed_t = label(s, "PressedPercent", cid, "38%", pos=(840, 40), size=(100, 50), font=22)
    label(s, "UnpressedLabel", cid, "released", pos=(390, -20), size=(160, 50), font=22, align="MiddleLeft")
    unpressed = placed(s, slider(s, "UnpressedOpacity", cid), (630, -20), (300, 36))
    unpressed_t = label(s, "UnpressedPercent", cid, "38%", pos=(840, -20), size=(100, 50), font=22)
    editor_b = small_button(s, "EditOnScreenButtons", cid, "Move the on-screen buttons", [], (600, -100),
                            size=(560, 64), font=24)

    # Live input.
    label(s, "InputLabel", cid, "Try a key:", pos=(420, -200), size=(240, 50), font=24, align="MiddleLeft")
    bindings = []
    for i, (action, picture) in enumerate(DISPLAY):
        img = image(s, "Input " + picture, cid, SHEET + picture + "_up", pos=(440 + i * 95, -270), size=(84, 84))
        bindings.append({"inputActionReference": {"asset": ACTIONS, "action": action}, "uiElement": {
            "image": img, "idleSprite": SHEET + picture + "_up", "activeSprite": SHEET + picture + "_down"}})
    find(s, cid)["components"].append({"type": "InputActionUIHandler", "fields": {"actionBindings": bindings}})

    back = small_button(s, "ControlsBack", cid, "Back", [show(cid, False)], (600, -420), size=(300, 68), font=26)

    # Windows over the menu: the rebind overlay and the layout name windows.
    overlay = panel(s, "RebindOverlay", cid, "#000000d0", full=True, active=False,
                    extra=[{"type": "UnpauseBlockingWindow", "fields": {"rebindSettings": cid}}])
    label(s, "OverlayText", overlay, "Press a key (Esc cancels)", pos=(0, 60), size=(1000, 80), font=40)
    timer = label(s, "OverlayTimer", overlay, "5", pos=(0, -40), size=(200, 100), font=64, color="#f0b429")
    find(s, overlay)["components"].append({"type": "RebindOverlay", "fields": {"timerTexts": [timer]}})
    for bid in entries:
        rebind = next(c for c in find(s, bid)["components"] if c["type"] == "RebindActionUI")
        rebind["fields"]["m_RebindOverlay"] = overlay
    create_w, create_in, create_ok, create_cancel = layout_window(
        s, cid, "CreateLayout", "New layout", "Name", "Create", cid)
    edit_w, edit_in, edit_ok, edit_cancel = layout_window(s, cid, "EditLayout", "Rename layout", "Name", "Rename", cid)
    find(s, create_b)["components"][2]["fields"]["onClick"] = [show(create_w, True)]
    find(s, edit_b)["components"][2]["fields"]["onClick"] = [show(edit_w, True)]

    find(s, cid)["components"] += [
        {"type": "RebindSettings", "fields": {
            "buttonPressedOpacitySlider": pressed, "buttonUnpressedOpacitySlider": unpressed,
            "buttonPressedOpacityText": pressed_t, "buttonUnpressedOpacityText": unpressed_t,
            "optionsCanvasGroup": main_group, "firstSelectedButton": entries[1], "ControlsButton": controls_button,
            "updateOpacityImmediately": True}},
        {"type": "RebindSaveLoad", "fields": {
            "actions": ACTIONS, "layoutDropdown": layouts, "layoutNameInput": create_in,
            "createNewLayoutButton": create_b, "createLayout": create_w, "createLayoutConfirmButton": create_ok,
            "cancelNewLayoutButton": create_cancel, "editLayoutButton": edit_b, "editLayout": edit_w,
            "editLayoutNameInput": edit_in, "editLayoutConfirmButton": edit_ok,
            "canceleditLayoutButton": edit_cancel, "deleteLayoutButton": delete_b, "errorText": error,
            "buttonPressedOpacitySlider": pressed, "buttonUnpressedOpacitySlider": unpressed}}]
    return cid, editor_b, back


def layout_editor(s, parent, controls):
    eid = s.add("ButtonEditor", parent=parent, layer="UI", active=False, components=[stretch()])
    panel(s, "EditorDim", eid, "#00000080", full=True)
    draggable_buttons(s, eid)
    instructions = label(s, "EditorInstructions", eid, "Touch or click a button, then drag it where you want it.",
                         pos=(0, 380), size=(1400, 70), font=32)
    scale = s.add("EditorScale", parent=eid, layer="UI", active=False, components=[rect(None, (0, 380), (900, 80))])
    label(s, "EditorScaleLabel", scale, "Size", pos=(-380, 0), size=(160, 60), font=28, align="MiddleLeft")
    bar = s.next_id
    placed(s, slider(s, "EditorScaleSlider", scale), (0, 0), (460, 36))
    slider_fields = find(s, bar)["components"][2]["fields"]
    slider_fields.update({"minValue": 0.5, "maxValue": 2.0, "value": 1.0})
    percent = label(s, "EditorScalePercent", eid, "100%", pos=(380, 380), size=(140, 60), font=28, active=False)
    reset = small_button(s, "EditorReset", eid, "Reset", [], (-160, 270), size=(260, 64), font=26)
    done = small_button(s, "EditorDone", eid, "Done", [show(eid, False)], (160, 270), size=(260, 64), font=26)
    find(s, reset)["components"][2]["fields"]["onClick"] = [call(eid, "MobileControlRebinding", "ResetButtons")]
    find(s, eid)["components"].append({"type": "MobileControlRebinding", "fields": {
        "instructionsObject": instructions, "scaleSizeObject": scale, "scalePercentageText": percent,
        "scaleSlider": bar, "rebindCanvasGroup": controls}})
    return eid, done


def options_menu():
    s = Scene()
    settings_apply(s)
    camera(s, "#5fa8f0")
    preview(s)
    touch_set, touch_buttons = control_set(s)

    hud = canvas(s, "PreviewHUD", 20)
    label(s, "PreviewHint", hud, "Esc, P or Start: the options or the preview", pos=(0, 480), size=(1200, 60), font=28,
          color="#1e2450")
    current = raw_image(s, "CurrentRank", hud, None, pos=(-2000, 0), size=(10, 10))
    highest = raw_image(s, "HighestRank", hud, None, pos=(-2000, 0), size=(10, 10))

    root = canvas(s, "OptionsCanvas", 40)
    main = s.add("Main", parent=root, layer="UI", components=[stretch(), {"type": "CanvasGroup"}])
    label(s, "OptionsTitle", main, "Options", pos=(-700, 440), size=(500, 90), font=56, color="#f0b429")
    tabs = panel(s, "Tabs", main, "#1e2450c0", pos=(-700, -10), size=(420, 760), extra=[column(22, 40)])
    display, _ = display_page(s, main)
    language = language_page(s, main)
    sound = sound_page(s, main)
    pages = [display, language, sound]

    def open_page(page):
        return [show(p, p == page) for p in pages]

    display_b = button(s, "DisplayTab", tabs, "Display", open_page(display), size=(360, 72))
    controls_b = button(s, "ControlsTab", tabs, "Controls", [], size=(360, 72))
    button(s, "LanguageTab", tabs, "Language", open_page(language), size=(360, 72))
    button(s, "SoundTab", tabs, "Sound", open_page(sound), size=(360, 72))
    try_b = button(s, "TryControls", tabs, "Try the controls", [], size=(360, 72))
    loader = s.add("SceneButtons", components=[{"type": "SceneTransition"}])
    button(s, "OptionsBack", tabs, "Back", [call(loader, "SceneTransition", "LoadSceneWithFade", "MainMenu")],
           size=(360, 72))

    controls, editor_b, _ = controls_menu(s, root, main, controls_b)
    find(s, controls_b)["components"][2]["fields"]["onClick"] = [show(controls, True)]
    editor, _ = layout_editor(s, root, controls)
    find(s, editor_b)["components"][2]["fields"]["onClick"] = [show(editor, True)]

    manager = s.add("GameManager", components=[
        {"type": "AudioSource", "fields": {"playOnAwake": False, "outputAudioMixerGroup": "SFX"}},
        {"type": "GameManager", "fields": {
            "isOptionsMenuLevel": True, "hideCursor": False, "startingTime": 999, "pausemenu": root, "onScreenControls": touch_set,
            "currentRankImage": current, "highestRankImage": highest,
            "questionsprite": "sprites/rank_question.png",
            "rankTypes": ["sprites/rank_%s.png" % r for r in "dcbas"],
            "pauseAction": {"name": "Pause", "type": "Button",
                            "bindings": ["<Keyboard>/escape", "<Keyboard>/p", "<Gamepad>/start"]}}},
        {"type": "OptionsGameManager", "fields": {
            "rebindCanvasGroup": controls, "mobileButtons": touch_buttons, "rebindSettings": controls}}])
    find(s, try_b)["components"][2]["fields"]["onClick"] = [call(manager, "GameManager", "ResumeGame")]
    event_system(s, display_b)
    write_json("scenes/OptionsMenu.json", s.data())


if __name__ == "__main__":
    add_texts()
    options_menu()
