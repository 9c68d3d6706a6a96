"""Small builders for scene files: objects with ids, and the UI pieces the game's screens are made of."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")

CENTER = [0.5, 0.5]
BUTTON_COLORS = {"normalColor": "#3c4a8c", "highlightedColor": "#5a6cc0", "pressedColor": "#26305e",
                 "selectedColor": "#f0b429", "disabledColor": "#3c4a8c80"}


class Scene:
    """Objects in data order; ids count on from `first_id`."""

    def __init__(self, first_id=1):
        self.objects = []
        self.next_id = first_id

    def add(self, name, **fields):
        obj = {"id": self.next_id, "name": name}
        obj.update(fields)
        self.objects.append(obj)
        self.next_id += 1
        return obj["id"]

    def data(self):
        return {"objects": self.objects}


def rect(anchor=None, pos=(0, 0), size=(100, 100), anchor_max=None, pivot=None):
    anchor = list(anchor or CENTER)
    return {"type": "RectTransform", "fields": {
        "anchorMin": anchor, "anchorMax": list(anchor_max or anchor), "pivot": list(pivot or CENTER),
        "sizeDelta": list(size), "anchoredPosition": list(pos)}}


def stretch():
    return rect([0, 0], (0, 0), (0, 0), anchor_max=[1, 1])


def canvas(s, name, order, active=True, extra=None):
    return s.add(name, layer="UI", active=active, components=[
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"sortingOrder": order}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}},
        {"type": "GraphicRaycaster"}] + (extra or []))


def text(value, size=28, align="MiddleCenter", color="#ffffff", wrap=True):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "wrap": wrap,
                                       "color": color, "raycastTarget": False}}


def label(s, name, parent, value, pos=(0, 0), size=(800, 80), font=28, color="#ffffff", anchor=None,
          align="MiddleCenter", active=True, extra=None):
    return s.add(name, parent=parent, layer="UI", active=active,
                 components=[rect(anchor, pos, size), text(value, font, align, color)] + (extra or []))


def panel(s, name, parent, color, pos=(0, 0), size=(0, 0), full=False, active=True, extra=None, raycast=True):
    image = {"type": "Image", "fields": {"color": color, "raycastTarget": raycast}}
    shape = stretch() if full else rect(None, pos, size)
    return s.add(name, parent=parent, layer="UI", active=active, components=[shape, image] + (extra or []))


def button(s, name, parent, caption, calls, size=(460, 72), font=26):
    """A button whose click runs the given calls: [{"target": id, "type": ..., "method": ..., "arg": ...}]."""
    bid = s.add(name, parent=parent, layer="UI", components=[
        rect(None, (0, 0), size),
        {"type": "Image", "fields": {"color": "#ffffff"}},
        {"type": "Button", "fields": {"onClick": calls, "colors": BUTTON_COLORS}}])
    s.add(name + " Label", parent=bid, layer="UI", components=[stretch(), text(caption, font)])
    return bid


def column(spacing=18, top=24):
    return {"type": "VerticalLayoutGroup", "fields": {"padding": {"top": top, "bottom": top}, "spacing": spacing,
                                                      "childAlignment": "UpperCenter"}}


def event_system(s, first_selected=None):
    fields = {"firstSelectedGameObject": first_selected} if first_selected else {}
    return s.add("EventSystem", components=[{"type": "EventSystem", "fields": fields},
                                            {"type": "UiInputSource", "fields": {"actions": "input/Pimbo.json"}}])


def camera(s, background, size=5.0):
    return s.add("Main Camera", tag="MainCamera", position=[0, 0, -10], components=[
        {"type": "Camera", "fields": {"orthographicSize": size, "backgroundColor": background}},
        {"type": "AudioListener"}])


def write_json(relative, data, compact_objects=True):
    """Writes content/<relative>; scene and template objects one per line, so diffs stay readable."""
    path = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact_objects and "objects" in data:
            f.write("{\"objects\": [\n")
            f.write(",\n".join("  " + json.dumps(o) for o in data["objects"]))
            f.write("\n]}\n")
        else:
            json.dump(data, f, indent=1)
            f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))
