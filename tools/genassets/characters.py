"""Rigged characters: the humanoid rig (heroes, most monsters and bosses) and
the beast rig (centaur, crypt lord), with every animation the run plays.

Animation lengths (seconds), chosen for play and listed in docs/art.md."""
import math

import parts
from rig import Skeleton, fade, hexcolor
from canvas import rgba

WALK = 0.5
SPRINT = 0.36
WAIT = 1.2
ATK1 = 0.36
ATK2 = 1.0
DIE = 0.8
LIVE = 0.8
SINCE = 0.6
WIN = 1.0
MONSTER_WALK = 0.6
MONSTER_WAIT = 1.0
MONSTER_ATK1 = 0.4

HERO_ANIMS = ("Walk", "Atk1", "Atk2", "Die", "Live", "Since", "Sprint", "Win", "Wait")
MONSTER_ANIMS = ("Wait", "Atk1", "Die", "Walk", "Atk2")


def _rot(v, deg):
    a = math.radians(deg)
    return (v[0] * math.cos(a) - v[1] * math.sin(a), v[0] * math.sin(a) + v[1] * math.cos(a))


def humanoid(look: parts.Look, accent):
    """The rig and its set-up pose; animations are added by the callers."""
    s = look.size
    sk = Skeleton(width=90 * s, height=165 * s)
    sk.bone("hip", "root", 0, 48 * s)
    sk.bone("torso", "hip", 0, 0, 50 * s)
    sk.bone("head", "torso", 0, 52 * s, 40 * s)
    sk.bone("arm_b", "torso", 7 * s, 46 * s, 40 * s)
    sk.bone("arm_f", "torso", -7 * s, 46 * s, 40 * s)
    sk.bone("hand_f", "arm_f", 0, -38 * s)
    sk.bone("hand_b", "arm_b", 0, -38 * s)
    sk.bone("leg_b", "hip", 6 * s, 0, 48 * s)
    sk.bone("leg_f", "hip", -6 * s, 0, 48 * s)
    sk.bone("fx", "root", -62 * s, 62 * s)
    sk.bone("aura", "root", 0, 78 * s)

    sk.slot("aura", "aura", parts.aura(accent, int(120 * s), int(170 * s)), visible=False)
    if look.cape:
        sk.bone("cape", "torso", 6 * s, 48 * s)
        sk.slot("cape", "cape", parts.cape(look.cape, s), 5 * s, -28 * s)
    sk.slot("arm_b", "arm_b", parts.arm(look, s, back=True), 0, -18 * s)
    if look.offhand == "shield":
        sk.slot("offhand", "hand_b", parts.shield(look, s), -4 * s, 2 * s)
    elif look.offhand == "dagger":
        img, grip = parts.weapon("dagger", look, s)
        cx, cy = _rot((-grip[0], -grip[1]), 70)
        sk.slot("offhand", "hand_b", img, cx, cy, 70)
    sk.slot("leg_b", "leg_b", parts.leg(look, s, back=True), 0, -24 * s)
    sk.slot("leg_f", "leg_f", parts.leg(look, s), 0, -24 * s)
    sk.slot("torso", "torso", parts.torso(look, s), 0, 27 * s)
    sk.slot("head", "head", parts.head(look, s), 0, 22 * s)
    sk.slot("arm_f", "arm_f", parts.arm(look, s), 0, -18 * s)
    img, grip = parts.weapon(look.weapon, look, s)
    if img is not None:
        tilt = 0 if look.weapon == "bow" else 55
        cx, cy = _rot((-grip[0], -grip[1]), tilt)
        sk.slot("weapon", "hand_f", img, cx, cy, tilt)
    sk.slot("fx", "fx", parts.slash(accent, int(90 * s), int(100 * s)), 0, 0, visible=False)
    return sk


# -- humanoid animations -----------------------------------------------------

def _loop(anim, bone, kind, period, values, *, x=False):
    """Keys evenly spread over one period that return to the first value."""
    n = len(values)
    keys = [(period * k / n, *((v,) if not isinstance(v, tuple) else v)) for k, v in enumerate(values)]
    keys.append((period, *((values[0],) if not isinstance(values[0], tuple) else values[0])))
    getattr(anim, kind)(bone, keys)


