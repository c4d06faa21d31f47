"""The sprite sheets: icons ("%d.png" for every picture id the tables name,
quality and gem frames, the skill button), shop pictures, stage-map icons,
the blade light and the three run backgrounds."""
import math
import sys

from PIL import Image, ImageFilter

import designs
import effects
import parts
from canvas import INK, Pen, centered, darker, fit_text, glow, lighter, rgba, shade, text_image
from packer import write_sheet
from symbols import symbol

ICON = 80
QUALITY_COLORS = ["#d5d8dc", "#58d68d", "#5dade2", "#af7ac5", "#f5b041", "#ec7063", "#f4d03f", "#ffffff"]
# gem types 1-7: ruby, amethyst, topaz, emerald, gold crystal, sapphire, white diamond
GEM_COLORS = {1: "#e74c3c", 2: "#9b59b6", 3: "#f4d03f", 4: "#2ecc71", 5: "#e59866", 6: "#3498db", 7: "#f2f4f4"}
HERO_SKILL_SYMBOL = ["whirl", "moon", "hammer", "snowflake", "tiger"]
ITEM_SKILL_SYMBOL = {1: "wind", 2: "shield", 3: "heart"}


def _hero_design(index):
    name = designs.HERO_ORDER[index % len(designs.HERO_ORDER)]
    return designs.HEROES[name]


def tile(color, size=ICON, radius=14):
    """The rounded, outlined square every icon sits on."""
    p = Pen(size, size)
    p.rect((3, 3, size - 3, size - 3), lighter(color, 0.15), INK, 3, radius)
    p.rect((8, 8, size - 8, size * 0.45), (255, 255, 255, 50), None, radius=radius - 4)
    return shade(p.image(), 1.1, 0.85)


