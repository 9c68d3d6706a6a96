#!/usr/bin/env python3
"""Draws the level select's picture of each level that has none of its own, content/sprites/level_<id>.png:
the program's screenshot of the level's first screen (no heads-up display), averaged down to a small
pixel picture like the hand-drawn ones.

    python3 tools/levels/make_level_pictures.py [SCENE ...] [--program build/release/pimbo]

Then run tools/scenes/make_main_menu.py, which gives a level its picture when the file is there.
"""
import os

from make_maps import ROOT, VIEW_WIDTH, level_width, load_level, read_png, run_for_scenes, screenshot, write_png

# Levels with a hand-drawn picture keep it.
LEVELS = ["TinyGrubbinMaze", "HowWillPimboEscapeThisMaze", "PimboWinMaze", "TheGreatPyramidofGrubbin",
          "CoinDoorsMaze"]
SIZE = (64, 36)


def picture_path(name):
    return os.path.join(ROOT, "content", "sprites", "level_%s.png" % name.lower())


def shrink(width, height, rows, size):
    """Each output pixel is the mean of the block of input pixels it covers."""
    out_w, out_h = size
    out = []
    for oy in range(out_h):
        y0, y1 = oy * height // out_h, (oy + 1) * height // out_h
        row = bytearray()
        for ox in range(out_w):
            x0, x1 = ox * width // out_w, (ox + 1) * width // out_w
            total = [0, 0, 0]
            for y in range(y0, y1):
                line = rows[y]
                for x in range(x0, x1):
                    for k in range(3):
                        total[k] += line[x * 3 + k]
            n = (y1 - y0) * (x1 - x0)
            row += bytes(t // n for t in total)
        out.append(bytes(row))
    return out


def make_picture(name, program, work):
    scene = load_level(name)
    x = min(VIEW_WIDTH / 2, level_width(scene) - VIEW_WIDTH / 2)
    png = os.path.join(work, "first.png")
    screenshot(program, work, scene, x, png)
    width, height, rows = read_png(png)
    write_png(picture_path(name), SIZE[0], SIZE[1], shrink(width, height, rows, SIZE))
    print("wrote", os.path.relpath(picture_path(name), ROOT))


def main():
    run_for_scenes(LEVELS, make_picture)


if __name__ == "__main__":
    main()