def walk(sk, name="Walk", period=WALK, swing=25, lean=4, bob=3):
    a = sk.anim(name)
    _loop(a, "leg_f", "rotate", period, [-swing, swing])
    _loop(a, "leg_b", "rotate", period, [swing, -swing])
    _loop(a, "arm_f", "rotate", period, [swing * 0.7, -swing * 0.7])
    _loop(a, "arm_b", "rotate", period, [-swing * 0.7, swing * 0.7])
    _loop(a, "hip", "move", period, [(0, 0), (0, bob), (0, 0), (0, bob)])
    a.rotate("torso", [(0, lean), (period, lean)])
    a.rotate("head", [(0, -lean * 0.5), (period, -lean * 0.5)])
    return a


def wait(sk, name="Wait", period=WAIT):
    a = sk.anim(name)
    a.scale("torso", [(0, 1, 1), (period / 2, 1.02, 1.035), (period, 1, 1)])
    a.rotate("head", [(0, 0), (period / 2, -4), (period, 0)])
    a.rotate("arm_f", [(0, 0), (period / 2, -6), (period, 0)])
    a.rotate("arm_b", [(0, 0), (period / 2, 5), (period, 0)])
    a.move("hip", [(0, 0, 0), (period / 2, 0, -1.5), (period, 0, 0)])
    return a


def melee_attack(sk, name="Atk1", length=ATK1, event=None):
    a = sk.anim(name)
    t1, t2 = length * 0.33, length * 0.6
    a.rotate("arm_f", [(0, 0), (t1, 150), (t2, -75), (length, 0)])
    a.rotate("arm_b", [(0, 0), (t1, -30), (t2, 30), (length, 0)])
    a.rotate("torso", [(0, 0), (t1, -10), (t2, 16), (length, 0)])
    a.move("hip", [(0, 0, 0), (t2, -10, 0), (length, 0, 0)])
    a.attach("fx", [(0, None), (t1 + 0.03, "fx"), (length - 0.02, None)])
    a.color("fx", [(t1 + 0.03, fade(1)), (length - 0.02, fade(0))])
    a.scale("fx", [(t1, 0.6, 0.6), (t2, 1.15, 1.15), (length, 1.25, 1.25)])
    if event:
        a.event(t2 - 0.04, event)
    return a


def cast_attack(sk, name="Atk1", length=ATK1, event=None):
    """A ranged attack: the front arm thrusts forward and the weapon glows."""
    a = sk.anim(name)
    t1, t2 = length * 0.35, length * 0.55
    a.rotate("arm_f", [(0, 0), (t1, 40), (t2, -95), (length, 0)])
    a.rotate("torso", [(0, 0), (t1, -8), (t2, 10), (length, 0)])
    a.color("weapon", [(0, "ffffffff"), (t2, "fff49aff"), (length, "ffffffff")])
    a.attach("aura", [(0, None), (t1, "aura"), (length, None)])
    a.color("aura", [(t1, fade(0.2)), (t2, fade(0.9)), (length, fade(0))])
    if event:
        a.event(t2, event)
    return a


def skill_cast(sk, name="Atk2", length=ATK2, events=(("shan", 0.3), ("Atk2", 0.55))):
    a = sk.anim(name)
    a.rotate("arm_f", [(0, 0), (0.3, 165), (0.5, 175), (0.6, -80), (0.8, -60), (length, 0)])
    a.rotate("arm_b", [(0, 0), (0.3, -150), (0.6, 40), (length, 0)])
    a.rotate("torso", [(0, 0), (0.3, -12), (0.6, 18), (0.8, 12), (length, 0)])
    a.move("hip", [(0, 0, 0), (0.3, 0, 14), (0.5, 0, 18), (0.62, -14, 0), (length, 0, 0)])
    a.scale("hip", [(0, 1, 1), (0.3, 1.08, 1.08), (0.62, 1, 1)])
    a.attach("aura", [(0, "aura"), (length, None)])
    a.color("aura", [(0, fade(0)), (0.3, fade(1)), (0.6, fade(0.8)), (length - 0.01, fade(0))])
    a.scale("aura", [(0, 0.6, 0.6), (0.3, 1.2, 1.2), (0.6, 1.4, 1.4)])
    a.attach("fx", [(0, None), (0.52, "fx"), (0.85, None)])
    a.color("fx", [(0.52, fade(1)), (0.85, fade(0))])
    a.scale("fx", [(0.5, 0.8, 0.8), (0.7, 1.6, 1.6)])
    for ev, t in events:
        a.event(t, ev)
    return a


