#!/usr/bin/env python3
"""Draws the player's look in a hidden room (the small figure of tools/pimbo_art.py in shadow colours, with
glowing eyes) as a text pixel grid for tools/pixelart.py, and writes its sprite library.
Run from the repository root:
    python3 tools/zone_art.py && python3 tools/pixelart.py pimbo_small_shadow zones
"""
from form_art import write_library, write_sheet
from pimbo_art import frames_for

SHADOW = {"o": "#5a4a8a", "O": "#3e3266", "c": "#2a2440", "C": "#1c1830", "w": "#ffe14a", "e": "#fff4b0",
          "b": "#241c34", "h": "#8a7ab8", "p": "#7a5aa0"}


def main():
    write_sheet("pimbo_small_shadow", 16, 16, 16, SHADOW, frames_for(16, 16, 11),
                "The player, small form, in a hidden room's shadow, facing right.")
    write_library("pimbo_small_shadow")


if __name__ == "__main__":
    main()
