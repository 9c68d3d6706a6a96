#!/usr/bin/env python3
"""Writes content/scenes/MainMenu.json and content/scenes/SelectLevel.json: the title screen and a plain
list of the levels there are so far.

The full level select (progress, ranks, green coins, the intro card) comes with the menus; until then the
list starts a level straight away. Run from the repository root:  python3 tools/scenes/make_main_menu.py
"""
from ui import Scene, button, camera, canvas, column, event_system, label, panel, rect, write_json


def main_menu():
    s = Scene()
    camera(s, "#5fa8f0")
    ui = canvas(s, "MenuCanvas", 10)
    label(s, "Title", ui, "PIMBO", pos=(0, 260), size=(1200, 200), font=120, color="#f0b429")
    label(s, "Subtitle", ui, "a platform adventure", pos=(0, 150), size=(1200, 80), font=34)
    changer = s.add("SceneChanger", components=[{"type": "ChangeScene"}])
    buttons = panel(s, "Buttons", ui, "#00000000", pos=(0, -170), size=(520, 220), extra=[column()],
                    raycast=False)
    play = button(s, "Play", buttons, "Play",
                  [{"target": changer, "type": "ChangeScene", "method": "LoadScene", "arg": "SelectLevel"}])
    button(s, "Quit", buttons, "Quit", [{"target": changer, "type": "ChangeScene", "method": "ExitApplication"}])
    label(s, "Hint", ui, "Arrows or stick to choose, Enter or A to press", pos=(0, -420), size=(1200, 60),
          font=22, color="#1e2450")
    event_system(s, play)
    write_json("scenes/MainMenu.json", s.data())


def select_level():
    s = Scene()
    camera(s, "#3c4a8c")
    ui = canvas(s, "MenuCanvas", 10)
    label(s, "Title", ui, "Choose a level", pos=(0, 300), size=(1200, 120), font=64, color="#f0b429")
    changer = s.add("SceneChanger", components=[{"type": "ChangeScene"}])
    buttons = panel(s, "Levels", ui, "#00000000", pos=(0, -40), size=(520, 240), extra=[column()],
                    raycast=False)
    first = button(s, "WUQ1-1", buttons, "WUQ1-1",
                   [{"target": changer, "type": "ChangeScene", "method": "LoadScene", "arg": "WUQ1-1"}])
    button(s, "Back", buttons, "Back", [{"target": changer, "type": "ChangeScene", "method": "LoadScene",
                                         "arg": "MainMenu"}])
    event_system(s, first)
    write_json("scenes/SelectLevel.json", s.data())


if __name__ == "__main__":
    main_menu()
    select_level()