LYING = (-86, 26, -30)  # hip rotation and offset of a body lying on its back


def die(sk, name="Die", length=DIE, grey=False):
    a = sk.anim(name)
    rot, dx, dy = LYING
    a.rotate("hip", [(0, 0), (0.15, 10), (length * 0.7, rot), (length, rot)])
    a.move("hip", [(0, 0, 0), (0.15, 6, 4), (length * 0.7, dx, dy), (length, dx, dy)])
    a.rotate("head", [(0, 0), (0.15, 18), (length * 0.7, 8)])
    a.rotate("arm_f", [(0, 0), (0.15, 60), (length * 0.7, 110)])
    a.rotate("arm_b", [(0, 0), (0.15, 40), (length * 0.7, 80)])
    a.rotate("leg_f", [(0, 0), (length * 0.7, -25)])
    if grey:
        for slot in ("torso", "head", "arm_f", "arm_b", "leg_f", "leg_b"):
            a.color(slot, [(0, "ffffffff"), (length, "9a9a9aff")])
    return a


def rise(sk, name="Live", length=LIVE):
    """Kneels, gathers a golden glow and stands up again."""
    a = sk.anim(name)
    a.move("hip", [(0, 0, -18), (0.45, 0, -12), (0.65, 0, 6), (length, 0, 0)])
    a.rotate("leg_f", [(0, -70), (0.45, -60), (0.65, 0)])
    a.rotate("leg_b", [(0, 40), (0.45, 35), (0.65, 0)])
    a.rotate("torso", [(0, 20), (0.45, 10), (0.65, -6), (length, 0)])
    a.rotate("arm_f", [(0, -30), (0.5, 170), (length, 0)])
    a.rotate("arm_b", [(0, 20), (0.5, -160), (length, 0)])
    a.attach("aura", [(0, "aura"), (length, None)])
    a.color("aura", [(0, fade(0)), (0.5, fade(1)), (length - 0.01, fade(0))])
    a.scale("aura", [(0, 0.5, 0.5), (0.5, 1.3, 1.3)])
    return a


def get_up(sk, name="Since", length=SINCE):
    """From lying on the back (the end of "Die") up into a running stance."""
    a = sk.anim(name)
    rot, dx, dy = LYING
    a.rotate("hip", [(0, rot), (length * 0.7, 6), (length, 0)])
    a.move("hip", [(0, dx, dy), (length * 0.5, dx * 0.4, 10), (length * 0.7, 0, 4), (length, 0, 0)])
    a.rotate("arm_f", [(0, 110), (length * 0.7, -20), (length, 0)])
    a.rotate("arm_b", [(0, 80), (length * 0.7, 20), (length, 0)])
    a.attach("aura", [(0, "aura"), (length, None)])
    a.color("aura", [(0, fade(0.2)), (length * 0.6, fade(0.9)), (length - 0.01, fade(0))])
    return a


def win(sk, name="Win", length=WIN):
    a = sk.anim(name)
    a.move("hip", [(0, 0, 0), (0.12, 0, -8), (0.35, 0, 42), (0.6, 0, 0), (0.7, 0, -5), (length, 0, 0)])
    a.rotate("arm_f", [(0, 0), (0.3, 170), (length, 165)])
    a.rotate("arm_b", [(0, 0), (0.3, -120), (length, -30)])
    a.rotate("leg_f", [(0, 0), (0.35, -35), (0.6, 0)])
    a.rotate("leg_b", [(0, 0), (0.35, 25), (0.6, 0)])
    a.attach("aura", [(0, None), (0.3, "aura"), (length, None)])
    a.color("aura", [(0.3, fade(0)), (0.5, fade(0.9)), (length - 0.01, fade(0))])
    return a


def sprint(sk, name="Sprint", period=SPRINT):
    a = walk(sk, name, period, swing=45, lean=16, bob=5)
    a.rotate("arm_f", [(0, 70), (period / 2, 40), (period, 70)])
    return a


