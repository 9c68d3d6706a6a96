"""The on-screen control set: nine round buttons on their own canvas, wired to the set's handlers; and the
layout editor's draggable copies of the same buttons (same ids, same places).

tools/levels/wuq1_1_touch.py and make_options_menu.py use these.
"""
from ui import canvas, rect

SHEET = "sprites/touch_buttons.json#"
SIZE = (150, 150)
# buttonID: (anchor, position, press handler, release handler or None, toggle mode, run button)
BUTTONS = [
    ("left", [0, 0], (150, 210), "onLeftPress", "onLeftRelease", False, False),
    ("right", [0, 0], (390, 210), "onRightPress", "onRightRelease", False, False),
    ("up", [0, 0], (270, 360), "onUpPressed", "onUpReleased", False, False),
    ("down", [0, 0], (270, 90), "onCrouchPressed", "onCrouchReleased", False, False),
    ("jump", [1, 0], (-150, 190), "onJumpPress", "onJumpRelease", False, False),
    ("run", [1, 0], (-330, 120), "onRunPress", "onRunRelease", True, True),
    ("spin", [1, 0], (-150, 370), "onSpinPressed", "onSpinReleased", False, False),
    ("use", [1, 0], (-330, 300), "onUsePressed", None, False, False),
    ("extra", [1, 0], (-510, 190), "onExtraPressed", None, False, False),
]
ICON = {"down": "down"}


def control_set(s, order=30, parent=None):
    """The set with its buttons; returns (set id, [button ids])."""
    extra = [{"type": "MobileControls"}]
    if parent is None:
        set_id = canvas(s, "OnScreenControls", order, extra=extra)
    else:
        set_id = s.add("OnScreenControls", parent=parent, layer="UI",
                       components=[rect([0, 0], (0, 0), (0, 0), anchor_max=[1, 1])] + extra)
    ids = []
    for button_id, anchor, pos, press, release, toggle, run in BUTTONS:
        call = lambda method: [{"target": set_id, "type": "MobileControls", "method": method}]
        fields = {"buttonID": button_id, "upSprite": SHEET + button_id + "_up",
                  "downSprite": SHEET + button_id + "_down", "onPress": call(press),
                  "onRelease": call(release) if release else [], "toggleButton": toggle, "isRunButton": run}
        ids.append(s.add("Touch " + button_id, parent=set_id, layer="UI", components=[
            rect(anchor, pos, SIZE),
            {"type": "Image", "fields": {"sprite": SHEET + button_id + "_up", "color": [1, 1, 1, 0.38],
                                          "raycastTarget": False}},
            {"type": "MobileControlButton", "fields": fields}]))
    return set_id, ids


def draggable_buttons(s, parent):
    """The editor's copies; each takes its default place from here."""
    ids = []
    for button_id, anchor, pos, *_ in BUTTONS:
        ids.append(s.add("Drag " + button_id, parent=parent, layer="UI", components=[
            rect(anchor, pos, SIZE),
            {"type": "Image", "fields": {"sprite": SHEET + button_id + "_up", "color": "#ffffff",
                                          "raycastTarget": True}},
            {"type": "DraggableMobileButton", "fields": {"buttonID": button_id}}]))
    return ids
