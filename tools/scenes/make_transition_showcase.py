#!/usr/bin/env python3
"""Writes the transition showcase: a button per screen transition, the whole sequence on the space key.

Run: python3 tools/scenes/make_transition_showcase.py   (after python3 tools/pixelart.py keyhole)
"""
from ui import Scene, button, camera, canvas, event_system, label, rect, write_json


def key(t, v, tin=0.0, tout=0.0):
    return {"time": t, "value": v, "inTangent": tin, "outTangent": tout}


LINEAR = [key(0, 0, 1, 1), key(1, 1, 1, 1)]
EASE = [key(0, 0), key(1, 1)]
OVERSHOOT = [key(0, 0, 2.5, 2.5), key(0.7, 1.12), key(1, 1)]


def keyhole_holder(s, parent):
    """A full-screen holder: the hole anchored at its lower left, the fillers hung on the hole's sides."""
    holder = s.add("Keyhole Holder", parent=parent, layer="UI", active=False, components=[
        rect([0, 0], (0, 0), (0, 0), anchor_max=[1, 1]), {"type": "Keyhole"}])
    centre = s.add("Centre", parent=holder, layer="UI", components=[
        rect([0, 0], (0, 0), (0, 0)),
        {"type": "Image", "fields": {"sprite": "sprites/keyhole.json#hole", "raycastTarget": False}}])
    # name: (anchorMin, anchorMax, pivot)
    fillers = {
        "fillerBL": ([0, 0], [0, 0], [1, 1]), "fillerB": ([0, 0], [1, 0], [0.5, 1]),
        "fillerBR": ([1, 0], [1, 0], [0, 1]), "fillerL": ([0, 0], [0, 1], [1, 0.5]),
        "fillerR": ([1, 0], [1, 1], [0, 0.5]), "fillerTL": ([0, 1], [0, 1], [1, 0]),
        "fillerT": ([0, 1], [1, 1], [0.5, 0]), "fillerTR": ([1, 1], [1, 1], [0, 0])}
    fields = {"centre": centre}
    for name, (amin, amax, pivot) in fillers.items():
        fields[name] = s.add(name, parent=centre, layer="UI", components=[
            rect(amin, (0, 0), (0, 0), anchor_max=amax, pivot=pivot),
            {"type": "Image", "fields": {"raycastTarget": False}}])
    s.objects[holder - 1]["components"][1]["fields"] = fields
    return holder


def main():
    s = Scene()
    camera(s, "#6cb4f8")
    s.add("Ground", position=[0, -4], scale=[20, 2], components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/coin.json#spin_0", "color": "#3d8b37"}}])
    target = s.add("Keyhole Target", position=[3, -1], scale=[3, 3], components=[
        {"type": "SpriteRenderer", "fields": {"sprite": "sprites/coin.json#spin_0"}}])
    demo = s.add("Screen Effects Demo")
    ui = canvas(s, "Showcase Canvas", 10)
    label(s, "Title", ui, "Screen transitions", pos=(0, 470), size=(1400, 90), font=54, color="#ffffff")
    label(s, "Hint", ui, "A button plays one transition; Space plays them all in turn.", pos=(0, 400),
          size=(1400, 60), font=28)
    holder = keyhole_holder(s, ui)
    demos = [("Tiles", "DemoTileScreen"), ("Diagonal tiles", "DemoTileScreenDiagonally"),
             ("Horizontal banners", "DemoHorizontalBanners"), ("Vertical banners", "DemoVerticalBanners"),
             ("Bars", "DemoBars"), ("Keyhole", "DemoKeyhole")]
    first = None
    for i, (caption, method) in enumerate(demos):
        bid = button(s, caption + " Button", ui, caption,
                     [{"target": demo, "type": "DemoScreenEffects", "method": method}], size=(290, 70), font=24)
        s.objects[bid - 1]["components"][0] = rect([0.5, 0], (-775 + i * 310, 80), (290, 70))
        first = first or bid
    s.objects[demo - 1]["components"] = [{"type": "DemoScreenEffects", "fields": {
        "demoStandard_col": "#f0b429", "demoStandard_iNumRows": 6, "demoStandard_bFillColumnsFirst": False,
        "demoStandard_fDelay": 0.01, "demoStandard_bIsLeft": True, "demoStandard_bIsBottom": True,
        "demoDiag_col": "#3c4a8c", "demoDiag_iNumRows": 6, "demoDiag_fDelay": 0.01, "demoDiag_bIsLeft": False,
        "demoDiag_bIsBottom": True,
        "demoHorBan_col": "#d94a4a", "demoHorBan_animCurve": {"keys": OVERSHOOT}, "demoHorBan_iNumBan": 6,
        "demoHorBan_fDelay": 0.12, "demoHorBan_fAcrossTime": 0.8, "demoHorBan_bIsLeft": True,
        "demoHorBan_bIsEntering": True, "demoHorBan_bIsTop": True,
        "demoVerBan_col": "#2e9e6a", "demoVerBan_animCurve": {"keys": EASE}, "demoVerBan_iNumBan": 8,
        "demoVerBan_fDelay": 0.08, "demoVerBan_fAcrossTime": 0.7, "demoVerBan_bIsLeft": True,
        "demoVerBan_bIsEntering": True, "demoVerBan_bIsTop": True,
        "demoBar_col": "#1d1b24", "demoBar_animCurve": {"keys": OVERSHOOT}, "demoBar_fTime": 0.8,
        "demoBar_fProportion": 0.5, "demoBar_bIsHorizontal": True, "demoBar_bIsEntering": True,
        "demoKey_keyhole": holder, "demoKey_Col": "#000000", "demoKey_anim": {"keys": EASE},
        "demoKey_fTime": 1.5, "demoKey_target": target, "demoKey_bIsEntering": True}}]
    event_system(s, first)
    write_json("scenes/TransitionShowcase.json", s.data())


if __name__ == "__main__":
    main()
