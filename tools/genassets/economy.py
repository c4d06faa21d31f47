"""Pictures of the gem synthesis and lottery screens that the shared widget art
lacks: the synthesis arrow and the prize box's four prize kinds."""
import os

import effects
import sheets
from canvas import INK, Pen, fit_text, shade
from packer import save_png
from symbols import symbol

sheets.share("Sheets/hub", "UI/hecheng/*.png", "UI/choujiang/*.png")

# the lottery's prize kinds as the prize box counts them (wheel positions
# 1/3/5/7, 2/6, 4 and 0)
PRIZE_KINDS = {1: ("diamond", "宝石", "#5dade2"), 2: ("potion", "道具", "#58d68d"), 3: ("gift", "宝箱", "#f5b041"),
               4: ("cards", "稀有卡", "#e74c3c")}


def arrow(w=44, h=56, color="#ffd54f"):
    p = Pen(w, h)
    p.poly([(w * 0.3, 2), (w * 0.7, 2), (w * 0.7, h * 0.5), (w - 3, h * 0.5), (w / 2, h - 3), (3, h * 0.5),
            (w * 0.3, h * 0.5)], color, INK, 3)
    return shade(p.image())


def prize_kind(picture, label, color, size=96):
    p = Pen(size, size + 30)
    p.ellipse((6, 6, size - 6, size - 6), color, INK, 4)
    img = shade(p.image(), 1.15, 0.85)
    glyph = symbol(picture, int(size * 0.55))
    img.alpha_composite(glyph, ((size - glyph.width) // 2, (size - glyph.height) // 2))
    words = fit_text(label, size, 28, fill="#fff3c4")
    img.alpha_composite(words, ((size - words.width) // 2, size + 2))
    return img


def write_art(out_dir):
    def save(rel, img):
        save_png(img, os.path.join(out_dir, rel))

    save("UI/hecheng/arrow.png", arrow())
    save("UI/choujiang/glow.png", effects.soft_disc("#fff3a0", 150, 12, 150))
    for kind, (picture, label, color) in PRIZE_KINDS.items():
        save(f"UI/choujiang/kind_{kind}.png", prize_kind(picture, label, color))
