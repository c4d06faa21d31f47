"""The trail over each chapter page of the stage map (between its stages at
their table positions), the map's titles for chapter places beyond the table,
the dots that count the map's pages, and the pictures of battle preparation's
rows (the blessing, the owned-count tag)."""
import os

from canvas import INK, Pen, glow, shade
from packer import save_png
from pictures import title_banner
from symbols import symbol
from tables import cell, read_rows, trunc

W, H = 960, 540
TITLES = 5   # the map has a title place for five chapters
TRAIL = ("#8d6e4a", "#7f8c9a", "#6e2c1a")
GAP = 40   # trail kept clear of a stage icon's centre


def chapter_stages(tables):
    """Per chapter, its stages' map positions, y up, in stage order."""
    rows = read_rows(os.path.join(tables.root, "Info/StageInfo.csv")) or []
    points = [(trunc(cell(r, 4, "0")), trunc(cell(r, 5, "0"))) for r in rows]
    pages, first = [], 0
    for ch in tables.chapters:
        pages.append(points[first:first + ch["count"]])
        first += ch["count"]
    return pages


def trail(k, stages):
    p = Pen(W, H)
    pts = [(x, H - y) for x, y in stages]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        length = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
        if length <= 2 * GAP:
            continue
        # the trail runs between the icons, not under them (an icon's ring is see-through)
        ux, uy = (bx - ax) / length, (by - ay) / length
        x0, y0, x1, y1 = ax + ux * GAP, ay + uy * GAP, bx - ux * GAP, by - uy * GAP
        p.line([(x0, y0), (x1, y1)], (0, 0, 0, 60), 22)
        p.line([(x0, y0), (x1, y1)], TRAIL[k % len(TRAIL)], 14)
        steps = max(1, int((length - 2 * GAP) // 24))
        for s in range(1, steps):
            t = s / steps
            cx, cy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            p.ellipse((cx - 3, cy - 3, cx + 3, cy + 3), "#fff3c4", None)
    return p.image()


def page_dot(lit):
    """A page of the map: a dark ring, filled gold for the page shown."""
    p = Pen(20, 20)
    if lit:
        p.ellipse((1, 1, 19, 19), "#f5c542", INK, 2)
        p.ellipse((5, 4, 11, 9), "#fff3c4", None)
        return glow(shade(p.image()), 3, (255, 230, 120, 200))
    p.ellipse((3, 3, 17, 17), (236, 240, 241, 150), INK, 2)
    return p.image()


def blessing():
    p = Pen(72, 72)
    p.ellipse((4, 4, 68, 68), "#f5c542", INK, 3)
    p.ellipse((12, 12, 60, 60), "#fff3c4", "#b9770e", 2)
    img = shade(p.image())
    img.alpha_composite(symbol("sparkles", 40), (16, 16))
    return glow(img, 4, (255, 230, 120, 200)).resize((72, 72))


def owned_tag():
    p = Pen(40, 40)
    p.rect((3, 3, 37, 37), "#5dade2", INK, 3, 8)
    img = shade(p.image())
    img.alpha_composite(symbol("backpack", 26), (7, 7))
    return img


def write(out_dir, tables):
    def save(rel, img):
        save_png(img, os.path.join(out_dir, rel))

    for k, stages in enumerate((chapter_stages(tables) + [[], [], []])[:3]):   # the map's three pages
        save(f"UI/stage/trail_{k}.png", trail(k, stages))
    # chapters of the table have their titles in UI/words/chapter_N.png
    names = [ch["name"] for ch in tables.chapters]
    for k in range(3, TITLES):
        save(f"UI/stage/title_{k}.png", title_banner(names[k] if k < len(names) and names[k] else f"第{k + 1}章"))
    save("UI/stage/page_dot.png", page_dot(False))
    save("UI/stage/page_dot_lit.png", page_dot(True))
    save("UI/stage/blessing.png", blessing())
    save("UI/stage/owned.png", owned_tag())
