"""The iris of the second level: it opens on Pimbo when the level starts and closes on him when he dies."""


def add(s, width, height):
    iris = s.add("Iris", layer="UI", components=[
        {"type": "RectTransform"},
        {"type": "Canvas", "fields": {"sortingOrder": 40}},
        {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize",
                                            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5}},
        {"type": "CircleTransition", "fields": {"duration": 4}}])
    s.add("Black Screen", parent=iris, layer="UI", components=[
        {"type": "RectTransform", "fields": {"sizeDelta": [2020, 2020]}},
        {"type": "Image", "fields": {"color": "#000000", "material": "materials/iris.json",
                                     "raycastTarget": False}}])
    # A death anywhere in the level closes the iris on the spot.
    s.add("Death Iris Zone", layer="Ignore Raycast", position=[width / 2, height / 2 - 4], components=[
        {"type": "BoxCollider2D", "fields": {"size": [width + 4, height + 12], "isTrigger": True}},
        {"type": "PlayerDeathTrigger", "fields": {"OnPlayerDeath": [
            {"target": iris, "type": "CircleTransition", "method": "CloseBlackScreen"}]}}])
    return iris
