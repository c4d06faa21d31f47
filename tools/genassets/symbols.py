"""Small pictures that stand for a thing (a coin, a heart, a key, a tree) in
the cartoon style of the rest of the art: flat shapes with a dark outline,
lit from above. `symbol(name, size)` draws one fitted into a size x size
square; every picture is designed in a 100 x 100 box."""
import math
from functools import lru_cache

from PIL import Image

import designs
import parts
from canvas import INK, Pen, lighter, shade

GOLD, GOLD_DARK = "#f5c542", "#b9770e"
SILVER = "#d5dde5"
SKIN = "#f2c9a0"


class _Box:
    """A Pen whose coordinates are in a 100-unit square, scaled to `size`."""

    def __init__(self, size):
        self.k = size / 100.0
        self.pen = Pen(size, size)

    def _b(self, box):
        return tuple(v * self.k for v in box)

    def _p(self, pts):
        return [(x * self.k, y * self.k) for x, y in pts]

    def _w(self, width):
        return max(1.0, width * self.k)

    def ellipse(self, box, fill, outline=INK, width=3):
        self.pen.ellipse(self._b(box), fill, outline, self._w(width))

    def rect(self, box, fill, outline=INK, width=3, radius=0):
        self.pen.rect(self._b(box), fill, outline, self._w(width), int(radius * self.k))

    def poly(self, pts, fill, outline=INK, width=3):
        self.pen.poly(self._p(pts), fill, outline, self._w(width))

    def line(self, pts, fill=INK, width=3):
        self.pen.line(self._p(pts), fill, self._w(width))

    def stroke(self, pts, fill, width):
        """A coloured line with the outline around it."""
        self.line(pts, INK, width + 6)
        self.line(pts, fill, width)

    def arc(self, box, start, end, fill=INK, width=3):
        self.pen.arc(self._b(box), start, end, fill, self._w(width))

    def pieslice(self, box, start, end, fill, outline=INK, width=3):
        self.pen.pieslice(self._b(box), start, end, fill, outline, self._w(width))

    def image(self, top=1.15, bottom=0.82):
        return shade(self.pen.image(), top, bottom)


def _rot(pts, deg, cx=50, cy=50):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in pts]


def _star_pts(cx, cy, r, points=5, inner=0.45, turn=-90):
    out = []
    for k in range(points * 2):
        a = math.radians(turn) + math.pi * k / points
        rr = r * (1 if k % 2 == 0 else inner)
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return out


def _heart_pts(cx, cy, r):
    pts = []
    for k in range(60):
        t = 2 * math.pi * k / 60
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * r / 17, cy - y * r / 17))
    return pts


# -- things ------------------------------------------------------------------------

def _coin(b):
    b.ellipse((8, 8, 92, 92), GOLD_DARK)
    b.ellipse((8, 4, 92, 88), GOLD)
    b.ellipse((20, 16, 80, 76), "#ffe083", GOLD_DARK, 3)
    b.rect((41, 35, 59, 57), GOLD_DARK, INK, 2.5)   # the square hole of a cash coin


def _diamond(b):
    b.poly([(20, 30), (36, 12), (64, 12), (80, 30), (50, 90)], "#5dade2")
    b.poly([(20, 30), (80, 30), (50, 90)], "#3c8dc5", INK, 2)
    b.poly([(36, 12), (50, 30), (64, 12)], "#aee3ff", INK, 2)
    b.line([(36, 30), (50, 90), (64, 30)], INK, 2)


def _bolt(b):
    b.poly([(58, 4), (22, 54), (46, 54), (36, 96), (80, 40), (55, 40), (70, 4)], "#ffd83a")


def _heart(b):
    b.poly(_heart_pts(50, 52, 42), "#e74c3c")
    b.ellipse((24, 24, 40, 38), (255, 255, 255, 150), None)


def _star(b):
    b.poly(_star_pts(50, 53, 44), "#ffd83a")


def _sparkles(b):
    for cx, cy, r in ((42, 48, 34), (76, 22, 16), (78, 76, 13)):
        b.poly(_star_pts(cx, cy, r, 4, 0.3), "#fff3a0", INK, 2.5)


def _glow_star(b):
    for k in range(8):
        a = math.radians(k * 45)
        b.line([(50 + 36 * math.cos(a), 52 + 36 * math.sin(a)), (50 + 48 * math.cos(a), 52 + 48 * math.sin(a))],
               "#ffe680", 5)
    b.poly(_star_pts(50, 53, 34), "#ffd83a")


