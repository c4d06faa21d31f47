"""Skeletons that are effects, props and scenes rather than characters:
run effects, projectiles, skills, boss strikes and warnings, obstacles,
pickups, the win chest, the city buildings and the story and departure
animations. Each builder returns a rig.Skeleton."""
import math

from PIL import Image, ImageFilter

import parts
from canvas import INK, Pen, darker, fit_text, glow, lighter, rgba, shade, text_image
from rig import Skeleton, fade
from symbols import symbol

# lengths in seconds (docs/art.md lists them)
STARS = 0.4
BURST = 0.5
HEAL = 0.9
ROAR = 0.6
BOLT = 0.6
BOLT_STRIKE = 0.25
MAGNET = 0.8
FLASH = 0.3
SPRINT_FX = 0.3
SHIELD = 0.8
REBIRTH = 1.0
SHOT = 0.3
SKILL_LOOP = 0.4
SKILL_ONCE = 0.8
SKILL_END = 0.3
STRIKE = 0.8
WARNING = 0.8
MARKER = 0.4
CHEST_DROP = 0.8
CHEST_OPEN_EVENT = 0.7
CHEST_GLOW = 1.0
OBSTACLE_IDLE = 1.0
OBSTACLE_BREAK = 0.6
PICKUP_LOOP = 0.6
BUILDING_LOOP = 2.0
STORY_SCENE = 3.0
DEPARTURE = 1.5


def soft_disc(color, size, blur=None, alpha=200):
    p = Pen(size, size)
    m = size * 0.15
    p.ellipse((m, m, size - m, size - m), rgba(color, alpha), None)
    return p.image().filter(ImageFilter.GaussianBlur(blur if blur is not None else size * 0.08))


def ring(color, size, width=6):
    p = Pen(size, size)
    p.ellipse((width, width, size - width, size - width), (0, 0, 0, 0), rgba(color), width)
    return p.image().filter(ImageFilter.GaussianBlur(1.2))


def star(color, size, points=5, inner=0.45):
    p = Pen(size, size)
    c = size / 2
    pts = []
    for k in range(points * 2):
        a = -math.pi / 2 + math.pi * k / points
        r = (size / 2 - 2) * (1 if k % 2 == 0 else inner)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    p.poly(pts, color, INK, 1.5)
    return shade(p.image())


