"""Body-part pictures for the characters: heads, torsos, limbs, weapons and
beast bodies, drawn facing left (the forward direction of the art is -x)."""
from dataclasses import dataclass, field

from PIL import Image

from canvas import INK, Pen, darker, lighter, rgba, shade


@dataclass
class Look:
    skin: str = "#f2c9a0"
    hair: str = "#3a2a20"
    main: str = "#c0392b"
    second: str = "#f1c40f"
    metal: str = "#c8d0d8"
    eye: str = "#1a1a1a"
    head: str = "human"      # human hood helmet tiger goblin skull ogre mushroom
    hair_style: str = "short"  # short long topknot spiky none
    weapon: str = "katana"   # katana dagger hammer staff claw club wrench axe spear bow none
    offhand: str = ""        # shield dagger
    cape: str = ""           # cape colour, "" for none
    size: float = 1.0
    bulk: float = 1.0
    extras: list = field(default_factory=list)  # goggles horns gearpack crown


def _s(v, s):
    return int(round(v * s))


def head(look: Look, s=1.0):
    W, H = _s(64, s), _s(66, s)
    p = Pen(W, H)
    cx, cy, r = W * 0.5, H * 0.56, _s(21, s) * look.bulk ** 0.3
    skin = look.skin
    if look.head == "skull":
        skin = "#ece6d6"
    if look.head == "tiger":
        skin = "#f4f1ea"
    if look.head == "goblin":
        # big pointed ears behind the face
        p.poly([(cx - r * 0.6, cy - r * 0.3), (cx - r * 1.55, cy - r * 0.9), (cx - r * 0.8, cy + r * 0.3)], skin)
        p.poly([(cx + r * 0.6, cy - r * 0.3), (cx + r * 1.5, cy - r * 0.9), (cx + r * 0.8, cy + r * 0.3)], skin)
    if look.head == "tiger":
        for ex in (-0.62, 0.62):
            p.ellipse((cx + ex * r - r * 0.32, cy - r * 1.05, cx + ex * r + r * 0.32, cy - r * 0.45), skin)
            p.ellipse((cx + ex * r - r * 0.16, cy - r * 0.92, cx + ex * r + r * 0.16, cy - r * 0.58), "#f2a0a0", None)
    if "horns" in look.extras:
        p.poly([(cx - r * 0.5, cy - r * 0.7), (cx - r * 0.9, cy - r * 1.5), (cx - r * 0.15, cy - r * 0.85)], "#e8e0c8")
        p.poly([(cx + r * 0.5, cy - r * 0.7), (cx + r * 0.9, cy - r * 1.5), (cx + r * 0.15, cy - r * 0.85)], "#e8e0c8")
    if look.hair_style == "long":
        p.rect((cx - r * 0.9, cy - r * 0.6, cx + r * 1.15, cy + r * 1.25), look.hair, radius=_s(8, s))
    p.ellipse((cx - r, cy - r, cx + r, cy + r), skin)
    if look.head == "tiger":
        # stripes, muzzle and a pink nose at the front
        for k in (-0.35, 0.0, 0.35):
            p.line([(cx + k * r, cy - r * 0.98), (cx + k * r * 0.8, cy - r * 0.55)], INK, 2 * s)
        p.ellipse((cx - r * 1.05, cy + r * 0.05, cx - r * 0.15, cy + r * 0.75), "#ffffff")
        p.ellipse((cx - r * 0.92, cy + r * 0.05, cx - r * 0.62, cy + r * 0.3), "#e57f8f", None)
    if look.head == "ogre":
        p.poly([(cx - r * 0.7, cy + r * 0.45), (cx - r * 0.55, cy + r * 0.05), (cx - r * 0.4, cy + r * 0.45)], "#fffbe6", None)
    # hair, hood, helmet or a mushroom's cap on top
    if look.head == "mushroom":
        # a wide spotted cap drooping over the brow, its gills showing underneath
        # (in the hair's colour, which a bald mushroom has no other use for)
        p.pieslice((cx - r * 1.55, cy - r * 1.65, cx + r * 1.55, cy + r * 0.55), 180, 360, look.hair)
        p.rect((cx - r * 1.35, cy - r * 0.62, cx + r * 1.35, cy - r * 0.5), darker(skin, 0.25), None)
        for sx, sy, sr in ((-0.85, -0.85, 0.22), (-0.1, -1.3, 0.26), (0.7, -0.95, 0.2), (0.3, -0.7, 0.12)):
            p.ellipse((cx + (sx - sr) * r, cy + (sy - sr) * r, cx + (sx + sr) * r, cy + (sy + sr) * r), "#fff6e8",
                      None)
    elif look.head == "hood":
        p.pieslice((cx - r * 1.15, cy - r * 1.2, cx + r * 1.15, cy + r * 1.1), 180, 360, look.main)
        p.rect((cx + r * 0.1, cy - r * 0.2, cx + r * 1.15, cy + r * 1.0), look.main, radius=_s(6, s))
        p.rect((cx - r * 1.0, cy + r * 0.2, cx + r * 0.3, cy + r * 0.75), darker(look.main, 0.5), None)
    elif look.head == "helmet":
        p.pieslice((cx - r * 1.12, cy - r * 1.15, cx + r * 1.12, cy + r * 1.0), 180, 360, look.metal)
        p.rect((cx - r * 0.2, cy - r * 0.15, cx + r * 1.12, cy + r * 0.6), look.metal, radius=_s(4, s))
        p.poly([(cx - r * 0.1, cy - r * 1.1), (cx + r * 0.3, cy - r * 1.75), (cx + r * 0.6, cy - r * 1.0)], look.second)
    elif look.hair_style in ("short", "long", "topknot", "spiky"):
        if look.hair_style == "spiky":
            pts = [(cx - r * 1.0, cy - r * 0.1)]
            for k in range(6):
                a = -1.0 + k * 0.4
                pts += [(cx + a * r, cy - r * 1.5), (cx + (a + 0.2) * r, cy - r * 0.85)]
            pts += [(cx + r * 1.05, cy + r * 0.2), (cx + r * 0.9, cy - r * 0.5)]
            p.poly(pts, look.hair)
        else:
            p.pieslice((cx - r * 1.05, cy - r * 1.1, cx + r * 1.05, cy + r * 0.6), 180, 360, look.hair)
            p.rect((cx + r * 0.2, cy - r * 0.45, cx + r * 1.05, cy + r * 0.35), look.hair, radius=_s(4, s))
        if look.hair_style == "topknot":
            p.ellipse((cx + r * 0.05, cy - r * 1.55, cx + r * 0.65, cy - r * 0.95), look.hair)
            p.rect((cx - r * 1.0, cy - r * 0.55, cx + r * 1.0, cy - r * 0.35), look.second, None)
    if "crown" in look.extras:
        p.poly([(cx - r * 0.7, cy - r * 0.8), (cx - r * 0.7, cy - r * 1.45), (cx - r * 0.35, cy - r * 1.1),
                (cx, cy - r * 1.6), (cx + r * 0.35, cy - r * 1.1), (cx + r * 0.7, cy - r * 1.45),
                (cx + r * 0.7, cy - r * 0.8)], "#f5c518")
    # the face looks left: one big eye near the front, a brow and a mouth
    ex, ey = cx - r * 0.45, cy + r * 0.02
    if look.head == "skull":
        p.ellipse((ex - r * 0.28, ey - r * 0.25, ex + r * 0.22, ey + r * 0.28), "#2a1a1a", None)
        p.ellipse((ex + r * 0.4, ey - r * 0.22, ex + r * 0.82, ey + r * 0.22), "#2a1a1a", None)
        p.ellipse((ex - r * 0.1, ey - r * 0.08, ex + r * 0.05, ey + r * 0.08), "#ff4040", None)
        for k in range(4):
            x = cx - r * 0.75 + k * r * 0.28
            p.line([(x, cy + r * 0.55), (x, cy + r * 0.8)], INK, 1.5 * s)
    else:
        white = "#ffffff" if look.head != "goblin" else "#fff6a0"
        p.ellipse((ex - r * 0.24, ey - r * 0.3, ex + r * 0.22, ey + r * 0.26), white, INK, 1.5 * s)
        p.ellipse((ex - r * 0.2, ey - r * 0.15, ex + r * 0.02, ey + r * 0.14), look.eye, None)
        p.ellipse((ex - r * 0.14, ey - r * 0.12, ex - r * 0.06, ey - r * 0.04), "#ffffff", None)
        p.line([(ex - r * 0.3, ey - r * 0.42), (ex + r * 0.25, ey - r * 0.36)], INK, 2 * s)
        if look.head not in ("tiger", "hood"):
            p.line([(cx - r * 0.75, cy + r * 0.5), (cx - r * 0.4, cy + r * 0.55)], INK, 1.5 * s)
    if "goggles" in look.extras:
        p.rect((cx - r * 1.0, cy - r * 0.45, cx + r * 0.95, cy - r * 0.25), "#6b4f2a", None)
        p.ellipse((cx - r * 0.85, cy - r * 0.65, cx - r * 0.2, cy - r * 0.05), "#9fe3ff")
    return shade(p.image())