def _medal(b, ribbon=("#2e86c1", "#c0392b")):
    b.poly([(30, 4), (46, 4), (56, 46), (40, 46)], ribbon[0])
    b.poly([(70, 4), (54, 4), (44, 46), (60, 46)], ribbon[1])
    b.ellipse((20, 36, 80, 96), GOLD)
    b.poly(_star_pts(50, 67, 20), "#fff3a0", GOLD_DARK, 2)


def _army_medal(b):
    _medal(b, ("#27ae60", "#27ae60"))


def _trophy(b):
    b.arc((8, 18, 40, 54), 90, 270, INK, 9)
    b.arc((8, 18, 40, 54), 90, 270, GOLD, 4)
    b.arc((60, 18, 92, 54), 270, 90, INK, 9)
    b.arc((60, 18, 92, 54), 270, 90, GOLD, 4)
    b.poly([(22, 10), (78, 10), (72, 48), (58, 62), (42, 62), (28, 48)], GOLD)
    b.rect((44, 60, 56, 78), GOLD_DARK)
    b.rect((28, 78, 72, 94), "#8d5524", radius=4)
    b.poly(_star_pts(50, 32, 12), "#fff3a0", GOLD_DARK, 2)


def _gift(b):
    b.rect((14, 44, 86, 94), "#e74c3c", radius=4)
    b.rect((8, 30, 92, 48), "#ec7063", radius=4)
    b.rect((43, 30, 57, 94), GOLD, INK, 2.5)
    b.ellipse((22, 8, 50, 34), GOLD)
    b.ellipse((50, 8, 78, 34), GOLD)
    b.ellipse((42, 20, 58, 34), GOLD_DARK)


def _cards(b):
    b.poly(_rot([(24, 14), (70, 14), (70, 84), (24, 84)], -12), "#f4f6f7")
    b.rect((32, 10, 80, 88), "#fdfefe", radius=8)
    b.poly([(56, 28), (70, 49), (56, 70), (42, 49)], "#e74c3c", INK, 2.5)


def _potion(b):
    b.rect((40, 6, 60, 20), "#a0522d", radius=3)
    b.rect((42, 18, 58, 38), "#d6eaf8")
    b.ellipse((16, 30, 84, 96), "#d6eaf8")
    b.pieslice((19, 33, 81, 93), 0, 180, "#2ecc71", None)
    b.ellipse((28, 42, 42, 56), (255, 255, 255, 170), None)


def _blade_pts(length=86, width=12):
    """A sword pointing up, its pommel at the bottom centre of the box."""
    top = 50 - length / 2
    w = width / 2
    return dict(blade=[(50, top), (50 + w, top + 12), (50 + w, top + length * 0.68), (50 - w, top + length * 0.68),
                       (50 - w, top + 12)],
                guard=[(50 - 18, top + length * 0.68), (50 + 18, top + length * 0.68),
                       (50 + 18, top + length * 0.68 + 7), (50 - 18, top + length * 0.68 + 7)],
                grip=[(50 - 4, top + length * 0.68 + 7), (50 + 4, top + length * 0.68 + 7),
                      (50 + 4, top + length), (50 - 4, top + length)])


def _sword(b, deg=0, length=86):
    p = _blade_pts(length)
    b.poly(_rot(p["blade"], deg), SILVER)
    b.poly(_rot(p["grip"], deg), "#8d5524")
    b.poly(_rot(p["guard"], deg), GOLD)


def _swords(b):
    _sword(b, -42, 92)
    _sword(b, 42, 92)


def _dagger(b):
    _sword(b, 20, 74)


def _shield(b):
    b.poly([(14, 12), (50, 4), (86, 12), (82, 56), (50, 96), (18, 56)], SILVER)
    b.poly([(24, 19), (50, 13), (76, 19), (73, 54), (50, 84), (27, 54)], "#2e86c1", INK, 2)
    b.rect((45, 20, 55, 76), GOLD, INK, 2)
    b.rect((30, 36, 70, 46), GOLD, INK, 2)


