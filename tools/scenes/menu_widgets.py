"""Focus, selection and animation widgets the menus add to their screens, and the credits screen:

  scenes/Credits.json   the credits, scrolling up (arrows up/down run them back or fast), a typed-out
                        thank-you line, a back button (also Esc) to the main menu

make_main_menu.py calls the helpers below, one line each; `credits_scene()` writes the credits screen.
"""
from menu_objects import find, image, raw_image, settings_apply, presence
from ui import Scene, button, camera, canvas, event_system, label, panel, rect, stretch, text, write_json

FRAME_COLOR = "#ffffff"


def focus_frame(s, parent, padding=10, thickness=5):
    """An outline that glides to the selected element (drawn over the menu, it takes no pointer)."""
    frame = s.add("SelectionFrame", parent=parent, layer="UI", components=[rect(None, (0, 0), (10, 10))])
    edges = [([0, 1], [1, 1], (0, thickness), (0, -thickness / 2)), ([0, 0], [1, 0], (0, thickness), (0, thickness / 2)),
             ([0, 0], [0, 1], (thickness, 0), (thickness / 2, 0)), ([1, 0], [1, 1], (thickness, 0), (-thickness / 2, 0))]
    for i, (lo, hi, size, pos) in enumerate(edges):
        s.add("Edge%d" % (i + 1), parent=frame, layer="UI", components=[
            rect(lo, pos, size, anchor_max=hi), {"type": "Image", "fields": {"color": FRAME_COLOR, "raycastTarget": False}}])
    s.add("SelectionFrameDriver", parent=parent, layer="UI", components=[
        rect(None, (0, 0), (0, 0)), {"type": "ButtonSelector", "fields": {"selectorImage": frame, "padding": padding}}])
    return frame


def version_label(s, parent):
    version = label(s, "Version", parent, "", pos=(-20, 12), size=(400, 40), font=20, color="#ffffff",
                    anchor=[1, 0], align="LowerRight", extra=[{"type": "TitleVersionNumber"}])
    find(s, version)["components"][0]["fields"]["pivot"] = [1, 0]
    return version


def click_pop(s, button_id):
    """The button pops when clicked."""
    find(s, button_id)["components"].append({"type": "ButtonAnimation", "fields": {"upScaleAmount": 1.15}})


def hover_tip(s, button_id, caption, pos, size=(260, 36)):
    """A tip shown while the element is hovered, selected or touched."""
    tip = panel(s, "Tip", button_id, "#1e2450e0", pos=pos, size=size, active=False, raycast=False)
    label(s, "TipText", tip, caption, size=size, font=18, color="#ffffff")
    find(s, button_id)["components"].append({"type": "HoverEffect", "fields": {"hoverPanel": tip}})
    return tip


def hover_selects(s, button_id):
    find(s, button_id)["components"].append({"type": "HighlightFix"})


def double_click(s, button_id, target, component, method):
    find(s, button_id)["components"].append({"type": "ButtonDoubleClickListener", "fields": {
        "onDoubleClick": [{"target": target, "type": component, "method": method}]}})


def drifting(s, name, parent, sprite, x, y, size, speed, span=1100):
    """A picture drifting left across the screen and wrapping round."""
    return image(s, name, parent, sprite, pos=(x, y), size=size, extra=[{"type": "UIScrollingObject", "fields": {
        "moveSpeed": speed, "resetPosition": [-span, y], "startPosition": [span, y]}}])


CREDITS = [
    ("Pimbo", 64, "#f0b429"),
    ("a platform adventure", 30, "#ffffff"),
    ("", 30, "#ffffff"),
    ("Design, code and levels", 36, "#f0b429"),
    ("the Pimbo team", 30, "#ffffff"),
    ("", 30, "#ffffff"),
    ("Pictures", 36, "#f0b429"),
    ("drawn by hand, pixel by pixel", 30, "#ffffff"),
    ("", 30, "#ffffff"),
    ("Sounds and music", 36, "#f0b429"),
    ("made from scratch with small scripts", 30, "#ffffff"),
    ("", 30, "#ffffff"),
    ("Libraries", 36, "#f0b429"),
    ("SDL2, Box2D, nlohmann-json, libpng, GoogleTest", 30, "#ffffff"),
    ("", 30, "#ffffff"),
    ("Testers", 36, "#f0b429"),
    ("everyone who fell into the first pit", 30, "#ffffff"),
    ("", 30, "#ffffff"),
    ("Thank you for playing!", 44, "#f0b429"),
]
LINE = 56
STOP_Y = 1900