def torso(look: Look, s=1.0):
    W, H = _s(48 * look.bulk, s), _s(58, s)
    p = Pen(W, H)
    top, bot = _s(3, s), H - _s(3, s)
    lw, rw = _s(4, s), W - _s(4, s)
    p.poly([(lw + _s(3, s), top), (rw - _s(3, s), top), (rw, bot), (lw, bot)], look.main)
    # collar and belt in the second colour, a chest emblem
    p.rect((lw + _s(6, s), top, rw - _s(6, s), top + _s(8, s)), look.second, INK, 1.5 * s, radius=_s(3, s))
    p.rect((lw, bot - _s(11, s), rw, bot - _s(3, s)), darker(look.main, 0.45), INK, 1.5 * s)
    p.rect((W * 0.5 - _s(5, s), bot - _s(12, s), W * 0.5 + _s(5, s), bot - _s(2, s)), look.second, INK, 1.5 * s)
    p.ellipse((W * 0.42 - _s(6, s), H * 0.33, W * 0.42 + _s(6, s), H * 0.33 + _s(12, s)), lighter(look.second, 0.2), INK, 1.5 * s)
    return shade(p.image())


def arm(look: Look, s=1.0, back=False):
    W, H = _s(18, s), _s(50, s)
    p = Pen(W, H)
    sleeve = darker(look.main, 0.25) if back else look.main
    p.rect((_s(2, s), _s(2, s), W - _s(2, s), H - _s(12, s)), sleeve, radius=_s(7, s))
    p.rect((_s(2, s), H * 0.52, W - _s(2, s), H * 0.62), look.second, INK, 1.5 * s)
    skin = "#f4f1ea" if look.head == "tiger" else ("#ece6d6" if look.head == "skull" else look.skin)
    p.ellipse((_s(1, s), H - _s(18, s), W - _s(1, s), H - _s(1, s)), skin)
    return shade(p.image())