def _magnet(b):
    b.arc((14, 10, 86, 82), 180, 360, INK, 30)
    b.arc((14, 10, 86, 82), 180, 360, "#e74c3c", 22)
    b.rect((11, 44, 37, 70), "#e74c3c")
    b.rect((63, 44, 89, 70), "#e74c3c")
    b.rect((11, 68, 37, 90), SILVER)
    b.rect((63, 68, 89, 90), SILVER)


def _crystal_ball(b):
    b.poly([(26, 96), (32, 78), (68, 78), (74, 96)], "#8d5524")
    b.ellipse((14, 6, 86, 80), "#9b59b6")
    b.ellipse((26, 18, 62, 50), lighter("#9b59b6", 0.45), None)
    b.ellipse((30, 20, 42, 32), (255, 255, 255, 200), None)


def _angry(b):
    b.ellipse((8, 8, 92, 92), "#f0643c")
    b.line([(24, 34), (44, 44)], INK, 6)
    b.line([(76, 34), (56, 44)], INK, 6)
    b.ellipse((30, 44, 42, 56), INK, None)
    b.ellipse((58, 44, 70, 56), INK, None)
    b.arc((30, 64, 70, 90), 200, 340, INK, 6)
    b.poly([(80, 10), (92, 4), (90, 20)], "#ffffff", INK, 2)


def _flame(b):
    outer = [(50, 4), (66, 28), (80, 20), (84, 56), (72, 86), (50, 96), (28, 86), (16, 56), (22, 30), (34, 40)]
    b.poly(outer, "#f0643c")
    b.poly([(50, 36), (62, 56), (64, 76), (50, 90), (36, 76), (38, 56)], "#ffd83a", None)


def _snowflake(b):
    for k in range(6):
        a = math.radians(k * 60 - 90)
        tip = (50 + 44 * math.cos(a), 50 + 44 * math.sin(a))
        b.line([(50, 50), tip], INK, 12)
        for side in (-1, 1):
            m = (50 + 26 * math.cos(a), 50 + 26 * math.sin(a))
            s = (m[0] + 14 * math.cos(a + side * 0.9), m[1] + 14 * math.sin(a + side * 0.9))
            b.line([m, s], INK, 10)
    for k in range(6):
        a = math.radians(k * 60 - 90)
        b.line([(50, 50), (50 + 44 * math.cos(a), 50 + 44 * math.sin(a))], "#bfe9ff", 6)
        for side in (-1, 1):
            m = (50 + 26 * math.cos(a), 50 + 26 * math.sin(a))
            b.line([m, (m[0] + 14 * math.cos(a + side * 0.9), m[1] + 14 * math.sin(a + side * 0.9))], "#bfe9ff", 4)
    b.ellipse((42, 42, 58, 58), "#ffffff")


def _whirl(b):
    pts = []
    for k in range(90):
        t = k / 89
        a = t * 4.2 * math.pi
        r = 4 + 40 * t
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    b.line(pts, INK, 16)
    b.line(pts, "#5dade2", 9)


def _moon(b):
    pts = []
    for k in range(31):   # the outer edge
        a = math.radians(100 + k * 160 / 30)
        pts.append((50 + 44 * math.cos(a), 50 + 44 * math.sin(a)))
    for k in range(31):   # the inner edge, back up
        a = math.radians(240 - k * 120 / 30)
        pts.append((80 + 36 * math.cos(a), 40 + 36 * math.sin(a)))
    b.poly(_rot(pts, -20), "#ffe680")


def _hammer(b):
    b.poly(_rot([(45, 30), (55, 30), (55, 96), (45, 96)], 30), "#8d5524")
    b.poly(_rot([(22, 10), (78, 10), (78, 38), (22, 38)], 30), "#aab7c4")
    b.poly(_rot([(22, 10), (30, 10), (30, 38), (22, 38)], 30), SILVER)


def _bow(b):
    b.arc((14, 6, 64, 94), 270, 90, INK, 12)
    b.arc((14, 6, 64, 94), 270, 90, "#a0522d", 6)
    b.line([(39, 8), (39, 92)], "#f4f6f7", 2)
    b.stroke([(8, 50), (84, 50)], "#8d5524", 4)
    b.poly([(96, 50), (80, 42), (80, 58)], SILVER, INK, 2.5)
    b.poly([(8, 50), (0, 42), (14, 42), (20, 50), (14, 58), (0, 58)], "#e74c3c", INK, 2)