def on_tile(symbol_img, color, size=ICON, scale=0.72):
    base = tile(color, size)
    inner = int(size * scale)
    sym = symbol_img.resize((inner, int(symbol_img.height * inner / symbol_img.width)), Image.LANCZOS) \
        if symbol_img.width != inner else symbol_img
    base.alpha_composite(sym, ((size - sym.width) // 2, (size - sym.height) // 2))
    return base


def badge(img, text, color="#c0392b"):
    t = text_image(text, 16)
    p = Pen(t.width + 12, t.height + 6)
    p.rect((1, 1, t.width + 11, t.height + 5), color, INK, 2, 8)
    b = p.image()
    b.alpha_composite(t, (6, 3))
    img.alpha_composite(b, (img.width - b.width - 2, img.height - b.height - 2))
    return img


def hero_head_icon(index):
    d = _hero_design(index)
    face = parts.head(d["look"], 1.5)
    base = tile(d["look"].main)
    face = face.resize((74, int(face.height * 74 / face.width)), Image.LANCZOS)
    base.alpha_composite(face, ((ICON - face.width) // 2, ICON - face.height + 2))
    return base


def hero_card_icon(hero_index):
    d = _hero_design(hero_index)
    p = Pen(ICON, ICON)
    p.rect((10, 3, ICON - 10, ICON - 3), "#fdf2d0", INK, 3, 8)
    p.rect((14, 7, ICON - 14, ICON - 20), d["look"].main, None, radius=5)
    img = shade(p.image(), 1.05, 0.9)
    face = parts.head(d["look"], 1.0)
    face = face.resize((50, int(face.height * 50 / face.width)), Image.LANCZOS)
    img.alpha_composite(face, ((ICON - face.width) // 2, 8))
    t = fit_text("英雄卡", 52, 16, fill="#7b241c", stroke=None)
    img.alpha_composite(t, ((ICON - t.width) // 2, ICON - 19))
    return img


def name_plate(text, color, w=120, h=36):
    p = Pen(w, h)
    p.rect((2, 2, w - 2, h - 2), darker(color, 0.35), "#f5d76e", 2, 10)
    img = p.image()
    t = fit_text(text or "?", w - 14, h - 8, fill="#fffbe6")
    img.alpha_composite(t, ((w - t.width) // 2, (h - t.height) // 2))
    return img


def gem_icon(gemtype, grade, rough=False):
    color = GEM_COLORS.get(gemtype, "#bdc3c7")
    p = Pen(ICON, ICON)
    c = ICON / 2
    r = 23 + min(grade, 6) * 2.3
    n = 6 if gemtype % 2 else 8
    jag = [1.0, 0.8, 0.95, 0.75, 1.0, 0.85, 0.9, 0.78] if rough else [1.0] * 8
    pts = [(c + r * jag[k] * math.cos(math.pi * 2 * k / n + math.pi / n),
            c + r * jag[k] * 0.9 * math.sin(math.pi * 2 * k / n + math.pi / n)) for k in range(n)]
    p.poly(pts, color, INK, 2.5)
    p.poly([pts[0], pts[1], (c, c)], lighter(color, 0.45), None)
    p.poly([pts[n // 2], pts[n // 2 + 1], (c, c)], darker(color, 0.3), None)
    img = shade(p.image(), 1.2, 0.8)
    for k in range(min(grade, 6)):
        s = effects.star("#ffe066", 12)
        img.alpha_composite(s, (6 + k * 11, ICON - 15))
    return img


SKILL_WORDS = [("冲锋", "wind"), ("护盾", "shield"), ("复生", "flame"), ("反击", "heart"), ("意志", "heart"), ("治疗", "heart"),
               ("怒吼", "angry"), ("闪电", "bolt"), ("磁铁", "magnet")]


def skill_symbol(skill, hero_of_skill):
    if hero_of_skill is not None:
        return HERO_SKILL_SYMBOL[hero_of_skill % len(HERO_SKILL_SYMBOL)]
    for word, sym in SKILL_WORDS:
        if word in skill.get("name", ""):
            return sym
    if skill.get("category") == 2:
        return ITEM_SKILL_SYMBOL.get(skill.get("effect"), "sparkles")
    return "sparkles"


def skill_icon(skill, hero_of_skill):
    color = _hero_design(hero_of_skill)["accent"] if hero_of_skill is not None else "#7fb3d5"
    return on_tile(symbol(skill_symbol(skill, hero_of_skill), 58), darker(color, 0.2))


KEYWORDS = [("徽章", "medal"), ("地图", "map"), ("卷轴", "scroll"), ("之证", "army_medal"), ("经验", "book"), ("援助", "handshake"), ("满级", "glow_star"), ("金币", "coin"), ("钻石", "diamond"), ("体力", "bolt"),
            ("宝箱", "gift"), ("箱", "gift"), ("卡", "cards"), ("药", "potion"), ("钥匙", "key")]


def item_icon(item, tables):
    cat = item["category"]
    if cat in (3, 4):
        return gem_icon(item["gemtype"], item["grade"], rough=cat == 3)
    if cat == 2:
        return hero_card_icon(item["link"] if 0 <= item["link"] < 16 else item["index"] - 10)
    if cat == 0:
        base, lid = effects.chest_pictures()
        chest = Image.new("RGBA", (110, 116), (0, 0, 0, 0))
        chest.alpha_composite(lid, (0, 0))
        chest.alpha_composite(base, (0, 44))
        return on_tile(chest, "#a04000", scale=0.78)
    if cat == 1:
        skills = tables.skills
        sk = skills[item["link"]] if 0 <= item["link"] < len(skills) else dict(name=item["name"], category=2, effect=1)
        img = on_tile(symbol(skill_symbol(sk, None), 56), "#2e86c1")
        tier = (item["index"] - 15) % 4 if 15 <= item["index"] <= 30 else 0
        return badge(img, "I" * (tier + 1) if tier < 3 else "IV")
    for word, sym in KEYWORDS:
        if word in item["name"]:
            return on_tile(symbol(sym, 56), "#7d6608")
    return on_tile(symbol("gift", 56), "#6c3483")


ACHIEVEMENT_SYMBOLS = {2: "winged_boot", 4: "coin", 5: "trophy", 6: "hero", 7: "money_bag", 9: "road", 10: "target"}


def achievement_icon(a):
    return on_tile(symbol(ACHIEVEMENT_SYMBOLS.get(a["type"], "medal"), 56), "#b9770e")


def quality_frame(k):
    color = QUALITY_COLORS[k % len(QUALITY_COLORS)]
    p = Pen(ICON, ICON)
    p.rect((2, 2, ICON - 2, ICON - 2), (0, 0, 0, 0), INK, 7, 14)
    p.rect((3, 3, ICON - 3, ICON - 3), (0, 0, 0, 0), color, 4, 13)
    img = p.image()
    if k >= 3:
        for x, y in ((2, 2), (ICON - 20, 2), (2, ICON - 20), (ICON - 20, ICON - 20)):
            img.alpha_composite(effects.star(color, 18), (x, y))
    return img


def gem_background():
    p = Pen(ICON, ICON)
    p.ellipse((4, 4, ICON - 4, ICON - 4), "#1b2631", "#5d6d7e", 3)
    return p.image().filter(ImageFilter.GaussianBlur(0.6))


def gem_frame(grade):
    color = QUALITY_COLORS[min(max(grade, 0), 6)]
    p = Pen(ICON, ICON)
    p.ellipse((3, 3, ICON - 3, ICON - 3), (40, 40, 50, 150), color, 5)
    img = p.image()
    for k in range(max(1, min(grade, 6))):
        a = -math.pi / 2 + k * 2 * math.pi / max(1, min(grade, 6))
        img.alpha_composite(effects.star("#ffe066", 12), (int(ICON / 2 + 33 * math.cos(a) - 6),
                                                         int(ICON / 2 + 33 * math.sin(a) - 6)))
    return img


SKILL_BUTTON = 110


def skill_button_parts():
    s = SKILL_BUTTON
    frame = Pen(s, s)
    frame.ellipse((3, 3, s - 3, s - 3), (0, 0, 0, 0), INK, 9)
    frame.ellipse((5, 5, s - 5, s - 5), (0, 0, 0, 0), "#f5c542", 6)
    progress = Pen(s, s)
    progress.ellipse((8, 8, s - 8, s - 8), (20, 30, 60, 170), None)
    ready = glow(effects.ring("#fff3a0", s - 10, 5), 4, (255, 230, 120, 220))
    ready = ready.resize((s, s), Image.LANCZOS)
    cover = Pen(s, s)
    cover.pieslice((14, 10, s - 14, s - 30), 180, 360, (255, 255, 255, 90), None)
    return {"button_0.png": frame.image(), "button_1.png": progress.image(), "button_2.png": ready,
            "button_3.png": cover.image()}


def icon_frames(tables):
    """{frame name: picture} of UI/Icon/icon.plist; picture ids named by two
    different things keep the first and are reported."""
    claims = {}

    def claim(pid, what, draw, same_as=None):
        """`same_as` names pictures that may be shared (same drawing)."""
        if pid is None or pid < 0:
            return
        if pid in claims:
            if claims[pid][2] != (same_as or what):
                print(f"genassets: picture {pid}.png is named by {claims[pid][0]} and {what}; "
                      f"drawing it for {claims[pid][0]}", file=sys.stderr)
            return
        claims[pid] = (what, draw, same_as or what)

    hero_of_skill = {}
    for h in tables.heroes:
        hero_of_skill.setdefault(h["skill"], h["index"])
    for h in tables.heroes:
        i = h["index"]
        skill_name = tables.skills[h["skill"]]["name"] if 0 <= h["skill"] < len(tables.skills) else ""
        accent = _hero_design(i)["look"].main
        claim(h["head"], f"hero {i} head", lambda i=i: hero_head_icon(i))
        claim(h["img1"], f"hero {i} name", lambda h=h, c=accent: name_plate(h["name"], c))
        claim(h["img2"], f"hero {i} skill name", lambda n=skill_name, c=accent: name_plate(n, c))
    for s in tables.skills:
        claim(s["icon"], f"skill {s['index']}", lambda s=s: skill_icon(s, hero_of_skill.get(s["index"])))
    for it in tables.items:
        claim(it["image"], f"item {it['index']}", lambda it=it: item_icon(it, tables))
        claim(it["image2"], f"item {it['index']} name", lambda it=it: name_plate(it["name"], "#2e4053"))
    for a in tables.achievements:
        claim(a["icon"], f"achievement {a['index']}", lambda a=a: achievement_icon(a), f"achievement type {a['type']}")
    frames = {f"{pid}.png": draw() for pid, (_, draw, _) in claims.items()}
    top_quality = max([6] + [h["quality"] for h in tables.heroes] + [it["quality"] for it in tables.items])
    for k in range(top_quality + 1):
        frames[f"quality_{k}.png"] = quality_frame(k)
    frames["baoshi_bg.png"] = gem_background()
    top_grade = max([6] + [it["grade"] for it in tables.items if it["category"] in (3, 4)])
    for g in range(top_grade + 1):
        frames[f"baoshik_{g}.png"] = gem_frame(g)
    frames.update(skill_button_parts())
    return frames


def write_icon_sheet(out_dir, tables):
    write_sheet(icon_frames(tables), f"{out_dir}/UI/Icon/icon.plist")


def pack_picture(kind, n):
    """Shop pictures: coin packs, stamina packs and hero cards, 120 x 120."""
    size = 120
    if kind == "coins":
        img = tile("#b7950b", size)
        for k in range(n + 1):
            c = symbol("coin", 46)
            img.alpha_composite(c, (18 + k * 14, 50 - k * 10))
        return img
    if kind == "stamina":
        img = tile("#1e8449", size)
        for k in range(n + 1):
            img.alpha_composite(symbol("bolt", 46), (18 + k * 14, 50 - k * 10))
        return img
    card = hero_card_icon(n)
    return centered(card.resize((110, 110), Image.LANCZOS), size, size)


def write_shop_sheet(out_dir, tables):
    frames = {}
    for k in range(3):
        frames[f"goldCoins_{k + 1}.png"] = pack_picture("coins", k)
        frames[f"goldCoins_{k + 4}.png"] = pack_picture("stamina", k)
    frames["goldCoins_7.png"] = pack_picture("card", 3)   # the ice maiden's card
    frames["diamond_1.png"] = pack_picture("card", 2)     # the paladin's card
    write_sheet(frames, f"{out_dir}/UI/ShopIcon/shopIcon.plist")


def stage_node(fill, ring_color, picture=None, size=72):
    p = Pen(size, size)
    p.ellipse((4, 10, size - 4, size - 2), darker(fill, 0.5), None)
    p.ellipse((4, 4, size - 4, size - 10), fill, INK, 3)
    p.ellipse((12, 10, size - 12, size - 20), lighter(fill, 0.2), ring_color, 3)   # a solid face: the map must not show through
    img = shade(p.image())
    if picture:
        img.alpha_composite(symbol(picture, 30), ((size - 30) // 2, (size - 44) // 2))
    return img


def big_level(n, boss_folder):
    size = 110
    img = stage_node("#7b241c", "#f5c542", None, size)
    face = symbol({"fatiaodijing": "goblin", "renma": "centaur", "dixuelingzhu": "beetle"}.get(boss_folder, "ogre"),
                  56)
    img.alpha_composite(face, ((size - 56) // 2, 16))
    return badge(img, "BOSS", "#922b21")


def write_stage_sheet(out_dir, tables):
    frames = {"smallLevel.png": stage_node("#a6acaf", "#eaeded"),
              "curSmallLevel.png": glow(stage_node("#f5b041", "#fff7d6", "swords"), 5, (255, 230, 120, 220)),
              "passLevel.png": stage_node("#52be80", "#eafaf1", "star")}
    arrow = Pen(44, 54)
    arrow.poly([(12, 2), (32, 2), (32, 26), (42, 26), (22, 52), (2, 26), (12, 26)], "#ff5e3a", INK, 3)
    frames["arrow.png"] = shade(arrow.image())
    boss_folder = {}
    for m in tables.monsters:
        if m["boss"] == 1 and 0 <= m["element"] < len(tables.elements):
            boss_folder[m["id"]] = tables.elements[m["element"]]["skeleton"].split("/")[0]
    ids = {s["bigicon"]: s["boss"] for s in tables.stages if s["bigicon"] != -1}
    if not ids:
        ids = {k: -1 for k in range(5)}
    for n, boss in sorted(ids.items()):
        frames[f"bigLevel_{n}.png"] = big_level(n, boss_folder.get(min(boss, 4) if boss > 4 else boss, ""))
    write_sheet(frames, f"{out_dir}/StageIcon/stage.plist")


def write_blade_sheet(out_dir, tables):
    frames = {}
    for k, color in enumerate(("#fff7c2", "#bfefff", "#ffd0a0")):
        frames[f"daoguang{k}.png"] = glow(parts.slash(color, 80, 110), 5, rgba(color, 200))
    write_sheet(frames, f"{out_dir}/Image/daoguang.plist")


# -- run backgrounds ------------------------------------------------------------

MAPS = {
    # the lane paths stand well apart from the ground (the asset checker measures it)
    0: dict(sky=("#8fd3ff", "#e8f8ff"), far="#6fae6f", near="#4f8f4f", ground=("#8cc25a", "#5f9139"),
            path="#efe2b4", deco="round_tree"),
    1: dict(sky=("#b8c8ff", "#f0f4ff"), far="#9fb3d9", near="#7f95c0", ground=("#f4f8ff", "#dde6f5"),
            path="#8fa6cf", deco="pine"),
    2: dict(sky=("#5b1a12", "#ff8a50"), far="#4a2420", near="#2e1512", ground=("#6e3b2a", "#3b1e16"),
            path="#b5533a", deco="volcano"),
}
W, H = 960, 540


def _vgrad(w, h, top, bottom):
    t, b = rgba(top), rgba(bottom)
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        u = y / max(1, h - 1)
        col.putpixel((0, y), tuple(int(t[i] + (b[i] - t[i]) * u) for i in range(4)))
    return col.resize((w, h))


def _hills(color, base_y, amp, period, phase=0.0):
    """A tileable row of hills (the period divides the width)."""
    p = Pen(W, H)
    pts = [(0, H)]
    for x in range(0, W + 1, 8):
        y = base_y - amp * (0.6 + 0.4 * math.sin(2 * math.pi * x / period + phase)) \
            - amp * 0.3 * math.sin(2 * math.pi * x * 3 / period + phase * 2)
        pts.append((x, y))
    pts.append((W, H))
    p.poly(pts, color, None)
    return p.image()


def backdrop(m):
    d = MAPS[m]
    img = _vgrad(W, H, *d["sky"])
    img.alpha_composite(_hills(d["far"], 230, 70, 480, m))
    img.alpha_composite(_hills(d["near"], 300, 50, 320, m + 1))
    sun = effects.soft_disc("#fff6c0", 140, 6, 230)
    img.alpha_composite(sun, (720, 30))
    return img


def ground_strip(m):
    """The scrolling ground: transparent sky, three lane paths at y 300, 200
    and 100 from the bottom; its left and right edges match."""
    d = MAPS[m]
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    top = H - 380
    ground = _vgrad(W, H - top, *d["ground"])
    img.alpha_composite(ground, (0, top))
    edge = _hills(darker(d["ground"][0], 0.15), top + 10, 14, 240)
    img.alpha_composite(edge.crop((0, 0, W, H)), (0, 0))
    p = Pen(W, H)
    for lane_y in (300, 200, 100):
        y = H - lane_y
        p.rect((0, y - 18, W, y + 14), rgba(d["path"], 200), None)
        for x in range(0, W, 120):
            p.ellipse((x + 30, y - 6, x + 70, y + 4), rgba(darker(d["path"], 0.2), 160), None)
    img.alpha_composite(p.image())
    for x in (80, 400, 720):
        tree = symbol(d["deco"], 70)
        img.alpha_composite(tree, (x, top - 40))
    return img


def write_background(out_dir, m):
    write_sheet({"0.png": backdrop(m), "1.png": ground_strip(m)}, f"{out_dir}/BackGround/map{m}.plist")