def leg(look: Look, s=1.0, back=False):
    W, H = _s(20, s), _s(52, s)
    p = Pen(W, H)
    pants = darker(look.main, 0.55) if back else darker(look.main, 0.4)
    p.rect((_s(3, s), _s(1, s), W - _s(3, s), H - _s(10, s)), pants, radius=_s(6, s))
    boot = darker(look.second, 0.5)
    p.rect((_s(1, s), H - _s(16, s), W - _s(2, s), H - _s(2, s)), boot, radius=_s(4, s))
    p.rect((0, H - _s(8, s), W * 0.55, H - _s(2, s)), boot, INK, 1.5 * s, radius=_s(2, s))
    return shade(p.image())


def weapon(kind, look: Look, s=1.0):
    """The weapon picture drawn upright (pointing +y) and the grip's position
    relative to the picture's centre, y up: the attachment goes at -grip."""
    m = look.metal
    if kind == "katana":
        W, H = _s(16, s), _s(84, s)
        p = Pen(W, H)
        p.poly([(W * 0.5, 1), (W - _s(3, s), _s(14, s)), (W - _s(3, s), H - _s(22, s)), (_s(3, s), H - _s(22, s)),
                (_s(3, s), _s(10, s))], lighter(m, 0.3))
        p.rect((0, H - _s(24, s), W, H - _s(19, s)), look.second, INK, 1.5 * s)
        p.rect((_s(4, s), H - _s(19, s), W - _s(4, s), H - 1), "#5a2d1a", INK, 1.5 * s)
        grip = (0, -H * 0.5 + _s(10, s))
    elif kind == "dagger":
        W, H = _s(14, s), _s(44, s)
        p = Pen(W, H)
        p.poly([(W * 0.5, 1), (W - _s(2, s), _s(18, s)), (W - _s(3, s), H - _s(15, s)), (_s(3, s), H - _s(15, s)),
                (_s(2, s), _s(18, s))], lighter(m, 0.2))
        p.rect((0, H - _s(16, s), W, H - _s(12, s)), look.second, INK, 1.5 * s)
        p.rect((_s(4, s), H - _s(12, s), W - _s(4, s), H - 1), "#3a2530", INK, 1.5 * s)
        grip = (0, -H * 0.5 + _s(7, s))
    elif kind == "hammer":
        W, H = _s(40, s), _s(76, s)
        p = Pen(W, H)
        p.rect((W * 0.5 - _s(4, s), _s(14, s), W * 0.5 + _s(4, s), H - 1), "#7a5230")
        p.rect((_s(2, s), _s(2, s), W - _s(2, s), _s(28, s)), look.metal, radius=_s(4, s))
        p.rect((W * 0.5 - _s(7, s), _s(8, s), W * 0.5 + _s(7, s), _s(22, s)), look.second, INK, 1.5 * s)
        grip = (0, -H * 0.5 + _s(10, s))
    elif kind == "staff":
        W, H = _s(30, s), _s(96, s)
        p = Pen(W, H)
        p.rect((W * 0.5 - _s(3, s), _s(18, s), W * 0.5 + _s(3, s), H - 1), "#8a6a4a")
        p.poly([(W * 0.5, 0), (W - _s(3, s), _s(14, s)), (W * 0.5, _s(30, s)), (_s(3, s), _s(14, s))], look.second)
        p.ellipse((W * 0.5 - _s(5, s), _s(9, s), W * 0.5 + _s(5, s), _s(19, s)), "#ffffff", None)
        grip = (0, -H * 0.5 + _s(30, s))
    elif kind == "claw":
        W, H = _s(30, s), _s(30, s)
        p = Pen(W, H)
        for k in range(3):
            x = _s(5 + 9 * k, s)
            p.poly([(x, H - _s(8, s)), (x + _s(3, s), 1), (x + _s(7, s), H - _s(8, s))], lighter(m, 0.3))
        p.rect((_s(2, s), H - _s(10, s), W - _s(2, s), H - 1), look.second, radius=_s(3, s))
        grip = (0, -H * 0.5 + _s(5, s))
    elif kind == "club":
        W, H = _s(28, s), _s(64, s)
        p = Pen(W, H)
        p.poly([(W * 0.5 - _s(4, s), H - 1), (_s(2, s), _s(8, s)), (W * 0.5, 1), (W - _s(2, s), _s(8, s)),
                (W * 0.5 + _s(4, s), H - 1)], "#9a6a3a")
        for k in range(3):
            y = _s(10 + 11 * k, s)
            p.poly([(W * 0.2, y), (1, y + _s(4, s)), (W * 0.2, y + _s(7, s))], "#d8d8d0", INK, 1.2 * s)
        grip = (0, -H * 0.5 + _s(8, s))
    elif kind == "wrench":
        W, H = _s(34, s), _s(78, s)
        p = Pen(W, H)
        p.rect((W * 0.5 - _s(5, s), _s(20, s), W * 0.5 + _s(5, s), H - 1), look.metal, radius=_s(3, s))
        p.ellipse((_s(2, s), _s(2, s), W - _s(2, s), _s(32, s)), look.metal)
        p.rect((W * 0.5 - _s(6, s), 0, W * 0.5 + _s(6, s), _s(14, s)), (0, 0, 0, 0), None)
        p.rect((W * 0.5 - _s(5, s), H - _s(22, s), W * 0.5 + _s(5, s), H - 1), "#b8733a", INK, 1.5 * s)
        grip = (0, -H * 0.5 + _s(10, s))
    elif kind == "axe":
        W, H = _s(40, s), _s(72, s)
        p = Pen(W, H)
        p.rect((W * 0.5 - _s(3, s), _s(6, s), W * 0.5 + _s(3, s), H - 1), "#6a4a2a")
        p.poly([(W * 0.5, _s(6, s)), (_s(2, s), _s(2, s)), (_s(5, s), _s(34, s)), (W * 0.5, _s(26, s))], lighter(m, 0.2))
        grip = (0, -H * 0.5 + _s(8, s))
    elif kind == "spear":
        W, H = _s(18, s), _s(110, s)
        p = Pen(W, H)
        p.rect((W * 0.5 - _s(2.5, s), _s(20, s), W * 0.5 + _s(2.5, s), H - 1), "#7a5a3a")
        p.poly([(W * 0.5, 0), (W - _s(2, s), _s(22, s)), (_s(2, s), _s(22, s))], lighter(m, 0.2))
        p.rect((W * 0.5 - _s(5, s), _s(20, s), W * 0.5 + _s(5, s), _s(26, s)), look.second, INK, 1.2 * s)
        grip = (0, -H * 0.5 + _s(40, s))
    elif kind == "bow":
        W, H = _s(26, s), _s(80, s)
        p = Pen(W, H)
        p.arc((-W * 0.2, _s(2, s), W - _s(3, s), H - _s(2, s)), 270, 90, "#8a5a2a", 5 * s)
        p.line([(W * 0.35, _s(5, s)), (W * 0.35, H - _s(5, s))], "#f0f0f0", 1.2 * s)
        grip = (W * 0.25, 0)
    else:
        return None, (0, 0)
    return shade(p.image()), grip


