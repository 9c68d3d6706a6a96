#!/usr/bin/env python3
"""Draws the player's other forms and its death frame as text pixel grids for tools/pixelart.py, and writes
their sprite libraries.

The forms reuse the figure of tools/pimbo_art.py: the tiny form is the small figure drawn at a finer pixel
size, the powered forms are the big figure in their own colours. The death frame faces the camera, arms up.
Run from the repository root:
    python3 tools/form_art.py && python3 tools/pixelart.py pimbo_tiny pimbo_fire pimbo_ice pimbo_cape pimbo_dead
"""
import json
import os

from pimbo_art import PALETTE, figure, frames_for
from pixelart import write_source
from pimbo_anim import CATEGORIES, SPRITES

# Palette entries replaced per form (the characters of tools/pimbo_art.py).
FORMS = {
    "pimbo_tiny": {"size": (16, 16, 11), "ppu": 28, "colors": {"o": "#f7b35c", "O": "#d48a3a"}},
    "pimbo_fire": {"size": (16, 32, 26), "ppu": 16, "colors": {"o": "#fff1e0", "O": "#e0c8b0", "c": "#e8402a",
                                                               "C": "#a82418", "b": "#e8402a"}},
    "pimbo_ice": {"size": (16, 32, 26), "ppu": 16, "colors": {"o": "#e9f7ff", "O": "#b8dcf0", "c": "#5ec8f0",
                                                              "C": "#2f8cc0", "b": "#2f6f9c"}},
    "pimbo_cape": {"size": (16, 32, 26), "ppu": 16, "colors": {"c": "#f0c020", "C": "#b88a10",
                                                               "b": "#7a2ab8", "h": "#ffe6c0"}},
}


def write_sheet(name, w, h, ppu, colors, frames, note):
    palette = [(c, colors.get(c, v)) for c, v in PALETTE]
    write_source(name, f"{note} Made by tools/form_art.py.", (w, h), "0.5 0.5", 8, palette, frames, ppu=ppu)


def write_library(name):
    library = {"sheet": f"sprites/{name}.json", "categories": CATEGORIES}
    with open(os.path.join(SPRITES, f"{name}.library.json"), "w") as f:
        json.dump(library, f, indent=1)
        f.write("\n")


def main():
    for name, form in FORMS.items():
        w, h, body = form["size"]
        write_sheet(name, w, h, form["ppu"], form["colors"], frames_for(w, h, body),
                    f"The player, {name.split('_')[1]} form, facing right.")
        write_library(name)
    dead = figure(16, 16, 11, {"arms": [(-6.5, 3), (6.5, 3)], "look": (0, 1), "back_foot": (-3, 0),
                               "front_foot": (3, 0), "squash": 1.05})
    write_sheet("pimbo_dead", 16, 16, 16, {}, [("dead", dead)], "The player's death frame, facing the camera.")


if __name__ == "__main__":
    main()