def hero_skeleton(look, accent, ranged, shoot_event):
    sk = humanoid(look, accent)
    walk(sk)
    wait(sk)
    sprint(sk)
    if ranged:
        cast_attack(sk, event="Atk1" if shoot_event else None)
    else:
        melee_attack(sk, event="Atk1" if shoot_event else None)
    skill_cast(sk)
    die(sk)
    rise(sk)
    get_up(sk)
    win(sk)
    return sk


def monster_skeleton(look, accent, boss=False, ranged=False):
    sk = humanoid(look, accent)
    walk(sk, "Walk", MONSTER_WALK, swing=22, lean=6)
    wait(sk, "Wait", MONSTER_WAIT)
    (cast_attack if ranged else melee_attack)(sk, "Atk1", MONSTER_ATK1)
    skill_cast(sk, "Atk2", ATK2, events=())
    die(sk, "Die", DIE, grey=True)
    return sk


# -- beasts ---------------------------------------------------------------------

def beast_skeleton(kind, look, accent):
    """A four-legged body (a spider's eight; a beetle, horse or wolf its own head);
    a centaur carries a humanoid torso on its front."""
    s = look.size
    sk = Skeleton(width=150 * s, height=170 * s)
    body_y = 58 * s
    sk.bone("hip", "root", 0, body_y)
    sk.bone("body", "hip", 0, 0)
    legs = [("leg_bb", 30), ("leg_bf", -30), ("leg_fb", 42), ("leg_ff", -18)]
    if kind == "spider":  # eight legs: two more pairs behind and in front
        legs = [("leg_bb", 36), ("leg_bf", -36), ("leg_bm", 12), ("leg_fm", -12),
                ("leg_fb", 48), ("leg_ff", -24), ("leg_fc", 24), ("leg_fd", 0)]
    carapace = kind in ("beetle", "spider")
    main = look.main if carapace else look.second
    sk.bone("aura", "root", 0, 80 * s)
    sk.slot("aura", "aura", parts.aura(accent, int(170 * s), int(160 * s)), visible=False)
    sk.bone("tail", "body", 44 * s, 10 * s)
    # a horse's tail (and its mane, below) take the look's main colour: a burning one for a fiery steed
    if kind == "wolf":
        sk.slot("tail", "tail", parts.bushy_tail(main, int(52 * s), int(46 * s)), 22 * s, 10 * s)
    elif kind != "spider":
        sk.slot("tail", "tail", parts.tail(look.main if kind == "horse" else main, int(36 * s), int(40 * s)),
                14 * s, 6 * s)
    leg_w = int((10 if kind == "spider" else 16) * s)
    foot = parts.darker(main, 0.5) if carapace or kind == "wolf" else "#4a3424"
    leg_img = parts.beast_leg(parts.darker(main, 0.15), foot, leg_w, int(46 * s))
    leg_front = parts.beast_leg(main, foot, leg_w, int(46 * s))
    half = len(legs) // 2
    for name, x in legs[:half]:
        sk.bone(name, "hip", x * s, -6 * s)
        sk.slot(name, name, leg_img, 0, -20 * s, attachment="leg_back")
    sk.slot("body", "body", parts.beast_body(main, parts.lighter(main, 0.4), int(110 * s), int(56 * s),
                                             carapace=carapace), 0, 4 * s)
    for name, x in legs[half:]:
        sk.bone(name, "hip", (x - 12) * s, -6 * s)
        sk.slot(name, name, leg_front, 0, -20 * s, attachment="leg_front")
    sk.bone("fx", "root", -90 * s, 70 * s)
    if kind == "centaur":
        sk.bone("torso", "body", -36 * s, 18 * s)
        sk.slot("torso", "torso", parts.torso(look, s), 0, 27 * s)
        sk.bone("head", "torso", 0, 52 * s)
        sk.slot("head", "head", parts.head(look, s), 0, 22 * s)
        sk.bone("arm_f", "torso", -7 * s, 46 * s)
        sk.bone("hand_f", "arm_f", 0, -38 * s)
        sk.slot("arm_f", "arm_f", parts.arm(look, s), 0, -18 * s)
        img, grip = parts.weapon(look.weapon, look, s)
        tilt = 0 if look.weapon == "bow" else 55
        cx, cy = _rot((-grip[0], -grip[1]), tilt)
        sk.slot("weapon", "hand_f", img, cx, cy, tilt)
        swing_bone = "arm_f"
    else:
        sk.bone("head", "body", -56 * s, 6 * s)
        head_kind = "beetle" if carapace else ("wolf" if kind == "wolf" else "horse")
        sk.slot("head", "head", parts.beast_head(look.main if carapace else main, int(64 * s), int(56 * s),
                                                 head_kind, look.eye), -14 * s, 0)
        if kind == "horse":
            sk.slot("mane", "head", parts.tail(look.main, int(34 * s), int(44 * s)), 18 * s, 28 * s, -30)
        swing_bone = "head"
    sk.slot("fx", "fx", parts.slash(accent, int(100 * s), int(110 * s)), 0, 0, visible=False)

    def gait(name, period, swing):
        a = sk.anim(name)
        for i, (leg, _) in enumerate(legs):
            sign = 1 if i % 2 == 0 else -1
            _loop(a, leg, "rotate", period, [sign * swing, -sign * swing])
        _loop(a, "hip", "move", period, [(0, 0), (0, 3 * s), (0, 0), (0, 3 * s)])
        _loop(a, "tail", "rotate", period, [10, -10])
        return a

    gait("Walk", MONSTER_WALK, 24)
    w = sk.anim("Wait")
    w.scale("body", [(0, 1, 1), (MONSTER_WAIT / 2, 1.02, 1.04), (MONSTER_WAIT, 1, 1)])
    w.rotate("tail", [(0, 0), (MONSTER_WAIT / 2, 14), (MONSTER_WAIT, 0)])
    w.rotate(swing_bone, [(0, 0), (MONSTER_WAIT / 2, -5), (MONSTER_WAIT, 0)])
    a1 = sk.anim("Atk1")
    L = MONSTER_ATK1
    a1.rotate(swing_bone, [(0, 0), (L * 0.35, 120 if kind == "centaur" else 25), (L * 0.6, -70 if kind == "centaur" else -20), (L, 0)])
    a1.move("hip", [(0, 0, 0), (L * 0.35, 10, 0), (L * 0.6, -18, 0), (L, 0, 0)])
    a1.attach("fx", [(0, None), (L * 0.4, "fx"), (L - 0.02, None)])
    a1.color("fx", [(L * 0.4, fade(1)), (L - 0.02, fade(0))])
    a2 = sk.anim("Atk2")
    a2.rotate("body", [(0, 0), (0.3, -14), (0.55, 6), (ATK2, 0)])
    a2.move("hip", [(0, 0, 0), (0.3, 12, 10), (0.55, -16, 0), (ATK2, 0, 0)])
    a2.rotate("leg_ff", [(0, 0), (0.3, -50), (0.55, 10), (ATK2, 0)])
    a2.rotate("leg_fb", [(0, 0), (0.3, -40), (0.55, 10), (ATK2, 0)])
    a2.rotate(swing_bone, [(0, 0), (0.3, 140 if kind == "centaur" else 30), (0.55, -60 if kind == "centaur" else -25), (ATK2, 0)])
    a2.attach("aura", [(0, "aura"), (ATK2, None)])
    a2.color("aura", [(0, fade(0)), (0.3, fade(1)), (ATK2 - 0.01, fade(0))])
    a2.attach("fx", [(0, None), (0.5, "fx"), (0.8, None)])
    a2.color("fx", [(0.5, fade(1)), (0.8, fade(0))])
    d = sk.anim("Die")
    d.rotate("hip", [(0, 0), (0.2, -8), (DIE * 0.7, 25), (DIE, 25)])
    d.move("hip", [(0, 0, 0), (0.2, 4, 6), (DIE * 0.7, 10, -30 * s), (DIE, 10, -30 * s)])
    for leg, _ in legs:
        d.rotate(leg, [(0, 0), (DIE * 0.7, 70)])
    for slot in ["body", "head"] + [leg for leg, _ in legs] + (["tail"] if kind != "spider" else []):
        d.color(slot, [(0, "ffffffff"), (DIE, "9a9a9aff")])
    return sk


def tint_hex(color, alpha=1.0):
    return hexcolor(rgba(color), alpha)