def shield(look: Look, s=1.0):
    W, H = _s(34, s), _s(42, s)
    p = Pen(W, H)
    p.poly([(_s(2, s), _s(2, s)), (W - _s(2, s), _s(2, s)), (W - _s(2, s), H * 0.55), (W * 0.5, H - _s(2, s)),
            (_s(2, s), H * 0.55)], look.metal)
    p.poly([(W * 0.5, _s(7, s)), (W * 0.5 + _s(4, s), H * 0.45), (W * 0.5, H - _s(10, s)),
            (W * 0.5 - _s(4, s), H * 0.45)], look.second, None)
    p.line([(W * 0.25, H * 0.35), (W * 0.75, H * 0.35)], look.second, 3 * s)
    return shade(p.image())


def cape(color, s=1.0):
    W, H = _s(40, s), _s(66, s)
    p = Pen(W, H)
    p.poly([(_s(8, s), _s(2, s)), (W - _s(8, s), _s(2, s)), (W - _s(2, s), H - _s(4, s)), (W * 0.6, H - _s(10, s)),
            (W * 0.35, H - _s(2, s)), (_s(2, s), H - _s(8, s))], darker(color, 0.15))
    return shade(p.image())


def gear(color, radius, teeth=8):
    import math
    W = int(radius * 2 + 8)
    p = Pen(W, W)
    c = W / 2
    pts = []
    for k in range(teeth * 2):
        a = math.pi * k / teeth
        rr = radius if k % 2 == 0 else radius * 0.78
        pts.append((c + rr * math.cos(a), c + rr * math.sin(a)))
    p.poly(pts, color)
    p.ellipse((c - radius * 0.3, c - radius * 0.3, c + radius * 0.3, c + radius * 0.3), darker(color, 0.4))
    return shade(p.image())