def spark(color, size):
    return glow(star(color, size, 4, 0.25), max(2, size // 8), rgba(color, 200))


def bolt_image(h=320, w=90, color="#fff36b"):
    p = Pen(w, h)
    pts = [(w * 0.55, 0), (w * 0.15, h * 0.45), (w * 0.45, h * 0.45), (w * 0.2, h), (w * 0.9, h * 0.38),
           (w * 0.55, h * 0.38), (w * 0.85, 0)]
    p.poly(pts, color, "#ffffff", 3)
    return glow(p.image(), 8, (160, 200, 255, 230))


def crescent(color, w, h):
    return parts.slash(color, w, h)


def speed_lines(color, w=160, h=90):
    p = Pen(w, h)
    for k in range(6):
        y = 8 + k * (h - 16) / 5
        x0 = (k * 37) % 50
        p.line([(x0, y), (w - 10 - (k * 23) % 40, y)], rgba(color, 220), 4)
    return p.image().filter(ImageFilter.GaussianBlur(1))


def _fx(sk, name, image, bone_x=0, bone_y=0, visible=True, parent="root"):
    sk.bone(name, parent, bone_x, bone_y)
    sk.slot(name, name, image, visible=visible)
    return name


def _burst_keys(a, slot, t0, t1, s0, s1, a0=1.0, a1=0.0):
    a.scale(slot, [(t0, s0, s0), (t1, s1, s1)])
    a.color(slot, [(t0, fade(a0)), (t1, fade(a1))])


# -- run effects -----------------------------------------------------------------

def stars_effect():
    sk = Skeleton(120, 120)
    a = sk.anim("action1")
    for k in range(5):
        ang = math.radians(90 + 72 * k)
        n = _fx(sk, f"star{k}", spark("#ffe066", 30), 0, 40)
        a.move(n, [(0, 0, 0), (STARS, 55 * math.cos(ang), 55 * math.sin(ang))])
        a.rotate(n, [(0, 0), (STARS, 180)])
        _burst_keys(a, n, 0, STARS, 0.5, 1.1)
    return sk


def burst_effect():
    sk = Skeleton(160, 160)
    a = sk.anim("animation")
    n = _fx(sk, "fire", soft_disc("#ff9a2e", 150, 8, 235), 0, 0)
    _burst_keys(a, n, 0, BURST, 0.3, 1.3)
    n = _fx(sk, "core", soft_disc("#fff3b0", 90, 5, 255), 0, 0)
    _burst_keys(a, n, 0, BURST * 0.7, 0.4, 1.2)
    n = _fx(sk, "ring", ring("#ffd34d", 150, 7), 0, 0)
    _burst_keys(a, n, 0.05, BURST, 0.3, 1.5)
    for k in range(6):
        ang = math.radians(30 + 60 * k)
        n = _fx(sk, f"spark{k}", spark("#ffcc33", 24), 0, 0)
        a.move(n, [(0, 0, 0), (BURST, 80 * math.cos(ang), 80 * math.sin(ang))])
        _burst_keys(a, n, 0, BURST, 1.0, 0.4)
    return sk


def heal_effect():
    sk = Skeleton(140, 180)
    a = sk.anim("action1")
    n = _fx(sk, "glow", soft_disc("#7dff9a", 160, 12, 170), 0, 80)
    _burst_keys(a, n, 0, HEAL, 0.5, 1.3, 0.9, 0)
    plus = Pen(34, 34)
    plus.rect((12, 2, 22, 32), "#4cd964", "#ffffff", 2, 3)
    plus.rect((2, 12, 32, 22), "#4cd964", "#ffffff", 2, 3)
    img = glow(plus.image(), 4, (180, 255, 190, 200))
    for k, (x, t0) in enumerate([(-35, 0.0), (10, 0.15), (38, 0.3), (-10, 0.4)]):
        n = _fx(sk, f"plus{k}", img, x, 40)
        a.move(n, [(0, 0, 0), (t0, 0, 0), (HEAL, 0, 110)])
        a.color(n, [(0, fade(0)), (t0, fade(1)), (HEAL, fade(0))])
    return sk


def roar_effect():
    sk = Skeleton(200, 200)
    a = sk.anim("action1")
    n = _fx(sk, "flame", soft_disc("#ff3b2f", 200, 14, 170), 0, 80)
    a.scale(n, [(0, 1, 1), (ROAR / 2, 1.15, 1.25), (ROAR, 1, 1)])
    a.color(n, [(0, fade(0.7)), (ROAR / 2, fade(1)), (ROAR, fade(0.7))])
    n = _fx(sk, "ring", ring("#ffae42", 180, 8), 0, 80)
    _burst_keys(a, n, 0, ROAR, 0.6, 1.3, 1, 0)
    return sk


def bolt_effect():
    """A lightning bolt that strikes the ground; its event marks the hit."""
    sk = Skeleton(120, 360)
    a = sk.anim("action1")
    n = _fx(sk, "bolt", bolt_image(), 0, 170)
    a.scale(n, [(0, 1, 0.1), (BOLT_STRIKE, 1, 1), (BOLT, 1.1, 1)])
    a.move(n, [(0, 0, 150), (BOLT_STRIKE, 0, 0)])
    a.color(n, [(0, fade(1)), (BOLT * 0.7, fade(1)), (BOLT, fade(0))])
    n = _fx(sk, "impact", soft_disc("#cfe8ff", 140, 10, 230), 0, 15)
    a.attach(n, [(0, None), (BOLT_STRIKE, "impact")])
    _burst_keys(a, n, BOLT_STRIKE, BOLT, 0.4, 1.4)
    a.event(BOLT_STRIKE, "action1")
    return sk


def magnet_effect():
    sk = Skeleton(120, 120)
    a = sk.anim("action1")
    # placed at the hero's chest; the magnet floats above the head
    n = _fx(sk, "ring", ring("#7fd3ff", 110, 5), 0, 0)
    a.scale(n, [(0, 0.5, 0.5), (MAGNET, 1.4, 1.4)])
    a.color(n, [(0, fade(1)), (MAGNET, fade(0))])
    n = _fx(sk, "magnet", symbol("magnet", 56), 0, 80)
    a.rotate(n, [(0, -12), (MAGNET / 2, 12), (MAGNET, -12)])
    return sk


def flash_effect():
    sk = Skeleton(220, 220)
    a = sk.anim("action1")
    n = _fx(sk, "star", glow(star("#fff7c2", 150, 8, 0.3), 12, (255, 240, 150, 220)), 0, 0)
    _burst_keys(a, n, 0, FLASH, 0.2, 1.4, 1, 0)
    a.rotate(n, [(0, 0), (FLASH, 45)])
    n = _fx(sk, "core", soft_disc("#ffffff", 120, 8, 255), 0, 0)
    _burst_keys(a, n, 0, FLASH, 0.4, 1.0, 1, 0)
    return sk


def sprint_effect(color="#ffd34d"):
    sk = Skeleton(220, 140)
    a = sk.anim("action1")
    n = _fx(sk, "lines", speed_lines(color, 170, 100), 70, -40)
    a.move(n, [(0, 0, 0), (SPRINT_FX, 30, 0)])
    a.color(n, [(0, fade(1)), (SPRINT_FX, fade(0.4))])
    wedge = Pen(120, 140)
    wedge.poly([(4, 70), (110, 6), (80, 70), (110, 134)], rgba(color, 170), None)
    n = _fx(sk, "wedge", wedge.image().filter(ImageFilter.GaussianBlur(4)), -60, -40)
    a.scale(n, [(0, 0.9, 0.9), (SPRINT_FX / 2, 1.05, 1.05), (SPRINT_FX, 0.9, 0.9)])
    return sk


def shield_effect():
    sk = Skeleton(200, 200)
    a = sk.anim("action1")
    p = Pen(190, 190)
    p.ellipse((6, 6, 184, 184), (120, 200, 255, 70), (200, 240, 255, 230), 5)
    p.arc((30, 24, 120, 110), 180, 270, (255, 255, 255, 220), 6)
    n = _fx(sk, "bubble", p.image(), 0, 0)
    a.scale(n, [(0, 1, 1), (SHIELD / 2, 1.05, 1.05), (SHIELD, 1, 1)])
    a.color(n, [(0, fade(0.85)), (SHIELD / 2, fade(1)), (SHIELD, fade(0.85))])
    return sk


def rebirth_effect():
    sk = Skeleton(240, 300)
    a = sk.anim("action1")
    p = Pen(110, 280)
    p.rect((10, 0, 100, 280), (255, 220, 120, 170), None, radius=40)
    n = _fx(sk, "pillar", p.image().filter(ImageFilter.GaussianBlur(8)), 0, 140)
    a.scale(n, [(0, 0.2, 1), (0.3, 1, 1), (REBIRTH, 1.3, 1)])
    a.color(n, [(0, fade(0)), (0.3, fade(1)), (REBIRTH, fade(0))])
    wing = Pen(120, 90)
    wing.poly([(118, 80), (10, 0), (40, 40), (0, 50), (50, 70), (20, 88)], "#ffb347", "#fff2c0", 2)
    wimg = glow(wing.image(), 6, (255, 160, 60, 200))
    for side, name in ((-1, "wing_l"), (1, "wing_r")):
        img = wimg if side < 0 else wimg.transpose(Image.FLIP_LEFT_RIGHT)
        n = _fx(sk, name, img, side * 70, 120)
        a.rotate(n, [(0, side * -30), (0.5, side * 10), (REBIRTH, 0)])
        a.color(n, [(0, fade(0)), (0.3, fade(1)), (REBIRTH, fade(0))])
    return sk


# -- hero attacks and skills (skills face right; shots face left) -----------------

def ice_shard():
    p = Pen(70, 30)
    p.poly([(2, 15), (30, 3), (68, 11), (68, 19), (30, 27)], "#bff0ff", "#ffffff", 2)
    p.poly([(10, 15), (32, 9), (60, 15), (32, 21)], "#e8fbff", None)
    return glow(p.image(), 4, (140, 220, 255, 200))


def tiger_shot():
    sk = Skeleton(100, 80)
    a = sk.anim("Atk1")
    head = parts.head(parts.Look(head="tiger", hair_style="none"), 0.9)
    n = _fx(sk, "spirit", glow(head, 6, (255, 210, 120, 210)), 0, 0)
    a.scale(n, [(0, 0.7, 0.7), (SHOT / 2, 1.1, 1.1), (SHOT, 1, 1)])
    n = _fx(sk, "trail", speed_lines("#ffd27f", 90, 50), 50, 0)
    a.color(n, [(0, fade(0.2)), (SHOT, fade(1))])
    return sk


def hero_skill(folder, accent):
    sk = Skeleton(240, 240)
    a = sk.anim("Atk2")
    end = sk.anim("action2")
    if folder == "jiansheng":  # a whirl of blades around the hero
        n = _fx(sk, "whirl", glow(ring(accent, 200, 14), 6, rgba(accent, 180)), 0, 70)
        a.rotate(n, [(0, 0), (SKILL_LOOP / 2, -180), (SKILL_LOOP, -360)])
        n2 = _fx(sk, "blades", crescent("#ffffff", 200, 200), 0, 70)
        a.rotate(n2, [(0, 0), (SKILL_LOOP / 2, -180), (SKILL_LOOP, -360)])
        parts_ = (n, n2)
    elif folder == "anyingcike":  # a shadow crescent racing forward
        img = crescent(accent, 140, 170).transpose(Image.FLIP_LEFT_RIGHT)
        n = _fx(sk, "wave", glow(img, 6, rgba(accent, 200)), 20, 70)
        a.scale(n, [(0, 1, 1), (SKILL_LOOP / 2, 1.15, 0.9), (SKILL_LOOP, 1, 1)])
        n2 = _fx(sk, "shadow", soft_disc("#2a0a3a", 120, 10, 160), -30, 60)
        a.color(n2, [(0, fade(0.8)), (SKILL_LOOP / 2, fade(0.4)), (SKILL_LOOP, fade(0.8))])
        parts_ = (n, n2)
    elif folder == "shengqishi":  # a hammer of light crashing down
        p = Pen(120, 260)
        p.rect((20, 0, 100, 260), rgba("#fff2a8", 190), None, radius=30)
        n = _fx(sk, "pillar", p.image().filter(ImageFilter.GaussianBlur(6)), 60, 120)
        a.scale(n, [(0, 0.2, 1), (0.2, 1.2, 1), (SKILL_ONCE, 1, 1)])
        a.color(n, [(0, fade(0)), (0.2, fade(1)), (SKILL_ONCE, fade(0))])
        n2 = _fx(sk, "cross", glow(star("#ffe680", 110, 4, 0.3), 8, (255, 240, 150, 220)), 60, 60)
        _burst_keys(a, n2, 0.15, SKILL_ONCE, 0.4, 1.6)
        parts_ = (n, n2)
    elif folder == "bingnv":  # ice spikes breaking out of the ground
        spike = Pen(70, 150)
        spike.poly([(35, 2), (66, 148), (4, 148)], "#bdf3ff", "#ffffff", 3)
        spike.poly([(35, 20), (48, 140), (30, 140)], "#effcff", None)
        img = glow(spike.image(), 5, (120, 210, 255, 200))
        n = _fx(sk, "spike", img, 0, 75)
        a.scale(n, [(0, 1, 0.05), (0.15, 1, 1.1), (0.25, 1, 1), (SKILL_ONCE, 1, 1)])
        a.move(n, [(0, 0, -70), (0.15, 0, 0)])
        a.color(n, [(0, fade(1)), (SKILL_ONCE * 0.7, fade(1)), (SKILL_ONCE, fade(0))])
        n2 = _fx(sk, "frost", soft_disc("#dff8ff", 160, 10, 160), 0, 10)
        _burst_keys(a, n2, 0, SKILL_ONCE, 0.5, 1.2, 1, 0)
        parts_ = (n, n2)
    else:  # baihu: a charging tiger spirit
        head = parts.head(parts.Look(head="tiger", hair_style="none"), 1.8).transpose(Image.FLIP_LEFT_RIGHT)
        n = _fx(sk, "tiger", glow(head, 10, (255, 200, 90, 220)), 0, 80)
        a.scale(n, [(0, 0.5, 0.5), (0.2, 1.2, 1.2), (SKILL_ONCE, 1, 1)])
        a.color(n, [(0, fade(0.2)), (0.2, fade(1)), (SKILL_ONCE * 0.75, fade(1)), (SKILL_ONCE, fade(0))])
        n2 = _fx(sk, "claws", crescent("#ffffff", 120, 150).transpose(Image.FLIP_LEFT_RIGHT), 60, 70)
        a.attach(n2, [(0, None), (0.25, "claws"), (0.6, None)])
        parts_ = (n, n2)
    for n in parts_:
        end.color(n, [(0, fade(1)), (SKILL_END, fade(0))])
        end.scale(n, [(0, 1, 1), (SKILL_END, 1.3, 1.3)])
    return sk


# -- boss strikes and warnings ---------------------------------------------------

def boss_strike(folder):
    sk = Skeleton(200, 200)
    a = sk.anim("Atk2")
    if folder == "fatiaodijing":  # rolling gear bomb that explodes
        n = _fx(sk, "gear", parts.gear("#c9a25a", 38), 0, 40)
        a.rotate(n, [(0, 0), (STRIKE * 0.6, 540)])
        a.color(n, [(0, fade(1)), (STRIKE * 0.6, fade(1)), (STRIKE * 0.7, fade(0))])
        n = _fx(sk, "blast", soft_disc("#ff8a2a", 170, 10, 230), 0, 60)
        a.attach(n, [(0, None), (STRIKE * 0.55, "blast")])
        _burst_keys(a, n, STRIKE * 0.55, STRIKE, 0.3, 1.3)
    elif folder == "renma":  # a volley of arrows
        arrow = Pen(90, 16)
        arrow.line([(12, 8), (88, 8)], "#7a5a3a", 3)
        arrow.poly([(0, 8), (16, 1), (16, 15)], "#d0d8e0", INK, 1.5)
        arrow.poly([(78, 8), (90, 1), (90, 15)], "#e74c3c", INK, 1)
        img = arrow.image()
        for k in range(3):
            n = _fx(sk, f"arrow{k}", img, 40, 30 + 25 * k)
            a.move(n, [(0, 120, 0), (k * 0.1, 120, 0), (STRIKE * 0.6 + k * 0.1, -60, 0)])
            a.color(n, [(0, fade(1)), (STRIKE * 0.8, fade(1)), (STRIKE, fade(0))])
    else:  # dixuelingzhu: spikes erupt from the ground
        for k in range(3):
            spike = Pen(46, 110)
            spike.poly([(23, 2), (44, 108), (2, 108)], "#7d4fa8", "#e0c0ff", 2)
            n = _fx(sk, f"spike{k}", shade(spike.image()), -50 + 50 * k, 50)
            a.scale(n, [(0, 1, 0.05), (0.1 + 0.1 * k, 1, 0.05), (0.25 + 0.1 * k, 1, 1.1), (STRIKE, 1, 1)])
            a.move(n, [(0, 0, -50), (0.25 + 0.1 * k, 0, 0)])
            a.color(n, [(0, fade(1)), (STRIKE * 0.8, fade(1)), (STRIKE, fade(0))])
    return sk


def boss_warning():
    sk = Skeleton(520, 220)
    a = sk.anim("action1")
    p = Pen(500, 180)
    p.rect((4, 4, 496, 176), (160, 10, 10, 220), (255, 220, 60, 255), 6, radius=24)
    p.paste(fit_text("危险警告！", 420, 110, fill="#fff04a"), 60, 34)
    img = p.image()
    n = _fx(sk, "sign", img, 0, 0)
    a.scale(n, [(0, 2.2, 2.2), (0.15, 1, 1), (0.3, 1.06, 1.06), (0.45, 1, 1), (WARNING, 1, 1)])
    a.color(n, [(0, fade(0)), (0.15, fade(1)), (0.3, fade(0.6)), (0.45, fade(1)), (WARNING * 0.85, fade(1)),
                (WARNING, fade(0))])
    return sk


def lane_marker():
    sk = Skeleton(90, 90)
    a = sk.anim("action1")
    p = Pen(84, 76)
    p.poly([(42, 3), (81, 73), (3, 73)], "#ffcc00", "#a00000", 4)
    p.rect((38, 22, 46, 52), "#a00000", None, radius=3)
    p.ellipse((37, 57, 47, 67), "#a00000", None)
    n = _fx(sk, "sign", shade(p.image()), 0, 0)
    a.scale(n, [(0, 1, 1), (MARKER / 2, 1.2, 1.2), (MARKER, 1, 1)])
    a.color(n, [(0, fade(1)), (MARKER / 2, fade(0.55)), (MARKER, fade(1))])
    return sk


# -- obstacles and pickups ---------------------------------------------------------

def obstacle_picture(kind, seed_color="#8d6e63"):
    if kind == "icepillar":
        p = Pen(70, 150)
        p.poly([(10, 148), (4, 40), (24, 4), (46, 20), (64, 2), (66, 148)], "#a8e6ff", "#ffffff", 3)
        p.poly([(20, 140), (18, 50), (30, 24), (38, 140)], "#e5f8ff", None)
        return glow(p.image(), 4, (150, 220, 255, 180))
    if kind == "spikes":
        p = Pen(110, 80)
        p.rect((2, 56, 108, 78), "#6d4c41", INK, 2, 4)
        for k in range(5):
            x = 6 + k * 20
            p.poly([(x, 58), (x + 10, 4), (x + 20, 58)], "#cfd8dc", INK, 2)
        return shade(p.image())
    if kind == "barricade":
        p = Pen(120, 120)
        for k in range(4):
            x = 8 + k * 27
            p.poly([(x, 118), (x, 20), (x + 10, 4), (x + 20, 20), (x + 20, 118)], "#a1662f", INK, 2)
        p.rect((2, 40, 118, 56), "#7b4a1e", INK, 2, 3)
        p.rect((2, 84, 118, 100), "#7b4a1e", INK, 2, 3)
        return shade(p.image())
    if kind == "icespikes":  # the frozen plain's hazard: shards of ice out of a snow bank
        p = Pen(110, 84)
        p.ellipse((0, 58, 110, 84), "#f4fbff", INK, 2)
        for k, (x, top) in enumerate([(4, 14), (24, 2), (44, 18), (62, 0), (82, 12)]):
            p.poly([(x, 66), (x + 11, top), (x + 24, 66)], "#a8e6ff", INK, 2)
            p.poly([(x + 8, 60), (x + 11, top + 10), (x + 14, 60)], "#e5f8ff", None)
        return glow(shade(p.image()), 3, (170, 230, 255, 150))
    if kind == "firespikes":  # the lava hell's hazard: obsidian spikes over a glowing crack
        p = Pen(110, 84)
        p.rect((2, 60, 108, 82), "#2b1b17", INK, 2, 4)
        p.line([(6, 72), (30, 68), (52, 76), (78, 66), (104, 72)], "#ff6a00", 4)
        for k in range(5):
            x = 6 + k * 20
            p.poly([(x, 62), (x + 10, 6 + (k % 2) * 10), (x + 20, 62)], "#3d2b3d", INK, 2)
            p.poly([(x + 8, 58), (x + 10, 20 + (k % 2) * 10), (x + 12, 58)], "#ff9a3c", None)
        return glow(shade(p.image()), 3, (255, 120, 30, 160))
    if kind == "lavarock":  # the lava hell's blocker: a basalt wall split by molten seams
        p = Pen(120, 124)
        p.poly([(4, 122), (8, 30), (30, 8), (64, 2), (96, 10), (116, 36), (116, 122)], "#3b2a2a", INK, 3)
        p.poly([(20, 110), (24, 44), (44, 24), (60, 24)], "#5a4040", None)
        p.line([(30, 120), (44, 84), (36, 60), (58, 36), (70, 10)], "#ff6a00", 5)
        p.line([(84, 120), (78, 90), (96, 64)], "#ffb347", 3)
        return glow(shade(p.image()), 3, (255, 110, 20, 140))
    if kind == "rock":
        p = Pen(120, 100)
        p.poly([(6, 98), (14, 40), (44, 8), (86, 14), (114, 50), (116, 98)], "#8a8f98", INK, 3)
        p.poly([(30, 60), (48, 30), (70, 34)], "#b0b5bd", None)
        return shade(p.image())
    if kind == "lava":
        p = Pen(120, 100)
        p.poly([(6, 98), (18, 30), (50, 6), (96, 18), (114, 98)], "#4a2b25", INK, 3)
        p.line([(30, 90), (48, 50), (60, 70), (80, 30)], "#ff6a00", 5)
        return shade(p.image())
    if kind == "snowman":
        p = Pen(100, 130)
        p.ellipse((10, 56, 90, 128), "#ffffff")
        p.ellipse((24, 12, 76, 64), "#ffffff")
        p.ellipse((36, 28, 44, 36), INK, None)
        p.poly([(30, 42), (8, 46), (30, 48)], "#ff8c1a", INK, 1.5)
        p.rect((22, 0, 78, 16), "#2f3542", INK, 2, 3)
        return shade(p.image())
    if kind == "crate":
        p = Pen(90, 90)
        p.rect((3, 3, 87, 87), "#c08a4a", INK, 3, 4)
        p.line([(6, 6), (84, 84)], "#8a5a2a", 6)
        p.line([(84, 6), (6, 84)], "#8a5a2a", 6)
        p.paste(fit_text("?", 40, 50, fill="#ffe066"), 30, 18)
        return shade(p.image())
    p = Pen(90, 110)  # a generic stump
    p.rect((10, 20, 80, 108), seed_color, INK, 3, 10)
    p.ellipse((10, 6, 80, 36), lighter(seed_color, 0.3))
    return shade(p.image())


def _shards(img, n=4):
    """Pieces of a picture for its breaking animation: vertical strips."""
    w, h = img.size
    out = []
    for k in range(n):
        x0, x1 = w * k // n, w * (k + 1) // n
        piece = img.crop((x0, 0, x1, h))
        out.append((piece, (x0 + x1) / 2 - w / 2))
    return out


def obstacle(kinds, anim_names):
    """One standing picture per (idle, destroyed) pair of animation names:
    idle shimmers in a loop, destroyed breaks the picture apart once."""
    sk = Skeleton(130, 160)
    pics = {k: obstacle_picture(k) for k in dict.fromkeys(kinds)}
    first = kinds[0]
    base_h = max(p.height for p in pics.values())
    sk.bone("body", "root", 0, 0)
    sk.slot("body", "body", None)
    for k, img in pics.items():
        sk.add_attachment("body", f"{k}", img, 0, img.height / 2)
    sk.slots[-1]["attachment"] = first
    for j in range(4):
        sk.bone(f"piece{j}", "root", 0, 0)
        sk.slot(f"piece{j}", f"piece{j}", None, visible=False)
        for k, img in pics.items():
            piece, dx = _shards(img)[j]
            sk.add_attachment(f"piece{j}", f"{k}_piece{j}", piece, dx, img.height / 2)
    for (idle, broken), k in zip(anim_names, kinds):
        a = sk.anim(idle)
        a.attach("body", [(0, k)])
        a.scale("body", [(0, 1, 1), (OBSTACLE_IDLE / 2, 1.02, 0.98), (OBSTACLE_IDLE, 1, 1)])
        b = sk.anim(broken)
        b.attach("body", [(0, None)])
        for j in range(4):
            b.attach(f"piece{j}", [(0, f"{k}_piece{j}")])
            dx = (j - 1.5) * 40
            b.move(f"piece{j}", [(0, 0, 0), (OBSTACLE_BREAK * 0.4, dx, 30), (OBSTACLE_BREAK, dx * 1.5, -20)])
            b.rotate(f"piece{j}", [(0, 0), (OBSTACLE_BREAK, (j - 1.5) * -60)])
            b.color(f"piece{j}", [(0, fade(1)), (OBSTACLE_BREAK * 0.6, fade(1)), (OBSTACLE_BREAK, fade(0))])
    del base_h
    return sk


def coin_picture(size=56):
    return symbol("coin", size)


def pickup(anims):
    """`anims` maps animation name -> picture; each loops a bob and a glow."""
    sk = Skeleton(90, 110)
    sk.bone("glow", "root", 0, 40)
    sk.slot("glow", "glow", soft_disc("#fff6b0", 100, 10, 150))
    sk.bone("item", "root", 0, 40)
    sk.slot("item", "item", None)
    for name, (att, img) in anims.items():
        if att not in sk.skin.get("item", {}):
            sk.add_attachment("item", att, img, 0, 0)
    sk.slots[-1]["attachment"] = next(iter(anims.values()))[0]
    for name, (att, img) in anims.items():
        a = sk.anim(name)
        a.attach("item", [(0, att)])
        if att == "coin":
            a.scale("item", [(0, 1, 1), (PICKUP_LOOP / 2, 0.15, 1), (PICKUP_LOOP, 1, 1)])
        else:
            a.move("item", [(0, 0, 0), (PICKUP_LOOP / 2, 0, 8), (PICKUP_LOOP, 0, 0)])
        a.color("glow", [(0, fade(0.5)), (PICKUP_LOOP / 2, fade(1)), (PICKUP_LOOP, fade(0.5))])
    return sk


# -- win chest ---------------------------------------------------------------------

def chest_pictures():
    base = Pen(110, 70)
    base.rect((3, 3, 107, 67), "#b5651d", INK, 3, 6)
    base.rect((3, 3, 107, 16), "#f5c542", INK, 2, 3)
    base.rect((46, 10, 64, 36), "#f5c542", INK, 2, 3)
    lid = Pen(110, 46)
    lid.pieslice((3, 3, 107, 86), 180, 360, "#c8742a", INK, 3)
    lid.rect((3, 36, 107, 44), "#f5c542", INK, 2)
    return shade(base.image()), shade(lid.image())


def win_chest():
    sk = Skeleton(200, 200)
    base, lid = chest_pictures()
    sk.bone("chest", "root", 0, 0)
    sk.bone("rays", "chest", 0, 70)
    sk.slot("rays", "rays", glow(star("#fff3a0", 200, 12, 0.55), 8, (255, 235, 140, 160)), visible=False)
    sk.slot("base", "chest", base, 0, 35)
    sk.bone("lid", "chest", -50, 68)
    sk.slot("lid", "lid", lid, 50, 20)
    drop = sk.anim("action1")
    drop.move("chest", [(0, 0, 420), (0.35, 0, 0), (0.45, 0, 26), (0.55, 0, 0)])
    drop.scale("chest", [(0.35, 1.15, 0.85), (0.45, 0.95, 1.05), (0.55, 1, 1)])
    drop.rotate("lid", [(0, 0), (0.6, 0), (CHEST_DROP, 40)])
    drop.attach("rays", [(0, None), (0.62, "rays")])
    drop.color("rays", [(0.62, fade(0)), (CHEST_DROP, fade(1))])
    drop.event(CHEST_OPEN_EVENT, "open")
    shine = sk.anim("action2")
    shine.rotate("lid", [(0, 40), (CHEST_GLOW, 40)])
    shine.attach("rays", [(0, "rays")])
    shine.rotate("rays", [(0, 0), (CHEST_GLOW, -60)])
    shine.color("rays", [(0, fade(1)), (CHEST_GLOW / 2, fade(0.6)), (CHEST_GLOW, fade(1))])
    return sk


# -- city buildings, story and departure -------------------------------------------

BUILDINGS = {
    # atlas base name: (label, roof colour, wall colour, emblem picture, kind)
    "yingxiongjitan": ("英雄祭坛", "#8e44ad", "#d7c4e6", "flame", "altar"),
    "zhanchang": ("关卡战场", "#c0392b", "#e8d5b5", "swords", "gate"),
    "paihangbang": ("成就殿堂", "#d4ac0d", "#f4ecd0", "trophy", "tower"),
    "jingjichang": ("无尽竞技场", "#2c3e50", "#cfd8dc", "shield", "arena"),
    "shangdian": ("银行", "#1e8449", "#e9f7ef", "money_bag", "house"),
    "baoshihecheng": ("宝石合成", "#2471a3", "#d6eaf8", "diamond", "furnace"),
    "choujiang": ("幸运抽奖", "#e67e22", "#fdebd0", "wheel", "wheel"),
}


def building_picture(key, w=220, h=200):
    label, roof, wall, sym, kind = BUILDINGS[key]
    p = Pen(w, h)
    gx = w / 2
    if kind == "arena":
        p.ellipse((12, 60, w - 12, h - 6), wall)
        p.ellipse((30, 70, w - 30, h - 50), darker(wall, 0.3))
        for k in range(7):
            x = 30 + k * (w - 60) / 6
            p.rect((x - 6, 110, x + 6, h - 16), lighter(wall, 0.2), INK, 1.5, 2)
        p.rect((12, 60, w - 12, 78), roof, INK, 2, 6)
    elif kind == "tower":
        p.rect((gx - 45, 60, gx + 45, h - 6), wall, INK, 2, 4)
        p.poly([(gx - 58, 64), (gx, 8), (gx + 58, 64)], roof)
        for k in range(3):
            p.rect((gx - 30 + k * 22, 100, gx - 18 + k * 22, 130), "#5d6d7e", INK, 1.5, 4)
    elif kind == "wheel":
        p.rect((gx - 8, 100, gx + 8, h - 8), "#7f5539", INK, 2)
        p.rect((gx - 60, h - 24, gx + 60, h - 6), "#7f5539", INK, 2, 4)
        colors = ["#e74c3c", "#f1c40f", "#2ecc71", "#3498db"] * 2
        for k in range(8):
            p.pieslice((gx - 80, 10, gx + 80, 170), k * 45, (k + 1) * 45, colors[k], INK, 2)
        p.ellipse((gx - 14, 76, gx + 14, 104), "#f5c542")
    elif kind == "gate":
        p.rect((20, 50, w - 20, h - 6), wall, INK, 2, 4)
        for k in range(5):
            x = 20 + k * (w - 40) / 4
            p.rect((x - 10, 36, x + 10, 56), wall, INK, 2)
        p.pieslice((gx - 40, 100, gx + 40, h + 60), 180, 360, "#4a3020", INK, 2)
        p.line([(40, 40), (40, 0)], INK, 3)
        p.poly([(41, 2), (80, 12), (41, 24)], roof)
    else:
        p.rect((30, 80, w - 30, h - 6), wall, INK, 2, 4)
        p.poly([(14, 86), (gx, 14), (w - 14, 86)], roof)
        p.rect((gx - 18, h - 60, gx + 18, h - 6), darker(roof, 0.3), INK, 2, 6)
        if kind == "altar":
            p.rect((gx - 50, h - 30, gx + 50, h - 6), "#bdc3c7", INK, 2, 3)
    pic = p.image()
    pic = shade(pic, 1.1, 0.85)
    sign = _sign(label)
    out = Image.new("RGBA", (max(w, sign.width), h + 30), (0, 0, 0, 0))
    out.alpha_composite(pic, ((out.width - w) // 2, 30))
    out.alpha_composite(sign, ((out.width - sign.width) // 2, h - 22))
    return out, symbol(sym, 54)


def _sign(label):
    t = text_image(label, 22, fill="#fff8e1")
    p = Pen(t.width + 28, t.height + 14)
    p.rect((2, 2, t.width + 26, t.height + 12), "#5d4037", "#f5c542", 2.5, 10)
    img = p.image()
    img.alpha_composite(t, (14, 7))
    return img


def building(key):
    pic, emblem = building_picture(key)
    sk = Skeleton(pic.width, pic.height)
    sk.bone("house", "root", 0, 0)
    sk.slot("house", "house", pic, 0, pic.height / 2 - 30)
    sk.bone("emblem", "house", 0, pic.height - 40)
    sk.slot("emblem", "emblem", glow(emblem, 6, (255, 240, 170, 200)), 0, 0)
    a = sk.anim("animation")
    a.move("emblem", [(0, 0, 0), (BUILDING_LOOP / 2, 0, 10), (BUILDING_LOOP, 0, 0)])
    a.scale("emblem", [(0, 1, 1), (BUILDING_LOOP / 2, 1.1, 1.1), (BUILDING_LOOP, 1, 1)])
    a.scale("house", [(0, 1, 1), (BUILDING_LOOP / 2, 1.0, 1.015), (BUILDING_LOOP, 1, 1)])
    return sk


STORY = [
    ("魔物大军入侵，王城告急！", ["ogre", "flame", "castle"], "#3b1f2b"),
    ("英雄们在祭坛前集结", ["dagger", "shield", "snowflake", "tiger"], "#1f3b4d"),
    ("踏上征途，夺回我们的家园！", ["winged_boot", "swords", "sunrise"], "#2d4a22"),
]


def story_panel(text, pictures, bg):
    p = Pen(860, 440)
    p.rect((4, 4, 856, 436), bg, "#f5c542", 5, 20)
    img = p.image()
    step = 760 // len(pictures)
    for k, s in enumerate(pictures):
        g = symbol(s, 150)
        img.alpha_composite(g, (50 + k * step + (step - 150) // 2, 70))
    t = fit_text(text, 780, 70, fill="#fff3c4")
    img.alpha_composite(t, ((860 - t.width) // 2, 310))
    return img


def story():
    sk = Skeleton(860, 440)
    sk.bone("panel", "root", 0, 0)
    sk.slot("panel", "panel", None)
    for k, (text, syms, bg) in enumerate(STORY, start=1):
        sk.add_attachment("panel", f"scene{k}", story_panel(text, syms, bg), 0, 0)
    sk.slots[-1]["attachment"] = "scene1"
    for k in range(1, 4):
        a = sk.anim(f"action{k}")
        a.attach("panel", [(0, f"scene{k}")])
        a.color("panel", [(0, fade(0)), (0.4, fade(1)), (STORY_SCENE - 0.4, fade(1)), (STORY_SCENE, fade(0))])
        a.scale("panel", [(0, 0.96, 0.96), (STORY_SCENE, 1.04, 1.04)])
    return sk


def departure():
    # Drawn in the lower half of the screen: a message the preparation screen
    # showed just before departing stays above it (a prompt sits at y 300).
    sk = Skeleton(600, 300)
    sk.bone("swords", "root", 0, -70)
    sk.slot("swords", "swords", symbol("swords", 140))
    sk.bone("title", "root", 0, -165)
    sk.slot("title", "title", fit_text("出征！", 360, 120, fill="#ffd54f"))
    a = sk.anim("action1")
    a.scale("swords", [(0, 0.2, 0.2), (0.35, 1.2, 1.2), (0.5, 1, 1), (DEPARTURE, 1.1, 1.1)])
    a.rotate("swords", [(0, -90), (0.35, 0)])
    a.color("swords", [(0, fade(0)), (0.3, fade(1)), (DEPARTURE - 0.3, fade(1)), (DEPARTURE, fade(0))])
    a.scale("title", [(0, 3, 3), (0.45, 0.9, 0.9), (0.6, 1, 1), (DEPARTURE, 1.05, 1.05)])
    a.color("title", [(0, fade(0)), (0.45, fade(1)), (DEPARTURE - 0.3, fade(1)), (DEPARTURE, fade(0))])
    return sk
