"""The hero altar's own pictures: the hall behind it, the stone the hero in
use stands on, the roster cell, the name plate behind hero and skill names,
and the arrow of the upgrade pop-up between "now" and "after"."""
import os

from PIL import ImageFilter

import icons
from canvas import INK, Pen, darker, glow, lighter, shade
from packer import save_png

HALL_TOP, HALL_BOTTOM = "#1d1633", "#3b2b52"
STONE = "#7d7f91"
GOLD = "#d4ac0d"


def hall(w=960, h=540):
    """Dark temple hall: columns at the sides, an arch of light over the altar
    stone, where the showcase hero stands (x 733, feet at y 270)."""
    img = icons._vgrad(w, h, HALL_TOP, HALL_BOTTOM)
    p = Pen(w, h)
    for x in (650, 820):
        p.rect((x, 40, x + 46, h - 120), (70, 58, 96, 255), INK, 3)
        p.rect((x - 8, 28, x + 54, 48), (96, 82, 128, 255), INK, 3)
        p.rect((x - 8, h - 128, x + 54, h - 108), (96, 82, 128, 255), INK, 3)
    p.rect((0, h - 110, w, h), (46, 36, 64, 255), None)
    img.alpha_composite(p.image())
    light = Pen(w, h)
    light.ellipse((603, 60, 863, 320), (255, 220, 140, 70), None)
    img.alpha_composite(light.image().filter(ImageFilter.GaussianBlur(30)))
    return img


def pedestal(w=240, h=80):
    p = Pen(w, h)
    p.ellipse((6, 22, w - 6, h - 4), darker(STONE, 0.4), INK, 3)
    p.ellipse((6, 6, w - 6, h - 20), STONE, INK, 3)
    p.ellipse((40, 14, w - 40, h - 30), lighter(STONE, 0.2), GOLD, 3)
    return glow(shade(p.image()), 6, (255, 220, 140, 160))


def hero_cell(w=360, h=110):
    p = Pen(w, h)
    p.rect((3, 3, w - 3, h - 3), (44, 36, 66, 235), GOLD, 3, 14)
    p.rect((10, 8, w - 10, h * 0.4), (255, 255, 255, 24), None, radius=10)
    return p.image()


def name_plate(w=124, h=38):
    p = Pen(w, h)
    p.rect((2, 2, w - 2, h - 2), (28, 22, 40, 200), GOLD, 2, h // 2)
    return p.image()


def arrow_right(w=90, h=60):
    p = Pen(w, h)
    p.poly([(4, 18), (50, 18), (50, 4), (86, 30), (50, 56), (50, 42), (4, 42)], "#2ecc71", INK, 3)
    return shade(p.image())


def write_altar_art(out_dir):
    for name, img in (("backdrop", hall()), ("pedestal", pedestal()), ("hero_cell", hero_cell()),
                      ("name_plate", name_plate()), ("arrow_right", arrow_right())):
        save_png(img, os.path.join(out_dir, f"UI/altar/{name}.png"))