def beast_body(color, belly, w, h, stripes=None, carapace=False):
    p = Pen(w, h)
    if carapace:
        p.ellipse((2, 2, w - 2, h - 2), color)
        p.line([(w * 0.5, 4), (w * 0.5, h - 4)], INK, 2.5)
        p.arc((w * 0.12, h * 0.15, w * 0.88, h * 1.3), 200, 340, lighter(color, 0.4), 3)
    else:
        p.ellipse((2, 2, w - 2, h - 2), color)
        p.ellipse((w * 0.2, h * 0.5, w * 0.8, h - 4), belly, None)
        if stripes:
            for k in range(4):
                x = w * (0.3 + 0.13 * k)
                p.line([(x, 4), (x - 5, h * 0.4)], stripes, 3)
    return shade(p.image())


def beast_leg(color, hoof, w, h):
    p = Pen(w, h)
    p.rect((2, 1, w - 2, h - 6), color, radius=int(w * 0.4))
    p.rect((1, h - 12, w - 1, h - 1), hoof, radius=3)
    return shade(p.image())


def beast_head(color, w, h, kind="horse", eye="#1a1a1a"):
    p = Pen(w, h)
    if kind == "wolf":
        # pricked ears behind the brow, a long snout to the front and a bared fang
        p.poly([(w * 0.6, h * 0.34), (w * 0.76, 1), (w * 0.9, h * 0.36)], darker(color, 0.2))
        p.poly([(w * 0.42, h * 0.32), (w * 0.52, 1), (w * 0.7, h * 0.3)], color)
        p.poly([(w * 0.5, h * 0.28), (w * 0.53, h * 0.1), (w * 0.62, h * 0.27)], "#e8a0a8", None)
        p.ellipse((w * 0.34, h * 0.16, w - 2, h * 0.84), color)
        p.poly([(w * 0.5, h * 0.34), (w * 0.04, h * 0.5), (2, h * 0.64), (w * 0.18, h * 0.78), (w * 0.52, h * 0.8)],
               color)
        p.line([(w * 0.06, h * 0.68), (w * 0.36, h * 0.7)], INK, 1.5)
        p.poly([(w * 0.22, h * 0.68), (w * 0.26, h * 0.84), (w * 0.3, h * 0.68)], "#fffbe6", INK, 1)
        p.ellipse((1, h * 0.46, w * 0.1, h * 0.58), INK, None)
        p.ellipse((w * 0.44, h * 0.36, w * 0.6, h * 0.48), eye, INK, 1.5)
        p.ellipse((w * 0.47, h * 0.38, w * 0.51, h * 0.46), INK, None)
    elif kind == "beetle":
        p.ellipse((w * 0.25, h * 0.2, w - 2, h - 4), color)
        p.poly([(w * 0.35, h * 0.45), (2, h * 0.1), (w * 0.12, h * 0.5)], "#e9e0c0")
        p.poly([(w * 0.35, h * 0.7), (2, h * 0.95), (w * 0.15, h * 0.6)], "#e9e0c0")
        p.ellipse((w * 0.38, h * 0.38, w * 0.52, h * 0.52), "#ff3b3b", None)
        p.ellipse((w * 0.58, h * 0.34, w * 0.7, h * 0.46), "#ff3b3b", None)
    else:
        p.ellipse((w * 0.25, 2, w - 2, h * 0.75), color)
        p.rect((2, h * 0.35, w * 0.6, h - 3), color, radius=int(h * 0.2))
        p.ellipse((w * 0.45, h * 0.18, w * 0.62, h * 0.36), "#ffffff", INK, 1.5)
        p.ellipse((w * 0.47, h * 0.22, w * 0.55, h * 0.32), eye, None)
        p.ellipse((w * 0.08, h * 0.7, w * 0.18, h * 0.8), INK, None)
    return shade(p.image())