def credits_scene():
    s = Scene()
    settings_apply(s)
    presence(s)
    camera(s, "#101830")
    ui = canvas(s, "CreditsCanvas", 10)
    back_bg = raw_image(s, "Background", ui, "sprites/level_wuq1_1.png", full=True, color="#3c4a8c")
    find(s, back_bg)["components"].append({"type": "Scroller", "fields": {
        "_img": back_bg, "_x": 0.02, "_y": 0.01, "_colors": ["#5a6cc0", "#3c78c8", "#7a4a9a"],
        "_colorChangeDuration": 4}})
    credits = s.add("CreditsText", parent=ui, layer="UI", components=[
        rect([0.5, 0], (0, -LINE * len(CREDITS) / 2), (1400, LINE * len(CREDITS)))])
    for i, (line, size, color) in enumerate(CREDITS):
        label(s, "Line %d" % (i + 1), credits, line, pos=(0, LINE * (len(CREDITS) / 2 - i - 0.5)), size=(1400, LINE),
              font=size, color=color)
    bar = panel(s, "TopBar", ui, "#101830e0", raycast=False)
    find(s, bar)["components"][0] = rect([0.5, 1], (0, -75), (1920, 150))
    label(s, "Thanks", ui, "", pos=(0, -60), size=(1600, 60), font=30, color="#f0b429", anchor=[0.5, 1],
                   extra=[{"type": "Typewriter", "fields": {
                       "fullText": "Merci, gracias, danke, obrigado — à bientôt!", "delay": 0.06}}])
    loader = s.add("SceneButtons", components=[{"type": "SceneTransition"}])
    back = button(s, "Back", ui, "Back", [{"target": loader, "type": "SceneTransition", "method": "LoadSceneWithFade",
                                          "arg": "MainMenu"}], size=(260, 64))
    find(s, back)["components"][0] = rect([0, 0], (160, 60), (260, 64))
    click_pop(s, back)
    s.add("BackKey", components=[{"type": "KeyPressButtonActivator", "fields": {
        "targetButton": back, "inputButtonNames": ["Pause"]}}])
    label(s, "Hint", ui, "Up: back   Down: faster   Esc: main menu", pos=(0, -110), size=(1000, 40), font=20,
          color="#c8d4e0", anchor=[0.5, 1])
    s.add("CreditsScroller", components=[{"type": "CreditsScroller", "fields": {
        "creditsText": credits, "scrollSpeed": 60, "scrollUpSpeed": 120, "fastScrollSpeed": 180,
        "stopPositionY": STOP_Y, "inputActions": "input/Pimbo.json"}}])
    event_system(s, back)
    write_json("scenes/Credits.json", s.data())


def menu_main_extras(s, ui, buttons, loader):
    """The main menu's Credits button (last in its column), focus frame, version label and drifting clouds."""
    credits = button(s, "Credits", buttons, "Credits",
                     [{"target": loader, "type": "SceneTransition", "method": "LoadSceneWithFade", "arg": "Credits"}])
    # New objects keep new ids (the others' ids stay), but the button goes above Quit in its column.
    moved = [o for o in s.objects if o["id"] in (credits, credits + 1)]
    rest = [o for o in s.objects if o["id"] not in (credits, credits + 1)]
    quit_at = next(i for i, o in enumerate(rest) if o.get("parent") == buttons and o["name"] == "Quit")
    s.objects[:] = rest[:quit_at] + moved + rest[quit_at:]
    for o in s.objects:
        if o.get("parent") == buttons and "Label" not in o["name"]:
            click_pop(s, o["id"])
            hover_selects(s, o["id"])
    version_label(s, ui)
    drifting(s, "Cloud1", ui, "sprites/scenery.json#cloud", 500, 440, (240, 120), 40)
    drifting(s, "Cloud2", ui, "sprites/scenery.json#cloud", -700, 180, (180, 90), 25)
    focus_frame(s, ui)
    return credits
