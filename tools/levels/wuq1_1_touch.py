"""Adds to the first level the on-screen control set (shown when the "OnScreenControls" option is on) and
makes the pause menu's master slider a volume page.

make_wuq1_1.py calls extend().
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes"))
from touch_controls import control_set  # noqa: E402
from ui import Scene  # noqa: E402
from menu_objects import MIXERS  # noqa: E402


def extend(scene):
    objects = scene["objects"]
    s = Scene(first_id=max(o["id"] for o in objects) + 1)
    set_id, _ = control_set(s)
    manager = next(c for o in objects for c in o.get("components", []) if c["type"] == "GameManager")
    manager["fields"]["onScreenControls"] = set_id
    options_page = next(o for o in objects if o["name"] == "OptionsPauseMenu")
    fields = {"masterVolumeSlider": manager["fields"]["masterSlider"]}
    fields.update(MIXERS)
    options_page["components"].append({"type": "AudioManager", "fields": fields})
    objects.extend(s.objects)
    return scene