def _beetle(b):
    for k in range(3):
        y = 44 + k * 16
        b.stroke([(28, y), (6, y + 10)], "#4b2a6b", 4)
        b.stroke([(72, y), (94, y + 10)], "#4b2a6b", 4)
    b.poly([(36, 24), (30, 4), (44, 18)], "#c080ff")
    b.poly([(64, 24), (70, 4), (56, 18)], "#c080ff")
    b.ellipse((32, 14, 68, 40), "#4b2a6b")
    b.ellipse((20, 30, 80, 96), "#7d4fa8")
    b.line([(50, 32), (50, 94)], INK, 3)
    b.ellipse((30, 42, 42, 54), (255, 255, 255, 120), None)


def _winged_boot(b):
    b.poly([(34, 10), (60, 10), (60, 62), (88, 72), (88, 90), (30, 90)], "#c0392b")
    b.rect((28, 84, 90, 94), "#5d4037", radius=3)
    b.rect((32, 10, 62, 22), GOLD, INK, 2.5)
    for k in range(3):
        b.poly([(34, 30 + k * 12), (8 - k * 2, 20 + k * 14), (14, 40 + k * 12)], "#f4f6f7", INK, 2.5)


def _money_bag(b):
    b.ellipse((12, 32, 88, 96), "#c8a165")
    b.poly([(34, 34), (26, 12), (44, 20), (50, 8), (56, 20), (74, 12), (66, 34)], "#c8a165")
    b.rect((32, 30, 68, 38), GOLD_DARK, INK, 2.5, 3)
    b.ellipse((34, 50, 66, 82), GOLD, INK, 2.5)
    b.rect((46, 60, 54, 72), GOLD_DARK, INK, 2)


def _road(b):
    b.poly([(38, 6), (62, 6), (94, 94), (6, 94)], "#7f8c8d")
    b.poly([(6, 94), (38, 6), (30, 6), (0, 80)], "#58d68d", None)
    for y0, y1, w in ((12, 24, 2), (34, 52, 3), (62, 86, 4)):
        b.poly([(50 - w, y0), (50 + w, y0), (50 + w * 1.4, y1), (50 - w * 1.4, y1)], "#fdfefe", None)


def _target(b):
    for r, c in ((44, "#e74c3c"), (33, "#fdfefe"), (22, "#e74c3c"), (11, "#fdfefe")):
        b.ellipse((50 - r, 54 - r, 50 + r, 54 + r), c, INK, 2.5)
    b.stroke([(52, 52), (90, 14)], "#8d5524", 3)
    b.poly([(90, 14), (98, 4), (98, 16), (86, 18), (82, 10)], "#2ecc71", INK, 2)


def _book(b):
    b.rect((18, 8, 84, 92), "#2e86c1", radius=5)
    b.rect((18, 8, 30, 92), "#1b4f72", radius=3)
    b.rect((38, 24, 74, 40), "#fdfefe", INK, 2, 3)
    b.rect((76, 14, 86, 88), "#fdfefe", INK, 2)


def _scroll(b):
    b.rect((18, 18, 82, 82), "#f3e5c0")
    for y in (34, 46, 58, 70):
        b.line([(28, y), (72, y)], "#a0522d", 3)
    b.rect((10, 8, 90, 22), "#d4b483", radius=7)
    b.rect((10, 78, 90, 92), "#d4b483", radius=7)


def _key(b):
    b.ellipse((6, 26, 46, 66), GOLD)
    b.ellipse((18, 38, 34, 54), (0, 0, 0, 0), INK, 3)
    b.rect((42, 40, 96, 52), GOLD)
    b.rect((78, 50, 88, 68), GOLD)
    b.rect((62, 50, 70, 62), GOLD)


def _map(b):
    b.poly([(6, 16), (34, 8), (66, 16), (94, 8), (94, 84), (66, 92), (34, 84), (6, 92)], "#f3e5c0")
    b.line([(34, 8), (34, 84)], "#c8a165", 2.5)
    b.line([(66, 16), (66, 92)], "#c8a165", 2.5)
    for k in range(5):
        x, y = 16 + k * 11, 72 - k * 9 + (k % 2) * 6
        b.ellipse((x - 2.5, y - 2.5, x + 2.5, y + 2.5), "#c0392b", None)
    b.line([(70, 28), (84, 42)], "#c0392b", 5)
    b.line([(84, 28), (70, 42)], "#c0392b", 5)