def bushy_tail(color, w, h):
    """A wolf's tail: thick, raised up and back, with a pale tip."""
    p = Pen(w, h)
    p.poly([(2, h * 0.62), (w * 0.3, h * 0.3), (w * 0.62, h * 0.1), (w - 2, 2), (w * 0.88, h * 0.3),
            (w * 0.6, h * 0.62), (w * 0.28, h - 2)], color)
    p.poly([(w * 0.78, h * 0.06), (w - 2, 2), (w * 0.9, h * 0.26), (w * 0.74, h * 0.34)], lighter(color, 0.55), None)
    p.line([(w * 0.2, h * 0.62), (w * 0.55, h * 0.36)], darker(color, 0.3), 1.5)
    return shade(p.image())


def tail(color, w, h):
    p = Pen(w, h)
    p.poly([(2, h * 0.3), (w * 0.5, 2), (w - 2, h * 0.45), (w * 0.65, h - 2), (w * 0.3, h * 0.55)], color)
    return shade(p.image())


def slash(color, w=90, h=90):
    """A crescent swoosh for melee swings."""
    p = Pen(w, h)
    c = rgba(color)
    p.pieslice((2, 2, w - 2, h - 2), 100, 260, c, None)
    p.pieslice((w * 0.22, 4, w - 2, h - 4), 90, 270, (0, 0, 0, 0), None)
    img = p.image()
    # carve the inner part out for a crescent
    inner = Pen(w, h)
    inner.ellipse((w * 0.24, 6, w + w * 0.1, h - 6), (255, 255, 255, 255), None)
    mask = inner.image().getchannel("A")
    a = img.getchannel("A")
    a = Image.composite(Image.new("L", img.size, 0), a, mask)
    img.putalpha(a)
    return img


def aura(color, w=120, h=160):
    from PIL import ImageFilter
    p = Pen(w, h)
    c = rgba(color, 150)
    p.ellipse((8, 8, w - 8, h - 8), c, None)
    img = p.image().filter(ImageFilter.GaussianBlur(10))
    return img
