"""Art of the achievements and bank screens (layouts "UI/ui_chengjiu.json" and
"UI/ui_yinhang.json"): the achievement rows' medals and name plate, the points
holder, and the bank's list inset, hero pedestal, hero panel and count mark."""
import os

import effects
from canvas import INK, Pen, darker, glow, shade, text_image
from packer import save_png


def medal(lit, size=76):
    p = Pen(size, size)
    ribbon = "#c0392b" if lit else "#7f8c8d"
    p.poly([(size * 0.28, 2), (size * 0.45, 2), (size * 0.52, size * 0.4), (size * 0.36, size * 0.4)], ribbon, INK, 2)
    p.poly([(size * 0.55, 2), (size * 0.72, 2), (size * 0.64, size * 0.4), (size * 0.48, size * 0.4)],
           darker(ribbon, 0.2), INK, 2)
    disc = "#f5b041" if lit else "#aab7b8"
    p.ellipse((size * 0.14, size * 0.3, size * 0.86, size - 3), disc, INK, 3)
    p.ellipse((size * 0.26, size * 0.42, size * 0.74, size * 0.88), darker(disc, 0.15), None)
    img = shade(p.image(), 1.15, 0.85)
    star = effects.star("#fff3c4" if lit else "#d5dbdb", int(size * 0.34))
    img.alpha_composite(star, ((size - star.width) // 2, int(size * 0.48)))
    return glow(img, 4, (255, 220, 120, 150)) if lit else img


def name_plate(w=200, h=36):
    p = Pen(w, h)
    p.poly([(2, 4), (w - 14, 4), (w - 2, h / 2), (w - 14, h - 4), (2, h - 4)], "#7e5109", INK, 2)
    p.line([(8, h - 8), (w - 22, h - 8)], (0, 0, 0, 70), 2)
    return p.image()


def points_bg(w=260, h=56):
    p = Pen(w, h)
    p.rect((3, 3, w - 3, h - 3), (40, 28, 18, 200), "#d4ac0d", 3, 24)
    return p.image()


def list_inset(w=472, h=402):
    p = Pen(w, h)
    p.rect((2, 2, w - 2, h - 2), "#e8d3a2", "#8b5a2b", 3, 14)
    return shade(p.image(), 0.96, 1.04)


def pedestal(w=190, h=60):
    p = Pen(w, h)
    p.ellipse((4, h * 0.35, w - 4, h - 4), "#4d5656", INK, 3)
    p.ellipse((10, 6, w - 10, h * 0.7), "#85929e", INK, 3)
    p.ellipse((30, 12, w - 30, h * 0.5), (255, 255, 255, 60), None)
    return p.image()


def hero_panel(w=300, h=110):
    p = Pen(w, h)
    p.rect((3, 3, w - 3, h - 3), (20, 28, 40, 200), "#c9a34a", 3, 16)
    p.line([(16, h * 0.38), (w - 16, h * 0.38)], "#c9a34a", 2)   # under the name plate
    return p.image()


def count_mark(size=22):
    return text_image("×", size, fill="#ffffff", stroke=INK, stroke_width=2)


def write(out_dir):
    pictures = {
        "UI/chengjiu/medal_dim.png": medal(False),
        "UI/chengjiu/medal_lit.png": medal(True),
        "UI/chengjiu/name_plate.png": name_plate(),
        "UI/chengjiu/points_bg.png": points_bg(),
        "UI/yinhang/list_bg.png": list_inset(),
        "UI/yinhang/pedestal.png": pedestal(),
        "UI/yinhang/hero_panel.png": hero_panel(),
        "UI/yinhang/count_mark.png": count_mark(),
    }
    for rel, img in pictures.items():
        save_png(img, os.path.join(out_dir, rel))