def _handshake(b):
    b.poly([(0, 30), (30, 30), (40, 54), (0, 62)], "#2e86c1")
    b.poly([(100, 30), (70, 30), (60, 54), (100, 62)], "#e67e22")
    b.ellipse((24, 28, 76, 72), SKIN)
    for k in range(4):
        b.line([(38 + k * 8, 34), (42 + k * 8, 50)], INK, 2.5)
    b.ellipse((30, 48, 52, 68), lighter(SKIN, 0.1), INK, 2.5)


def _lock(b):
    b.arc((26, 6, 74, 58), 180, 360, INK, 14)
    b.arc((26, 6, 74, 58), 180, 360, SILVER, 8)
    b.rect((22, 30, 29, 48), SILVER, INK, 2)
    b.rect((71, 30, 78, 48), SILVER, INK, 2)
    b.rect((14, 42, 86, 94), GOLD, radius=8)
    b.ellipse((42, 54, 58, 70), INK, None)
    b.rect((46, 64, 54, 82), INK, None)


def _speaker(b, on=True):
    b.poly([(8, 36), (28, 36), (52, 14), (52, 86), (28, 64), (8, 64)], "#ecf0f1")
    if on:
        for r in (14, 26):
            b.arc((52 - r, 50 - r, 52 + r + 6, 50 + r), 300, 60, INK, 9)
            b.arc((52 - r, 50 - r, 52 + r + 6, 50 + r), 300, 60, "#ecf0f1", 4)
    else:
        b.stroke([(62, 34), (90, 66)], "#e74c3c", 6)
        b.stroke([(90, 34), (62, 66)], "#e74c3c", 6)


def _gear(b):
    pts = []
    for k in range(16):
        a = math.pi * k / 8 + math.pi / 16
        r = 44 if k % 2 == 0 else 34
        pts.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    b.poly(pts, "#ecf0f1")
    b.ellipse((36, 36, 64, 64), "#7f8c8d")


def _pause(b):
    b.rect((24, 16, 42, 84), "#ecf0f1", radius=5)
    b.rect((58, 16, 76, 84), "#ecf0f1", radius=5)


def _pointing_hand(b):
    """Points right; the tutorial turns it to point up or down."""
    b.rect((2, 34, 22, 74), "#2e86c1", radius=4)
    b.rect((40, 34, 96, 50), SKIN, radius=8)          # the index finger
    b.rect((18, 30, 58, 80), SKIN, radius=12)          # the palm and folded fingers
    for y in (52, 62, 72):
        b.rect((44, y - 6, 66, y + 4), SKIN, INK, 2.5, 5)
    b.poly([(26, 34), (40, 16), (50, 20), (44, 38)], SKIN, INK, 2.5)   # the thumb


def _backpack(b):
    b.rect((30, 4, 70, 22), (0, 0, 0, 0), INK, 5, 8)
    b.rect((14, 16, 86, 94), "#a0522d", radius=14)
    b.rect((14, 16, 86, 44), "#c8742a", radius=14)
    b.rect((28, 56, 72, 84), "#c8742a", INK, 2.5, 6)
    b.rect((45, 38, 55, 50), GOLD, INK, 2)


def _wind(b):
    for k, (y, w) in enumerate(((26, 70), (50, 86), (74, 60))):
        x0 = 8 + k * 6
        b.stroke([(x0, y), (x0 + w - 14, y)], "#f4f6f7", 6)
        b.arc((x0 + w - 24, y - 16, x0 + w, y), 270, 180 + 270, INK, 10)
        b.arc((x0 + w - 24, y - 16, x0 + w, y), 270, 180 + 270, "#f4f6f7", 5)


def _round_tree(b):
    b.rect((42, 56, 58, 96), "#8d5524")
    b.ellipse((12, 26, 56, 70), "#3f9b4f")
    b.ellipse((44, 26, 88, 70), "#3f9b4f")
    b.ellipse((24, 4, 76, 52), "#58b55f")
    b.ellipse((30, 14, 48, 30), (255, 255, 255, 60), None)


def _pine(b):
    b.rect((44, 78, 56, 98), "#6e4b2a")
    for y, w in ((56, 40), (34, 32), (12, 22)):
        b.poly([(50, y - 12), (50 + w, y + 28), (50 - w, y + 28)], "#2e7d5b")
        b.poly([(50, y - 12), (50 + w * 0.5, y + 8), (50 - w * 0.5, y + 8)], "#f4f8ff", None)


def _volcano(b):
    b.ellipse((34, 0, 66, 22), (120, 110, 110, 200), None)
    b.poly([(4, 96), (36, 26), (64, 26), (96, 96)], "#5d4037")
    b.poly([(36, 26), (64, 26), (58, 40), (52, 34), (46, 50), (40, 38)], "#ff7b2e", INK, 2.5)


def _castle(b):
    b.rect((10, 34, 34, 94), "#b0a8a0")
    b.rect((66, 34, 90, 94), "#b0a8a0")
    b.rect((30, 50, 70, 94), "#c8c0b8")
    for x in (10, 22, 66, 78):
        b.rect((x, 24, x + 12, 36), "#b0a8a0", INK, 2.5)
    for x in (30, 44, 58):
        b.rect((x, 42, x + 12, 52), "#c8c0b8", INK, 2.5)
    b.pieslice((38, 66, 62, 110), 180, 360, "#4a3020")
    b.line([(22, 24), (22, 4)], INK, 3)
    b.poly([(23, 4), (40, 10), (23, 16)], "#c0392b", INK, 2)


def _sunrise(b):
    b.ellipse((30, 22, 70, 62), "#ffd83a")
    b.poly([(0, 96), (28, 44), (50, 70), (74, 36), (100, 96)], "#6f8f5f")
    b.poly([(74, 36), (66, 50), (82, 50)], "#f4f8ff", None)


def _wheel(b):
    colors = ["#e74c3c", "#f1c40f", "#2ecc71", "#3498db"] * 2
    for k in range(8):
        b.pieslice((6, 6, 94, 94), k * 45, (k + 1) * 45, colors[k], INK, 2.5)
    b.ellipse((40, 40, 60, 60), GOLD)


def _head_of(look, size):
    img = parts.head(look, size / 52.0)
    return img.crop(img.getbbox())


DRAWINGS = {
    "coin": _coin, "diamond": _diamond, "bolt": _bolt, "heart": _heart, "star": _star, "sparkles": _sparkles,
    "glow_star": _glow_star, "medal": _medal, "army_medal": _army_medal, "trophy": _trophy, "gift": _gift,
    "cards": _cards, "potion": _potion, "swords": _swords, "dagger": _dagger, "shield": _shield,
    "magnet": _magnet, "crystal_ball": _crystal_ball, "angry": _angry, "flame": _flame, "snowflake": _snowflake,
    "whirl": _whirl, "moon": _moon, "hammer": _hammer, "bow": _bow, "beetle": _beetle, "winged_boot": _winged_boot,
    "money_bag": _money_bag, "road": _road, "target": _target, "book": _book, "scroll": _scroll, "key": _key,
    "map": _map, "handshake": _handshake, "lock": _lock, "speaker": _speaker,
    "speaker_off": lambda b: _speaker(b, False), "gear": _gear, "pause": _pause, "pointing_hand": _pointing_hand,
    "backpack": _backpack, "wind": _wind, "round_tree": _round_tree, "pine": _pine, "volcano": _volcano,
    "castle": _castle, "sunrise": _sunrise, "wheel": _wheel,
}

# Faces drawn with the characters' own heads.
FACES = {
    "tiger": designs.HEROES["baihu"]["look"],
    "hero": designs.HEROES["jiansheng"]["look"],
    "goblin": designs.BOSSES["fatiaodijing"]["look"],
    "centaur": designs.BOSSES["renma"]["look"],
    "ogre": parts.Look(skin="#c0392b", head="ogre", hair_style="none", extras=["horns"]),
}


@lru_cache(maxsize=512)
def symbol(name, size):
    """The picture `name` fitted into a size x size square (transparent around it)."""
    if name in FACES:
        face = _head_of(FACES[name], size)
        k = size / max(face.width, face.height)
        face = face.resize((max(1, round(face.width * k)), max(1, round(face.height * k))), Image.LANCZOS)
        out = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        out.alpha_composite(face, ((size - face.width) // 2, (size - face.height) // 2))
        return out
    b = _Box(size)
    DRAWINGS[name](b)
    return b.image()


def names():
    return sorted(DRAWINGS) + sorted(FACES)
